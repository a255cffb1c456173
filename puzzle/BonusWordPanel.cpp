/*
 * Shows the bonus words found in the current level and leads on to the dictionary.
 * ShowForCurrentBoard registers the code-built prefab and passes the words as a parameter, from
 * which OnShow rebuilds the rows. A press on a word or on the dictionary button only notes the
 * request and closes the panel; OnCloseOver then opens the dictionary. The notes are m_IsShowDic
 * and m_CheckedExtra, so both must be set before the close is asked for.
 */
#include "puzzle/BonusWordPanel.h"

#include <algorithm>
#include <cctype>

#include "core/UIManager.h"
#include "core/Palette.h"
#include "core/TextStyle.h"
#include "core/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "puzzle/LevelHistory.h"
#include "core/services/AnalyticsManager.h"
#include "puzzle/WordRegionBase.h"
#include "widgets/ButtonTouchEffect.h"

using namespace eng;

namespace {

std::string Upper(std::string text) {
    // The unsigned char parameter matters: std::toupper is undefined for negative values, which a
    // plain char may hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// One row: a word on a light tag; the word itself takes the press.
GameObject* MakeRow(const std::string& name, GameObject* parent, const std::string& labelName) {
    Image* row = UiBuild::Picture(name, parent, "Textures/ui/price_tag", {0, 0}, {350, 96});
    row->type = Image::Type::Sliced;
    row->color = Palette::WordTag;
    Text* word = UiBuild::Label(labelName, &row->gameObject(), "", {0, 2}, {330, 86}, TextStyles::Body);
    word->wrap = false;
    word->bestFit = true;
    word->minSize = 24;
    // The Button sits on the label and not on the tag, so the label itself has to receive the
    // press.
    word->raycastTarget = true;
    word->gameObject().AddComponent<Button>();
    return &row->gameObject();
}

// Builds the whole object tree in code and finally hands the panel its references. Wire, OnShow
// and Update depend on those references and skip the parts that are not set.
GameObject* BuildPanel(GameObject* parent) {
    GameObject* root = GameObject::Create("BonusWordPanel", parent);
    root->transform().Stretch();
    auto* panel = root->AddComponent<BonusWordPanel>();
    panel->UiType = UIType::Dailog;
    panel->ShowType = PanelShowType::Largen;
    panel->EscapeType = WindowEscapeType::Close;

    auto* mask = UiBuild::Fill("Mask", root)->AddComponent<Image>();
    mask->color = Palette::DialogMask;

    GameObject* content = UiBuild::Node("m_Content", root, {0, 20}, {860, 1100});
    Image* frame = UiBuild::Picture("Frame", content, "Textures/ui/dialog_frame", {0, 0}, {860, 1100});
    frame->type = Image::Type::Sliced;
    frame->transform().Stretch();
    // The content is 1100 high, so y 550 centres the ribbon on its top edge.
    UiBuild::Picture("Ribbon", content, "Textures/ui/ribbon_red", {0, 550}, {800, 224})->raycastTarget = false;
    Text* title = UiBuild::Label("Title", content, "BONUS WORDS", {0, 572}, {600, 110},
                                 TextStyles::DialogTitle.Sized(66).Outlined(Palette::RibbonRedOutline));
    title->bestFit = true;

    ButtonTouchEffect* close = ButtonTouchEffect::CreateCloseButton("m_CloseBtn", content, {860, 1100});

    Text* hint = UiBuild::Label("Tip", content, "Tap a word to look it up", {0, 400}, {720, 70}, TextStyles::Body.Sized(40));
    hint->bestFit = true;
    hint->minSize = 24;

    // The rows scroll inside a clipped viewport; its clear backing takes a drag that starts between the rows.
    GameObject* view = UiBuild::Node("Viewport", content, {0, -20}, {740, 700});
    view->AddComponent<RectMask2D>();
    view->AddComponent<Image>()->color = Palette::Clear;
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject* list = UiBuild::Node("m_ItemParent", view, {0, 0}, {740, 700});
    // Anchored and pivoted at the viewport's top, the list grows downwards as rows are added.
    // Position and size are set again afterwards because they are relative to the anchors.
    list->transform().anchorMin = {0, 1};
    list->transform().anchorMax = {1, 1};
    list->transform().pivot = {0.5f, 1};
    list->transform().anchoredPosition = {0, 0};
    list->transform().SetSize({740, 700});
    auto* grid = list->AddComponent<GridLayoutGroup>();
    grid->cellSize = {350, 96};
    grid->spacing = {20, 16};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    // Two columns of 350 with a gap of 20 take 720 of the 740 width.
    grid->constraintCount = 2;
    grid->childAlignment = TextAnchor::UpperCenter;
    // The list's height follows its rows. Twelve words make six rows, 6 * 96 + 5 * 16 = 656, which
    // fits the viewport's 700; a thirteenth starts a seventh row, and at 768 the list has to
    // scroll.
    grid->fitContent = true;
    scroll->content = list;
    scroll->viewport = view;

    Text* empty = UiBuild::Label("m_EmptyTip", content, BonusWordPanel::kEmptyText, {0, 40}, {700, 90},
                                 TextStyles::Body.Sized(44));
    empty->wrap = false;
    empty->bestFit = true;
    empty->minSize = 24;
    empty->raycastTarget = false;
    // Hidden until OnShow knows whether there are words.
    empty->gameObject().SetActive(false);

    // The template hangs under the content and not the list, so the grid does not give it a place.
    GameObject* row = MakeRow("m_ItemTemplate", content, "Text");
    row->SetActive(false);

    ButtonTouchEffect* dic = ButtonTouchEffect::CreatePicture("m_DicBtn", content, "Textures/ui/btn_green", {0, -450}, {400, 140});
    Text* dicLabel = UiBuild::Label("Label", &dic->gameObject(), "DICTIONARY", {0, 6}, {360, 90}, TextStyles::ButtonLabel.Sized(50));
    dicLabel->minSize = 24;

    panel->m_Content = content;
    panel->m_ItemTemplate = row;
    panel->m_ItemParent = list;
    panel->m_DicBtn = dic;
    panel->m_CloseBtn = close;
    panel->m_EmptyTip = &empty->gameObject();
    return root;
}

} // namespace

// The check makes repeated calls harmless; ShowForCurrentBoard calls this each time.
void BonusWordPanel::RegisterPrefab() {
    if (!Prefabs::Has(kPath)) Prefabs::Register(kPath, BuildPanel);
}

void BonusWordPanel::ShowForCurrentBoard() {
    if (!UIManager::CheckInstance()) return;
    std::vector<std::string> found;
    // Without a board or a record the list stays empty, and the panel still opens with its empty
    // notice.
    if (const WordRegionBase* board = WordRegionBase::Instance())
        if (const LevelHistory* history = board->CurrentLevelHistory()) found = history->extraList;
    RegisterPrefab();
    // The parameter must hold exactly a vector of strings, the type OnShow casts to.
    UIManager::Instance().ShowUI(kPath, ParamList{std::any(found)});
}

void BonusWordPanel::Awake() {
    m_IsShowDic = false;
    AnalyticsManager::Instance().SendEvent("Show_Game_ExtralWord");
}

// OnShow calls this each time, and the flag keeps the listeners from being added twice, which
// would answer one press twice. The listeners hold a Ref and check it, as the panel may be gone
// when they run.
void BonusWordPanel::Wire() {
    if (m_Wired) return;
    m_Wired = true;
    Ref<BonusWordPanel> self = this;
    if (ButtonTouchEffect* b = m_DicBtn.Get())
        b->AddListener([self] {
            if (BonusWordPanel* p = self.Get()) p->OnClickDictionaryBtn();
        });
    if (ButtonTouchEffect* b = m_CloseBtn.Get())
        b->AddListener([self] {
            if (BonusWordPanel* p = self.Get()) p->OnBackBtnClick();
        });
}

void BonusWordPanel::OnShow(const ParamList& Parm) {
    Wire();
    // Clears the rows of an earlier showing, so that words do not pile up when the panel is shown
    // again.
    for (GameObject* row : Rows()) GameObject::Destroy(row);
    m_ExtraList.clear();
    if (!Parm.empty())
        if (const auto* list = std::any_cast<std::vector<std::string>>(&Parm[0])) m_ExtraList = *list;
    GameObject* parent = m_ItemParent.Get();
    GameObject* templ = m_ItemTemplate.Get();
    if (parent && templ)
        for (const std::string& word : m_ExtraList) {
            GameObject* row = MakeRow("Item_" + word, parent, "Word_" + word);
            row->SetActive(true);
            // Finds the label by the name given to MakeRow above; the two must stay the same.
            GameObject* label = row->Find("Word_" + word);
            if (Text* text = label ? label->GetComponent<Text>() : nullptr) text->SetText(Upper(word));
            if (Button* press = label ? label->GetComponent<Button>() : nullptr) {
                Ref<BonusWordPanel> self = this;
                // The listener keeps the word as it was stored; only the text on the tag is in
                // upper case.
                press->onClick.AddListener([self, word] {
                    if (BonusWordPanel* p = self.Get()) p->OnClickWord(word);
                });
            }
        }
    if (ButtonTouchEffect* dic = m_DicBtn.Get()) dic->ControllerBtnEnable(!m_ExtraList.empty());
    if (GameObject* empty = m_EmptyTip.Get()) empty->SetActive(m_ExtraList.empty());
}

void BonusWordPanel::Update() {
    // A button turns itself back on when it is enabled, which happens after OnShow: keep the rule.
    ButtonTouchEffect* dic = m_DicBtn.Get();
    Button* button = dic ? dic->GetComponent<Button>() : nullptr;
    // The two sides are equal only when the state is wrong: on with no words, or off with words.
    // The button is therefore touched only when it needs correcting.
    if (button && button->enabled() == m_ExtraList.empty()) dic->ControllerBtnEnable(!m_ExtraList.empty());
}

// Returns a separate list, so OnShow can destroy the rows without walking the parent's children at
// the same time.
std::vector<GameObject*> BonusWordPanel::Rows() const {
    std::vector<GameObject*> out;
    if (GameObject* parent = m_ItemParent.Get())
        for (const auto& child : parent->children())
            if (child.get() != m_ItemTemplate.Get()) out.push_back(child.get());
    return out;
}

// The dictionary does not open here but in OnCloseOver, once this panel has closed.
void BonusWordPanel::OnClickWord(const std::string& word) {
    m_IsShowDic = true;
    m_CheckedExtra = word;
    if (UIManager::CheckInstance()) UIManager::Instance().CloseUI(this);
}

void BonusWordPanel::OnClickDictionaryBtn() {
    m_IsShowDic = true;
    // Without a chosen word the first one found is looked up; the check avoids front() on an empty
    // list.
    m_CheckedExtra = m_ExtraList.empty() ? std::string() : m_ExtraList.front();
    if (UIManager::CheckInstance()) UIManager::Instance().CloseUI(this);
}

// Makes no dictionary request of its own, unlike the two handlers above.
void BonusWordPanel::OnBackBtnClick() {
    if (UIManager::CheckInstance()) UIManager::Instance().CloseUI(this);
}

void BonusWordPanel::OnCloseOver() {
    if (!m_IsShowDic || !UIManager::CheckInstance()) return;
    std::vector<std::string> found;
    // The dictionary gets the board's list from GetAllFindWords, not this panel's m_ExtraList,
    // with the word to look up as the second parameter.
    if (const WordRegionBase* board = WordRegionBase::Instance()) found = board->GetAllFindWords();
    UIManager::Instance().ShowUI(kDictionaryPath, ParamList{std::any(found), std::any(m_CheckedExtra)});
}
