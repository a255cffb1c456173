/*
 * Builds the waiting dialog as a template and animates it once shown. RegisterPrefab stores a
 * factory that assembles the object tree and hands the panel its close button and spinner; Start
 * later reads those two references to wire up closing and begin the endless turn. The factory has
 * to fill them in before Start runs, because Start skips whichever is missing.
 */
#include "ads/AdLoadingPanel.h"

#include "core/DialogMaskPanel.h"
#include "core/Palette.h"
#include "core/UIManager.h"
#include "core/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenShortcuts.h"
#include "widgets/ButtonTouchEffect.h"

using namespace eng;

void AdLoadingPanel::Start() {
    if (ButtonTouchEffect* close = CloseButton.Get()) close->AddListener([] { UIManager::Instance().CloseUI(kPath); });
    if (GameObject* image = Loading.Get()) {
        RectTransform& rt = image->transform();
        // One loop turns by 360 degrees in 1.5 seconds, that is 240 degrees a second. Incremental
        // loops carry on from the last end angle, and the linear ease keeps the speed even where
        // two loops meet.
        DoLocalRotate(rt, rt.localRotation - 360.f, kTurnSeconds)->SetEase(Ease::Linear)->SetLoops(-1, LoopType::Incremental);
    }
}

void AdLoadingPanel::RegisterPrefab() {
    // Repeated calls keep the first factory.
    if (Prefabs::Has(kPath)) return;
    Prefabs::Register(kPath, [](GameObject* parent) {
        GameObject* root = GameObject::Create("AdLoadingPanel", parent);
        root->transform().Stretch();
        auto* panel = root->AddComponent<AdLoadingPanel>();
        panel->UiType = UIType::Dailog;
        panel->ShowType = PanelShowType::Fade;
        panel->EscapeType = WindowEscapeType::Close;

        auto* mask = UiBuild::Fill("Mask", root)->AddComponent<Image>();
        mask->color = Palette::DialogMask;
        mask->gameObject().AddComponent<Button>();
        mask->gameObject().AddComponent<DialogMaskPanel>()->ClickButton = &mask->gameObject();

        constexpr Vec2 kSize{520, 480};
        GameObject* content = UiBuild::Node("m_Content", root, {0, 0}, kSize);
        UiBuild::Picture("Frame", content, "Textures/ui/dialog_frame", {0, 0}, kSize);
        Image* spinner = UiBuild::Picture("Loading", content, "Textures/ui/spinner", {0, 50}, {190, 190});
        spinner->color = Palette::Ink;
        // Decoration only, so it must not catch pointer hits.
        spinner->raycastTarget = false;
        UiBuild::Label("Label", content, "Loading offers...", {0, -120}, {440, 70}, TextStyles::Body.Sized(44));
        ButtonTouchEffect* close = ButtonTouchEffect::CreateCloseButton("CloseButton", content, kSize);
        panel->CloseButton = close;
        panel->Loading = &spinner->gameObject();
        panel->m_Content = content;
        return root;
    });
}
