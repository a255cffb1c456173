/*
 * Turns script text into a list of checked commands, stopping at the first bad line with a message
 * that quotes it. Each line is cut at '#', split into words, held against the table of argument
 * counts and then against the rules of its own command. Arguments stay strings in the result:
 * numbers are range-checked during the parse, but the converted values are dropped. The key lookup
 * serves both as the parser's check for the key command and as the public way to turn that
 * argument into a key.
 */
#include "app/runner/Script.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

namespace {
struct Arity {
    // Both ends are inclusive: {1, 2} for play takes one or two arguments.
    int min, max;
};
// Argument counts of every command.
const std::map<std::string, Arity>& Commands() {
    // A command without a row here is refused as unknown. The range for pref is loose because its
    // exact count depends on get or set, which the parser checks later.
    static const std::map<std::string, Arity> table{
        {"wait", {1, 1}},   {"frames", {1, 1}},     {"tap", {2, 2}},        {"down", {2, 2}},
        {"move", {2, 2}},   {"up", {0, 0}},         {"swipe", {1, 1}},      {"click", {1, 1}},
        {"back", {0, 0}},   {"home", {0, 0}},       {"play", {1, 2}},       {"background", {0, 0}},
        {"foreground", {0, 0}}, {"clock", {1, 1}},  {"pref", {2, 64}},       {"screenshot", {1, 1}},
        {"state", {1, 1}},  {"quit", {0, 0}},       {"type", {1, 1}},       {"key", {1, 1}},
        {"netidle", {0, 0}}, {"resize", {2, 2}},
    };
    return table;
}

// Limits that keep every command finite and every coordinate on a float grid that still means something.
constexpr double kMaxWaitSeconds = 86400.0;  // one day of game time
constexpr double kMaxFrames = 10'000'000.0;
constexpr double kMaxCoordinate = 100'000.0;
constexpr double kMaxClockSkip = 100.0 * 365.25 * 86400.0;  // a hundred years

bool IsLetter(char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }

// A finite decimal number and nothing else; "inf", "nan" and values that overflow a double are refused.
bool ParseNumber(const std::string& s, double& out) {
    // strtod skips leading blanks, and for an empty string it stops at the terminator, which would
    // pass as a fully read 0; both are refused first.
    if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // refuse a good number.
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    // The end test refuses trailing text such as "5s"; isfinite is needed because strtod reads
    // "inf" and "nan" without a range error.
    return *end == 0 && errno != ERANGE && std::isfinite(out);
}
}  // namespace

bool ParseScript(const std::string& source, std::vector<ScriptCommand>& out, std::string& error) {
    std::istringstream in(source);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // Without a '#', find gives npos and substr keeps the whole line. The cut comes before any
        // splitting, so a '#' inside a pref value ends the value too.
        std::string text = raw.substr(0, raw.find('#'));
        std::istringstream words(text);
        ScriptCommand cmd;
        cmd.line = lineNo;
        cmd.text = raw;
        // Blank and comment-only lines give no command but have been counted, so reported numbers
        // match the source.
        if (!(words >> cmd.name)) continue;
        for (std::string w; words >> w;) cmd.args.push_back(w);
        auto bad = [&](const std::string& why) {
            error = "script line " + std::to_string(lineNo) + ": " + why + ": " + raw;
            return false;
        };
        // A string preference keeps the rest of the line, spaces included.
        if (cmd.name == "pref" && cmd.args.size() > 4 && cmd.args[0] == "set") {
            // Walk past "pref set KEY TYPE" with the same idea of a blank as the word split above: searching for
            // the type's text could land inside the key, and a '\r' or '\v' is a blank to the split too.
            auto blank = [](char ch) { return std::isspace(static_cast<unsigned char>(ch)) != 0; };
            size_t at = 0;
            for (int word = 0; word < 4; ++word) {
                while (at < text.size() && blank(text[at])) ++at;
                while (at < text.size() && !blank(text[at])) ++at;
            }
            while (at < text.size() && blank(text[at])) ++at;
            // Trimming the end keeps a '\r' from a CRLF line out of the stored value.
            size_t end = text.size();
            while (end > at && blank(text[end - 1])) --end;
            // The value becomes one argument before the count check: "pref set k string a  b"
            // splits into five arguments, keeps set, k and string, then gains "a  b", making the
            // four that set requires.
            cmd.args.resize(3);
            cmd.args.push_back(text.substr(at, end - at));
        }
        auto it = Commands().find(cmd.name);
        if (it == Commands().end()) return bad("unknown command '" + cmd.name + "'");
        int n = static_cast<int>(cmd.args.size());
        if (n < it->second.min || n > it->second.max) return bad("wrong number of arguments");
        const std::string& c = cmd.name;
        if (c == "wait" || c == "frames" || c == "tap" || c == "down" || c == "move") {
            for (auto& a : cmd.args) {
                double v = 0;
                if (!ParseNumber(a, v)) return bad("'" + a + "' is not a finite number");
                if ((c == "tap" || c == "down" || c == "move") && std::fabs(v) > kMaxCoordinate)
                    return bad("coordinate " + a + " is outside -100000..100000");
                if (c == "wait" && (v < 0 || v > kMaxWaitSeconds)) return bad("wait must be 0..86400 seconds");
                if (c == "frames" && (v < 0 || v > kMaxFrames)) return bad("frames must be 0..10000000");
            }
        }
        if (c == "resize") {
            for (auto& a : cmd.args) {
                double v = 0;
                if (!ParseNumber(a, v) || v != std::floor(v) || v < 64 || v > 8192)
                    return bad("resize wants W H, whole pixels 64 to 8192");
            }
        }
        if (c == "play") {
            // For daily only a count of 1 passes; cross may have either count the table allows.
            if (cmd.args[0] == "daily" ? n != 1 : cmd.args[0] != "cross") return bad("play wants 'cross [LEVEL]' or 'daily'");
        }
        if (c == "clock") {
            double skip = 0;
            if (cmd.args[0].size() < 2 || cmd.args[0][0] != '+' || !ParseNumber(cmd.args[0].substr(1), skip))
                return bad("clock wants +SECONDS");
            // The sign after the '+' is read as part of the number, so "+-60" is a skip of -60 and
            // the limit has to hold in both directions.
            if (std::fabs(skip) > kMaxClockSkip) return bad("clock skip is beyond a hundred years");
        }
        if (c == "type") {
            for (char ch : cmd.args[0])
                if (!IsLetter(ch)) return bad("type wants letters A-Z only");
        }
        if (c == "key" && !ScriptKeyName(cmd.args[0])) return bad("key wants Backspace, Enter, Escape or one letter A-Z");
        if (c == "pref") {
            const std::string& sub = cmd.args[0];
            // The last arm is true for every word other than get and set, so those are refused
            // with the same message.
            if (sub == "get" ? n != 2 : sub == "set" ? n != 4 : true) return bad("pref wants 'get KEY' or 'set KEY TYPE VALUE'");
            if (sub == "set" && cmd.args[2] != "int" && cmd.args[2] != "string" && cmd.args[2] != "float")
                return bad("pref type must be int, string or float");
        }
        // Commands are appended as they pass. The list is not cleared at the start, and after a
        // failure it still holds the commands of earlier lines.
        out.push_back(std::move(cmd));
    }
    return true;
}

std::optional<ScriptKey> ScriptKeyName(const std::string& name) {
    auto is = [&](const char* want) {
        const std::string w(want);
        // Equal length is required, so abbreviations do not match and the loop below stays inside
        // both strings.
        if (name.size() != w.size()) return false;
        for (size_t i = 0; i < w.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(name[i])) != std::tolower(static_cast<unsigned char>(w[i]))) return false;
        return true;
    };
    if (is("Backspace")) return ScriptKey{ScriptKey::Kind::Backspace, 0};
    if (is("Enter") || is("Return")) return ScriptKey{ScriptKey::Kind::Enter, 0};
    if (is("Escape")) return ScriptKey{ScriptKey::Kind::Escape, 0};
    if (name.size() == 1 && IsLetter(name[0])) return ScriptKey{ScriptKey::Kind::Letter, name[0]};
    return std::nullopt;
}
