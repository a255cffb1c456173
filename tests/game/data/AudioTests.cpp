/*
 * Checks how AudioModule, SettingModule, AudioManager and ClickAudio turn play requests into
 * sound, using generated silent clips as the only assets. A test calls Manager() to create an
 * AudioManager, asks for music or an effect, and reads the outcome from the sound journal, the
 * audio sources or the stored settings. Requested music starts at the end of a frame, so the tests
 * step frames before looking for it, while effects can be checked right after the call. The
 * modules are singletons reached through Instance(), so the fixture has to keep one test's state
 * away from the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "data/AudioManager.h"
#include "data/ClickAudio.h"
#include "data/DataManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "tests/game/data/PlayerDataTestSupport.h"

namespace {

// SetUp writes one file per name, so a clip that a test expects to hear has to be listed here.
// "missing" and "missing_track" must stay out: two tests request them and expect nothing to play.
const char* const kClips[] = {"home_bg_music", "game_background_music_1", "game_background_music_2",
                              "game_background_music_3", "game_background_music_4", "click",
                              "e1", "e2", "e3", "e4", "e5"};

class AudioTests : public playertest::PlayerDataTest {
protected:
    void SetUp() override {
        playertest::PlayerDataTest::SetUp();
        m_assets = std::make_unique<datatest::TempAssets>();
        for (const char* name : kClips) WriteWav(std::string("Sounds/") + name + ".wav", 3.0);
        // From here on a name that was not written is expected to have no clip, which the
        // missing-track checks build on.
        m_assets->Exclusive();
    }
    // The asset folder goes last, so it still exists while the base fixture tears down whatever
    // may be using its clips.
    void TearDown() override {
        playertest::PlayerDataTest::TearDown();
        m_assets.reset();
    }
    /// A silent clip of `seconds`, so that it reports playing for that long.
    void WriteWav(const std::string& relative, double seconds) const {
        const uint32_t rate = 8000;
        // Two bytes per sample: 3.0 seconds at 8000 samples per second give 24000 samples, so
        // 48000 bytes.
        const uint32_t bytes = static_cast<uint32_t>(seconds * rate) * 2;
        std::string wav = "RIFF";
        // WAV numbers are little-endian, so the lowest byte is appended first, whatever the byte
        // order of the machine running the test.
        auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) wav += static_cast<char>((v >> (8 * i)) & 0xff); };
        auto u16 = [&](uint16_t v) { for (int i = 0; i < 2; ++i) wav += static_cast<char>((v >> (8 * i)) & 0xff); };
        // The RIFF size counts everything after itself: 36 bytes of remaining header plus the
        // samples, 48036 for a three-second clip.
        u32(36 + bytes);
        wav += "WAVEfmt ";
        // A 16-byte format block: PCM, one channel, the sample rate, bytes per second, two bytes
        // per sample frame and 16 bits per sample. The byte rate and the frame size must change
        // along with the sample width or the channel count.
        u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
        wav += "data";
        u32(bytes);
        wav += std::string(bytes, '\0');
        m_assets->Write(relative, wav);
    }
    // The manager is created on first use, so MusicClip() brings one to life as well. A test that
    // needs its absence must call neither.
    static AudioManager& Manager() {
        if (!AudioManager::Instance()) eng::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
        return *AudioManager::Instance();
    }
    // Counts starts by exact clip name. A track that was wrongly restarted shows up as 2, which
    // isPlaying() alone would not reveal.
    static int Played(const std::string& name) {
        auto sounds = eng::Journal::Sounds();
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
    }
    static std::string MusicClip() {
        eng::AudioSource* m = Manager().BackgroundSource();
        return m && m->clip ? m->clip->name() : "";
    }

    std::unique_ptr<datatest::TempAssets> m_assets;
};

TEST_F(AudioTests, NothingHappensWithoutTheManager) {
    AudioModule& a = AudioModule::Instance();
    a.PlayBackgroundMusic("home_bg_music");
    a.PlayGameBackgroundMusic();
    a.PlayAudioEffect("click");
    a.PauseBackgroundMusic();
    Frames(2);
    EXPECT_TRUE(eng::Journal::Sounds().empty());
    // Without a manager even the selected name stays empty; with a manager and the music switched
    // off, as in the next test, the name is kept.
    EXPECT_EQ(a.CurSelectBackgroundName(), "");
    EXPECT_EQ(a.CurGameBackgroundIndex, AudioModule::kNoGameTrack);
}

TEST_F(AudioTests, MusicSwitchedOffSelectsAndLaterStartsWithoutFade) {
    Manager();
    SettingModule::Instance().SetAudioMusicState(false);
    AudioModule& a = AudioModule::Instance();
    a.PlayBackgroundMusic("home_bg_music");
    Frames(3);
    EXPECT_EQ(Played("home_bg_music"), 0);
    EXPECT_EQ(a.CurSelectBackgroundName(), "home_bg_music");

    // No frame is stepped between the switch and the checks, so the remembered track has to start
    // inside the setter, at full volume rather than through the fade.
    SettingModule::Instance().SetAudioMusicState(true);
    EXPECT_EQ(Played("home_bg_music"), 1) << "started at once";
    EXPECT_FLOAT_EQ(Manager().BackgroundSource()->volume(), 1.f);
    EXPECT_TRUE(Manager().BackgroundSource()->isPlaying());
    EXPECT_TRUE(Manager().BackgroundSource()->loop);
    EXPECT_FALSE(SettingModule::Instance().AudioEffectState() == false);

    SettingModule::Instance().SetAudioMusicState(false);
    EXPECT_TRUE(Manager().BackgroundSource()->isPaused());
    EXPECT_EQ(eng::Prefs::Get().GetString("AudioMusicState"), "0");
    // Dropping the instance forces the next one to take its state from the stored "0", which
    // proves that the switch outlives the object.
    SettingModule::ResetInstance();
    EXPECT_FALSE(SettingModule::Instance().AudioMusicState());
}

TEST_F(AudioTests, MusicFadesInAndTheSameTrackIsNotRestarted) {
    Manager();
    AudioModule& a = AudioModule::Instance();
    a.PlayBackgroundMusic("home_bg_music");
    EXPECT_EQ(Played("home_bg_music"), 0) << "the delayed start waits for the end of the frame";
    Frames(1);
    EXPECT_EQ(Played("home_bg_music"), 1);
    EXPECT_LT(Manager().BackgroundSource()->volume(), 0.05f);
    // The fade is sampled partway with wide bounds, so the test fixes neither its exact length nor
    // its curve, only that it is under way after 2.5 seconds and complete about 3 seconds later.
    RunSeconds(2.5);
    float mid = Manager().BackgroundSource()->volume();
    EXPECT_GT(mid, 0.2f);
    EXPECT_LT(mid, 0.99f);
    // Repeating the request in the middle of the fade must leave both the journal count and the
    // rising volume alone.
    a.PlayBackgroundMusic("home_bg_music");
    Frames(1);
    EXPECT_EQ(Played("home_bg_music"), 1);
    RunSeconds(3);
    EXPECT_FLOAT_EQ(Manager().BackgroundSource()->volume(), 1.f);

    a.PlayBackgroundMusic("game_background_music_2");
    Frames(1);
    EXPECT_EQ(MusicClip(), "game_background_music_2");
    a.PlayBackgroundMusic("missing_track");
    Frames(1);
    EXPECT_FALSE(Manager().BackgroundSource()->isPlaying()) << "the old track stopped, nothing to play instead";
}

TEST_F(AudioTests, FiveEffectsRotateOverFourChannels) {
    AudioManager& m = Manager();
    AudioModule& a = AudioModule::Instance();
    // The channel index advances before it is used: from 0, e1 goes to channel 1, e2 to 2, e3 to
    // 3, and e4 wraps round to 0. The three-second clips keep all four channels busy together, so
    // e5 has to take over channel 1, the oldest.
    for (const char* e : {"e1", "e2", "e3", "e4"}) a.PlayAudioEffect(e);
    EXPECT_EQ(m.EffectSource(1)->clip->name(), "e1");
    EXPECT_EQ(m.EffectSource(0)->clip->name(), "e4");
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(m.EffectSource(i)->isPlaying());
    a.PlayAudioEffect("e5");
    EXPECT_EQ(m.CurrentIndex(), 1);
    EXPECT_EQ(m.EffectSource(1)->clip->name(), "e5");
    EXPECT_EQ(m.EffectSource(2)->clip->name(), "e2");
    EXPECT_FALSE(m.EffectSource(1)->loop);
    a.PlayAudioEffect("");
    a.PlayAudioEffect("missing");
    EXPECT_EQ(m.CurrentIndex(), 1) << "nothing to play uses no channel";
}

TEST_F(AudioTests, EffectSwitchOffSilencesEffectsOnly) {
    Manager();
    AudioModule& a = AudioModule::Instance();
    SettingModule::Instance().SetAudioEffectState(false);
    a.PlayBackgroundMusic("home_bg_music");
    a.PlayAudioEffect("click");
    Frames(1);
    EXPECT_EQ(Played("click"), 0);
    EXPECT_EQ(Played("home_bg_music"), 1);
    SettingModule::Instance().SetAudioEffectState(true);
    a.PlayAudioEffect("click");
    EXPECT_EQ(Played("click"), 1);
}

TEST_F(AudioTests, GameTracksCycleInTurn) {
    Manager();
    AudioModule& a = AudioModule::Instance();
    eng::Random::Seed(7);
    // The first call may land on any of the four tracks, so only its range is checked. Each later
    // call moves on by one, and four steps therefore visit every track once, wherever the cycle
    // began.
    a.PlayGameBackgroundMusic();
    ASSERT_GE(a.CurGameBackgroundIndex, 0);
    ASSERT_LE(a.CurGameBackgroundIndex, 3);
    std::vector<std::string> order;
    for (int i = 0; i < 4; ++i) {
        a.PlayGameBackgroundMusic();
        Frames(1);
        order.push_back(MusicClip());
    }
    std::vector<std::string> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    // Only the collected names are sorted, so this also requires GameBackgroundMusic itself to be
    // listed in ascending order.
    EXPECT_EQ(sorted, (std::vector<std::string>(AudioModule::GameBackgroundMusic.begin(),
                                                AudioModule::GameBackgroundMusic.end())));
    // Wrap-around: index 3 is the last track, so the next is index 0, whose clip name ends in 1.
    a.CurGameBackgroundIndex = 3;
    a.PlayGameBackgroundMusic();
    EXPECT_EQ(a.CurGameBackgroundIndex, 0);
    EXPECT_EQ(a.CurSelectBackgroundName(), "game_background_music_1");
}

TEST_F(AudioTests, BackgroundPausesMusicAndReturnKeepsTheSwitch) {
    Manager();
    AudioModule& a = AudioModule::Instance();
    a.PlayBackgroundMusic("home_bg_music");
    Frames(1);
    eng::AudioSource* music = Manager().BackgroundSource();
    eng::Engine::Get().SetFocus(false);
    EXPECT_TRUE(music->isPaused());
    eng::Engine::Get().SetFocus(true);
    EXPECT_TRUE(music->isPlaying());

    // Music the player switched off stays off after a trip to the background.
    SettingModule::Instance().SetAudioMusicState(false);
    eng::Engine::Get().SetFocus(false);
    eng::Engine::Get().SetFocus(true);
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioTests, ClickAudioPlaysOnTap) {
    Manager();
    auto* click = eng::GameObject::Create("Button")->AddComponent<ClickAudio>();
    eng::PointerEventData e;
    click->OnPointerClick(e);
    EXPECT_EQ(Played("click"), 1);
    // The tap with playAudio off must add nothing, and the tap after it plays e3 instead of the
    // default, so "click" stays at one start.
    click->playAudio = false;
    click->OnPointerClick(e);
    click->playAudio = true;
    click->ClickName = "e3";
    click->OnPointerClick(e);
    EXPECT_EQ(Played("click"), 1);
    EXPECT_EQ(Played("e3"), 1);
}

} // namespace
