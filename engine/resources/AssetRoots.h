#pragma once
#include <string>
#include <vector>

namespace eng {

/// The folders resources are looked up in, first match wins: --assets, the build overlay, the source assets.
[[nodiscard]] std::vector<std::string> DefaultAssetRoots();

} // namespace eng
