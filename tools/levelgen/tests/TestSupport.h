/*
 * Gives the levelgen tests their shared fixtures: a lexicon built once from the installed word
 * lists, and small helpers for temporary folders and byte-exact file access.
 */
#pragma once

#include "tools/levelgen/Lexicon.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

namespace levelgen::test {

inline constexpr const char* kScowlDir = "/usr/share/dict/scowl";

/// The real word lists with the project's filters, loaded once; null when SCOWL or WordNet is not installed.
inline const Lexicon* RealLexicon()
{
    // The static runs its initialiser once per process, so a failed load is remembered as null too
    // and is not tried again. The error text is dropped; callers only see the null.
    static std::unique_ptr<Lexicon> s_lexicon = [] {
        auto lexicon = std::make_unique<Lexicon>();
        LexiconSources sources;
        sources.scowlDir = kScowlDir;
        sources.blockListPath = std::string(LEVELGEN_DATA_DIR) + "/blocklist.txt";
        sources.weakListPath = std::string(LEVELGEN_DATA_DIR) + "/weak_answers.txt";
        sources.wordnetDir = WordNetGate::kDefaultDir;
        sources.glossaryPath = LEVELGEN_GLOSSARY;
        std::string error;
        return lexicon->Load(sources, &error) ? std::move(lexicon) : nullptr;
    }();
    return s_lexicon.get();
}

/// A fresh temporary folder for one test.
inline std::filesystem::path TempDir(const std::string& name)
{
    // The process id keeps test processes that run in parallel apart. Within one process, a
    // repeated name wipes the earlier folder.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("levelgen_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline std::string ReadFile(const std::filesystem::path& path)
{
    // A file that cannot be opened reads as an empty string, without an error.
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

} // namespace levelgen::test
