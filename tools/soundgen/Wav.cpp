/*
 * Serialises a mono Clip as a 16-bit PCM WAV image in memory. EncodeWav writes the header fields
 * in their fixed order through the little helpers, then appends the samples; nothing touches the
 * disk.
 */
#include "tools/soundgen/Wav.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace soundgen {

namespace {

// Shifts out the lowest byte first, giving little-endian order on any host: 44100 becomes 44 AC 00
// 00 in hex.
void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void Put16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void PutTag(std::vector<uint8_t>& out, std::string_view tag) { out.insert(out.end(), tag.begin(), tag.end()); }

} // namespace

std::vector<uint8_t> EncodeWav(const Clip& clip)
{
    const auto dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
    const auto rate = static_cast<uint32_t>(clip.sampleRate);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 header bytes minus 8.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);        // PCM
    Put16(out, 1);        // mono
    Put32(out, rate);
    Put32(out, rate * 2); // byte rate
    Put16(out, 2);        // block align
    Put16(out, 16);       // bits per sample
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float s : clip.samples) {
        // Clamping first stops loud samples from wrapping round in 16 bits; 1.0 gives 32767 and
        // -1.0 gives -32767.
        const long v = std::lround(std::clamp(static_cast<double>(s), -1.0, 1.0) * 32767.0);
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    return out;
}

} // namespace soundgen
