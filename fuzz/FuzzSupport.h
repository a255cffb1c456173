#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

/// Silences the game's log on standard error (it would slow every run down) and keeps it in memory only.
void QuietLogs();
/// The input as text.
[[nodiscard]] inline std::string_view AsText(const uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}
/// A private scratch folder for this process, created on first use.
[[nodiscard]] const std::string& ScratchDir();
/// Writes bytes to a file, replacing it; aborts when it cannot (a harness fault, not a finding).
void WriteFile(const std::string& path, std::string_view bytes);
/// Reports a broken invariant with the harness's own words and stops the run so libFuzzer saves the input.
[[noreturn]] void Fail(std::string_view what, std::string_view detail = {});

} // namespace fuzz

/// An invariant of the parser under test; a failure is a finding like a crash.
#define FUZZ_CHECK(cond, detail)                                                      \
    do {                                                                              \
        if (!(cond)) ::fuzz::Fail(#cond, detail);                                     \
    } while (0)
