#pragma once
#include <any>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class Text;
class Image;
} // namespace eng
class ButtonTouchEffect;
struct EventInfo;

/// The lives display: the heart with the life count, the countdown to the next life ("FULL" when none runs), the
/// hearts that fly in when lives are bought and out when one is spent, and a tap that opens the refill dialog.
///
/// Place one per screen that shows lives with LifeNumButton::Create(headerParent).
/// Flights are asked for on the bus with a rectangle as payload: an eng::Ref<eng::GameObject> (preferred),
/// an eng::GameObject* or an eng::RectTransform*:
///   "LIFE_ADD_ANI" (from where two hearts fly in; the count refreshes when the second lands),
///   "LIFE_USE_ANI" (where one heart flies to; "LIFE_USE_ANI_OVER" is raised when it arrives).
class LifeNumButton final : public eng::Component {
public:
    /// The count shows "99+" above this.
    static constexpr int kMaxShownLifeNum = 98;
    /// Tilt of the heart icon (degrees, clockwise when negative).
    static constexpr float kHeartTilt = -18.f;
    static constexpr float kFlySeconds = 0.4f;
    /// Start of the second arriving heart after the first.
    static constexpr float kSecondHeartDelay = 0.2f;
    /// Scale the arriving hearts start at.
    static constexpr float kArriveStartScale = 2.f;
    /// Scale the leaving heart ends at.
    static constexpr float kLeaveEndScale = 1.064f;

    /// The count text.
    eng::Ref<eng::Text> m_LifeNumText;
    /// The countdown text.
    eng::Ref<eng::Text> m_LifeCDText;
    /// The touch button.
    eng::Ref<ButtonTouchEffect> m_Btn;
    /// The heart icon; flying hearts are copies of it.
    eng::Ref<eng::GameObject> m_LifeIconRect;
    /// The layer the flying copies are placed under (drawn above dialogs).
    eng::Ref<eng::GameObject> m_LifeAniParent;

    /// Builds a lives display under `parent` (a header), anchored at `anchor` with its centre at `pos`.
    static LifeNumButton* Create(eng::GameObject* parent, eng::Vec2 pos = {224, -100}, eng::Vec2 anchor = {0, 1});

    /// "99+" from 99 lives up, else the number.
    [[nodiscard]] static std::string GetLifeNum();
    /// Enables or disables the touch button.
    void ControllerBtnEnable(bool state);

    /// UI_EVENT_REFRESH_LIFE_NUM: shows the count (and the countdown, which a stop leaves stale).
    void RefreshLifeNum(const EventInfo& info);
    /// "LIFE_GROW_REMAIN_CD": shows LifeNumGrower's countdown text (the payload is not read).
    void RefreshLifeCD(const EventInfo& info);
    /// "LIFE_ADD_ANI": two hearts fly from the payload's rectangle into the icon.
    void LifeAddAni(const EventInfo& info);
    /// "LIFE_USE_ANI": one heart flies from the icon to the payload's rectangle.
    void LifeUseAni(const EventInfo& info);

    /// The world position of a flight payload's rectangle, when it is one that is still alive.
    [[nodiscard]] static std::optional<eng::Vec2> PayloadWorldPosition(const std::any& value);
    /// Hearts in flight now.
    [[nodiscard]] int FlyingHeartCount() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnTap();
    void ShowNow();
    eng::GameObject* MakeHeartCopy(eng::Vec2 worldPosition, float rotation, float scale);
    [[nodiscard]] eng::Vec2 ToFlightLayer(eng::Vec2 worldPosition) const;

    bool m_Registered = false;
};
