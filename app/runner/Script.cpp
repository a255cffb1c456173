#include "app/runner/Script.h"

#include <map>
#include <sstream>

namespace {
struct Arity {
    int min, max;
};
// Argument counts of every command.
const std::map<std::string, Arity>& Commands() {
    static const std::map<std::string, Arity> table{
        {"wait", {1, 1}},   {"frames", {1, 1}},     {"tap", {2, 2}},        {"down", {2, 2}},
        {"move", {2, 2}},   {"up", {0, 0}},         {"swipe", {1, 1}},      {"click", {1, 1}},
        {"back", {0, 0}},   {"home", {0, 0}},       {"play", {1, 2}},       {"background", {0, 0}},
        {"foreground", {0, 0}}, {"clock", {1, 1}},  {"pref", {2, 64}},       {"screenshot", {1, 1}},
        {"state", {1, 1}},  {"quit", {0, 0}},       {"type", {1, 64}},      {"key", {1, 1}},
    };
    return table;
}

bool IsNumber(const std::string& s) {
    if (s.empty()) return false;
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    return *end == 0;
}
}  // namespace

bool ParseScript(const std::string& source, std::vector<ScriptCommand>& out, std::string& error) {
    std::istringstream in(source);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string text = raw.substr(0, raw.find('#'));
        std::istringstream words(text);
        ScriptCommand cmd;
        cmd.line = lineNo;
        cmd.text = raw;
        if (!(words >> cmd.name)) continue;
        for (std::string w; words >> w;) cmd.args.push_back(w);
        auto bad = [&](const std::string& why) {
            error = "script line " + std::to_string(lineNo) + ": " + why + ": " + raw;
            return false;
        };
        // A string preference keeps the rest of the line, spaces included.
        if (cmd.name == "pref" && cmd.args.size() > 4 && cmd.args[0] == "set") {
            size_t at = text.find(cmd.args[2]);
            at = text.find_first_not_of(" \t", text.find_first_of(" \t", at));
            std::string value = text.substr(at);
            value.erase(value.find_last_not_of(" \t\r") + 1);
            cmd.args.resize(3);
            cmd.args.push_back(value);
        }
        auto it = Commands().find(cmd.name);
        if (it == Commands().end()) return bad("unknown command '" + cmd.name + "'");
        int n = static_cast<int>(cmd.args.size());
        if (n < it->second.min || n > it->second.max) return bad("wrong number of arguments");
        const std::string& c = cmd.name;
        if ((c == "wait" || c == "frames" || c == "tap" || c == "down" || c == "move"))
            for (auto& a : cmd.args)
                if (!IsNumber(a)) return bad("'" + a + "' is not a number");
        if (c == "frames" && std::stod(cmd.args[0]) < 0) return bad("negative frame count");
        if (c == "wait" && std::stod(cmd.args[0]) < 0) return bad("negative wait");
        if (c == "play") {
            if (cmd.args[0] == "daily" ? n != 1 : cmd.args[0] != "cross") return bad("play wants 'cross [LEVEL]' or 'daily'");
        }
        if (c == "clock" && (cmd.args[0].size() < 2 || cmd.args[0][0] != '+' || !IsNumber(cmd.args[0].substr(1))))
            return bad("clock wants +SECONDS");
        if (c == "pref") {
            const std::string& sub = cmd.args[0];
            if (sub == "get" ? n != 2 : sub == "set" ? n != 4 : true) return bad("pref wants 'get KEY' or 'set KEY TYPE VALUE'");
            if (sub == "set" && cmd.args[2] != "int" && cmd.args[2] != "string" && cmd.args[2] != "float")
                return bad("pref type must be int, string or float");
        }
        out.push_back(std::move(cmd));
    }
    return true;
}
