/*
 * Turns the command line into a Runner run and its exit status; asking for help exits with 0, a
 * usage error with 2.
 */
#include <iostream>

#include "app/GameMain.h"
#include "app/runner/Options.h"
#include "app/runner/Runner.h"

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!ParseOptions(argc, argv, options, error)) {
        if (!error.empty()) std::cerr << "wordtamsel: " << error << "\n";
        std::cerr << UsageText();
        return error.empty() ? kExitOk : kExitUsage;
    }
    auto bridge = MakeGameBridge();
    Runner runner(options, *bridge);
    return runner.Run();
}
