/*
 * Composes and renders the looping background tracks from short plans that give key, tempo, chords
 * and a seed. RenderMusic finds the plan and hands it to a TrackRenderer, whose constructor fixes
 * the sample grid, the melody scale and the chord of each bar. Render then writes pads, bass,
 * melody and the optional parts into separate mixers and joins them into one clip. A single seeded
 * generator serves chords, melody and shaker in turn, so an extra draw early on alters what
 * follows.
 */
#include "tools/soundgen/Music.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace soundgen {

namespace {

constexpr int kStepsPerBar = 16;   // sixteenth notes in 4/4
constexpr int kMajorScale[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kPentatonic[5] = {0, 2, 4, 7, 9};
// The melody range, in MIDI notes, must span at least an octave so that Place finds a note for
// each pitch class.
constexpr int kMelodyLow = 67;
constexpr int kMelodyHigh = 88;
constexpr int kMelodyCentre = 77;

const std::vector<Partial> kPad = {{1.0, 1.0, 0.0}, {2.0, 0.18, 0.0}, {3.0, 0.06, 0.0}, {4.0, 0.02, 0.0}};
const std::vector<Partial> kBass = {{1.0, 1.0, 0.0}, {2.0, 0.3, 1.5}, {3.0, 0.1, 3.0}};
const std::vector<Partial> kKalimba = {{1.0, 1.0, 2.5}, {3.0, 0.08, 9.0}, {5.6, 0.04, 20.0}};
const std::vector<Partial> kElectricPiano = {
    {1.0, 1.0, 1.6}, {2.0, 0.35, 3.5}, {3.0, 0.1, 6.0}, {4.0, 0.05, 9.0}, {7.0, 0.015, 20.0}};
const std::vector<Partial> kArpPluck = {{1.0, 1.0, 6.0}, {2.0, 0.1, 12.0}};

enum class Lead { Kalimba, ElectricPiano };

/// Everything that makes one track differ from the others.
struct TrackPlan final {
    std::string name;
    // Drives the choice of sevenths, the motifs, the timing offsets and the shaker; another value
    // gives another tune over the same chord degrees.
    uint64_t seed;
    int tonic;                  ///< pitch class of the key, 0 = C
    double bpm;
    std::vector<int> chords;    ///< scale degree per bar, 0 = I; the last bar leads back to bar 0
    double density;             ///< how busy the melody is, 0…1
    Lead lead;
    bool arpeggio;
    bool shaker;
    // 0 holds one note per bar, 1 plays two halves, and other values play a 6 + 2 + 8 step figure.
    int bassPattern;
};

const std::vector<TrackPlan>& Plans()
{
    // Each chord list consists of whole four-bar phrases and ends on degree 4. RenderMelody relies
    // on this, because only then does the last bar carry the cadence motif.
    static const std::vector<TrackPlan> s_Plans = {
        {"home_bg_music", 11, 5, 76.0, {0, 5, 3, 4, 0, 5, 1, 4, 3, 4, 2, 5, 1, 3, 4, 4}, 0.45,
         Lead::ElectricPiano, false, false, 0},
        {"game_background_music_1", 21, 0, 84.0, {0, 4, 5, 3, 0, 4, 3, 4, 5, 3, 0, 4, 3, 0, 1, 4, 0, 5, 3, 4},
         0.5, Lead::Kalimba, true, false, 1},
        {"game_background_music_2", 31, 7, 92.0,
         {0, 3, 5, 4, 0, 3, 1, 4, 5, 3, 0, 4, 3, 4, 2, 5, 1, 4, 0, 3, 1, 3, 4, 4}, 0.55, Lead::Kalimba, false,
         true, 2},
        {"game_background_music_3", 41, 2, 70.0, {0, 2, 3, 0, 5, 1, 3, 4, 0, 2, 3, 5, 1, 3, 4, 4}, 0.4,
         Lead::ElectricPiano, true, false, 0},
        {"game_background_music_4", 51, 10, 100.0,
         {0, 5, 3, 4, 0, 5, 3, 4, 5, 3, 0, 4, 5, 3, 1, 4, 3, 4, 2, 5, 1, 3, 4, 4}, 0.55, Lead::Kalimba, true,
         true, 2},
    };
    return s_Plans;
}

/// The note nearest to `target` whose pitch class is `pc`, inside [low, high].
int Place(int pc, int target, int low, int high)
{
    // Stays -1 when the range holds no such note. On a tie the lower note wins because the
    // comparison is strict: pitch class 11 near 77 gives 71, not 83.
    int best = -1;
    for (int m = low; m <= high; ++m) {
        if (((m - pc) % 12 + 12) % 12 != 0)
            continue;
        if (best < 0 || std::abs(m - target) < std::abs(best - target))
            best = m;
    }
    return best;
}

/// Lowest note of pitch class `pc` at or above `low`.
int Above(int pc, int low) { return low + ((pc - low) % 12 + 12) % 12; }

struct Chord final {
    int root;                   ///< pitch class
    std::vector<int> tones;     ///< pitch classes, root first
};

// Stacks thirds within the major scale. In C, degree 4 takes scale positions 4, 6 and 1 (8 wrapped
// by 7), giving 7, 11 and 2; a seventh adds 5. The order matters, as RenderBass reads tones[2] as
// the fifth.
Chord MakeChord(int tonic, int degree, bool seventh)
{
    Chord c;
    for (int k : {0, 2, 4, 6}) {
        if (k == 6 && !seventh)
            break;
        c.tones.push_back((tonic + kMajorScale[(degree + k) % 7]) % 12);
    }
    c.root = c.tones.front();
    return c;
}

/// A one-bar rhythm with a pitch contour, realised against each bar's chord.
struct MotifNote final {
    int step;
    int length;   ///< in steps
    int contour;  ///< offset in pentatonic steps from the bar's anchor
    double velocity;
};
using Motif = std::vector<MotifNote>;

Motif MakeMotif(Rng& rng, double density)
{
    Motif motif;
    std::vector<int> onsets;
    // Draws the whole bar again until it has at least two onsets. Density must be above zero, or
    // no slot could ever be chosen.
    while (onsets.size() < 2) {
        onsets.clear();
        for (int slot = 0; slot < 8; ++slot) {
            // The eight slots are eighth notes. The downbeat is likeliest, then the middle of the
            // bar, then the other beats, then the offbeats. Density 0.5 leaves these chances as
            // they are; 0.4 lowers the downbeat from 0.85 to 0.68.
            double p = slot == 0 ? 0.85 : slot == 4 ? 0.65 : slot % 2 == 0 ? 0.45 : 0.3;
            p = std::min(0.95, p * density / 0.5);
            if (rng.Chance(p))
                onsets.push_back(slot);
        }
    }
    int contour = 0;
    // Single steps are listed twice and are thus twice as likely as a leap of two or a repeated
    // note.
    constexpr int kMoves[7] = {-2, -1, -1, 0, 1, 1, 2};
    for (std::size_t i = 0; i < onsets.size(); ++i) {
        const int next = i + 1 < onsets.size() ? onsets[i + 1] : 8;
        // A note lasts until the next onset or the bar's end, but at most half a bar: onsets 0, 3
        // and 4 give lengths 3, 1 and 4. Slots are doubled into steps below.
        const int length = std::min(next - onsets[i], 4);
        const bool strong = onsets[i] % 4 == 0;
        motif.push_back({onsets[i] * 2, length * 2, contour, strong ? 1.0 : 0.72 + 0.12 * rng.Uniform()});
        contour = std::clamp(contour + kMoves[rng.Range(0, 6)], -4, 4);
    }
    // Centre the shape on the anchor so repeated bars do not drift to one end of the range.
    int sum = 0;
    for (const MotifNote& n : motif)
        sum += n.contour;
    // Contours 0, 1, 2, 3 average 1.5, which rounds to 2, so they become -2, -1, 0, 1.
    const int shift = static_cast<int>(std::lround(static_cast<double>(sum) / motif.size()));
    for (MotifNote& n : motif)
        n.contour = std::clamp(n.contour - shift, -4, 4);
    return motif;
}

/// Same rhythm, new ending: keeps a phrase recognisable while it develops.
Motif Vary(Motif motif, Rng& rng)
{
    // The motif arrives as a copy, so the original stays available for the other bars. Only the
    // last pitch moves, by two steps up or down within the limits.
    if (motif.size() >= 2)
        motif.back().contour = std::clamp(motif.back().contour + (rng.Chance(0.5) ? 2 : -2), -4, 4);
    return motif;
}

/// A long note with a pickup: closes a phrase and breathes.
Motif Cadence(Rng& rng)
{
    // Holds for ten steps and then leaves a gap; the optional pickup enters at step 12, one scale
    // step above the anchor.
    Motif motif = {{0, 10, 0, 1.0}};
    if (rng.Chance(0.6))
        motif.push_back({12, 4, 1, 0.7});
    return motif;
}

// Renders one track and is good for a single Render call, which moves the finished samples out.
// The members are initialised in declaration order, so step length, loop length and mixers must
// stay in that sequence.
class TrackRenderer final {
public:
    explicit TrackRenderer(const TrackPlan& plan)
        : m_Plan(plan),
          m_StepSamples(std::lround(kMusicRate * 60.0 / (plan.bpm * 4.0))),
          m_Length(static_cast<std::size_t>(m_StepSamples) * kStepsPerBar * plan.chords.size()),
          m_Pads(kMusicRate, m_Length, true),
          m_Lead(kMusicRate, m_Length, true),
          m_Bass(kMusicRate, m_Length, true),
          m_Perc(kMusicRate, m_Length, true),
          m_Rng(plan.seed)
    {
        for (int pc : kPentatonic)
            for (int m = kMelodyLow; m <= kMelodyHigh; ++m)
                if ((m - plan.tonic - pc) % 12 == 0)
                    m_Scale.push_back(m);
        // The notes were gathered one pitch class at a time, but contours count in steps along the
        // scale and need rising order. In C the result is 67, 69, 72, 74, 76, 79, 81, 84, 86, 88.
        std::sort(m_Scale.begin(), m_Scale.end());
        const int bars = static_cast<int>(plan.chords.size());
        for (int bar = 0; bar < bars; ++bar) {
            const int degree = plan.chords[bar];
            const bool last = bar == bars - 1;
            // The last bar gets a seventh exactly when its degree is 4, the strongest pull back to
            // the start. Elsewhere degrees 1, 3 and 5 get one half of the time, and only they use
            // up a random draw.
            const bool seventh = last ? degree == 4 : (degree == 1 || degree == 3 || degree == 5) && m_Rng.Chance(0.5);
            m_Chords.push_back(MakeChord(plan.tonic, degree, seventh));
        }
    }

    // The melody has to come before the shaker, as both draw from m_Rng; pads, bass and arpeggio
    // draw nothing.
    Clip Render()
    {
        RenderPads();
        RenderBass();
        RenderMelody();
        if (m_Plan.arpeggio)
            RenderArpeggio();
        if (m_Plan.shaker)
            RenderShaker();

        // Slow swell on the pads with a whole number of cycles per loop, so it wraps cleanly.
        std::vector<float>& pads = m_Pads.Samples();
        // Aims at one swell per nine seconds. The first plan lasts about 50.5 s, which makes 5.6
        // and is rounded to 6 full cycles.
        const double cycles = std::max(1.0, std::round(Seconds(m_Length) / 9.0));
        for (std::size_t i = 0; i < pads.size(); ++i)
            pads[i] = static_cast<float>(pads[i] * (1.0 + 0.12 * Sine(cycles * i / pads.size())));

        // Only pads and lead pass through the reverb. Bass and percussion are mixed in afterwards
        // and stay dry, and the level is set last, on the complete sum.
        Mixer room(kMusicRate, m_Length, true);
        room.Mix(m_Pads, 1.0);
        room.Mix(m_Lead, 1.0);
        Reverb reverb(kMusicRate, 0.8, 0.6);
        reverb.Apply(room.Samples(), 0.35, true);
        room.Mix(m_Bass, 1.0);
        room.Mix(m_Perc, 1.0);
        Normalise(room.Samples(), DbToGain(-6.0));
        return Clip{kMusicRate, std::move(room.Samples())};
    }

private:
    double Seconds(std::size_t samples) const { return static_cast<double>(samples) / kMusicRate; }
    // Times are derived from whole samples per step, so bars do not drift against the loop length
    // through rounding.
    double StepTime(long step) const { return Seconds(static_cast<std::size_t>(step * m_StepSamples)); }
    double StepLength() const { return Seconds(static_cast<std::size_t>(m_StepSamples)); }
    long BarStep(int bar) const { return static_cast<long>(bar) * kStepsPerBar; }

    void RenderPads()
    {
        for (std::size_t bar = 0; bar < m_Chords.size(); ++bar) {
            int i = 0;
            for (int pc : m_Chords[bar].tones) {
                Note n;
                // Chord tones enter 12 ms apart, like a gentle strum.
                n.start = StepTime(BarStep(static_cast<int>(bar))) + 0.012 * i++;
                // The gate spans the full bar and the 1.4 s release runs on into the next, which
                // blends the chords.
                n.gate = StepLength() * kStepsPerBar;
                // Puts each tone between 55 and 66: pitch class 0 gives 60.
                n.hz = MidiToHz(Above(pc, 55));
                n.gain = 0.10;
                n.partials = kPad;
                n.env = {0.7, 0.5, 0.85, 1.4};
                n.detuneCents = 7.0;
                m_Pads.AddNote(n);
            }
        }
    }

    void BassNote(long step, int steps, int pc, double gain)
    {
        Note n;
        n.start = StepTime(step);
        // Closes 40 ms before the next note is due. The shortest case, two steps of 0.15 s at 100
        // bpm, still leaves 0.26 s.
        n.gate = StepLength() * steps - 0.04;
        n.hz = MidiToHz(Above(pc, 36));
        n.gain = gain;
        n.partials = kBass;
        n.env = {0.025, 0.35, 0.55, 0.15};
        m_Bass.AddNote(n);
    }

    void RenderBass()
    {
        for (std::size_t bar = 0; bar < m_Chords.size(); ++bar) {
            const Chord& c = m_Chords[bar];
            const long at = BarStep(static_cast<int>(bar));
            const int fifth = c.tones[2];
            // The lengths in each branch add up to the 16 steps of a bar.
            switch (m_Plan.bassPattern) {
            case 0:
                BassNote(at, 16, c.root, 0.32);
                break;
            case 1:
                BassNote(at, 8, c.root, 0.32);
                BassNote(at + 8, 8, bar % 2 ? fifth : c.root, 0.26);
                break;
            default:
                BassNote(at, 6, c.root, 0.32);
                BassNote(at + 6, 2, c.root, 0.2);
                BassNote(at + 8, 8, fifth, 0.26);
                break;
            }
        }
    }

    int NearestChordTone(const Chord& chord, int target) const
    {
        int best = -1;
        for (int pc : chord.tones) {
            const int m = Place(pc, target, kMelodyLow, kMelodyHigh);
            if (m >= 0 && (best < 0 || std::abs(m - target) < std::abs(best - target)))
                best = m;
        }
        return best;
    }

    // Returns a position in m_Scale, not a pitch. Chord tones can lie outside the pentatonic
    // scale: in C, 77 maps to index 4, which is note 76.
    int NearestScaleIndex(int midi) const
    {
        int best = 0;
        for (int i = 1; i < static_cast<int>(m_Scale.size()); ++i)
            if (std::abs(m_Scale[i] - midi) < std::abs(m_Scale[best] - midi))
                best = i;
        return best;
    }

    void RenderMelody()
    {
        // The motifs are drawn once and reused throughout the track, which gives the tune its
        // repetition. Their order here fixes which random numbers each one gets.
        const Motif a = MakeMotif(m_Rng, m_Plan.density);
        const Motif b = MakeMotif(m_Rng, m_Plan.density);
        const Motif a2 = Vary(a, m_Rng);
        const Motif c = Cadence(m_Rng);
        const int bars = static_cast<int>(m_Chords.size());
        const auto& timbre = m_Plan.lead == Lead::Kalimba ? kKalimba : kElectricPiano;

        // Each phrase rises a little towards its third bar and settles at its cadence.
        constexpr int kArch[4] = {0, 2, 4, -1};
        const int top = static_cast<int>(m_Scale.size()) - 1;
        int previous = kMelodyCentre;
        for (int bar = 0; bar < bars; ++bar) {
            const Chord& chord = m_Chords[bar];
            const int inPhrase = bar % 4;
            const int phrase = bar / 4;
            // Even phrases play a, b, a, c; odd ones replace the third bar with the varied a2.
            const Motif* motif = inPhrase == 1 ? &b : inPhrase == 3 ? &c : (inPhrase == 2 && phrase % 2) ? &a2 : &a;
            const int lift = phrase % 2 ? 2 : 0;
            // The arch and the lift are semitones around the centre. In bar 0 of a C track the
            // target is 77, the nearest chord tone is 76, and the anchor is index 4.
            const int anchor = NearestScaleIndex(NearestChordTone(chord, kMelodyCentre + kArch[inPhrase] + lift));
            for (const MotifNote& mn : *motif) {
                // A contour that leaves the scale is reflected at its edge, not flattened against
                // it: with top 9, index 11 becomes 7 and -2 becomes 2.
                int index = anchor + mn.contour;
                if (index < 0)
                    index = -index;
                if (index > top)
                    index = 2 * top - index;
                int midi = m_Scale[std::clamp(index, 0, top)];
                // Steps 0 and 8, the strong beats, are pulled onto the chord; notes between them
                // stay on the pentatonic scale.
                if (mn.step % 8 == 0)
                    midi = NearestChordTone(chord, midi);
                // The loop's last pickup steps onto the second degree, which falls back to the tonic at bar 0.
                if (bar == bars - 1 && mn.step >= 12)
                    midi = Place((m_Plan.tonic + 2) % 12, previous, kMelodyLow, kMelodyHigh);
                // Kept after all corrections, so that the closing pickup is placed near the note
                // really played last.
                previous = midi;

                Note n;
                n.start = StepTime(BarStep(bar) + mn.step) + 0.004 * m_Rng.Bipolar();
                // Notes ring half as long again as written, within limits. At 100 bpm two steps
                // would give 0.45 s and are raised to 0.5 s, while the ten-step cadence note is
                // cut from 2.25 s to 2 s.
                const double ring = std::clamp(mn.length * StepLength() * 1.5, 0.5, 2.0);
                n.env = {0.004, ring, 0.0, 0.1};
                n.gate = 0.004 + ring;
                n.hz = MidiToHz(midi);
                n.gain = 0.22 * mn.velocity;
                n.partials = timbre;
                m_Lead.AddNote(n);
            }
        }
    }

    void RenderArpeggio()
    {
        for (std::size_t bar = 0; bar < m_Chords.size(); ++bar) {
            if ((bar / 4) % 2 == 0)
                continue;   // every other phrase, so the texture changes over the loop
            std::vector<int> tones;
            for (int pc : m_Chords[bar].tones)
                tones.push_back(Above(pc, 72));
            // Stacking above 72 can put the fifth below the root: pitch classes 7, 11, 2 become
            // 79, 83, 74. Sorting makes the run rise evenly, and the octave of the lowest note
            // then tops it.
            std::sort(tones.begin(), tones.end());
            tones.push_back(tones.front() + 12);
            const int n = static_cast<int>(tones.size());
            for (int slot = 0; slot < 8; ++slot) {
                // Runs up and back without repeating the turning points. A triad has four entries
                // and a cycle of six, so the slots play 0, 1, 2, 3, 2, 1, 0, 1.
                const int cycle = 2 * n - 2;
                const int pos = slot % cycle;
                const int midi = tones[pos < n ? pos : cycle - pos];
                Note note;
                note.start = StepTime(BarStep(static_cast<int>(bar)) + slot * 2);
                note.env = {0.003, 0.35, 0.0, 0.05};
                note.gate = 0.353;
                note.hz = MidiToHz(midi);
                note.gain = slot % 2 ? 0.05 : 0.07;
                note.partials = kArpPluck;
                // Shares the lead mixer and so gets the same reverb as the melody.
                m_Lead.AddNote(note);
            }
        }
    }

    void RenderShaker()
    {
        const long steps = BarStep(static_cast<int>(m_Chords.size()));
        for (long step = 0; step < steps; step += 2) {
            // Leaves out about one stroke in twelve, so the pattern sounds less mechanical.
            if (m_Rng.Chance(0.08))
                continue;
            NoiseSweep s;
            s.start = StepTime(step);
            s.length = 0.05;
            s.fromHz = 7000.0;
            s.toHz = 6000.0;
            s.mode = NoiseSweep::Mode::HighPass;
            s.peakAt = 0.25;
            // Strokes between the beats are the louder ones, 0.05 against 0.03, and each varies by
            // up to a fifth.
            s.gain = (step % 4 ? 0.05 : 0.03) * (0.8 + 0.4 * m_Rng.Uniform());
            m_Perc.AddNoise(s, m_Rng);
        }
    }

    // A reference, not a copy: the plan must outlive the renderer, which holds for the static
    // entries of Plans().
    const TrackPlan& m_Plan;
    long m_StepSamples;
    std::size_t m_Length;
    Mixer m_Pads;
    Mixer m_Lead;
    Mixer m_Bass;
    Mixer m_Perc;
    Rng m_Rng;
    std::vector<int> m_Scale;
    std::vector<Chord> m_Chords;
};

} // namespace

const std::vector<std::string>& MusicNames()
{
    static const std::vector<std::string> s_Names = [] {
        std::vector<std::string> names;
        for (const TrackPlan& p : Plans())
            names.push_back(p.name);
        return names;
    }();
    return s_Names;
}

// Builds a new renderer for each call, so the generator starts again from the plan's seed each
// time.
Clip RenderMusic(const std::string& name)
{
    for (const TrackPlan& p : Plans())
        if (p.name == name)
            return TrackRenderer(p).Render();
    throw std::out_of_range("unknown music track: " + name);
}

} // namespace soundgen
