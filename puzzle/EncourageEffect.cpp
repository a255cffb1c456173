/*
 * Builds, places and plays a short-lived word banner. BuildPrefab makes a root that fades, moves
 * and grows, and inside it a body that carries the picture and the text. PlaceInBand scales the
 * body and positions the root; ShowEffect then animates the root from where it stands, so placing
 * has to come first. The banner destroys itself when its sequence ends.
 */
#include "puzzle/EncourageEffect.h"

#include <algorithm>

#include "core/Palette.h"
#include "core/TextStyle.h"
#include "core/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenShortcuts.h"

using namespace eng;

namespace {
// World units the banner sinks while it fades out.
constexpr float kSink = 0.3f;
// One line that shrinks to fit the banner.
constexpr TextStyle kWordStyle{88, Palette::White, Palette::EncourageOutline, 4, Palette::Clear, false, true, 30};
} // namespace

// Banner numbers count from 1: with six pictures, 6 gives index 5, while 0 and 7 fall back to 0.
// An empty list gives 0 as well, so the caller checks for that before indexing.
int EncourageEffect::BannerIndex(int EnbgIndex, int count) {
    const int index = EnbgIndex - 1;
    return index < 0 || index >= count ? 0 : index;
}

float EncourageEffect::FitScale(float room) {
    const float full = kHeight * kGrowScale;
    // The negated test also catches NaN. Otherwise the full height is 200 * 1.3 = 260, so a room
    // of 130 gives 0.5, and a room of 100 (0.38) is raised to 0.45.
    if (!(room > 0)) return kMinFit;
    return std::clamp(room / full, kMinFit, 1.f);
}

void EncourageEffect::PlaceInBand(float centreX, float top, float bottom) {
    const float fit = FitScale(top - bottom);
    // The fit goes on the body because ShowEffect animates the root's scale. The two multiply: a
    // fit of 0.5 ends at 0.65.
    if (GameObject* body = m_Body.Get()) body->transform().localScale = {fit, fit, 1};
    const float half = kHeight * kGrowScale * fit * 0.5f;
    // Too narrow a band: the grid matters more than the wheel's rim, so the banner keeps below the grid.
    const float y = top - bottom >= 2 * half ? (top + bottom) * 0.5f : top - half;
    transform().SetLayoutPosition({centreX, y});
}

GameObject* EncourageEffect::BuildPrefab(GameObject* parent) {
    GameObject* root = UiBuild::Node("EncourageEffect", parent, {0, 0}, {kWidth, kHeight});
    auto* fx = root->AddComponent<EncourageEffect>();
    fx->m_FadeGroup = root->AddComponent<CanvasGroup>();
    fx->m_FadeGroup->blocksRaycasts = false;
    GameObject* body = UiBuild::Fill("m_Body", root);
    Image* banner = UiBuild::Picture("m_Banner", body, "Textures/board/encourage_1", {0, 0}, {kWidth, kHeight});
    banner->raycastTarget = false;
    Text* text = UiBuild::Label("m_Text", body, "", {0, 6}, {kWidth - 60, 150}, kWordStyle);
    fx->m_Body = body;
    fx->m_Banner = banner;
    fx->m_Text = text;
    for (int k = 1; k <= 6; ++k) fx->BannerSpriteList.push_back("Textures/board/encourage_" + std::to_string(k));
    return root;
}

void EncourageEffect::RegisterPrefab() {
    if (!Prefabs::Has(kPrefabPath)) Prefabs::Register(kPrefabPath, BuildPrefab);
}

void EncourageEffect::ShowEffect(int EnbgIndex, const std::string& EncourageStr, std::function<void()> Callback) {
    RectTransform& rt = transform();
    if (CanvasGroup* group = m_FadeGroup.Get()) group->alpha = 0.3f;
    rt.localScale = {0.7f, 0.7f, 1};
    if (Text* text = m_Text.Get()) text->SetText(EncourageStr);
    if (Image* banner = m_Banner.Get(); banner && !BannerSpriteList.empty())
        banner->SetSpritePath(BannerSpriteList[static_cast<size_t>(
            BannerIndex(EnbgIndex, static_cast<int>(BannerSpriteList.size())))]);

    if (m_Sequence) m_Sequence->Kill();
    SequencePtr seq = Tweens::Sequence();
    if (CanvasGroup* group = m_FadeGroup.Get()) seq->Append(DoFade(*group, 1.f, 0.2f));
    else seq->AppendInterval(0.2f);
    seq->Insert(0.1f, DoScale(rt, 1.3f, 0.2f));
    seq->AppendInterval(0.8f);
    // The sink's target is fixed here, from the current position; moving the banner after this
    // call would not shift it.
    const Vec2 at = rt.position();
    seq->Append(DoMove(rt, {at.x, at.y - kSink}, 0.2f));
    if (CanvasGroup* group = m_FadeGroup.Get()) seq->Join(DoFade(*group, 0.f, 0.2f));
    seq->AppendInterval(0.8f);
    Ref<GameObject> self(&gameObject());
    // Callback runs first and may itself remove the banner, hence the check on self before
    // destroying.
    seq->AppendCallback([self, Callback] {
        if (Callback) Callback();
        if (self) GameObject::Destroy(self.Get());
    });
    seq->SetLink(gameObject().Life());
    m_Sequence = seq;
}

void EncourageEffect::OnDestroy() {
    if (m_Sequence) m_Sequence->Kill();
    m_Sequence.reset();
}
