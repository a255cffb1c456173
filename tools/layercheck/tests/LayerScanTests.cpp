/*
 * Tests the layer scan twice: on a small tree written to a temporary folder, where the exact
 * findings and their order are known, and on the real source tree, which must have none.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "tools/layercheck/LayerScan.h"

namespace fs = std::filesystem;

namespace {

// The process id in the name keeps parallel runs apart. The constructor clears leftovers, and
// Write creates the folders as it goes.
class TempTree {
public:
    TempTree() : m_root(fs::temp_directory_path() / ("layercheck_" + std::to_string(::getpid()))) {
        fs::remove_all(m_root);
    }
    ~TempTree() {
        // The error_code overload does not report file system errors by throwing, which from a
        // destructor would end the program.
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }
    void Write(const std::string& path, const std::string& text) const {
        fs::create_directories((m_root / path).parent_path());
        std::ofstream(m_root / path) << text;
    }
    [[nodiscard]] const fs::path& root() const { return m_root; }

private:
    fs::path m_root;
};

} // namespace

TEST(LayerScan, NamesEveryIncludeThatRunsUpTheOrder) {
    TempTree tree;
    tree.Write("core/Bus.h", "#pragma once\n#include \"engine/core/Object.h\"\n#include <vector>\n");
    // Only the third line breaks the order; its odd spacing checks that blanks around # are
    // accepted.
    tree.Write("puzzle/Board.cpp", "#include \"puzzle/Board.h\"\n#include \"core/Bus.h\"\n  #  include \"screens/Home.h\"\n");
    tree.Write("data/Money.cpp", "// #include \"puzzle/Board.h\" is not an include\n#include \"data/Money.h\"\n");
    tree.Write("engine/ui/Text.cpp", "#include \"engine/ui/Text.h\"\n#include \"core/Bus.h\"\n");
    tree.Write("server/Api.cpp", "#include \"data/Money.h\"\n");
    // Nothing under app is scanned, so these includes cannot be reported.
    tree.Write("app/main.cpp", "#include \"ads/Ads.h\"\n#include \"screens/Home.h\"\n");
    // Passes because online comes just before ads.
    tree.Write("ads/Ads.cpp", "#include \"online/Net.h\"\n");

    std::vector<std::string> seen;
    for (const auto& v : layercheck::Scan(tree.root())) seen.push_back(v.Describe());
    // The order is part of the check: game folders first, then engine, then server.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "puzzle/Board.cpp:3 includes \"screens/Home.h\", a higher layer",
                        "engine/ui/Text.cpp:2 includes \"core/Bus.h\", a higher layer",
                        "server/Api.cpp:1 includes \"data/Money.h\", a higher layer",
                    }));
}

TEST(LayerScan, TheGameTreeKeepsItsLayers) {
    const auto found = layercheck::Scan(WT_SOURCE_DIR);
    std::string list;
    // Collects every finding, so one failed run shows them all.
    for (const auto& v : found) list += "  " + v.Describe() + "\n";
    EXPECT_TRUE(found.empty()) << "includes that run up core, data, widgets, puzzle, daily, screens, online, ads, app:\n"
                               << list;
}
