#pragma once
#include <cstdint>

namespace eng {

/// Robert Penner's easing equations; every tween defaults to OutQuad.
enum class Ease : std::uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

/// The ease a tween gets unless told otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
/// Penner's overshoot for the Back eases (about 10% past the target).
inline constexpr float kBackOvershoot = 1.70158f;

/// Eased progress for linear progress t in 0..1 (Back and Elastic leave 0..1 on the way).
[[nodiscard]] float Evaluate(Ease ease, float t, float overshoot = kBackOvershoot);

} // namespace eng
