#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/UIBase.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/PointerEvents.h"
#include "engine/tween/Tween.h"

namespace eng {
class GameObject;
class GridLayoutGroup;
class ScrollRect;
class Text;
} // namespace eng
class ButtonTouchEffect;

/// One definition of the dictionary service's answer.
struct WordDefination {
    std::string partOfSpeech;
    std::string text;
    std::string word;
};

/// One page of the dictionary: a vertically scrolling text that hands horizontal swipes to the dialog.
class DicPage final : public eng::Component,
                      public eng::IBeginDragHandler,
                      public eng::IDragHandler,
                      public eng::IEndDragHandler {
public:
    /// Sideways travel (screen pixels) after which a drag turns the page instead of scrolling.
    static constexpr float kSwipeStartPixels = 20.f;
    static constexpr float kSpinSeconds = 0.8f;
    static constexpr const char* kFailureText = "Connect to server failed.";

    eng::Ref<eng::Text> m_Message;
    eng::Ref<eng::GameObject> m_Loading;
    eng::Ref<eng::GameObject> m_Source;
    eng::Ref<eng::ScrollRect> m_ScrollRect;
    bool m_IsDragX = false;
    eng::Vec2 m_StartPos;
    eng::Vec2 m_EndPos;
    std::function<void()> m_OnSwipeStart;
    std::function<void(float)> m_OnSwipeMove;
    std::function<void(float)> m_OnSwipeEnd;
    /// The word this page is filled with; answers for another word leave it alone.
    std::string m_Word;

    /// Hands the page the dialog's three swipe callbacks.
    void SetCallbacks(std::function<void()> start, std::function<void(float)> move, std::function<void(float)> end);
    /// Shows a definition, or the spinner for an empty text. A finished request never replaces a shown text.
    void SetText(const std::string& text, bool fromRequest);
    /// Shows the failure text, without spinner or attribution.
    void ShowFailure();
    /// Whether a definition (not the spinner, not the failure) is shown.
    [[nodiscard]] bool HasText() const { return m_HasText; }

    void Start() override;
    void OnBeginDrag(eng::PointerEventData& e) override;
    void OnDrag(eng::PointerEventData& e) override;
    void OnEndDrag(eng::PointerEventData& e) override;

private:
    /// Sizes the scroll content to the text and scrolls back to the top.
    void FitContent();
    bool m_HasText = false;
};

/// The dictionary dialog "Prefabs/DictionaryPanel": the found words' definitions on a ring of five pages.
class DictionaryPanel final : public UIBase {
public:
    static constexpr const char* kPath = "Prefabs/DictionaryPanel";
    static constexpr int kPageCount = 5;
    static constexpr float kMoveSeconds = 0.2f;
    /// Shown for a word the service knows no definition of; kept for the dialog only, never stored.
    static constexpr const char* kNoDefinitionText = "No definition found.";

    eng::Ref<eng::GameObject> m_PageParent;
    eng::Ref<eng::GridLayoutGroup> m_LayoutGroup;
    std::vector<eng::Ref<DicPage>> m_DicPageList;
    eng::Ref<eng::Text> m_PageNumText;
    eng::Ref<ButtonTouchEffect> m_LeftBtn;
    eng::Ref<ButtonTouchEffect> m_RightBtn;
    eng::Ref<ButtonTouchEffect> m_CloseBtn;

    std::vector<std::string> m_WordList;
    int m_Index = 0;
    std::map<std::string, std::string> m_DifDictionary;
    float m_PageSpacingX = 0;
    bool m_CanMoveX = false;
    bool m_IsTouchPage = false;
    bool m_IsAutoMove = false;
    int m_DragPassNum = 0;
    eng::Vec2 m_TouchPos;
    double m_DragStartTime = 0;
    float m_CanMoveSpeed = 0;

    /// Registers the "Prefabs/DictionaryPanel" template (once).
    static void RegisterPrefab();

    /// Decodes the service's answer; nullopt when it is not a list of definitions.
    [[nodiscard]] static std::optional<std::vector<WordDefination>> DecodeDefinitions(const std::string& body);
    /// The page text of `word`: its heading, then every definition numbered, without cross-reference markup.
    [[nodiscard]] static std::string BuildPageText(const std::string& word, const std::vector<WordDefination>& list);
    /// Pages passed for a swipe of `distance`: to the nearest integer, an exact half to the even neighbour.
    [[nodiscard]] static int PagesPassed(float distance, float spacing);

    void OnShow(const ParamList& Parm) override;
    void Start() override;

    /// Swipe callbacks of the pages (distances in layout units).
    void OnSwipeStart();
    void OnSwipeMove(float distance);
    void OnSwipeEnd(float distance);
    /// The arrow buttons.
    void OnLeftClick();
    void OnRightClick();

private:
    void ShowPages();
    void FillPage(DicPage* page, const std::string& word);
    void RequestWord(DicPage* page, const std::string& word);
    void Answered(DicPage* page, const std::string& word, bool ok, const std::string& body);
    void UpdatePageNum();
    [[nodiscard]] int Wrap(int index) const;
    /// The word the page window shows in strip slot `slot` (0..4).
    [[nodiscard]] const std::string& WordForSlot(int slot) const;
    [[nodiscard]] float RestX() const { return -2 * m_PageSpacingX; }
    void StartAutoMove();
    void EndAutoMove(float target);
    eng::TweenPtr m_MoveTween;
    bool m_Started = false;
};
