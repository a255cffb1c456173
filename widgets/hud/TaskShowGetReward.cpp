/*
 * Builds one hidden pop-up and reuses it for each reward shown. Create makes the background, the
 * light, the six icons and the text once; ShowGetReward then turns on the icon of the paid kind,
 * sets the text and starts a single tween sequence. The last callback of that sequence turns the
 * icons off and deactivates the root, which leaves the pop-up ready for the next call. The kind
 * lookups are static, so other widgets can use the same names and pictures.
 */
#include "widgets/hud/TaskShowGetReward.h"

#include "core/Palette.h"
#include "core/TextStyle.h"
#include "core/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenShortcuts.h"
#include "widgets/TurningLight.h"

using namespace eng;

namespace {
// Create walks this array, kIconNames and its own slots array with one index, so the three must
// keep the same order. A swap in one of them would put, say, the Rocket picture into the Hint
// slot.
constexpr TaskRewardType kKinds[] = {TaskRewardType::Coin,   TaskRewardType::Hint,      TaskRewardType::Bullseye,
                                     TaskRewardType::Rocket, TaskRewardType::LuckySpin, TaskRewardType::Money};
constexpr const char* kIconNames[] = {"m_Coin", "m_Hint", "m_Bullseye", "m_Rocket", "m_LuckySpin", "m_Money"};
} // namespace

const char* TaskShowGetReward::KindName(TaskRewardType type) {
    switch (type) {
    case TaskRewardType::Coin: return "Coin";
    case TaskRewardType::Hint: return "Hint";
    case TaskRewardType::Bullseye: return "Bullseye";
    case TaskRewardType::Rocket: return "Rocket";
    case TaskRewardType::LuckySpin: return "Lucky Spin";
    case TaskRewardType::Money: return "Money";
    }
    // Reached only by a value outside the listed kinds. RewardText would then speak of Coins,
    // while IconOf returns null and no icon is lit.
    return "Coin";
}

const char* TaskShowGetReward::KindSprite(TaskRewardType type) {
    switch (type) {
    case TaskRewardType::Coin: return "Textures/reward/ad_result_jinbi";
    case TaskRewardType::Hint: return "Textures/reward/ad_result_light";
    case TaskRewardType::Bullseye: return "Textures/reward/ad_result_bazi";
    case TaskRewardType::Rocket: return "Textures/reward/ad_result_huojian";
    case TaskRewardType::LuckySpin: return "Textures/icons/lucky_spin";
    case TaskRewardType::Money: return "Textures/icons/money";
    }
    return "Textures/reward/ad_result_jinbi";
}

std::string TaskShowGetReward::RewardText(const TaskRewardInfo& info) {
    // Cash ignores RewardNum and shows a fixed amount. The other kinds use the number, so 3 of
    // LuckySpin gives "+3 Lucky Spins".
    if (info.RewardType == TaskRewardType::Money) return "+0.5$";
    return "+" + std::to_string(info.RewardNum) + " " + KindName(info.RewardType) + "s";
}

TaskShowGetReward* TaskShowGetReward::Create(GameObject* parent) {
    GameObject* root = UiBuild::Fill("m_ShowGetReward", parent);
    // Above the dialog it is shown from, and it takes no taps: the player may go on while it shows.
    auto* canvas = root->AddComponent<Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingLayer = SortingLayer::UpDailog;
    canvas->sortingOrder = 5;
    auto* self = root->AddComponent<TaskShowGetReward>();

    // Plain colour over the whole screen, whatever the parent's size.
    Image* bg = UiBuild::Node("m_BgImage", root, {0, 0}, {10, 10})->AddComponent<Image>();
    bg->transform().Stretch(-2000, -2000, -2000, -2000);
    bg->color = Palette::Clear;
    bg->raycastTarget = false;

    GameObject* rect = UiBuild::Node("m_Rect", root, {0, 0}, {600, 600});
    // The light, the icons and the text are children of m_Rect, so moving and scaling that one
    // object carries them all. The background stays outside it and only fades.
    Image* light = UiBuild::Picture("m_Light", rect, "Textures/ui/light_rays", {0, 40}, {640, 640});
    light->raycastTarget = false;
    std::array<Ref<GameObject>*, 6> slots = {&self->m_Coin,   &self->m_Hint,      &self->m_Bullseye,
                                             &self->m_Rocket, &self->m_LuckySpin, &self->m_Money};
    for (size_t i = 0; i < slots.size(); ++i) {
        Image* icon = UiBuild::Picture(kIconNames[i], rect, KindSprite(kKinds[i]), {0, 40}, {230, 230});
        icon->raycastTarget = false;
        icon->gameObject().SetActive(false);
        *slots[i] = &icon->gameObject();
    }
    Text* text = UiBuild::Label("m_Text", rect, "", {0, -150}, {700, 120}, TextStyles::Amount.Sized(84));
    text->raycastTarget = false;

    self->m_Rect = rect;
    self->m_BgImage = bg;
    self->m_Light = &light->gameObject();
    light->gameObject().AddComponent<TurningLight>()->turnSpeed = TaskShowGetReward::kLightTurnSpeed;
    self->m_Text = text;
    root->SetActive(false);
    return self;
}

GameObject* TaskShowGetReward::IconOf(TaskRewardType type) const {
    switch (type) {
    case TaskRewardType::Coin: return m_Coin.Get();
    case TaskRewardType::Hint: return m_Hint.Get();
    case TaskRewardType::Bullseye: return m_Bullseye.Get();
    case TaskRewardType::Rocket: return m_Rocket.Get();
    case TaskRewardType::LuckySpin: return m_LuckySpin.Get();
    case TaskRewardType::Money: return m_Money.Get();
    }
    return nullptr;
}

void TaskShowGetReward::HideAll() {
    for (GameObject* icon : {m_Coin.Get(), m_Hint.Get(), m_Bullseye.Get(), m_Rocket.Get(), m_LuckySpin.Get(),
                             m_Money.Get()})
        if (icon) icon->SetActive(false);
}

// Reads the root's own active flag, which stays set until the closing callback runs, so this is
// still true while the pop-up shrinks and the background fades.
bool TaskShowGetReward::IsShowing() const { return gameObject().activeSelf(); }

void TaskShowGetReward::ShowGetReward(TaskRewardInfo info, Vec3 startPos, std::function<void()> onStart) {
    // A second reward replaces the one showing (its onStart has already run or is dropped with it).
    if (m_Sequence) m_Sequence->Kill();
    // A sequence killed midway never reaches its closing callback, so the icon of the previous
    // reward may still be on.
    HideAll();
    m_Show = IconOf(info.RewardType);
    if (GameObject* icon = m_Show.Get()) icon->SetActive(true);
    if (Text* text = m_Text.Get()) text->SetText(RewardText(info));
    Image* bg = m_BgImage.Get();
    if (bg) bg->color = Palette::Clear;
    GameObject* rect = m_Rect.Get();
    gameObject().SetActive(true);
    if (!rect) return;
    // The start is a world position, but the tween below runs in anchored coordinates towards {0,
    // 0}, the centre of the parent. The position must therefore be set before that tween is made.
    rect->transform().SetPosition({startPos.x, startPos.y});
    rect->transform().localScale = {0, 0, 1};
    if (GameObject* light = m_Light.Get()) light->transform().localRotation = 0;

    // Timeline: growth, move and dimming run together from 0 to 0.3 s, onStart runs at 0.3, the
    // hold lasts until 2.3, the shrink until 2.6 and the background fade until 2.9, when the
    // pop-up closes.
    auto seq = Tweens::Sequence();
    seq->Append(DoAnchorPos(rect->transform(), {0, 0}, kGrowSeconds));
    seq->Join(DoScale(rect->transform(), 1.f, kGrowSeconds));
    if (bg) seq->Join(DoFade(*bg, kBackgroundAlpha, kGrowSeconds));
    seq->AppendCallback([onStart = std::move(onStart)] {
        // An empty std::function throws when called, so callers may pass none.
        if (onStart) onStart();
    });
    seq->AppendInterval(kHoldSeconds);
    seq->Append(DoScale(rect->transform(), 0.f, kShrinkSeconds));
    // Appended, not joined: the dimming lifts only after the reward has shrunk away.
    if (bg) seq->Append(DoFade(*bg, 0.f, kShrinkSeconds));
    Ref<TaskShowGetReward> self = this;
    // Goes through a Ref, not a raw this, so the callback does nothing if the component is gone by
    // then.
    seq->AppendCallback([self] {
        if (TaskShowGetReward* p = self.Get()) {
            p->HideAll();
            p->m_Show = {};
            p->gameObject().SetActive(false);
        }
    });
    seq->SetLink(gameObject().Life());
    // Kept so that the next ShowGetReward can kill it; otherwise this closing callback would hide
    // the newer reward too early.
    m_Sequence = seq;
}

