/*
 * Shows dictionary definitions as a row of swipeable pages, one word to a page, with the word list
 * wrapping round at both ends. OnShow loads the words and their stored texts, and pages without
 * one ask the dictionary service, whose reply comes back through Answered. A page's drags go to
 * its own vertical scroll until they turn sideways, after which the panel moves the whole strip.
 * Swipes and arrow buttons both set m_Index and m_DragPassNum first and then call StartAutoMove,
 * which recycles pages around the middle slot and slides the strip to rest. m_IsTouchPage and
 * m_IsAutoMove keep these movements from overlapping.
 */
#include "screens/DictionaryPanel.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/Palette.h"
#include "core/UIManager.h"
#include "core/UiBuild.h"
#include "core/services/AnalyticsManager.h"
#include "core/services/Services.h"
#include "data/DBManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/json/Json.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenShortcuts.h"
#include "widgets/ButtonTouchEffect.h"

using namespace eng;

namespace {

constexpr Vec2 kDialogSize{960, 1560};
constexpr Vec2 kPageSize{840, 1200};
// With the page width this gives a step of 840 + 60 = 900 from one page to the next, the same sum
// OnShow takes from the grid as m_PageSpacingX.
constexpr float kPageGap = 60.f;
constexpr float kTextInset = 24.f;
/// The inset paper's rim, which the text must not run over.
constexpr float kPageBorder = 34.f;
constexpr float kSourceHeight = 70.f;
constexpr const char* kSourceText = "Definitions from WordNet";

// Builds one page: paper that catches drags, a clipped viewport with the scrolling message, and a
// spinner over it. The message starts inactive, so a new page shows the spinner until SetText or
// ShowFailure runs.
DicPage* MakePage(GameObject* strip, int index) {
    GameObject* go = UiBuild::Node("DicPage" + std::to_string(index), strip, {0, 0}, kPageSize, {0, 1});
    go->transform().pivot = {0, 1};
    // The page itself catches the pointer, so every drag on it comes to the page first.
    Image* paper = go->AddComponent<Image>();
    paper->SetSpritePath("Textures/ui/panel_inset");
    auto* page = go->AddComponent<DicPage>();

    GameObject* view = UiBuild::Node("Viewport", go, {0, 0}, {10, 10});
    view->transform().Stretch(kPageBorder, kPageBorder, kPageBorder, kPageBorder + 10);
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    // Sideways movement belongs to the panel's strip, so the page's own scroll is vertical.
    scroll->horizontal = false;

    // 840 - 2 * 34 - 2 * 24 = 724 units of text width. The width stays fixed while FitContent
    // changes the height.
    const float width = kPageSize.x - 2 * kPageBorder - 2 * kTextInset;
    Text* message = UiBuild::Label("m_Message", view, "", {0, -kTextInset}, {width, 100},
                                   TextStyles::Body.Sized(38));
    // Anchored and pivoted at the top centre, so a taller text grows downwards and its first line
    // stays in place.
    message->transform().anchorMin = message->transform().anchorMax = {0.5f, 1};
    message->transform().pivot = {0.5f, 1};
    message->alignment = TextAnchor::UpperLeft;
    message->wrap = true;
    message->raycastTarget = false;
    scroll->content = &message->gameObject();

    Text* source = UiBuild::Label("Power", &message->gameObject(), kSourceText, {0, 0}, {width, kSourceHeight},
                                  TextStyles::Body.Sized(30).Colored(Palette::Placeholder));
    // The credit is a child of the message, pinned to its bottom edge, so it follows whatever
    // height FitContent sets. The kSourceHeight added there is the room it occupies.
    source->transform().anchorMin = source->transform().anchorMax = {0.5f, 0};
    source->transform().pivot = {0.5f, 0};
    source->alignment = TextAnchor::LowerRight;
    source->raycastTarget = false;

    Image* spinner = UiBuild::Picture("Loading", view, "Textures/ui/spinner", {0, 0}, {120, 120});
    spinner->raycastTarget = false;

    page->m_Message = message;
    page->m_Source = &source->gameObject();
    page->m_Loading = &spinner->gameObject();
    page->m_ScrollRect = scroll;
    message->gameObject().SetActive(false);
    return page;
}

// Builds the whole dialog and hands its parts to the DictionaryPanel component. Listeners are not
// attached here but in DictionaryPanel::Start.
GameObject* BuildPanel(GameObject* parent) {
    GameObject* root = GameObject::Create("DictionaryPanel", parent);
    root->transform().Stretch();
    auto* panel = root->AddComponent<DictionaryPanel>();
    panel->UiType = UIType::Dailog;
    panel->ShowType = PanelShowType::Largen;
    panel->EscapeType = WindowEscapeType::Close;

    UiBuild::DialogParts dialog = UiBuild::Dialog(root, {0, 0}, kDialogSize, "Textures/ui/ribbon_blue", "DICTIONARY",
                                                  Palette::TitleOutline);
    GameObject* content = dialog.content;
    ButtonTouchEffect* close = ButtonTouchEffect::CreateCloseButton("m_CloseBtn", content, kDialogSize);

    // The window shows one page; the strip of five slides behind it.
    GameObject* window = UiBuild::Node("PageView", content, {0, 20}, kPageSize);
    window->AddComponent<RectMask2D>();
    GameObject* strip = UiBuild::Node("m_PageParent", window, {0, 0},
                                      {kPageSize.x * DictionaryPanel::kPageCount + kPageGap * (DictionaryPanel::kPageCount - 1), kPageSize.y},
                                      {0, 0.5f});
    // With the pivot on the left edge, the strip's anchored x is the position of its left end, and
    // moving it by one page step shifts the view by exactly one page.
    strip->transform().pivot = {0, 0.5f};
    auto* grid = strip->AddComponent<GridLayoutGroup>();
    grid->cellSize = kPageSize;
    grid->spacing = {kPageGap, 0};
    // A single row laid out in sibling order, which is why StartAutoMove can move a page by
    // changing its sibling index.
    grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = 1;
    // List order and sibling order start out equal and must stay equal, because slot numbers index
    // the list while the grid places pages by sibling.
    for (int i = 0; i < DictionaryPanel::kPageCount; ++i) panel->m_DicPageList.emplace_back(MakePage(strip, i));

    const float arrowsY = -kDialogSize.y / 2 + 95;
    ButtonTouchEffect* left = ButtonTouchEffect::CreatePicture("m_LeftBtn", content, "Textures/ui/btn_round_blue",
                                                               {-300, arrowsY}, {130, 130});
    UiBuild::Picture("Icon", &left->gameObject(), "Textures/icons/back", {0, 0}, {90, 90})->raycastTarget = false;
    ButtonTouchEffect* right = ButtonTouchEffect::CreatePicture("m_RightBtn", content, "Textures/ui/btn_round_blue",
                                                                {300, arrowsY}, {130, 130});
    Image* rightIcon = UiBuild::Picture("Icon", &right->gameObject(), "Textures/icons/back", {0, 0}, {90, 90});
    rightIcon->raycastTarget = false;
    // The same arrow picture serves both buttons; a negative x scale mirrors it for the right one.
    rightIcon->transform().localScale = {-1, 1, 1};
    Text* counter = UiBuild::Label("m_PageNumText", content, "", {0, arrowsY}, {360, 90},
                                   TextStyles::Body.Sized(54));
    counter->raycastTarget = false;

    panel->m_Content = content;
    panel->m_PageParent = strip;
    panel->m_LayoutGroup = grid;
    panel->m_PageNumText = counter;
    panel->m_LeftBtn = left;
    panel->m_RightBtn = right;
    panel->m_CloseBtn = close;
    return root;
}

// Erases every match found in a left-to-right pass and puts nothing in its place. The search
// resumes at the point of the erase, so adjacent matches are found too. `what` must not be empty:
// an empty string matches at once and erases nothing, so the loop would not end.
std::string ReplaceAll(std::string text, const std::string& what) {
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at)) text.erase(at, what.size());
    return text;
}

std::string Lower(std::string text) {
    // tolower has undefined behaviour for negative values, so bytes above 127 go through unsigned
    // char first.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

// ---- DicPage ----

void DicPage::Start() {
    // Each loop adds another -360 degrees at constant speed, so the turn has no visible seam. It
    // repeats without end, and the link ties the tween to the life of the spinner object.
    if (GameObject* spinner = m_Loading.Get())
        DoLocalRotate(spinner->transform(), -360.f, kSpinSeconds)
            ->SetEase(Ease::Linear)
            ->SetLoops(-1, LoopType::Incremental)
            ->SetLink(spinner->Life());
}

void DicPage::SetCallbacks(std::function<void()> start, std::function<void(float)> move,
                           std::function<void(float)> end) {
    m_OnSwipeStart = std::move(start);
    m_OnSwipeMove = std::move(move);
    m_OnSwipeEnd = std::move(end);
}

// Empty text puts the page into its loading state; other text shows it. `fromRequest` marks text
// that comes from a service reply rather than from FillPage.
void DicPage::SetText(const std::string& text, bool fromRequest) {
    Text* message = m_Message.Get();
    if (text.empty()) {
        m_HasText = false;
        if (message) message->gameObject().SetActive(false);
        if (GameObject* s = m_Source.Get()) s->SetActive(false);
        if (GameObject* l = m_Loading.Get()) l->SetActive(true);
        return;
    }
    // The same word can be requested twice for one page, for example when it is recycled to
    // another word and back before the first reply. The later reply is dropped here, so it does
    // not reset the scroll position of a reader.
    if (fromRequest && m_HasText) return;
    m_HasText = true;
    if (message) {
        message->gameObject().SetActive(true);
        // ShowFailure centres the text, and pages are reused, so the alignment has to be set back.
        message->alignment = TextAnchor::UpperLeft;
        message->SetText(text);
    }
    if (GameObject* s = m_Source.Get()) s->SetActive(true);
    if (GameObject* l = m_Loading.Get()) l->SetActive(false);
    // Must come after the message's SetText, since the height is measured from the new text.
    FitContent();
}

void DicPage::ShowFailure() {
    // A failure line does not count as text, so a later successful reply for the same word can
    // still replace it.
    m_HasText = false;
    if (GameObject* s = m_Source.Get()) s->SetActive(false);
    if (GameObject* l = m_Loading.Get()) l->SetActive(false);
    Text* message = m_Message.Get();
    if (!message) return;
    message->gameObject().SetActive(true);
    message->alignment = TextAnchor::MiddleCenter;
    message->SetText(kFailureText);
    // The short line sits in the middle of the page, where the spinner was.
    RectTransform& rt = message->transform();
    const ScrollRect* scroll = m_ScrollRect.Get();
    // The message is made as tall as the viewport less an inset at each end, so that middle
    // alignment centres the line in the visible area.
    rt.sizeDelta.y = scroll ? scroll->viewRect().size().y - 2 * kTextInset : rt.sizeDelta.y;
    rt.anchoredPosition.y = -kTextInset;
}

void DicPage::FitContent() {
    Text* message = m_Message.Get();
    if (!message) return;
    RectTransform& rt = message->transform();
    // The message object is the scroll content, so its height sets how far the page scrolls: the
    // text's own height plus the strip kept for the credit line.
    rt.sizeDelta.y = message->PreferredSize().y + kSourceHeight;
    rt.anchoredPosition.y = -kTextInset;
    // Ends any glide left over from the previous text, which would otherwise carry the new one
    // away from its top.
    if (ScrollRect* scroll = m_ScrollRect.Get()) scroll->StopMovement();
}

void DicPage::OnBeginDrag(PointerEventData& e) {
    m_IsDragX = false;
    m_StartPos = e.position;
    // The page receives the drag instead of the ScrollRect, so the scroll only moves if each event
    // is passed on. The direction is not known yet, so every drag begins as a vertical one.
    if (ScrollRect* scroll = m_ScrollRect.Get()) scroll->OnBeginDrag(e);
}

void DicPage::OnDrag(PointerEventData& e) {
    m_EndPos = e.position;
    // The direction is tested again on each event until it turns sideways, so a drag that began
    // vertically can still become a swipe. Once m_IsDragX is set it holds until the drag ends.
    if (!m_IsDragX) {
        // Event positions are in canvas units; the scale factor turns them into screen pixels, the
        // unit of kSwipeStartPixels.
        const float scale = Screen::scaleFactor();
        const float dx = std::abs(e.position.x - m_StartPos.x) * scale;
        const float dy = std::abs(e.position.y - m_StartPos.y) * scale;
        if (dx > kSwipeStartPixels && dx >= dy) {
            m_IsDragX = true;
            // Restarts the measurement here, so the strip begins at distance 0 and does not jump
            // by the threshold already travelled.
            m_StartPos = e.position;
            if (m_OnSwipeStart) m_OnSwipeStart();
            if (ScrollRect* scroll = m_ScrollRect.Get()) {
                // The scroll was told that a drag began, so it has to be told that it ended before
                // the swipe takes over. OnEndDrag therefore does not forward the end of a sideways
                // drag.
                scroll->OnEndDrag(e);
                scroll->StopMovement();
            }
        } else if (ScrollRect* scroll = m_ScrollRect.Get()) {
            scroll->OnDrag(e);
        }
        return;
    }
    // The distance stays in canvas units because the panel adds it directly to the strip's
    // anchored position.
    if (m_OnSwipeMove) m_OnSwipeMove(e.position.x - m_StartPos.x);
}

void DicPage::OnEndDrag(PointerEventData& e) {
    m_EndPos = e.position;
    if (m_IsDragX) {
        m_IsDragX = false;
        if (m_OnSwipeEnd) m_OnSwipeEnd(e.position.x - m_StartPos.x);
        return;
    }
    if (ScrollRect* scroll = m_ScrollRect.Get()) scroll->OnEndDrag(e);
}

// ---- DictionaryPanel ----

void DictionaryPanel::RegisterPrefab() {
    // The check lets this be called repeatedly while registering the builder once.
    if (!Prefabs::Has(kPath)) Prefabs::Register(kPath, BuildPanel);
}

// Returns nullopt if the body is not a JSON array or if any entry is not an object, which Answered
// shows as a failure. A valid empty array gives an empty list, which means that the word has no
// definition. Missing or non-string fields stay empty and do not reject the entry.
std::optional<std::vector<WordDefination>> DictionaryPanel::DecodeDefinitions(const std::string& body) {
    const auto j = eng::ParseJson(body);
    if (!j || !j->is_array()) return std::nullopt;
    std::vector<WordDefination> list;
    for (const Json& item : *j) {
        if (!item.is_object()) return std::nullopt;
        WordDefination d;
        auto read = [&item](const char* key, std::string& out) {
            if (const Json* v = eng::FindMember(item, key); v && v->is_string()) out = v->get<std::string>();
        };
        read("partOfSpeech", d.partOfSpeech);
        read("text", d.text);
        read("word", d.word);
        list.push_back(std::move(d));
    }
    return list;
}

std::string DictionaryPanel::BuildPageText(const std::string& word, const std::vector<WordDefination>& list) {
    // The heading is the lower-case word in a larger size, and the numbered definitions follow,
    // such as "1. (noun) ..." for the first. An empty list gives the heading with the
    // no-definition line.
    std::string text = "<size=56>" + Lower(word) + "</size>\n";
    if (list.empty()) return text + kNoDefinitionText + "\n";
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string clean = ReplaceAll(ReplaceAll(list[i].text, "<xref>"), "</xref>");
        text += std::to_string(i + 1) + ". (" + list[i].partOfSpeech + ") " + clean + "\n";
    }
    return text + "\n\n";
}

// Tells how many whole page steps a drag covers, negative for a drag to the left. With a spacing
// of 900, a distance of 500 gives 1 and 400 gives 0, while exactly 450 is a half and gives 0. A
// spacing that is not positive gives 0.
int DictionaryPanel::PagesPassed(float distance, float spacing) {
    if (spacing <= 0) return 0;
    // Banker's rounding: an exact half goes to the even neighbour.
    return static_cast<int>(std::nearbyint(static_cast<double>(distance) / spacing));
}

void DictionaryPanel::Start() {
    m_Started = true;
    // The flick speed in screen pixels per second, scaled with the screen: 1250 on a screen 1080
    // pixels wide, 2500 on one twice as wide.
    m_CanMoveSpeed = static_cast<float>(Screen::width()) * 1250.f / 1080.f;
    // The listeners hold a Ref rather than a plain pointer, so a call that comes after the panel
    // is destroyed finds null and does nothing.
    Ref<DictionaryPanel> self = this;
    if (ButtonTouchEffect* b = m_LeftBtn.Get())
        b->AddListener([self] {
            if (DictionaryPanel* p = self.Get()) p->OnLeftClick();
        });
    if (ButtonTouchEffect* b = m_RightBtn.Get())
        b->AddListener([self] {
            if (DictionaryPanel* p = self.Get()) p->OnRightClick();
        });
    if (ButtonTouchEffect* b = m_CloseBtn.Get())
        b->AddListener([self] {
            if (DictionaryPanel* p = self.Get(); p && UIManager::CheckInstance()) UIManager::Instance().CloseUI(p);
        });
    AnalyticsManager::Instance().SendEvent("Show_Game_Dictionary");
}

// Expects the word list as the first parameter and the word to open on as the second. With fewer
// than two parameters the panel opens empty.
void DictionaryPanel::OnShow(const ParamList& Parm) {
    // Covers the case where OnShow runs before Start has set the speed.
    if (m_CanMoveSpeed <= 0) m_CanMoveSpeed = static_cast<float>(Screen::width()) * 1250.f / 1080.f;
    if (GridLayoutGroup* grid = m_LayoutGroup.Get()) m_PageSpacingX = grid->cellSize.x + grid->spacing.x;
    m_WordList.clear();
    std::string first;
    if (Parm.size() >= 2) {
        // The pointer form of any_cast gives null on a type mismatch, so the values must be
        // exactly a vector of std::string and a std::string. A string literal, for instance, would
        // be ignored.
        if (const auto* words = std::any_cast<std::vector<std::string>>(&Parm[0])) m_WordList = *words;
        if (const auto* word = std::any_cast<std::string>(&Parm[1])) first = *word;
    }
    // Pages run in the reverse of the order passed in. The index is searched after this step, so
    // {A, B, C} opened on A gives {C, B, A} and index 2.
    std::reverse(m_WordList.begin(), m_WordList.end());
    m_DifDictionary = m_WordList.empty() ? std::map<std::string, std::string>{}
                                         : DBManager::Instance().QueryOnlineWord(m_WordList);
    m_Index = 0;
    // If the word is absent, the index stays at 0; if it occurs more than once, the first match in
    // the reversed list is taken.
    if (!first.empty())
        if (auto it = std::find(m_WordList.begin(), m_WordList.end(), first); it != m_WordList.end())
            m_Index = static_cast<int>(it - m_WordList.begin());
    ShowPages();
    UpdatePageNum();
}

// Maps any index into the list, including negative ones. The remainder of a negative number is
// negative in C++, hence the added n: for n = 3, index -1 gives (-1 + 3) % 3 = 2. An empty list
// gives 0.
int DictionaryPanel::Wrap(int index) const {
    const int n = static_cast<int>(m_WordList.size());
    return n == 0 ? 0 : ((index % n) + n) % n;
}

// Slot 2 is the middle and holds the word at m_Index; lower slots hold earlier words and higher
// slots later ones. Lists shorter than the strip repeat: with two words and index 0, the slots
// hold words 0, 1, 0, 1, 0. The list must not be empty, since Wrap would then give an index that
// does not exist.
const std::string& DictionaryPanel::WordForSlot(int slot) const {
    return m_WordList[static_cast<size_t>(Wrap(m_Index + slot - 2))];
}

void DictionaryPanel::ShowPages() {
    const bool any = !m_WordList.empty();
    if (GameObject* strip = m_PageParent.Get()) {
        strip->SetActive(any);
        strip->transform().anchoredPosition.x = RestX();
    }
    // Returns before WordForSlot is reached, which needs at least one word.
    if (!any) {
        m_CanMoveX = false;
        for (auto* b : {m_LeftBtn.Get(), m_RightBtn.Get()})
            if (b) b->gameObject().SetActive(false);
        return;
    }
    // A single word has nowhere to go, so swipes and arrows are off and the middle page is the one
    // that gets filled.
    m_CanMoveX = m_WordList.size() > 1;
    for (auto* b : {m_LeftBtn.Get(), m_RightBtn.Get()})
        if (b) b->gameObject().SetActive(m_CanMoveX);
    for (int slot = 0; slot < kPageCount && slot < static_cast<int>(m_DicPageList.size()); ++slot) {
        DicPage* page = m_DicPageList[static_cast<size_t>(slot)].Get();
        if (!page) continue;
        if (!m_CanMoveX && slot != 2) continue;
        FillPage(page, WordForSlot(slot));
    }
}

// Binds a page to a word. m_Word is set before any request goes out, because Answered compares it
// to decide whether the reply still belongs on the page.
void DictionaryPanel::FillPage(DicPage* page, const std::string& word) {
    Ref<DictionaryPanel> self = this;
    page->SetCallbacks(
        [self] {
            if (DictionaryPanel* p = self.Get()) p->OnSwipeStart();
        },
        [self](float d) {
            if (DictionaryPanel* p = self.Get()) p->OnSwipeMove(d);
        },
        [self](float d) {
            if (DictionaryPanel* p = self.Get()) p->OnSwipeEnd(d);
        });
    page->m_Word = word;
    if (auto it = m_DifDictionary.find(word); it != m_DifDictionary.end()) {
        page->SetText(it->second, false);
        return;
    }
    // Clears the old word's text and shows the spinner. This also resets m_HasText, without which
    // the reply would be ignored.
    page->SetText("", false);
    RequestWord(page, word);
}

void DictionaryPanel::RequestWord(DicPage* page, const std::string& word) {
    Ref<DictionaryPanel> self = this;
    Ref<DicPage> target = page;
    // The reply may arrive after the panel or the page is gone, so both are held as Refs. Without
    // the panel it is dropped; without the page its text can still be stored.
    Services::Dictionary().Fetch(word, [self, target, word](bool ok, const std::string& body) {
        if (DictionaryPanel* p = self.Get()) p->Answered(target.Get(), word, ok, body);
    });
}

// Handles a reply for `word`, whether or not the page still shows it: a good reply is stored in
// either case, and the page is touched only if it still has that word.
void DictionaryPanel::Answered(DicPage* page, const std::string& word, bool ok, const std::string& body) {
    // The page may have been recycled for another word while this one was on its way.
    const bool shows = page && page->m_Word == word;
    if (!ok) {
        if (shows) page->ShowFailure();
        return;
    }
    // In a short list several pages can request the same word. The first good reply builds and
    // stores the text, and later ones reuse it without decoding or saving again.
    if (auto it = m_DifDictionary.find(word); it != m_DifDictionary.end()) {
        if (shows) page->SetText(it->second, true);
        return;
    }
    const auto list = DecodeDefinitions(body);
    if (!list) {
        if (shows) page->ShowFailure();
        return;
    }
    const std::string text = BuildPageText(word, *list);
    // Stored under the requested word, the key FillPage looks up. A word without definitions is
    // kept here too, so it is not requested again while this map lasts, but it is not written to
    // the database.
    m_DifDictionary[word] = text;
    if (!list->empty()) {
        // The database entry goes under the word named in the first definition, and under the
        // requested word if that field is empty.
        const std::string& key = list->front().word.empty() ? word : list->front().word;
        DBManager::Instance().SaveOnlineWord(key, text);
    }
    if (shows) page->SetText(text, true);
}

void DictionaryPanel::UpdatePageNum() {
    if (Text* t = m_PageNumText.Get())
        t->SetText(std::to_string(m_WordList.empty() ? 0 : m_Index + 1) + " / " + std::to_string(m_WordList.size()));
}

void DictionaryPanel::OnSwipeStart() {
    // A swipe refused here leaves m_IsTouchPage false, which makes OnSwipeMove and OnSwipeEnd
    // ignore the rest of the drag.
    if (!m_CanMoveX || m_IsTouchPage || m_IsAutoMove) return;
    GameObject* strip = m_PageParent.Get();
    if (!strip) return;
    m_IsTouchPage = true;
    m_DragStartTime = Time::unscaledTime();
    // Later distances are added to this position, so each move is computed from the start of the
    // swipe and not from the previous event.
    m_TouchPos = strip->transform().anchoredPosition;
    m_DragPassNum = 0;
}

void DictionaryPanel::OnSwipeMove(float distance) {
    if (!m_IsTouchPage) return;
    if (GameObject* strip = m_PageParent.Get()) strip->transform().anchoredPosition.x = m_TouchPos.x + distance;
    const int passed = PagesPassed(distance, m_PageSpacingX);
    if (passed == m_DragPassNum) return;
    // Applies just the change since the last event. From index 4, a drag to +500 with a spacing of
    // 900 passes one page and gives 4 + 0 - 1 = 3; dragging back to +300 gives 3 + 1 - 0 = 4. The
    // pages themselves are not recycled until the swipe ends.
    m_Index = Wrap(m_Index + m_DragPassNum - passed);
    UpdatePageNum();
    m_DragPassNum = passed;
}

void DictionaryPanel::OnSwipeEnd(float distance) {
    if (!m_IsTouchPage) return;
    // Brings the index up to date with the final distance before deciding whether a flick is
    // needed.
    OnSwipeMove(distance);
    // A short but fast drag still turns one page. With a scale of 1 on a screen 1080 wide, 150
    // units in 0.1 s is 1500 pixels per second, above the limit of 1250, although 150 is well
    // under half a page.
    if (m_DragPassNum == 0) {
        const double seconds = Time::unscaledTime() - m_DragStartTime;
        const double speed = seconds > 0 ? std::abs(distance) * Screen::scaleFactor() / seconds : 0;
        if (distance != 0 && speed > m_CanMoveSpeed) {
            m_DragPassNum = distance > 0 ? 1 : -1;
            m_Index = Wrap(m_Index - m_DragPassNum);
            UpdatePageNum();
        }
    }
    // Cleared before StartAutoMove, which skips the animation and ends at once while this flag is
    // set.
    m_IsTouchPage = false;
    StartAutoMove();
}

// Acts like a finished drag of one page to the right: the index goes back by one and m_DragPassNum
// is 1, and StartAutoMove does the rest.
void DictionaryPanel::OnLeftClick() {
    if (m_IsAutoMove || m_IsTouchPage || !m_CanMoveX) return;
    m_DragPassNum = 1;
    m_Index = Wrap(m_Index - 1);
    UpdatePageNum();
    StartAutoMove();
}

void DictionaryPanel::OnRightClick() {
    if (m_IsAutoMove || m_IsTouchPage || !m_CanMoveX) return;
    m_DragPassNum = -1;
    m_Index = Wrap(m_Index + 1);
    UpdatePageNum();
    StartAutoMove();
}

// Settles the strip after a swipe or an arrow press. m_Index must already hold the new word,
// because the slots are refilled from it. With m_DragPassNum at 0 the strip just slides back to
// rest.
void DictionaryPanel::StartAutoMove() {
    GameObject* strip = m_PageParent.Get();
    if (!strip) return;
    m_IsAutoMove = true;
    RectTransform& rt = strip->transform();
    const float target = RestX();
    if (m_DragPassNum != 0) {
        // Recycle pages from the far end to the near one and shift the strip back, so nothing jumps.
        for (int i = 0; i < std::abs(m_DragPassNum); ++i) {
            if (m_DragPassNum > 0) {
                Ref<DicPage> last = m_DicPageList.back();
                m_DicPageList.pop_back();
                m_DicPageList.insert(m_DicPageList.begin(), last);
                // The sibling order follows the list order, so the grid places the page where its
                // slot number says.
                if (DicPage* p = last.Get()) p->gameObject().SetAsFirstSibling();
            } else {
                Ref<DicPage> front = m_DicPageList.front();
                m_DicPageList.erase(m_DicPageList.begin());
                m_DicPageList.push_back(front);
                if (DicPage* p = front.Get()) p->gameObject().SetAsLastSibling();
            }
        }
        // Recycling moves the remaining pages by one step per page passed, and this cancels it.
        // With a spacing of 900, a strip at rest + 500 after one page goes to rest - 400 and
        // slides the last 400. After an arrow press it starts 900 away from rest.
        rt.anchoredPosition.x -= static_cast<float>(m_DragPassNum) * m_PageSpacingX;
        m_DragPassNum = 0;
        // Pages that already hold the right word keep their text and scroll position. With five
        // distinct words, the page recycled from one end already holds the word needed at the
        // other, so nothing is refilled.
        for (int slot = 0; slot < kPageCount && slot < static_cast<int>(m_DicPageList.size()); ++slot)
            if (DicPage* page = m_DicPageList[static_cast<size_t>(slot)].Get(); page && page->m_Word != WordForSlot(slot))
                FillPage(page, WordForSlot(slot));
    }
    // Stops an earlier slide first, so two tweens do not drive the same position.
    if (m_MoveTween) m_MoveTween->Kill();
    m_MoveTween = nullptr;
    if (m_IsTouchPage) {
        EndAutoMove(target);
        return;
    }
    Ref<DictionaryPanel> self = this;
    m_MoveTween = DoAnchorPosX(rt, target, kMoveSeconds)->SetEase(Ease::Linear)->SetLink(strip->Life())->OnComplete([self, target] {
        if (DictionaryPanel* p = self.Get()) p->EndAutoMove(target);
    });
}

// Puts the strip exactly on its target and clears m_IsAutoMove, which lets swipes and arrows work
// again.
void DictionaryPanel::EndAutoMove(float target) {
    if (GameObject* strip = m_PageParent.Get()) strip->transform().anchoredPosition.x = target;
    m_MoveTween = nullptr;
    m_IsAutoMove = false;
}
