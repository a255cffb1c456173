#pragma once
#include <string>

#include "core/UIBase.h"

class ButtonTouchEffect;
class SwitchAniButton;

/// The platform actions of the settings screen, and quitting.
class NativeUtil final {
public:
    NativeUtil() = delete;
    /// Setting that holds the privacy policy page's address.
    static constexpr const char* kPrivacyPolicyUrlSetting = "links.privacy_policy";
    /// Setting that holds the terms of service page's address.
    static constexpr const char* kTermsOfUseUrlSetting = "links.terms_of_use";
    /// Title of the share sheet.
    static constexpr const char* kShareTitle = "Share";

    /// Quits the application.
    static void ApplicationExit();
    /// Shares the game's invitation text through the share sheet.
    static void ShareApp();
    /// Opens the privacy policy page in the system browser.
    static void PrivacyPolicy();
    /// Opens the terms of service page in the system browser.
    static void TermsOfUse();
};

/// The settings dialog "Prefabs/SettingPanel": music and sound switches, share, privacy policy, terms of use.
class SettingPanel final : public UIBase {
public:
    static constexpr const char* kPath = "Prefabs/SettingPanel";

    eng::Ref<SwitchAniButton> m_MusicSwitch;
    eng::Ref<SwitchAniButton> m_SoundSwitch;
    /// Comfort switches: reduced motion and the colour-safe palette (both off by default).
    eng::Ref<SwitchAniButton> m_ReducedMotionSwitch;
    eng::Ref<SwitchAniButton> m_ColourSafeSwitch;
    eng::Ref<ButtonTouchEffect> m_ShareBtn;
    eng::Ref<ButtonTouchEffect> m_PrivacyPolicyBtn;
    eng::Ref<ButtonTouchEffect> m_TermsOfUseBtn;
    eng::Ref<ButtonTouchEffect> m_CloseBtn;

    /// Registers the "Prefabs/SettingPanel" template (once).
    static void RegisterPrefab();

    void OnMusicSwitch(bool isOn);
    void OnSoundSwitch(bool isOn);
    void OnReducedMotionSwitch(bool isOn);
    void OnColourSafeSwitch(bool isOn);
    void OnShareClick();
    void OnPrivacyClick();
    void OnTermsClick();
    void OnCloseClick();

    void Start() override;
};
