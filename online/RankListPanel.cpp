/*
 * Builds a two-tab leaderboard screen in code and keeps its rows filled. The builder creates the
 * node tree and hands node references to the components, whose Start methods then wire the
 * listeners. A page subscribes to the refresh event before it asks the game server for its list;
 * the answer is merged with the player's local score, name and avatar, sorted, and shown through a
 * recycling list that calls back for the row of an index. The row pinned under the list is
 * refreshed from the same merge. A change of name or avatar reaches the cells by its own event,
 * without a new request.
 */
#include "online/RankListPanel.h"

#include <algorithm>

#include "core/DateTime.h"
#include "core/EventManager.h"
#include "core/EventName.h"
#include "core/TimeUtil.h"
#include "core/UIManager.h"
#include "core/UiBuild.h"
#include "core/Util.h"
#include "core/services/AnalyticsManager.h"
#include "core/services/Services.h"
#include "data/DBManager.h"
#include "data/DataManager.h"
#include "data/PlayerDataModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenShortcuts.h"
#include "screens/ModifyPlayerInfoPanel.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/CircularScrollRect.h"

using namespace eng;

namespace {

// On the 1080-wide layout a row leaves (1080 - 1000) / 2 = 40 units free on either side, which
// MakePage uses as the side insets of the scroll view.
constexpr Vec2 kRowSize{1000, 150};
constexpr float kRowSpacing = 8.f;
// Pages begin this far below the top, which keeps them clear of the title at -125 and the tabs at
// -335.
constexpr float kHeaderHeight = 430.f;
// Serves both as the height of the dark band and as the bottom inset of the scroll view, so the
// two must change together or rows would slide under the band.
constexpr float kSelfBand = 210.f;

// Answers -1 while there is no player module, so a caller that must not match an entry holding -1
// has to check for the module first, as OnModifyNameHead does.
std::int64_t LocalUid() { return PlayerDataModule::CheckInstance() ? PlayerDataModule::Instance().UID() : -1; }

SpritePtr AvatarSprite(const std::string& head) {
    // Avatar addresses come from other players through the server: only a built-in avatar name is looked up.
    const std::vector<std::string> known = ModifyPlayerInfoPanel::AvatarNames();
    // The name becomes part of a resource path further down, so text that matches no built-in
    // avatar has to leave here. The result may be null, and ShowNameHead then hides the picture.
    if (std::find(known.begin(), known.end(), head) == known.end()) {
        return DataManager::CheckInstance() ? DataManager::Instance().GetHeadSprite("") : nullptr;
    }
    if (DataManager::CheckInstance())
        if (SpritePtr s = DataManager::Instance().GetHeadSprite(head)) return s;
    return Resources::LoadSprite("Textures/head/" + head);
}

// Builds one row with its parts wired to the cell's fields but without data; Refresh fills it
// later. Anchor and pivot sit at the top left, as the scrolling list needs them, and MakePage
// moves them to the centre for the pinned row.
RankListPageCell* MakeRow(GameObject* parent, const std::string& name, RankCellType type) {
    GameObject* go = UiBuild::Node(name, parent, {0, 0}, kRowSize, {0, 1});
    go->transform().pivot = {0, 1};
    auto* cell = go->AddComponent<RankListPageCell>();
    cell->m_RankType = type;
    Image* bg = UiBuild::Picture("m_Background", go, "Textures/ui/panel_row", {0, 0}, kRowSize);
    bg->raycastTarget = false;
    // Parts are placed from the row's centre, so the left edge is -500. The name is centred at
    // -500 + 325 + 215 = 40 and, 430 wide, spans -175 to 255; the score is centred at 500 - 130 =
    // 370 and spans 260 to 480, so the two do not overlap.
    const float left = -kRowSize.x / 2;
    Image* medal = UiBuild::Picture("m_JiangPaiImage", go, cell->m_JinPaiSprite, {left + 85, 0}, {90, 99});
    medal->raycastTarget = false;
    // The number takes the same spot as the medal; Refresh shows at most one of them.
    Text* rank = UiBuild::Label("m_RankText", go, "", {left + 85, 0}, {150, 90},
                                TextStyles::Amount.Sized(54).Outlined(Palette::SoftShadow));
    rank->raycastTarget = false;
    Image* frame = UiBuild::Picture("HeadFrame", go, "Textures/ui/avatar_frame", {left + 235, 0}, {126, 126});
    frame->raycastTarget = false;
    Image* head = UiBuild::Node("m_HeadImage", &frame->gameObject(), {0, 0}, {108, 108})->AddComponent<Image>();
    head->raycastTarget = false;
    TextStyle nameStyle = TextStyles::ButtonLabel.Sized(48);
    nameStyle.minSize = 30;
    Text* nameText = UiBuild::Label("m_NameText", go, "", {left + 325 + 215, 0}, {430, 90}, nameStyle);
    nameText->alignment = TextAnchor::MiddleLeft;
    nameText->raycastTarget = false;
    Text* score = UiBuild::Label("m_ScoreText", go, "", {-left - 130, 0}, {220, 90},
                                 TextStyles::Amount.Sized(52).Outlined(Palette::SoftShadow));
    score->alignment = TextAnchor::MiddleRight;
    score->raycastTarget = false;
    // Centred at -75 - 4 = -79, the middle of the 8-unit gap below the row, so the line does not
    // touch the next background.
    Image* line = UiBuild::Node("m_XianImage", go, {0, -kRowSize.y / 2 - kRowSpacing / 2}, {kRowSize.x - 60, 4})
                      ->AddComponent<Image>();
    line->color = Palette::ListEndLine;
    line->raycastTarget = false;
    cell->m_Background = bg;
    cell->m_JiangPaiImage = medal;
    cell->m_RankText = rank;
    cell->m_HeadImage = head;
    cell->m_NameText = nameText;
    cell->m_ScoreText = score;
    cell->m_XianImage = &line->gameObject();
    return cell;
}

// Builds a page with its scroll view, pinned row, spinner and failure text, and stores the
// references in the page before its Start needs them. The spinner starts visible and the failure
// text hidden; the page's Update or its refresh handler changes that later.
RankListPage* MakePage(GameObject* content, const std::string& name, RankType type) {
    GameObject* go = GameObject::Create(name, content);
    // The fourth inset is the one at the top.
    go->transform().Stretch(0, 0, 0, kHeaderHeight);
    auto* page = go->AddComponent<RankListPage>();
    page->m_RankType = type;

    GameObject* view = GameObject::Create("m_RankScrollRect", go);
    view->transform().Stretch((1080 - kRowSize.x) / 2, kSelfBand, (1080 - kRowSize.x) / 2, 0);
    // The clear image is there to receive drags: the graphics of the rows have raycastTarget off
    // and do not take them.
    view->AddComponent<Image>()->color = Palette::Clear;
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject* list = GameObject::Create("Content", view);
    list->transform().SetAnchoredRect({0, 1}, {0, 0}, {kRowSize.x, 100}, {0, 1});
    scroll->content = list;
    // An empty node that carries just the size and anchors of a row. The visible parts come from
    // MakeRow through the factory below.
    GameObject* cellTemplate = GameObject::Create("CellTemplate", view);
    cellTemplate->transform().SetAnchoredRect({0, 1}, {0, 0}, kRowSize, {0, 1});
    auto* rows = view->AddComponent<CircularScrollRect>();
    rows->m_CellGameObject = cellTemplate;
    rows->m_Spacing = kRowSpacing;
    rows->Bottom = 20;
    rows->m_CellFactory = [](GameObject* parent) { return &MakeRow(parent, "RankRow", RankCellType::Common)->gameObject(); };

    // The player's own row, pinned under the list on a dark band.
    GameObject* band = UiBuild::Node("SelfBand", go, {0, kSelfBand / 2}, {1080, kSelfBand}, {0.5f, 0});
    band->AddComponent<Image>()->color = Palette::DeepShadow;
    RankListPageCell* self = MakeRow(band, "m_SelfRank", RankCellType::Self);
    // Anchors and pivot all move to the centre, so that position zero puts the row in the middle
    // of its band instead of at the top left corner.
    self->transform().anchorMin = self->transform().anchorMax = {0.5f, 0.5f};
    self->transform().pivot = {0.5f, 0.5f};
    self->transform().anchoredPosition = {0, 0};
    // Stays hidden until OnRefreshRankList has values for it.
    self->gameObject().SetActive(false);

    Image* spinner = UiBuild::Picture("m_Loading", go, "Textures/ui/spinner", {0, 120}, {140, 140});
    spinner->raycastTarget = false;
    Text* fail = UiBuild::Label("m_FailText", go, RankListPage::kUnreachableText, {0, -20}, {900, 100},
                                TextStyles::Body.Colored(Palette::White));
    fail->raycastTarget = false;
    fail->gameObject().SetActive(false);

    page->m_RankScrollRect = rows;
    page->m_SelfRank = self;
    page->m_Loading = &spinner->gameObject();
    page->m_FailText = fail;
    return page;
}

/// A tab: its normal picture, the selection picture over it and the label on top.
ButtonTouchEffect* MakeTab(GameObject* content, const std::string& name, const std::string& selectName,
                           const std::string& textName, const std::string& label, float x, GameObject*& select,
                           Text*& text) {
    ButtonTouchEffect* tab = ButtonTouchEffect::CreatePicture(name, content, "Textures/ui/tab_normal", {x, -335},
                                                              {400, 122});
    // Anchored to the top centre, so the -335 above counts down from the top edge of the content
    // whatever the screen height.
    tab->transform().anchorMin = tab->transform().anchorMax = {0.5f, 1};
    Image* on = UiBuild::Picture(selectName, &tab->gameObject(), "Textures/ui/tab_select", {0, 0}, {400, 122});
    on->raycastTarget = false;
    // The selection picture and the label go back through the reference parameters, because
    // SelectTab switches the one and recolours the other.
    select = &on->gameObject();
    TextStyle style = TextStyles::ButtonLabel.Sized(50);
    text = UiBuild::Label(textName, &tab->gameObject(), label, {0, 4}, {340, 90}, style);
    text->raycastTarget = false;
    return tab;
}

// Creates the whole panel under `parent` and returns its root; RegisterPrefab registers it as the
// builder for kPath. The component is added first and its fields are filled at the end, once the
// nodes they refer to exist.
GameObject* BuildPanel(GameObject* parent) {
    GameObject* root = GameObject::Create("RankListPanel", parent);
    root->transform().Stretch();
    auto* panel = root->AddComponent<RankListPanel>();
    panel->UiType = UIType::Panel;
    panel->ShowType = PanelShowType::Fade;
    GameObject* content = UiBuild::Fill("m_Content", root);
    content->AddComponent<CanvasGroup>();
    content->AddComponent<Image>()->color = Palette::MapBackground;

    Text* title = UiBuild::Label("Title", content, "LEADERBOARD", {0, -125}, {700, 110}, TextStyles::SceneTitle);
    title->transform().anchorMin = title->transform().anchorMax = {0.5f, 1};
    ButtonTouchEffect* close = ButtonTouchEffect::CreatePicture("m_CloseBtn", content, "Textures/ui/btn_round_back",
                                                                {0, 0}, {130, 130});
    // The position is set after the anchors because it is measured from them: 100 right of the top
    // left corner, at the same height as the title.
    close->transform().anchorMin = close->transform().anchorMax = {0, 1};
    close->transform().anchoredPosition = {100, -125};

    GameObject* allSelect = nullptr;
    GameObject* weekSelect = nullptr;
    Text* allText = nullptr;
    Text* weekText = nullptr;
    // The tabs are 400 wide and 420 apart (-210 and 210), which leaves 20 units between them.
    ButtonTouchEffect* allBtn =
        MakeTab(content, "m_AllRankBtn", "m_AllRankSelect", "m_AllRankText", "ALL TIME", -210, allSelect, allText);
    ButtonTouchEffect* weekBtn =
        MakeTab(content, "m_WeekRankBtn", "m_WeekRankSelect", "m_WeekRankText", "THIS WEEK", 210, weekSelect, weekText);

    RankListPage* all = MakePage(content, "m_AllRankList", RankType::AllRank);
    RankListPage* week = MakePage(content, "m_WeekRankList", RankType::WeekRank);
    // The weekly page starts (and asks for its list) when its tab is first chosen.
    week->gameObject().SetActive(false);

    panel->m_Content = content;
    panel->m_AllRankList = all;
    panel->m_WeekRankList = week;
    panel->m_AllRankBtn = allBtn;
    panel->m_WeekRankBtn = weekBtn;
    panel->m_AllRankText = allText;
    panel->m_WeekRankText = weekText;
    panel->m_AllRankSelect = allSelect;
    panel->m_WeekRankSelect = weekSelect;
    panel->m_CloseBtn = close;
    return root;
}

} // namespace

// ---- RankListPageCell ----

void RankListPageCell::Start() {
    // List cells listen as well as the pinned one, because the player's entry can stand in both
    // places and recycling may put it in a different cell. The handler picks out the right cells
    // by uid.
    EventManager::Instance().RegisterEvent(EventName::UI_EVENT_MODIFY_NAME_HEAD,
                                           EventDelegateCallback(this, &RankListPageCell::OnModifyNameHead));
}

// Repaints the whole cell. Cells are reused for other entries, so each branch sets the medal and
// the number both ways; a part left alone would still show the previous entry. Places count from
// 0: 0 to 2 get a medal, 3 and up a number, and a negative place or a score of 0 or less gets
// neither.
void RankListPageCell::Refresh(int rank, bool isLast, const RankData& data) {
    // The copy is kept because OnModifyNameHead later changes its name and avatar and repaints
    // from it.
    CurRankData = data;
    Text* rankText = m_RankText.Get();
    Image* medal = m_JiangPaiImage.Get();
    // The pinned row shows the player's place however far down it is.
    const bool beyond = m_RankType == RankCellType::Common && rank + 1 > kMaxRank;
    // Index 200 is place 201, which is over the limit of 200: a list row shows no place there,
    // while the pinned row still shows it.
    if (beyond || data.score <= 0 || rank < 0) {
        if (rankText) {
            rankText->SetText("");
            rankText->gameObject().SetActive(false);
        }
        if (medal) medal->gameObject().SetActive(false);
    } else if (rank <= 2) {
        if (rankText) rankText->gameObject().SetActive(false);
        if (medal) {
            medal->gameObject().SetActive(true);
            medal->SetSpritePath(rank == 0 ? m_JinPaiSprite : rank == 1 ? m_YinPaiSprite : m_TongPaiSprite);
        }
    } else {
        if (medal) medal->gameObject().SetActive(false);
        if (rankText) {
            rankText->gameObject().SetActive(true);
            rankText->SetText(Util::GetNumKMStr(rank + 1));
        }
    }
    if (Image* bg = m_Background.Get()) {
        const bool self = m_RankType == RankCellType::Self;
        // The first three rows have a background, and after them every second one: indexes 0, 1
        // and 2 show it, 3 does not, 4 does, 5 does not. The pinned row has one at any place, even
        // at -1.
        const bool shown = self || rank % 2 == 0 || rank + 1 <= 3;
        bg->gameObject().SetActive(shown);
        // The pinned row is tested first, so a player in first place keeps the own-row colour
        // there instead of taking the first-place one.
        bg->color = self        ? SelfRankColor
                    : rank == 0 ? FirstRankColor
                    : rank == 1 ? SecondRankColor
                    : rank == 2 ? ThirdRankColor
                                : CommonRankColor;
    }
    if (GameObject* line = m_XianImage.Get()) line->SetActive(isLast);
    if (Text* score = m_ScoreText.Get()) score->SetText(std::to_string(data.score));
    ShowNameHead();
}

void RankListPageCell::ShowNameHead() {
    if (Text* name = m_NameText.Get()) name->SetText(CurRankData.name);
    if (Image* head = m_HeadImage.Get()) {
        head->SetSprite(AvatarSprite(CurRankData.head_url));
        // Without a sprite the picture is switched off; the next Refresh that finds one switches
        // it on again.
        head->gameObject().SetActive(head->sprite != nullptr);
    }
}

void RankListPageCell::OnModifyNameHead(const EventInfo& /*info*/) {
    // Without the module LocalUid would be -1 and could match an entry holding -1, so the module
    // is checked first. Place and score stay as they are.
    if (!PlayerDataModule::CheckInstance() || CurRankData.uid != LocalUid()) return;
    CurRankData.name = PlayerDataModule::Instance().Name();
    CurRankData.head_url = PlayerDataModule::Instance().HeadUrl();
    ShowNameHead();
}

// ---- RankListPage ----

RankData RankListPage::LocalSelf(RankType type, const RankData& server) {
    // Starts from the server's entry because its rank has no local counterpart, and Arrange falls
    // back on it when the player is not among the shown rows. Without a player module that entry
    // goes back unchanged.
    RankData self = server;
    if (!PlayerDataModule::CheckInstance()) return self;
    const PlayerDataModule& player = PlayerDataModule::Instance();
    // A negative local id does not overwrite the server's, since Arrange finds the player's rows
    // by uid.
    if (player.UID() >= 0) self.uid = player.UID();
    if (type == RankType::AllRank) {
        self.score = player.IntelligenceNum();
    } else {
        // Monday through today (UTC): words found since the last upload count at once.
        self.score = DBManager::Instance().QueryDateScore(TimeUtil::GetWeekDate(DateTime::UtcNow().Date(), "yyyy-MM-dd"));
    }
    self.name = player.Name();
    self.head_url = player.HeadUrl();
    return self;
}

// Suppose the player has uid 7 and a local score of 50, and the server sends 3:80, 7:40, 5:50,
// 9:0. The zero entry is dropped and 7:40 becomes 7:50, giving 3:80, 7:50, 5:50. The sort leaves
// this order as it is, and selfRank is 1, shown as place 2.
RankListPage::Arranged RankListPage::Arrange(const RankListData& data, const RankData& self) {
    Arranged out;
    out.self = self;
    bool replaced = false;
    for (const RankData& entry : data.rank_list) {
        if (entry.score <= 0) continue;
        // Holds only with a positive local score. Otherwise an entry the server has for the player
        // is treated like the others and keeps the server's values.
        if (entry.uid == self.uid && self.score > 0) {
            if (replaced) continue; // one row per player, even if the server listed it twice
            out.rows.push_back(self);
            replaced = true;
            continue;
        }
        out.rows.push_back(entry);
    }
    // A player the server did not list is added last, so the stable sort puts them below everyone
    // with the same score.
    if (!replaced && self.score > 0) out.rows.push_back(self);
    // Ties keep the server's order.
    std::stable_sort(out.rows.begin(), out.rows.end(),
                     [](const RankData& a, const RankData& b) { return a.score > b.score; });
    // Only the first kMaxRows rows are searched, as later ones are not shown. If the player is not
    // found there, a server rank of 350 becomes 349 and the pinned row shows 350, while a server
    // rank of 0 becomes -1 and shows no place.
    out.selfRank = -1;
    if (self.score > 0)
        for (size_t i = 0; i < out.rows.size() && i < static_cast<size_t>(kMaxRows); ++i)
            if (out.rows[i].uid == self.uid) {
                out.selfRank = static_cast<int>(i);
                break;
            }
    // Not among the shown rows: the server's place (rank 1 is the top).
    if (out.selfRank < 0) out.selfRank = static_cast<int>(self.rank) - 1;
    return out;
}

void RankListPage::Start() {
    EventManager::Instance().RegisterEvent(EventName::UI_EVENT_REFRESH_RANKLIST,
                                           EventDelegateCallback(this, &RankListPage::OnRefreshRankList));
    // The callback finds the page through a Ref and tests it at each call instead of keeping a
    // bare pointer to it.
    Ref<RankListPage> self = this;
    // The fill callback has to be in place before the request below, since a cached list arrives
    // during that call and goes straight to ShowList.
    if (CircularScrollRect* list = m_RankScrollRect.Get())
        list->Init([self](GameObject* cell, int index) {
            if (RankListPage* p = self.Get()) p->FillRow(cell, index);
        });
    // One full turn takes 1.5 seconds and repeats without end, so the tween is linked to the
    // spinner's life; nothing else here would stop it.
    if (GameObject* spinner = m_Loading.Get())
        DoLocalRotate(spinner->transform(), -360.f, kSpinSeconds)
            ->SetEase(Ease::Linear)
            ->SetLoops(-1, LoopType::Incremental)
            ->SetLink(spinner->Life());
    m_StartedAt = Time::time();
    // A cached list is raised at once, so the subscription above must come first.
    if (!m_Loaded) Services::GameServer().LoadRankList(m_RankType);
}

// Swaps the spinner for the failure text once 10 seconds have passed without a list. The spinner's
// active flag also marks that the swap is done, so later frames return early. A list that comes
// after that is still accepted and hides the text again.
void RankListPage::Update() {
    if (m_Loaded || Time::time() - m_StartedAt < kLoadTimeoutSeconds) return;
    GameObject* spinner = m_Loading.Get();
    if (!spinner || !spinner->activeSelf()) return;
    spinner->SetActive(false);
    if (Text* fail = m_FailText.Get()) fail->gameObject().SetActive(true);
}

void RankListPage::OnRefreshRankList(const EventInfo& info) {
    // The pointer form of any_cast gives null for a value of another type, where the reference
    // form would throw.
    const auto* data = std::any_cast<RankListData>(&info.Value);
    // Both pages listen to the same event, so each has to skip the lists of the other kind.
    if (!data || data->rank_type != NetModule::RankTypeName(m_RankType)) return;
    m_Loaded = true;
    if (GameObject* spinner = m_Loading.Get()) spinner->SetActive(false);
    if (Text* fail = m_FailText.Get()) fail->gameObject().SetActive(false);
    Arranged arranged = Arrange(*data, LocalSelf(m_RankType, data->self_rank));
    // The rows must be stored before ShowList, because FillRow reads them from m_RankList when the
    // list asks for its cells.
    m_RankList = std::move(arranged.rows);
    if (CircularScrollRect* list = m_RankScrollRect.Get())
        list->ShowList(std::min(static_cast<int>(m_RankList.size()), kMaxRows));
    if (RankListPageCell* self = m_SelfRank.Get()) {
        self->gameObject().SetActive(true);
        // The pinned row is not part of the list, so it does not get the closing line.
        self->Refresh(arranged.selfRank, false, arranged.self);
    }
}

// Called by the list for a cell that is to show `index`; an index outside the current rows leaves
// the cell as it was. With 250 rows 200 are shown, so index 199 gets the closing line, not 249.
void RankListPage::FillRow(GameObject* cell, int index) {
    RankListPageCell* row = cell ? cell->GetComponent<RankListPageCell>() : nullptr;
    if (!row || index < 0 || index >= static_cast<int>(m_RankList.size())) return;
    const int shown = std::min(static_cast<int>(m_RankList.size()), kMaxRows);
    cell->SetName("RankRow" + std::to_string(index + 1));
    row->Refresh(index, index + 1 == shown, m_RankList[static_cast<size_t>(index)]);
}

// ---- RankListPanel ----

void RankListPanel::RegisterPrefab() {
    if (!Prefabs::Has(kPath)) Prefabs::Register(kPath, BuildPanel);
}

void RankListPanel::Start() {
    Ref<RankListPanel> self = this;
    if (ButtonTouchEffect* close = m_CloseBtn.Get()) {
        close->AddListener([] {
            AnalyticsManager::Instance().SendEvent("Click_RankList_Close");
            UIManager::Instance().CloseUI(kPath);
        });
        RectTransform& rt = close->transform();
        // The resting place is read before the button is moved: from x = 100 it jumps to -50, then
        // slides back to 100 after a delay of 0.25 seconds.
        const float home = rt.anchoredPosition.x;
        rt.anchoredPosition.x = home - kCloseOffset;
        DoAnchorPosX(rt, home, 0.3f)->SetEase(Ease::OutBack)->SetDelay(0.25f);
    }
    if (ButtonTouchEffect* b = m_AllRankBtn.Get())
        b->AddListener([self] {
            if (RankListPanel* p = self.Get()) p->SelectTab(RankType::AllRank);
        });
    if (ButtonTouchEffect* b = m_WeekRankBtn.Get())
        b->AddListener([self] {
            if (RankListPanel* p = self.Get()) p->SelectTab(RankType::WeekRank);
        });
    // Brings pages, selection pictures and label colours into agreement, since MakeTab treats both
    // tabs alike.
    SelectTab(RankType::AllRank);
}

// Exactly one of the two kinds is switched on at a time. Nothing is requested here; loading
// belongs to the Start of each page.
void RankListPanel::SelectTab(RankType type) {
    const bool all = type == RankType::AllRank;
    if (RankListPage* p = m_AllRankList.Get()) p->gameObject().SetActive(all);
    if (RankListPage* p = m_WeekRankList.Get()) p->gameObject().SetActive(!all);
    if (GameObject* s = m_AllRankSelect.Get()) s->SetActive(all);
    if (GameObject* s = m_WeekRankSelect.Get()) s->SetActive(!all);
    if (Text* t = m_AllRankText.Get()) t->color = all ? SelectColor : NoSelectColor;
    if (Text* t = m_WeekRankText.Get()) t->color = all ? NoSelectColor : SelectColor;
}

void RankListPanel::OnClose(const SequencePtr& /*sequence*/) {
    if (ButtonTouchEffect* close = m_CloseBtn.Get()) {
        RectTransform& rt = close->transform();
        // The opening slide lasts until 0.55 seconds after Start. If the panel closes sooner, that
        // tween would pull the same x the other way, so it is ended first.
        DoKill(&rt);
        DoAnchorPosX(rt, rt.anchoredPosition.x - kCloseOffset, 0.3f)->SetEase(Ease::InBack);
    }
}

void RankListPanel::OnCloseOver() { EventManager::Instance().TriggerEvent(EventName::UI_EVENT_PLAY_HOME_ANI); }
