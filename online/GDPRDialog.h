#pragma once
#include "core/UIBase.h"

class ButtonTouchEffect;

/// The consent dialog "GDPRDialog": a check box for personalised ads and a confirm button.
class GDPRDialog final : public UIBase {
public:
    /// Opened without the "Prefabs/" prefix of the other panels.
    static constexpr const char* kPath = "GDPRDialog";

    eng::Ref<ButtonTouchEffect> ConfirmButton;
    eng::Ref<ButtonTouchEffect> ChangeConsentButton;
    /// The tick mark of the check box.
    eng::Ref<eng::GameObject> FillObj;

    /// Registers the "GDPRDialog" template (once).
    static void RegisterPrefab();

    void Start() override;
    void OnChangeConsent();
    void OnConfirm();
};
