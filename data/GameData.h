#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace catalogue_detail {
class CatalogueReader;
}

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

/// One answer of a level as resolved when the catalogue loads; the word views the catalogue's own text.
struct AnswerView final {
    std::string_view answer;
    int isHorizontal = 0;
    int firstLetterRow = 0;
    int firstLetterCol = 0;
    /// True exactly when isHorizontal is 1.
    [[nodiscard]] bool IsHorizontal() const { return isHorizontal == 1; }
};

/// Limits a level must keep to be loaded: beyond them a damaged file could make the board allocate or walk
/// without end (a 2147483647 x 2147483647 grid, a letter string of megabytes).
struct LevelLimits final {
    static constexpr int kMaxGridSide = 32;
    static constexpr int kMaxLetters = 16;
    static constexpr int kMaxAnswers = 64;
    static constexpr int kMaxExtraWords = 4096;
    /// Any other text field of a level.
    static constexpr std::size_t kMaxFieldBytes = 64 * 1024;
};

/// The answers of every level of one catalogue file in one flat array, the words viewing one block of text the
/// tables own; shared by the file's level records (and their copies).
class LevelTables final {
public:
    [[nodiscard]] std::span<const AnswerView> answers() const { return m_answers; }

private:
    friend class catalogue_detail::CatalogueReader;
    std::string m_text;
    std::vector<AnswerView> m_answers;
};

/// A level's bonus words: views into its extra text, split at "|" (empty pieces kept) while being walked, so
/// the list costs nothing to keep.
class WordList final {
public:
    class iterator final {
    public:
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        iterator() = default;
        iterator(std::string_view text, std::size_t at) : m_text(text), m_at(at) { Find(); }
        [[nodiscard]] std::string_view operator*() const { return m_text.substr(m_at, m_end - m_at); }
        iterator& operator++() {
            m_at = m_end + 1;
            Find();
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            ++*this;
            return before;
        }
        [[nodiscard]] bool operator==(const iterator& o) const { return m_at == o.m_at; }

    private:
        void Find() {
            if (m_at > m_text.size()) return;
            m_end = m_text.find('|', m_at);
            if (m_end == std::string_view::npos) m_end = m_text.size();
        }
        std::string_view m_text;
        std::size_t m_at = 0, m_end = 0;
    };

    WordList() = default;
    /// The words of `text` ("" has none); `count` is their number.
    WordList(std::string_view text, std::size_t count) : m_text(text), m_count(count) {}
    [[nodiscard]] iterator begin() const { return m_count ? iterator(m_text, 0) : end(); }
    [[nodiscard]] iterator end() const { return iterator(m_text, m_text.size() + 1); }
    [[nodiscard]] std::size_t size() const { return m_count; }
    [[nodiscard]] bool empty() const { return m_count == 0; }

private:
    std::string_view m_text;
    std::size_t m_count = 0;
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

    /// Grid size from answerLayout, resolved when the catalogue loads (0 without a grid).
    int layoutWidth = 0;
    int layoutHeight = 0;

    /// Levels are the same level when their numbers' texts are equal.
    [[nodiscard]] bool operator==(const GameLevel& other) const { return level == other.level; }
    /// "level=…, sceneryId=…, letterString=…" for logs.
    [[nodiscard]] std::string ToString() const;
    /// The answers of answerLayout, resolved when the catalogue loaded (empty for a record made otherwise).
    [[nodiscard]] std::span<const AnswerView> Answers() const;
    /// The bonus words of extra (empty pieces kept; none for an empty extra), viewing this record's text.
    [[nodiscard]] WordList ExtraWords() const;

    /// Where this level's answers and bonus words lie in its catalogue's tables (set when it loads).
    struct Resolution {
        std::shared_ptr<const LevelTables> tables;
        uint32_t answerBegin = 0, answerCount = 0;
        /// Number of bonus words, counted when the catalogue loaded.
        uint32_t extraCount = 0;
    };
    Resolution resolved{};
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

    /// Parses a scenery object (the daily puzzles file); nullopt with a one-line reason when malformed. A level
    /// that breaks the format or the limits is left out and described in `skipped` (its number and where it is).
    [[nodiscard]] static std::optional<GameScenery> FromJson(std::string_view text, std::string* error = nullptr,
                                                             std::vector<std::string>* skipped = nullptr);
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

    /// Parses the main catalogue and resolves every level's answers and bonus words; nullopt with a one-line reason
    /// (naming where the fault is) when the file is malformed. A level that breaks the format or the limits is left
    /// out and described in `skipped` (its number and where it is); the other levels load.
    [[nodiscard]] static std::optional<GameData> FromJson(std::string_view text, std::string* error = nullptr,
                                                          std::vector<std::string>* skipped = nullptr);
};
