#pragma once

#include <string>
#include <vector>

#include "tools/soundgen/Synth.h"

namespace soundgen {

/// Sample rate of the one-shot effects.
inline constexpr int kEffectRate = 44100;

/// Names of the one-shot effects, in a fixed order.
const std::vector<std::string>& EffectNames();

/// Renders the effect `name`; throws std::out_of_range for an unknown name.
Clip RenderEffect(const std::string& name);

} // namespace soundgen
