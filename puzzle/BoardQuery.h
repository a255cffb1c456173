#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

/// What tools (the automation runner's bridge, tests) read from and do to the board of the current scene.
class BoardQuery final {
public:
    BoardQuery() = delete;

    /// The board part of the state dump, or null when the scene has no board:
    /// { "type", "level", "state", "wheel", "preview",
    ///   "answers": [ { "answer", "found", "shown", "revealed": [...], "displayed": [...] } ],
    ///   "found_words", "bonus_found", "errors" }.
    /// "revealed" lists the data-level positions ascending, "displayed" the positions whose letter shows.
    [[nodiscard]] static nlohmann::json BoardState();
    /// The wheel's letters in slot order, upper case ("" without a board).
    [[nodiscard]] static std::string WheelLetters();
    /// Slots of the wheel that spell `word` (each slot once, case ignored); false with `error` naming the
    /// first letter that is not on the wheel.
    static bool SlotsForWord(const std::string& word, std::vector<int>& slots, std::string* error);
    /// A real swipe through the engine's input queue: press on the first letter's slot, move to each next one
    /// `framesPerLetter` frames apart, release, and run one more frame so the board judges the word.
    /// Runs the frames itself; call it between frames (as the runner's commands are).
    static bool SwipeWord(const std::string& word, std::string* error, int framesPerLetter = 3);
};
