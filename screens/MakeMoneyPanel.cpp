/*
 * Builds the cash dialog in code and runs it in one of two modes: showing the current balance, or
 * crediting a new amount. BuildPanel creates the controls and hands them to the component, OnShow
 * reads the parameters, moves the balance and fills the texts, and Start wires the buttons and
 * plays the credit effects. OnShow has to run before Start, because Start takes the mode and the
 * amount from the fields OnShow sets. When a crediting dialog has closed, OnCloseOver may show an
 * interstitial ad.
 */
#include "screens/MakeMoneyPanel.h"

#include <cmath>
#include <cstdio>

#include "core/MessagePanel.h"
#include "core/Palette.h"
#include "core/ParseNumber.h"
#include "core/PlayerPrefsUtil.h"
#include "core/StoredKeys.h"
#include "core/UIManager.h"
#include "core/UiBuild.h"
#include "core/services/Services.h"
#include "data/DataModule.h"
#include "data/PlayerDataModule.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenShortcuts.h"
#include "widgets/ButtonTouchEffect.h"

using namespace eng;

namespace {

constexpr Vec2 kDialogSize{900, 1100};

// Replaces every occurrence of `what`, which must not be empty. The search resumes after the
// inserted text, so a replacement that contains `what` is not expanded again.
std::string Replace(std::string text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

GameObject* BuildPanel(GameObject* parent) {
    GameObject* root = GameObject::Create("MakeMoneyPanel", parent);
    root->transform().Stretch();
    auto* panel = root->AddComponent<MakeMoneyPanel>();
    panel->UiType = UIType::Dailog;
    panel->ShowType = PanelShowType::Largen;
    UiBuild::DialogParts dialog =
        UiBuild::Dialog(root, {0, 0}, kDialogSize, "Textures/ui/ribbon_gold", "MY CASH", Palette::GoldOutline);
    GameObject* content = dialog.content;
    UiBuild::Picture("Note", content, "Textures/icons/banknote", {0, 300}, {260, 170})->raycastTarget = false;
    Text* big = UiBuild::Label("m_MoneyBigText", content, "$0.00", {0, 120}, {700, 150},
                               TextStyles::Amount.Sized(120).Colored(Palette::PrizeGold));
    big->raycastTarget = false;

    // The two tip nodes share one place in the layout. OnShow turns exactly one of them on, so
    // their texts never overlap.
    GameObject* common = UiBuild::Node("m_CommonTipNode", content, {0, -20}, {780, 100});
    Text* next = UiBuild::Label("m_NextMakeMoneyLevel", common, "", {0, 0}, {780, 90}, TextStyles::Body.Sized(44));
    next->bestFit = true;
    next->minSize = 26;
    GameObject* added = UiBuild::Node("m_AddBalanceTipNode", content, {0, -20}, {780, 100});
    Text* red = UiBuild::Label("m_MoneyRedText", added, "", {0, 0}, {780, 90},
                               TextStyles::Body.Sized(48).Colored(Palette::CashRed));
    red->wrap = false;

    Text* tip = UiBuild::Label("m_CashOutTip", content, "", {0, -150}, {800, 130}, TextStyles::Body.Sized(34));
    tip->bestFit = true;
    tip->minSize = 22;

    ButtonTouchEffect* exchange =
        ButtonTouchEffect::CreateLabeled("m_ExchangeBtn", content, "Textures/ui/btn_blue", {-200, -360}, {360, 140}, "EXCHANGE");
    ButtonTouchEffect* cashOut =
        ButtonTouchEffect::CreateLabeled("m_CashOutBtn", content, "Textures/ui/btn_green", {200, -360}, {360, 140}, "CASH OUT");
    ButtonTouchEffect* close = ButtonTouchEffect::CreateCloseButton("m_CloseBtn", content, kDialogSize);

    auto* burst = UiBuild::Node("m_MoneyFullParticle", content, {0, 120}, {10, 10})->AddComponent<ParticleBurst>();
    burst->sprite = Resources::LoadSprite("Textures/fx/sparkle_gold");
    burst->count = 36;
    burst->speedMin = 300;
    burst->speedMax = 800;
    burst->gravity = {0, -600};
    burst->startSize = 50;
    burst->endSize = 6;

    // OnShow and Start reach the controls only through these references, and skip a control whose
    // reference is null.
    panel->m_Content = content;
    panel->m_MoneyBigText = big;
    panel->m_CommonTipNode = common;
    panel->m_AddBalanceTipNode = added;
    panel->m_MoneyRedText = red;
    panel->m_NextMakeMoneyLevel = next;
    panel->m_CashOutTip = tip;
    panel->m_ExchangeBtn = exchange;
    panel->m_CashOutBtn = cashOut;
    panel->m_CloseBtn = close;
    panel->m_MoneyFullParticle = burst;
    return root;
}

// Reads the amount from a loosely typed parameter. any_cast matches the exact type only, so each
// accepted type is tried in turn; anything else, such as a long or a string literal held as const
// char*, counts as 0.
double AmountOf(const std::any& value) {
    if (const auto* d = std::any_cast<double>(&value)) return *d;
    if (const auto* f = std::any_cast<float>(&value)) return *f;
    if (const auto* i = std::any_cast<int>(&value)) return *i;
    if (const auto* s = std::any_cast<std::string>(&value)) return ParseNumberOr(*s, 0.0);
    return 0;
}

// The mode may arrive as the enum or as its int value; any other type gives 0.
int TypeOf(const std::any& value) {
    if (const auto* i = std::any_cast<int>(&value)) return *i;
    if (const auto* t = std::any_cast<MakeMoneyShowType>(&value)) return static_cast<int>(*t);
    return 0;
}

} // namespace

void MakeMoneyPanel::RegisterPrefab() {
    // The check lets this be called repeatedly without registering the builder twice.
    if (!Prefabs::Has(kPath)) Prefabs::Register(kPath, BuildPanel);
}

// Works in whole cents, so rounding carries into the dollars: 1.999 becomes 200 cents and prints
// "$2.00". The sign is printed separately because -50 cents has 0 whole dollars, which would lose
// the minus; it prints "$-0.50".
std::string MakeMoneyPanel::FormatMoney(double amount) {
    const long long cents = std::llround(amount * 100.0);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "$%s%lld.%02lld", cents < 0 ? "-" : "", std::llabs(cents) / 100,
                  std::llabs(cents) % 100);
    return buffer;
}

// The threshold is stored as text; text that doesn't parse gives 0, which any balance of zero or
// more then meets.
int MakeMoneyPanel::CashThreshold() { return ParseNumberOr(PlayerPrefsUtil::GetString(StoredKeys::CashTotal, ""), 0); }

std::string MakeMoneyPanel::ExchangeMessage(double balance, int threshold) {
    // A balance equal to the threshold already counts as reached: with a threshold of 100, 100.0
    // passes and 99.99 does not.
    if (balance >= threshold) return kLimitReached;
    return "<size=50>You need to have $" + std::to_string(threshold) +
           " to exchange Amazon Gift Card or cash out with PayPal</size>";
}

void MakeMoneyPanel::ShowExchangeMessage() {
    MessagePanel::Show(ExchangeMessage(PlayerDataModule::Instance().Balance(), CashThreshold()));
}

std::string MakeMoneyPanel::NextLevelTip(int balanceLevel, int stepLevel) {
    // Both ends count: balance level 3 with the next step at 5 gives 5 - 3 + 1 = 3, "3 levels left
    // to get more!". The plural is used only above 1.
    const int n = stepLevel - balanceLevel + 1;
    return std::to_string(n) + " level" + (n > 1 ? "s" : "") + " left to get more!";
}

// Decides whether an ad follows at this level. Above 30 the answer is yes whatever the settings
// say. Up to 30 the level must be past startLevel; a step of 0 turns ads off and also keeps the
// modulo from dividing by zero, and -1 means every level. With startLevel 5 and step 3, level 6
// shows an ad and level 7 does not.
bool MakeMoneyPanel::InterFollows(int level, int startLevel, int step) {
    if (level > 30) return true;
    if (level <= startLevel || step == 0) return false;
    return step == -1 || level % step == 0;
}

void MakeMoneyPanel::OnShow(const ParamList& Parm) {
    // Without parameters the dialog opens in balance mode. An amount is read only in crediting
    // mode, and a missing one counts as 0.
    IsAddBalance = !Parm.empty() && TypeOf(Parm[0]) == static_cast<int>(MakeMoneyShowType::AddBalance);
    m_Added = IsAddBalance && Parm.size() > 1 ? AmountOf(Parm[1]) : 0;
    // A damaged or negative amount credits nothing.
    if (!(m_Added > 0) || !std::isfinite(m_Added)) m_Added = 0;
    if (GameObject* node = m_AddBalanceTipNode.Get()) node->SetActive(IsAddBalance);
    if (GameObject* node = m_CommonTipNode.Get()) node->SetActive(!IsAddBalance);
    if (Text* tip = m_CashOutTip.Get()) tip->SetText(Replace(ExchangeStr, "{0}", std::to_string(CashThreshold())));
    PlayerDataModule& player = PlayerDataModule::Instance();
    if (IsAddBalance) {
        // Credit, level and upload together, as the dialog opens.
        player.UpdateBalance(m_Added);
        // This runs on each crediting OnShow, so showing the dialog twice credits twice. The
        // balance is updated before the red text below reads it, so that text includes the new
        // amount.
        player.SetBalanceLevel(player.BalanceLevel() + 1);
        Services::GameServer().UploadBalance();
        if (Text* big = m_MoneyBigText.Get()) big->SetText(FormatMoney(m_Added));
        if (Text* red = m_MoneyRedText.Get()) red->SetText("BALANCE " + FormatMoney(player.Balance()));
    } else {
        if (Text* big = m_MoneyBigText.Get()) big->SetText(FormatMoney(player.Balance()));
        if (Text* next = m_NextMakeMoneyLevel.Get()) {
            std::string text;
            if (DataModule::CheckInstance()) {
                const CashStep step = DataModule::Instance().NextCash(player.BalanceLevel());
                // The tip stays empty when there is no data module or no further step with a
                // positive level.
                if (step.level > 0) text = NextLevelTip(player.BalanceLevel(), step.level);
            }
            next->SetText(text);
        }
    }
}

void MakeMoneyPanel::Start() {
    // Both buttons lead to the same message, which reads the balance and threshold at the moment
    // of the tap.
    auto exchange = [] { ShowExchangeMessage(); };
    if (ButtonTouchEffect* b = m_ExchangeBtn.Get()) b->AddListener(exchange);
    if (ButtonTouchEffect* b = m_CashOutBtn.Get()) b->AddListener(exchange);
    if (ButtonTouchEffect* b = m_CloseBtn.Get()) b->AddListener([] { UIManager::Instance().CloseUI(kPath); });
    if (IsAddBalance) {
        if (ParticleBurst* burst = m_MoneyFullParticle.Get()) burst->Play();
        // The credited amount counts up from zero.
        if (Text* big = m_MoneyBigText.Get()) {
            Ref<Text> text = big;
            // The counter is shared by the tween's getter and setter, which outlive this function.
            // The text is held as a Ref and checked on each step because it may be destroyed while
            // the count runs.
            auto counter = std::make_shared<float>(0.f);
            const float target = static_cast<float>(m_Added);
            Tweens::To([counter] { return *counter; },
                       [counter, text](float v) {
                           *counter = v;
                           if (Text* t = text.Get()) t->SetText(FormatMoney(v));
                       },
                       target, 0.8f)
                ->SetLink(big->gameObject().Life())
                ->OnComplete([text, target] {
                    // Writes the final amount once more, so the display ends on the target
                    // whatever the last step produced.
                    if (Text* t = text.Get()) t->SetText(FormatMoney(target));
                });
        }
    }
}

void MakeMoneyPanel::OnCloseOver() {
    // Closing the plain balance view never leads to an ad. A current level that doesn't parse
    // counts as 0.
    if (!IsAddBalance) return;
    const int level = ParseNumberOr(PlayerDataModule::Instance().CurrentLevel(), 0);
    const IRemoteSettings& remote = Services::RemoteSettings();
    if (InterFollows(level, remote.InterstitalAdStartLevel(), remote.InterstitalAdStep()))
        Services::Ads().ShowInter(kInterPlacement, nullptr);
}
