/*
 * Provides the signal path for building clips: random numbers, oscillators, envelopes, filtering,
 * mixing, reverb and level control. Mixer turns a Note or NoiseSweep into samples one at a time,
 * multiplying oscillator or filtered noise by an envelope and passing the value to Add, which
 * decides between wrapping and dropping. Reverb, Normalise and FadeEdges then work in place on a
 * finished sample vector. Filters and reverb lines carry state from sample to sample, so samples
 * must be fed in time order.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace soundgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kSineSize = 4096;

// The extra last entry repeats the start of the cycle, so interpolation from index 4095 can read
// its right neighbour without wrapping.
const std::array<float, kSineSize + 1>& SineTable()
{
    static const auto s_Table = [] {
        std::array<float, kSineSize + 1> table{};
        for (int i = 0; i <= kSineSize; ++i)
            table[i] = static_cast<float>(std::sin(2.0 * kPi * i / kSineSize));
        return table;
    }();
    return s_Table;
}

// Raised-cosine ramp from 0 at x = 0 to 1 at x = 1, flat at both ends; callers keep x within that
// range.
double Smooth(double x) { return 0.5 - 0.5 * std::cos(kPi * x); }

} // namespace

uint64_t Rng::Next()
{
    uint64_t z = (m_State += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so the result
// cannot round up to 1.
double Rng::Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

int Rng::Range(int lo, int hi)
{
    if (hi <= lo)
        return lo;
    return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1));
}

double Sine(double cycles)
{
    const auto& table = SineTable();
    // Subtracting the floor also handles negative phases: -0.25 becomes 0.75, table position 3072.
    const double x = (cycles - std::floor(cycles)) * kSineSize;
    // A tiny negative phase can round to a full 1.0, giving x = 4096; the cap then reads the last
    // segment with frac = 1.
    const int i = std::min(static_cast<int>(x), kSineSize - 1);
    const double frac = x - i;
    return table[i] + (table[i + 1] - table[i]) * frac;
}

double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

double DbToGain(double db) { return std::pow(10.0, db / 20.0); }

// The held curve runs through attack, decay and sustain; release scales the level reached at gate,
// so a key let go during the attack fades from there without a jump. With the defaults and gate
// 0.105, decay is half done and the level is 0.25; 0.025 s later it is 0.25 * 0.25 = 0.0625.
// Zero-length stages are skipped before their division is reached.
double Adsr::Level(double t, double gate) const
{
    if (t < 0.0)
        return 0.0;
    const auto held = [this](double at) {
        if (at < attack)
            return Smooth(at / attack);
        at -= attack;
        if (at < decay) {
            const double rest = 1.0 - at / decay;
            return sustain + (1.0 - sustain) * rest * rest;
        }
        return sustain;
    };
    if (t < gate)
        return held(t);
    const double r = t - gate;
    if (r >= release)
        return 0.0;
    const double rest = 1.0 - r / release;
    return held(gate) * rest * rest;
}

Svf::Out Svf::Tick(double in, double hz, double q, double sampleRate)
{
    // The tangent below grows without bound towards half the sample rate, so the cutoff stays
    // under it.
    hz = std::clamp(hz, 10.0, sampleRate * 0.45);
    const double g = std::tan(kPi * hz / sampleRate);
    const double k = 1.0 / std::max(q, 0.05);
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = in - m_Ic2;
    const double v1 = a1 * m_Ic1 + a2 * v3;
    const double v2 = m_Ic2 + a2 * m_Ic1 + a3 * v3;
    // These two integrator states are the filter's whole memory, so each voice needs its own Svf.
    // Band is scaled by k, which makes low, band and high add up to the input.
    m_Ic1 = 2.0 * v1 - m_Ic1;
    m_Ic2 = 2.0 * v2 - m_Ic2;
    return {v2, v1 * k, in - k * v1 - v2};
}

Mixer::Mixer(int sampleRate, std::size_t length, bool loop)
    : m_SampleRate(sampleRate), m_Loop(loop), m_Samples(length, 0.0f)
{
}

void Mixer::Add(int64_t index, double value)
{
    const auto size = static_cast<int64_t>(m_Samples.size());
    if (size == 0)
        return;
    if (m_Loop) {
        index %= size;
        // The remainder keeps the sign of the index: with size 100, -30 stays -30 and becomes 70
        // here, while 250 has already become 50.
        if (index < 0)
            index += size;
    } else if (index < 0 || index >= size) {
        return;
    }
    m_Samples[static_cast<std::size_t>(index)] += static_cast<float>(value);
}

void Mixer::Mix(const Mixer& other, double gain)
{
    const std::size_t n = std::min(m_Samples.size(), other.m_Samples.size());
    for (std::size_t i = 0; i < n; ++i)
        m_Samples[i] += static_cast<float>(other.m_Samples[i] * gain);
}

// Expands the note into one oscillator per partial and detuned copy, then sums them for gate plus
// release. Pitch is recalculated per sample only when a glide or vibrato is set.
void Mixer::AddNote(const Note& note)
{
    const double sr = m_SampleRate;
    const auto first = static_cast<int64_t>(std::llround(note.start * sr));
    const auto count = static_cast<int64_t>(std::llround((note.gate + note.env.release) * sr));
    const bool bends = note.glideSemis != 0.0 || note.vibratoCents != 0.0;
    const int copies = note.detuneCents != 0.0 ? 2 : 1;
    // Two copies at 0.6 can reach 1.2 together when in phase, against 2.0 unscaled.
    const double copyGain = copies == 2 ? 0.6 : 1.0;

    struct Osc final {
        double ratio, amp, phase, fall, level;
    };
    std::vector<Osc> oscs;
    for (int c = 0; c < copies; ++c) {
        // The copies sit half the detune either side of the pitch: 10 cents gives -5 and +5. The
        // second also starts a quarter cycle later.
        const double detune =
            copies == 2 ? std::pow(2.0, (c == 0 ? -0.5 : 0.5) * note.detuneCents / 1200.0) : 1.0;
        if (note.partials.empty())
            oscs.push_back({detune, copyGain, c * 0.25, 1.0, 1.0});
        // The decay rate becomes a per-sample factor, so the level falls to exp(-decay) after one
        // second.
        for (const Partial& p : note.partials)
            oscs.push_back({p.ratio * detune, p.amp * copyGain, c * 0.25, std::exp(-p.decay / sr), 1.0});
    }

    double freq = note.hz;
    for (int64_t i = 0; i < count; ++i) {
        const double t = i / sr;
        if (bends) {
            double semis = 0.0;
            if (note.glideSemis != 0.0) {
                const double x = note.glideTime > 0.0 ? std::min(t / note.glideTime, 1.0) : 1.0;
                // Ease-out: halfway through the glide time, 0.75 of the interval is already
                // covered.
                semis = note.glideSemis * (1.0 - (1.0 - x) * (1.0 - x));
            }
            if (note.vibratoCents != 0.0)
                semis += note.vibratoCents / 100.0 * Sine(note.vibratoHz * t);
            freq = note.hz * std::pow(2.0, semis / 12.0);
        }
        const double env = note.env.Level(t, note.gate);
        double sum = 0.0;
        for (Osc& o : oscs) {
            const double f = o.ratio * freq;
            // Partials near or above half the sample rate would alias, so they are muted, but
            // phase and level still advance and a falling glide brings them back in step.
            if (f < sr * 0.45)
                sum += o.amp * o.level * Sine(o.phase);
            // Accumulating phase, rather than computing it from t, keeps the wave continuous while
            // the frequency changes.
            o.phase += f / sr;
            if (o.phase >= 1.0)
                o.phase -= std::floor(o.phase);
            o.level *= o.fall;
        }
        if (env > 0.0)
            Add(first + i, sum * env * note.gain);
    }
}

// Takes one random value per sample, so the sweep's length determines where later users of the
// same rng continue.
void Mixer::AddNoise(const NoiseSweep& sweep, Rng& rng)
{
    const double sr = m_SampleRate;
    const auto first = static_cast<int64_t>(std::llround(sweep.start * sr));
    const auto count = static_cast<int64_t>(std::llround(sweep.length * sr));
    if (count <= 0)
        return;
    // Interpolating the logarithm gives equal musical intervals in equal times: 500 to 2000 Hz
    // passes 1000 Hz halfway. Both frequencies must be positive.
    const double logRatio = std::log(sweep.toHz / sweep.fromHz);
    // Staying off 0 and 1 keeps both divisions in the envelope valid.
    const double peak = std::clamp(sweep.peakAt, 0.01, 0.99);
    Svf filter;
    for (int64_t i = 0; i < count; ++i) {
        const double x = static_cast<double>(i) / count;
        const double hz = sweep.fromHz * std::exp(logRatio * x);
        const double env = x < peak ? Smooth(x / peak) : Smooth(1.0 - (x - peak) / (1.0 - peak));
        const Svf::Out out = filter.Tick(rng.Bipolar(), hz, sweep.q, sr);
        double v = out.band;
        if (sweep.mode == NoiseSweep::Mode::LowPass)
            v = out.low;
        else if (sweep.mode == NoiseSweep::Mode::HighPass)
            v = out.high;
        Add(first + i, v * env * sweep.gain);
    }
}

// Limits feedback to 0.7–0.98, below 1 so the combs die away. Delay lengths are for 44100 Hz and
// scale with the rate: 1116 becomes 558 at 22050. Each line keeps at least one sample, as Process
// takes a modulus by its size.
Reverb::Reverb(int sampleRate, double room, double damping)
    : m_Feedback(0.7 + 0.28 * std::clamp(room, 0.0, 1.0)), m_Damping(std::clamp(damping, 0.0, 1.0) * 0.4)
{
    const double scale = sampleRate / 44100.0;
    for (int length : {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617}) {
        Line line;
        line.buffer.assign(static_cast<std::size_t>(std::max(1.0, length * scale)), 0.0f);
        m_Combs.push_back(std::move(line));
    }
    for (int length : {556, 441, 341, 225}) {
        Line line;
        line.buffer.assign(static_cast<std::size_t>(std::max(1.0, length * scale)), 0.0f);
        m_AllPasses.push_back(std::move(line));
    }
}

double Reverb::Process(double in)
{
    const double input = in * 0.015;
    double out = 0.0;
    for (Line& c : m_Combs) {
        const double y = c.buffer[c.pos];
        out += y;
        // One-pole low-pass inside the feedback path, so high frequencies fade faster with each
        // pass round the comb.
        c.store = y * (1.0 - m_Damping) + c.store * m_Damping;
        c.buffer[c.pos] = static_cast<float>(input + c.store * m_Feedback);
        c.pos = (c.pos + 1) % c.buffer.size();
    }
    for (Line& a : m_AllPasses) {
        const double buffered = a.buffer[a.pos];
        const double y = buffered - out;
        a.buffer[a.pos] = static_cast<float>(out + buffered * 0.5);
        a.pos = (a.pos + 1) % a.buffer.size();
        out = y;
    }
    return out * 3.0;
}

void Reverb::Apply(std::vector<float>& samples, double wet, bool loop)
{
    // The output of this first pass is discarded; it only fills the delay lines with the end of
    // the loop. Without loop, the tail is cut at the end of the buffer.
    if (loop)
        for (float s : samples)
            Process(s);
    std::vector<float> tail(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        tail[i] = static_cast<float>(Process(samples[i]));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] += static_cast<float>(tail[i] * wet);
}

double Peak(const std::vector<float>& samples)
{
    double peak = 0.0;
    for (float s : samples)
        peak = std::max(peak, static_cast<double>(std::fabs(s)));
    return peak;
}

void Normalise(std::vector<float>& samples, double target)
{
    const double peak = Peak(samples);
    // Near-silence would need an enormous or infinite gain.
    if (peak <= 1e-9)
        return;
    const double gain = target / peak;
    for (float& s : samples)
        s = static_cast<float>(s * gain);
}

void FadeEdges(std::vector<float>& samples, int sampleRate, double fadeIn, double fadeOut)
{
    const std::size_t n = samples.size();
    // Fades are capped at the clip length; on short clips they overlap and both gains apply. A
    // zero count skips its loop, and with it the division.
    const auto inCount = std::min(n, static_cast<std::size_t>(fadeIn * sampleRate));
    const auto outCount = std::min(n, static_cast<std::size_t>(fadeOut * sampleRate));
    for (std::size_t i = 0; i < inCount; ++i)
        samples[i] = static_cast<float>(samples[i] * Smooth(static_cast<double>(i) / inCount));
    for (std::size_t i = 0; i < outCount; ++i)
        samples[n - 1 - i] = static_cast<float>(samples[n - 1 - i] * Smooth(static_cast<double>(i) / outCount));
}

} // namespace soundgen
