#pragma once
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/resources/Sprite.h"
#include "engine/tween/Sequence.h"

namespace eng {
class CanvasGroup;
class GameObject;
class Image;
class Text;
} // namespace eng
class ButtonTouchEffect;
class LifeNumButton;
class MakeMoneyButton;
class MoneyButton;
struct EventInfo;

/// The one screen of the "Home" scene: the current level and word total, the daily puzzle date, the task badge
/// and the life icon, and the buttons that lead to every other screen. Panels that take the whole screen are
/// opened after the exit transition; their closing (UI_EVENT_PLAY_HOME_ANI) plays the entry animation again.
///
/// Build it with HomePanel::Create(sceneCanvas); it starts itself on its first frame.
class HomePanel final : public eng::Component {
public:
    static constexpr const char* kSettingPanel = "Prefabs/SettingPanel";
    static constexpr const char* kExplorePanel = "Prefabs/ExplorePanel";
    static constexpr const char* kPlayerInfoPanel = "Prefabs/PlayerInfoPanel";
    static constexpr const char* kTaskListPanel = "Prefabs/TaskListPanel";
    static constexpr const char* kFreeCoinsPanel = "Prefabs/FreeCoinsPanel";
    static constexpr const char* kRankListPanel = "Prefabs/RankListPanel";
    static constexpr const char* kMakeMoneyPanel = "Prefabs/MakeMoneyPanel";
    static constexpr const char* kDailyRewardPanel = "Prefabs/DailyRewardPanel";
    /// The toast of a button whose screen is not in the game yet.
    static constexpr const char* kComingSoon = "Coming soon!";
    /// The daily puzzle button shows from this level on.
    static constexpr int kDailyGameLevel = 16;
    /// How far each side button sits off screen before it slides in (layout units, added to local x).
    static constexpr float kSettingOffset = -150.f;
    static constexpr float kShopOffset = 380.f;
    static constexpr float kUserOffset = -380.f;
    static constexpr float kMakeMoneyOffset = 380.f;
    /// The task button's offset on the left column; it takes the opposite sign in the cash button's slot.
    static constexpr float kTaskOffset = -380.f;

    // Controls (object names equal the field names).
    eng::Ref<eng::CanvasGroup> CanvasGroup;
    eng::Ref<ButtonTouchEffect> SettingBtn;
    eng::Ref<ButtonTouchEffect> m_ExploreBtn;
    eng::Ref<ButtonTouchEffect> LevelBtn;
    eng::Ref<ButtonTouchEffect> m_TaskBtn;
    eng::Ref<eng::GameObject> m_TaskDoneContent;
    eng::Ref<eng::Text> m_TaskDoneNum;
    eng::Ref<ButtonTouchEffect> UserBtn;
    eng::Ref<ButtonTouchEffect> RankListBtn;
    eng::Ref<ButtonTouchEffect> DailyGameBtn;
    eng::Ref<::MoneyButton> ShopBtn;
    /// The sun behind the level button; its own particles come first among its particle systems.
    eng::Ref<eng::GameObject> Sun;
    eng::Ref<eng::Text> LevelText;
    eng::Ref<eng::Text> MileageText;
    eng::Ref<::MakeMoneyButton> MakeMoneyButton;
    eng::Ref<eng::Text> DailyMonthText;
    eng::Ref<eng::Text> DailyDayText;
    eng::Ref<eng::Image> m_LifeIcon;
    eng::SpritePtr m_LifeRed;
    eng::SpritePtr m_LifeHollow;
    /// The lives display of the header, which flies the spent life to the level button.
    eng::Ref<::LifeNumButton> m_LifeNumButton;

    /// Builds the screen under `parent` (stretched over it) and returns it.
    static HomePanel* Create(eng::GameObject* parent);

    /// Fades the screen in, grows the centre buttons and slides the side buttons back in.
    void PlayHomeAni();
    /// Slides the side buttons out and fades the screen; `followUp` runs when it is done (none: nothing).
    void PlayExitAni(std::function<void()> followUp);
    /// Opens the daily reward dialog when it is due and no free-coins panel is open; whether it opened.
    bool CheckDailyReward();
    /// Shows the number of finished, uncollected tasks (the badge only when there are any).
    void RefreshTaskBadge();

    /// The level button: starts a paid level, spends a life on an unpaid one, or offers lives.
    void OnLevelClick();

    [[nodiscard]] const std::string& CurrentLevel() const { return m_CurrentLevel; }
    [[nodiscard]] const std::string& UnlockedLevel() const { return m_UnlockedLevel; }
    [[nodiscard]] bool ShowMoney() const { return m_ShowMoney; }
    /// Whether the buttons take taps (from an entry animation until the next exit transition).
    [[nodiscard]] bool ButtonsEnabled() const { return m_ButtonsEnabled; }
    /// A spent life is on its way to the level button; the level starts when it lands.
    [[nodiscard]] bool WaitingForLife() const { return m_WaitingForLife; }

    void Start() override;
    void OnDestroy() override;

private:
    /// One side button and the local x it slides by.
    struct SideButton {
        eng::Ref<eng::GameObject> object;
        float offset = 0;
        /// Local x when the button is in place.
        float homeX = 0;
    };

    void OnPlayHomeAni(const EventInfo& info);
    void OnNetLoginSuccess(const EventInfo& info);
    void OnLifeUseAniOver(const EventInfo& info);
    void OnTaskDoneRefresh(const EventInfo& info);

    void BindButtons();
    void RefreshLevelTexts();
    void RefreshDailyDate();
    void SetButtonsEnabled(bool enabled);
    void SetSunParticlesActive(bool active);
    /// Fixes the slide of every side button from where start-up placed it.
    void SetUpSideButtons();
    /// Opens a panel after the exit transition, or says it is coming when the game has no such panel yet.
    void OpenFullPanel(const std::string& path);
    /// Opens a dialog over the screen, or says it is coming when the game has no such dialog yet.
    void OpenDialog(const std::string& path, const std::vector<std::any>& params = {});
    static void ShowComingSoon();
    static void StartCrossGame();
    void KillSequences();

    std::string m_CurrentLevel;
    std::string m_UnlockedLevel;
    bool m_ShowMoney = false;
    bool m_Started = false;
    bool m_Registered = false;
    bool m_ButtonsEnabled = true;
    bool m_WaitingForLife = false;
    // Slides fixed at start-up; the moves go to absolute places, so a replayed animation never drifts.
    std::vector<SideButton> m_Sides;
    eng::SequencePtr m_EnterSequence;
    eng::SequencePtr m_ExitSequence;
};
