#pragma once
#include <string>

#include "daily/RewardCardData.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"

class ButtonTouchEffect;
struct EventInfo;
namespace eng {
class CanvasGroup;
class GameObject;
class Image;
class Text;
} // namespace eng

/// One card of the reward box: dealt face up or secret, turned over, and opened for one rewarded video.
class DailyRewardBoxCell final : public eng::Component {
public:
    /// The ad placement of the box's videos.
    static constexpr const char* kPlacement = "Daily_Puzzle_Box";
    static constexpr const char* kNotReadyMessage = "Oops! The short video is not ready!";
    static constexpr eng::Vec2 kSize{250, 336};

    eng::Ref<eng::Image> IconImage;
    eng::Ref<eng::Text> NumText;
    eng::Ref<ButtonTouchEffect> BMBtn, WatchAdsBtn;
    eng::Ref<eng::CanvasGroup> CanvasGroup;
    std::string MoneySprite = "Textures/reward/ad_result_jinbi";
    std::string RandomHintSprite = "Textures/reward/ad_result_light";
    std::string CustomHintSprite = "Textures/reward/ad_result_bazi";
    std::string RocketHintSprite = "Textures/reward/ad_result_huojian";
    std::string BalanceSprite = "Textures/icons/banknote";
    eng::Ref<eng::GameObject> LoadAd, NoLoadAd, Light, WatchAds, ZMPanel, ZMContent, ZMSecret, BMPanel;
    RewardCardData RewardData;
    /// Opened (paid).
    bool IsShow = false;
    /// Waiting for a video to become ready.
    bool IsLoadingAd = false;

    /// Builds a card named `name` under `parent`.
    static DailyRewardBoxCell* Create(eng::GameObject* parent, const std::string& name, eng::Vec2 pos);

    /// Deals the card: grows and fades in, shows its front, then turns to its back.
    void ShowZMAni(const RewardCardData& data);
    /// The front face for `data`: the reward when it is shown, else the secret face.
    void Refresh(const RewardCardData& data);
    /// Front (`State`) or back face; on the front, the reward (`IsContent`) or the secret face.
    void RefreshZM(bool State, bool IsContent);
    void ControllerBtnEnable(bool enabled);
    /// The video badge on the back face.
    void RefreshWatchAdsState(bool State);
    /// A tap on the back: a video opens the card; without one, the card waits for a video.
    void OnClickCard();
    /// A video became ready: the waiting card plays it.
    void AutoPlayAds(const EventInfo& info);
    /// Turns the card over and pays its reward.
    void OpenReward();

    void Start() override;

private:
    void ShowVideo();
    void Pay();
    eng::SequencePtr m_Sequence;
    bool m_ShownSpinner = false;
};
