#pragma once
#include <functional>
#include <string>

#include "engine/core/Object.h"

namespace eng {
class Animator;
class CanvasGroup;
class GameObject;
class Image;
class ParticleBurst;
class Slider;
class Text;
} // namespace eng
class ButtonTouchEffect;
class MakeMoneyButton;

/// The objects of the level complete screen, each under the object name of its field (scripts click them).
/// Filled once by Build, which lays out the "Prefabs/GameCompletePanel" template.
struct CompleteView {
    eng::Ref<eng::GameObject> m_NextBtn;
    eng::Ref<ButtonTouchEffect> m_NextBtnTouch;
    eng::Ref<eng::Text> m_NextBtnText;
    eng::Ref<eng::Image> m_LifeIcon;
    std::string m_LifeHollow = "Textures/icons/heart_hollow";
    std::string m_LifeRed = "Textures/icons/heart_red";
    eng::Ref<MakeMoneyButton> m_MakeMoneyBtn;
    eng::Ref<eng::Text> m_TitleText;
    eng::Ref<eng::CanvasGroup> m_TitleGroup;
    eng::Ref<eng::GameObject> m_SuccessObj;
    eng::Ref<eng::GameObject> m_SunObj;
    eng::Ref<eng::GameObject> m_SunRect;
    eng::Ref<eng::ParticleBurst> m_SunParticle;
    eng::Ref<eng::Text> m_QuoteText;
    eng::Ref<eng::CanvasGroup> m_SceneryContainer;
    eng::Ref<eng::CanvasGroup> m_SliderGroup;
    eng::Ref<eng::Slider> m_ScenerySlider;
    eng::Ref<eng::Text> m_ProgressText;
    eng::Ref<eng::GameObject> m_GiftObj;
    eng::Ref<eng::Animator> m_GiftAnimator;
    eng::Ref<eng::ParticleBurst> m_GiftParticle;
    eng::Ref<eng::ParticleBurst> m_GiftLightParticle;
    eng::Ref<eng::Image> m_RewardImage;
    eng::Ref<eng::CanvasGroup> m_RewardGroup;
    eng::Ref<eng::Text> m_RewardNumber;
    eng::Ref<eng::GameObject> m_ExtralIcon;
    eng::Ref<eng::Text> m_ExtralText;
    eng::Ref<eng::GameObject> m_PiggyBankBtn;
    eng::Ref<ButtonTouchEffect> m_PiggyBankTouch;
    eng::Ref<eng::Animator> m_PiggyAni;
    eng::Ref<eng::ParticleBurst> m_PiggyParticle;
    eng::Ref<eng::Text> m_PiggyBankText;
    /// Builds one flying coin under the given parent.
    std::function<eng::GameObject*(eng::GameObject* parent)> m_CoinObj;
    eng::Ref<eng::GameObject> m_loadAd;
    eng::Ref<eng::ParticleBurst> m_NextParticle;
    /// The fade group of the whole screen.
    eng::Ref<eng::CanvasGroup> m_PanelGroup;

    /// Animator trigger that opens the reward box.
    static constexpr const char* kGiftGoTrigger = "Go";
    /// Animator trigger of the piggy bank's flash.
    static constexpr const char* kPiggyLightTrigger = "PlayLight";
    /// The closed box, shown again before each level's box opens.
    static constexpr const char* kGiftClosedSprite = "Textures/icons/gift_closed";

    /// Lays out the screen, hidden, under `parent` and fills `view`; returns the screen's root.
    static eng::GameObject* Build(eng::GameObject* parent, CompleteView& view);
    /// One flying coin.
    static eng::GameObject* DefaultCoin(eng::GameObject* parent);
    /// A button shrunk to nothing takes no taps until it has grown again; call after setting its scale by hand.
    static void SyncTapGuard(eng::GameObject* object);
};
