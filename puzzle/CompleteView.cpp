/*
 * Builds the object tree of the level complete screen in code and hands its parts back through a
 * CompleteView. Build creates a hidden root, lets the helpers add the banner, sun, scenery bar,
 * piggy bank and next button, then puts tap guards on the buttons. The helpers fill the references
 * that later steps use, so the guards come after them. Two small components keep working
 * afterwards: one follows a button's scale, the other fades the success ribbon under overlays.
 */
#include "puzzle/CompleteView.h"

#include <algorithm>
#include <cmath>

#include "core/Palette.h"
#include "core/TextStyle.h"
#include "core/MessagePanel.h"
#include "core/UIManager.h"
#include "core/UiBuild.h"
#include "engine/core/Time.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/hud/MakeMoneyButton.h"

using namespace eng;

namespace {

/// A graphic scaled to nothing would catch taps all over the screen (its inverse placement is degenerate), so a
/// button that is shrunk away stops taking them until it has grown again.
class ShrunkTapGuard final : public Component {
public:
    void Update() override { Sync(); }
    void Sync() {
        const Vec3 s = transform().localScale;
        // Either axis near zero is enough to flatten the graphic, so both must exceed 0.001. The
        // absolute value lets a mirrored button, with a negative scale, keep its taps.
        if (auto* group = GetComponent<CanvasGroup>()) group->blocksRaycasts = std::fabs(s.x) > 1e-3f && std::fabs(s.y) > 1e-3f;
    }
    static void Add(GameObject* object) {
        // Sync writes to an existing group and does nothing without one, so the group is made
        // here; one already on the object is shared, not doubled.
        if (!object->GetComponent<CanvasGroup>()) object->AddComponent<CanvasGroup>();
        object->AddComponent<ShrunkTapGuard>();
    }
};

/// A dialog opened over the screen (more lives, the cash panel) brings its own ribbon where this one hangs, and a
/// toast rests across it: the object fades out while either is up and back when the last one has gone.
class YieldToOverlays final : public Component {
public:
    static constexpr float kFadeSeconds = 0.2f;
    void Update() override {
        auto* group = GetComponent<CanvasGroup>();
        if (!group) return;
        const bool covered = UIManager::CheckInstance() && (UIManager::Instance().IsOpenDailogOrPanel() ||
                                                            UIManager::Instance().GetUI(MessagePanel::kPath));
        // Unscaled time keeps the fade moving while game time is slowed or paused. A frame of 0.05
        // s changes the alpha by 0.25, so a full fade takes four such frames, and the clamps hold
        // it within 0 and 1.
        const float step = Time::unscaledDeltaTime() / kFadeSeconds;
        group->alpha = covered ? std::max(0.f, group->alpha - step) : std::min(1.f, group->alpha + step);
    }
    static void Add(GameObject* object) {
        // A group made here lets taps through; one that was already there keeps its own raycast
        // setting. Update takes over the group's alpha, so nothing else should fade the same
        // object through it.
        if (!object->GetComponent<CanvasGroup>()) object->AddComponent<CanvasGroup>()->blocksRaycasts = false;
        object->AddComponent<YieldToOverlays>();
    }
};

// ----- Text styles: outlined white text over the scenery, with the soft shadow of the kit ----------------------

constexpr TextStyle kSuccess{.size = 84, .outline = Palette::RibbonGoldOutline, .outlineWidth = 6,
                              .shadow = Palette::SoftShadow, .wrap = false};
constexpr TextStyle kTitle{.size = 62, .outline = Palette::DeepPurple, .outlineWidth = 5, .shadow = Palette::SoftShadow,
                           .wrap = false, .bestFit = true, .minSize = 30};
constexpr TextStyle kQuote{.size = 150, .outline = Palette::SunOutline, .outlineWidth = 8, .shadow = Palette::SoftShadow,
                           .wrap = false, .bestFit = true, .minSize = 60};
constexpr TextStyle kProgress{.size = 40, .outline = Palette::DeepPurple, .outlineWidth = 4,
                              .shadow = Palette::SoftShadow, .wrap = false};
constexpr TextStyle kReward{.size = 60, .color = Palette::Gold, .outline = Palette::DeepPurple, .outlineWidth = 5,
                            .shadow = Palette::SoftShadow, .wrap = false};
constexpr TextStyle kBadge{.size = 38, .outline = Palette::FaintShadow, .outlineWidth = 2, .shadow = Palette::SoftShadow,
                           .wrap = false, .bestFit = true, .minSize = 20};
constexpr TextStyle kPiggy{.size = 42, .color = Palette::PiggyBrown, .outline = Palette::MilkyOutline,
                           .outlineWidth = 3, .shadow = Palette::SoftShadow, .wrap = false};
constexpr TextStyle kNext{.size = 66, .outline = Palette::LeafOutline, .outlineWidth = 5, .shadow = Palette::SoftShadow,
                          .wrap = false, .bestFit = true, .minSize = 30};

// ----- Particle presets ----------------------------------------------------------------------------------------

struct BurstPreset {
    // Sprite and count have no defaults of their own: left out, they would be null and 0.
    // Designated initialisers have to follow the order of these fields, so moving one means
    // reordering the presets below.
    const char* sprite;
    int count;
    float speedMin = 300, speedMax = 700;
    Vec2 gravity{0, -1200};
    float drag = 0;
    float startSize = 40;
    float lifetimeMin = 0.6f, lifetimeMax = 1.0f;
};

constexpr BurstPreset kSunBurst{.sprite = "Textures/fx/sparkle_gold", .count = 26, .speedMin = 260, .speedMax = 620,
                                .gravity = {0, -260}, .drag = 0.8f, .startSize = 54};
// The small positive gravity pulls against the direction of the other presets, so these sparkles
// float rather than fall, and they live longer, 0.8 to 1.4 s.
constexpr BurstPreset kGiftLightBurst{.sprite = "Textures/fx/sparkle_gold", .count = 22, .speedMin = 120,
                                      .speedMax = 420, .gravity = {0, 60}, .startSize = 70, .lifetimeMin = 0.8f,
                                      .lifetimeMax = 1.4f};
constexpr BurstPreset kGiftBurst{.sprite = "Textures/fx/star_particle", .count = 30, .speedMin = 380, .speedMax = 900,
                                 .startSize = 50};
constexpr BurstPreset kPiggyBurst{.sprite = "Textures/fx/coin_particle", .count = 16, .speedMin = 260, .speedMax = 560,
                                  .startSize = 44};
constexpr BurstPreset kNextBurst{.sprite = "Textures/fx/sparkle", .count = 18, .speedMin = 300, .speedMax = 620,
                                 .gravity = {0, -500}, .startSize = 48};

// Creates the burst's node and copies the preset into it field by field; a field added to
// BurstPreset has no effect until it is copied here too. The burst is set up but not played.
ParticleBurst* Burst(const std::string& name, GameObject* parent, Vec2 pos, const BurstPreset& preset) {
    auto* burst = UiBuild::Node(name, parent, pos, {10, 10})->AddComponent<ParticleBurst>();
    burst->sprite = Resources::LoadSprite(preset.sprite);
    burst->count = preset.count;
    burst->speedMin = preset.speedMin;
    burst->speedMax = preset.speedMax;
    burst->gravity = preset.gravity;
    burst->drag = preset.drag;
    burst->startSize = preset.startSize;
    burst->lifetimeMin = preset.lifetimeMin;
    burst->lifetimeMax = preset.lifetimeMax;
    return burst;
}

/// A picture that lets taps through to what lies below.
Image* Decoration(const std::string& name, GameObject* parent, const std::string& sprite, Vec2 pos, Vec2 size) {
    Image* image = UiBuild::Picture(name, parent, sprite, pos, size);
    image->raycastTarget = false;
    return image;
}

// ----- Animator clips ------------------------------------------------------------------------------------------

AnimationClip GiftIdle() {
    using P = AnimationClip::Property;
    AnimationClip clip;
    clip.duration = 1.6f;
    clip.loop = true;
    clip.AddTrack(P::Scale, {{0, 1}, {0.8f, 1.05f, Ease::InOutSine}, {1.6f, 1, Ease::InOutSine}});
    clip.AddTrack(P::Rotation, {{0, 0}});
    return clip;
}

/// The box shivers, hops (the jump is the screen's), shakes harder and bursts open near 2 s.
AnimationClip GiftOpen(const Ref<Image>& image) {
    using P = AnimationClip::Property;
    AnimationClip clip;
    clip.duration = 2.3f;
    // Two bouts of shaking with a still stretch from 0.5 to 1.3 s between them, which leaves room
    // for the hop the screen adds.
    clip.AddTrack(P::Rotation, {{0, 0}, {0.1f, 10}, {0.2f, -10}, {0.3f, 8}, {0.4f, -8}, {0.5f, 0},
                                {1.3f, 0}, {1.4f, 12}, {1.5f, -12}, {1.6f, 14}, {1.7f, -14}, {1.8f, 10}, {1.9f, -6},
                                {2.0f, 0}});
    clip.AddTrack(P::Scale, {{0, 1}, {0.5f, 1.1f, Ease::OutQuad}, {1.2f, 1.0f}, {1.9f, 1.2f, Ease::InQuad},
                             {2.05f, 1.45f, Ease::OutBack}, {2.3f, 1.3f, Ease::OutQuad}});
    // Event times are a fraction of the clip, hence 1.95 / 2.3, about 0.85. The picture changes
    // while the scale leaps from 1.2 at 1.9 s to 1.45 at 2.05 s, which helps to hide the swap. The
    // Ref is tested because the image may be gone by then.
    clip.AddEvent(1.95f / 2.3f, [image] {
        if (Image* i = image.Get()) i->SetSpritePath("Textures/icons/gift_open");
    });
    return clip;
}

AnimationClip PiggyLight() {
    using P = AnimationClip::Property;
    AnimationClip clip;
    clip.duration = 0.55f;
    // Both tracks end at rest, scale 1 and rotation 0, because the Idle state that follows has an
    // empty clip and would not put the piggy bank straight.
    clip.AddTrack(P::Scale, {{0, 1}, {0.15f, 1.2f, Ease::OutQuad}, {0.35f, 0.94f, Ease::InOutQuad},
                             {0.55f, 1, Ease::OutQuad}});
    clip.AddTrack(P::Rotation, {{0, 0}, {0.12f, 6}, {0.28f, -6}, {0.45f, 0}});
    return clip;
}

// ----- Parts of the screen -------------------------------------------------------------------------------------

void BuildBanner(GameObject* root, CompleteView& v) {
    GameObject* success = UiBuild::Node("m_SuccessObj", root, {0, 640}, {860, 240});
    Decoration("Ribbon", success, "Textures/ui/ribbon_gold", {0, 0}, {860, 240});
    UiBuild::Label("Label", success, "SUCCESS", {0, 22}, {600, 120}, kSuccess);
    v.m_SuccessObj = success;
    // Just the ribbon yields; the title below is a separate child of the root and stays visible.
    YieldToOverlays::Add(success);

    Text* title = UiBuild::Label("m_TitleText", root, "", {0, 470}, {1000, 100}, kTitle);
    v.m_TitleText = title;
    v.m_TitleGroup = title->gameObject().AddComponent<CanvasGroup>();
}

void BuildSun(GameObject* root, CompleteView& v) {
    GameObject* sun = UiBuild::Node("m_SunObj", root, {0, 170}, {560, 560});
    Decoration("Rays", sun, "Textures/ui/light_rays", {0, 0}, {820, 820})->color = Palette::SunRays;
    v.m_SunObj = sun;
    v.m_SunRect = &Decoration("m_SunRect", sun, "Textures/ui/sun_glow", {0, 0}, {560, 560})->gameObject();
    v.m_SunParticle = Burst("m_SunParticle", sun, {0, 0}, kSunBurst);
    v.m_QuoteText = UiBuild::Label("m_QuoteText", sun, "0", {0, 0}, {460, 190}, kQuote);
}

void BuildScenery(GameObject* root, CompleteView& v) {
    GameObject* scenery = UiBuild::Node("m_SceneryContainer", root, {0, -170}, {760, 220});
    v.m_SceneryContainer = scenery->AddComponent<CanvasGroup>();

    GameObject* sliderObj = UiBuild::Node("m_ScenerySlider", scenery, {-50, 0}, {620, 56});
    v.m_SliderGroup = sliderObj->AddComponent<CanvasGroup>();
    UiBuild::Picture("Background", sliderObj, "Textures/ui/progress_back", {0, 0}, {620, 56})->transform().Stretch();
    Image* fill = Decoration("Fill", sliderObj, "Textures/ui/progress_fill_gold", {0, 0}, {620, 56});
    fill->transform().Stretch();
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    auto* slider = sliderObj->AddComponent<Slider>();
    slider->fillRect = &fill->gameObject();
    slider->interactable = false;
    v.m_ScenerySlider = slider;
    Text* progress = UiBuild::Label("m_ProgressText", sliderObj, "0/0", {0, 2}, {300, 56}, kProgress);
    progress->transform().Stretch();
    v.m_ProgressText = progress;

    // The bar's right edge is at -50 + 310 = 260 and the box's left edge at 330 - 85 = 245, so the
    // box overlaps the end of the bar by 15.
    GameObject* gift = UiBuild::Node("m_GiftObj", scenery, {330, 12}, {170, 170});
    v.m_GiftObj = gift;
    v.m_GiftLightParticle = Burst("m_GiftLightParticle", gift, {0, 0}, kGiftLightBurst);
    // The animator sits on an inner holder, so its clips scale and turn the picture while the
    // screen is free to move or scale m_GiftObj itself.
    GameObject* giftHolder = UiBuild::Fill("Ani", gift);
    Image* giftImage = Decoration("Image", giftHolder, CompleteView::kGiftClosedSprite, {0, 0}, {170, 170});
    giftImage->transform().Stretch();
    auto* giftAnimator = giftHolder->AddComponent<Animator>();
    giftAnimator->AddState("Idle", GiftIdle());
    giftAnimator->AddState("Open", GiftOpen(giftImage));
    giftAnimator->AddState("Opened", AnimationClip{});
    giftAnimator->AddTransition(Animator::kAnyState, CompleteView::kGiftGoTrigger, "Open");
    // Opened has an empty clip and no transition back to Idle, so the box stays open once the clip
    // has run. Naming no trigger lets the change happen without a call from the screen.
    giftAnimator->AddTransition("Open", "Opened");
    v.m_GiftAnimator = giftAnimator;
    v.m_GiftParticle = Burst("m_GiftParticle", gift, {0, 0}, kGiftBurst);

    // Where the reward box opens: the prize and its count. The holder doubles the prize's native size.
    GameObject* rewardHolder = UiBuild::Node("RewardHolder", scenery, {0, 20}, {10, 10});
    rewardHolder->transform().localScale = {2, 2, 1};
    Image* rewardImage = Decoration("m_RewardImage", rewardHolder, "Textures/reward/ad_result_jinbi", {0, 0}, {160, 160});
    v.m_RewardImage = rewardImage;
    v.m_RewardGroup = rewardImage->gameObject().AddComponent<CanvasGroup>();
    Text* rewardNumber = UiBuild::Label("m_RewardNumber", scenery, "", {0, -150}, {700, 90}, kReward);
    rewardNumber->gameObject().AddComponent<CanvasGroup>();
    // The count fades with the prize.
    rewardNumber->gameObject().SetParent(&rewardImage->gameObject());
    // The new parent changes what the rect is measured from, so it is set again after SetParent.
    // The holder's scale of 2 applies here as well: the offset of -110 counts as -220 in the
    // scenery container, and the font of 36 appears as 72.
    rewardNumber->transform().SetAnchoredRect({0.5f, 0.5f}, {0, -110}, {500, 60});
    rewardNumber->fontSize = 36;
    v.m_RewardNumber = rewardNumber;
}

void BuildPiggyBank(GameObject* root, CompleteView& v) {
    GameObject* extral = UiBuild::Node("m_ExtralIcon", root, {-300, -440}, {150, 150});
    Decoration("Icon", extral, "Textures/icons/bonus_words", {0, 0}, {150, 150});
    Decoration("Badge", extral, "Textures/ui/badge_red", {56, 52}, {76, 76});
    v.m_ExtralIcon = extral;
    v.m_ExtralText = UiBuild::Label("m_ExtralText", extral, "0", {56, 54}, {76, 60}, kBadge);

    GameObject* piggy = UiBuild::Node("m_PiggyBankBtn", root, {0, -430}, {230, 230});
    // Same split as the gift: FlyExtraRewardAni scales m_PiggyBankBtn while the Light clip scales
    // the inner holder, so the two do not overwrite each other. Tag and amount hang outside the
    // holder and do not pulse.
    GameObject* piggyHolder = UiBuild::Fill("Ani", piggy);
    auto* piggyAni = piggyHolder->AddComponent<Animator>();
    piggyAni->AddState("Idle", AnimationClip{});
    piggyAni->AddState("Light", PiggyLight());
    piggyAni->AddTransition(Animator::kAnyState, CompleteView::kPiggyLightTrigger, "Light");
    piggyAni->AddTransition("Light", "Idle");
    v.m_PiggyBankBtn = piggy;
    v.m_PiggyAni = piggyAni;
    v.m_PiggyBankTouch = ButtonTouchEffect::CreatePicture("Btn", piggyHolder, "Textures/icons/piggy_bank", {0, 0}, {230, 230});
    Decoration("Video", piggyHolder, "Textures/icons/watch_ad", {80, 80}, {80, 80});
    v.m_PiggyParticle = Burst("m_PiggyParticle", piggy, {0, 10}, kPiggyBurst);
    Decoration("Tag", piggy, "Textures/ui/price_tag", {0, -140}, {200, 64});
    v.m_PiggyBankText = UiBuild::Label("m_PiggyBankText", piggy, "+110", {0, -138}, {190, 60}, kPiggy);
    // Sits where the amount is, which is why OnClickPiggyBank blanks the text when it shows the
    // spinner.
    v.m_loadAd = &Decoration("m_loadAd", piggy, "Textures/ui/spinner", {0, -140}, {64, 64})->gameObject();
}

void BuildNextButton(GameObject* root, CompleteView& v) {
    GameObject* next = UiBuild::Node("m_NextBtn", root, {0, -725}, {560, 170});
    v.m_NextBtn = next;
    v.m_NextParticle = Burst("m_NextParticle", next, {0, 0}, kNextBurst);
    ButtonTouchEffect* nextTouch = ButtonTouchEffect::CreatePicture("Btn", next, "Textures/ui/btn_green", {0, 0}, {560, 170});
    nextTouch->transform().Stretch();
    v.m_NextBtnTouch = nextTouch;
    // The heart keeps a clear gap from the label; a long level number shrinks the label, never reaches it.
    v.m_LifeIcon = Decoration("m_LifeIcon", &nextTouch->gameObject(), v.m_LifeHollow, {-196, 6}, {100, 100});
    // The heart spans x from -246 to -146 and the label from -116 to 224, which leaves a gap of
    // 30. The font may shrink from 66 to 30 to stay inside.
    v.m_NextBtnText = UiBuild::Label("m_NextBtnText", &nextTouch->gameObject(), "", {54, 8}, {340, 110}, kNext);
}

} // namespace

GameObject* CompleteView::Build(GameObject* parent, CompleteView& v) {
    GameObject* root = GameObject::Create("GameCompletePanel", parent);
    // Hidden from the start: its components wake (and subscribe) when the board first shows it.
    root->SetActive(false);
    root->transform().Stretch();
    v.m_PanelGroup = root->AddComponent<CanvasGroup>();

    // Dims the scenery and keeps taps from the empty board behind.
    UiBuild::Fill("Dim", root)->AddComponent<Image>()->color = Palette::NightDim;
    BuildBanner(root, v);
    BuildSun(root, v);
    BuildScenery(root, v);
    BuildPiggyBank(root, v);
    BuildNextButton(root, v);

    MakeMoneyButton* cash = MakeMoneyButton::Create(root, {310, -440}, {0.5f, 0.5f});
    v.m_MakeMoneyBtn = cash;
    // Add uses these pointers without a null check, so BuildPiggyBank and BuildNextButton must
    // have run.
    ShrunkTapGuard::Add(v.m_NextBtn.Get());
    ShrunkTapGuard::Add(v.m_PiggyBankBtn.Get());
    ShrunkTapGuard::Add(&cash->gameObject());
    // A replaceable factory: FlyExtraRoutine calls it for a flying coin, with the panel as parent,
    // and flies none if it is empty.
    v.m_CoinObj = DefaultCoin;
    return root;
}

// Built as a decoration, so a coin in flight does not catch taps meant for the buttons under it.
GameObject* CompleteView::DefaultCoin(GameObject* parent) {
    return &Decoration("Coin", parent, "Textures/icons/coin", {0, 0}, {64, 64})->gameObject();
}

// Brings the guard up to date at once for a caller that has just set the scale and cannot wait for
// the next Update. A null object, or one without a guard, is ignored.
void CompleteView::SyncTapGuard(GameObject* object) {
    if (object)
        if (auto* guard = object->GetComponent<ShrunkTapGuard>()) guard->Sync();
}
