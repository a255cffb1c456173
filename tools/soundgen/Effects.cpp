/*
 * Synthesises the game's one-shot sound effects from code instead of recordings. A static table
 * holds one recipe per effect, and RenderEffect looks up the name, lets the recipe add tones and
 * noise to a new Fx, then has Finish turn the mix into a clip. Random choices come from a
 * generator seeded with a hash of the effect's name, so no recipe's randomness depends on what was
 * rendered before. Within a recipe the layers share that generator, so the order of the calls
 * matters.
 */
#include "tools/soundgen/Effects.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace soundgen {

namespace {

using Timbre = std::vector<Partial>;

// Sine-partial recipes; decays are per second on top of the envelope.
const Timbre kBell = {{1.0, 1.0, 2.2}, {2.0, 0.30, 4.5}, {3.0, 0.10, 8.0}, {4.07, 0.05, 12.0}, {5.43, 0.025, 18.0}};
const Timbre kGlass = {{1.0, 1.0, 3.0}, {2.76, 0.18, 8.0}, {5.40, 0.06, 16.0}};
const Timbre kMallet = {{1.0, 1.0, 6.0}, {4.0, 0.20, 28.0}, {9.9, 0.05, 60.0}};
const Timbre kSoft = {{1.0, 1.0, 5.0}, {2.0, 0.18, 11.0}, {3.0, 0.05, 18.0}};
// The zero decays here and in kWarm leave the fading to the envelope alone, which suits held tones
// and short thumps.
const Timbre kPure = {{1.0, 1.0, 0.0}};
const Timbre kWarm = {{1.0, 1.0, 0.0}, {2.0, 0.22, 0.0}, {3.0, 0.07, 0.0}};
const Timbre kBonk = {{1.0, 1.0, 9.0}, {2.0, 0.15, 22.0}, {3.0, 0.04, 35.0}};
const Timbre kCoin = {{1.0, 1.0, 4.0}, {2.0, 0.25, 7.0}, {3.0, 0.15, 10.0}, {4.2, 0.08, 14.0}};

// Letter pitches: C major pentatonic from C5 upwards, one step per selected letter.
constexpr int kLetterScale[8] = {72, 74, 76, 79, 81, 84, 86, 88};
// Must match the length of kLetterScale, because the loops in BuildEffects index that array up to
// this count.
constexpr int kMaxLetters = 8;

// FNV-1a: each byte is XORed in before the multiplication, and the product wraps at 64 bits. The
// fixed formula gives the same seed on every platform, which std::hash does not promise. Renaming
// an effect therefore changes its random layers.
uint64_t Fnv1a(const std::string& text)
{
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

/// Collects the layers of one effect and finishes it with a little room, fades and a level.
class Fx final {
public:
    // The length is fixed here and truncated to whole samples: 0.5 s at 44100 Hz is 22050 samples.
    // Recipes have to fit their notes and reverb tail inside it.
    Fx(double seconds, uint64_t seed)
        : m_Mixer(kEffectRate, static_cast<std::size_t>(seconds * kEffectRate), false), m_Rng(seed)
    {
    }

    void Add(const Note& note) { m_Mixer.AddNote(note); }
    // Noise is handed the same generator that Sparkles draws from, so moving a Sparkles call ahead
    // of a noise layer changes that noise.
    void Add(const NoiseSweep& sweep) { m_Mixer.AddNoise(sweep, m_Rng); }
    Rng& Random() { return m_Rng; }

    // Runs the finishing steps in a fixed order: offset removal, reverb, edge fades, level. The
    // fades come after the reverb so that its tail also ends at silence, and the level comes last
    // because each earlier step can change the peak. The samples are moved out, so an Fx can be
    // finished only once.
    Clip Finish(double level, double wet, double room)
    {
        std::vector<float>& s = m_Mixer.Samples();
        // Low-passed noise can leave a slight offset; a gentle DC blocker removes it.
        double lastIn = 0.0, lastOut = 0.0;
        // Each output is the change in input plus 0.9995 of the previous output. A constant input
        // thus dies away with a time constant of 2000 samples, about 45 ms, and the corner lies
        // near 3.5 Hz, far below the tones. The input has to be saved in lastIn before v is
        // overwritten.
        for (float& v : s) {
            lastOut = v - lastIn + 0.9995 * lastOut;
            lastIn = v;
            v = static_cast<float>(lastOut);
        }
        // The shortest effects set wet to 0 and stay completely dry.
        if (wet > 0.0) {
            Reverb reverb(kEffectRate, room, 0.5);
            reverb.Apply(s, wet, false);
        }
        // The fade-out takes 25 ms but at most 30 % of the clip, so a 0.06 s tick fades over 18 ms
        // and keeps most of its body.
        FadeEdges(s, kEffectRate, 0.002, std::min(0.025, m_Mixer.Samples().size() * 0.3 / kEffectRate));
        // Level scales the -3 dB target: a level of 0.5 gives a gain of about 0.354.
        Normalise(s, DbToGain(-3.0) * level);
        return Clip{kEffectRate, std::move(s)};
    }

private:
    Mixer m_Mixer;
    Rng m_Rng;
};

/// A struck tone that rings for `ring` seconds.
Note Strike(double start, double midi, double gain, const Timbre& timbre, double ring)
{
    Note n;
    n.start = start;
    n.hz = MidiToHz(midi);
    n.gain = gain;
    n.partials = timbre;
    // Allows one and a half cycles for the attack within limits: 250 Hz gets 6 ms, anything above
    // 500 Hz gets 3 ms, and anything below 125 Hz gets 12 ms.
    const double attack = std::clamp(1.5 / n.hz, 0.003, 0.012);
    n.env = {attack, ring, 0.0, 0.03};
    // The sustain level is 0, so the gate closes just as the decay reaches silence.
    n.gate = attack + ring;
    return n;
}

/// A held, slowly swelling tone.
Note Swell(double start, double midi, double gain, double attack, double gate, double release)
{
    Note n;
    n.start = start;
    n.hz = MidiToHz(midi);
    n.gain = gain;
    n.partials = kWarm;
    // Sustain stays at 0.8 until the gate closes and the release follows after that, so the tone
    // occupies gate + release seconds from its start.
    n.env = {attack, 0.2, 0.8, release};
    n.gate = gate;
    n.detuneCents = 8.0;
    return n;
}

/// A falling or rising pitched blip (pops, bonks, thumps).
Note Blip(double start, double hz, double semis, double glide, double gain, const Timbre& timbre, double ring)
{
    Note n;
    n.start = start;
    n.hz = hz;
    n.gain = gain;
    n.partials = timbre;
    // About one and a half cycles of attack: any faster and a low tone starts with a click.
    const double attack = std::clamp(1.5 / hz, 0.002, 0.012);
    n.env = {attack, ring, 0.0, 0.02};
    n.gate = attack + ring;
    // The pitch starts at hz and moves by this many semitones within the glide time; a negative
    // value falls.
    n.glideSemis = semis;
    n.glideTime = glide;
    return n;
}

// Describes a noise burst whose filter moves from fromHz to toHz. peakAt is a fraction of the
// length, not a time: 0.5 in a 0.2 s burst puts the loudest point at 0.1 s.
NoiseSweep Whoosh(double start, double length, double fromHz, double toHz, double gain, double peakAt,
                  NoiseSweep::Mode mode = NoiseSweep::Mode::BandPass, double q = 1.2)
{
    NoiseSweep s;
    s.start = start;
    s.length = length;
    s.fromHz = fromHz;
    s.toHz = toHz;
    s.gain = gain;
    s.peakAt = peakAt;
    s.mode = mode;
    s.q = q;
    return s;
}

/// Scattered high glass notes of the C major pentatonic.
void Sparkles(Fx& fx, int count, double from, double to, int lowMidi, int highMidi, double gain)
{
    Rng& rng = fx.Random();
    for (int i = 0; i < count; ++i) {
        int midi = rng.Range(lowMidi, highMidi);
        // Moves a note off the scale up to the next C, D, E, G or A, at most two semitones: 101
        // becomes 103. The upper bound should itself be one of these notes, as 103 and 108 are, or
        // a raised note could pass it.
        while (midi % 12 != 0 && midi % 12 != 2 && midi % 12 != 4 && midi % 12 != 7 && midi % 12 != 9)
            ++midi;
        const double at = from + (to - from) * rng.Uniform();
        // Three random draws go into each sparkle, for pitch, time and gain, so changing the count
        // also shifts what later layers draw.
        fx.Add(Strike(at, midi, gain * (0.6 + 0.4 * rng.Uniform()), kGlass, 0.25));
    }
}

void Arpeggio(Fx& fx, double start, double step, std::initializer_list<int> notes, double gain,
              const Timbre& timbre, double ring)
{
    int i = 0;
    for (int midi : notes) {
        // Each note is a little louder than the one before: four notes run from 0.85 to 1.0 of the
        // gain, and eight reach 1.2.
        fx.Add(Strike(start + step * i, midi, gain * (0.85 + 0.05 * i), timbre, ring));
        ++i;
    }
}

// One row of the effect table. The recipe in build only adds layers; the other values size the
// buffer beforehand and steer Finish afterwards.
struct EffectDef final {
    std::string name;
    double seconds;
    double level;   ///< peak relative to -3 dBFS
    double wet;
    double room;
    std::function<void(Fx&)> build;
};

// Fills the table in the order EffectNames reports. Names must be unique because RenderEffect
// stops at the first match.
std::vector<EffectDef> BuildEffects()
{
    using Mode = NoiseSweep::Mode;
    std::vector<EffectDef> defs;

    defs.push_back({"click", 0.07, 0.75, 0.0, 0.0, [](Fx& fx) {
        fx.Add(Blip(0.0, 1500.0, -7.0, 0.012, 1.0, {{1.0, 1.0, 60.0}, {2.3, 0.2, 120.0}}, 0.05));
        fx.Add(Whoosh(0.0, 0.006, 4000.0, 4000.0, 0.4, 0.2, Mode::HighPass));
    }});
    defs.push_back({"dialog_show", 0.5, 0.8, 0.15, 0.5, [](Fx& fx) {
        fx.Add(Whoosh(0.0, 0.2, 350.0, 2800.0, 1.0, 0.5));
        fx.Add(Blip(0.1, MidiToHz(79), 5.0, 0.04, 0.7, kSoft, 0.25));
        fx.Add(Strike(0.12, 91, 0.25, kGlass, 0.3));
    }});
    // Reverses the opening sound: the sweep and the blip fall where those of dialog_show rise.
    defs.push_back({"dialog_close", 0.4, 0.7, 0.12, 0.5, [](Fx& fx) {
        fx.Add(Whoosh(0.0, 0.24, 2600.0, 350.0, 1.0, 0.3));
        fx.Add(Blip(0.02, MidiToHz(76), -5.0, 0.08, 0.5, kSoft, 0.2));
    }});
    for (int n = 1; n <= kMaxLetters; ++n) {
        const int midi = kLetterScale[n - 1];
        // The pitch is captured by value, since the recipe runs long after this loop has ended.
        defs.push_back({"letter_select_" + std::to_string(n), 0.4, 0.85, 0.12, 0.5, [midi](Fx& fx) {
            // Starts a semitone low and slides up to the letter's pitch in 20 ms; the glass strike
            // below adds its octave.
            fx.Add(Blip(0.0, MidiToHz(midi - 1), 1.0, 0.02, 1.0, kSoft, 0.32));
            fx.Add(Strike(0.0, midi + 12, 0.15, kGlass, 0.2));
        }});
    }
    for (int n = 1; n <= kMaxLetters; ++n) {
        const int midi = kLetterScale[n - 1];
        defs.push_back({"letter_deselect_" + std::to_string(n), 0.3, 0.5, 0.1, 0.5, [midi](Fx& fx) {
            // Leaves from the same pitch the letter was selected with and drops three semitones,
            // so the two sounds are heard as a pair.
            fx.Add(Blip(0.0, MidiToHz(midi), -3.0, 0.12, 1.0, {{1.0, 1.0, 4.0}, {2.0, 0.08, 12.0}}, 0.2));
        }});
    }
    // A typed letter the wheel cannot take: a muted low tap, well under the letter notes.
    defs.push_back({"letter_refuse", 0.18, 0.45, 0.0, 0.0, [](Fx& fx) {
        fx.Add(Blip(0.0, MidiToHz(55), -2.0, 0.04, 1.0, kBonk, 0.06));
    }});
    defs.push_back({"answer_put_on_panel", 0.55, 0.8, 0.15, 0.5, [](Fx& fx) {
        fx.Add(Blip(0.0, 200.0, -5.0, 0.05, 0.35, kPure, 0.1));
        Arpeggio(fx, 0.0, 0.045, {79, 84, 88, 91}, 0.8, kMallet, 0.18);
    }});
    defs.push_back({"answer_word", 1.1, 1.0, 0.22, 0.6, [](Fx& fx) {
        Arpeggio(fx, 0.0, 0.07, {79, 84, 88, 91}, 0.75, kBell, 0.8);
        // Doubles the bell run exactly one octave lower and in step with it. The glass note at
        // 0.28 s is then the fifth beat of the same 0.07 s grid.
        Arpeggio(fx, 0.0, 0.07, {67, 72, 76, 79}, 0.25, kSoft, 0.4);
        fx.Add(Strike(0.28, 96, 0.25, kGlass, 0.4));
    }});
    defs.push_back({"answer_word_again", 0.5, 0.7, 0.12, 0.5, [](Fx& fx) {
        fx.Add(Strike(0.0, 76, 1.0, kSoft, 0.25));
        fx.Add(Strike(0.12, 76, 0.7, kSoft, 0.25));
    }});
    defs.push_back({"bonus_word", 1.1, 1.0, 0.25, 0.6, [](Fx& fx) {
        Arpeggio(fx, 0.0, 0.06, {88, 91, 96, 100}, 0.7, kBell, 0.7);
        // The sparkles begin at 0.2 s, just after the last bell note at 0.18 s.
        Sparkles(fx, 6, 0.2, 0.6, 96, 108, 0.18);
        fx.Add(Whoosh(0.05, 0.6, 6000.0, 9000.0, 0.08, 0.3, Mode::HighPass));
    }});
    defs.push_back({"bonus_word_again", 0.5, 0.7, 0.15, 0.5, [](Fx& fx) {
        fx.Add(Strike(0.0, 86, 0.8, kBell, 0.3));
        fx.Add(Strike(0.11, 83, 0.7, kBell, 0.3));
    }});
    defs.push_back({"word_invalid", 0.5, 0.85, 0.08, 0.4, [](Fx& fx) {
        fx.Add(Blip(0.0, MidiToHz(57), -3.0, 0.12, 1.0, kBonk, 0.22));
        fx.Add(Blip(0.13, MidiToHz(52), -3.0, 0.12, 0.8, kBonk, 0.22));
        fx.Add(Whoosh(0.0, 0.04, 400.0, 300.0, 0.2, 0.1, Mode::LowPass));
    }});
    defs.push_back({"encourage_show", 1.3, 1.0, 0.25, 0.7, [](Fx& fx) {
        // The sweep peaks at 0.8 of 0.4 s, which is 0.32 s, and so leads into the chord at 0.3 s.
        fx.Add(Whoosh(0.0, 0.4, 500.0, 4500.0, 0.7, 0.8));
        Arpeggio(fx, 0.3, 0.02, {84, 88, 91, 96}, 0.6, kBell, 0.8);
        for (int midi : {72, 76, 79})
            fx.Add(Swell(0.3, midi, 0.2, 0.1, 0.4, 0.4));
        Sparkles(fx, 5, 0.4, 0.9, 96, 108, 0.2);
    }});
    defs.push_back({"random_prop", 1.0, 0.9, 0.25, 0.6, [](Fx& fx) {
        Arpeggio(fx, 0.0, 0.04, {84, 86, 88, 91, 93, 96, 98, 100}, 0.5, kGlass, 0.35);
        fx.Add(Whoosh(0.0, 0.5, 5000.0, 8000.0, 0.1, 0.4, Mode::HighPass));
    }});
    defs.push_back({"custom_preuse", 0.5, 0.75, 0.15, 0.5, [](Fx& fx) {
        // Filled in by hand because none of the note helpers sets vibrato. The seven-semitone rise
        // is over after 0.14 s, before the gate closes at 0.22 s.
        Note n;
        n.hz = MidiToHz(79);
        n.gain = 1.0;
        n.partials = {{1.0, 1.0, 2.0}, {2.0, 0.15, 4.0}};
        n.env = {0.01, 0.1, 0.6, 0.15};
        n.gate = 0.22;
        n.glideSemis = 7.0;
        n.glideTime = 0.14;
        n.vibratoHz = 7.0;
        n.vibratoCents = 15.0;
        fx.Add(n);
        fx.Add(Whoosh(0.0, 0.2, 800.0, 2500.0, 0.3, 0.6));
    }});
    defs.push_back({"custom_use", 0.8, 0.9, 0.2, 0.6, [](Fx& fx) {
        // A drop of 19 semitones takes 900 Hz to about 300 Hz in 40 ms, and the bells enter
        // exactly when it lands.
        fx.Add(Blip(0.0, 900.0, -19.0, 0.04, 0.7, kPure, 0.05));
        fx.Add(Strike(0.04, 84, 0.6, kBell, 0.5));
        fx.Add(Strike(0.04, 91, 0.5, kBell, 0.5));
        fx.Add(Strike(0.1, 96, 0.4, kGlass, 0.5));
    }});
    defs.push_back({"rocket_launch", 0.9, 0.85, 0.15, 0.5, [](Fx& fx) {
        fx.Add(Whoosh(0.0, 0.75, 250.0, 3500.0, 1.0, 0.55, Mode::BandPass, 0.9));
        fx.Add(Whoosh(0.0, 0.5, 200.0, 400.0, 0.4, 0.3, Mode::LowPass));
        Note n;
        n.hz = MidiToHz(55);
        n.gain = 0.25;
        n.partials = {{1.0, 1.0, 0.0}, {2.0, 0.2, 0.0}};
        n.env = {0.08, 0.3, 0.5, 0.25};
        n.gate = 0.5;
        n.glideSemis = 24.0;
        // The two-octave climb lasts 0.7 s while the gate closes at 0.5 s, so the pitch keeps
        // rising through most of the release.
        n.glideTime = 0.7;
        fx.Add(n);
    }});
    defs.push_back({"rocket_explode", 0.9, 0.85, 0.2, 0.6, [](Fx& fx) {
        fx.Add(Blip(0.0, MidiToHz(48), -12.0, 0.18, 1.0, kPure, 0.25));
        // With its peak at 3 % of the length, the burst is loudest after about 14 ms and then
        // darkens as the filter closes.
        fx.Add(Whoosh(0.0, 0.45, 2500.0, 250.0, 0.9, 0.03, Mode::LowPass));
        Sparkles(fx, 4, 0.05, 0.3, 96, 103, 0.15);
    }});
    defs.push_back({"level_complete_celebrate", 2.3, 1.0, 0.28, 0.75, [](Fx& fx) {
        fx.Add(Whoosh(0.0, 0.45, 600.0, 5000.0, 0.3, 0.8));
        Arpeggio(fx, 0.0, 0.1, {72, 76, 79, 84}, 0.6, kBell, 0.6);
        Arpeggio(fx, 0.0, 0.1, {60, 64, 67, 72}, 0.3, kSoft, 0.4);
        // The full chord lands at 0.42 s, after the last run note at 0.3 s. The swells under it
        // finish by 2.02 s, which leaves some of the 2.3 s for the reverb.
        for (int midi : {72, 76, 79, 84, 88})
            fx.Add(Strike(0.42, midi, 0.5, kBell, 1.4));
        for (int midi : {60, 64, 67, 72})
            fx.Add(Swell(0.42, midi, 0.18, 0.05, 0.8, 0.8));
        Sparkles(fx, 14, 0.45, 1.6, 91, 108, 0.18);
    }});
    defs.push_back({"complete_success_show", 1.4, 0.95, 0.25, 0.7, [](Fx& fx) {
        fx.Add(Strike(0.0, 79, 0.6, kBell, 0.25));
        for (int midi : {84, 88, 91})
            fx.Add(Strike(0.14, midi, 0.55, kBell, 1.0));
        for (int midi : {72, 76, 79})
            fx.Add(Swell(0.14, midi, 0.15, 0.05, 0.5, 0.5));
        fx.Add(Whoosh(0.14, 0.8, 6000.0, 6000.0, 0.06, 0.2, Mode::HighPass));
    }});
    defs.push_back({"complete_next_show", 0.5, 0.8, 0.15, 0.5, [](Fx& fx) {
        // The blip climbs one octave in 30 ms, and the glass note starts as it arrives.
        fx.Add(Blip(0.0, 600.0, 12.0, 0.03, 0.4, kSoft, 0.08));
        fx.Add(Strike(0.03, 88, 0.6, kGlass, 0.4));
    }});
    defs.push_back({"complete_number_up", 0.09, 0.5, 0.0, 0.0, [](Fx& fx) {
        fx.Add(Strike(0.0, 96, 1.0, kMallet, 0.06));
    }});
    defs.push_back({"complete_progress_up", 0.9, 0.85, 0.2, 0.6, [](Fx& fx) {
        Note n;
        n.hz = MidiToHz(72);
        n.gain = 0.5;
        n.partials = {{1.0, 1.0, 0.0}, {2.0, 0.25, 0.0}, {3.0, 0.08, 0.0}};
        n.env = {0.03, 0.2, 0.7, 0.2};
        n.gate = 0.5;
        n.glideSemis = 12.0;
        // Glide, gate and the bell share the 0.5 s mark, so the bell sounds when the rise is
        // complete, one octave above its end pitch.
        n.glideTime = 0.5;
        n.vibratoHz = 6.0;
        n.vibratoCents = 10.0;
        fx.Add(n);
        fx.Add(Strike(0.5, 96, 0.5, kBell, 0.4));
        fx.Add(Whoosh(0.0, 0.5, 5000.0, 8000.0, 0.05, 0.8, Mode::HighPass));
    }});
    defs.push_back({"complete_intelligent_effect", 1.3, 0.9, 0.3, 0.8, [](Fx& fx) {
        for (int midi : {72, 76, 79, 83})
            fx.Add(Swell(0.0, midi, 0.18, 0.2, 0.6, 0.5));
        Arpeggio(fx, 0.1, 0.09, {84, 88, 91, 95, 96, 100}, 0.4, kGlass, 0.5);
        fx.Add(Whoosh(0.0, 1.0, 5000.0, 9000.0, 0.05, 0.5, Mode::HighPass));
    }});
    defs.push_back({"complete_rewardbox", 1.4, 0.95, 0.25, 0.6, [](Fx& fx) {
        fx.Add(Blip(0.0, MidiToHz(52), -7.0, 0.1, 0.8, kPure, 0.15));
        fx.Add(Whoosh(0.0, 0.12, 3000.0, 600.0, 0.5, 0.05, Mode::LowPass));
        // Begins at 0.12 s, just as the lid-like noise burst ends.
        Arpeggio(fx, 0.12, 0.06, {84, 88, 91, 96, 100}, 0.5, kBell, 0.6);
        Sparkles(fx, 6, 0.4, 0.9, 96, 108, 0.18);
    }});
    defs.push_back({"coin_collect_start", 0.5, 0.75, 0.15, 0.5, [](Fx& fx) {
        // Peaks at 0.175 s, right before the first glass note.
        fx.Add(Whoosh(0.0, 0.25, 700.0, 4000.0, 0.6, 0.7));
        fx.Add(Strike(0.18, 96, 0.3, kGlass, 0.25));
        fx.Add(Strike(0.22, 100, 0.25, kGlass, 0.25));
    }});
    defs.push_back({"coin_collect", 0.6, 0.8, 0.12, 0.5, [](Fx& fx) {
        // The first note rings only 0.08 s and gives way to a louder one five semitones higher
        // that rings on.
        fx.Add(Strike(0.0, 83, 0.6, kCoin, 0.08));
        fx.Add(Strike(0.07, 88, 0.9, kCoin, 0.45));
    }});
    defs.push_back({"daily_reward_dialog_show", 1.3, 0.95, 0.25, 0.7, [](Fx& fx) {
        fx.Add(Whoosh(0.0, 0.35, 400.0, 3200.0, 0.6, 0.75));
        Arpeggio(fx, 0.22, 0.08, {79, 83, 86, 91}, 0.6, kBell, 0.7);
        for (int midi : {67, 71, 74})
            fx.Add(Swell(0.22, midi, 0.15, 0.15, 0.5, 0.5));
        Sparkles(fx, 4, 0.5, 0.9, 91, 103, 0.15);
    }});
    defs.push_back({"daily_rewardbox_reward_show", 1.6, 1.0, 0.28, 0.7, [](Fx& fx) {
        fx.Add(Whoosh(0.0, 0.3, 600.0, 5000.0, 0.5, 0.8));
        for (int midi : {84, 88, 91, 96})
            fx.Add(Strike(0.25, midi, 0.5, kBell, 1.0));
        for (int midi : {72, 76, 79})
            fx.Add(Swell(0.25, midi, 0.15, 0.05, 0.6, 0.6));
        Sparkles(fx, 12, 0.25, 0.85, 91, 108, 0.2);
    }});
    defs.push_back({"luckyplaterotate", 0.06, 0.55, 0.0, 0.0, [](Fx& fx) {
        fx.Add(Blip(0.0, MidiToHz(90), 0.0, 0.01, 1.0, {{1.0, 1.0, 60.0}, {2.7, 0.3, 120.0}}, 0.04));
        fx.Add(Whoosh(0.0, 0.004, 5000.0, 5000.0, 0.3, 0.2, Mode::HighPass));
    }});
    defs.push_back({"scenery_switch", 2.4, 0.85, 0.3, 0.85, [](Fx& fx) {
        fx.Add(Whoosh(0.0, 1.0, 400.0, 2200.0, 0.6, 0.8, Mode::BandPass, 0.8));
        // Takes over at 2200 Hz, where the first sweep ends, and overlaps it by 0.1 s, so the two
        // are heard as one pass that rises and falls.
        fx.Add(Whoosh(0.9, 1.1, 2200.0, 600.0, 0.5, 0.15, Mode::BandPass, 0.8));
        for (int midi : {84, 88, 91, 98})
            fx.Add(Swell(0.2, midi, 0.12, 0.6, 0.9, 0.7));
        Arpeggio(fx, 0.8, 0.2, {96, 100, 103}, 0.2, kGlass, 0.5);
    }});
    defs.push_back({"shuffle_letters", 0.6, 0.8, 0.12, 0.5, [](Fx& fx) {
        for (int i = 0; i < 4; ++i) {
            // Steps of 75 ms against bursts of 90 ms overlap slightly. The last burst ends at
            // 0.315 s, just before the closing note at 0.32 s.
            const double at = i * 0.075;
            const bool up = i % 2 == 0;
            fx.Add(Whoosh(at, 0.09, up ? 1200.0 : 3500.0, up ? 3500.0 : 1200.0, 0.6, 0.5, Mode::BandPass, 1.5));
            fx.Add(Strike(at + 0.05, up ? 91 : 86, 0.2, kMallet, 0.05));
        }
        fx.Add(Strike(0.32, 84, 0.3, kSoft, 0.2));
    }});
    return defs;
}

// The table is built on first use and lives until the program ends, so references to it stay
// valid.
const std::vector<EffectDef>& Effects()
{
    static const std::vector<EffectDef> s_Defs = BuildEffects();
    return s_Defs;
}

} // namespace

const std::vector<std::string>& EffectNames()
{
    static const std::vector<std::string> s_Names = [] {
        std::vector<std::string> names;
        for (const EffectDef& d : Effects())
            names.push_back(d.name);
        return names;
    }();
    return s_Names;
}

// Renders from scratch on each call; nothing is cached, and the seed depends only on the name.
Clip RenderEffect(const std::string& name)
{
    for (const EffectDef& d : Effects()) {
        if (d.name != name)
            continue;
        Fx fx(d.seconds, Fnv1a(d.name));
        d.build(fx);
        return fx.Finish(d.level, d.wet, d.room);
    }
    throw std::out_of_range("unknown effect: " + name);
}

} // namespace soundgen
