/*
 * Builds the concrete tweens, keeps them in two global lists and advances them once per Step. The
 * factories pass a new tween to Register, which parks it in s_pending until the next Step moves it
 * to s_active. Tween's timeline code then calls Tweener::Move, which turns a position into
 * progress for the Apply of each kind, and that hands a value to the setter. Dead tweens stay
 * listed until Prune removes them, so killing from a callback does not shift the list being
 * walked.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace eng {
namespace {

// Arithmetic shared by every tweened type (Color has no operators of its own).
float Add(float a, float b) { return a + b; }
float Sub(float a, float b) { return a - b; }
float Scale(float a, float s) { return a * s; }
Vec2 Add(Vec2 a, Vec2 b) { return a + b; }
Vec2 Sub(Vec2 a, Vec2 b) { return a - b; }
Vec2 Scale(Vec2 a, float s) { return a * s; }
Vec3 Add(Vec3 a, Vec3 b) { return a + b; }
Vec3 Sub(Vec3 a, Vec3 b) { return a - b; }
Vec3 Scale(Vec3 a, float s) { return a * s; }
Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
Color Scale(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }

// These lists share ownership of the tweens, so one keeps running even if its creator drops the
// handle. A tween sits in one list at a time.
std::vector<TweenPtr> s_active;
std::vector<TweenPtr> s_pending;
bool s_stepping = false;
// Starts from a fixed seed, so the same sequence of shakes repeats from run to run until SetSeed
// changes it.
std::mt19937 s_random{20240601u};

/// A tween of one value between a start and an end: the base of every kind except sequences.
class Tweener : public Tween { // designed for the kinds below
public:
    explicit Tweener(double duration) : Tween(duration) {}

protected:
    /// Sets the value for linear progress t (0..1) of the current loop; `laps` finished incremental loops.
    virtual void Apply(float t, int laps) = 0;

    [[nodiscard]] float Eased(float t) const { return Evaluate(m_ease, t, m_overshoot); }

    void Move(int loop, double /*from*/, double to) final {
        // Zero duration counts as finished, which also avoids dividing by zero. Odd Yoyo loops are
        // mirrored before easing: 0.5 s into a 2 s loop gives 0.25, which becomes 0.75 on the way
        // back.
        float t = m_duration <= 0 ? 1.f : static_cast<float>(to / m_duration);
        if (m_loopType == LoopType::Yoyo && loop % 2 == 1) t = 1 - t;
        int laps = m_loopType == LoopType::Incremental ? loop : 0;
        // The setter is never called once the target (or a parent's target) is gone.
        if (!LinksHold()) return;
        Apply(t, laps);
    }

    void RewindContent() override {
        // Before the start no start value has been read, so there is nothing to put back.
        if (m_started) Move(0, 0, 0);
    }
};

template <class T>
class ValueTween final : public Tweener {
public:
    ValueTween(std::function<T()> get, std::function<void(T)> set, T end, float duration)
        : Tweener(duration), m_get(std::move(get)), m_set(std::move(set)), m_endValue(end) {}

private:
    void Startup() override {
        // From has already fixed both ends; reading the getter now would return the value From
        // itself has set.
        if (m_fromSet) return;
        m_start = m_get ? m_get() : T{};
        m_end = m_relative ? Add(m_start, m_endValue) : m_endValue;
    }

    void ApplyFrom() override {
        T now = m_get ? m_get() : T{};
        // With a current value of 10 and an end value of 4, the tween runs from 4 to 10, or from
        // 14 to 10 when relative. The setter is called right away, so the target does not show its
        // old value during a delay.
        m_start = m_relative ? Add(now, m_endValue) : m_endValue;
        m_end = now;
        m_fromSet = true;
        if (m_set) m_set(m_start);
    }

    void Apply(float t, int laps) override {
        if (!m_set) return;
        // Each finished incremental loop adds one whole end - start. From 0 to 10 with linear
        // ease, a quarter into the second loop gives k = 1.25 and the value 12.5, which an int
        // tween rounds to 13. Eases that overshoot take k outside 0..1, and it is not clamped
        // here.
        float k = Eased(t) + static_cast<float>(laps);
        if constexpr (std::is_same_v<T, int>) {
            double v = m_start + static_cast<double>(m_end - m_start) * k;
            m_set(static_cast<int>(std::lround(v)));
        } else {
            m_set(Add(m_start, Scale(Sub(m_end, m_start), k)));
        }
    }

    void ReleaseContent() override {
        // The functions may capture handles or objects, which would otherwise live as long as
        // someone holds the tween.
        m_get = nullptr;
        m_set = nullptr;
    }

    std::function<T()> m_get;
    std::function<void(T)> m_set;
    T m_endValue{};
    T m_start{};
    T m_end{};
    bool m_fromSet = false;
};

// Moves a position along a path. Waypoints become a path only at Startup, because the curve begins
// at the position read then; a ready-made Path is used as it is, without reading the getter or
// applying the relative setting.
class PathTween final : public Tweener {
public:
    PathTween(std::function<Vec3()> get, std::function<void(Vec3)> set, std::vector<Vec3> waypoints, PathType type,
              int resolution, float duration)
        : Tweener(duration), m_get(std::move(get)), m_set(std::move(set)), m_waypoints(std::move(waypoints)),
          m_type(type), m_resolution(resolution), m_fromWaypoints(true) {}
    PathTween(std::function<Vec3()> get, std::function<void(Vec3)> set, Path path, float duration)
        : Tweener(duration), m_get(std::move(get)), m_set(std::move(set)), m_path(std::move(path)) {}

private:
    void Startup() override {
        if (!m_fromWaypoints) return;
        Vec3 start = m_get ? m_get() : Vec3{};
        // Every waypoint is offset from the start, not from the one before it. The list is changed
        // in place, which works because Startup runs once.
        if (m_relative)
            for (Vec3& p : m_waypoints) p = p + start;
        m_path = Path::FromWaypoints(start, m_waypoints, m_type, m_resolution);
    }

    void Apply(float t, int laps) override {
        if (!m_set) return;
        Vec3 p = m_path.PointAt(Eased(t));
        // Later incremental loops shift the whole path by its start-to-end offset, so each one
        // begins where the last one ended.
        if (laps > 0) p = p + (m_path.End() - m_path.Start()) * static_cast<float>(laps);
        m_set(p);
    }

    void ReleaseContent() override {
        m_get = nullptr;
        m_set = nullptr;
    }

    std::function<Vec3()> m_get;
    std::function<void(Vec3)> m_set;
    std::vector<Vec3> m_waypoints;
    PathType m_type = PathType::Linear;
    int m_resolution = 10;
    bool m_fromWaypoints = false;
    Path m_path;
};

class JumpTween final : public Tweener {
public:
    JumpTween(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float power, int jumps,
              float duration)
        : Tweener(duration), m_get(std::move(get)), m_set(std::move(set)), m_endValue(end), m_power(power),
          m_jumps(std::max(0, jumps)) {}

private:
    void Startup() override {
        m_start = m_get ? m_get() : Vec3{};
        m_end = m_relative ? m_start + m_endValue : m_endValue;
    }

    void Apply(float t, int laps) override {
        if (!m_set) return;
        // The whole move is eased; each hop is an out-quad rise and the same curve back down.
        float k = Eased(t);
        Vec3 p = m_start + (m_end - m_start) * (k + static_cast<float>(laps));
        if (m_jumps > 0) {
            // Splits the move into a rising and a falling half per hop. With 2 jumps, k = 0.375
            // gives halves = 1.5, so half 1 (falling) at u = 0.5 and a height of 0.75 of m_power.
            // At k = 1 the cap keeps half at 3 with u = 1, so the height ends at 0. Clamping k
            // keeps an overshooting ease from adding extra hops.
            float halves = std::clamp(k, 0.f, 1.f) * static_cast<float>(m_jumps * 2);
            int half = std::min(static_cast<int>(halves), m_jumps * 2 - 1);
            float u = halves - static_cast<float>(half);
            p.y += m_power * Evaluate(Ease::OutQuad, half % 2 == 0 ? u : 1 - u);
        }
        m_set(p);
    }

    void ReleaseContent() override {
        m_get = nullptr;
        m_set = nullptr;
    }

    std::function<Vec3()> m_get;
    std::function<void(Vec3)> m_set;
    Vec3 m_endValue, m_start, m_end;
    float m_power;
    int m_jumps;
};

/// Swings around the start value through a list of knots (multiples of a direction), each swing eased.
template <class T>
class SwingTween final : public Tweener {
public:
    SwingTween(std::function<T()> get, std::function<void(T)> set, T direction, std::vector<float> knots,
               float duration)
        : Tweener(duration), m_get(std::move(get)), m_set(std::move(set)), m_direction(direction),
          m_knots(std::move(knots)) {}

private:
    void Startup() override { m_origin = m_get ? m_get() : T{}; }

    void Apply(float t, int /*laps*/) override {
        if (!m_set) return;
        // Needs at least two knots, or the unsigned subtractions here and below wrap around. The
        // knot builders return three or more.
        const size_t swings = m_knots.size() - 1;
        float at = std::clamp(t, 0.f, 1.f) * static_cast<float>(swings);
        // With knots 0, 1, -0.5, 0 and t = 0.5, at is 1.5: halfway from 1 to -0.5, which is 0.25
        // with linear ease. The cap makes t = 1 the end of the last swing instead of a read past
        // the list.
        size_t i = std::min(static_cast<size_t>(at), swings - 1);
        float k = Eased(at - static_cast<float>(i));
        float offset = m_knots[i] + (m_knots[i + 1] - m_knots[i]) * k;
        m_set(Add(m_origin, Scale(m_direction, offset)));
    }

    void ReleaseContent() override {
        m_get = nullptr;
        m_set = nullptr;
    }

    std::function<T()> m_get;
    std::function<void(T)> m_set;
    T m_direction{};
    std::vector<float> m_knots;
    T m_origin{};
};

// Vibrato acts as swings per second, rounded down: 10 over 0.5 s gives 5. Two is the least that
// can go out and come back.
int SwingCount(int vibrato, float duration) {
    return std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
}

// Builds n + 1 knots that start and end at 0 and change side each time. With n = 4 and fade-out
// the limits are 1, 0.75 and 0.5. Randomness only shortens a swing: 90 gives a spread of 0.5, so
// each reaches between half and all of its limit.
std::vector<float> ShakeKnots(int vibrato, float duration, float randomness, bool fadeOut) {
    const int n = SwingCount(vibrato, duration);
    const float spread = std::clamp(randomness, 0.f, 180.f) / 180.f;
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    std::vector<float> knots{0.f};
    for (int i = 1; i < n; ++i) {
        float fade = fadeOut ? static_cast<float>(n - i + 1) / static_cast<float>(n) : 1.f;
        float sign = i % 2 == 1 ? 1.f : -1.f;
        knots.push_back(sign * fade * (1 - unit(s_random) * spread));
    }
    knots.push_back(0.f);
    return knots;
}

// Like a shake without chance, where elasticity scales only the swings to the opposite side. With
// n = 4 and elasticity 0.5 the knots are 0, 1, -0.375, 0.5, 0; with elasticity 0 the knots never
// go past the start value.
std::vector<float> PunchKnots(int vibrato, float duration, float elasticity) {
    const int n = SwingCount(vibrato, duration);
    std::vector<float> knots{0.f};
    for (int i = 1; i < n; ++i) {
        float fade = static_cast<float>(n - i + 1) / static_cast<float>(n);
        knots.push_back(i % 2 == 1 ? fade : -fade * std::clamp(elasticity, 0.f, 1.f));
    }
    knots.push_back(0.f);
    return knots;
}

template <class T>
TweenPtr MakeSwing(std::function<T()> get, std::function<void(T)> set, T direction, std::vector<float> knots,
                   float duration) {
    return std::make_shared<SwingTween<T>>(std::move(get), std::move(set), direction, std::move(knots),
                                           std::max(0.f, duration));
}

} // namespace

// Nothing is moved here, so the caller can still chain settings before the first step.
TweenPtr Tweens::Register(TweenPtr tween) {
    s_pending.push_back(tween);
    return tween;
}

void Tweens::Prune(std::vector<TweenPtr>& list) {
    // Dead tweens let go of their getters, setters and callbacks here, outside any callback of theirs.
    std::erase_if(list, [](const TweenPtr& t) {
        // A tween added to a sequence just leaves the list, neither killed nor released, because
        // the sequence drives it from then on.
        if (t->m_nested) return true;
        if (t->IsActive()) return false;
        // Does nothing for a tween that is already dead; it is here for one whose link has expired
        // without anyone noticing.
        t->KillInternal(false);
        t->Release();
        return true;
    });
}

// A negative duration becomes 0 here and in the other factories, so the tween ends on its first
// move.
TweenPtr Tweens::MakeTo(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    return Register(std::make_shared<ValueTween<float>>(std::move(get), std::move(set), end, std::max(0.f, duration)));
}

TweenPtr Tweens::MakeTo(std::function<int()> get, std::function<void(int)> set, int end, float duration) {
    return Register(std::make_shared<ValueTween<int>>(std::move(get), std::move(set), end, std::max(0.f, duration)));
}

TweenPtr Tweens::MakeTo(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration) {
    return Register(std::make_shared<ValueTween<Vec2>>(std::move(get), std::move(set), end, std::max(0.f, duration)));
}

TweenPtr Tweens::MakeTo(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration) {
    return Register(std::make_shared<ValueTween<Vec3>>(std::move(get), std::move(set), end, std::max(0.f, duration)));
}

TweenPtr Tweens::MakeTo(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
    return Register(
        std::make_shared<ValueTween<Color>>(std::move(get), std::move(set), end, std::max(0.f, duration)));
}

// The start is captured by value, so no outside variable is read, and a relative tween adds its
// end value to that number.
TweenPtr Tweens::Float(float from, float to, float duration, std::function<void(float)> onValue) {
    return MakeTo(std::function<float()>([from] { return from; }), std::move(onValue), to, duration);
}

TweenPtr Tweens::Delay(float seconds, TweenCallback callback, bool ignoreTimeScale) {
    // Sequence() already registers what it returns, so registering it again would step it twice
    // per frame.
    SequencePtr s = Sequence();
    s->InsertCallback(seconds, std::move(callback));
    s->Tween::SetUpdate(ignoreTimeScale);
    return s;
}

TweenPtr Tweens::MakePath(std::function<Vec3()> get, std::function<void(Vec3)> set, std::vector<Vec3> waypoints,
                          PathType type, int resolution, float duration) {
    return Register(std::make_shared<PathTween>(std::move(get), std::move(set), std::move(waypoints), type,
                                                resolution, std::max(0.f, duration)));
}

TweenPtr Tweens::MakePath(std::function<Vec3()> get, std::function<void(Vec3)> set, Path path, float duration) {
    return Register(
        std::make_shared<PathTween>(std::move(get), std::move(set), std::move(path), std::max(0.f, duration)));
}

TweenPtr Tweens::MakeJump(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float power,
                          int jumps, float duration) {
    return Register(
        std::make_shared<JumpTween>(std::move(get), std::move(set), end, power, jumps, std::max(0.f, duration)));
}

// Each knot is one factor for the whole strength, so the vector versions swing along a single line
// and not separately per axis.
TweenPtr Tweens::MakeShake(std::function<float()> get, std::function<void(float)> set, float duration,
                           float strength, int vibrato, float randomness, bool fadeOut) {
    return Register(MakeSwing(std::move(get), std::move(set), strength,
                              ShakeKnots(vibrato, duration, randomness, fadeOut), duration));
}

TweenPtr Tweens::MakeShake(std::function<Vec2()> get, std::function<void(Vec2)> set, float duration, Vec2 strength,
                           int vibrato, float randomness, bool fadeOut) {
    return Register(MakeSwing(std::move(get), std::move(set), strength,
                              ShakeKnots(vibrato, duration, randomness, fadeOut), duration));
}

TweenPtr Tweens::MakeShake(std::function<Vec3()> get, std::function<void(Vec3)> set, float duration, Vec3 strength,
                           int vibrato, float randomness, bool fadeOut) {
    return Register(MakeSwing(std::move(get), std::move(set), strength,
                              ShakeKnots(vibrato, duration, randomness, fadeOut), duration));
}

TweenPtr Tweens::MakePunch(std::function<float()> get, std::function<void(float)> set, float punch, float duration,
                           int vibrato, float elasticity) {
    return Register(
        MakeSwing(std::move(get), std::move(set), punch, PunchKnots(vibrato, duration, elasticity), duration));
}

TweenPtr Tweens::MakePunch(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 punch, float duration,
                           int vibrato, float elasticity) {
    return Register(
        MakeSwing(std::move(get), std::move(set), punch, PunchKnots(vibrato, duration, elasticity), duration));
}

TweenPtr Tweens::MakePunch(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 punch, float duration,
                           int vibrato, float elasticity) {
    return Register(
        MakeSwing(std::move(get), std::move(set), punch, PunchKnots(vibrato, duration, elasticity), duration));
}

SequencePtr Tweens::Sequence() {
    // The eng:: prefix is needed because inside Tweens the plain name means this method.
    auto sequence = std::make_shared<eng::Sequence>(eng::Sequence::Key{});
    Register(sequence);
    return sequence;
}

void Tweens::Step(float scaledDt, float unscaledDt) {
    // A callback that calls Step would otherwise advance tweens again within the same frame.
    if (s_stepping) return;
    s_stepping = true;
    s_active.insert(s_active.end(), s_pending.begin(), s_pending.end());
    s_pending.clear();
    Prune(s_active);
    // New tweens go to s_pending meanwhile, so this list does not change under the loop.
    for (size_t i = 0; i < s_active.size(); ++i) {
        // The copy keeps the tween in memory through its own step even if a callback calls Clear.
        // That empties s_active, and the loop then ends because its size is read on every pass.
        TweenPtr t = s_active[i];
        // Checked again after Prune, since callbacks earlier in this loop may have killed, paused
        // or nested the tween.
        if (!t->m_alive || t->m_nested || !t->LinksHold() || !t->m_playing) continue;
        // The factor also applies to the delay: at a time scale of 2, a 1 s delay passes in 0.5 s.
        double dt = (t->m_ignoreTimeScale ? unscaledDt : scaledDt) * static_cast<double>(t->m_timeScale);
        t->StepStandalone(dt);
    }
    Prune(s_active);
    s_stepping = false;
}

namespace {

/// Calls `action` on every live top-level tween that `match` accepts, including ones not yet stepped.
template <class Match, class Action>
int ForEachLive(Match match, Action action) {
    int count = 0;
    for (std::vector<TweenPtr>* list : {&s_active, &s_pending}) {
        // Tweens made by the callbacks run here are left alone.
        const size_t size = list->size();
        // The second bound matters when an action leads to Clear, which leaves the list shorter
        // than the size taken before.
        for (size_t i = 0; i < size && i < list->size(); ++i) {
            TweenPtr t = (*list)[i];
            if (t->IsNested() || !t->IsActive() || !match(*t)) continue;
            action(*t);
            ++count;
        }
    }
    return count;
}

} // namespace

int Tweens::ActiveCount() {
    // Paused tweens count, and so do completed ones kept alive with auto-kill off.
    return ForEachLive([](const Tween&) { return true; }, [](Tween&) {});
}

bool Tweens::IsTweening(const void* target) {
    // Null matches the live tweens that have no target.
    return ForEachLive([target](const Tween& t) { return t.Target() == target; }, [](Tween&) {}) > 0;
}

int Tweens::KillAll(bool complete) {
    // Endless tweens are killed without completing even when complete is true, but they are
    // counted all the same.
    return ForEachLive([](const Tween&) { return true; }, [complete](Tween& t) { t.Kill(complete); });
}

int Tweens::KillById(std::string_view id, bool complete) {
    // An empty id matches the live tweens that were never given one.
    return ForEachLive([id](const Tween& t) { return t.Id() == id; }, [complete](Tween& t) { t.Kill(complete); });
}

int Tweens::KillByTarget(const void* target, bool complete) {
    return ForEachLive([target](const Tween& t) { return t.Target() == target; },
                       [complete](Tween& t) { t.Kill(complete); });
}

void Tweens::Clear() {
    std::vector<TweenPtr> all;
    // The lists are emptied first, because releasing captured objects can run destructors that
    // come back to Tweens.
    all.swap(s_active);
    all.insert(all.end(), s_pending.begin(), s_pending.end());
    s_pending.clear();
    for (const TweenPtr& t : all) {
        if (t->m_nested) continue;
        // No OnKill runs here, unlike in KillAll.
        t->KillInternal(false);
        t->Release();
    }
}

void Tweens::SetSeed(std::uint32_t seed) {
    // Affects only shakes made afterwards; existing ones drew their knots when they were created.
    s_random.seed(seed);
}

} // namespace eng
