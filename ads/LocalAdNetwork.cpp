/*
 * Simulates an ad network inside the game: loads are countdown timers, ads are overlays built from
 * UI nodes, and results go out through the listener's callbacks. Update drives it by running down
 * the three load timers, whose finish methods decide on a fill and set the ready flags, and then
 * the countdown of the ad on screen. A successful show call uses up its ready flag and opens the
 * overlay, whose buttons lead to ClickAd and CloseAd. Init must succeed before loads start, and
 * SetPaused freezes the timers.
 */
#include "ads/LocalAdNetwork.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Palette.h"
#include "core/TextStyle.h"
#include "core/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "engine/util/Settings.h"

using namespace eng;

namespace {

// Above every sorting order the game's own dialogs use on the top layer.
constexpr int kOverlayOrder = 30000;
constexpr float kBannerHeight = 150;
const AdNetworkError kNoFill{509, "No ads to show"};
const AdNetworkError kShowFailed{520, "Show Fail - internal error of the ad network"};
const AdNetworkError kNotInitialized{508, "Init has not finished"};

// Set by Create, read by Current and cleared in OnDestroy; a second Create makes the newer network
// the current one.
Ref<LocalAdNetwork> s_current;

// Every callback is optional: calling an empty std::function throws, so an unset one is skipped.
template <class F, class... A>
void Fire(const F& callback, const A&... args) {
    if (callback) callback(args...);
}

float NonNegative(const char* path, float def) {
    const double v = Settings::Get().Number(path, def);
    // NaN is not below zero, so the comparison alone would let it through; a NaN timer would never
    // reach its end.
    if (!std::isfinite(v) || v < 0) {
        Log::Warning(std::string("setting ") + path + " must be a number of seconds >= 0; using the default");
        return def;
    }
    return static_cast<float>(v);
}

} // namespace

LocalAdNetwork::Mode LocalAdNetwork::ModeFromName(const std::string& name) {
    if (name.empty() || name == "normal") return Mode::Normal;
    if (name == "never_available") return Mode::NeverAvailable;
    if (name == "fails_to_show") return Mode::FailsToShow;
    if (name == "no_reward") return Mode::NoReward;
    Log::Warning("unknown ads.mode \"" + name + "\"; ads run normally");
    return Mode::Normal;
}

LocalAdNetwork::Config LocalAdNetwork::ConfigFromSettings() {
    Config c;
    const double fill = Settings::Get().Number("ads.fill", c.fill);
    // A rejected value leaves c.fill at the default from Config, which is 1. Both ends are
    // allowed: 0 means no load fills, 1 means each one does.
    if (std::isfinite(fill) && fill >= 0 && fill <= 1) c.fill = fill;
    else Log::Warning("setting ads.fill must lie between 0 and 1; using 1");
    c.loadDelay = NonNegative("ads.load_delay", c.loadDelay);
    c.videoSeconds = NonNegative("ads.video_seconds", c.videoSeconds);
    c.interSeconds = NonNegative("ads.inter_seconds", c.interSeconds);
    c.mode = ModeFromName(Settings::Get().String("ads.mode", "normal"));
    return c;
}

LocalAdNetwork* LocalAdNetwork::Create(const Config& config) {
    GameObject* root = GameObject::Create("LocalAdNetwork");
    root->transform().Stretch();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingLayer = SortingLayer::UpDailog;
    canvas->sortingOrder = kOverlayOrder;
    GameObject::DontDestroyOnLoad(root);
    auto* network = root->AddComponent<LocalAdNetwork>();
    // Until this assignment the component carries the Config defaults. Nothing loads before Init,
    // so no timer has used them yet.
    network->m_Config = config;
    s_current = network;
    return network;
}

LocalAdNetwork* LocalAdNetwork::Current() { return s_current.Get(); }

OrderedJson LocalAdNetwork::DumpState() {
    OrderedJson j = OrderedJson::object();
    LocalAdNetwork* n = Current();
    const Showing showing = n ? n->m_Showing : Showing::None;
    j["showing"] = showing == Showing::Reward  ? OrderedJson("reward")
                 : showing == Showing::Inter ? OrderedJson("inter")
                                             : OrderedJson(nullptr);
    j["banner"] = n && n->BannerVisible();
    return j;
}

void LocalAdNetwork::SetAdaptersDebug(bool enabled) { Log::Info(std::string("ads: adapter debug ") + (enabled ? "on" : "off")); }
void LocalAdNetwork::SetConsent(bool granted) { m_Consent = granted; }
void LocalAdNetwork::SetClientSideCallbacks(bool enabled) {
    Log::Info(std::string("ads: client-side callbacks ") + (enabled ? "on" : "off"));
}
std::string LocalAdNetwork::AdvertiserId() const { return Settings::Get().String("ads.advertiser_id", ""); }
void LocalAdNetwork::ValidateIntegration() { Log::Info("ads: integration check: local ad network, no adapters needed"); }
void LocalAdNetwork::ShouldTrackNetworkState(bool track) {
    Log::Info(std::string("ads: network state tracking ") + (track ? "on" : "off"));
}

bool LocalAdNetwork::Init(const std::string& appKey) {
    if (appKey.empty()) {
        Log::Error("ads: no app key configured (ads.app_key); the ad network stays off");
        return false;
    }
    m_Initialized = true;
    // Only rewarded videos load on their own; interstitials and banners wait for their own load
    // calls.
    StartRewardLoad();
    return true;
}

void LocalAdNetwork::SetPaused(bool paused) { m_Paused = paused; }

bool LocalAdNetwork::Filled() const {
    if (m_Config.mode == Mode::NeverAvailable) return false;
    if (m_Config.fill >= 1) return true;
    return Random::value() < m_Config.fill;
}

void LocalAdNetwork::StartRewardLoad() {
    // A load timer below zero means that no load is running. Zero or more means one is pending,
    // and starting again would reset its delay.
    if (!m_Initialized || m_RewardAvailable || m_RewardLoadIn >= 0) return;
    m_RewardLoadIn = m_Config.loadDelay;
}

// Ends one wait for a video. The retry waits at least one second because a load delay of 0 without
// a fill would otherwise draw again on every frame.
void LocalAdNetwork::FinishRewardLoad() {
    m_RewardLoadIn = -1;
    if (!Filled()) {
        // No fill: the network tries again after another delay, without a callback (availability is unchanged).
        m_RewardLoadIn = std::max(m_Config.loadDelay, 1.0f);
        return;
    }
    m_RewardAvailable = true;
    Fire(m_Listener.rewardedAvailabilityChanged, true);
}

void LocalAdNetwork::ShowRewardedVideo(const std::string& placement) {
    if (!m_RewardAvailable || m_Showing != Showing::None) {
        // An initialised network gives the no-fill error both when no video is loaded and when
        // another ad is already on screen.
        Fire(m_Listener.rewardedShowFailed, m_Initialized ? kNoFill : kNotInitialized);
        return;
    }
    // Checked after availability, so this failure is reported only for a loaded video. The video
    // is not used up and stays available.
    if (m_Config.mode == Mode::FailsToShow) {
        Fire(m_Listener.rewardedShowFailed, kShowFailed);
        return;
    }
    m_Placement = placement;
    // The flag is cleared and the overlay opened before any callback runs, so a listener that
    // queries the network from inside one sees the new state.
    m_RewardAvailable = false;
    OpenOverlay(Showing::Reward);
    Fire(m_Listener.rewardedAvailabilityChanged, false);
    Fire(m_Listener.rewardedOpened);
    Fire(m_Listener.rewardedStarted);
}

void LocalAdNetwork::LoadInterstitial() {
    if (!m_Initialized) {
        Fire(m_Listener.interLoadFailed, kNotInitialized);
        return;
    }
    // A repeated call gets no callback of its own; the listener hears interReady or
    // interLoadFailed once for the load already made or running.
    if (m_InterReady || m_InterLoadIn >= 0) return;
    m_InterLoadIn = m_Config.loadDelay;
}

// Unlike a rewarded video, an interstitial without a fill is not retried here. The listener hears
// of the failure, and another LoadInterstitial call is needed.
void LocalAdNetwork::FinishInterLoad() {
    m_InterLoadIn = -1;
    if (!Filled()) {
        Fire(m_Listener.interLoadFailed, kNoFill);
        return;
    }
    m_InterReady = true;
    Fire(m_Listener.interReady);
}

void LocalAdNetwork::ShowInterstitial(const std::string& placement) {
    if (!m_InterReady || m_Showing != Showing::None) {
        Fire(m_Listener.interShowFailed, kNoFill);
        return;
    }
    if (m_Config.mode == Mode::FailsToShow) {
        Fire(m_Listener.interShowFailed, kShowFailed);
        return;
    }
    m_Placement = placement;
    // One load serves one show. Closing an interstitial starts no new load, so the next one has to
    // be requested.
    m_InterReady = false;
    OpenOverlay(Showing::Inter);
    Fire(m_Listener.interOpened);
    Fire(m_Listener.interShowSucceeded);
}

void LocalAdNetwork::LoadBanner() {
    if (!m_Initialized) {
        Fire(m_Listener.bannerLoadFailed, kNotInitialized);
        return;
    }
    // Records the wish to show the bar before it exists. If HideBanner is called during the load
    // it clears the flag, and BuildBanner then creates the bar inactive.
    m_BannerShown = true;
    if (m_BannerLoaded || m_BannerLoadIn >= 0) return;
    m_BannerLoadIn = m_Config.loadDelay;
}

void LocalAdNetwork::FinishBannerLoad() {
    m_BannerLoadIn = -1;
    if (!Filled()) {
        m_BannerShown = false;
        Fire(m_Listener.bannerLoadFailed, kNoFill);
        return;
    }
    m_BannerLoaded = true;
    BuildBanner();
    Fire(m_Listener.bannerLoaded);
}

void LocalAdNetwork::DisplayBanner() {
    m_BannerShown = true;
    if (GameObject* b = m_Banner.Get()) b->SetActive(true);
}

void LocalAdNetwork::HideBanner() {
    m_BannerShown = false;
    if (GameObject* b = m_Banner.Get()) b->SetActive(false);
}

void LocalAdNetwork::DestroyBanner() {
    m_BannerLoaded = false;
    m_BannerShown = false;
    // Cancels a pending load too; otherwise a banner would still appear after it had been
    // destroyed.
    m_BannerLoadIn = -1;
    if (GameObject* b = m_Banner.Get()) GameObject::Destroy(b);
    // BuildBanner does nothing while this reference is set, so it is emptied at once to let the
    // next load build a new bar.
    m_Banner.Reset();
}

void LocalAdNetwork::CloseAd() {
    // CloseOverlay resets m_Showing, so the kind of ad is kept here to choose the callback
    // afterwards.
    const Showing was = m_Showing;
    if (was == Showing::None) return;
    // The overlay goes first, so that a listener can show another ad from inside the close
    // callback without being refused for one still on screen.
    CloseOverlay();
    if (was == Showing::Reward) {
        Fire(m_Listener.rewardedClosed);
        StartRewardLoad();
    } else {
        Fire(m_Listener.interClosed);
    }
}

void LocalAdNetwork::ClickAd() {
    if (m_Showing == Showing::Reward) Fire(m_Listener.rewardedClicked, m_Placement);
    else if (m_Showing == Showing::Inter) Fire(m_Listener.interClicked);
}

void LocalAdNetwork::Update() {
    // Ads run on real time: a paused game (time scale 0) still plays its ad to the end.
    const float dt = Time::unscaledDeltaTime();
    if (m_Paused) return;
    // Counts one timer down and tells whether it ran out in this frame; a negative timer is idle
    // and is left alone. A delay of 1.0 with frames of 0.4 goes to 0.6, 0.2 and -0.2, and so fires
    // on the third frame. The finish methods then set the timer to -1 or to a new delay, so one
    // load does not fire twice.
    auto step = [dt](float& timer) {
        if (timer < 0) return false;
        timer -= dt;
        return timer <= 0;
    };
    if (step(m_RewardLoadIn)) FinishRewardLoad();
    if (step(m_InterLoadIn)) FinishInterLoad();
    if (step(m_BannerLoadIn)) FinishBannerLoad();
    if (m_Showing != Showing::None && !m_Finished) {
        m_Remaining = std::max(0.f, m_Remaining - dt);
        if (m_Remaining <= 0) {
            // Marks the countdown as over so that the end and reward callbacks go out once per ad,
            // although the overlay stays open until it is closed.
            m_Finished = true;
            if (m_Showing == Showing::Reward) {
                Fire(m_Listener.rewardedEnded);
                if (m_Config.mode != Mode::NoReward) Fire(m_Listener.rewardedRewarded, m_Placement, std::string("Coins"));
            }
        }
        // A callback above may have closed the ad. Its label and bar references are then empty,
        // and the refresh changes nothing.
        RefreshOverlay();
    }
}

void LocalAdNetwork::OnDestroy() {
    // The comparison keeps an older network that is being destroyed from clearing the entry of a
    // newer one.
    if (s_current.Get() == this) s_current.Reset();
}

// ----- The overlay ------------------------------------------------------------------------------------------

void LocalAdNetwork::OpenOverlay(Showing what) {
    // The state is set before the overlay is built because RefreshOverlay, called at the end,
    // reads the kind, the times and the finished flag.
    m_Showing = what;
    m_Duration = what == Showing::Reward ? m_Config.videoSeconds : m_Config.interSeconds;
    m_Remaining = m_Duration;
    m_Finished = false;

    GameObject* overlay = UiBuild::Fill(what == Showing::Reward ? "RewardedAdOverlay" : "InterstitialAdOverlay",
                                        &gameObject());
    auto* backdrop = overlay->AddComponent<Image>();
    backdrop->color = Palette::AdBackdrop;
    // The backdrop takes every tap: nothing behind a full-screen ad is reachable.
    Ref<LocalAdNetwork> self(this);
    // The handler holds a Ref and checks it on each tap, so it does nothing once the reference is
    // empty.
    overlay->AddComponent<Button>()->onClick.AddListener([self] {
        if (LocalAdNetwork* n = self.Get()) n->ClickAd();
    });

    const bool reward = what == Showing::Reward;
    UiBuild::Label("AdKind", overlay, reward ? "REWARDED VIDEO" : "ADVERTISEMENT", {0, 760}, {900, 90},
                   TextStyles::SceneTitle.Sized(64).Colored(Palette::AdAccent));

    Image* cardImage = UiBuild::Picture("AdCard", overlay, "Textures/ui/dialog_frame_purple", {0, 90}, {860, 980});
    GameObject* card = &cardImage->gameObject();
    UiBuild::Picture("AdArt", card, reward ? "Textures/icons/coin" : "Textures/icons/gift_open", {0, 220}, {320, 320})
        ->raycastTarget = false;
    UiBuild::Label("AdHeadline", card, "Word Tamsel", {0, -30}, {780, 100}, TextStyles::DialogTitle.Sized(80));
    UiBuild::Label("AdBody", card, reward ? "A sample video from the local ad network." : "A sample ad between levels.",
                   {0, -140}, {780, 120}, TextStyles::Body.Sized(42));

    GameObject* bar = &UiBuild::Picture("AdProgress", card, "Textures/ui/progress_back", {0, -330}, {700, 44})->gameObject();
    Image* fill = UiBuild::Picture("Fill", bar, "Textures/ui/progress_fill_gold", {0, 0}, {700, 44});
    // As a filled image the bar is driven by fillAmount alone, from 0 to 1; its size stays fixed.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillAmount = 0;
    fill->raycastTarget = false;
    m_Progress = fill;

    m_Countdown = UiBuild::Label("AdCountdown", overlay, "", {0, -560}, {900, 90},
                                 TextStyles::ButtonLabel.Sized(52));

    auto* close = UiBuild::Picture("AdCloseButton", overlay, "Textures/ui/btn_round_close", {-110, -150}, {130, 130},
                                   {1, 1});
    close->gameObject().AddComponent<Button>()->onClick.AddListener([self] {
        if (LocalAdNetwork* n = self.Get()) n->CloseAd();
    });
    m_Overlay = overlay;
    // Writes the first countdown text now; otherwise the label would stay blank until Update next
    // runs unpaused.
    RefreshOverlay();
}

void LocalAdNetwork::RefreshOverlay() {
    // Rounds up, so 4.2 seconds left reads as 5. The small subtraction absorbs rounding residue:
    // 3.00001 reads as 3 and not as 4.
    const int seconds = static_cast<int>(std::ceil(m_Remaining - 1e-4f));
    // The share already played: with 2 of 5 seconds left it is 1 - 2/5 = 0.6. A duration of 0 is a
    // valid setting, so it shows a full bar instead of dividing by zero.
    if (Image* p = m_Progress.Get()) p->fillAmount = m_Duration > 0 ? 1.f - m_Remaining / m_Duration : 1.f;
    Text* t = m_Countdown.Get();
    if (!t) return;
    if (m_Showing == Showing::Reward) {
        if (!m_Finished) t->SetText("Reward in " + std::to_string(seconds) + " s - closing now earns nothing");
        else t->SetText(m_Config.mode == Mode::NoReward ? "Video over - no reward this time" : "Reward earned! Close the video");
    } else {
        t->SetText(m_Finished ? "You can close this ad" : "Ad ends in " + std::to_string(seconds) + " s");
    }
}

void LocalAdNetwork::CloseOverlay() {
    m_Showing = Showing::None;
    m_Finished = false;
    m_Remaining = 0;
    if (GameObject* o = m_Overlay.Get()) GameObject::Destroy(o);
    m_Overlay.Reset();
    m_Countdown.Reset();
    m_Progress.Reset();
}

void LocalAdNetwork::BuildBanner() {
    if (m_Banner) return;
    GameObject* banner = UiBuild::Node("AdBanner", &gameObject(), {0, kBannerHeight / 2}, {1080, kBannerHeight}, {0.5f, 0});
    // Anchors at x 0 and x 1 stretch the bar across its parent, so a sizeDelta.x of 0 adds nothing
    // to that width. This replaces the width of 1080 passed to Node.
    banner->transform().anchorMin = {0, 0};
    banner->transform().anchorMax = {1, 0};
    banner->transform().sizeDelta = {0, kBannerHeight};
    banner->AddComponent<Image>()->color = Palette::BannerBar;
    Ref<LocalAdNetwork> self(this);
    banner->AddComponent<Button>()->onClick.AddListener([self] {
        if (LocalAdNetwork* n = self.Get()) {
            // A tap opens no page here, so the presented and dismissed callbacks follow the click
            // directly.
            Fire(n->m_Listener.bannerClicked);
            Fire(n->m_Listener.bannerScreenPresented);
            Fire(n->m_Listener.bannerScreenDismissed);
        }
    });
    UiBuild::Picture("BannerIcon", banner, "Textures/icons/coin", {100, 0}, {100, 100}, {0, 0.5f})->raycastTarget = false;
    UiBuild::Label("BannerText", banner, "Sample banner - local ad network", {60, 16}, {760, 64},
                   TextStyles::ButtonLabel.Sized(44).Colored(Palette::AdAccent));
    UiBuild::Label("BannerSub", banner, "Ads keep Word Tamsel free", {60, -36}, {760, 46},
                   TextStyles::Body.Sized(32).Colored(Palette::AdMuted));
    m_Banner = banner;
    // Applies the latest wish, which may have changed while the banner was loading.
    banner->SetActive(m_BannerShown);
}
