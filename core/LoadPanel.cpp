/*
 * Runs the start-up screen and decides when the game moves on to the home screen. Start launches
 * two catalogue routines, the login and a progress tween side by side. Each catalogue and the
 * tween set their own flag when they finish and then call TryLeave, so whichever ends last
 * triggers the switch. The bar therefore shows elapsed time rather than work done, and no flag
 * waits for the login. Build creates the widgets and hands the panel the two that the tween
 * updates.
 */
#include "core/LoadPanel.h"

#include "core/Palette.h"
#include "core/GameDefine.h"
#include "core/GameManager.h"
#include "core/PlayerPrefsUtil.h"
#include "core/GameHooks.h"
#include "core/services/AnalyticsManager.h"
#include "core/services/Services.h"
#include "core/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"

using namespace eng;

void LoadPanel::Start() {
    StartRoutine(LoadCatalogue(false));
    StartRoutine(LoadCatalogue(true));

    GameHooks::Call(GameHooks::Get().initCashConfig);
    Services::GameServer().Login(nullptr);

    Slider* slider = LoadingSlider.Get();
    if (slider) slider->SetValue(0);
    // The tween's callbacks hold this reference and test it before each use, so they do nothing
    // once the panel is gone.
    Ref<LoadPanel> self(this);
    // Start value for the tween's getter when there is no slider to read.
    int from = slider ? static_cast<int>(slider->value()) : 0;
    // Counts in whole numbers at constant speed, so halfway through the 2 seconds the slider
    // stands near 50 and the label reads about "50%".
    Tweens::To([self, from]() { return self && self->LoadingSlider ? static_cast<int>(self->LoadingSlider->value()) : from; },
               [self](int v) {
                   if (!self) return;
                   if (Slider* s = self->LoadingSlider.Get()) s->SetValue(static_cast<float>(v));
                   if (Text* t = self->m_ProgressText.Get()) t->SetText(std::to_string(v) + "%");
               },
               100, 2.f)
        ->SetEase(Ease::Linear)
        ->SetLink(gameObject().Life())
        ->OnComplete([self] {
            if (!self) return;
            AnalyticsManager::Instance().SendEvent("Load_Scene_End");
            self->m_BarDone = true;
            self->TryLeave();
        });
}

Routine LoadPanel::LoadCatalogue(bool daily) {
    // Read on a later frame, as an asynchronous load would deliver it.
    co_await NextFrame{};
    // The flag below is set only after this call returns, so TryLeave can't count a catalogue
    // whose hook is still running.
    GameHooks::Call(GameHooks::Get().loadCatalogue, daily);
    (daily ? m_DailyLoaded : m_CommonLoaded) = true;
    TryLeave();
}

void LoadPanel::TryLeave() {
    // The bar times the switch; both catalogues must be parsed before the home screen reads them.
    if (m_Left || !m_BarDone || !m_CommonLoaded || !m_DailyLoaded) return;
    // Set before the switch is asked for, so a further call stops at the check above and home is
    // requested once.
    m_Left = true;
    if (GameManager* root = GameManager::Instance()) root->DirecToHome(nullptr);
}

GameObject* LoadPanel::Build() {
    GameObject* root = GameObject::Create("LoadPanel");
    root->transform().Stretch();
    root->AddComponent<Canvas>()->sortingLayer = SortingLayer::UI;

    auto* bg = UiBuild::Fill("Background", root)->AddComponent<Image>();
    bg->SetSpritePath("Textures/loading/loading_bg");
    bg->raycastTarget = false;

    Image* logo = UiBuild::Picture("Logo", root, "Textures/loading/logo", {0, 330}, {760, 500});
    logo->raycastTarget = false;
    // The ribbon of the emblem sits 400 pixels from its top edge: the title goes there.
    auto* title = UiBuild::Label("Title", &logo->gameObject(), "WORD TAMSEL", {0, -142}, {620, 100}, 68);
    // Keeps the title on one line; best fit sizes the text to its box instead of breaking it.
    title->wrap = false;
    title->bestFit = true;
    title->outlineColor = Color::FromBytes(150, 60, 20);
    title->outlineWidth = 4;
    title->shadowColor = Palette::SoftShadow;

    GameObject* sliderObject = UiBuild::Node("LoadingSlider", root, {0, -620}, {720, 48});
    auto* back = sliderObject->AddComponent<Image>();
    back->SetSpritePath("Textures/ui/progress_back");
    back->type = Image::Type::Sliced;
    GameObject* fillArea = UiBuild::Fill("Fill", sliderObject);
    auto* fill = fillArea->AddComponent<Image>();
    fill->SetSpritePath("Textures/ui/progress_fill_gold");
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillAmount = 0;
    fill->raycastTarget = false;
    auto* slider = sliderObject->AddComponent<Slider>();
    // The bar is display only: the player can't drag it, and the tween moves it.
    slider->interactable = false;
    slider->fillRect = fillArea;
    slider->SetMinValue(0);
    slider->SetMaxValue(100);
    slider->SetWholeNumbers(true);
    slider->SetValueWithoutNotify(0);

    auto* loading = UiBuild::Label("LoadingText", root, "Loading...", {0, -545}, {720, 70}, 44);
    loading->shadowColor = Palette::DeepShadow;
    auto* percent = UiBuild::Label("m_ProgressText", root, "0%", {0, -695}, {300, 60}, 38);
    percent->shadowColor = Palette::DeepShadow;

    // Added once the slider and label exist, because the two assignments below are what the tween
    // in Start writes to.
    auto* panel = root->AddComponent<LoadPanel>();
    panel->LoadingSlider = slider;
    panel->m_ProgressText = percent;
    return root;
}
