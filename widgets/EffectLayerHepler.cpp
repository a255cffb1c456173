/*
 * Start looks the picture up by path and shares one texture between this component and the raw
 * image, where GetTexture2D finds it later.
 */
#include "widgets/EffectLayerHepler.h"

#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"

using namespace eng;

void EffectLayerHepler::Start() {
    if (!m_RawImage) m_RawImage = GetComponent<RawImage>();
    auto texture = DataManager::Instance().GetCacheTex2D(m_Tex2DBytesPath, false);
    // On a miss the member and the image keep what they had.
    if (!texture) return;
    m_Texture2D = texture;
    if (RawImage* raw = m_RawImage.Get()) raw->texture = texture;
}

std::shared_ptr<Texture> EffectLayerHepler::GetTexture2D() const {
    if (m_Texture2D) return m_Texture2D;
    if (RawImage* raw = m_RawImage.Get()) return raw->texture;
    return nullptr;
}
