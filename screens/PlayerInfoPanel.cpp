/*
 * Builds the profile card and shows the player's data on it. BuildPanel creates the widgets with
 * empty values, Awake subscribes to profile changes, and Start attaches the listeners and fills
 * the texts from PlayerDataModule. Name and avatar go through RefreshNameHead, which runs once
 * from Start and again whenever the editor announces a change; the other values are read once, in
 * Start. When closing is over, the panel raises the event for the home animation.
 */
#include "screens/PlayerInfoPanel.h"

#include <algorithm>
#include <vector>

#include "core/EventManager.h"
#include "core/EventName.h"
#include "core/Palette.h"
#include "core/UIManager.h"
#include "core/UiBuild.h"
#include "data/PlayerDataModule.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenShortcuts.h"
#include "screens/MakeMoneyPanel.h"
#include "screens/ModifyPlayerInfoPanel.h"
#include "widgets/ButtonTouchEffect.h"

using namespace eng;

namespace {

constexpr Vec2 kDialogSize{900, 1200};

/// A label and its value on one line of the profile card.
Text* StatRow(const std::string& name, GameObject* parent, const std::string& label, float y, const char* icon) {
    // The given name goes to the value text, and the background gets the same name with "Row"
    // added, so "m_LevelNum" yields "m_LevelNumRow". The value starts empty and is returned for
    // the panel to keep, since Start fills it in.
    Image* row = UiBuild::Picture(name + "Row", parent, "Textures/ui/panel_row", {0, y}, {760, 120});
    row->raycastTarget = false;
    UiBuild::Picture("Icon", &row->gameObject(), icon, {-310, 0}, {84, 84})->raycastTarget = false;
    Text* title = UiBuild::Label("Label", &row->gameObject(), label, {-100, 0}, {320, 80}, TextStyles::Body.Sized(44));
    title->alignment = TextAnchor::MiddleLeft;
    Text* value = UiBuild::Label(name, &row->gameObject(), "", {220, 0}, {300, 80},
                                 TextStyles::Body.Sized(48).Colored(Palette::TitleOutline));
    value->alignment = TextAnchor::MiddleRight;
    value->wrap = false;
    return value;
}

GameObject* BuildPanel(GameObject* parent) {
    GameObject* root = GameObject::Create("PlayerInfoPanel", parent);
    root->transform().Stretch();
    auto* panel = root->AddComponent<PlayerInfoPanel>();
    panel->UiType = UIType::Panel;
    panel->ShowType = PanelShowType::Largen;
    UiBuild::DialogParts dialog =
        UiBuild::Dialog(root, {0, 0}, kDialogSize, "Textures/ui/ribbon_blue", "PROFILE", Palette::TitleOutline);
    GameObject* content = dialog.content;

    ButtonTouchEffect* head =
        ButtonTouchEffect::CreatePicture("m_HeadBtn", content, "Textures/ui/avatar_frame", {0, 330}, {230, 230});
    // The portrait is created without a sprite because RefreshNameHead chooses it at run time. It
    // lies over the middle of the button, so its raycasts are off to let taps reach m_HeadBtn,
    // which opens the editor.
    Image* headImage = UiBuild::Node("m_HeadImage", &head->gameObject(), {0, 0}, {190, 190})->AddComponent<Image>();
    headImage->raycastTarget = false;
    UiBuild::Picture("Edit", &head->gameObject(), "Textures/icons/settings", {86, -86}, {70, 70})->raycastTarget = false;
    Text* name = UiBuild::Label("m_PlayerName", content, "", {0, 160}, {760, 90}, TextStyles::Body.Sized(60));
    name->wrap = false;
    // With wrapping off, a long name has to fit on one line, so the text may shrink from size 60
    // down to 30.
    name->bestFit = true;
    name->minSize = 30;
    Text* id = UiBuild::Label("m_PlayerId", content, "", {0, 95}, {760, 60}, TextStyles::Body.Sized(38));

    Text* bravo = StatRow("m_BravoNum", content, "Words", -20, "Textures/icons/bonus_words");
    Text* level = StatRow("m_LevelNum", content, "Level", -150, "Textures/icons/map");
    // The balance row and both cash buttons hang under this one node, so Start can hide them
    // together with a single SetActive. Their positions are relative to it: the buttons at y -170
    // end up at -450 in the dialog.
    GameObject* balanceObj = UiBuild::Node("m_BalanceObj", content, {0, -280}, {760, 120});
    Text* balance = StatRow("m_BalanceNum", balanceObj, "Balance", 0, "Textures/icons/money");

    ButtonTouchEffect* exchange = ButtonTouchEffect::CreateLabeled("m_ExchangeBtn", balanceObj, "Textures/ui/btn_blue",
                                                                   {-190, -170}, {340, 130}, "EXCHANGE");
    ButtonTouchEffect* cashOut = ButtonTouchEffect::CreateLabeled("m_CashOutBtn", balanceObj, "Textures/ui/btn_green",
                                                                  {190, -170}, {340, 130}, "CASH OUT");
    ButtonTouchEffect* close = ButtonTouchEffect::CreateCloseButton("m_CloseBtn", content, kDialogSize);

    panel->m_Content = content;
    panel->m_HeadBtn = head;
    panel->m_HeadImage = headImage;
    panel->m_PlayerName = name;
    panel->m_PlayerId = id;
    panel->m_BravoNum = bravo;
    panel->m_LevelNum = level;
    panel->m_BalanceNum = balance;
    panel->m_BalanceObj = balanceObj;
    panel->m_ExchangeBtn = exchange;
    panel->m_CashOutBtn = cashOut;
    panel->m_CloseBtn = close;
    return root;
}

} // namespace

void PlayerInfoPanel::RegisterPrefab() {
    if (!Prefabs::Has(kPath)) Prefabs::Register(kPath, BuildPanel);
}

void PlayerInfoPanel::Awake() {
    // The editor raises this event after storing a new name or avatar. Opening the editor does not
    // close this panel, so without the subscription the card would go on showing the old values.
    EventManager::Instance().RegisterEvent(EventName::UI_EVENT_MODIFY_NAME_HEAD,
                                           EventDelegateCallback(this, &PlayerInfoPanel::OnModifyNameHead));
}

void PlayerInfoPanel::Start() {
    // Both cash buttons share this listener because they give the same answer: the explanation of
    // the threshold. It captures nothing, so it does not depend on this panel.
    auto exchange = [] { MakeMoneyPanel::ShowExchangeMessage(); };
    if (ButtonTouchEffect* b = m_ExchangeBtn.Get()) b->AddListener(exchange);
    if (ButtonTouchEffect* b = m_CashOutBtn.Get()) b->AddListener(exchange);
    if (ButtonTouchEffect* b = m_HeadBtn.Get())
        b->AddListener([] { UIManager::Instance().ShowUI(ModifyPlayerInfoPanel::kPath, ParamList{}); });
    if (ButtonTouchEffect* b = m_CloseBtn.Get()) b->AddListener([] { UIManager::Instance().CloseUI(kPath); });

    const PlayerDataModule& player = PlayerDataModule::Instance();
    if (Text* t = m_PlayerId.Get()) t->SetText("UID: " + std::to_string(player.UID()));
    if (Text* t = m_BravoNum.Get()) t->SetText(std::to_string(player.IntelligenceNum()));
    if (Text* t = m_LevelNum.Get()) t->SetText(player.CurrentLevel());
    if (Text* t = m_BalanceNum.Get()) t->SetText(MakeMoneyPanel::FormatMoney(player.Balance()));
    // When cash is not available, this hides the row and both buttons. The balance text has been
    // set all the same, so it is right whenever the node is shown.
    if (GameObject* o = m_BalanceObj.Get()) o->SetActive(PlayerDataModule::IsCashAvailable());
    RefreshNameHead();

    if (ButtonTouchEffect* close = m_CloseBtn.Get()) {
        RectTransform& rt = close->transform();
        // The resting position has to be read before the button is moved, as it is the target of
        // the tween. The button starts 150 units to the left, waits there for 0.25 seconds, then
        // slides home in 0.3 seconds and overshoots slightly because of OutBack.
        const float home = rt.anchoredPosition.x;
        rt.anchoredPosition.x = home - kCloseOffset;
        DoAnchorPosX(rt, home, 0.3f)->SetEase(Ease::OutBack)->SetDelay(0.25f);
    }
}

void PlayerInfoPanel::RefreshNameHead() {
    const PlayerDataModule& player = PlayerDataModule::Instance();
    if (Text* t = m_PlayerName.Get()) t->SetText(player.Name());
    if (Image* image = m_HeadImage.Get()) {
        // The stored avatar may come from the server: only a built-in avatar name becomes a resource path.
        const std::string head = player.HeadUrl();
        const std::vector<std::string> known = ModifyPlayerInfoPanel::AvatarNames();
        const bool builtIn = std::find(known.begin(), known.end(), head) != known.end();
        // An unknown avatar name gives a null sprite, and the line below then switches the image
        // object off, leaving just the frame. The same line switches it on again once a later
        // refresh finds a sprite.
        image->SetSprite(builtIn ? Resources::LoadSprite("Textures/head/" + head) : nullptr);
        image->gameObject().SetActive(image->sprite != nullptr);
    }
}

// The event's data is ignored: PlayerDataModule is the source, so it must hold the new values
// before the event is raised.
void PlayerInfoPanel::OnModifyNameHead(const EventInfo& /*info*/) { RefreshNameHead(); }

void PlayerInfoPanel::OnCloseOver() { EventManager::Instance().TriggerEvent(EventName::UI_EVENT_PLAY_HOME_ANI); }
