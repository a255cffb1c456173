#pragma once
#include <string>
#include <vector>

#include "data/GameData.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class LetterCell;
namespace eng {
class GridLayoutGroup;
}
class WordRegionBase;

/// One answer on the grid: a strip of letter cells. Knows which letters are revealed (data level) and
/// whether it is found; displaying follows later, when letter flights or hint effects arrive.
class LineWord final : public eng::Component {
public:
    /// The board this part serves; set by the board, reads as null once the board is gone.
    void SetBoard(WordRegionBase* board);
    /// The board this word belongs to, or null.
    [[nodiscard]] WordRegionBase* Board() const;
    /// Resource path of the word template.
    static constexpr const char* kPrefabPath = "Prefabs/LineWord";

    std::string Answer;
    std::vector<int> HintList;
    bool IsShow = false;
    bool IsDataShow = false;
    bool IsHorizontal = false;
    bool IsAloneAnswer = false;
    bool IsMaxAnswer = false;
    AnswerInfo m_answerInfo;
    float m_cellSize = 0;
    std::vector<eng::Ref<LetterCell>> m_allCell;
    eng::Ref<eng::GridLayoutGroup> m_RectGrid;
    /// Template path of the cells.
    std::string m_CellPrefabPath = "Prefabs/LetterCell";

    [[nodiscard]] float CellSize() const { return m_cellSize; }

    void Init(const AnswerInfo& answerInfo, float cellSize, bool isAloneAnswer, bool isMaxAnswer);
    void RecoverHistoryData(const std::vector<int>& hintList);
    /// Reveals one letter at the data level; false (logged) outside the word.
    bool DealHintLetter(int index);
    /// The whole answer was spelled.
    void FindThisAnswer();
    /// Displays letter `index` (a flying letter or hint effect arrived).
    void PlayFindLetterAni(int index, bool IsUsePropFindShow);
    void ShowWordHasFindAni();
    void ShowLastWordEffect();
    void ShowAloneCellCoin();
    void RefreshCustomHintState(bool State);
    void RefreshWordFindUI(bool IsUseProp);

    [[nodiscard]] int CellCount() const { return static_cast<int>(m_allCell.size()); }
    [[nodiscard]] LetterCell* GetCell(int idx) const;
    /// World position of a cell; (1, 1, 1) outside the word.
    [[nodiscard]] eng::Vec3 GetCellPosition(int index) const;
    [[nodiscard]] bool IsContain(const LetterCell* cell) const;
    [[nodiscard]] bool IsAllCellShow() const;
    [[nodiscard]] std::vector<LetterCell*> GetAllShowLetterCell() const;

    void OnPassiveAppear(int index);
    void SetDataShow();
    void SetShow();

    /// Builds the word template under `parent`.
    static eng::GameObject* BuildPrefab(eng::GameObject* parent);

private:
    [[nodiscard]] bool Inside(int index) const { return index >= 0 && index < CellCount(); }
    void LogBound(int index) const;
    eng::Ref<WordRegionBase> m_board;
};
