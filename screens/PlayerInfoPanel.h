#pragma once
#include "core/UIBase.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class Image;
class Text;
} // namespace eng
class ButtonTouchEffect;
struct EventInfo;

/// The profile "Prefabs/PlayerInfoPanel": id, name, avatar, word total, level and cash balance.
class PlayerInfoPanel final : public UIBase {
public:
    static constexpr const char* kPath = "Prefabs/PlayerInfoPanel";
    static constexpr float kCloseOffset = 150.f;

    eng::Ref<ButtonTouchEffect> m_HeadBtn;
    eng::Ref<ButtonTouchEffect> m_CloseBtn;
    eng::Ref<ButtonTouchEffect> m_ExchangeBtn;
    eng::Ref<ButtonTouchEffect> m_CashOutBtn;
    eng::Ref<eng::Image> m_HeadImage;
    eng::Ref<eng::Text> m_PlayerName;
    eng::Ref<eng::Text> m_PlayerId;
    eng::Ref<eng::Text> m_BravoNum;
    eng::Ref<eng::Text> m_LevelNum;
    eng::Ref<eng::Text> m_BalanceNum;
    eng::Ref<eng::GameObject> m_BalanceObj;

    /// Registers the "Prefabs/PlayerInfoPanel" template (once).
    static void RegisterPrefab();

    /// Redraws the name and avatar (UI_EVENT_MODIFY_NAME_HEAD).
    void OnModifyNameHead(const EventInfo& info);
    void Awake() override;
    void Start() override;
    void OnCloseOver() override;

private:
    void RefreshNameHead();
};
