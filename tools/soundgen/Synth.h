#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace soundgen {

/// Mono audio at a fixed rate; samples are nominally in [-1, 1].
struct Clip final {
    int sampleRate = 44100;       ///< samples per second
    std::vector<float> samples;   ///< mono, nominally in [-1, 1]

    /// Length in seconds.
    double Seconds() const { return static_cast<double>(samples.size()) / sampleRate; }
};

/// SplitMix64: tiny, fast and gives the same stream on every platform (unlike std distributions).
class Rng final {
public:
    /// Starts the stream at `seed`.
    explicit Rng(uint64_t seed) : m_State(seed) {}
    /// Next raw 64-bit value.
    uint64_t Next();
    /// Uniform in [0, 1).
    double Uniform();
    /// Uniform in [-1, 1).
    double Bipolar() { return Uniform() * 2.0 - 1.0; }
    /// Uniform integer in [lo, hi].
    int Range(int lo, int hi);
    /// True with probability p.
    bool Chance(double p) { return Uniform() < p; }

private:
    uint64_t m_State;
};

/// sin(2π·cycles) from a table; much faster than std::sin and exact enough for audio.
double Sine(double cycles);
/// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double MidiToHz(double midi);
/// Converts decibels to a linear gain.
double DbToGain(double db);

/// Attack/decay/sustain/release envelope with smooth (non-linear) segments.
struct Adsr final {
    double attack = 0.005;   ///< seconds to full level
    double decay = 0.2;      ///< seconds from full level down to the sustain level
    double sustain = 0.0;    ///< level while held, 0…1
    double release = 0.05;   ///< seconds to silence after the key is let go

    /// Level at time t after note-on for a key held `gate` seconds.
    double Level(double t, double gate) const;
};

/// One sine component of a tone, as a multiple of the fundamental with its own extra decay (1/s).
struct Partial final {
    double ratio = 1.0;   ///< frequency as a multiple of the fundamental
    double amp = 1.0;     ///< relative amplitude
    double decay = 0.0;   ///< extra exponential decay rate, 1/s
};

/// A pitched note built from sine partials.
struct Note final {
    double start = 0.0;          ///< seconds
    double gate = 0.1;           ///< seconds the key is held; the release follows
    double hz = 440.0;
    double gain = 1.0;
    Adsr env;
    std::vector<Partial> partials;   ///< empty means a plain sine
    double glideSemis = 0.0;     ///< pitch ends this many semitones away from hz
    double glideTime = 0.1;      ///< seconds the glide takes (ease-out)
    double detuneCents = 0.0;    ///< adds a second, detuned copy for chorus width
    double vibratoHz = 0.0;
    double vibratoCents = 0.0;
};

/// Band-limited noise whose filter centre sweeps exponentially, shaped by a swell envelope.
struct NoiseSweep final {
    enum class Mode { BandPass, LowPass, HighPass };
    double start = 0.0;       ///< seconds
    double length = 0.3;      ///< seconds
    double fromHz = 500.0;    ///< filter frequency at the start
    double toHz = 3000.0;     ///< filter frequency at the end
    double q = 1.0;           ///< filter resonance
    double gain = 1.0;
    double peakAt = 0.5;         ///< fraction of the length where the swell peaks
    Mode mode = Mode::BandPass;
};

/// Topology-preserving state-variable filter (stable under fast cutoff changes).
class Svf final {
public:
    /// The three simultaneous responses of one tick.
    struct Out final {
        double low, band, high;
    };
    /// Filters one sample with cutoff `hz` and resonance `q` at `sampleRate`.
    Out Tick(double in, double hz, double q, double sampleRate);

private:
    double m_Ic1 = 0.0;
    double m_Ic2 = 0.0;
};

/// A sample buffer that sounds are mixed into; in loop mode writes past the end wrap to the start,
/// which makes the buffer seamless when played repeatedly.
class Mixer final {
public:
    /// A silent buffer of `length` samples.
    Mixer(int sampleRate, std::size_t length, bool loop);

    /// Mixes a pitched note.
    void AddNote(const Note& note);
    /// Mixes a noise sweep drawing its noise from `rng`.
    void AddNoise(const NoiseSweep& sweep, Rng& rng);
    /// Adds `value` at sample `index` (wrapped or dropped when outside).
    void Add(int64_t index, double value);
    /// Adds another buffer of the same length scaled by `gain`.
    void Mix(const Mixer& other, double gain);

    /// Sample rate in Hz.
    int SampleRate() const { return m_SampleRate; }
    /// Whether writes wrap around.
    bool Loops() const { return m_Loop; }
    /// The mixed samples.
    std::vector<float>& Samples() { return m_Samples; }
    /// The mixed samples.
    const std::vector<float>& Samples() const { return m_Samples; }

private:
    int m_SampleRate;
    bool m_Loop;
    std::vector<float> m_Samples;
};

/// Small Schroeder/Freeverb-style room: parallel damped combs into series all-passes.
class Reverb final {
public:
    /// `room` 0…1 sets the tail length, `damping` 0…1 darkens it.
    Reverb(int sampleRate, double room, double damping);
    /// Adds `wet` of the reverberated signal to `samples` in place. In loop mode the buffer is run
    /// twice so the tail of the end carries over into the start.
    void Apply(std::vector<float>& samples, double wet, bool loop);

private:
    struct Line final {
        std::vector<float> buffer;
        std::size_t pos = 0;
        double store = 0.0;
    };
    double Process(double in);

    std::vector<Line> m_Combs;
    std::vector<Line> m_AllPasses;
    double m_Feedback;
    double m_Damping;
};

/// Largest absolute sample value.
double Peak(const std::vector<float>& samples);
/// Scales so the peak equals `target` (linear); silence is left as it is.
void Normalise(std::vector<float>& samples, double target);
/// Short raised-cosine fades at both ends so a clip starts and stops without a click.
void FadeEdges(std::vector<float>& samples, int sampleRate, double fadeIn, double fadeOut);

} // namespace soundgen
