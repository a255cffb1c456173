/*
 * Shows the one-time coin gift and pays it out. TryShowLevelGift decides whether the dialog opens,
 * OnShow may replace the default amount, and Start records the gift as offered and writes the
 * amount on the label. Collecting pays the coins from the coin picture's position and starts a
 * routine that closes the dialog after a short delay. Start reads the amount that OnShow sets, so
 * a passed amount reaches the label only if OnShow has run first.
 */
#include "screens/HandselCoinsPanel.h"

#include "core/Palette.h"
#include "core/PlayerPrefsUtil.h"
#include "core/StoredKeys.h"
#include "core/UIManager.h"
#include "core/UiBuild.h"
#include "data/AudioModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/FreeCoinsPanel.h"
#include "widgets/hud/MoneyButton.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/TurningLight.h"

using namespace eng;

namespace {

GameObject* BuildPanel(GameObject* parent) {
    GameObject* root = GameObject::Create("HandselCoinsPanel", parent);
    root->transform().Stretch();
    auto* panel = root->AddComponent<HandselCoinsPanel>();
    panel->UiType = UIType::Dailog;
    panel->ShowType = PanelShowType::Largen;
    // Collecting is the only way out: the gift is marked as given when the dialog opens.
    panel->EscapeType = WindowEscapeType::None;

    // Created before the content, so that it is drawn behind the dialog.
    auto* mask = UiBuild::Fill("Mask", root)->AddComponent<Image>();
    mask->color = Palette::DialogMask;

    GameObject* content = UiBuild::Node("m_Content", root, {0, 10}, {860, 960});
    UiBuild::Picture("Frame", content, "Textures/ui/dialog_frame", {0, 0}, {860, 960})->transform().Stretch();
    // The content is 960 high, so y = 480 is its top edge and the ribbon sits half above the
    // frame. The title at 502 falls within the ribbon's span of 368 to 592.
    UiBuild::Picture("Ribbon", content, "Textures/ui/ribbon_red", {0, 480}, {800, 224})->raycastTarget = false;
    Text* title = UiBuild::Label("Title", content, "A GIFT FOR YOU", {0, 502}, {640, 110}, 64);
    title->wrap = false;
    title->bestFit = true;
    title->minSize = 36;
    title->outlineColor = Palette::RibbonRedOutline;
    title->outlineWidth = 5;
    title->shadowColor = Palette::SoftShadow;

    Image* light = UiBuild::Picture("m_LightRect", content, "Textures/ui/light_rays", {0, 170}, {620, 620});
    light->raycastTarget = false;
    Image* coin = UiBuild::Picture("CoinImage", content, "Textures/reward/ad_result_jinbi", {0, 170}, {300, 300});
    coin->raycastTarget = false;

    Text* amount = UiBuild::Label("m_CoinText", content, "", {0, -40}, {500, 130}, 104);
    amount->wrap = false;
    amount->outlineColor = Palette::GoldOutline;
    amount->outlineWidth = 6;
    amount->shadowColor = Palette::DeepShadow;

    Text* tip = UiBuild::Label("Tip", content, "Well done! A gift for your journey.", {0, -150},
                               {720, 80}, 40, Palette::Ink);
    tip->wrap = false;
    tip->bestFit = true;
    tip->minSize = 24;

    auto* collect = ButtonTouchEffect::CreatePicture("CollectButton", content, "Textures/ui/btn_green", {0, -320}, {460, 150});
    Text* label = UiBuild::Label("Label", &collect->gameObject(), "COLLECT", {0, 6}, {400, 100}, 60);
    label->wrap = false;
    label->outlineColor = Palette::SoftShadow;
    label->outlineWidth = 3;

    panel->m_Content = content;
    panel->CollectButton = collect;
    panel->CoinImage = &coin->gameObject();
    panel->m_CoinText = amount;
    panel->m_LightRect = &light->gameObject();
    // 30 degrees per second makes one full turn in 12 seconds.
    light->gameObject().AddComponent<TurningLight>()->turnSpeed = HandselCoinsPanel::kLightTurnSpeed;
    return root;
}

} // namespace

void HandselCoinsPanel::RegisterPrefab() {
    if (!Prefabs::Has(kPath)) Prefabs::Register(kPath, BuildPanel);
}

bool HandselCoinsPanel::ShouldOfferGift(const std::string& level, bool tutorialRunning, bool isReplay) {
    // The stored flag is read last, only once the level and the mode already fit. The level is
    // compared as text, so "12" matches but "012" doesn't.
    return !tutorialRunning && !isReplay && level == kGiftLevel &&
           !PlayerPrefsUtil::GetBool(StoredKeys::show_12_level_gift, false);
}

bool HandselCoinsPanel::TryShowLevelGift(const std::string& level, bool tutorialRunning, bool isReplay) {
    if (!ShouldOfferGift(level, tutorialRunning, isReplay) || !UIManager::CheckInstance()) return false;
    AudioModule::Instance().PlayAudioEffect(kShowSound);
    // A null result from ShowUI means that no dialog came up, and it is reported as false.
    return UIManager::Instance().ShowUI(kPath) != nullptr;
}

void HandselCoinsPanel::OnShow(const ParamList& Parm) {
    // Only a positive int in the first parameter replaces m_Coins; an empty list, another type,
    // zero or a negative number leaves the amount as it was.
    if (!Parm.empty())
        if (const int* coins = std::any_cast<int>(&Parm[0]); coins && *coins > 0) m_Coins = *coins;
}

void HandselCoinsPanel::Start() {
    // Written on opening, not on collecting, so ShouldOfferGift is false from here on, even while
    // this dialog is still up.
    PlayerPrefsUtil::SetBool(StoredKeys::show_12_level_gift, true);
    Ref<HandselCoinsPanel> self = this;
    if (ButtonTouchEffect* b = CollectButton.Get())
        b->AddListener([self] {
            if (HandselCoinsPanel* p = self.Get()) p->OnCollectClick();
        });
    if (Text* t = m_CoinText.Get()) t->SetText(std::string(1, '+').append(std::to_string(m_Coins)));
}

void HandselCoinsPanel::OnCollectClick() {
    // The dialog stays up for half a second after the first tap; this flag keeps a second tap in
    // that time from paying again.
    if (m_Collected) return;
    m_Collected = true;
    const GameObject* coin = CoinImage.Get();
    // Without the coin picture the coins start from the panel's own position.
    const Vec2 from = coin ? coin->transform().position() : transform().position();
    MoneyButton::PayCoins({from.x, from.y, 0}, m_Coins);
    if (ButtonTouchEffect* b = CollectButton.Get()) b->ControllerBtnEnable(false);
    StartRoutine(CloseLater());
}

Routine HandselCoinsPanel::CloseLater() {
    co_await Seconds{kCloseDelay};
    // The manager is checked again because the wait gives it time to go away.
    if (UIManager::CheckInstance()) UIManager::Instance().CloseUI(kPath);
}
