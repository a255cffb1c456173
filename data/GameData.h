#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// One answer word on the grid; short form "answer,isHorizontal,firstLetterRow,firstLetterCol".
struct AnswerInfo final {
    std::string answer;
    /// 1 runs left to right along a row; any other value top to bottom along a column.
    int isHorizontal = 0;
    /// Zero-based row of the first letter, from the top.
    int firstLetterRow = 0;
    /// Zero-based column of the first letter, from the left.
    int firstLetterCol = 0;

    AnswerInfo() = default;
    /// A record from its four values.
    AnswerInfo(std::string answer_, int isHorizontal_, int firstLetterRow_, int firstLetterCol_)
        : answer(std::move(answer_)), isHorizontal(isHorizontal_), firstLetterRow(firstLetterRow_),
          firstLetterCol(firstLetterCol_) {}
    /// Parses the short form; anything but four well-formed pieces leaves the record empty.
    explicit AnswerInfo(std::string_view shortString);

    /// True exactly when isHorizontal is 1.
    [[nodiscard]] bool IsHorizontal() const { return isHorizontal == 1; }
    /// (row, column) of letter i, counted from 0.
    [[nodiscard]] std::pair<int, int> LetterCell(int i) const {
        return IsHorizontal() ? std::pair{firstLetterRow, firstLetterCol + i} : std::pair{firstLetterRow + i, firstLetterCol};
    }
    /// The four values joined by ",".
    [[nodiscard]] std::string ToString() const;
    [[nodiscard]] bool operator==(const AnswerInfo&) const = default;
};

/// A level's grid; short form "width_height_answers" with answers joined by "|".
struct AnswerLayout final {
    /// Number of columns.
    int width = 0;
    /// Number of rows.
    int height = 0;
    /// The answers in their short forms, joined by "|".
    std::string dataList;

    /// The parsed layout, or nullopt when the string is empty or malformed.
    [[nodiscard]] static std::optional<AnswerLayout> Parse(std::string_view shortString);
    /// The answers, or nullopt when dataList is empty.
    [[nodiscard]] std::optional<std::vector<AnswerInfo>> GetAnswerInfos() const;
};

/// One puzzle of the catalogue.
struct GameLevel final {
    /// The decimal level number as text ("1" for the first level).
    std::string level;
    std::string sceneryId;
    /// The wheel letters, one character per letter.
    std::string letterString;
    std::string aloneAnswer;
    /// The grid in the AnswerLayout short form.
    std::string answerLayout;
    /// Bonus words joined by "|"; may be empty.
    std::string extra;

    /// Levels are the same level when their numbers' texts are equal.
    [[nodiscard]] bool operator==(const GameLevel& other) const { return level == other.level; }
    /// "level=…, sceneryId=…, letterString=…" for logs.
    [[nodiscard]] std::string ToString() const;
};

/// A run of consecutive levels sharing one background.
struct GameScenery final {
    std::string sceneryId;
    std::string countryId;
    /// The highest level number in this scenery.
    int lastLevel = 0;
    std::string sceneryName;
    /// 0 selects the board's first art set, anything else the second.
    int themeId = 0;
    /// HTML colour of the board's letters, swipe line and preview.
    std::string bgColor = "#ffffff";
    std::string enBgIndex;
    std::vector<GameLevel> levelList;

    /// Parses a scenery object (the daily puzzles file); nullopt with a one-line reason when malformed.
    [[nodiscard]] static std::optional<GameScenery> FromJson(std::string_view text, std::string* error = nullptr);
};

/// A group of sceneries.
struct GameCountry final {
    /// The highest level number inside this country.
    int lastLevel = 0;
    std::vector<GameScenery> sceneryList;
};

/// The whole main catalogue.
struct GameData final {
    std::vector<GameCountry> countryList;

    /// Parses the main catalogue; nullopt with a one-line reason (naming where the fault is) when malformed.
    [[nodiscard]] static std::optional<GameData> FromJson(std::string_view text, std::string* error = nullptr);
};
