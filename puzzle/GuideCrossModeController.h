#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class GuideSlidePanLetter;
class TextTipPreview;
struct EventInfo;

/// Runs the first-level swipe tutorial: decides when it runs, which answer is taught next, and accepts only
/// that answer while it runs. One per level scene.
class GuideCrossModeController final : public eng::Component {
public:
    /// Preference that stays true until the tutorial has been shown once.
    static constexpr const char* FirstLevelSlideWordGuide = "CommonMode_IsFirstSlideWordGuide";
    /// The only level that teaches.
    static constexpr const char* SlideWordGuideLevel = "1";

    /// The controller of the current scene, or null.
    [[nodiscard]] static GuideCrossModeController* Instance() { return s_Instance.Get(); }

    bool m_IsRuning = false;
    /// "1" while the level-1 tutorial runs, empty otherwise.
    std::string m_CurGuideLevel;
    std::string m_CurGuideAnswer;
    eng::Ref<GuideSlidePanLetter> m_SlidePanletter;
    eng::Ref<TextTipPreview> TipPreview;

    /// Whether level `LevelId` teaches: only level "1", never in a replay, and only until shown once.
    [[nodiscard]] bool CheckFirstLevelGuide(const std::string& LevelId) const;
    /// Teaches the next unfound answer, or ends the tutorial when none is left.
    void ParaGuide();
    /// Ends a running tutorial and removes the overlay.
    void EndGuide();
    [[nodiscard]] bool IsRunning() const { return m_IsRuning; }
    /// Whether the swiped word may be judged: always outside the tutorial, else only the taught answer.
    [[nodiscard]] bool CheckSwipeWordResult(const std::string& Answer) const;

    /// The same questions asked of the scene's controller; a scene without one never teaches.
    [[nodiscard]] static bool CheckFirstLevelGuideOf(const std::string& LevelId);
    [[nodiscard]] static bool CheckSwipeWordResultOf(const std::string& Answer);
    [[nodiscard]] static bool IsRunningNow();
    static void EndGuideNow();

    /// Puts a controller on a new object under `parent`.
    static GuideCrossModeController* Create(eng::GameObject* parent);

    void Awake() override;
    void OnDestroy() override;

private:
    void OnStartAnimationComplete(const EventInfo& info);
    static inline eng::Ref<GuideCrossModeController> s_Instance;
    bool m_Subscribed = false;
};
