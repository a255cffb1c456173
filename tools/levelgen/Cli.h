#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace levelgen {

/// Runs the command line (arguments without the program name); returns the exit code.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace levelgen
