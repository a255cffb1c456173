/*
 * Puts WT_BUILD_ASSETS ahead of WT_SOURCE_ASSETS, which decides who wins a duplicate.
 */
#include "engine/resources/AssetRoots.h"

namespace eng {

std::vector<std::string> DefaultAssetRoots() {
    return {WT_BUILD_ASSETS, WT_SOURCE_ASSETS};
}

} // namespace eng
