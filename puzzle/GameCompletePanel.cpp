/*
 * Runs the level complete screen, from its appearance to the loading of the next level. Show
 * resets the state, stores the score and hands over to PlayAni; for a first completion the chain
 * goes on through NumberUp and CompleteAction to the Next button's pop, while a replayed level
 * goes straight to that pop. SkipShow cuts the chain short and sets the end state by hand.
 * OnClickNext pays a life, and UpdateLifeState then fades the screen out. Sequences registered
 * through Track, together with the routines, can be stopped at any point by KillRunning.
 */
#include "puzzle/GameCompletePanel.h"

#include <algorithm>
#include <cmath>

#include "core/EventManager.h"
#include "core/EventName.h"
#include "core/UIManager.h"
#include "core/services/Services.h"
#include "data/DataModule.h"
#include "data/PlayerDataModule.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenShortcuts.h"
#include "core/GameManager.h"
#include "core/MessagePanel.h"
#include "data/AudioModule.h"
#include "puzzle/WordRegionBase.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/hud/MakeMoneyButton.h"
#include "widgets/TurningLight.h"

using namespace eng;

namespace {

std::string LevelText(int level) { return "LEVEL " + std::to_string(level); }

/// Turns an object for ever, one turn per `seconds` (negative degrees: clockwise).
void Spin(GameObject* object, float degrees, float seconds) {
    // The target is relative to the starting angle and each loop restarts there, so the jump back
    // is invisible only for whole turns, such as the -360 used by Awake. The link to the object's
    // life matters because the tween holds a bare pointer to its transform.
    RectTransform* rt = &object->transform();
    Tweens::To([rt] { return rt->localRotation; }, [rt](float v) { rt->localRotation = v; }, rt->localRotation + degrees,
               seconds)
        ->SetEase(Ease::Linear)
        ->SetLoops(-1, LoopType::Restart)
        ->SetLink(object->Life());
}

} // namespace

// ----- Set-up ---------------------------------------------------------------------------------------------

GameObject* GameCompletePanel::BuildTemplate(GameObject* parent) {
    CompleteView view;
    GameObject* root = CompleteView::Build(parent, view);
    // Awake reads m_View to connect the buttons, so the filled view has to be in the component
    // before Awake runs.
    root->AddComponent<GameCompletePanel>()->m_View = std::move(view);
    return root;
}

void GameCompletePanel::RegisterPrefab() {
    // Create calls this each time, so the check keeps the template from being registered twice.
    if (!Prefabs::Has(kPath)) Prefabs::Register(kPath, &GameCompletePanel::BuildTemplate);
}

GameCompletePanel* GameCompletePanel::Create(GameObject* parent) {
    RegisterPrefab();
    GameObject* object = Prefabs::Instantiate(kPath, parent);
    // The day-score store opens on its first use, which costs a few milliseconds; open it while the scene is
    // being built rather than in the frame the screen appears.
    (void)PlayerDataModule::Instance().DateAddIntelligenceNum();
    return object ? object->GetComponent<GameCompletePanel>() : nullptr;
}

void GameCompletePanel::Awake() {
    // A coin builder already set in the view is kept; the default only fills the gap.
    if (!m_View.m_CoinObj) m_View.m_CoinObj = CompleteView::DefaultCoin;
    EventManager& bus = EventManager::Instance();
    bus.RegisterEvent(EventName::ADS_VIDEO_LOAD_READY, EventDelegateCallback(this, &GameCompletePanel::AutoPlayPiggyBankAd));
    bus.RegisterEvent(EventName::LIFE_USE_ANI_OVER, EventDelegateCallback(this, &GameCompletePanel::UpdateLifeState));
    bus.RegisterEvent(EventName::ADS_SHOW_FAIL_RETRY, EventDelegateCallback(this, &GameCompletePanel::OnAdsShowRetry));

    if (GameObject* spinner = m_View.m_loadAd.Get()) Spin(spinner, -360, 1.5f);
    if (GameObject* sun = m_View.m_SunObj.Get())
        if (GameObject* rays = sun->Find("Rays")) rays->AddComponent<TurningLight>()->turnSpeed = 360.f / 24;

    // The listeners hold a Ref rather than `this`, so a tap that arrives after the screen is
    // destroyed does nothing.
    Ref<GameCompletePanel> self = this;
    auto bind = [&self](ButtonTouchEffect* button, void (GameCompletePanel::*action)()) {
        if (button)
            button->AddListener([self, action] {
                if (GameCompletePanel* p = self.Get()) (p->*action)();
            });
    };
    bind(m_View.m_NextBtnTouch.Get(), &GameCompletePanel::OnClickNext);
    bind(m_View.m_PiggyBankTouch.Get(), &GameCompletePanel::OnClickPiggyBank);
    if (MakeMoneyButton* cash = m_View.m_MakeMoneyBtn.Get())
        cash->AddListener([self] {
            if (GameCompletePanel* p = self.Get()) p->OnClickMakeMoney();
        });
}

void GameCompletePanel::OnDestroy() {
    // The bus subscriptions end with the object by themselves.
    KillRunning();
}

// ----- Show -----------------------------------------------------------------------------------------------

void GameCompletePanel::Show(const GameLevel& level, const GameScenery& scenery, bool isOldLevel, int ExtralNum) {
    // Whatever is left of an earlier show must stop first, or its tweens would write over the
    // parts being reset below.
    KillRunning();
    gameLevel = level;
    gameScenery = scenery;
    isPlayOldLevel = isOldLevel;
    extralNum = ExtralNum;
    piggyBankMoney = CompleteRules::kPiggyBankStartMoney;
    // These flags keep one-time steps from running twice. m_LifeSpent and m_LifeStateDone guard
    // the way to the next level; m_BoxOpened, m_PiggyFilled and m_BalanceDone tell SkipShow which
    // steps the show has already done. All of them must be cleared for each level, since the same
    // panel is shown again.
    m_IsLoadingAd = false;
    m_LifeSpent = false;
    m_LifeStateDone = false;
    m_PiggyPaid = false;
    m_ShowFinished = false;
    m_Skipped = false;
    m_BoxOpened = false;
    m_PiggyFilled = false;
    m_BalanceDone = false;
    // Forgets the previous show's amount, so that AddBalance looks it up afresh.
    m_AddBalance.reset();
    m_FlyingCoins.clear();
    m_Reward = {};

    if (MakeMoneyButton* cash = m_View.m_MakeMoneyBtn.Get()) cash->gameObject().SetActive(PlayerDataModule::IsCashAvailable());
    if (GameManager* root = GameManager::Instance()) root->ShowBanner(false);
    gameObject().SetActive(true);
    if (GameObject* spinner = m_View.m_loadAd.Get()) spinner->SetActive(false);
    if (Text* t = m_View.m_ProgressText.Get()) t->gameObject().SetActive(true);
    if (GameObject* piggy = m_View.m_PiggyBankBtn.Get()) piggy->SetActive(false);
    SetButtonsEnabled(true);
    if (MakeMoneyButton* cash = m_View.m_MakeMoneyBtn.Get()) {
        cash->transform().localScale = {0, 0, 1};
        cash->StopEffect();
    }
    if (GameObject* icon = m_View.m_ExtralIcon.Get()) icon->transform().localScale = {0, 0, 1};
    if (GameObject* piggy = m_View.m_PiggyBankBtn.Get()) piggy->transform().localScale = {0, 0, 1};

    SetPiggyText("+" + std::to_string(piggyBankMoney));
    if (Text* t = m_View.m_ExtralText.Get()) t->SetText(std::to_string(ExtralNum));

    // Remembers where the box rests, because CompleteAction or SkipShow may move it onto the
    // reward picture and UpdateLifeState has to put it back. While the container's scale is 0 the
    // position is not read, and the one remembered earlier stays.
    if (CanvasGroup* group = m_View.m_SceneryContainer.Get())
        if (group->transform().localScale.x != 0)
            if (GameObject* gift = m_View.m_GiftObj.Get()) m_GiftPos = Vec3(gift->transform().position());

    if (CanvasGroup* group = m_View.m_PanelGroup.Get()) group->alpha = 1;
    if (Text* t = m_View.m_TitleText.Get()) t->SetText("LEVEL  " + gameLevel.level + "  COMPLETE");
    if (CanvasGroup* group = m_View.m_TitleGroup.Get()) group->alpha = 0;

    // progress.index is the position before this level is counted: at index 3 of 8 the slider
    // starts at 3, and NumberUp later moves it to 4. The maximum is kept at 1 or more, so an empty
    // scenery still gives the slider a valid range.
    const CompleteRules::Progress progress = CompleteRules::SceneryProgress(gameLevel, gameScenery);
    if (Text* t = m_View.m_ProgressText.Get()) t->SetText(CompleteRules::ProgressText(progress.index, progress.count));
    if (Slider* slider = m_View.m_ScenerySlider.Get()) {
        slider->SetMinValue(0);
        slider->SetMaxValue(static_cast<float>(std::max(progress.count, 1)));
        slider->SetValue(static_cast<float>(progress.index));
    }
    isLastLevel = progress.isLast;
    // Only a first completion of a scenery's last level opens the box.
    if (!isPlayOldLevel && isLastLevel) CreditReward();

    PlayerDataModule& player = PlayerDataModule::Instance();
    // The label must get the old total before the gain is stored, because NumberUp reads its
    // starting number back from this text. With a total of 120 and a gain of 5, the label says
    // 120, the store holds 125, and the count runs from one to the other.
    if (Text* t = m_View.m_QuoteText.Get()) t->SetText(std::to_string(player.IntelligenceNum()));

    // Replayed levels earn nothing. The gain is stored before any animation starts, so skipping or
    // leaving the show does not lose it.
    if (!isPlayOldLevel) {
        const int gain = CompleteRules::IntelligenceGain(gameLevel, ExtralNum);
        player.SetIntelligenceNum(player.IntelligenceNum() + gain);
        player.SetDateAddIntelligenceNum(player.DateAddIntelligenceNum() + gain);
        Services::GameServer().UploadScore();
    }

    // The button first names the level just played; the number moves on by one during its pop.
    SetNextText(LevelNumber());
    if (Image* life = m_View.m_LifeIcon.Get()) life->SetSpritePath(m_View.m_LifeHollow);
    PlayAni();
}

void GameCompletePanel::PlayAni() {
    // Everything the sequence brings in is first put into its starting pose, since the previous
    // show left these parts at their end values.
    if (GameObject* next = m_View.m_NextBtn.Get()) next->transform().localScale = {0, 0, 1};
    if (ParticleBurst* p = m_View.m_NextParticle.Get()) p->gameObject().SetActive(true);
    if (CanvasGroup* g = m_View.m_SceneryContainer.Get()) g->alpha = 0;
    if (CanvasGroup* g = m_View.m_RewardGroup.Get()) g->alpha = 0;
    if (GameObject* sun = m_View.m_SunObj.Get()) sun->transform().localScale = {0, 0, 1};
    if (CanvasGroup* g = m_View.m_SliderGroup.Get()) g->alpha = 1;
    if (Image* reward = m_View.m_RewardImage.Get()) reward->transform().localScale = {0.1f, 0.1f, 1};
    if (GameObject* success = m_View.m_SuccessObj.Get()) success->transform().localScale = {0, 0, 1};
    // These calls come after the scales are set to 0, here and in Show; made earlier, they would
    // still see the buttons at their previous size.
    CompleteView::SyncTapGuard(m_View.m_NextBtn.Get());
    CompleteView::SyncTapGuard(m_View.m_PiggyBankBtn.Get());
    if (MakeMoneyButton* cash = m_View.m_MakeMoneyBtn.Get()) CompleteView::SyncTapGuard(&cash->gameObject());
    // The box of the previous level may have opened.
    if (Animator* a = m_View.m_GiftAnimator.Get()) {
        // A trigger left pending from the last level would open the box again right after Idle, so
        // it is cleared before the state is played.
        a->ResetTrigger(CompleteView::kGiftGoTrigger);
        a->Play("Idle");
        // SkipShow puts the open picture on this image by hand, so the closed one is put back by
        // hand too.
        if (Image* i = a->gameObject().GetComponentInChildren<Image>(true)) i->SetSpritePath("Textures/icons/gift_closed");
    }
    AudioModule::Instance().PlayAudioEffect("complete_success_show");

    SequencePtr seq = Track(Tweens::Sequence());
    seq->AppendInterval(0.2f);
    if (GameObject* success = m_View.m_SuccessObj.Get()) seq->Append(DoScale(success->transform(), 1, 0.3f));
    seq->AppendInterval(0.1f);
    if (CanvasGroup* g = m_View.m_TitleGroup.Get()) seq->Append(DoFade(*g, 1, 0.2f)->SetEase(Ease::OutCubic));
    seq->AppendInterval(0.1f);
    if (GameObject* sun = m_View.m_SunObj.Get()) seq->Append(DoScale(sun->transform(), 1, 0.3f));
    seq->AppendInterval(0.1f);
    // A replayed level has no count-up, box or cash button: its Next button pops right after the
    // sun, and the callback below returns at once.
    if (isPlayOldLevel) AppendNextButtonPop(seq, 0.1f, false);
    Ref<GameCompletePanel> self = this;
    seq->AppendCallback([self] {
        GameCompletePanel* p = self.Get();
        if (!p || p->isPlayOldLevel) return;
        // By now the store already includes this level's gain, so its total is the number to count
        // up to. NumberUp gets CompleteAction as its follow-up.
        p->StartRoutine(p->NumberUp(kNumberUpStepSeconds, PlayerDataModule::Instance().IntelligenceNum(),
                                    [self] {
                                        if (GameCompletePanel* q = self.Get()) q->CompleteAction();
                                    }));
    });
}

// Appends the button's entrance to a sequence the caller has already begun. The button grows to
// 1.1 and settles at 1, waits for `pause`, then bumps once more with sound and particles. The
// closing callback sets m_ShowFinished, after which SkipShow ignores taps.
void GameCompletePanel::AppendNextButtonPop(const SequencePtr& seq, float pause, bool withCashButton) {
    GameObject* next = m_View.m_NextBtn.Get();
    if (!next) return;
    RectTransform& rt = next->transform();
    Ref<GameCompletePanel> self = this;
    seq->Append(DoScale(rt, 1.1f, 0.3f)->SetEase(Ease::OutSine));
    seq->Append(DoScale(rt, 1, 0.1f)->SetEase(Ease::InSine));
    seq->AppendInterval(pause);
    seq->AppendCallback([self] {
        GameCompletePanel* p = self.Get();
        if (!p) return;
        AudioModule::Instance().PlayAudioEffect("complete_next_show");
        if (ParticleBurst* burst = p->m_View.m_NextParticle.Get()) burst->Play();
    });
    seq->Append(DoScale(rt, 1.1f, 0.17f)->SetEase(Ease::OutSine));
    // The label changes while the button is at its largest: after level 12 it turns from LEVEL 12
    // to LEVEL 13 at scale 1.1.
    seq->AppendCallback([self] {
        if (GameCompletePanel* p = self.Get()) p->SetNextText(p->LevelNumber() + 1);
    });
    seq->Append(DoScale(rt, 1, 0.17f)->SetEase(Ease::InSine));
    // Show shrinks the cash button to 0, so without this branch it stays out of sight.
    if (withCashButton) {
        if (MakeMoneyButton* cash = m_View.m_MakeMoneyBtn.Get()) {
            seq->Append(DoScale(cash->transform(), 1.1f, 0.3f)->SetEase(Ease::OutSine));
            seq->Append(DoScale(cash->transform(), 1, 0.1f)->SetEase(Ease::InSine));
        }
        seq->AppendCallback([self] {
            if (GameCompletePanel* p = self.Get())
                if (MakeMoneyButton* cash = p->m_View.m_MakeMoneyBtn.Get()) cash->PlayEffect();
        });
    }
    seq->AppendCallback([self] {
        if (GameCompletePanel* p = self.Get()) p->m_ShowFinished = true;
    });
}

void GameCompletePanel::PlayNextButtonSequence(std::function<void()> onStart) {
    SequencePtr seq = Track(Tweens::Sequence());
    // onStart runs before the button begins to grow; CompleteAction uses it for the balance step
    // after the box has opened.
    if (onStart) seq->AppendCallback(std::move(onStart));
    AppendNextButtonPop(seq, 0.3f, true);
}

// ----- Count-up and progress ------------------------------------------------------------------------------

Routine GameCompletePanel::NumberUp(float duration, int endValue, std::function<void()> complteAction) {
    // `duration` is the time per counted value, not for the whole count. The parameters are taken
    // by value because the coroutine outlives the call that started it. KillRunning can end it at
    // any of its waits, and then complteAction is not called from here.
    AudioModule::Instance().PlayAudioEffect("complete_intelligent_effect");
    co_await Seconds{0.3f};

    if (ParticleBurst* p = m_View.m_SunParticle.Get()) p->Play();
    // Picks up from the number on the label, or from 0 when there is no label.
    const int from = m_View.m_QuoteText ? CompleteRules::NumberOf(m_View.m_QuoteText->text()) : 0;
    const std::vector<int> values = CompleteRules::CountUpValues(from, endValue);
    if (GameObject* sun = m_View.m_SunObj.Get()) {
        SequencePtr pulse = Track(Tweens::Sequence());
        // The sun swells for exactly as long as the count lasts: five values at 0.1 s each give
        // 0.5 s. It then shrinks back over one second.
        pulse->Append(DoScale(sun->transform(), 1.1f, duration * static_cast<float>(values.size())));
        pulse->Append(DoScale(sun->transform(), 1, 1.0f));
    }
    for (int value : values) {
        co_await Seconds{duration};
        if (Text* t = m_View.m_QuoteText.Get()) t->SetText(std::to_string(value));
        AudioModule::Instance().PlayAudioEffect("complete_number_up");
    }

    co_await Seconds{0.05f};
    if (CanvasGroup* g = m_View.m_SceneryContainer.Get()) Track(Tweens::Sequence())->Append(DoFade(*g, 1, 0.3f));
    co_await Seconds{0.5f};

    AudioModule::Instance().PlayAudioEffect("complete_progress_up");
    if (Slider* slider = m_View.m_ScenerySlider.Get()) {
        Ref<GameCompletePanel> self = this;
        SequencePtr fill = Track(Tweens::Sequence());
        // One step is one level. The text is rewritten only after the fill has ended, and the
        // slider's float values are rounded so that 3.9999 reads as 4.
        fill->Append(DoValue(*slider, slider->value() + 1, 0.5f));
        fill->AppendCallback([self, complteAction] {
            GameCompletePanel* p = self.Get();
            if (!p) return;
            if (Slider* s = p->m_View.m_ScenerySlider.Get())
                if (Text* t = p->m_View.m_ProgressText.Get())
                    t->SetText(CompleteRules::ProgressText(static_cast<int>(std::lround(s->value())),
                                                            static_cast<int>(std::lround(s->maxValue()))));
            if (p->isLastLevel && complteAction) complteAction();
        });
    } else if (isLastLevel && complteAction) {
        complteAction();
    }
    // On a scenery's last level the follow-up was started above, by the end of the fill or
    // directly when there is no slider. Otherwise it starts here, one second after the fill began
    // and so half a second after it ended. The two cases exclude each other, so it runs once.
    if (!isLastLevel) {
        co_await Seconds{1.0f};
        if (complteAction) complteAction();
    }
}

double GameCompletePanel::AddBalance() {
    // Looked up on first use and then kept, so every step of one show works with the same amount
    // even if the player's balance level changes in between.
    if (!m_AddBalance) m_AddBalance = DataModule::Instance().GetLevelCash(PlayerDataModule::Instance().BalanceLevel());
    return *m_AddBalance;
}

void GameCompletePanel::CompleteAction() {
    const double addBalance = AddBalance();
    Ref<GameCompletePanel> self = this;
    // An ordinary level has no box: the extra reward flies, the balance step follows, and then the
    // Next button pops. On a last level the box opens first, and the balance step runs as the
    // opening of the button's sequence.
    if (!isLastLevel) {
        FlyExtraRewardAni([self, addBalance] {
            GameCompletePanel* p = self.Get();
            if (!p) return;
            p->BalanceStep(addBalance);
            p->PlayNextButtonSequence(nullptr);
        });
        return;
    }

    AudioModule::Instance().PlayAudioEffect("complete_rewardbox");
    // SkipShow calls ConfirmReward only if m_BoxOpened is not set, so the two ways of opening the
    // box do not confirm the reward twice.
    ConfirmReward();
    if (ParticleBurst* p = m_View.m_GiftParticle.Get()) p->Play();
    if (Animator* a = m_View.m_GiftAnimator.Get()) a->SetTrigger(CompleteView::kGiftGoTrigger);
    if (ParticleBurst* p = m_View.m_GiftLightParticle.Get()) p->Play();

    SequencePtr seq = Track(Tweens::Sequence());
    seq->AppendInterval(0.66f);
    GameObject* gift = m_View.m_GiftObj.Get();
    Image* reward = m_View.m_RewardImage.Get();
    // Without a box or a reward picture an equal wait of 0.5 s takes the jump's place, so the
    // later steps keep their timing and the slider's fade still has something to join.
    if (gift && reward) {
        RectTransform* rt = &gift->transform();
        const Vec2 target = reward->transform().position();
        seq->Append(Tweens::Jump([rt] { return rt->position(); }, [rt](Vec2 v) { rt->SetPosition(v); }, target, 1.f, 1,
                                 0.5f)
                        ->SetLink(gift->Life()));
    } else {
        seq->AppendInterval(0.5f);
    }
    if (CanvasGroup* g = m_View.m_SliderGroup.Get()) seq->Join(DoFade(*g, 0, 0.4f));
    // Insert counts from the start of the sequence, not from the last step. The box lands at 0.66
    // + 0.5 = 1.16 s, and the reward begins to show at 2.0 s, growing from the 0.1 set in PlayAni
    // to 0.6.
    if (CanvasGroup* g = m_View.m_RewardGroup.Get()) seq->Insert(2.0f, DoFade(*g, 1, 0.2f));
    if (reward) seq->Insert(2.0f, DoScale(reward->transform(), 0.6f, 0.4f));
    seq->AppendInterval(0.5f);
    seq->AppendCallback([self, addBalance] {
        GameCompletePanel* p = self.Get();
        if (!p) return;
        p->FlyExtraRewardAni([self, addBalance] {
            GameCompletePanel* q = self.Get();
            if (!q) return;
            q->PlayNextButtonSequence([self, addBalance] {
                if (GameCompletePanel* r = self.Get()) r->BalanceStep(addBalance);
            });
        });
    });
}

// ----- Skip -------------------------------------------------------------------------------------------------

void GameCompletePanel::OnPointerClick(PointerEventData&) { SkipShow(); }

void GameCompletePanel::SkipShow() {
    // A tap has nothing to skip once the show is over, a life has been paid or the screen is
    // hidden.
    if (m_ShowFinished || m_LifeSpent || !gameObject().activeInHierarchy()) return;
    m_Skipped = true;
    m_ShowFinished = true;
    // Stops the tweens and the count-up before the end values are written; otherwise they would
    // overwrite them, or run the reward steps a second time.
    KillRunning();
    for (const Ref<GameObject>& coin : m_FlyingCoins)
        if (GameObject* c = coin.Get()) GameObject::Destroy(c);
    m_FlyingCoins.clear();

    // Where the show's own tweens would have left each part.
    if (GameObject* success = m_View.m_SuccessObj.Get()) success->transform().localScale = {1, 1, 1};
    if (CanvasGroup* g = m_View.m_TitleGroup.Get()) g->alpha = 1;
    if (GameObject* sun = m_View.m_SunObj.Get()) sun->transform().localScale = {1, 1, 1};

    if (!isPlayOldLevel) {
        if (Text* t = m_View.m_QuoteText.Get()) t->SetText(std::to_string(PlayerDataModule::Instance().IntelligenceNum()));
        if (CanvasGroup* g = m_View.m_SceneryContainer.Get()) g->alpha = 1;
        const CompleteRules::Progress progress = CompleteRules::SceneryProgress(gameLevel, gameScenery);
        if (Slider* slider = m_View.m_ScenerySlider.Get()) {
            // Taken from the level's own progress and not from the slider, which may have been
            // caught halfway: at 3.4, with index 3, the right end value is 4, not 4.4.
            slider->SetValue(static_cast<float>(progress.index + 1));
            if (Text* t = m_View.m_ProgressText.Get())
                t->SetText(CompleteRules::ProgressText(static_cast<int>(std::lround(slider->value())),
                                                        static_cast<int>(std::lround(slider->maxValue()))));
        }
        if (isLastLevel) {
            if (!m_BoxOpened) {
                AudioModule::Instance().PlayAudioEffect("complete_rewardbox");
                ConfirmReward();
            }
            if (Animator* a = m_View.m_GiftAnimator.Get()) {
                a->Play("Opened");
                // Where the opening clip leaves the box.
                a->transform().localScale = {1.3f, 1.3f, 1};
                a->transform().localRotation = 0;
                if (Image* i = a->gameObject().GetComponentInChildren<Image>(true)) i->SetSpritePath("Textures/icons/gift_open");
            }
            if (GameObject* gift = m_View.m_GiftObj.Get())
                if (Image* reward = m_View.m_RewardImage.Get()) {
                    // Stops any tween still acting on the box, so that it stays where the next
                    // line puts it.
                    DoKill(&gift->transform());
                    gift->transform().SetPosition(reward->transform().position());
                }
            if (CanvasGroup* g = m_View.m_SliderGroup.Get()) g->alpha = 0;
            if (CanvasGroup* g = m_View.m_RewardGroup.Get()) g->alpha = 1;
            // This must match the size at which CompleteAction's tween ends, or a skipped show
            // would end up looking different.
            if (Image* reward = m_View.m_RewardImage.Get()) reward->transform().localScale = {0.6f, 0.6f, 1};
        }

        // The bonus words are in the piggy bank.
        if (!m_PiggyFilled) {
            // The flag keeps the bonus words from being added again if the show had already done
            // so. A negative count adds nothing.
            m_PiggyFilled = true;
            piggyBankMoney += CompleteRules::kPiggyCoinsPerWord * std::max(extralNum, 0);
        }
        if (GameObject* icon = m_View.m_ExtralIcon.Get()) icon->transform().localScale = {0, 0, 1};
        if (Text* t = m_View.m_ExtralText.Get()) t->SetText("");
        if (GameObject* piggy = m_View.m_PiggyBankBtn.Get()) {
            // A piggy bank that has already paid out stays hidden.
            piggy->SetActive(!m_PiggyPaid);
            piggy->transform().localScale = {1, 1, 1};
        }
        // While the spinner waits for a video it stands in for the amount.
        if (!m_IsLoadingAd) SetPiggyText("+" + std::to_string(piggyBankMoney));

        if (MakeMoneyButton* cash = m_View.m_MakeMoneyBtn.Get()) {
            cash->transform().localScale = {1, 1, 1};
            cash->PlayEffect();
        }
        if (!m_BalanceDone) BalanceStep(AddBalance());
    }

    // From here on this applies to replayed levels too and matches the end of AppendNextButtonPop:
    // full size, the next level's number, sound and particles.
    if (GameObject* next = m_View.m_NextBtn.Get()) next->transform().localScale = {1, 1, 1};
    SetNextText(LevelNumber() + 1);
    AudioModule::Instance().PlayAudioEffect("complete_next_show");
    if (ParticleBurst* burst = m_View.m_NextParticle.Get()) burst->Play();
    // Must follow the scale changes above, so that the buttons, now at full size, accept taps.
    CompleteView::SyncTapGuard(m_View.m_NextBtn.Get());
    CompleteView::SyncTapGuard(m_View.m_PiggyBankBtn.Get());
    if (MakeMoneyButton* cash = m_View.m_MakeMoneyBtn.Get()) CompleteView::SyncTapGuard(&cash->gameObject());
}

// ----- Next level -----------------------------------------------------------------------------------------

void GameCompletePanel::OnClickNext() {
    if (m_LifeSpent) return;
    PlayerDataModule& player = PlayerDataModule::Instance();
    // When no life can be taken, the panel for getting more opens and nothing here changes, so
    // NEXT can be tapped again afterwards.
    if (!player.UseLifeNum()) {
        UIManager::Instance().ShowUI(kAddLifePanelPath);
        return;
    }
    // Set before the event goes out: UpdateLifeState ignores the answer unless this flag is on,
    // and the answer may come at once, as in the direct call below.
    m_LifeSpent = true;
    SetButtonsEnabled(false);
    player.SetUnlockedLevel(player.CurrentLevel());
    EventManager& bus = EventManager::Instance();
    // Without a lives display nobody would answer the flight, and the screen would wait for ever.
    if (bus.HasEvent(EventName::LIFE_USE_ANI)) {
        bus.TriggerEvent(EventName::LIFE_USE_ANI, Ref<GameObject>(m_View.m_LifeIcon ? &m_View.m_LifeIcon->gameObject() : nullptr));
    } else {
        UpdateLifeState(EventInfo{EventName::LIFE_USE_ANI_OVER, {}, {}});
    }
}

void GameCompletePanel::UpdateLifeState(const EventInfo&) {
    // Only the flight of this screen's own life moves on, and only once.
    if (!m_LifeSpent || m_LifeStateDone) return;
    m_LifeStateDone = true;
    // Whatever still plays of the show gives way to the fade-out.
    KillRunning();
    // The hollow heart on the button turns red once the life has arrived.
    if (Image* life = m_View.m_LifeIcon.Get()) life->SetSpritePath(m_View.m_LifeRed);
    SetButtonsEnabled(false);
    m_IsLoadingAd = false;
    if (MakeMoneyButton* cash = m_View.m_MakeMoneyBtn.Get()) cash->StopEffect();
    if (GameObject* piggy = m_View.m_PiggyBankBtn.Get()) piggy->SetActive(false);
    // Switched off as a whole object; PlayAni switches it on again for the next show.
    if (ParticleBurst* p = m_View.m_NextParticle.Get()) p->gameObject().SetActive(false);
    if (!isPlayOldLevel)
        if (GameObject* gift = m_View.m_GiftObj.Get()) {
            // Puts the box back at the place Show remembered, so the next level finds it there
            // instead of on the reward picture.
            DoKill(&gift->transform());
            gift->transform().SetPosition(m_GiftPos.xy());
        }

    Ref<GameCompletePanel> self = this;
    SequencePtr seq = Track(Tweens::Sequence());
    if (GameObject* sun = m_View.m_SunObj.Get()) seq->Append(DoScale(sun->transform(), 0, 0.2f));
    // The fade starts halfway through the sun's 0.2 s shrink and ends at 0.3 s. Show sets the
    // alpha back to 1.
    if (CanvasGroup* g = m_View.m_PanelGroup.Get()) seq->Insert(0.1f, DoFade(*g, 0, 0.2f));
    seq->AppendCallback([self] {
        GameCompletePanel* p = self.Get();
        if (!p) return;
        // The screen is hidden before the board loads, so the new level does not start beneath an
        // active panel.
        p->gameObject().SetActive(false);
        if (WordRegionBase* board = WordRegionBase::Instance()) board->LoadLevel(false);
    });
}

// ----- Helpers --------------------------------------------------------------------------------------------

void GameCompletePanel::SetButtonsEnabled(bool enabled) {
    if (ButtonTouchEffect* b = m_View.m_NextBtnTouch.Get()) b->ControllerBtnEnable(enabled);
    if (ButtonTouchEffect* b = m_View.m_PiggyBankTouch.Get()) b->ControllerBtnEnable(enabled);
    if (MakeMoneyButton* cash = m_View.m_MakeMoneyBtn.Get()) cash->ControllerBtnEnable(enabled);
}

void GameCompletePanel::SetPiggyText(const std::string& text) {
    if (Text* t = m_View.m_PiggyBankText.Get()) t->SetText(text);
}

void GameCompletePanel::SetNextText(int level) {
    // Past the catalogue's end NEXT plays its final puzzle: name that level, not one that does not exist.
    if (const DataModule::PlayableLevel next = DataModule::Instance().GetPlayableLevel(std::to_string(level)))
        level = CompleteRules::NumberOf(next.level->level);
    if (Text* t = m_View.m_NextBtnText.Get()) t->SetText(LevelText(level));
}

SequencePtr GameCompletePanel::Track(SequencePtr seq) {
    // Every sequence of the show should pass through here, or KillRunning will not reach it.
    // Finished ones are dropped on the way, which keeps the list short over many levels.
    seq->SetLink(gameObject().Life());
    m_Sequences.erase(std::remove_if(m_Sequences.begin(), m_Sequences.end(),
                                     [](const SequencePtr& s) { return !s || !s->IsActive(); }),
                      m_Sequences.end());
    m_Sequences.push_back(seq);
    return seq;
}

void GameCompletePanel::KillRunning() {
    for (auto& s : m_Sequences)
        if (s) s->Kill();
    m_Sequences.clear();
    // Killing the sequences alone is not enough: NumberUp would wake from its wait and start new
    // ones.
    StopAllRoutines();
}
