#pragma once
#include <map>
#include <string>
#include <utility>

#include "data/DataModule.h"
#include "data/GameData.h"
#include "fuzz/FuzzSupport.h"

namespace fuzz {

/// A level the checker passes must also be playable as the board reads it: the layout parses through the
/// game's own short-string readers, every answer is spelled from the wheel letters, lies inside the grid,
/// and crossing answers agree on the shared letter.
inline void CheckPlayable(const DataModule& data, const GameLevel& level) {
    const std::string where = level.ToString() + " layout=" + level.answerLayout;
    const auto layout = data.GetAnswerLayout(level.answerLayout);
    FUZZ_CHECK(layout.has_value(), where);
    const auto answers = layout->GetAnswerInfos();
    FUZZ_CHECK(answers.has_value() && !answers->empty(), where);
    std::map<char, int> wheel;
    for (char c : level.letterString) ++wheel[c];
    std::map<std::pair<int, int>, char> cells;
    for (const AnswerInfo& a : *answers) {
        FUZZ_CHECK(!a.answer.empty(), where);
        std::map<char, int> need;
        for (char c : a.answer) ++need[c];
        for (const auto& [c, n] : need) FUZZ_CHECK(wheel[c] >= n, where + " answer " + a.answer);
        for (int i = 0; i < static_cast<int>(a.answer.size()); ++i) {
            const auto [row, col] = a.LetterCell(i);
            FUZZ_CHECK(row >= 0 && row < layout->height && col >= 0 && col < layout->width, where + " " + a.answer);
            const auto [it, fresh] = cells.emplace(std::pair{row, col}, a.answer[static_cast<std::size_t>(i)]);
            FUZZ_CHECK(fresh || it->second == a.answer[static_cast<std::size_t>(i)], where + " crossing at " + a.answer);
        }
        // The board writes the answer back in the same short form it read.
        FUZZ_CHECK(AnswerInfo(a.ToString()) == a, where + " " + a.ToString());
    }
}

} // namespace fuzz
