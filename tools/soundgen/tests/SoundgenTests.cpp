/*
 * Checks the generated clips from two sides: a fixture writes the whole catalogue to a scratch
 * folder and its tests measure the parsed files, while the plain tests call the mixer, reverb and
 * renderer in memory. The folder is written once for the suite, so the fixture's tests share one
 * map of parsed files and just read it. A small parser turns bytes into samples, and RMS, peak and
 * autocorrelation pitch helpers turn samples into numbers that are held against tolerances.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "tools/soundgen/SoundCatalog.h"
#include "tools/soundgen/Synth.h"
#include "tools/soundgen/Wav.h"

namespace {

namespace fs = std::filesystem;

/// A WAV file read back from disk by an independent parser.
struct Wave {
    bool valid = false;
    std::string problem;
    int sampleRate = 0;
    std::vector<int16_t> samples;

    double Seconds() const { return sampleRate ? static_cast<double>(samples.size()) / sampleRate : 0.0; }
};

uint32_t Le32(const std::vector<uint8_t>& b, std::size_t at)
{
    // The bytes promote to int, so the top one is cast to unsigned before the shift; 0x80 or more
    // shifted by 24 would not fit an int. Bytes 44 AC 00 00 give 0xAC44, which is 44100. The
    // caller makes sure that four bytes exist at the offset.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t Le16(const std::vector<uint8_t>& b, std::size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }
std::string Tag(const std::vector<uint8_t>& b, std::size_t at) { return std::string(b.begin() + at, b.begin() + at + 4); }

Wave Parse(const std::vector<uint8_t>& b)
{
    Wave w;
    // Returns a copy of what was decoded so far with the reason added; valid is still false
    // because it is set just before the successful return.
    const auto fail = [&w](const std::string& why) {
        w.problem = why;
        return w;
    };
    // The fixed offsets read below reach up to byte 43, so they rely on this check. Exactly 44
    // bytes pass as a clip without samples.
    if (b.size() < 44)
        return fail("shorter than a header");
    if (Tag(b, 0) != "RIFF" || Tag(b, 8) != "WAVE")
        return fail("not RIFF/WAVE");
    // The RIFF size leaves out its own tag and size field: a file of 1044 bytes must store 1036
    // here and 1000 in the data chunk.
    if (Le32(b, 4) != b.size() - 8)
        return fail("RIFF size does not match the file");
    if (Tag(b, 12) != "fmt " || Le32(b, 16) != 16)
        return fail("no 16-byte fmt chunk");
    // Format code 1 is PCM, followed by the channel count and, at offset 34, the bits per sample.
    if (Le16(b, 20) != 1 || Le16(b, 22) != 1 || Le16(b, 34) != 16)
        return fail("not 16-bit PCM mono");
    w.sampleRate = static_cast<int>(Le32(b, 24));
    // One mono frame takes two bytes, so 44100 Hz needs a byte rate of 88200 and a block align of
    // 2.
    if (Le32(b, 28) != static_cast<uint32_t>(w.sampleRate) * 2 || Le16(b, 32) != 2)
        return fail("byte rate or block align wrong");
    // The data chunk has to follow the fmt chunk directly; a file with another chunk in between is
    // refused.
    if (Tag(b, 36) != "data" || Le32(b, 40) != b.size() - 44)
        return fail("data chunk size does not match the file");
    for (std::size_t i = 44; i + 1 < b.size(); i += 2)
        w.samples.push_back(static_cast<int16_t>(Le16(b, i)));
    w.valid = true;
    return w;
}

std::vector<uint8_t> ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Root mean square over the half-open range [from, to), in sample units. An empty range divides 0
// by 1 and gives 0; `to` must not exceed the size.
double Rms(const std::vector<int16_t>& s, std::size_t from, std::size_t to)
{
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i)
        sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / std::max<std::size_t>(1, to - from));
}

/// Pitch in [lowHz, highHz] from the best normalised autocorrelation lag over [from, to) seconds.
double PitchHz(const Wave& w, double from, double to, double lowHz, double highHz)
{
    const auto a = static_cast<std::size_t>(from * w.sampleRate);
    const auto b = std::min(w.samples.size(), static_cast<std::size_t>(to * w.sampleRate));
    // The highest pitch has the shortest period. At 44100 Hz, a search from 400 to 1500 Hz covers
    // lags 29 to 111.
    const int minLag = static_cast<int>(w.sampleRate / highHz);
    const int maxLag = static_cast<int>(w.sampleRate / lowHz) + 1;
    std::vector<double> r;
    for (int lag = minLag; lag <= maxLag; ++lag) {
        double xy = 0.0, xx = 0.0, yy = 0.0;
        for (std::size_t i = a; i + lag < b; ++i) {
            const double x = w.samples[i], y = w.samples[i + lag];
            xy += x * y;
            xx += x * x;
            yy += y * y;
        }
        // Dividing by the energy of both stretches makes lags comparable, although longer ones sum
        // fewer products. The small constant keeps silence from dividing by zero.
        r.push_back(xy / std::sqrt(xx * yy + 1e-9));
    }
    // Whole multiples of the period correlate as well; the shortest strong lag is the period.
    const double best = *std::max_element(r.begin(), r.end());
    std::size_t pick = 0;
    while (r[pick] < 0.95 * best)
        ++pick;
    // The first lag within 5% of the best may lie on the flank of its peak, so climb to the top of
    // it.
    while (pick + 1 < r.size() && r[pick + 1] > r[pick])
        ++pick;
    double lag = minLag + static_cast<double>(pick);
    // A parabola through the peak and its two neighbours places the period between whole lags.
    // Correlations 0.90, 1.00, 0.96 around lag 100 give a curve of -0.14 and a shift of 0.21, so
    // 44100 Hz reads as about 440.1 Hz instead of 441. At either end of the range a neighbour is
    // missing and the whole lag stands.
    if (pick > 0 && pick + 1 < r.size()) {
        const double curve = r[pick - 1] - 2.0 * r[pick] + r[pick + 1];
        if (curve < 0.0)
            lag += 0.5 * (r[pick - 1] - r[pick + 1]) / curve;
    }
    return w.sampleRate / lag;
}

// Signed distance: an octave up is 12, an octave down is -12.
double Semitones(double fromHz, double toHz) { return 12.0 * std::log2(toHz / fromHz); }

// The written files must match this set exactly, so a clip added to or dropped from the catalogue
// has to change here too. The 35 fixed names and eight select/deselect pairs make 51.
std::set<std::string> RequiredNames()
{
    std::set<std::string> names = {
        "home_bg_music", "game_background_music_1", "game_background_music_2", "game_background_music_3",
        "game_background_music_4", "click", "dialog_show", "dialog_close", "answer_put_on_panel", "answer_word",
        "answer_word_again", "bonus_word", "bonus_word_again", "word_invalid", "encourage_show", "random_prop",
        "custom_preuse", "custom_use", "rocket_launch", "rocket_explode", "level_complete_celebrate",
        "complete_success_show", "complete_next_show", "complete_number_up", "complete_progress_up",
        "complete_intelligent_effect", "complete_rewardbox", "coin_collect_start", "coin_collect",
        "daily_reward_dialog_show", "daily_rewardbox_reward_show", "luckyplaterotate", "scenery_switch",
        "shuffle_letters", "letter_refuse"};
    for (int n = 1; n <= 8; ++n) {
        names.insert("letter_select_" + std::to_string(n));
        names.insert("letter_deselect_" + std::to_string(n));
    }
    return names;
}

/// Renders everything once into a scratch folder, as the build does, and reads it back.
class SoundFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The process id keeps parallel runs apart. Clearing the folder matters for the first
        // count: files left from an earlier run could pass as unchanged and not be written.
        s_Dir = fs::temp_directory_path() / ("soundgen_tests_" + std::to_string(::getpid()));
        fs::remove_all(s_Dir);
        std::ostringstream log;
        s_FirstWrite = soundgen::WriteAll(s_Dir, log);
        s_SecondWrite = soundgen::WriteAll(s_Dir, log);
        // A file that fails to parse is still stored, with its problem text, so the header test
        // can report it by name.
        for (const auto& entry : fs::directory_iterator(s_Dir))
            if (entry.path().extension() == ".wav")
                s_Files[entry.path().stem().string()] = Parse(ReadFile(entry.path()));
    }

    static void TearDownTestSuite() { fs::remove_all(s_Dir); }

    // A missing name throws here, where operator[] would quietly add an empty wave to the shared
    // map.
    static const Wave& File(const std::string& name) { return s_Files.at(name); }

    // Static because GoogleTest builds a new fixture object for each test, while the suite is set
    // up once.
    static inline fs::path s_Dir;
    static inline int s_FirstWrite = 0;
    static inline int s_SecondWrite = 0;
    static inline std::map<std::string, Wave> s_Files;
};

TEST_F(SoundFiles, EveryRequiredClipIsWrittenOnceAndRewritingChangesNothing)
{
    std::set<std::string> written;
    for (const auto& [name, wave] : s_Files)
        written.insert(name);
    // Comparing whole sets catches missing clips as well as unexpected ones.
    EXPECT_EQ(written, RequiredNames());
    EXPECT_EQ(s_FirstWrite, static_cast<int>(RequiredNames().size()));
    EXPECT_EQ(s_SecondWrite, 0) << "an unchanged clip was written again";
}

TEST_F(SoundFiles, HeadersAreValidPcmMonoAtTheExpectedRate)
{
    for (const auto& [name, wave] : s_Files) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(wave.valid) << wave.problem;
        EXPECT_EQ(wave.sampleRate, soundgen::IsMusic(name) ? 22050 : 44100);
    }
}

TEST_F(SoundFiles, LevelsSitBelowFullScaleWithoutClippingOrSilence)
{
    // In sample units the peak must lie between about 8230 (-12 dB) and 24570 (-2.5 dB).
    const double ceiling = 32767.0 * std::pow(10.0, -2.5 / 20.0);
    const double floor = 32767.0 * std::pow(10.0, -12.0 / 20.0);
    for (const auto& [name, wave] : s_Files) {
        SCOPED_TRACE(name);
        int peak = 0;
        for (int16_t s : wave.samples)
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_LT(peak, ceiling);
        EXPECT_GT(peak, floor);
    }
}

TEST_F(SoundFiles, EffectsAreShortAndStartAndEndAtRest)
{
    for (const auto& [name, wave] : s_Files) {
        if (soundgen::IsMusic(name))
            continue;
        SCOPED_TRACE(name);
        EXPECT_GE(wave.Seconds(), 0.03);
        EXPECT_LE(wave.Seconds(), 2.5);
        // No pop when the clip starts or is cut off at its end.
        EXPECT_LT(std::abs(wave.samples.front()), 100);
        EXPECT_LT(std::abs(wave.samples.back()), 100);
        // The last twentieth of the clip: for one second at 44100 Hz, samples 41895 to 44099, or
        // 50 ms.
        const std::size_t tail = wave.samples.size() - wave.samples.size() / 20;
        EXPECT_LT(Rms(wave.samples, tail, wave.samples.size()), 0.1 * Rms(wave.samples, 0, wave.samples.size()))
            << "the clip is still loud when it ends";
    }
}

TEST_F(SoundFiles, MusicTracksLoopSeamlessly)
{
    for (const auto& name : {"home_bg_music", "game_background_music_1", "game_background_music_2",
                             "game_background_music_3", "game_background_music_4"}) {
        SCOPED_TRACE(name);
        const Wave& w = File(name);
        EXPECT_GE(w.Seconds(), 40.0);
        EXPECT_LE(w.Seconds(), 70.0);
        const auto& s = w.samples;
        const std::size_t n = s.size();
        // The step across the wrap must look like any other step between neighbouring samples.
        double diffSquares = 0.0;
        for (std::size_t i = 1; i < n; ++i)
            diffSquares += std::pow(static_cast<double>(s[i]) - s[i - 1], 2);
        const double typicalStep = std::sqrt(diffSquares / (n - 1));
        // A typical step of 100 allows a jump of 408 at the wrap. The fixed 8 leaves some room
        // when a track moves so gently that four typical steps are next to nothing.
        EXPECT_LE(std::abs(static_cast<double>(s.front()) - s.back()), 4.0 * typicalStep + 8.0);
        // And the loudness on both sides of the wrap must match: no fade-in or fade-out.
        const auto edge = static_cast<std::size_t>(0.25 * w.sampleRate);
        const double head = Rms(s, 0, edge);
        const double end = Rms(s, n - edge, n);
        EXPECT_GT(head, 0.5 * end);
        EXPECT_LT(head, 2.0 * end);
        // Two nearly silent edges would satisfy the ratios above, so the head is also measured
        // against the whole track.
        EXPECT_GT(head, 0.02 * Rms(s, 0, n)) << "the loop starts silent";
    }
}

TEST_F(SoundFiles, LetterSelectionsClimbAScaleAndDeselectionsFallSofter)
{
    double previous = 0.0;
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE(n);
        const Wave& select = File("letter_select_" + std::to_string(n));
        const Wave& deselect = File("letter_deselect_" + std::to_string(n));
        const double pitch = PitchHz(select, 0.03, 0.12, 400.0, 1500.0);
        if (n > 1) {
            // Steps of a pentatonic or major scale: a whole tone or a minor third, never a leap.
            const double step = Semitones(previous, pitch);
            // The limits leave a semitone of tolerance around steps of 2 and 3. A falling pitch
            // gives a negative step and fails as well.
            EXPECT_GE(step, 1.0);
            EXPECT_LE(step, 4.0);
        }
        previous = pitch;

        // The factor 1.4 allows about 5.8 semitones either way, which keeps the search from
        // settling an octave off.
        const double start = PitchHz(deselect, 0.005, 0.03, pitch / 1.4, pitch * 1.4);
        const double later = PitchHz(deselect, 0.08, 0.12, pitch / 1.4, pitch * 1.4);
        EXPECT_LT(std::abs(Semitones(pitch, start)), 1.0) << "deselect should echo the same letter";
        EXPECT_LT(Semitones(start, later), -1.0) << "deselect should fall";
        EXPECT_LT(Rms(deselect.samples, 0, deselect.samples.size() / 2),
                  Rms(select.samples, 0, select.samples.size() / 2));
    }
}

// Float overload for the mixer's buffer, with the same half-open range and the same result for an
// empty one.
double Rms(const std::vector<float>& s, std::size_t from, std::size_t to)
{
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i)
        sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / std::max<std::size_t>(1, to - from));
}

TEST(LoopRendering, NoteAndReverbTailsCarryOverTheWrap)
{
    constexpr int kRate = 22050;
    constexpr std::size_t kLength = kRate;   // a one-second loop
    soundgen::Mixer mix(kRate, kLength, true);
    soundgen::Note note;
    // Start plus gate reaches 1.1 s in a loop of 1 s, so the note has to sound again from 0 to 0.1
    // s.
    note.start = 0.9;
    note.gate = 0.2;
    note.hz = 440.0;
    note.env = {0.01, 0.05, 0.8, 0.1};
    mix.AddNote(note);
    const std::size_t tenth = kLength / 10;
    EXPECT_GT(Rms(mix.Samples(), 0, tenth), 0.1) << "the part of the note past the end belongs at the start";
    // Between 0.3 and 0.8 s nothing may be added at all, hence the exact zero.
    EXPECT_EQ(Rms(mix.Samples(), 3 * tenth, 8 * tenth), 0.0);

    // A note that ends well before the wrap: the only sound at the start is the reverb tail,
    // which must continue at the level it had when the buffer ended.
    soundgen::Mixer room(kRate, kLength, true);
    note.start = 0.5;
    room.AddNote(note);
    soundgen::Reverb(kRate, 0.8, 0.5).Apply(room.Samples(), 0.5, true);
    const std::size_t window = kRate / 50;
    const double beforeWrap = Rms(room.Samples(), kLength - window, kLength);
    const double afterWrap = Rms(room.Samples(), 0, window);
    // Without a real tail before the wrap, the two ratio checks below would compare silence with
    // silence.
    EXPECT_GT(beforeWrap, 1e-3);
    EXPECT_GT(afterWrap, 0.5 * beforeWrap);
    EXPECT_LT(afterWrap, 2.0 * beforeWrap);
}

TEST(SoundRender, SameBytesOnEveryRun)
{
    for (const auto& name : {"answer_word", "level_complete_celebrate", "scenery_switch", "game_background_music_3"}) {
        SCOPED_TRACE(name);
        // State carried from one render to the next, such as a random generator that is not
        // reseeded, would show up as differing bytes.
        EXPECT_EQ(soundgen::EncodeWav(soundgen::Render(name)), soundgen::EncodeWav(soundgen::Render(name)));
    }
}

TEST(SoundRender, UnknownNameIsRejected)
{
    EXPECT_THROW(soundgen::Render("letter_select_9"), std::out_of_range);
}

} // namespace
