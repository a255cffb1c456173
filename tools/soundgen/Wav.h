#pragma once

#include <cstdint>
#include <vector>

#include "tools/soundgen/Synth.h"

namespace soundgen {

/// Encodes a clip as a 16-bit PCM mono RIFF/WAVE file (samples clamped to full scale).
std::vector<uint8_t> EncodeWav(const Clip& clip);

} // namespace soundgen
