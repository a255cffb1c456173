// Lists the includes that run up the game's layer order; exit status 1 when there is one.
#include <iostream>

#include "tools/layercheck/LayerScan.h"

int main(int argc, char** argv) {
    const std::filesystem::path root = argc > 1 ? argv[1] : ".";
    const auto found = layercheck::Scan(root);
    for (const auto& v : found) std::cout << v.Describe() << "\n";
    return found.empty() ? 0 : 1;
}
