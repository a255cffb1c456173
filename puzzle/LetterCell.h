#pragma once
#include <functional>
#include <string>

#include "core/IntVector2.h"
#include "core/Palette.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"

struct EventInfo;
class LineWord;
class WordRegionBase;
namespace eng {
class Button;
class CanvasGroup;
class Image;
class Text;
} // namespace eng

/// One square of an answer on the grid: shows or hides its letter, paints one of three looks, carries the
/// alone answer's coin, pops in and out with the board and reacts to touches. At a crossing the second cell
/// created is the covered one: it never shows anything and forwards to its visible partner.
class LetterCell final : public eng::Component {
public:
    /// Display state.
    enum class ShowState { NoShow = 0, SelfShow = 1, WordFindShow = 2 };

    /// Resource path of the cell template.
    static constexpr const char* kPrefabPath = "Prefabs/LetterCell";
    /// Edge of the cell the letter and coin are drawn for.
    static constexpr float kDesignSize = 180;

    eng::Ref<LineWord> m_lineWord;
    int Index = 0;
    IntVector2 V2Index;
    char16_t m_char = 0;
    bool IsDataShow = false;
    bool IsShow = false;
    bool m_IsCover = false;
    ShowState m_ShowState = ShowState::NoShow;
    float m_Mul = 1;
    std::function<void(int)> OnPassiveAppear;
    eng::SequencePtr m_sequence;
    eng::Color FirstThemeTextColor = Palette::FirstThemeCellText;
    eng::Color SecondThemeTextColor = Palette::White;
    std::string FirstThemeBgSprite = "Textures/board/cell_bg_0";
    std::string SecondThemeBgSprite = "Textures/board/cell_bg_1";
    std::string FirstThemeFoundSprite = "Textures/board/cell_found_0";
    std::string SecondThemeFoundSprite = "Textures/board/cell_found_1";
    /// Template path of the glow of the last word's cells.
    std::string m_HighlightEffectPath = "Prefabs/CellHighlight";

    // Scene parts (named as the fields).
    eng::Ref<eng::Text> m_Text;
    eng::Ref<eng::GameObject> m_CellContent;
    eng::Ref<eng::Image> m_BgImage;
    eng::Ref<eng::Button> m_CellBtn;
    eng::Ref<eng::Image> m_ShowImage;
    eng::Ref<eng::Image> m_SquareIamge;
    eng::Ref<eng::GameObject> m_Coin;
    eng::Ref<eng::CanvasGroup> m_FadeGroup;
    /// Colour-safe palette only: the corner mark of a letter revealed while its word is still open.
    eng::Ref<eng::Image> m_HintMark;
    /// Colour-safe palette: the chosen cell's outline and the revealed letter's mark.
    std::string ColourSafeSelectSprite = "Textures/board/cell_select_outline";
    std::string SelectSprite = "Textures/board/cell_select_frame";
    std::string HintMarkSprite = "Textures/board/cell_hint_mark";

    [[nodiscard]] LineWord* GetLineWord() const { return m_lineWord.Get(); }
    [[nodiscard]] char16_t Char() const { return m_char; }
    void SetChar(char16_t c) { m_char = c; }
    [[nodiscard]] float Mul() const { return m_Mul; }
    [[nodiscard]] bool IsCover() const { return m_IsCover; }

    void Init(LineWord* lineWord, int index, IntVector2 intVector2, float mul, std::function<void(int)> onPassiveAppear);
    /// Reveals the letter at the data level (and the partner's).
    void FindLetter();
    /// Displays the letter; a restore raises no GAME_FIND_LETTER_SHOW.
    void PlayFindLetterAni(bool IsRecover);
    void RefreshShowState(ShowState State, bool IsUsePropWordFindShow);
    /// Applies the found look to the visible one of this cell and its partner.
    void RefreshWordFindUI(bool IsUsePropFindWord);
    /// Shows (or hides) the alone answer's coin of this cell, on its visible partner when this cell is covered.
    void RefreshCoinState(bool State);
    /// Flies a coin paid at the reveal to the coin counter (display only: it was credited then).
    void ShowCoinFlyAni();
    /// Whether the coin of the alone answer stands on this cell, paid or not.
    [[nodiscard]] bool CarriesCoin() const { return m_HasCoin; }
    /// Whether that coin was credited and waits for its flight.
    [[nodiscard]] bool CoinPaid() const { return m_CoinPaid; }
    void RefreshCustomHintState(bool State);
    void ShowWordHasFindAni();
    void ShowLastEffect();
    [[nodiscard]] bool IsWordFindShow() const { return m_ShowState == ShowState::WordFindShow; }
    /// Restored from the progress record: data-shown, displayed, no coin.
    void Recover();
    /// The other cell at this grid position, or null.
    [[nodiscard]] LetterCell* Partner() const;
    /// What a touch does (also reachable by tests and tools).
    void OnCellClick();

    void OnEnable() override;
    void OnDestroy() override;

    /// Builds the cell template under `parent` (an object of kDesignSize that the word's grid resizes).
    static eng::GameObject* BuildPrefab(eng::GameObject* parent);

private:
    /// The board of this cell's word, or null.
    [[nodiscard]] WordRegionBase* Board() const;
    void OnCellAnimation(const EventInfo& info);
    void ApplyLook();
    /// The state colours and marks; the colour-safe palette adds shape to what the hue says.
    void ApplyStateLook(bool second);
    /// Whether this cell's word or its partner's is found.
    [[nodiscard]] bool AnyWordFound() const;
    [[nodiscard]] bool SecondTheme() const;
    /// Connects the cell button to the cell click, once.
    void WireButton();
    /// The cell that shows this one's content: the partner when this cell is covered.
    [[nodiscard]] LetterCell* VisibleCell();
    /// Credits the coin standing on this cell, once, when its letter is revealed.
    void PayCoin();
    bool m_subscribed = false;
    bool m_buttonWired = false;
    bool m_HasCoin = false;
    bool m_CoinPaid = false;
};
