// Writes every sound clip of the game as a WAV file into the folder given on the command line.
#include <exception>
#include <iostream>

#include "tools/soundgen/SoundCatalog.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: soundgen <output folder>\n";
        return 2;
    }
    try {
        soundgen::WriteAll(argv[1], std::cout);
    } catch (const std::exception& e) {
        std::cerr << "soundgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
