#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

/// Revealed letter positions of one answer, in the order they were revealed.
struct AnswerHistory final {
    std::string answer;
    std::vector<int> indexList;

    /// Appends `index` unless it is already listed; true when it was added.
    bool AddIndex(int index);
    [[nodiscard]] bool HasIndex(int index) const;
};

/// The revealed letters per answer, keyed by answer text and kept in insertion order (the stored order).
class AnswerDic final {
public:
    [[nodiscard]] AnswerHistory* Find(const std::string& answer);
    [[nodiscard]] const AnswerHistory* Find(const std::string& answer) const;
    /// The entry of `answer`, created empty at the end when missing.
    AnswerHistory& GetOrAdd(const std::string& answer);
    [[nodiscard]] bool empty() const { return m_entries.empty(); }
    [[nodiscard]] size_t size() const { return m_entries.size(); }
    [[nodiscard]] const std::vector<std::pair<std::string, AnswerHistory>>& entries() const { return m_entries; }
    void Set(const std::string& key, AnswerHistory value);

private:
    std::vector<std::pair<std::string, AnswerHistory>> m_entries;
};

/// Progress of one level: revealed letters, bonus words, the special cell and the daily stars.
struct LevelHistory final {
    std::string level;
    AnswerDic answerDic;
    std::vector<std::string> extraList;
    std::string letterString;
    std::string answerLayout;
    /// "x,y" of the special cell; none when there is none or it has been collected.
    std::optional<std::string> specialCell;
    int starCount = 0;
    std::string starLineWordAnswer;

    LevelHistory() = default;
    /// A fresh record of a level.
    LevelHistory(std::string level_, std::string letterString_, std::string answerLayout_)
        : level(std::move(level_)), letterString(std::move(letterString_)), answerLayout(std::move(answerLayout_)) {}

    /// One more daily star.
    void AddStarCount() { ++starCount; }

    /// Compact JSON with the members in their stored order.
    [[nodiscard]] std::string ToJson() const;
    /// Reads the stored JSON; nullopt when the text is not a record.
    [[nodiscard]] static std::optional<LevelHistory> FromJson(const std::string& text);
};
