/*
 * Builds the level map and runs it: a scrolling list of cards, each with a row of sceneries, where
 * tapping an unlocked scenery unfolds its levels beneath the row. A single level grid is shared by
 * the cards and moves into the card that holds the checked scenery. A scenery tap travels from the
 * item through its card to the panel, which updates the open card and checked scenery and tells
 * the list; the list then refills cards through the panel's fill callback. Start must set the
 * static panel instance and load the scenery sprites before the list is shown, because cards and
 * items read both while being filled.
 */
#include "screens/ExplorePanel.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/EventManager.h"
#include "core/EventName.h"
#include "core/GameDefine.h"
#include "core/GameManager.h"
#include "core/MessagePanel.h"
#include "core/Palette.h"
#include "core/ParseNumber.h"
#include "core/UIManager.h"
#include "core/UiBuild.h"
#include "data/DataModule.h"
#include "data/GameData.h"
#include "data/PlayerDataModule.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenShortcuts.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/CircularScrollRect.h"

using namespace eng;

namespace {

constexpr float kHeaderHeight = 250.f;
constexpr float kCardInset = 20.f;
constexpr float kCardPaper = 525.f;
constexpr float kListSpacing = 10.f;
// Number of letter labels built for a level button; a shorter wheel switches the surplus ones off.
constexpr int kMaxLetters = 8;

// Builds one level button with its labels empty; ExploreLevelItem::Init fills it later, so the
// same button can serve different levels as the grid moves between sceneries.
ExploreLevelItem* MakeLevelItem(GameObject* parent) {
    GameObject* go = UiBuild::Node("ExploreLevel", parent, {0, 0}, {170, 170}, {0, 1});
    auto* item = go->AddComponent<ExploreLevelItem>();
    Image* bg = go->AddComponent<Image>();
    bg->SetSpritePath(item->m_CommonSprite);
    go->AddComponent<Button>();
    auto* btn = go->AddComponent<ButtonTouchEffect>();
    Image* checked = UiBuild::Picture("m_CheckedGO", go, "Textures/levelmap/scenery_checked", {0, 0}, {200, 200});
    // The pictures and labels laid over the button ignore raycasts, so a tap on them still reaches
    // the button underneath.
    checked->raycastTarget = false;
    GameObject* letters = UiBuild::Node("m_LetterParent", go, {0, 0}, {170, 170});
    for (int i = 0; i < kMaxLetters; ++i) {
        Text* letter = UiBuild::Label("Letter", letters, "", {0, 0}, {44, 44}, TextStyles::Body.Sized(32));
        letter->raycastTarget = false;
        item->m_LetterList.emplace_back(letter);
    }
    Text* number = UiBuild::Label("m_LevelText", go, "", {0, 0}, {120, 50}, TextStyles::Amount.Sized(34));
    number->raycastTarget = false;
    item->m_GO = go;
    item->m_Bg = bg;
    item->m_Btn = btn;
    item->m_LevelText = number;
    item->m_CheckedGO = &checked->gameObject();
    item->m_LetterParent = letters;
    // The listener holds a Ref, not the raw pointer, so a click that arrives after the item is
    // gone finds null and does nothing.
    Ref<ExploreLevelItem> self = item;
    btn->AddListener([self] {
        if (ExploreLevelItem* i = self.Get()) i->OnClick();
    });
    return item;
}

// Builds the fixed parts of a card once. Whatever depends on the card's index is written by
// ExploreThemeCell::Refresh, since the list reuses cards for other indices.
GameObject* MakeCard(GameObject* content, const Ref<ExplorePanel>& panel) {
    GameObject* cell = GameObject::Create("ThemeCell", content);
    auto* theme = cell->AddComponent<ExploreThemeCell>();
    Image* paper = UiBuild::Picture("m_Rect", cell, "Textures/levelmap/card_bg_0", {0, 0},
                                    {ExploreThemeCell::NotOpenSize.x - 2 * kCardInset, kCardPaper}, {0.5f, 1});
    // With the pivot on the top edge, a change of height makes the paper grow downwards and leaves
    // the scenery row where it is.
    paper->transform().pivot = {0.5f, 1};
    paper->transform().anchoredPosition = {0, -kListSpacing};
    Text* title = UiBuild::Label("m_TitleText", &paper->gameObject(), "", {0, -60}, {800, 80},
                                 TextStyles::DialogTitle.Sized(56));
    title->transform().anchorMin = title->transform().anchorMax = {0.5f, 1};
    // The slots share the paper's width evenly. The first sits two steps left of centre, so a row
    // of five lands at -2, -1, 0, 1 and 2 steps.
    const float step = (ExploreThemeCell::NotOpenSize.x - 2 * kCardInset) / ExploreThemeCell::kSceneries;
    for (int i = 0; i < ExploreThemeCell::kSceneries; ++i) {
        GameObject* slot = UiBuild::Node("ExploreScenery", &paper->gameObject(),
                                         {-2 * step + step * static_cast<float>(i), -290}, {180, 260}, {0.5f, 1});
        auto* item = slot->AddComponent<ExploreSceneryItem>();
        GameObject* btnContent = UiBuild::Node("m_BtnContent", slot, {0, 0}, {180, 260});
        Image* frame = UiBuild::Picture("Frame", btnContent, "Textures/ui/avatar_frame", {0, 30}, {180, 180});
        frame->gameObject().AddComponent<Button>();
        auto* btn = frame->gameObject().AddComponent<ButtonTouchEffect>();
        Image* image = UiBuild::Node("m_Image", &frame->gameObject(), {0, 0}, {150, 150})->AddComponent<Image>();
        image->raycastTarget = false;
        Image* mark = UiBuild::Picture("m_CheckedMark", &frame->gameObject(), "Textures/levelmap/scenery_checked",
                                       {0, 0}, {200, 200});
        mark->raycastTarget = false;
        Text* name = UiBuild::Label("Name", btnContent, "", {0, -95}, {190, 50}, TextStyles::ButtonLabel.Sized(34));
        name->raycastTarget = false;
        Image* locked = UiBuild::Picture("m_LockedContent", slot, "Textures/levelmap/scenery_locked", {0, 30},
                                         {180, 180});
        item->m_Btn = btn;
        item->m_Image = image;
        item->m_CheckedMark = &mark->gameObject();
        item->m_BtnContent = btnContent;
        item->m_LockedContent = &locked->gameObject();
        item->m_NameText = name;
        Ref<ExploreSceneryItem> self = item;
        btn->AddListener([self] {
            // A locked scenery ignores the tap. The id is read from the item at click time, so a
            // reused item reports the scenery it shows now.
            if (ExploreSceneryItem* s = self.Get(); s && s->m_IsUnlocked && s->m_ClickAction) s->m_ClickAction(s->m_SceneryId);
        });
        theme->m_SceneryItemList.emplace_back(item);
    }
    // The area for the level grid starts 515 units below the paper's top, 10 above the bottom edge
    // of a closed card (525), and extends down from there once the paper has grown.
    GameObject* gridArea = UiBuild::Node("m_LevelGroupRect", &paper->gameObject(), {0, -kCardPaper + 10},
                                         {ExploreThemeCell::NotOpenSize.x - 2 * kCardInset, 10}, {0.5f, 1});
    gridArea->transform().pivot = {0.5f, 1};
    gridArea->SetActive(false);
    for (int i = 0; i < 6; ++i) theme->m_BgSpriteList.push_back("Textures/levelmap/card_bg_" + std::to_string(i));
    theme->m_Rect = &paper->gameObject();
    theme->m_Backgrpund = paper;
    theme->m_TitleText = title;
    theme->m_LevelGroupRect = gridArea;
    // The cards get a reference to the same grid; which of them holds it is decided by the grid's
    // parent object.
    if (ExplorePanel* p = panel.Get()) theme->m_LevelGroup = p->m_LevelGroup;
    return cell;
}

GameObject* BuildPanel(GameObject* parent) {
    GameObject* root = GameObject::Create("ExplorePanel", parent);
    root->transform().Stretch();
    auto* panel = root->AddComponent<ExplorePanel>();
    panel->UiType = UIType::Panel;
    panel->ShowType = PanelShowType::Fade;
    GameObject* content = UiBuild::Fill("m_Content", root);
    content->AddComponent<CanvasGroup>();
    Image* back = content->AddComponent<Image>();
    back->color = Palette::MapBackground;

    Text* title = UiBuild::Label("Title", content, "LEVEL MAP", {0, -125}, {700, 110}, TextStyles::SceneTitle);
    title->transform().anchorMin = title->transform().anchorMax = {0.5f, 1};
    ButtonTouchEffect* close = ButtonTouchEffect::CreatePicture("m_CloseBtn", content, "Textures/ui/btn_round_back",
                                                                {0, 0}, {130, 130});
    close->transform().anchorMin = close->transform().anchorMax = {0, 1};
    close->transform().anchoredPosition = {100, -125};

    GameObject* view = UiBuild::Node("m_ThemeScrollRect", content, {0, 0}, {10, 10});
    view->transform().Stretch(0, 0, 0, kHeaderHeight);
    view->AddComponent<Image>()->color = Palette::Clear;
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject* list = GameObject::Create("Content", view);
    list->transform().SetAnchoredRect({0, 1}, {0, 0}, {ExploreThemeCell::NotOpenSize.x, 100}, {0, 1});
    scroll->content = list;
    // The template carries only the cell's anchors and size. The contents come from m_CellFactory,
    // set below.
    GameObject* cellTemplate = GameObject::Create("CellTemplate", view);
    cellTemplate->transform().SetAnchoredRect({0, 1}, {0, 0}, ExploreThemeCell::NotOpenSize, {0, 1});
    auto* themes = view->AddComponent<ExpandCircularScrollRect>();
    themes->m_CellGameObject = cellTemplate;
    themes->m_Spacing = kListSpacing;
    themes->m_TipsSpacing = kListSpacing;
    themes->Bottom = 40;

    // The one level grid, parked hidden until a card takes it.
    GameObject* grid = UiBuild::Node("m_LevelGroup", content, {0, 0}, {1040, 100}, {0.5f, 1});
    grid->transform().pivot = {0.5f, 1};
    auto* group = grid->AddComponent<ExploreLevelGroup>();
    group->m_GO = grid;
    group->m_CanvasGroup = grid->AddComponent<CanvasGroup>();
    // The button pool is sized for the scenery with the most levels, so Show only has to switch
    // buttons on or off. Without a DataModule the pool stays empty.
    int most = 0;
    if (DataModule::CheckInstance())
        for (const GameScenery& s : DataModule::Instance().GetSceneryList())
            most = std::max(most, static_cast<int>(s.levelList.size()));
    for (int i = 0; i < most; ++i) group->m_LevelItemList.emplace_back(MakeLevelItem(grid));
    grid->SetActive(false);

    Ref<ExplorePanel> self = panel;
    themes->m_CellFactory = [self](GameObject* parentContent) { return MakeCard(parentContent, self); };

    panel->m_Content = content;
    panel->m_ThemeScrollRect = themes;
    panel->m_LevelGroup = group;
    panel->m_CloseBtn = close;
    return root;
}

// Returns null when there is no DataModule, and callers also treat null as an id without a
// scenery, such as the slots past the end on the last card.
const GameScenery* SceneryById(int id) {
    if (!DataModule::CheckInstance()) return nullptr;
    return DataModule::Instance().GetSceneryUseSceneryID(std::to_string(id));
}

} // namespace

// ---- ExploreLevelItem ----

void ExploreLevelItem::Init(const GameLevel& level, int currentLevel) {
    m_GameLevel = level.level;
    m_Letters = level.letterString;
    // A level name that does not parse counts as 0. With the player on level 12, level 5 is
    // unlocked, 12 is unlocked and current, and 13 is locked.
    const int number = ParseNumberOr(level.level, 0);
    const bool current = number == currentLevel;
    m_IsUnlocked = currentLevel >= number;
    gameObject().SetName("ExploreLevel_" + level.level);
    if (Text* text = m_LevelText.Get()) {
        text->SetText(level.level);
        // Reached levels show their wheel; the number sits small in its hub.
        text->fontSize = m_IsUnlocked ? 30.f : 46.f;
    }
    if (GameObject* checked = m_CheckedGO.Get()) checked->SetActive(current);
    if (Image* bg = m_Bg.Get()) bg->SetSpritePath(current ? m_CheckedSprite : m_CommonSprite);
    if (GameObject* ring = m_LetterParent.Get()) ring->SetActive(m_IsUnlocked);
    // A locked level's ring is hidden already, so its old letters can stay as they are until the
    // button is filled for a reached level.
    if (!m_IsUnlocked) return;
    const int count = static_cast<int>(m_Letters.size());
    for (int j = 0; j < static_cast<int>(m_LetterList.size()); ++j) {
        Text* letter = m_LetterList[j].Get();
        if (!letter) continue;
        letter->gameObject().SetActive(j < count);
        // Besides skipping unused labels, this keeps an empty letter string from reaching the
        // division by count below.
        if (j >= count) continue;
        // toupper is undefined for negative values, which a plain char can hold, hence the cast to
        // unsigned char first.
        letter->SetText(std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(m_Letters[j])))));
        letter->color = current ? m_CurrentColor : m_CommonColor;
        // The letters start at the top and run counter-clockwise in equal steps. Four letters get
        // 90, 180, 270 and 360 degrees: top, left, bottom, right.
        const float angle = (90.f + static_cast<float>(j) * 360.f / static_cast<float>(count)) * 3.14159265f / 180.f;
        letter->transform().anchoredPosition = {std::cos(angle) * kLetterRadius, std::sin(angle) * kLetterRadius};
    }
}

// A locked level only explains itself in a message. An unlocked one starts the game with the level
// name kept by Init, provided a GameManager exists.
void ExploreLevelItem::OnClick() {
    if (!m_IsUnlocked) {
        MessagePanel::Show("Level is locked");
        return;
    }
    if (GameManager* root = GameManager::Instance()) root->DirectToGame(GameType::CrossMode, m_GameLevel);
}

// ---- ExploreLevelGroup ----

float ExploreLevelGroup::HeightOf(int levels) {
    // Rounds up to whole rows: one level more than a full row adds another kRowHeight, and no
    // levels give height 0. The panel and the grid both use this, so the list's gap and the card's
    // growth agree.
    return static_cast<float>((levels + kColumns - 1) / kColumns) * kRowHeight;
}

// Refills the pooled buttons for the scenery, fades the grid in and returns its height, by which
// the card enlarges its open size. The caller must have placed the grid in its card already.
float ExploreLevelGroup::Show(const GameScenery& scenery, int currentLevel) {
    const int count = static_cast<int>(scenery.levelList.size());
    const float columnWidth = 1040.f / kColumns;
    for (int i = 0; i < static_cast<int>(m_LevelItemList.size()); ++i) {
        ExploreLevelItem* item = m_LevelItemList[i].Get();
        if (!item) continue;
        item->gameObject().SetActive(i < count);
        if (i >= count) continue;
        item->Init(scenery.levelList[i], currentLevel);
        // Positions are button centres measured from the grid's top left corner. Button 0 sits
        // half a column in and half a row down; button kColumns starts the second row, one and a
        // half rows down.
        item->transform().anchoredPosition = {columnWidth * (static_cast<float>(i % kColumns) + 0.5f),
                                              -kRowHeight * static_cast<float>(i / kColumns) - kRowHeight / 2};
    }
    // A fade-out still running from Hide would switch the grid off when it completes, so it has to
    // be stopped before the grid is shown again.
    if (m_Tweener) m_Tweener->Kill();
    m_Tweener = nullptr;
    CanvasGroup* group = m_CanvasGroup.Get();
    gameObject().SetActive(true);
    if (group) {
        group->alpha = 0;
        // The buttons take no input until the fade-in completes, so a level cannot be started from
        // a half-visible grid.
        group->interactable = false;
        group->blocksRaycasts = false;
        Ref<CanvasGroup> g = group;
        m_Tweener = DoFade(*group, 1.f, 0.3f)->OnComplete([g] {
            if (CanvasGroup* c = g.Get()) {
                c->interactable = true;
                c->blocksRaycasts = true;
            }
        });
    }
    const float height = HeightOf(count);
    transform().sizeDelta = {1040, height};
    return height;
}

// Acts only on an active grid at full alpha; one that is still fading is left alone. Input is cut
// off at once, and the object is switched off when the fade ends.
void ExploreLevelGroup::Hide() {
    CanvasGroup* group = m_CanvasGroup.Get();
    if (!gameObject().activeSelf() || !group || group->alpha != 1.f) return;
    if (m_Tweener) m_Tweener->Kill();
    group->interactable = false;
    group->blocksRaycasts = false;
    Ref<GameObject> self = &gameObject();
    m_Tweener = DoFade(*group, 0.f, 0.1f)->OnComplete([self] {
        if (GameObject* o = self.Get()) o->SetActive(false);
    });
}

// ---- ExploreSceneryItem ----

void ExploreSceneryItem::Init(int sceneryId, const std::string& name, bool unlocked, bool selected,
                              std::function<void(int)> action) {
    m_SceneryId = sceneryId;
    m_IsUnlocked = unlocked;
    m_ClickAction = std::move(action);
    gameObject().SetName("ExploreScenery_" + std::to_string(sceneryId));
    // The button content and the lock picture exclude each other, and the checked mark needs an
    // unlocked scenery as well as a selected one.
    if (GameObject* content = m_BtnContent.Get()) content->SetActive(unlocked);
    if (GameObject* lock = m_LockedContent.Get()) lock->SetActive(!unlocked);
    if (GameObject* mark = m_CheckedMark.Get()) mark->SetActive(unlocked && selected);
    if (Text* text = m_NameText.Get()) {
        std::string shown = name;
        // Only the label gets the capital letter. The sprite lookup below uses the name unchanged,
        // because ExplorePanel::Start builds its keys from the raw scenery name.
        if (!shown.empty()) shown[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(shown[0])));
        text->SetText(shown);
    }
    if (Image* image = m_Image.Get()) {
        ExplorePanel* panel = ExplorePanel::Instance.Get();
        SpritePtr sprite;
        if (panel)
            if (auto it = panel->m_BgDic.find("bg_level_" + name); it != panel->m_BgDic.end()) sprite = it->second;
        image->SetSprite(sprite);
        // Without a sprite the image is hidden, leaving just the frame and the name.
        image->gameObject().SetActive(sprite != nullptr);
    }
}

// ---- ExploreThemeCell ----

void ExploreThemeCell::Refresh(int index, int unlocked, int checked, bool needInit, bool isOpen, bool isShowAni,
                               std::function<void(int, int)> callback) {
    // Fills the whole card for a list index and either takes the shared grid or gives it up. Cards
    // are reused, so nothing may be assumed about what this one showed before.
    m_State = isOpen;
    ExploreLevelGroup* grid = m_LevelGroup.Get();
    GameObject* area = m_LevelGroupRect.Get();
    const bool holds = grid && area && grid->gameObject().parent() == area;
    // Scenery ids start at 1 while card indices start at 0. With five sceneries per card, index 2
    // covers ids 11 to 15.
    const int first = index * kSceneries + 1;
    const bool checkedHere = checked >= first && checked < first + kSceneries;
    // The grid is released when this card closes or when the checked scenery belongs to another
    // card. If it is merely another scenery of this card, the grid stays and is refilled below.
    if (holds && (!isOpen || !checkedHere)) {
        if (checked == 0) grid->Hide();
        // Parked outside the card so a recycled card never carries it away.
        if (ExplorePanel* panel = ExplorePanel::Instance.Get()) grid->gameObject().SetParent(panel->m_Content.Get());
        grid->gameObject().SetActive(false);
    }
    if (area) area->SetActive(isOpen);
    (void)needInit; // a card is cheap to fill, so every refresh fills it whole
    m_Index = index;
    m_UnlockedScenery = unlocked;
    Callback = std::move(callback);
    // The open size starts equal to the closed one and grows only if the grid is taken below, so
    // an open card without a grid keeps its closed height.
    OpenSize = NotOpenSize;
    // A firstLevel of 0 means not found yet: it is taken from the first scenery that has levels,
    // while lastLevel is overwritten by later ones. Together they give the range in the title.
    int firstLevel = 0, lastLevel = 0;
    for (int i = 0; i < kSceneries && i < static_cast<int>(m_SceneryItemList.size()); ++i) {
        ExploreSceneryItem* item = m_SceneryItemList[i].Get();
        const int id = first + i;
        const GameScenery* scenery = SceneryById(id);
        if (!item) continue;
        // The last card may be only partly used. With 12 sceneries and five per card, the third
        // card shows two items and hides three, which a later refresh switches on again when
        // needed.
        if (!scenery) {
            item->Init(id, "", false, false, nullptr);
            item->gameObject().SetActive(false);
            continue;
        }
        item->gameObject().SetActive(true);
        if (!scenery->levelList.empty()) {
            if (firstLevel == 0) firstLevel = ParseNumberOr(scenery->levelList.front().level, 0);
            lastLevel = scenery->lastLevel;
        }
        const bool selected = id == checked;
        // The click goes through the card so that m_Index and Callback are read when it happens; a
        // reused card then reports its present index.
        Ref<ExploreThemeCell> self = this;
        item->Init(id, scenery->sceneryName, id <= unlocked, selected, [self](int sceneryId) {
            if (ExploreThemeCell* c = self.Get(); c && c->Callback) c->Callback(c->m_Index, sceneryId);
        });
        if (selected && isOpen && grid && area) {
            // The grid comes from another parent, so scale, rotation, anchors, pivot and position
            // are all set again to hang it from the top centre of this area.
            grid->gameObject().SetParent(area);
            RectTransform& rt = grid->transform();
            rt.localScale = {1, 1, 1};
            rt.localRotation = 0;
            rt.anchorMin = rt.anchorMax = {0.5f, 1};
            rt.pivot = {0.5f, 1};
            rt.anchoredPosition = {0, 0};
            const float height = grid->Show(*scenery, ExplorePanel::CurrentLevelNumber());
            OpenSize = NotOpenSize + Vec2{0, height};
        }
    }
    if (Text* title = m_TitleText.Get())
        title->SetText("Levels " + std::to_string(firstLevel) + "-" + std::to_string(lastLevel));
    // Backgrounds repeat in order: with the six that MakeCard adds, card 6 uses the first again.
    // The list must not be empty, as its size is the divisor.
    if (Image* bg = m_Backgrpund.Get()) bg->SetSpritePath(m_BgSpriteList[static_cast<size_t>(index) % m_BgSpriteList.size()]);
    if (GameObject* paper = m_Rect.Get()) {
        // Takes the cell's margins off. A closed card comes out at exactly kCardPaper (525), an
        // open one at 525 plus the grid's height.
        const Vec2 size = (isOpen ? OpenSize : NotOpenSize) - Vec2{2 * kCardInset, NotOpenSize.y - kCardPaper};
        RectTransform& rt = paper->transform();
        // A size tween left from an earlier refresh would keep overwriting the size chosen here. A
        // height change of one unit or less is set directly, without animation.
        DoKill(&rt);
        if (isShowAni && std::abs(rt.sizeDelta.y - size.y) > 1.f) DoSizeDelta(rt, size, 0.3f);
        else rt.sizeDelta = size;
    }
}

// ---- ExplorePanel ----

void ExplorePanel::RegisterPrefab() {
    // Checks first, so repeated calls leave the existing registration in place.
    if (!Prefabs::Has(kPath)) Prefabs::Register(kPath, BuildPanel);
}

int ExplorePanel::CurrentLevelNumber() {
    // Without player data, or with a level that does not parse, the player counts as being on
    // level 1.
    if (!PlayerDataModule::CheckInstance()) return 1;
    return ParseNumberOr(PlayerDataModule::Instance().CurrentLevel(), 1);
}

// Here card counts from 1. Of 10 cards, card 4 gives 4 and card 9 is held at 7, so the list does
// not scroll past its end. Of 2 cards, the result is 0.
int ExplorePanel::ScrollIndexFor(int card, int cards) {
    // The list scrolls to the line before the index it is given.
    if (card > cards - 3) return std::max(0, cards - 3);
    return std::max(0, card);
}

void ExplorePanel::Start() {
    // Set before anything else because ShowList leads to card refreshes, which look up the panel's
    // sprites and its content object through Instance.
    Instance = this;
    Ref<ExplorePanel> self = this;
    if (ButtonTouchEffect* close = m_CloseBtn.Get()) {
        close->AddListener([] { UIManager::Instance().CloseUI(kPath); });
        RectTransform& rt = close->transform();
        // The built position is the resting place: the button is moved aside by kCloseOffset and
        // slides back to it after a short delay.
        const float home = rt.anchoredPosition.x;
        rt.anchoredPosition.x = home - kCloseOffset;
        DoAnchorPosX(rt, home, 0.3f)->SetEase(Ease::OutBack)->SetDelay(0.25f);
    }
    const std::vector<GameScenery>* sceneries = DataModule::CheckInstance() ? &DataModule::Instance().GetSceneryList() : nullptr;
    if (sceneries)
        for (const GameScenery& s : *sceneries) {
            const std::string name = "bg_level_" + s.sceneryName;
            // A scenery whose sprite does not load gets no entry in m_BgDic, and its item then
            // hides the image.
            if (SpritePtr sprite = Resources::LoadSprite(name)) {
                m_BgList.push_back(sprite);
                m_BgDic[name] = sprite;
            }
        }
    // -1 and 0 stand for no open card and no checked scenery; real scenery ids start at 1. The
    // opening click at the end of Start relies on this, as it would otherwise close the card.
    m_Index = -1;
    m_CheckedSceneryId = 0;
    ExpandCircularScrollRect* list = m_ThemeScrollRect.Get();
    if (!list) return;
    // The fill callback has to be in place before ShowList asks for cards.
    list->Init([self](GameObject* cell, int index, bool needInit, bool isOpen, bool isShowAni) {
        if (ExplorePanel* p = self.Get()) p->FillCard(cell, index, needInit, isOpen, isShowAni);
    });
    // Scenery 1 is the fallback when the modules are absent or the player's level belongs to no
    // scenery. This id also decides which sceneries are unlocked.
    m_CurrentSceneryId = 1;
    if (DataModule::CheckInstance() && PlayerDataModule::CheckInstance())
        if (const GameScenery* s = DataModule::Instance().GetScenery(PlayerDataModule::Instance().CurrentLevel()))
            m_CurrentSceneryId = ParseNumberOr(s->sceneryId, 1);
    const int count = sceneries ? static_cast<int>(sceneries->size()) : 0;
    // Both divisions round up. With five sceneries per card, 11 sceneries need 3 cards, and
    // scenery 6 lies on card 2, counted from 1.
    const int cards = (count + ExploreThemeCell::kSceneries - 1) / ExploreThemeCell::kSceneries;
    const int card = (m_CurrentSceneryId + ExploreThemeCell::kSceneries - 1) / ExploreThemeCell::kSceneries;
    list->ShowList(cards, ScrollIndexFor(card, cards), false, -1);
    // The player's own scenery opens, showing where they are.
    if (card >= 1) OnClickScenery(card - 1, m_CurrentSceneryId);
}

// Hands the card the panel's current state on each refresh: sceneries up to m_CurrentSceneryId are
// unlocked, and m_CheckedSceneryId marks the open one. A cell without an ExploreThemeCell is
// skipped.
void ExplorePanel::FillCard(GameObject* cell, int index, bool needInit, bool isOpen, bool isShowAni) {
    ExploreThemeCell* theme = cell ? cell->GetComponent<ExploreThemeCell>() : nullptr;
    if (!theme) return;
    Ref<ExplorePanel> self = this;
    theme->Refresh(index, m_CurrentSceneryId, m_CheckedSceneryId, needInit, isOpen, isShowAni, [self](int k, int s) {
        if (ExplorePanel* p = self.Get()) p->OnClickScenery(k, s);
    });
}

// Tapping the checked scenery again closes its card. Another scenery on the same card keeps the
// card open and swaps the levels, and one on a different card moves the opening there.
void ExplorePanel::OnClickScenery(int cardIndex, int sceneryId) {
    ExpandCircularScrollRect* list = m_ThemeScrollRect.Get();
    if (!list) return;
    if (cardIndex != m_Index) {
        m_Index = cardIndex;
    } else if (sceneryId == m_CheckedSceneryId) {
        // The state is cleared before the list is told, because FillCard reads it whenever the
        // list refreshes a card.
        m_Index = -1;
        m_CheckedSceneryId = 0;
        list->OnClickCell(cardIndex, false);
        return;
    }
    m_CheckedSceneryId = sceneryId;
    const GameScenery* scenery = SceneryById(sceneryId);
    // The list needs the height of the gap before it opens the cell. An unknown scenery counts as
    // having no levels and gives 0.
    list->m_ExpandTipsHeight = ExploreLevelGroup::HeightOf(scenery ? static_cast<int>(scenery->levelList.size()) : 0);
    list->OnClickCell(cardIndex, true);
}

// Stops the button's entry slide first, so closing early starts from wherever the button is. The
// exit slide runs on its own and is not added to the sequence.
void ExplorePanel::OnClose(const SequencePtr& /*sequence*/) {
    if (ButtonTouchEffect* close = m_CloseBtn.Get()) {
        RectTransform& rt = close->transform();
        DoKill(&rt);
        DoAnchorPosX(rt, rt.anchoredPosition.x - kCloseOffset, 0.3f)->SetEase(Ease::InBack);
    }
}

void ExplorePanel::OnCloseOver() { EventManager::Instance().TriggerEvent(EventName::UI_EVENT_PLAY_HOME_ANI); }

void ExplorePanel::OnDestroy() {
    // Clears the instance only if it is still this panel, so destroying an old panel does not wipe
    // the reference to a newer one.
    if (Instance.Get() == this) Instance = {};
}
