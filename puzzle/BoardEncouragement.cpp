#include "puzzle/BoardEncouragement.h"

#include "core/ParseNumber.h"
#include "data/AudioModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "puzzle/EncourageEffect.h"
#include "puzzle/WordRegionBase.h"

using namespace eng;

namespace {
// The background used when the scenery names none that reads as a number.
constexpr int kDefaultBackground = 1;
} // namespace

void BoardEncouragement::Refresh(bool isLength) {
    AudioModule::Instance().PlayAudioEffect("encourage_show");
    const auto& list = isLength ? WordRegionBase::LengthEncourageWords : WordRegionBase::ShortEncourageWords;
    std::string word = list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))];
    if (word == m_board.LastEncourageWord) word = list.front();
    m_board.LastEncourageWord = word;
    m_board.ShowEncourageEffect(word, ParseNumberOr(m_board.m_gameScenery.enBgIndex, kDefaultBackground));
}

void BoardEncouragement::Show(const std::string& word, int bgIndex) {
    GameObject* parent = m_board.m_EffectParent ? m_board.m_EffectParent.Get() : &m_board.gameObject();
    const std::string& path = m_board.m_EncouragePrefabPath;
    // A scene without the registered template still shows the standard effect.
    GameObject* fx = Prefabs::Has(path) ? Prefabs::Instantiate(path, parent) : EncourageEffect::BuildPrefab(parent);
    EncourageEffect* banner = fx ? fx->GetComponent<EncourageEffect>() : nullptr;
    if (!banner) return;
    if (m_board.m_TextFlyParent) fx->transform().SetPosition(m_board.m_TextFlyParent->transform().position());
    banner->ShowEffect(bgIndex, word, nullptr);
}
