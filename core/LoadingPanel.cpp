/*
 * Builds the busy dialog and sets it moving. RegisterPrefab stores a builder under kPath that
 * creates the mask, frame, spinner and close button and fills the fields Start relies on. Start
 * then ties the button to closing that same path and begins the endless rotation, skipping either
 * step if its field is unset.
 */
#include "core/LoadingPanel.h"

#include "core/DialogMaskPanel.h"
#include "core/UIManager.h"
#include "core/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenShortcuts.h"

using namespace eng;

void LoadingPanel::Start() {
    if (Button* close = CloseButton.Get()) close->onClick.AddListener([] { UIManager::Instance().CloseUI(kPath); });
    if (GameObject* image = loading.Get()) {
        RectTransform& rt = image->transform();
        // One full turn takes 1.5 s. Incremental loops carry on from the last end angle, so a
        // spinner starting at 0 goes to -360, then -720, without a jump.
        DoLocalRotate(rt, rt.localRotation - 360.f, 1.5f)->SetEase(Ease::Linear)->SetLoops(-1, LoopType::Incremental);
    }
}

void LoadingPanel::RegisterPrefab() {
    // The builder makes a new tree under the given parent on each call, so panels share no
    // widgets.
    Prefabs::Register(kPath, [](GameObject* parent) {
        GameObject* root = GameObject::Create("LoadingPanel", parent);
        root->transform().Stretch();
        auto* panel = root->AddComponent<LoadingPanel>();
        panel->UiType = UIType::Dailog;
        panel->ShowType = PanelShowType::Fade;
        panel->EscapeType = WindowEscapeType::Close;

        // The dim mask catches every tap meant for what lies behind.
        auto* mask = UiBuild::Fill("Mask", root)->AddComponent<Image>();
        mask->color = Color{0, 0, 0, 0.55f};
        mask->gameObject().AddComponent<Button>();
        auto* maskPanel = mask->gameObject().AddComponent<DialogMaskPanel>();
        maskPanel->ClickButton = &mask->gameObject();

        GameObject* content = UiBuild::Node("m_Content", root, {0, 0}, {420, 420});
        UiBuild::Picture("Frame", content, "Textures/ui/panel_inset", {0, 0}, {420, 420});
        Image* spinnerImage = UiBuild::Picture("loading", content, "Textures/ui/spinner", {0, 40}, {180, 180});
        // The spinner art is white; on the light frame it takes the label's colour.
        spinnerImage->color = Color::FromBytes(110, 80, 190);
        GameObject* spinner = &spinnerImage->gameObject();
        auto* label = UiBuild::Label("Label", content, "Loading...", {0, -120}, {380, 70}, 40);
        label->color = Color::FromBytes(90, 70, 140);
        auto* close = UiBuild::Picture("CloseButton", content, "Textures/ui/btn_round_close", {170, 170}, {96, 96});
        panel->CloseButton = close->gameObject().AddComponent<Button>();
        // Holds the object rather than its Image, since Start rotates the transform.
        panel->loading = spinner;
        panel->m_Content = content;
        return root;
    });
}
