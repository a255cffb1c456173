/*
 * Drives the settings dialog by taps and reads the outcome back from the settings, audio, share
 * and web page objects. The fixture registers the panel's prefab, Open shows it and lets half a
 * second pass, and Restart drops the settings and audio instances so that later reads have to come
 * from the stored preferences. Because those objects are shared by the whole process, the link
 * overrides are taken back after each test.
 */
#include "core/GameDefine.h"
#include "engine/sdk/ShareSheet.h"
#include "engine/util/Settings.h"
#include "screens/SettingPanel.h"
#include "tests/game/screens/ScreensFixture.h"
#include "widgets/SwitchAniButton.h"

namespace {

class SettingPanelTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        m_assets.WriteWav("Sounds/home_music.wav");
        SettingPanel::RegisterPrefab();
    }
    void TearDown() override {
        // The overrides live in a process-wide object, so a link left set here would still be seen
        // by the next test.
        eng::Settings::Get().Override(NativeUtil::kPrivacyPolicyUrlSetting, nullptr);
        eng::Settings::Get().Override(NativeUtil::kTermsOfUseUrlSetting, nullptr);
        ScreensTest::TearDown();
    }
    // Returns null when ShowUI gives back something that is not a SettingPanel, because the
    // dynamic_cast then fails.
    SettingPanel* Open() {
        auto* panel = dynamic_cast<SettingPanel*>(UIManager::Instance().ShowUI(SettingPanel::kPath, ParamList{}));
        RunSeconds(0.5);
        return panel;
    }
    /// The settings as a new run reads them from the store.
    static void Restart() {
        SettingModule::ResetInstance();
        AudioModule::ResetInstance();
    }
};

TEST_F(SettingPanelTest, SwitchesShowTheStoredStatesAndPersistAcrossRestarts) {
    // Only the music state is written, so the two switches must differ: music shows the stored
    // off, sound its default of on.
    PlayerPrefsUtil::SetBool(StoredKeys::AudioMusicState, false);
    Restart();
    SettingPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    for (const char* name : {"m_MusicSwitch", "m_SoundSwitch", "m_ShareBtn", "m_PrivacyPolicyBtn", "m_TermsOfUseBtn",
                             "m_CloseBtn"})
        EXPECT_NE(panel->gameObject().FindDeep(name), nullptr) << name;
    SwitchAniButton* music = panel->m_MusicSwitch.Get();
    SwitchAniButton* sound = panel->m_SoundSwitch.Get();
    EXPECT_FALSE(music->isOn);
    EXPECT_TRUE(sound->isOn);
    // The handle's two ends mirror each other around zero: minus m_HandlerOnPosX is off, plus is
    // on. A freshly opened panel must already stand at the right end.
    EXPECT_EQ(music->m_Handler->transform().anchoredPosition, -music->m_HandlerOnPosX);

    Tap(music->gameObject());
    EXPECT_TRUE(SettingModule::Instance().AudioMusicState());
    Tap(sound->gameObject());  // each switch slides on its own
    EXPECT_FALSE(SettingModule::Instance().AudioEffectState());
    // The stored state changes with the tap, but the handle needs time to slide, so its position
    // is read only after this wait.
    RunSeconds(0.3);
    EXPECT_EQ(music->m_Handler->transform().anchoredPosition, music->m_HandlerOnPosX) << "slid to on";
    EXPECT_EQ(sound->m_Handler->transform().anchoredPosition, -sound->m_HandlerOnPosX) << "slid to off";

    // The panel is closed before the instances are reset, so the second Open shows a panel filled
    // from the reloaded values and not the old one.
    UIManager::Instance().CloseAllUI();
    Frames(1);
    Restart();
    EXPECT_TRUE(SettingModule::Instance().AudioMusicState());
    EXPECT_FALSE(SettingModule::Instance().AudioEffectState());
    panel = Open();
    EXPECT_TRUE(panel->m_MusicSwitch->isOn);
    EXPECT_FALSE(panel->m_SoundSwitch->isOn);
}

TEST_F(SettingPanelTest, MusicSwitchPausesAndRestartsTheTrack) {
    AudioModule::Instance().PlayBackgroundMusic("home_music");
    RunSeconds(0.1);
    eng::AudioSource* music = AudioManager::Instance()->BackgroundSource();
    ASSERT_NE(music, nullptr);
    ASSERT_TRUE(music->isPlaying());
    SettingPanel* panel = Open();
    Tap(panel->m_MusicSwitch->gameObject());
    EXPECT_TRUE(music->isPaused());
    // Lets the handle finish its first slide before the same switch is tapped again.
    RunSeconds(0.3);
    // Counted while the track is paused. Exactly one more start proves that switching on plays the
    // track anew, since merely resuming it would leave the count unchanged.
    const int before = SoundCount("home_music");
    Tap(panel->m_MusicSwitch->gameObject());
    EXPECT_FALSE(music->isPaused());
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(SoundCount("home_music"), before + 1) << "the selected track starts again at once";
}

TEST_F(SettingPanelTest, SoundOffSilencesTheNextClickButLeavesTheMusic) {
    AudioModule::Instance().PlayBackgroundMusic("home_music");
    RunSeconds(0.1);
    SettingPanel* panel = Open();
    Tap(panel->m_SoundSwitch->gameObject());
    ASSERT_FALSE(SettingModule::Instance().AudioEffectState());
    // The click count is taken after the switch's own tap has settled, so only the tap on the
    // share button could still raise it.
    RunSeconds(0.4);
    const int clicks = SoundCount("click");
    Tap(panel->m_ShareBtn->gameObject());
    EXPECT_EQ(SoundCount("click"), clicks);
    EXPECT_TRUE(AudioManager::Instance()->BackgroundSource()->isPlaying());
}

TEST_F(SettingPanelTest, ShareCopiesTheInvitationAndLinksOpenTheirSettings) {
    eng::Settings::Get().Override(NativeUtil::kPrivacyPolicyUrlSetting, "https://example.test/privacy");
    eng::Settings::Get().Override(NativeUtil::kTermsOfUseUrlSetting, "https://example.test/terms");
    SettingPanel* panel = Open();
    Tap(panel->m_ShareBtn->gameObject());
    EXPECT_EQ(eng::ShareSheet::LastSharedText(), InternationalizationDefine::ShareApp());
    // With a start position of 0, rfind can match only at the very beginning, so a result of 0
    // means the text starts with this phrase. What follows it is covered by the comparison above.
    EXPECT_EQ(eng::ShareSheet::LastSharedText().rfind("Word Tamsel is so amazing! Try it: ", 0), 0u);
    RunSeconds(0.4);
    Tap(panel->m_PrivacyPolicyBtn->gameObject());
    EXPECT_EQ(eng::WebPage::LastOpenedUrl(), "https://example.test/privacy");
    RunSeconds(0.4);
    Tap(panel->m_TermsOfUseBtn->gameObject());
    EXPECT_EQ(eng::WebPage::LastOpenedUrl(), "https://example.test/terms");

    RunSeconds(0.4);
    Tap(panel->m_CloseBtn->gameObject());
    EXPECT_EQ(UIManager::Instance().GetUI(SettingPanel::kPath), nullptr);
}

} // namespace
