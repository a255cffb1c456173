#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace layercheck {

/// One include that runs up the layer order.
struct Violation {
    std::string file;  ///< path relative to the scanned root
    int line = 0;
    std::string included;  ///< the included path as written
    [[nodiscard]] std::string Describe() const;
};

/// The game folders from the bottom up; each may include only its own folder and those before it.
[[nodiscard]] const std::vector<std::string>& GameLayers();

/// Every include in the tree under `root` that names a higher game folder (engine/ and server/ may
/// include no game folder at all; app/ is the top and may include anything).
[[nodiscard]] std::vector<Violation> Scan(const std::filesystem::path& root);

} // namespace layercheck
