#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Sequence.h"

class LetterCell;
class PanLetter;
class TextTipPreview;
class Timer;
struct EventInfo;
namespace eng {
class GameObject;
class Image;
class LineSegment;
class Text;
} // namespace eng

/// The overlay that teaches one word: a dark mask, the word's wheel letters, cells and the preview lifted
/// above it, a white guide line through the letters, a finger tracing them and a tip naming the word.
class GuideSlidePanLetter final : public eng::Component {
public:
    /// Resource path of the overlay template.
    static constexpr const char* kPrefabPath = "Prefabs/GuideSlidePanLetter";
    /// Tip openings, taken in turn.
    static inline const std::array<std::string, 3> TipMessge = {"Swipe the word ", "Great! Swipe the word ",
                                                                "Nice! Swipe the word "};
    /// Seconds per letter of one finger pass.
    static constexpr float kFingerSecondsPerLetter = 0.4f;
    /// Seconds between finger passes.
    static constexpr float kRepeatSeconds = 2.8f;
    /// Delay of the finger after a release, from the second word on.
    static constexpr float kReleaseDelay = 0.5f;

    eng::Ref<eng::GameObject> m_Content;
    eng::Ref<eng::GameObject> m_Mask;
    eng::Ref<eng::GameObject> m_Finger;
    eng::Ref<eng::GameObject> m_TipPanel;
    eng::Ref<eng::Text> m_TipText;
    /// Parent of the guide line segments, drawn between the wheel and its letters.
    eng::Ref<eng::GameObject> m_LineParent;
    std::vector<eng::Ref<eng::LineSegment>> m_Lines;
    eng::SequencePtr m_FingerSeq;
    eng::Ref<Timer> m_Timer;
    std::vector<eng::Ref<LetterCell>> m_LetterCells;
    std::vector<eng::Ref<PanLetter>> m_PanLetters;
    std::vector<eng::Vec3> m_FingerPath;
    eng::Ref<TextTipPreview> m_TipPreview;
    /// Controls that stay reachable over the mask while a word is taught (the board's back button).
    std::vector<eng::Ref<eng::GameObject>> m_KeepReachable;
    /// Words taught so far.
    int Index = 0;

    /// The tip for the `index`-th taught word (counting from 0): an opening and the word in yellow capitals.
    [[nodiscard]] static std::string TipText(int index, const std::string& answer);

    /// Shows `Answer` taught through its cells and wheel letters.
    void Begin(const std::string& Answer, const std::vector<LetterCell*>& LetterCellList,
               const std::vector<PanLetter*>& PanLetterList, TextTipPreview* TipPreview);
    /// Hides the overlay and puts every lifted part back.
    void Stop();

    /// A press anywhere: the finger and the guide line go.
    void OnPress();
    /// A release (and a new word): the guide line comes back and the finger starts again.
    void OnRelease();
    /// Whether the finger is on screen.
    [[nodiscard]] bool FingerVisible() const;
    /// Number of guide line segments on screen.
    [[nodiscard]] int VisibleLineCount() const;

    /// Builds the overlay under `parent`.
    static eng::GameObject* BuildPrefab(eng::GameObject* parent);
    /// Registers the overlay template (once).
    static void RegisterPrefab();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnWordFound(const EventInfo& info);
    void StopFinger();
    void MoveFinger();
    void ShowGuideLine();
    void HideGuideLine();
    void Unlift();
    eng::Routine DelayedMove(float seconds);
    eng::Routine NextWordLater();
    eng::RoutineHandle m_DelayMove;
    eng::RoutineHandle m_NextWord;
    bool m_Subscribed = false;
    bool m_Lifted = false;
    // Which taught word is on screen (0 for the first): the first word's finger starts without delay.
    int m_WordNumber = 0;
};
