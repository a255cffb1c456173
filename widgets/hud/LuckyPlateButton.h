#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {
class GameObject;
class Text;
} // namespace eng
class ButtonTouchEffect;
struct EventInfo;

/// The lucky plate button of the level screen: shows the spin tokens held, opens the spin wheel and turns its
/// picture now and then while tokens wait to be used. Build one with LuckyPlateButton::Create(header).
class LuckyPlateButton final : public eng::Component {
public:
    /// Path of the spin wheel dialog.
    static constexpr const char* kPanelPath = "Prefabs/TurnTablePanel";
    /// Wait before and between the spins of the picture.
    static constexpr float kAniWaitSeconds = 30;
    /// One spin of the picture: speed-up, full speed until, end.
    static constexpr float kSpeedUpSeconds = 0.8f;
    static constexpr float kSpeedHoldUntil = 2.2f;
    static constexpr float kSpinSeconds = 3.f;
    /// Full speed, degrees per second (two turns in all).
    static constexpr float kTopSpeed = 327.2727f;
    /// The message when no token is held.
    static constexpr const char* kNoTokenText = "You need to collect spin item to open lucky box.";

    eng::Ref<ButtonTouchEffect> m_Btn;
    /// The picture that turns.
    eng::Ref<eng::GameObject> m_Image;
    /// Badge for a full hand of 3 tokens.
    eng::Ref<eng::GameObject> m_LuckyPlateFull;
    /// Badge with the count for 1 or 2 tokens, and its text.
    eng::Ref<eng::GameObject> m_LuckyPlateNum;
    eng::Ref<eng::Text> m_LuckyPlateText;
    /// The button's rectangle (where collected tokens fly to).
    eng::Ref<eng::GameObject> m_LuckyRect;
    bool m_IsPlayAni = false;

    /// Builds the button under `parent`, anchored at `anchor` with its centre at `pos`.
    static LuckyPlateButton* Create(eng::GameObject* parent, eng::Vec2 pos, eng::Vec2 anchor = {0, 1});

    /// Opens the spin wheel, or says that a token is needed.
    void ClickLucky();
    /// "LUCKYPLATE_UPDATE_NUM": shows the tokens held.
    void UpdateLuckyPlateNum(const EventInfo& info);
    /// GAME_TRUNTABLE_SPIN: the first spin of an opening spends a token.
    void LuckyUsedEvent(const EventInfo& info);
    /// GAME_TRUNTABLE_CLOSE: the picture turns again while tokens remain.
    void OnCloseLuckyPlatePanel(const EventInfo& info);
    /// Starts the turning loop (with a token held and not already turning); `isWaitFirst` waits 30 s first.
    void PlayLuckyAni(bool isWaitFirst);
    /// Ends the turning loop and puts the picture upright.
    void StopLuckyAni();
    /// World position of the button's centre.
    [[nodiscard]] eng::Vec2 TargetPosition() const;

    void Start() override;
    void OnDestroy() override;

private:
    void RefreshNum();
    void Subscribe(bool on);
    eng::Routine AniLoop(bool isWaitFirst);

    eng::RoutineHandle m_Loop;
    bool m_Registered = false;
};
