/*
 * Builds a round HUD button with a token badge and keeps it in step with the player data. Create
 * makes the nodes and hands them to the component; Start binds the tap and subscribes to three bus
 * events. The token count is not stored here: methods that need it ask PlayerDataModule. A tap
 * with a token held opens the wheel and stops the picture's loop, and the close event starts it
 * again if tokens remain. m_IsPlayAni and m_Loop change together, so a second loop cannot start
 * beside the first.
 */
#include "widgets/hud/LuckyPlateButton.h"

#include <any>
#include <string>

#include "core/EventManager.h"
#include "core/EventName.h"
#include "core/MessagePanel.h"
#include "core/UIManager.h"
#include "core/UiBuild.h"
#include "data/PlayerDataModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "widgets/ButtonTouchEffect.h"

using namespace eng;

LuckyPlateButton* LuckyPlateButton::Create(GameObject* parent, Vec2 pos, Vec2 anchor) {
    GameObject* root = UiBuild::Node("m_LuckyBtn", parent, pos, {140, 140}, anchor);
    Image* back = UiBuild::Picture("m_LuckyRect", root, "Textures/ui/btn_round_green", {0, 0}, {140, 140});
    back->gameObject().AddComponent<Button>();
    auto* touch = back->gameObject().AddComponent<ButtonTouchEffect>();
    Image* icon = UiBuild::Picture("m_Image", &back->gameObject(), "Textures/icons/lucky_spin", {0, 0}, {104, 104});
    icon->raycastTarget = false;

    Image* full = UiBuild::Picture("m_LuckyPlateFull", root, "Textures/ui/badge_full", {48, 48}, {60, 60});
    full->raycastTarget = false;
    Image* badge = UiBuild::Picture("m_LuckyPlateNum", root, "Textures/ui/badge_red", {48, 48}, {60, 60});
    badge->raycastTarget = false;
    Text* count = UiBuild::Label("m_LuckyPlateText", &badge->gameObject(), "0", {0, 2}, {60, 60}, 34);
    count->wrap = false;

    auto* button = root->AddComponent<LuckyPlateButton>();
    button->m_Btn = touch;
    button->m_Image = &icon->gameObject();
    button->m_LuckyPlateFull = &full->gameObject();
    button->m_LuckyPlateNum = &badge->gameObject();
    button->m_LuckyPlateText = count;
    button->m_LuckyRect = &back->gameObject();
    button->RefreshNum();
    return button;
}

void LuckyPlateButton::Start() {
    if (ButtonTouchEffect* touch = m_Btn.Get()) touch->AddListener([this] { ClickLucky(); });
    Subscribe(true);
    RefreshNum();
}

void LuckyPlateButton::OnDestroy() {
    // Subscribe goes through EventManager::Instance(), so CheckInstance is asked first.
    // m_Registered skips the removal when Start never ran.
    if (m_Registered && EventManager::CheckInstance()) Subscribe(false);
    m_Registered = false;
}

// One table serves both directions, so each delegate is removed with the same object and method it
// was registered with.
void LuckyPlateButton::Subscribe(bool on) {
    EventManager& bus = EventManager::Instance();
    const std::pair<const char*, EventDelegateCallback> handlers[] = {
        {EventName::GAME_TRUNTABLE_SPIN, EventDelegateCallback(this, &LuckyPlateButton::LuckyUsedEvent)},
        {EventName::LUCKYPLATE_UPDATE_NUM, EventDelegateCallback(this, &LuckyPlateButton::UpdateLuckyPlateNum)},
        {EventName::GAME_TRUNTABLE_CLOSE, EventDelegateCallback(this, &LuckyPlateButton::OnCloseLuckyPlatePanel)},
    };
    for (const auto& [name, callback] : handlers) {
        if (on) bus.RegisterEvent(name, callback);
        else bus.RemoveEvent(name, callback);
    }
    m_Registered = on;
}

void LuckyPlateButton::RefreshNum() {
    const int num = PlayerDataModule::Instance().LuckyPlateNum();
    if (m_LuckyPlateText) m_LuckyPlateText->SetText(std::to_string(num));
    // With 0 tokens both badges are hidden, 1 or 2 show the red badge with the number, and from 3
    // on the full badge replaces it. The label is a child of the red badge, so it is hidden along
    // with it.
    if (m_LuckyPlateNum) m_LuckyPlateNum->SetActive(num == 1 || num == 2);
    if (m_LuckyPlateFull) m_LuckyPlateFull->SetActive(num >= 3);
}

void LuckyPlateButton::UpdateLuckyPlateNum(const EventInfo&) { RefreshNum(); }

void LuckyPlateButton::LuckyUsedEvent(const EventInfo&) { PlayerDataModule::Instance().UseLuckyPlate(); }

void LuckyPlateButton::OnCloseLuckyPlatePanel(const EventInfo&) {
    if (PlayerDataModule::Instance().LuckyPlateNum() > 0) PlayLuckyAni(true);
}

void LuckyPlateButton::ClickLucky() {
    if (PlayerDataModule::Instance().LuckyPlateNum() <= 0) {
        UIManager::Instance().ShowUI(MessagePanel::kPath, ParamList{std::any(std::string(kNoTokenText))});
        return;
    }
    UIManager::Instance().ShowUI(kPanelPath);
    // This also clears m_IsPlayAni; while that is set, PlayLuckyAni would refuse to start the loop
    // when the wheel closes.
    StopLuckyAni();
}

void LuckyPlateButton::PlayLuckyAni(bool isWaitFirst) {
    if (PlayerDataModule::Instance().LuckyPlateNum() <= 0 || m_IsPlayAni) return;
    m_IsPlayAni = true;
    m_Loop = StartRoutine(AniLoop(isWaitFirst));
}

void LuckyPlateButton::StopLuckyAni() {
    m_Loop.Stop();
    m_IsPlayAni = false;
    if (m_Image) m_Image->transform().localRotation = 0;
}

Vec2 LuckyPlateButton::TargetPosition() const {
    return m_LuckyRect ? m_LuckyRect->transform().position() : transform().position();
}

Routine LuckyPlateButton::AniLoop(bool isWaitFirst) {
    if (isWaitFirst) co_await Seconds{kAniWaitSeconds};
    while (true) {
        float elapsed = 0;
        while (elapsed < kSpinSeconds) {
            co_await NextFrame{};
            const float dt = Time::deltaTime();
            elapsed += dt;
            float speed = kTopSpeed;
            // The speed is 163.6 degrees per second at 0.4 s, 327.3 from 0.8 to 2.2 s and 163.6
            // again at 2.6 s. Each ramp counts half, so a spin covers 327.27 * (0.4 + 1.4 + 0.4) =
            // 720 degrees. The last frame can pass 3 s, where max keeps the speed from going
            // negative.
            if (elapsed < kSpeedUpSeconds) speed = kTopSpeed * elapsed / kSpeedUpSeconds;
            else if (elapsed > kSpeedHoldUntil) speed = kTopSpeed * std::max(0.f, kSpinSeconds - elapsed) / (kSpinSeconds - kSpeedHoldUntil);
            if (m_Image) m_Image->transform().localRotation -= speed * dt;
        }
        // Frame steps only approximate the 720 degrees, so the leftover angle is cleared before
        // the pause.
        if (m_Image) m_Image->transform().localRotation = 0;
        co_await Seconds{kAniWaitSeconds};
    }
}
