#pragma once
#include <optional>
#include <string>
#include <vector>

/// One parsed script line.
struct ScriptCommand {
    int line = 0;
    std::string name;
    std::vector<std::string> args;
    std::string text;
};

/// Parses a script; false with `error` naming the line on an unknown command or wrong arguments.
bool ParseScript(const std::string& source, std::vector<ScriptCommand>& out, std::string& error);

/// A key a script can press with `key NAME`.
struct ScriptKey {
    enum class Kind { Backspace, Enter, Escape, Letter };
    Kind kind = Kind::Enter;
    /// The letter, as written, for Kind::Letter.
    char letter = 0;
};

/// The key `name` stands for (Backspace, Enter, Escape in any case, or one letter A-Z), or nothing.
std::optional<ScriptKey> ScriptKeyName(const std::string& name);
