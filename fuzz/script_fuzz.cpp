// The automation script parser and its argument checks (app/runner/Script).
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "app/runner/Script.h"
#include "fuzz/FuzzSupport.h"

namespace {

// strtod gives 0 for text that does not begin with a number and stops at the first character it
// cannot use, so "12x" reads as 12. It also accepts "nan" and "inf", which the range checks below
// have to turn away.
double Number(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

// What the runner relies on once a script is accepted: known commands, numbers finite and within the limits.
void CheckAccepted(const ScriptCommand& c) {
    static const std::set<std::string> kNames{"wait", "frames", "tap", "down", "move", "up", "swipe",
                                              "click", "back", "home", "play", "background", "foreground",
                                              "clock", "pref", "screenshot", "state", "quit"};
    FUZZ_CHECK(kNames.count(c.name) == 1, c.text);
    FUZZ_CHECK(c.text.find('\n') == std::string::npos, c.text);
    for (const auto& a : c.args) FUZZ_CHECK(!a.empty(), c.text);
    // at(0) throws when the argument is missing, so the later args[0] is in range. NaN fails the
    // first comparison and infinity the second, so isfinite is not needed here.
    if (c.name == "wait") FUZZ_CHECK(Number(c.args.at(0)) >= 0 && Number(c.args[0]) <= 86400, c.text);
    if (c.name == "frames") FUZZ_CHECK(Number(c.args.at(0)) >= 0 && Number(c.args[0]) <= 1e7, c.text);
    if (c.name == "tap" || c.name == "down" || c.name == "move") {
        FUZZ_CHECK(c.args.size() == 2, c.text);
        for (const auto& a : c.args) FUZZ_CHECK(std::isfinite(Number(a)) && std::fabs(Number(a)) <= 100000, c.text);
    }
    if (c.name == "clock") {
        const std::string& a = c.args.at(0);
        // The argument is '+' and at least one more character. The sign is syntax, so "+-90"
        // yields a skip of -90, which fabs bounds the same way as 90; the limit works out at
        // 3155760000.
        FUZZ_CHECK(a.size() >= 2 && a[0] == '+', c.text);
        const double skip = Number(a.substr(1));
        FUZZ_CHECK(std::isfinite(skip) && std::fabs(skip) <= 100 * 365.25 * 86400, c.text);
    }
    if (c.name == "play")
        FUZZ_CHECK((c.args.at(0) == "daily" && c.args.size() == 1) || c.args[0] == "cross", c.text);
    if (c.name == "pref") {
        // The "set" form has four arguments, which is what makes args[2] and args[3] valid below.
        FUZZ_CHECK((c.args.at(0) == "get" && c.args.size() == 2) || (c.args[0] == "set" && c.args.size() == 4), c.text);
        if (c.args[0] == "set") {
            const std::string& type = c.args[2];
            FUZZ_CHECK(type == "int" || type == "string" || type == "float", c.text);
            // The value is the rest of the line after the type, so it is what the line says after it.
            const std::string line = c.text.substr(0, c.text.find('#'));
            FUZZ_CHECK(line.find(c.args[3]) != std::string::npos, c.text);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string source(fuzz::AsText(data, size));
    std::vector<ScriptCommand> commands;
    std::string error;
    if (!ParseScript(source, commands, error)) {
        // rfind from position 0 can match only at the start, so this is a prefix test.
        FUZZ_CHECK(error.rfind("script line ", 0) == 0, error);
        return 0;
    }
    FUZZ_CHECK(error.empty(), error);
    int previousLine = 0;
    for (const auto& c : commands) {
        // Starting from 0, this requires line numbers of at least 1 and no two commands from the
        // same line.
        FUZZ_CHECK(c.line > previousLine, c.text);
        previousLine = c.line;
        CheckAccepted(c);
    }
    // A parsed script written back one command a line parses to the same commands.
    std::string again;
    // Comments, blank lines and the original spacing are not written back, so line and text may
    // differ on the second pass; the comparison below covers name and args.
    for (const auto& c : commands) {
        again += c.name;
        for (const auto& a : c.args) again += " " + a;
        again += "\n";
    }
    std::vector<ScriptCommand> reparsed;
    std::string reerror;
    FUZZ_CHECK(ParseScript(again, reparsed, reerror), reerror + " <- " + again);
    // The sizes must agree first, because the loop indexes both lists with one counter.
    FUZZ_CHECK(reparsed.size() == commands.size(), again);
    for (std::size_t i = 0; i < commands.size(); ++i) {
        FUZZ_CHECK(reparsed[i].name == commands[i].name, commands[i].text);
        FUZZ_CHECK(reparsed[i].args == commands[i].args, commands[i].text + " | reparsed from: " + reparsed[i].text);
    }
    return 0;
}
