#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class LineTool;
class WordRegionBase;

/// Follows the finger over the wheel: adds a letter when the finger reaches it, removes the last one when
/// the finger goes back onto the one before, and hands the polyline to the painter.
class LineDrawer final : public eng::Component {
public:
    /// The board this part serves; set by the board, reads as null once the board is gone.
    void SetBoard(WordRegionBase* board);
    /// The tracker of the current scene, or null.
    [[nodiscard]] static LineDrawer* Instance() { return s_Instance.Get(); }

    std::vector<eng::Vec3> letterPositions;
    eng::Vec3 PanPosition;
    float RADIUS = 0.35f;
    float PanRADIUS = 0;
    float PanOutRADIUS = 1.7f;
    std::vector<int> currentIndexes;
    std::vector<eng::Vec3> points;
    std::vector<eng::Vec3> positions;
    eng::Vec3 mousePoint;
    bool isDragging = false;
    bool m_IsCanDrawLine = true;
    std::function<void(const std::vector<int>&)> m_OnLetterSelected;
    std::function<void()> m_OnWordSelectedComplete;
    eng::Ref<LineTool> m_LineTool;

    [[nodiscard]] bool IsCanDrawLine() const { return m_IsCanDrawLine; }
    void SetIsCanDrawLine(bool value) { m_IsCanDrawLine = value; }

    void Init(std::function<void(const std::vector<int>&)> onLetterSelected, std::function<void()> onWordSelectedComplete);
    /// World positions of the slots and of the wheel centre; derives the hit radii.
    void SetLetterPositions(const std::vector<eng::Vec3>& letterPositions, eng::Vec3 panPosition);
    /// Clears the selection and the line (reporting the end of selection), resets and hides the preview.
    void Rest();
    /// Clears the selection and the line, reporting the end of selection.
    void RestData();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    /// One frame of tracking at a world position (what Update does with the pointer).
    void Track(bool pressedThisFrame, bool held, bool releasedThisFrame, eng::Vec2 fingerWorld);

private:
    void BuildPoints();
    void UpdatePreview();
    static inline eng::Ref<LineDrawer> s_Instance;
    eng::Ref<WordRegionBase> m_board;
};
