// The complete screen's rewards and ads: the reward box's prize, the bonus-word flight into the piggy bank, the
// piggy bank's video, the cash step and the interstitial.
#include <any>

#include "core/EventManager.h"
#include "core/EventName.h"
#include "core/GameManager.h"
#include "core/PanelPaths.h"
#include "core/UIManager.h"
#include "core/Util.h"
#include "core/services/Services.h"
#include "data/PlayerDataModule.h"
#include "data/TaskType.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenShortcuts.h"
#include "puzzle/GameCompletePanel.h"
#include "puzzle/PropController.h"
#include "core/GameManager.h"
#include "core/MessagePanel.h"
#include "data/AudioModule.h"
#include "widgets/hud/AddCoinInfo.h"

using namespace eng;

namespace {

void OpenMakeMoneyPanel(const ParamList& params) {
    // Without a UIManager the request is dropped, so callers need no check of their own.
    if (UIManager::CheckInstance()) UIManager::Instance().ShowUI(PanelPaths::MakeMoney, params);
}

} // namespace

// Draws the prize and stores its worth at once. The draw can be random, so m_Reward keeps the
// result and ConfirmReward reads it back; drawing again there could show a prize other than the
// one paid. This must therefore run before ConfirmReward.
void GameCompletePanel::CreditReward() {
    m_Reward = CompleteRules::ChooseReward(gameScenery.sceneryId);
    // Credited with the level's completion, in the same commit: the box that opens later only shows it.
    if (m_Reward.kind == BoxReward::Kind::Hint) {
        PropController::Instance().AddProp(m_Reward.prop, m_Reward.count, false);
    } else {
        PlayerDataModule::Instance().UpdateMoney(m_Reward.count, false);
    }
}

// Shows the prize CreditReward has already stored. A hint prize fires its count-change event now,
// a coin prize sends coins flying after a delay, and neither branch calls AddProp or UpdateMoney
// again.
void GameCompletePanel::ConfirmReward() {
    m_BoxOpened = true;
    if (m_Reward.kind == BoxReward::Kind::Hint) {
        PropController::Instance().GetProp(m_Reward.prop).OnPropCountChange.Invoke();
    } else {
        // Not tied to the screen: the counter catches up even if the player moves on before the coins fly.
        const Vec3 from = m_View.m_RewardImage ? Vec3(m_View.m_RewardImage->transform().position()) : Vec3{};
        const int coins = m_Reward.count;
        // The delayed call captures copies of the position and amount, not the panel, and checks
        // that the event manager still exists. If nothing listens for the coin animation, a plain
        // refresh event updates the money counter instead.
        Tweens::Delay(kRewardCoinDelay, [from, coins] {
            if (!EventManager::CheckInstance()) return;
            EventManager& bus = EventManager::Instance();
            if (bus.HasEvent(EventName::UI_EVENT_COIN_ANIMATION))
                bus.TriggerEvent(EventName::UI_EVENT_COIN_ANIMATION, AddCoinInfo(from, coins, false));
            else
                bus.TriggerEvent(EventName::UI_EVENT_REFRESH_MONEY_NUM);
        });
    }
    if (Text* t = m_View.m_RewardNumber.Get()) t->SetText(CompleteRules::RewardText(m_Reward));
    if (Image* image = m_View.m_RewardImage.Get()) {
        // The native size comes from the sprite, so the path must be set first and the halving
        // must come last. The holder built in CompleteView is scaled by 2, so coins end up at
        // native size and hint pictures at twice that.
        image->SetSpritePath("Textures/reward/" + m_Reward.picture);
        image->SetNativeSize();
        if (m_Reward.kind == BoxReward::Kind::Coins) image->transform().SetSize(image->transform().size() * 0.5f);
    }
}

// ----- Bonus words and piggy bank -------------------------------------------------------------------------

void GameCompletePanel::FlyExtraRewardAni(std::function<void()> Callback) {
    if (GameObject* piggy = m_View.m_PiggyBankBtn.Get()) {
        // A piggy bank already paid stays away.
        piggy->SetActive(!m_PiggyPaid);
        Track(Tweens::Sequence())->Append(DoScale(piggy->transform(), 1, 0.3f)->SetEase(Ease::OutBack));
    }
    // With no bonus words there is no flight to wait for, so the callback runs before this call
    // returns; otherwise FlyExtraRoutine runs it at its end.
    if (extralNum <= 0) {
        if (Callback) Callback();
        return;
    }
    StartRoutine(FlyExtraRoutine(std::move(Callback)));
}

// The callback is taken by value so that the coroutine's frame owns it across the waits; a
// reference could dangle after the first co_await.
Routine GameCompletePanel::FlyExtraRoutine(std::function<void()> Callback) {
    if (GameObject* icon = m_View.m_ExtralIcon.Get())
        Track(Tweens::Sequence())->Append(DoScale(icon->transform(), 1, 0.3f)->SetEase(Ease::OutBack));
    co_await Seconds{0.4f};

    const int count = std::min(extralNum, CompleteRules::kMaxFlyCoins);
    // Past eight words a coin can stand for several, rounded down: 20 words give 8 coins of 2
    // words, 9 words give 8 coins of 1. The remainder is left out of the flight and made up when
    // the full sum is added after the loop.
    const int step = extralNum > CompleteRules::kMaxFlyCoins ? extralNum / CompleteRules::kMaxFlyCoins : 1;
    // Shared with the landing callbacks, which may run after this routine has moved on.
    auto shown = std::make_shared<int>(piggyBankMoney);
    Ref<GameCompletePanel> self = this;
    for (int i = 0; i < count; ++i) {
        // Looked up again for each coin, because the views may go away during the wait between two
        // launches. Without them no coin appears, yet the word count still runs down.
        GameObject* icon = m_View.m_ExtralIcon.Get();
        GameObject* piggy = m_View.m_PiggyBankBtn.Get();
        GameObject* coin = icon && piggy && m_View.m_CoinObj ? m_View.m_CoinObj(&gameObject()) : nullptr;
        if (Text* t = m_View.m_ExtralText.Get()) t->SetText(std::to_string(extralNum - step * i));
        if (coin) {
            RectTransform* rt = &coin->transform();
            rt->localScale = {1.5f, 1.5f, 1};
            rt->SetPosition(icon->transform().position());
            // The middle coin sets off the piggy bank's animation and burst: the fifth of eight (i
            // == 4), or the single one when count is 1, since 1 / 2 is 0.
            const bool light = i == count / 2;
            Ref<GameObject> coinRef = coin;
            m_FlyingCoins.push_back(coinRef);
            AudioModule::Instance().PlayAudioEffect("coin_collect_start");
            Tweens::Jump([rt] { return rt->position(); }, [rt](Vec2 v) { rt->SetPosition(v); },
                         piggy->transform().position(), 1.f, 1, 0.4f)
                ->SetEase(Ease::Linear)
                ->SetLink(coin->Life())
                ->OnComplete([self, shown, step, light, coinRef] {
                    // After a skip the piggy bank already shows its full amount.
                    if (GameCompletePanel* p = self.Get(); p && !p->m_Skipped) {
                        *shown += CompleteRules::kPiggyCoinsPerWord * step;
                        p->SetPiggyText("+" + std::to_string(*shown));
                        AudioModule::Instance().PlayAudioEffect("coin_collect");
                        if (light) {
                            if (Animator* a = p->m_View.m_PiggyAni.Get()) a->SetTrigger(CompleteView::kPiggyLightTrigger);
                            if (ParticleBurst* b = p->m_View.m_PiggyParticle.Get()) b->Play();
                        }
                    }
                    // Outside the panel check, so the coin is removed on landing even after a skip
                    // or once the panel is gone.
                    if (GameObject* c = coinRef.Get()) GameObject::Destroy(c);
                });
        }
        co_await Seconds{0.08f};
    }

    if (Text* t = m_View.m_ExtralText.Get()) t->SetText("");
    // No wait separates the flag from the addition, so other code sees both or neither. The sum
    // uses the real word count: from 110 coins, 20 words make 150, while the landings counted up
    // to 110 + 8 * 4 = 142.
    m_PiggyFilled = true;
    piggyBankMoney += CompleteRules::kPiggyCoinsPerWord * extralNum;
    // The last coin needs 0.4 s and left 0.08 s before this wait, so its flight is over by the
    // time the label gets the exact amount.
    co_await Seconds{0.4f};

    if (GameObject* icon = m_View.m_ExtralIcon.Get())
        Track(Tweens::Sequence())->Append(DoScale(icon->transform(), 0, 0.2f)->SetEase(Ease::OutSine));
    SetPiggyText("+" + std::to_string(piggyBankMoney));
    co_await Seconds{0.3f};
    SetPiggyText("+" + std::to_string(piggyBankMoney));
    if (Callback) Callback();
}

void GameCompletePanel::OnClickPiggyBank() {
    if (m_PiggyPaid) return;
    if (Services::Ads().IsRewardAdReady()) {
        // Cleared so that a later ad-ready event does not start a second video through
        // AutoPlayPiggyBankAd.
        m_IsLoadingAd = false;
        PlayPiggyVideo();
        return;
    }
    // No video yet: the spinner stands in for the amount until one becomes ready.
    if (!m_IsLoadingAd) {
        SetPiggyText("");
        if (GameObject* spinner = m_View.m_loadAd.Get()) spinner->SetActive(true);
        m_IsLoadingAd = true;
    }
}

// Plays the video a tap is still waiting for. Clearing the flag first lets one tap start one video
// even if the event repeats.
void GameCompletePanel::AutoPlayPiggyBankAd(const EventInfo&) {
    if (!gameObject().activeInHierarchy() || !m_IsLoadingAd) return;
    m_IsLoadingAd = false;
    PlayPiggyVideo();
}

void GameCompletePanel::PlayPiggyVideo() {
    GameManager* root = GameManager::Instance();
    if (!root) return;
    Ref<GameCompletePanel> self = this;
    root->ShowVideo(
        [self] {
            if (GameCompletePanel* p = self.Get()) p->PiggyBankReward();
        },
        kPiggyPlacement);
}

// Runs the tap again: it plays if a video is ready, otherwise waits with the spinner, and does
// nothing once the piggy bank is paid.
void GameCompletePanel::OnAdsShowRetry(const EventInfo&) {
    if (!gameObject().activeInHierarchy()) return;
    MessagePanel::Show(kRetryShowAds);
    OnClickPiggyBank();
}

void GameCompletePanel::PiggyBankReward() {
    // One piggy bank per level, however many videos report a reward.
    if (m_PiggyPaid) return;
    m_PiggyPaid = true;
    const Vec3 from = m_View.m_PiggyBankBtn ? Vec3(m_View.m_PiggyBankBtn->transform().position()) : Vec3{};
    EventManager& bus = EventManager::Instance();
    // The animation event hands the amount to its listener; UpdateMoney is called here instead
    // when there is none.
    if (bus.HasEvent(EventName::UI_EVENT_COIN_ANIMATION))
        bus.TriggerEvent(EventName::UI_EVENT_COIN_ANIMATION, AddCoinInfo(from, piggyBankMoney, true));
    else
        PlayerDataModule::Instance().UpdateMoney(piggyBankMoney, true);
    if (GameObject* piggy = m_View.m_PiggyBankBtn.Get()) piggy->SetActive(false);
    PlayerDataModule::Instance().UpdateTask(TaskType::DailyTaskPiggyBank);
    PlayerDataModule::Instance().UpdateTask(TaskType::WeekTaskPiggyBank);
}

// ----- Cash -----------------------------------------------------------------------------------------------

void GameCompletePanel::OnClickMakeMoney() { OpenMakeMoneyPanel(ParamList{std::any(kMakeMoneyCommon)}); }

void GameCompletePanel::BalanceStep(double addBalance) {
    if (m_BalanceDone) return;
    m_BalanceDone = true;
    const bool reachable = Util::NetAvailable();
    switch (CompleteRules::BalanceStepOf(addBalance, reachable, PlayerDataModule::IsCashAvailable())) {
        case CompleteRules::BalanceStep::OpenCashPanel:
            // The cash panel pays the amount and stands in for the interstitial.
            OpenMakeMoneyPanel(ParamList{std::any(kMakeMoneyAddBalance), std::any(addBalance)});
            // Returning rather than breaking skips the interstitial check below, which the other
            // two cases reach.
            return;
        case CompleteRules::BalanceStep::AdvanceLevel: {
            PlayerDataModule& player = PlayerDataModule::Instance();
            player.SetBalanceLevel(player.BalanceLevel() + 1);
            break;
        }
        case CompleteRules::BalanceStep::Nothing: break;
    }
    if (CompleteRules::ShowsInterstitial(LevelNumber(), Services::RemoteSettings().InterstitalAdStep()))
        Services::Ads().ShowInter(kInterPlacement, nullptr);
}
