/*
 * Runs the reward box dialog: the gift flies in, three cards are dealt, shuffled and opened one by
 * one, and the dialog closes. Start draws the rewards with FillReward and starts ShowGiftAni,
 * which hands over to the ShowCardAni routine; only at the end of that routine do the card buttons
 * and the close button work. From then on the cards drive the panel through events: ClickCard
 * counts the opened ones and closes after the last, and RefreshCardBtnEnable switches the
 * remaining ones while a video is awaited. CardList and RewardDataList are matched by index.
 */
#include "daily/DailyRewardBoxPanel.h"

#include <cmath>

#include "core/EventManager.h"
#include "core/EventName.h"
#include "core/Palette.h"
#include "core/PlayerPrefsUtil.h"
#include "core/StoredKeys.h"
#include "core/TextStyle.h"
#include "core/UIManager.h"
#include "core/UiBuild.h"
#include "core/Util.h"
#include "core/services/AnalyticsManager.h"
#include "daily/DailyRewardBoxCell.h"
#include "data/AudioModule.h"
#include "data/PlayerDataModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenShortcuts.h"
#include "widgets/ButtonTouchEffect.h"

using namespace eng;

namespace {

// Cards are 250 wide, so neighbours are 50 apart and the three stand at -300, 0 and 300.
constexpr float kCardSpacing = 300;

ParticleBurst* Burst(const std::string& name, GameObject* parent, const std::string& sprite, int count) {
    auto* burst = UiBuild::Node(name, parent, {0, 0}, {10, 10})->AddComponent<ParticleBurst>();
    burst->sprite = Resources::LoadSprite(sprite);
    burst->count = count;
    burst->gravity = {0, -400};
    burst->startSize = 56;
    return burst;
}

// Starts hidden and ignores touches, so it never blocks what lies behind it.
GameObject* Tip(const std::string& name, GameObject* parent, const std::string& text) {
    Image* tip = UiBuild::Picture(name, parent, "Textures/ui/toast_bg", {0, -480}, {860, 200});
    tip->raycastTarget = false;
    Text* t = UiBuild::Label("Text", &tip->gameObject(), text, {0, 0}, {800, 180}, TextStyles::Body.Sized(40).Colored(Palette::White));
    t->raycastTarget = false;
    tip->gameObject().SetActive(false);
    return &tip->gameObject();
}

GameObject* BuildPanel(GameObject* parent) {
    GameObject* root = GameObject::Create("DailyRewardBoxPanel", parent);
    root->transform().Stretch();
    auto* panel = root->AddComponent<DailyRewardBoxPanel>();
    panel->UiType = UIType::Dailog;
    panel->ShowType = PanelShowType::None;
    // Closed by its button once the cards are dealt.
    panel->EscapeType = WindowEscapeType::None;

    // Covers the screen and takes the taps that hit nothing else; they only hide the tips and do
    // not close the dialog.
    Image* mask = UiBuild::Fill("BackgroundBtn", root)->AddComponent<Image>();
    mask->color = Palette::DialogMask;
    mask->gameObject().AddComponent<Button>();
    panel->BackgroundBtn = mask->gameObject().AddComponent<ButtonTouchEffect>();

    GameObject* content = UiBuild::Node("m_Content", root, {0, 0}, {1080, 1400});
    panel->m_Content = content;
    Image* ribbon = UiBuild::Picture("Ribbon", content, "Textures/ui/ribbon_gold", {0, 420}, {760, 150});
    ribbon->raycastTarget = false;
    Text* title = UiBuild::Label("Title", &ribbon->gameObject(), "REWARD BOX", {0, 14}, {600, 100},
                                 TextStyles::DialogTitle.Outlined(Palette::AmberOutline));
    title->raycastTarget = false;
    Text* hint = UiBuild::Label("Hint", content, "Pick a card to open it!", {0, -200}, {900, 80},
                                TextStyles::Body.Sized(46).Colored(Palette::White));
    hint->raycastTarget = false;

    // An empty marker: its position is where the gift lands.
    GameObject* target = UiBuild::Node("RewardCG", content, {0, 200}, {10, 10});
    panel->RewardCG = target;
    GameObject* cards = UiBuild::Node("CardGroup", content, {0, 40}, {1000, 400});
    panel->CardGroup = cards;
    // Three cards, matching the three rewards FillReward returns.
    for (int i = 0; i < 3; ++i)
        panel->CardList.push_back(DailyRewardBoxCell::Create(cards, "Card" + std::to_string(i + 1), {(i - 1) * kCardSpacing, 0}));

    Image* gift = UiBuild::Picture("GiftObj", root, "Textures/daily/reward_box", {0, 0}, {260, 260});
    gift->raycastTarget = false;
    panel->GiftObj = &gift->gameObject();
    panel->GiftParticle = Burst("GiftParticle", &gift->gameObject(), "Textures/fx/sparkle_gold", 26);
    panel->GiftLightParticle = Burst("GiftLightParticle", &gift->gameObject(), "Textures/fx/sparkle_gold", 12);

    auto* tipBtn = ButtonTouchEffect::CreatePicture("TipBtn", content, "Textures/ui/btn_round_blue", {-440, 600}, {100, 100});
    Text* q = UiBuild::Label("Label", &tipBtn->gameObject(), "?", {0, 4}, {90, 90}, TextStyles::ButtonLabel.Sized(64));
    q->raycastTarget = false;
    panel->TipBtn = tipBtn;
    panel->TipPanel1 = Tip("TipPanel1", content, "Watch a short video to open a card: coins, hints or cash!");
    panel->TipPanel2 = Tip("TipPanel2", content, "Watch a short video to open a card: coins or hints!");

    auto* close = ButtonTouchEffect::CreatePicture("CloseBtn", content, "Textures/ui/btn_round_close", {440, 600}, {110, 110});
    Image* x = UiBuild::Picture("Icon", &close->gameObject(), "Textures/icons/close", {0, 0}, {70, 70});
    x->raycastTarget = false;
    // Stays hidden until ShowCardAni has finished.
    close->gameObject().SetActive(false);
    panel->CloseBtn = close;
    return root;
}

} // namespace

void DailyRewardBoxPanel::RegisterPrefab() {
    if (!Prefabs::Has(kPath)) Prefabs::Register(kPath, BuildPanel);
}

// A missing value counts as 0, and a negative stored one is raised to 0.
int DailyRewardBoxPanel::NoRewardBalanceDays() { return std::max(0, PlayerPrefsUtil::GetInt(StoredKeys::NoRewardBalanceDays, 0)); }

void DailyRewardBoxPanel::SetNoRewardBalanceDays(int days) { PlayerPrefsUtil::SetInt(StoredKeys::NoRewardBalanceDays, days); }

// Draws three rewards and stores the new cash counter, so each call has a lasting effect and
// should happen once per dialog. RewardPool needs at least three entries.
std::vector<RewardCardData> DailyRewardBoxPanel::FillReward(bool cashAvailable) {
    // A copy is shuffled, so the pool itself keeps its order.
    std::vector<int> pool = RewardPool;
    Util::Reshuffle(pool);
    int d = NoRewardBalanceDays();
    // The chance grows by one kCashStep with every draw that gave no cash and is capped at 1: with
    // a stored 2 it is three steps.
    const double bound = std::min((d + 1) * kCashStep, 1.0);
    std::vector<int> picked;
    bool cash = false;
    // When cash is unavailable the other branch runs and still raises the counter, so the chance
    // keeps building up.
    if (Random::value() <= bound && cashAvailable) {
        picked = {pool[0], pool[1]};
        cash = true;
        // A cash card starts the count again.
        d = 0;
    } else {
        picked = {pool[0], pool[1], pool[2]};
        d += 1;
    }
    SetNoRewardBalanceDays(d);

    std::vector<RewardCardData> cards;
    for (int value : picked) {
        RewardCardData card;
        // A positive pool value is an amount of coins. Zero or below is taken as the number of a
        // RewardCardType, so pool and enum must change together; such a card is worth one piece.
        if (value > 0) {
            card.Type = RewardCardType::Money;
            card.Num = static_cast<float>(value);
        } else {
            card.Type = static_cast<RewardCardType>(value);
            card.Num = 1;
        }
        cards.push_back(card);
    }
    if (cash) {
        RewardCardData card;
        card.Type = RewardCardType::Balance;
        // Nearest cent, ties to even (the default rounding mode).
        card.Num = static_cast<float>(std::nearbyint(Random::Range(kCashMin, kCashMax) * 100.0) / 100.0);
        cards.push_back(card);
    }
    // Without this the cash card would always be last.
    Util::Reshuffle(cards);
    const int secret = Random::Range(0, 3);
    // Both branches above end with exactly three cards, which this loop relies on; the one at the
    // secret index is dealt face down.
    for (int i = 0; i < 3; ++i) cards[static_cast<size_t>(i)].IsShow = i != secret;
    return cards;
}

void DailyRewardBoxPanel::OnShow(const ParamList& Parm) {
    GameObject* gift = GiftObj.Get();
    if (!gift || Parm.empty()) return;
    // The pointer form of any_cast gives null on another type instead of throwing, so only a
    // Ref<GameObject> is accepted; a raw pointer would be ignored.
    if (const auto* marker = std::any_cast<Ref<GameObject>>(&Parm[0]); marker && *marker) {
        // The jump in ShowGiftAni starts wherever the gift stands, so this makes it rise from the
        // box on the board.
        gift->transform().SetPosition((*marker)->transform().position());
        const float s = (*marker)->transform().localScale.x;
        gift->transform().localScale = {s, s, 1};
    }
}

void DailyRewardBoxPanel::Start() {
    EventManager& bus = EventManager::Instance();
    bus.RegisterEvent(EventName::DAILY_REWARD_BOX_CLICK_CARD, EventDelegateCallback(this, &DailyRewardBoxPanel::ClickCard));
    bus.RegisterEvent(EventName::DAILY_REWARD_BOX_CARD_BTN_STATE,
                      EventDelegateCallback(this, &DailyRewardBoxPanel::RefreshCardBtnEnable));
    Ref<DailyRewardBoxPanel> self(this);
    if (ButtonTouchEffect* b = CloseBtn.Get())
        b->AddListener([self] {
            if (self) self->ClickCloseBtn();
        });
    if (ButtonTouchEffect* b = TipBtn.Get())
        b->AddListener([self] {
            if (!self) return;
            const bool cash = PlayerDataModule::IsCashAvailable();
            // Exactly one tip is shown, so cash is mentioned only where it can be won.
            if (self->TipPanel1) self->TipPanel1->SetActive(cash);
            if (self->TipPanel2) self->TipPanel2->SetActive(!cash);
        });
    if (ButtonTouchEffect* b = BackgroundBtn.Get())
        b->AddListener([self] {
            if (!self) return;
            if (self->TipPanel1) self->TipPanel1->SetActive(false);
            if (self->TipPanel2) self->TipPanel2->SetActive(false);
        });
    if (GameObject* cards = CardGroup.Get()) cards->SetActive(false);
    if (GameObject* gift = GiftObj.Get()) gift->SetActive(true);
    // Drawn before the animation starts, because ShowCardAni reads the list.
    RewardDataList = FillReward(PlayerDataModule::IsCashAvailable());
    ShowGiftAni();
}

void DailyRewardBoxPanel::ShowGiftAni() {
    GameObject* gift = GiftObj.Get();
    GameObject* target = RewardCG.Get();
    if (ParticleBurst* p = GiftParticle.Get()) p->Play();
    if (ParticleBurst* p = GiftLightParticle.Get()) p->Play();
    // Without a gift or a landing point the cards are dealt at once; otherwise the close button
    // would never appear.
    if (!gift || !target) {
        StartRoutine(ShowCardAni());
        return;
    }
    RectTransform& rt = gift->transform();
    rt.localScale = {0.2f, 0.2f, 1};
    const Vec2 end = target->transform().position();
    Ref<GameObject> g(gift);
    Ref<DailyRewardBoxPanel> self(this);
    SequencePtr seq = Tweens::Sequence();
    seq->SetLink(gameObject().Life());
    // The jump takes 0.5 s and the growth 0.2 s side by side; after a further 0.2 s, at 0.7 s, the
    // gift disappears and the deal begins.
    seq->Insert(0, Tweens::Jump([g] { return g ? Vec3(g->transform().position()) : Vec3{}; },
                                [g](Vec3 v) {
                                    if (g) g->transform().SetPosition(v.xy());
                                },
                                Vec3(end), 1.f, 1, 0.5f));
    seq->Insert(0, DoScale(rt, 1.f, 0.2f));
    seq->AppendInterval(0.2f);
    seq->AppendCallback([self, g] {
        if (g) g->SetActive(false);
        if (self) self->StartRoutine(self->ShowCardAni());
    });
}

Routine DailyRewardBoxPanel::ShowCardAni() {
    co_await NextFrame{};
    if (GameObject* cards = CardGroup.Get()) cards->SetActive(true);
    // Stops at the shorter list; each card starts 0.08 s after the one before.
    for (size_t i = 0; i < CardList.size() && i < RewardDataList.size(); ++i) {
        if (DailyRewardBoxCell* card = CardList[i].Get()) card->ShowZMAni(RewardDataList[i]);
        co_await Seconds{0.08f};
    }
    // The last card's turn takes 2.4 s from its deal, and 2.58 s have passed when this wait ends,
    // so all cards are face down.
    co_await Seconds{2.5f};
    std::vector<Vec2> places;
    for (auto& card : CardList) places.push_back(card ? card->transform().anchoredPosition : Vec2{});
    if (CardList.size() == 3) {
        // The outer cards slide onto the middle one, which stays where it is.
        for (size_t i : {size_t{0}, size_t{2}})
            if (CardList[i]) DoAnchorPos(CardList[i]->transform(), places[1], 0.2f)->SetLink(CardList[i]->Life());
    }
    co_await Seconds{0.5f};
    // Only the places are shuffled, not the cards: {0, 300, -300} sends the first card to the
    // middle, the second right and the third left. Each card keeps its reward.
    Util::Reshuffle(places);
    for (size_t i = 0; i < CardList.size(); ++i)
        if (CardList[i]) DoAnchorPos(CardList[i]->transform(), places[i], 0.2f)->SetLink(CardList[i]->Life());
    // Longer than the 0.2 s slide, so no card can be tapped while moving.
    co_await Seconds{0.3f};
    for (auto& card : CardList) {
        if (!card) continue;
        card->ControllerBtnEnable(!card->IsShow);
        card->RefreshWatchAdsState(!card->IsShow);
    }
    if (ButtonTouchEffect* close = CloseBtn.Get()) close->gameObject().SetActive(true);
    // Leaving is allowed only now that the deal is complete, together with the close button.
    EscapeType = WindowEscapeType::Close;
    m_Dealt = true;
}

void DailyRewardBoxPanel::ClickCard(const EventInfo&) {
    ClickCardIndex += 1;
    if (ClickCardIndex > 2) {
        // Held at 3, so the reported index never goes above the number of cards.
        ClickCardIndex = 3;
        // Dropping an earlier wait leaves a single pending close.
        m_CloseRoutine.Stop();
        m_CloseRoutine = StartRoutine(CloseLater());
    }
    AnalyticsManager::Instance().SendEvent("Daily_Open_Card_Index", std::to_string(ClickCardIndex));
}

Routine DailyRewardBoxPanel::CloseLater() {
    // Leaves time for the last card's 0.4 s turn to be seen.
    co_await Seconds{1.f};
    ClickCloseBtn();
}

void DailyRewardBoxPanel::RefreshCardBtnEnable(const EventInfo& info) {
    // An event without a bool value is ignored.
    const bool* state = std::any_cast<bool>(&info.Value);
    if (!state) return;
    for (auto& card : CardList)
        if (card && !card->IsShow) card->ControllerBtnEnable(*state);
}

void DailyRewardBoxPanel::ClickCloseBtn() {
    // Closes by the same path the template is registered under, and does nothing if the UI manager
    // does not exist.
    if (UIManager::CheckInstance()) UIManager::Instance().CloseUI(kPath);
}
