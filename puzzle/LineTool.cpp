/*
 * Draws a polyline with a pool of segment objects that grows on demand. ShowLine hides what was
 * shown, then places, colours and activates one segment per consecutive pair of points, creating
 * those that do not exist yet. Hiding merely deactivates, so later lines reuse the same objects.
 */
#include "puzzle/LineTool.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LineSegment.h"
#include "puzzle/PuzzleColors.h"
#include "puzzle/WordRegionBase.h"

using namespace eng;

LineSegment* LineTool::CreateSegment(int k) {
    GameObject* go = GameObject::Create("line" + std::to_string(k), &gameObject());
    go->transform().Stretch();
    auto* seg = go->AddComponent<LineSegment>();
    seg->worldSpace = true;
    seg->roundCaps = true;
    seg->width = m_Width;
    return seg;
}

void LineTool::ShowLine(const std::vector<Vec3>& points) {
    // A shorter line would otherwise leave the old tail visible: going from 4 points to 3 needs
    // segments 0 and 1, so segment 2 has to be switched off.
    HideLine();
    WordRegionBase* board = m_board.Get();
    const Color color = PuzzleColors::BgColor(board ? board->CurGameScenery().bgColor : std::string());
    for (size_t k = 0; k + 1 < points.size(); ++k) {
        if (k >= m_Segments.size()) m_Segments.emplace_back(nullptr);
        if (!m_Segments[k]) m_Segments[k] = CreateSegment(static_cast<int>(k));
        LineSegment* seg = m_Segments[k].Get();
        seg->SetPoints(points[k].xy(), points[k + 1].xy());
        seg->color = color;
        seg->gameObject().SetActive(true);
    }
}

void LineTool::HideLine() {
    for (auto& seg : m_Segments)
        if (seg && seg->gameObject().activeSelf()) seg->gameObject().SetActive(false);
}

int LineTool::VisibleCount() const {
    int n = 0;
    for (auto& seg : m_Segments)
        if (seg && seg->gameObject().activeSelf()) ++n;
    return n;
}

void LineTool::SetBoard(WordRegionBase* board) { m_board = board; }
