#pragma once

#include "tools/levelgen/Lexicon.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace levelgen {

/// Validates level catalogues, daily lists and cash tables, collecting one line per fault.
class Checker final {
public:
    /// With a lexicon, answers and bonus words are also checked against the word lists.
    explicit Checker(const Lexicon* lexicon = nullptr) : m_lexicon(lexicon) {}

    /// Checks a file, telling its kind from its shape: a cash table, a main catalogue or a daily list.
    void CheckFile(const std::string& path);
    /// Checks the text of a main catalogue; name prefixes every fault.
    void CheckMain(const std::string& text, const std::string& name);
    /// Checks the text of a daily list.
    void CheckDaily(const std::string& text, const std::string& name);
    /// Checks the text of a cash-reward table.
    void CheckCash(const std::string& text, const std::string& name);
    /// Checks between files: no daily puzzle may reuse a main level's letters.
    void Finish();

    /// Faults found so far.
    [[nodiscard]] const std::vector<std::string>& Faults() const { return m_faults; }
    /// Levels checked so far (main and daily).
    [[nodiscard]] int LevelsChecked() const { return m_levelsChecked; }

private:
    struct Context;
    void CheckJson(const std::string& text, const std::string& name, int kind);
    void CheckScenery(const void* scenery, Context& ctx, int expectedId);
    void CheckLevel(const void* level, Context& ctx, int expectedNumber, const std::string& sceneryId);
    void Fault(const std::string& where, const std::string& what);

    const Lexicon* m_lexicon;
    std::vector<std::string> m_faults;
    std::map<std::string, int> m_mainKeys;
    std::map<std::string, int> m_dailyKeys;
    std::string m_mainName;
    std::string m_dailyName;
    int m_levelsChecked = 0;
};

} // namespace levelgen
