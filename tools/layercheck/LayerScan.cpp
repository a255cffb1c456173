/*
 * Finds includes that point up the layer order by walking each checked folder, reading its sources
 * line by line and comparing the rank of the including folder with the rank of the included one.
 * The position of a name in GameLayers is its rank, so reordering that list changes the rule
 * itself. Findings come out grouped by folder and sorted by path, then by line.
 */
#include "tools/layercheck/LayerScan.h"

#include <algorithm>
#include <fstream>
#include <regex>

namespace layercheck {

namespace fs = std::filesystem;

const std::vector<std::string>& GameLayers() {
    static const std::vector<std::string> layers{"core",    "data",   "widgets", "puzzle", "daily",
                                                 "screens", "online", "ads",     "app"};
    return layers;
}

std::string Violation::Describe() const {
    return file + ":" + std::to_string(line) + " includes \"" + included + "\", a higher layer";
}

namespace {

/// Rank of a top folder in the order; -1 for a folder outside it.
int Rank(const std::string& folder) {
    const auto& layers = GameLayers();
    auto it = std::find(layers.begin(), layers.end(), folder);
    return it == layers.end() ? -1 : static_cast<int>(it - layers.begin());
}

void ScanFile(const fs::path& root, const fs::path& file, const std::string& top, std::vector<Violation>& out) {
    // Only quoted paths whose first folder is in lower-case letters match. The anchor at the line
    // start lets blanks through but not a leading //.
    static const std::regex include(R"(^\s*#\s*include\s*"([a-z]+)/[^"]*")");
    const bool gameFree = top == "engine" || top == "server";
    const int own = Rank(top);
    std::ifstream in(file);
    std::string text;
    for (int n = 1; std::getline(in, text); ++n) {
        std::smatch m;
        if (!std::regex_search(text, m, include)) continue;
        // Folders outside the order have rank -1 and are ignored as targets. From puzzle, rank 3,
        // an include of screens, rank 5, is reported, while core, rank 0, passes.
        const int target = Rank(m[1]);
        if (target < 0) continue;
        if (gameFree || target > own) {
            const std::string written = text.substr(text.find('"') + 1);
            out.push_back({fs::relative(file, root).generic_string(), n, written.substr(0, written.find('"'))});
        }
    }
}

} // namespace

std::vector<Violation> Scan(const fs::path& root) {
    std::vector<Violation> out;
    std::vector<std::string> tops = GameLayers();
    // This drops the last entry, so app must stay last in GameLayers.
    tops.pop_back(); // app sits on top of everything
    tops.push_back("engine");
    tops.push_back("server");
    for (const std::string& top : tops) {
        const fs::path dir = root / top;
        if (!fs::is_directory(dir)) continue;
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            const auto ext = entry.path().extension();
            if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp" || ext == ".inl")) files.push_back(entry.path());
        }
        // Directory iteration order is unspecified; sorting keeps the report stable.
        std::sort(files.begin(), files.end());
        for (const auto& f : files) ScanFile(root, f, top, out);
    }
    return out;
}

} // namespace layercheck
