/*
 * Builds the settings dialog and connects its controls to the stores and platform services behind
 * them. BuildPanel creates four switch rows and the buttons through shared helpers, and Start
 * gives each switch its stored state along with a callback. A flipped switch reports an analytics
 * event and then writes the new value to SettingModule or AccessibilitySettings, so the panel
 * keeps no copy of the settings. The share and link buttons also report first, then go through
 * NativeUtil.
 */
#include "screens/SettingPanel.h"

#include "core/AccessibilitySettings.h"
#include "core/GameDefine.h"
#include "core/services/AnalyticsManager.h"
#include "core/services/Services.h"
#include "core/UIManager.h"
#include "core/UiBuild.h"
#include "data/SettingModule.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/sdk/ShareSheet.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Settings.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/SwitchAniButton.h"

using namespace eng;

void NativeUtil::ApplicationExit() { Application::Quit(); }

void NativeUtil::ShareApp() { ShareSheet::ShareText(InternationalizationDefine::ShareApp(), kShareTitle); }

// The address is looked up in Settings at each call, so this page and the terms page below follow
// the configured values and nothing is fixed in the code.
void NativeUtil::PrivacyPolicy() { WebPage::Open(Settings::Get().String(kPrivacyPolicyUrlSetting)); }

void NativeUtil::TermsOfUse() { WebPage::Open(Settings::Get().String(kTermsOfUseUrlSetting)); }

namespace {

// Shared by both forms of WideButton. The style is copied before its minimum size is changed, so
// the common ButtonLabel style stays as it is for other dialogs.
Text* ButtonLabel(GameObject* button, const std::string& text, Vec2 pos, Vec2 size, float fontSize) {
    TextStyle style = TextStyles::ButtonLabel.Sized(fontSize);
    style.minSize = 24; // the long link captions of this dialog shrink further
    return UiBuild::Label("Label", button, text, pos, size, style);
}

/// One switch row: a round icon, the name and a sliding switch.
SwitchAniButton* SwitchRow(const std::string& rowName, const std::string& switchName, GameObject* content,
                           const std::string& icon, const std::string& label, float y, float fontSize = 54) {
    // Rows are 170 high and BuildPanel places them 190 apart (480, 290, 100, -90), which leaves a
    // gap of 20. A taller row needs a wider step there.
    Image* row = UiBuild::Picture(rowName, content, "Textures/ui/panel_inset", {0, y}, {700, 170});
    row->raycastTarget = false;
    GameObject* rowObject = &row->gameObject();
    Image* badge = UiBuild::Picture("IconBg", rowObject, "Textures/ui/btn_round_purple", {-254, 0}, {116, 116});
    badge->raycastTarget = false;
    UiBuild::Picture("Icon", &badge->gameObject(), icon, {0, 2}, {78, 78})->raycastTarget = false;
    Text* name = UiBuild::Label("Name", rowObject, label, {-54, 0}, {270, 140}, fontSize, Palette::Ink);
    name->alignment = TextAnchor::MiddleLeft;
    // Wrapping is on just for captions that contain a line break: "Reduce\nmotion" may take two
    // lines, while "Music" stays on one.
    name->wrap = label.find('\n') != std::string::npos;

    // The track is the switch picture; the knob slides over it.
    GameObject* holder = UiBuild::Node(switchName, rowObject, {200, 0}, {160, 80});
    // The scale applies to the children too, so the positions and sizes below are in unscaled
    // units. The 160 by 80 switch appears as 208 by 104.
    holder->transform().localScale = {1.3f, 1.3f, 1};
    auto* track = holder->AddComponent<Image>();
    holder->AddComponent<Button>();
    auto* toggle = holder->AddComponent<SwitchAniButton>();
    toggle->m_Image = track;
    toggle->m_SpriteOn = Resources::LoadSprite("Textures/ui/toggle_bg_on");
    toggle->m_SpriteOff = Resources::LoadSprite("Textures/ui/toggle_bg_off");

    // Each mark sits on the side that the knob leaves free: ON at the left, since the knob is at
    // the right when on, and OFF at the right. Moving the knob's end positions means moving the
    // marks as well.
    Text* on = UiBuild::Label("OnMark", holder, "ON", {-34, 0}, {70, 50}, 26);
    on->wrap = false;
    on->outlineColor = Color::FromBytes(31, 111, 51);
    on->outlineWidth = 2;
    Text* off = UiBuild::Label("OffMark", holder, "OFF", {34, 0}, {70, 50}, 26, Color::FromBytes(240, 243, 247));
    off->wrap = false;
    off->outlineColor = Color::FromBytes(94, 104, 120);
    off->outlineWidth = 2;

    // The knob is built in its off position, x -40, and m_HandlerOnPosX below is the mirror of it.
    // At 72 wide it reaches from -76 to -4, inside the track's half width of 80.
    Image* knob = UiBuild::Picture("Handler", holder, "Textures/ui/toggle_knob", {-40, 0}, {72, 72});
    knob->raycastTarget = false;
    toggle->m_Handler = &knob->gameObject();
    toggle->m_OnMark = &on->gameObject();
    toggle->m_OffMark = &off->gameObject();
    toggle->m_HandlerOnPosX = {40, 0};
    return toggle;
}

/// A row-wide pill button with an optional icon.
ButtonTouchEffect* WideButton(const std::string& name, GameObject* content, const std::string& sprite,
                              const std::string& icon, const std::string& text, float y, Vec2 size, float fontSize) {
    ButtonTouchEffect* button = ButtonTouchEffect::CreatePicture(name, content, sprite, {0, y}, size);
    if (!icon.empty()) {
        // The icon's centre lies 80 in from the left edge: for a width of 600 that is x -220, so
        // it spans -260 to -180. The caption is then 380 wide and centred on 30, starting at -160,
        // clear of the icon.
        UiBuild::Picture("Icon", &button->gameObject(), icon, {-size.x / 2 + 80, 6}, {80, 80})->raycastTarget = false;
        ButtonLabel(&button->gameObject(), text, {30, 6}, {size.x - 220, size.y - 50}, fontSize);
    } else {
        // Without an icon the caption is centred and may use all but 80 of the width, 520 on a 600
        // wide button.
        ButtonLabel(&button->gameObject(), text, {0, 6}, {size.x - 80, size.y - 50}, fontSize);
    }
    return button;
}

GameObject* BuildPanel(GameObject* parent) {
    GameObject* root = GameObject::Create("SettingPanel", parent);
    root->transform().Stretch();
    auto* panel = root->AddComponent<SettingPanel>();
    panel->UiType = UIType::Dailog;
    panel->ShowType = PanelShowType::Largen;
    panel->EscapeType = WindowEscapeType::Close;

    const Vec2 size{860, 1480};
    UiBuild::DialogParts dialog = UiBuild::Dialog(root, {0, 10}, size, "Textures/ui/ribbon_blue", "SETTINGS", Color::FromBytes(20, 60, 120));
    GameObject* content = dialog.content;

    ButtonTouchEffect* close = ButtonTouchEffect::CreateCloseButton("m_CloseBtn", content, size);

    SwitchAniButton* music = SwitchRow("MusicRow", "m_MusicSwitch", content, "Textures/icons/music", "Music", 480);
    SwitchAniButton* sound = SwitchRow("SoundRow", "m_SoundSwitch", content, "Textures/icons/sound", "Sound", 290);
    SwitchAniButton* motion = SwitchRow("ReducedMotionRow", "m_ReducedMotionSwitch", content,
                                        "Textures/icons/reduce_motion", "Reduce\nmotion", 100, 40);
    SwitchAniButton* colourSafe = SwitchRow("ColourSafeRow", "m_ColourSafeSwitch", content,
                                            "Textures/icons/colour_safe", "Colour-safe\npalette", -90, 40);

    ButtonTouchEffect* share = WideButton("m_ShareBtn", content, "Textures/ui/btn_green", "Textures/icons/share",
                                          "SHARE", -290, {600, 150}, 58);
    ButtonTouchEffect* privacy = WideButton("m_PrivacyPolicyBtn", content, "Textures/ui/btn_purple", "",
                                            "Privacy Policy", -460, {600, 120}, 44);
    ButtonTouchEffect* terms = WideButton("m_TermsOfUseBtn", content, "Textures/ui/btn_purple", "", "Terms of Use",
                                          -600, {600, 120}, 44);

    // Start finds its controls through these fields and skips an empty one without a message, so a
    // control left out here would be visible but do nothing.
    panel->m_Content = content;
    panel->m_MusicSwitch = music;
    panel->m_SoundSwitch = sound;
    panel->m_ReducedMotionSwitch = motion;
    panel->m_ColourSafeSwitch = colourSafe;
    panel->m_ShareBtn = share;
    panel->m_PrivacyPolicyBtn = privacy;
    panel->m_TermsOfUseBtn = terms;
    panel->m_CloseBtn = close;
    return root;
}

} // namespace

void SettingPanel::RegisterPrefab() {
    if (!Prefabs::Has(kPath)) Prefabs::Register(kPath, BuildPanel);
}

void SettingPanel::Start() {
    // The callbacks hold this Ref and test it each time they run, instead of relying on a raw
    // this.
    Ref<SettingPanel> self = this;
    SettingModule& settings = SettingModule::Instance();
    // AddListener takes the initial state together with the callback. That state comes from the
    // same store that the matching handler writes, so reopening the dialog shows the last choice.
    if (SwitchAniButton* s = m_MusicSwitch.Get())
        s->AddListener(settings.AudioMusicState(), [self](bool isOn) {
            if (SettingPanel* p = self.Get()) p->OnMusicSwitch(isOn);
        });
    if (SwitchAniButton* s = m_SoundSwitch.Get())
        s->AddListener(settings.AudioEffectState(), [self](bool isOn) {
            if (SettingPanel* p = self.Get()) p->OnSoundSwitch(isOn);
        });
    if (SwitchAniButton* s = m_ReducedMotionSwitch.Get())
        s->AddListener(AccessibilitySettings::ReducedMotion(), [self](bool isOn) {
            if (SettingPanel* p = self.Get()) p->OnReducedMotionSwitch(isOn);
        });
    if (SwitchAniButton* s = m_ColourSafeSwitch.Get())
        s->AddListener(AccessibilitySettings::ColourSafe(), [self](bool isOn) {
            if (SettingPanel* p = self.Get()) p->OnColourSafeSwitch(isOn);
        });
    // Attaches a member function to a button. The outer lambda may hold self by reference because
    // it is used just inside Start; the inner one outlives Start, so it copies both self and
    // action.
    auto bind = [&self](const Ref<ButtonTouchEffect>& button, void (SettingPanel::*action)()) {
        if (ButtonTouchEffect* b = button.Get())
            b->AddListener([self, action] {
                if (SettingPanel* p = self.Get()) (p->*action)();
            });
    };
    bind(m_ShareBtn, &SettingPanel::OnShareClick);
    bind(m_PrivacyPolicyBtn, &SettingPanel::OnPrivacyClick);
    bind(m_TermsOfUseBtn, &SettingPanel::OnTermsClick);
    bind(m_CloseBtn, &SettingPanel::OnCloseClick);
}

// The event name does not say which way the switch went, so turning music on and turning it off
// are counted alike. The other three switch handlers work the same way.
void SettingPanel::OnMusicSwitch(bool isOn) {
    AnalyticsManager::Instance().SendEvent("Click_Setting_MusicSwitch");
    SettingModule::Instance().SetAudioMusicState(isOn);
}

void SettingPanel::OnSoundSwitch(bool isOn) {
    // The event says AudioSwitch although the row is labelled Sound. Analytics identifies the
    // action by this string, so renaming it would split the counts.
    AnalyticsManager::Instance().SendEvent("Click_Setting_AudioSwitch");
    SettingModule::Instance().SetAudioEffectState(isOn);
}

void SettingPanel::OnReducedMotionSwitch(bool isOn) {
    AnalyticsManager::Instance().SendEvent("Click_Setting_ReducedMotionSwitch");
    // The two accessibility choices go through static functions of AccessibilitySettings, not
    // through SettingModule as the audio ones do.
    AccessibilitySettings::SetReducedMotion(isOn);
}

void SettingPanel::OnColourSafeSwitch(bool isOn) {
    AnalyticsManager::Instance().SendEvent("Click_Setting_ColourSafeSwitch");
    AccessibilitySettings::SetColourSafe(isOn);
}

void SettingPanel::OnShareClick() {
    // Reported before the share sheet opens, so the event counts taps on the button and says
    // nothing about whether anything was shared.
    AnalyticsManager::Instance().SendEvent("Click_Setting_Share");
    NativeUtil::ShareApp();
}

void SettingPanel::OnPrivacyClick() {
    // This event and the one for the terms record the tap before the page is requested, whatever
    // comes of opening it.
    AnalyticsManager::Instance().SendEvent("Click_Setting_Privacy");
    NativeUtil::PrivacyPolicy();
}

void SettingPanel::OnTermsClick() {
    AnalyticsManager::Instance().SendEvent("Click_Setting_Terms");
    NativeUtil::TermsOfUse();
}

void SettingPanel::OnCloseClick() {
    // The event belongs to the close button: a CloseUI call made from elsewhere does not pass
    // through here and is not counted.
    AnalyticsManager::Instance().SendEvent("Click_Setting_Close");
    UIManager::Instance().CloseUI(kPath);
}
