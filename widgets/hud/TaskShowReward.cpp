/*
 * Fills, sizes and places one reusable bubble, then animates its scale. Show asks RewardList for
 * the kinds and Placement for the position, lays out the matching icons and grows the bubble; Hide
 * shrinks it and deactivates it at the end. Both raise m_IsPlayAni and clear it when their tween
 * completes, but only Show is turned away by it.
 */
#include "widgets/hud/TaskShowReward.h"

#include <algorithm>
#include <array>

#include "core/UiBuild.h"
#include "data/PlayerDataModule.h"
#include "data/TaskReward.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/TweenShortcuts.h"
#include "widgets/hud/TaskShowGetReward.h"

using namespace eng;

namespace {
constexpr std::array<TaskRewardType, 6> kKinds = {TaskRewardType::Coin,   TaskRewardType::Hint,
                                                  TaskRewardType::Bullseye, TaskRewardType::Rocket,
                                                  TaskRewardType::LuckySpin, TaskRewardType::Money};
constexpr std::array<const char*, 6> kIconNames = {"m_Coin", "m_Hint", "m_Bullseye", "m_Rocket", "m_LuckySpin",
                                                   "m_Money"};
constexpr float kIconSize = 92.f;
} // namespace

TaskShowReward* TaskShowReward::Create(GameObject* parent) {
    GameObject* root = UiBuild::Node("m_ShowReward", parent, {kStartPosX, kPosY}, {360, 150});
    auto* self = root->AddComponent<TaskShowReward>();
    // The bubble's pointer sits on its top edge, under the chest.
    UiBuild::Picture("Bubble", root, "Textures/ui/panel_inset", {0, 0}, {360, 130})->raycastTarget = false;
    GameObject* icons = UiBuild::Node("Icons", root, {0, 0}, {340, 120});
    std::array<Ref<GameObject>*, 6> slots = {&self->m_Coin,   &self->m_Hint,      &self->m_Bullseye,
                                             &self->m_Rocket, &self->m_LuckySpin, &self->m_Money};
    for (size_t i = 0; i < slots.size(); ++i) {
        Image* icon = UiBuild::Picture(kIconNames[i], icons, TaskShowGetReward::KindSprite(kKinds[i]), {0, 0},
                                       {kIconSize, kIconSize});
        icon->raycastTarget = false;
        icon->gameObject().SetActive(false);
        *slots[i] = &icon->gameObject();
    }
    self->m_Rect = root;
    // A default source that the owner may replace. Placement gets no default, and without it Show
    // starts from kStartPosX.
    self->RewardList = [](int index, bool isDaily) {
        return PlayerDataModule::Instance().GetTaskRewardList(index, isDaily);
    };
    root->SetActive(false);
    return self;
}

bool TaskShowReward::IsShown() const { return gameObject().activeSelf(); }

bool TaskShowReward::Show(int index, bool isDaily) {
    if (m_IsPlayAni) return false;
    const int mask = RewardList ? RewardList(index, isDaily) : 0;
    std::array<Ref<GameObject>*, 6> slots = {&m_Coin, &m_Hint, &m_Bullseye, &m_Rocket, &m_LuckySpin, &m_Money};
    std::array<GameObject*, 6> shown{};
    size_t count = 0;
    for (size_t i = 0; i < slots.size(); ++i) {
        GameObject* icon = slots[i]->Get();
        if (!icon) continue;
        // Each kind's value is used as one bit of the mask. A mask of 0 turns every icon off, yet
        // the bubble still opens at its smallest width.
        const bool on = (mask & static_cast<int>(kKinds[i])) != 0;
        icon->SetActive(on);
        // Packs the lit icons to the front, so kinds that are off leave no gaps in the row.
        if (on) shown[count++] = icon;
    }
    // The shown icons sit side by side, centred in the bubble.
    const float step = kIconSize + 12.f;
    // The step is 104, so two icons land at -52 and 52, and three at -104, 0 and 104.
    for (size_t i = 0; i < count; ++i)
        shown[i]->transform().anchoredPosition = {(static_cast<float>(i) - (static_cast<float>(count) - 1) / 2) * step, 0};
    // One icon would need 164 and gets the minimum of 200; two give 268 and six give 684.
    const float width = std::max(200.f, static_cast<float>(count) * step + 60.f);
    if (GameObject* bubble = gameObject().FindDeep("Bubble")) bubble->transform().sizeDelta = {width, 130.f};

    float x = kStartPosX;
    if (Placement) {
        const auto [threshold, maximum] = Placement(index, isDaily);
        // A threshold at half the maximum gives -380 + 384 = 4. The check on maximum avoids a
        // division by zero.
        if (maximum > 0) x = kStartPosX + kAllLengthX * static_cast<float>(threshold) / static_cast<float>(maximum);
    }
    // The last gift sits on the bar's end: keep the bubble on the dialog.
    const float reach = kAllLengthX / 2 + 40.f - width / 2;
    x = std::clamp(x, -reach, reach);
    RectTransform& rt = transform();
    rt.anchoredPosition = {x, kPosY};
    rt.localScale = {0, 0, 1};
    gameObject().SetActive(true);
    m_IsPlayAni = true;
    Ref<TaskShowReward> self = this;
    DoScale(rt, 1.f, kAnimSeconds)->SetEase(Ease::OutBack)->OnComplete([self] {
        if (TaskShowReward* p = self.Get()) p->m_IsPlayAni = false;
    });
    return true;
}

void TaskShowReward::Hide() {
    if (!gameObject().activeSelf()) return;
    m_IsPlayAni = true;
    Ref<TaskShowReward> self = this;
    // Hide may come while the bubble is still growing. The old tween has to stop before the new
    // one is made, or both would drive the same scale.
    DoKill(&transform());
    DoScale(transform(), 0.f, kAnimSeconds)->SetEase(Ease::InBack)->OnComplete([self] {
        if (TaskShowReward* p = self.Get()) {
            p->m_IsPlayAni = false;
            // Deactivated only once the shrink has finished, so IsShown stays true until then.
            p->gameObject().SetActive(false);
        }
    });
}
