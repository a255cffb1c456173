/*
 * Builds the consent dialog and carries the player's choice to GDPRConsent. RegisterPrefab makes
 * the builder available under kPath, the builder fills in the component's references, and Start
 * uses them to show the stored consent and attach the button listeners. Until the player confirms,
 * the choice exists only as the active state of the tick object.
 */
#include "online/GDPRDialog.h"

#include "core/Palette.h"
#include "engine/resources/Resources.h"
#include "core/TextStyle.h"
#include "core/UIManager.h"
#include "core/UiBuild.h"
#include "core/services/AnalyticsManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "online/GDPRConsent.h"
#include "widgets/ButtonTouchEffect.h"

using namespace eng;

namespace {

constexpr Vec2 kDialogSize{900, 1000};

GameObject* BuildDialog(GameObject* parent) {
    GameObject* root = GameObject::Create("GDPRDialog", parent);
    root->transform().Stretch();
    auto* dialog = root->AddComponent<GDPRDialog>();
    dialog->UiType = UIType::Dailog;
    dialog->ShowType = PanelShowType::Largen;
    // The player answers with the confirm button; the back key does not dismiss the question.
    dialog->EscapeType = WindowEscapeType::None;

    UiBuild::DialogParts parts =
        UiBuild::Dialog(root, {0, 10}, kDialogSize, "Textures/ui/ribbon_blue", "PRIVACY", Palette::TitleOutline);
    GameObject* content = parts.content;

    Text* body = UiBuild::Label("Message", content,
                                "We use your data to show ads that suit you. You can say no: you will still see ads, "
                                "only less personal ones.",
                                {0, 190}, {760, 380}, TextStyles::Body.Sized(44));
    body->wrap = true;

    ButtonTouchEffect* change = ButtonTouchEffect::CreatePicture("ChangeConsentButton", content,
                                                                 "Textures/ui/panel_inset", {-250, -90}, {110, 110});
    Image* tick = UiBuild::Picture("FillObj", &change->gameObject(), "Textures/icons/check", {0, 0}, {84, 84});
    // The tick lies on top of the button, so it must not take touches itself; otherwise tapping a
    // ticked box would miss the button beneath.
    tick->raycastTarget = false;
    Text* label = UiBuild::Label("ConsentLabel", content, "Personalised ads", {90, -90}, {520, 100},
                                 TextStyles::Body.Sized(46));
    label->raycastTarget = false;

    ButtonTouchEffect* confirm = ButtonTouchEffect::CreateLabeled("ConfirmButton", content, "Textures/ui/btn_green",
                                                                  {0, -330}, {520, 150}, "CONFIRM");

    // Start reads these references to set the tick and attach the listeners, so they have to be
    // filled in before it runs. A button reference left empty would get no listener.
    dialog->m_Content = content;
    dialog->ChangeConsentButton = change;
    dialog->ConfirmButton = confirm;
    dialog->FillObj = &tick->gameObject();
    return root;
}

} // namespace

void GDPRDialog::RegisterPrefab() {
    // The check makes repeated calls harmless: the first registration under the path stays in
    // place.
    if (!Prefabs::Has(kPath)) Prefabs::Register(kPath, BuildDialog);
}

void GDPRDialog::Start() {
    AnalyticsManager::Instance().SendEvent("ShowGDPRPanel");
    // The box shows the consent as it stands.
    if (GameObject* tick = FillObj.Get()) tick->SetActive(GDPRConsent::Instance().ConsentState());
    // The listeners hold a Ref rather than a bare pointer and test it on each press, so a press
    // after the dialog is gone does nothing.
    Ref<GDPRDialog> self = this;
    if (ButtonTouchEffect* b = ChangeConsentButton.Get())
        b->AddListener([self] {
            if (GDPRDialog* d = self.Get()) d->OnChangeConsent();
        });
    if (ButtonTouchEffect* b = ConfirmButton.Get())
        b->AddListener([self] {
            if (GDPRDialog* d = self.Get()) d->OnConfirm();
        });
}

void GDPRDialog::OnChangeConsent() {
    // Flips the picture and stores nothing, so two presses bring back the state the dialog opened
    // with.
    if (GameObject* tick = FillObj.Get()) tick->SetActive(!tick->activeSelf());
}

void GDPRDialog::OnConfirm() {
    const GameObject* tick = FillObj.Get();
    // A missing tick object counts as no consent.
    const bool consent = tick && tick->activeSelf();
    // The choice is stored, and the change callback told, before the dialog closes. The line after
    // CloseUI uses the local value and touches no member, so it does not depend on the dialog
    // still existing.
    GDPRConsent::Instance().SetConsentState(consent);
    UIManager::Instance().CloseUI(this);
    AnalyticsManager::Instance().SendEvent("GDPRStateChange", consent ? "True" : "False");
}
