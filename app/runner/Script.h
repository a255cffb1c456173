#pragma once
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
