/*
 * Keeps the progress of one level and converts it to and from JSON text. Answers live in a vector
 * of pairs searched from the front, which preserves insertion order through saving and loading.
 * Both ways of inserting look the key up first, so a key occurs once. Reading is tolerant: text
 * that is not a JSON object gives no record, while unsuitable list items are skipped.
 */
#include "puzzle/LevelHistory.h"

#include <algorithm>

#include "engine/json/Json.h"

using eng::OrderedJson;

bool AnswerHistory::AddIndex(int index) {
    if (HasIndex(index)) return false;
    indexList.push_back(index);
    return true;
}

bool AnswerHistory::HasIndex(int index) const {
    return std::find(indexList.begin(), indexList.end(), index) != indexList.end();
}

AnswerHistory* AnswerDic::Find(const std::string& answer) {
    for (auto& [key, value] : m_entries)
        if (key == answer) return &value;
    return nullptr;
}

const AnswerHistory* AnswerDic::Find(const std::string& answer) const {
    for (auto& [key, value] : m_entries)
        if (key == answer) return &value;
    return nullptr;
}

// A new entry carries its key as the answer text. The reference points into the vector, so a later
// insertion may invalidate it; do not keep it across another GetOrAdd or Set.
AnswerHistory& AnswerDic::GetOrAdd(const std::string& answer) {
    if (AnswerHistory* found = Find(answer)) return *found;
    m_entries.push_back({answer, AnswerHistory{answer, {}}});
    return m_entries.back().second;
}

// Replacing a value leaves the entry at its old position; only a new key goes to the end.
void AnswerDic::Set(const std::string& key, AnswerHistory value) {
    if (AnswerHistory* found = Find(key)) {
        *found = std::move(value);
        return;
    }
    m_entries.push_back({key, std::move(value)});
}

std::string LevelHistory::ToJson() const {
    OrderedJson j = OrderedJson::object();
    j["level"] = level;
    OrderedJson dic = OrderedJson::object();
    for (const auto& [key, value] : answerDic.entries()) {
        OrderedJson entry = OrderedJson::object();
        entry["answer"] = value.answer;
        entry["indexList"] = value.indexList;
        dic[key] = std::move(entry);
    }
    j["answerDic"] = std::move(dic);
    j["extraList"] = extraList;
    j["letterString"] = letterString;
    j["answerLayout"] = answerLayout;
    // Null stands for no special cell, and OptionalText turns it back into nullopt on reading.
    j["specialCell"] = specialCell ? OrderedJson(*specialCell) : OrderedJson(nullptr);
    j["starCount"] = starCount;
    j["starLineWordAnswer"] = starLineWordAnswer;
    return eng::DumpJson(j);
}

namespace {
// A text member; null and absent both give none.
std::optional<std::string> OptionalText(const OrderedJson& j, const char* key) {
    const OrderedJson* v = eng::FindMember(j, key);
    if (!v || !v->is_string()) return std::nullopt;
    return v->get<std::string>();
}
} // namespace

std::optional<LevelHistory> LevelHistory::FromJson(const std::string& text) {
    if (text.empty()) return std::nullopt;
    auto parsed = eng::ParseOrderedJson(text);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    const OrderedJson& j = *parsed;
    LevelHistory h;
    h.level = eng::GetString(j, "level");
    for (const auto& [key, value] : eng::GetObject(j, "answerDic").items()) {
        if (!value.is_object()) continue;
        AnswerHistory a;
        // The key serves as the answer when the member is missing.
        a.answer = eng::GetString(value, "answer", key);
        // Goes through AddIndex so that repeats are dropped and the reveal order is kept: [2, 0,
        // 2] loads as 2, 0.
        for (const auto& index : eng::GetArray(value, "indexList"))
            if (index.is_number_integer()) a.AddIndex(index.get<int>());
        h.answerDic.Set(key, std::move(a));
    }
    for (const auto& word : eng::GetArray(j, "extraList"))
        if (word.is_string()) h.extraList.push_back(word.get<std::string>());
    h.letterString = eng::GetString(j, "letterString");
    h.answerLayout = eng::GetString(j, "answerLayout");
    h.specialCell = OptionalText(j, "specialCell");
    h.starCount = eng::GetInt(j, "starCount", 0);
    h.starLineWordAnswer = eng::GetString(j, "starLineWordAnswer");
    return h;
}
