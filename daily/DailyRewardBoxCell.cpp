/*
 * Runs one card of the reward box from the deal to the payout. Create builds both faces, Start
 * hides the card and connects its buttons, and ShowZMAni shows the front and turns it to the back.
 * A tap then goes through OnClickCard and ShowVideo to OpenReward, which pays and turns the card
 * face up again. If no video is ready, the card marks itself as waiting and AutoPlayAds resumes it
 * when the ready event arrives. The cards never call each other: they send events that the panel
 * answers by switching their buttons.
 */
#include "daily/DailyRewardBoxCell.h"

#include <cmath>
#include <cstdio>

#include "core/EventManager.h"
#include "core/EventName.h"
#include "core/GameManager.h"
#include "core/GameSceneManager.h"
#include "core/MessagePanel.h"
#include "core/Palette.h"
#include "core/TextStyle.h"
#include "core/UiBuild.h"
#include "core/services/Services.h"
#include "data/PlayerDataModule.h"
#include "data/PropType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenShortcuts.h"
#include "puzzle/PropButton.h"
#include "puzzle/PropController.h"
#include "puzzle/WordRegionBase.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/hud/AddCoinInfo.h"
#include "widgets/hud/MoneyButton.h"

using namespace eng;

namespace {

void SetActive(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// The spinner turns while a card waits for its video.
class Spin final : public Component {
public:
    // Unscaled time keeps the spinner turning even if the game's time scale is zero.
    void Update() override { transform().localRotation -= Time::unscaledDeltaTime() * 240.f; }
};

std::string CashText(float num) {
    char buffer[32];
    // Two decimals are always written, so 0.3 becomes "0.30"; a text too long for the buffer would
    // be cut, not overrun it.
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(num));
    return buffer;
}

} // namespace

DailyRewardBoxCell* DailyRewardBoxCell::Create(GameObject* parent, const std::string& name, Vec2 pos) {
    GameObject* root = UiBuild::Node(name, parent, pos, kSize);
    auto* cell = root->AddComponent<DailyRewardBoxCell>();
    cell->CanvasGroup = root->AddComponent<eng::CanvasGroup>();

    Image* light = UiBuild::Picture("Light", root, "Textures/ui/light_rays", {0, 0}, {420, 420});
    light->raycastTarget = false;
    light->gameObject().SetActive(false);
    cell->Light = &light->gameObject();

    // The front holds two alternatives, the reward content and the secret face; RefreshZM shows
    // one of them at a time.
    Image* front = UiBuild::Picture("ZMPanel", root, "Textures/daily/card_front", {0, 0}, kSize);
    front->raycastTarget = false;
    GameObject* content = UiBuild::Fill("ZMContent", &front->gameObject());
    Image* icon = UiBuild::Picture("IconImage", content, cell->MoneySprite, {0, 30}, {160, 160});
    icon->raycastTarget = false;
    Text* num = UiBuild::Label("NumText", content, "", {0, -100}, {230, 80}, TextStyles::Amount.Sized(60));
    num->raycastTarget = false;
    Image* secret = UiBuild::Picture("ZMSecret", &front->gameObject(), "Textures/daily/card_secret", {0, 0}, kSize);
    secret->raycastTarget = false;

    // The back face is itself the button, so BMPanel and BMBtn refer to the same object, and the
    // video badge under it disappears whenever the back is hidden.
    auto* back = ButtonTouchEffect::CreatePicture("BMBtn", root, "Textures/daily/card_back", {0, 0}, kSize);
    back->gameObject().SetName("BMPanel");
    auto* badge = ButtonTouchEffect::CreatePicture("WatchAdsBtn", &back->gameObject(), "Textures/daily/video_badge",
                                                   {0, -96}, {104, 104});
    Image* noLoad = UiBuild::Picture("NoLoadAd", &badge->gameObject(), "Textures/icons/watch_ad", {0, 0}, {64, 64});
    noLoad->raycastTarget = false;
    Image* spinner = UiBuild::Picture("LoadAd", &badge->gameObject(), "Textures/ui/spinner", {0, 0}, {72, 72});
    spinner->raycastTarget = false;
    spinner->gameObject().AddComponent<Spin>();

    cell->IconImage = icon;
    cell->NumText = num;
    cell->ZMPanel = &front->gameObject();
    cell->ZMContent = content;
    cell->ZMSecret = &secret->gameObject();
    cell->BMPanel = &back->gameObject();
    cell->BMBtn = back;
    cell->WatchAdsBtn = badge;
    cell->WatchAds = &badge->gameObject();
    cell->LoadAd = &spinner->gameObject();
    cell->NoLoadAd = &noLoad->gameObject();
    return cell;
}

void DailyRewardBoxCell::Start() {
    // Invisible until ShowZMAni fades the group in.
    if (eng::CanvasGroup* group = CanvasGroup.Get()) group->alpha = 0;
    transform().localScale = {1, 1, 1};
    // Both buttons stay off until the panel has dealt and shuffled the cards, so a card can't be
    // opened while it is moving.
    ControllerBtnEnable(false);
    SetActive(LoadAd.Get(), false);
    SetActive(NoLoadAd.Get(), true);
    RefreshWatchAdsState(false);
    SetActive(ZMContent.Get(), false);
    // The listeners may outlive the card, so they hold a checked reference instead of a bare this.
    Ref<DailyRewardBoxCell> self(this);
    auto click = [self] {
        if (self) self->OnClickCard();
    };
    if (ButtonTouchEffect* b = BMBtn.Get()) b->AddListener(click);
    if (ButtonTouchEffect* b = WatchAdsBtn.Get()) b->AddListener(click);
    EventManager::Instance().RegisterEvent(EventName::ADS_VIDEO_LOAD_READY,
                                           EventDelegateCallback(this, &DailyRewardBoxCell::AutoPlayAds));
}

void DailyRewardBoxCell::ShowZMAni(const RewardCardData& data) {
    RewardData = data;
    // Two running sequences would both write the card's scale.
    if (m_Sequence) m_Sequence->Kill();
    Ref<DailyRewardBoxCell> self(this);
    SequencePtr seq = Tweens::Sequence();
    seq->SetLink(gameObject().Life());
    transform().localScale = {0.6f, 0.6f, 1};
    seq->Insert(0, DoScale(transform(), 1.f, 0.3f));
    if (eng::CanvasGroup* group = CanvasGroup.Get()) seq->Insert(0, DoFade(*group, 1.f, 0.3f));
    seq->InsertCallback(0.15f, [self] {
        if (self) self->Refresh(self->RewardData);
    });
    // Turning about the vertical axis, as the flat screen shows it: the width shrinks to an edge and back.
    seq->Insert(1.8f, DoScale(transform(), Vec3{0, 1, 1}, 0.3f)->SetEase(Ease::Linear));
    // The faces change just before the edge: at 2.05 the width is 1 - 0.25 / 0.3, about a sixth,
    // so the swap is hardly seen.
    seq->InsertCallback(2.05f, [self] {
        if (self) self->RefreshZM(false, false);
    });
    seq->Insert(2.1f, DoScale(transform(), Vec3{1, 1, 1}, 0.3f)->SetEase(Ease::Linear));
    m_Sequence = seq;
}

// Besides filling in icon and amount, this always turns the card to its front; data.IsShow only
// chooses between the reward and the secret face.
void DailyRewardBoxCell::Refresh(const RewardCardData& data) {
    Image* icon = IconImage.Get();
    Text* num = NumText.Get();
    std::string sprite = MoneySprite;
    switch (data.Type) {
    case RewardCardType::RocketProp: sprite = RocketHintSprite; break;
    case RewardCardType::CustomProp: sprite = CustomHintSprite; break;
    case RewardCardType::RandomProp: sprite = RandomHintSprite; break;
    case RewardCardType::Balance: sprite = BalanceSprite; break;
    case RewardCardType::Money: sprite = MoneySprite; break;
    }
    if (icon) {
        icon->SetSpritePath(sprite);
        // The size comes from the new sprite, so this has to follow SetSpritePath; the scale below
        // then brings it down to card size.
        icon->SetNativeSize();
        const float scale = data.Type == RewardCardType::Money ? 0.3f : 0.8f;
        icon->transform().localScale = {scale, scale, 1};
    }
    if (num) {
        // Only cash keeps its cents; other amounts are rounded to a whole number, so 50 reads
        // "+50".
        if (data.Type == RewardCardType::Balance) num->SetText("<size=55>+$ </size>" + CashText(data.Num));
        else num->SetText("+" + std::to_string(static_cast<int>(std::lround(data.Num))));
    }
    RefreshZM(true, data.IsShow);
}

// Front and back are always opposite, and so are content and secret. The last two sit under the
// front, so their state does not matter while the back is up.
void DailyRewardBoxCell::RefreshZM(bool State, bool IsContent) {
    SetActive(ZMPanel.Get(), State);
    SetActive(BMPanel.Get(), !State);
    SetActive(ZMContent.Get(), IsContent);
    SetActive(ZMSecret.Get(), !IsContent);
}

void DailyRewardBoxCell::ControllerBtnEnable(bool enabled) {
    if (ButtonTouchEffect* b = BMBtn.Get()) b->ControllerBtnEnable(enabled);
    if (ButtonTouchEffect* b = WatchAdsBtn.Get()) b->ControllerBtnEnable(enabled);
}

void DailyRewardBoxCell::RefreshWatchAdsState(bool State) { SetActive(WatchAds.Get(), State); }

void DailyRewardBoxCell::ShowVideo() {
    // Cleared before the video starts, so another ready event can't start a second one for this
    // card.
    IsLoadingAd = false;
    GameManager* root = GameManager::Instance();
    if (!root) return;
    Ref<DailyRewardBoxCell> self(this);
    // The card opens only from this callback; with no GameManager the method returns and the card
    // stays closed.
    root->ShowVideo(
        [self] {
            if (self) self->OpenReward();
        },
        kPlacement);
}

void DailyRewardBoxCell::OnClickCard() {
    if (IsShow) return;
    if (Services::Ads().IsRewardAdReady()) {
        ShowVideo();
        return;
    }
    // No video yet: every card waits, this one with a spinner, until one is ready.
    EventManager::Instance().TriggerEvent(EventName::DAILY_REWARD_BOX_CARD_BTN_STATE, false);
    // The flag is never reset, so the icon gives way to the spinner once per card; OpenReward
    // switches them back.
    if (!m_ShownSpinner) {
        m_ShownSpinner = true;
        SetActive(NoLoadAd.Get(), false);
        SetActive(LoadAd.Get(), true);
    }
    IsLoadingAd = true;
    MessagePanel::Show(kNotReadyMessage);
}

// Every active card hears the ready event and re-enables the buttons, which is harmless when
// repeated. Only the card that was tapped has IsLoadingAd set and goes on to its video.
void DailyRewardBoxCell::AutoPlayAds(const EventInfo&) {
    if (!gameObject().activeInHierarchy()) return;
    EventManager::Instance().TriggerEvent(EventName::DAILY_REWARD_BOX_CARD_BTN_STATE, true);
    if (IsLoadingAd && !IsShow) ShowVideo();
}

void DailyRewardBoxCell::OpenReward() {
    // Keeps a second callback from paying the same card twice.
    if (IsShow) return;
    // Set before the event goes out, because the panel's handlers skip cards that are already
    // open.
    IsShow = true;
    EventManager::Instance().TriggerEvent(EventName::DAILY_REWARD_BOX_CLICK_CARD);
    SetActive(NoLoadAd.Get(), true);
    SetActive(LoadAd.Get(), false);
    RefreshWatchAdsState(false);
    ControllerBtnEnable(false);
    // Paid in the call that opens it; the turn is for show.
    Pay();
    // Stops a deal animation that might still be running from turning the card back over.
    if (m_Sequence) m_Sequence->Kill();
    Ref<DailyRewardBoxCell> self(this);
    SequencePtr seq = Tweens::Sequence();
    seq->SetLink(gameObject().Life());
    seq->Append(DoScale(transform(), Vec3{0, 1, 1}, 0.2f)->SetEase(Ease::Linear));
    seq->AppendCallback([self] {
        if (!self) return;
        // A copy marked as shown makes Refresh display the reward even on the card that was dealt
        // secret, leaving RewardData as dealt. It runs when the width is zero, so the change of
        // face is not visible.
        RewardCardData shown = self->RewardData;
        shown.IsShow = true;
        self->Refresh(shown);
        SetActive(self->Light.Get(), true);
    });
    seq->Append(DoScale(transform(), Vec3{1, 1, 1}, 0.2f)->SetEase(Ease::Linear));
    m_Sequence = seq;
}

// Coins and cash return from the switch; the three hint types fall through to the shared code
// below it, with RandomHint as the default.
void DailyRewardBoxCell::Pay() {
    // Read before the turn begins, so the flying reward starts at the icon, or at the card's
    // centre if there is no icon.
    const Vec2 at = IconImage ? IconImage->transform().position() : transform().position();
    const Vec3 from{at.x, at.y, 0};
    const int count = static_cast<int>(std::lround(RewardData.Num));
    switch (RewardData.Type) {
    case RewardCardType::Money: MoneyButton::PayCoins(from, count); return;
    case RewardCardType::Balance:
        // Uses the unrounded amount: count would turn 0.30 into 0.
        PlayerDataModule::Instance().UpdateBalance(static_cast<double>(RewardData.Num));
        EventManager::Instance().TriggerEvent(EventName::UI_EVENT_BALANCE_ANIMATION,
                                              AddBalanceInfo(from, static_cast<double>(RewardData.Num)));
        return;
    default: break;
    }
    PropType kind = PropType::RandomHint;
    Ref<GameObject> target;
    WordRegionBase* board = WordRegionBase::Instance();
    if (RewardData.Type == RewardCardType::CustomProp) {
        kind = PropType::CustomHint;
        if (board) target = board->m_CustomHintBtn;
    } else if (RewardData.Type == RewardCardType::RocketProp) {
        kind = PropType::RocketHint;
        if (board) target = board->m_RocketHintBtn;
    } else if (board) {
        target = board->m_RandomBtn;
    }
    // The hint is credited whatever the scene; the checks below only decide whether it also flies
    // to its button.
    PropController::Instance().AddProp(kind, count, true);
    const bool inDaily = GameSceneManager::Instance().currentSceneName == "DailyGame";
    // A missing, destroyed or inactive button gives null and skips the animation.
    PropButton* button = target && target->activeInHierarchy() ? target->GetComponent<PropButton>() : nullptr;
    if (inDaily && button) button->StartAddAnimation(from, 1, nullptr, true);
}
