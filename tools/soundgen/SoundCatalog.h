#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "tools/soundgen/Synth.h"

namespace soundgen {

/// Every clip the game loads from "Sounds/", effects first, then the music tracks.
const std::vector<std::string>& SoundNames();

/// Whether `name` is one of the looping music tracks.
bool IsMusic(const std::string& name);

/// Renders the clip `name`; throws std::out_of_range for an unknown name.
Clip Render(const std::string& name);

/// Writes `<dir>/<name>.wav` for every clip, leaving files whose bytes are already right untouched.
/// Returns the number of files (re)written; reports progress to `log`.
int WriteAll(const std::filesystem::path& dir, std::ostream& log);

} // namespace soundgen
