/*
 * Passes the arguments after the program name to RunCli and returns its result as the exit code.
 */
#include "tools/levelgen/Cli.h"

#include <iostream>

int main(int argc, char** argv)
{
    return levelgen::RunCli(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
