#pragma once
#include "engine/core/Math.h"
#include "engine/tween/Path.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>
#include <vector>

namespace eng {

/// The value type a getter yields.
template <class Get>
using TweenValueOf = std::remove_cvref_t<std::invoke_result_t<Get&>>;

/// Makes tweens and steps every running one once per frame, in creation order.
/// Tweens made during a step start with the next step. Main thread only.
class Tweens final {
public:
    Tweens() = delete;

    /// Tweens what `get` reads to `end` through `set`: float, int (rounded), Vec2, Vec3 or Color.
    template <class Get, class Set>
    static TweenPtr To(Get get, Set set, TweenValueOf<Get> end, float duration) {
        using T = TweenValueOf<Get>;
        static_assert(kTweenable<T>, "tweens take float, int, Vec2, Vec3 or Color");
        return MakeTo(std::function<T()>(std::move(get)), std::function<void(T)>(std::move(set)), end, duration);
    }
    /// A float running from `from` to `to`, handed to `onValue` on every step.
    static TweenPtr Float(float from, float to, float duration, std::function<void(float)> onValue);
    /// Runs `callback` after `seconds` (a sequence holding only that callback).
    static TweenPtr Delay(float seconds, TweenCallback callback, bool ignoreTimeScale = false);

    /// Moves a Vec2 or Vec3 along `waypoints`, starting from the value it has when the tween starts.
    template <class Get, class Set>
    static TweenPtr PathTo(Get get, Set set, std::vector<Vec3> waypoints, float duration,
                           PathType type = PathType::Linear, int resolution = 10) {
        auto [g, s] = AsVec3(std::move(get), std::move(set));
        return MakePath(std::move(g), std::move(s), std::move(waypoints), type, resolution, duration);
    }
    /// Moves a Vec2 or Vec3 along a ready-made path (absolute points).
    template <class Get, class Set>
    static TweenPtr PathTo(Get get, Set set, Path path, float duration) {
        auto [g, s] = AsVec3(std::move(get), std::move(set));
        return MakePath(std::move(g), std::move(s), std::move(path), duration);
    }
    /// Moves a Vec2 or Vec3 to `end` in `numJumps` hops rising `jumpPower` above the straight line.
    template <class Get, class Set>
    static TweenPtr Jump(Get get, Set set, TweenValueOf<Get> end, float jumpPower, int numJumps, float duration) {
        auto [g, s] = AsVec3(std::move(get), std::move(set));
        return MakeJump(std::move(g), std::move(s), Vec3(end), jumpPower, numJumps, duration);
    }
    /// Shakes a float, Vec2 or Vec3 around its start value along `strength`, `vibrato` swings a second,
    /// alternating sides; `randomness` (0..180) lets each swing come out smaller at random (180: down to none);
    /// `fadeOut` shrinks the swings towards the end. Ends where it began.
    template <class Get, class Set>
    static TweenPtr Shake(Get get, Set set, float duration, TweenValueOf<Get> strength, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true) {
        using T = TweenValueOf<Get>;
        return MakeShake(std::function<T()>(std::move(get)), std::function<void(T)>(std::move(set)), duration,
                         strength, vibrato, randomness, fadeOut);
    }
    /// Punches a float, Vec2 or Vec3 towards start + `punch` and springs back: `vibrato` swings a second,
    /// each backswing `elasticity` (0..1) of the swing before; ends where it began.
    template <class Get, class Set>
    static TweenPtr Punch(Get get, Set set, TweenValueOf<Get> punch, float duration, int vibrato = 10,
                          float elasticity = 1) {
        using T = TweenValueOf<Get>;
        return MakePunch(std::function<T()>(std::move(get)), std::function<void(T)>(std::move(set)), punch,
                         duration, vibrato, elasticity);
    }
    /// An empty sequence, playing (pause it while building if it must wait).
    static SequencePtr Sequence();

    /// Advances every playing tween; `unscaledDt` drives those with SetUpdate(true).
    static void Step(float scaledDt, float unscaledDt);
    /// Tweens and sequences alive and not inside a sequence.
    [[nodiscard]] static int ActiveCount();
    /// True when a live tween has this target.
    [[nodiscard]] static bool IsTweening(const void* target);
    /// Kills every tween (OnKill runs; with `complete`, they complete first). Returns how many.
    static int KillAll(bool complete = false);
    /// Kills the tweens with this id. Returns how many.
    static int KillById(std::string_view id, bool complete = false);
    /// Kills the tweens with this target (SetTarget, or SetLink(token) with &token). Returns how many.
    static int KillByTarget(const void* target, bool complete = false);
    /// Drops every tween without any callback (scene teardown, tests).
    static void Clear();
    /// Seeds the random draws of Shake.
    static void SetSeed(std::uint32_t seed);

private:
    template <class T>
    static constexpr bool kTweenable = std::is_same_v<T, float> || std::is_same_v<T, int> ||
        std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Color>;

    template <class Get, class Set>
    static auto AsVec3(Get get, Set set) {
        using T = TweenValueOf<Get>;
        static_assert(std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3>, "paths and jumps move a Vec2 or a Vec3");
        if constexpr (std::is_same_v<T, Vec3>) {
            return std::pair{std::function<Vec3()>(std::move(get)), std::function<void(Vec3)>(std::move(set))};
        } else {
            return std::pair{std::function<Vec3()>([g = std::move(get)]() mutable { return Vec3(g()); }),
                             std::function<void(Vec3)>([s = std::move(set)](Vec3 v) mutable { s(v.xy()); })};
        }
    }

    static TweenPtr MakeTo(std::function<float()> get, std::function<void(float)> set, float end, float duration);
    static TweenPtr MakeTo(std::function<int()> get, std::function<void(int)> set, int end, float duration);
    static TweenPtr MakeTo(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration);
    static TweenPtr MakeTo(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
    static TweenPtr MakeTo(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
    static TweenPtr MakePath(std::function<Vec3()> get, std::function<void(Vec3)> set, std::vector<Vec3> waypoints,
                             PathType type, int resolution, float duration);
    static TweenPtr MakePath(std::function<Vec3()> get, std::function<void(Vec3)> set, Path path, float duration);
    static TweenPtr MakeJump(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float power,
                             int jumps, float duration);
    static TweenPtr MakeShake(std::function<float()> get, std::function<void(float)> set, float duration,
                              float strength, int vibrato, float randomness, bool fadeOut);
    static TweenPtr MakeShake(std::function<Vec2()> get, std::function<void(Vec2)> set, float duration,
                              Vec2 strength, int vibrato, float randomness, bool fadeOut);
    static TweenPtr MakeShake(std::function<Vec3()> get, std::function<void(Vec3)> set, float duration,
                              Vec3 strength, int vibrato, float randomness, bool fadeOut);
    static TweenPtr MakePunch(std::function<float()> get, std::function<void(float)> set, float punch,
                              float duration, int vibrato, float elasticity);
    static TweenPtr MakePunch(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 punch, float duration,
                              int vibrato, float elasticity);
    static TweenPtr MakePunch(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 punch, float duration,
                              int vibrato, float elasticity);

    static TweenPtr Register(TweenPtr tween);
    static void Prune(std::vector<TweenPtr>& list);
};

} // namespace eng
