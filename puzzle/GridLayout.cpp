/*
 * Works out the crossword's cell size and word positions from the container's size and the grid's
 * row and column counts.
 */
#include "puzzle/GridLayout.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

float GridLayout::CellSize(eng::Vec2 container, int rows, int cols) {
    if (rows <= 0 || cols <= 0) return kMaxCellSize;
    const float byHeight = container.y / (rows + (rows - 1) * SpaceScale);
    const float byWidth = container.x / (cols + (cols - 1) * SpaceScale);
    return std::min({byHeight, byWidth, kMaxCellSize});
}

void GridLayout::PlaceWord(const AnswerInfo& answerInfo, eng::RectTransform& lineWord, eng::Vec2 container, float cellSize,
                           int rows, int cols) {
    const float s = cellSize;
    lineWord.anchorMin = lineWord.anchorMax = {0, 1};
    lineWord.pivot = {0, 1};
    // The margin centres the grid, gaps included: in a container 600 wide, 5 columns of 100 take
    // 524, leaving 38, so column 2 starts at 38 + 212 = 250.
    const float x = (container.x - (s * cols + s * (cols - 1) * SpaceScale)) * 0.5f + s * answerInfo.firstLetterCol * (1 + SpaceScale);
    const float y = -((container.y - (s * rows + s * (rows - 1) * SpaceScale)) * 0.5f + s * answerInfo.firstLetterRow * (1 + SpaceScale));
    lineWord.anchoredPosition = {x, y};
}
