#pragma once

#include <string>
#include <vector>

#include "tools/soundgen/Synth.h"

namespace soundgen {

/// Sample rate of the music tracks (kept low: they are long and soft).
inline constexpr int kMusicRate = 22050;

/// Names of the looping music tracks, in a fixed order.
const std::vector<std::string>& MusicNames();

/// Renders the track `name` as a seamless loop; throws std::out_of_range for an unknown name.
Clip RenderMusic(const std::string& name);

} // namespace soundgen
