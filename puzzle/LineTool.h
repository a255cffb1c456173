#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class LineSegment;
}
class WordRegionBase;

/// Paints the swipe: one thick segment per pair of consecutive points, created once per index and reused.
class LineTool final : public eng::Component {
public:
    /// The board this part serves; set by the board, reads as null once the board is gone.
    void SetBoard(WordRegionBase* board);
    /// Segment k is named "line{k}".
    std::vector<eng::Ref<eng::LineSegment>> m_Segments;
    /// Thickness in layout units.
    float m_Width = 26;

    /// Shows segments between consecutive world points, in the scenery's colour.
    void ShowLine(const std::vector<eng::Vec3>& points);
    /// Hides every segment.
    void HideLine();
    /// Segments currently shown.
    [[nodiscard]] int VisibleCount() const;

private:
    eng::LineSegment* CreateSegment(int k);
    eng::Ref<WordRegionBase> m_board;
};
