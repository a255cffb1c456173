#include "data/GameData.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include <nlohmann/json.hpp>
#include <simdjson.h>

namespace {

std::vector<std::string_view> SplitDropEmpty(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

std::string_view Trim(std::string_view s) {
    constexpr std::string_view kSpace = " \t\r\n";
    const auto first = s.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}

// A decimal integer, surrounding blanks allowed; false for anything else (including overflow).
bool ParseDecimal(std::string_view text, int& out) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

} // namespace

// ---- short strings ----

AnswerInfo::AnswerInfo(std::string_view shortString) {
    auto pieces = SplitDropEmpty(shortString, ',');
    if (pieces.size() != 4) return;
    int horizontal = 0, row = 0, col = 0;
    // A piece that is not a number leaves the record empty too, like a wrong piece count.
    if (!ParseDecimal(pieces[1], horizontal) || !ParseDecimal(pieces[2], row) || !ParseDecimal(pieces[3], col)) return;
    answer = std::string(pieces[0]);
    isHorizontal = horizontal;
    firstLetterRow = row;
    firstLetterCol = col;
}

std::string AnswerInfo::ToString() const {
    return answer + "," + std::to_string(isHorizontal) + "," + std::to_string(firstLetterRow) + "," +
           std::to_string(firstLetterCol);
}

std::optional<AnswerLayout> AnswerLayout::Parse(std::string_view shortString) {
    auto pieces = SplitDropEmpty(shortString, '_');
    if (pieces.size() != 3) return std::nullopt;
    AnswerLayout layout;
    if (!ParseDecimal(pieces[0], layout.width) || !ParseDecimal(pieces[1], layout.height)) return std::nullopt;
    layout.dataList = std::string(pieces[2]);
    return layout;
}

std::optional<std::vector<AnswerInfo>> AnswerLayout::GetAnswerInfos() const {
    if (dataList.empty()) return std::nullopt;
    std::vector<AnswerInfo> infos;
    for (auto piece : SplitDropEmpty(dataList, '|')) infos.emplace_back(piece);
    return infos;
}

std::string GameLevel::ToString() const {
    return "level=" + level + ", sceneryId=" + sceneryId + ", letterString=" + letterString;
}

// ---- JSON ----

namespace {

using simdjson::dom::element;

// Walks a parsed catalogue into the records. The first fault stops the walk and is described
// with the path of the value ("countryList[0].sceneryList[3].levelList[2].level").
class CatalogueReader final {
public:
    [[nodiscard]] bool ok() const { return m_error.empty(); }
    [[nodiscard]] const std::string& error() const { return m_error; }

    void ReadData(element e, GameData& out) {
        simdjson::dom::object object;
        if (!ExpectObject(e, "the top level", object)) return;
        for (auto field : object) {
            if (field.key == "countryList") {
                ReadList(field.key, field.value, out.countryList, &CatalogueReader::ReadCountry);
            }
            if (!ok()) return;
        }
    }

    void ReadScenery(element e, GameScenery& out) {
        simdjson::dom::object object;
        if (!ExpectObject(e, "a scenery", object)) return;
        for (auto field : object) {
            const std::string_view key = field.key;
            if (key == "levelList") ReadList(key, field.value, out.levelList, &CatalogueReader::ReadLevel);
            else if (key == "sceneryId") ReadString(key, field.value, out.sceneryId);
            else if (key == "countryId") ReadString(key, field.value, out.countryId);
            else if (key == "lastLevel") ReadInt(key, field.value, out.lastLevel);
            else if (key == "sceneryName") ReadString(key, field.value, out.sceneryName);
            else if (key == "themeId") ReadInt(key, field.value, out.themeId);
            else if (key == "bgColor") ReadString(key, field.value, out.bgColor);
            else if (key == "enBgIndex") ReadString(key, field.value, out.enBgIndex);
            if (!ok()) return;
        }
    }

private:
    struct Frame {
        std::string_view key;
        long index = -1;
    };

    void ReadCountry(element e, GameCountry& out) {
        simdjson::dom::object object;
        if (!ExpectObject(e, "a country", object)) return;
        for (auto field : object) {
            if (field.key == "sceneryList") ReadList(field.key, field.value, out.sceneryList, &CatalogueReader::ReadScenery);
            else if (field.key == "lastLevel") ReadInt(field.key, field.value, out.lastLevel);
            if (!ok()) return;
        }
    }

    void ReadLevel(element e, GameLevel& out) {
        simdjson::dom::object object;
        if (!ExpectObject(e, "a level", object)) return;
        for (auto field : object) {
            const std::string_view key = field.key;
            if (key == "level") ReadString(key, field.value, out.level);
            else if (key == "sceneryId") ReadString(key, field.value, out.sceneryId);
            else if (key == "letterString") ReadString(key, field.value, out.letterString);
            else if (key == "aloneAnswer") ReadString(key, field.value, out.aloneAnswer);
            else if (key == "answerLayout") ReadString(key, field.value, out.answerLayout);
            else if (key == "extra") ReadString(key, field.value, out.extra);
            if (!ok()) return;
        }
    }

    template <class T>
    void ReadList(std::string_view key, element e, std::vector<T>& out, void (CatalogueReader::*readItem)(element, T&)) {
        if (e.is_null()) return;  // null reads as absent
        m_path.push_back({key});
        simdjson::dom::array array;
        if (e.get_array().get(array) != simdjson::SUCCESS) {
            Fail("expected a list");
        } else {
            out.clear();
            out.reserve(array.size());
            long index = 0;
            for (element item : array) {
                m_path.push_back({{}, index++});
                (this->*readItem)(item, out.emplace_back());
                m_path.pop_back();
                if (!ok()) break;
            }
        }
        m_path.pop_back();
    }

    void ReadString(std::string_view key, element e, std::string& out) {
        if (e.is_null()) return;
        std::string_view s;
        if (e.get_string().get(s) != simdjson::SUCCESS) return FailAt(key, "expected a string");
        out.assign(s);
    }

    void ReadInt(std::string_view key, element e, int& out) {
        if (e.is_null()) return;
        int64_t i = 0;
        double d = 0;
        if (e.get_int64().get(i) == simdjson::SUCCESS) {
            // Handled below with the range check.
        } else if (e.get_double().get(d) == simdjson::SUCCESS && d == static_cast<double>(static_cast<int64_t>(d))) {
            i = static_cast<int64_t>(d);
        } else {
            return FailAt(key, "expected an integer");
        }
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
            return FailAt(key, "integer out of range");
        out = static_cast<int>(i);
    }

    bool ExpectObject(element e, std::string_view what, simdjson::dom::object& out) {
        if (e.get_object().get(out) == simdjson::SUCCESS) return true;
        Fail("expected " + std::string(what) + " object");
        return false;
    }

    void FailAt(std::string_view key, std::string_view what) {
        m_path.push_back({key});
        Fail(what);
        m_path.pop_back();
    }

    void Fail(std::string_view what) {
        if (!ok()) return;
        std::string path;
        for (const auto& f : m_path) {
            if (f.index >= 0) {
                path += "[" + std::to_string(f.index) + "]";
            } else {
                if (!path.empty()) path += ".";
                path += f.key;
            }
        }
        m_error = (path.empty() ? std::string("top level") : path) + ": " + std::string(what);
    }

    std::vector<Frame> m_path;
    std::string m_error;
};

// Where a syntax fault lies, for the message: simdjson only says what went wrong, so the
// (rare) failure path asks nlohmann for the byte offset and turns it into line and column.
std::string DescribeSyntaxFault(std::string_view text, simdjson::error_code code) {
    std::string what = simdjson::error_message(code);
    try {
        const auto parsed = nlohmann::json::parse(text.begin(), text.end());
        (void)parsed;
    } catch (const nlohmann::json::parse_error& e) {
        const std::size_t byte = std::min<std::size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
        const auto head = text.substr(0, byte);
        const std::size_t line = static_cast<std::size_t>(std::count(head.begin(), head.end(), '\n')) + 1;
        const auto lineStart = head.rfind('\n');
        const std::size_t column = lineStart == std::string_view::npos ? byte + 1 : byte - lineStart;
        std::string detail = e.what();
        // nlohmann's text is "[json.exception.parse_error.101] parse error at line …: reason".
        if (auto colon = detail.find(": "); colon != std::string::npos) detail = detail.substr(colon + 2);
        return "syntax error at line " + std::to_string(line) + ", column " + std::to_string(column) + " (byte " +
               std::to_string(byte) + "): " + detail;
    } catch (const std::exception&) {
    }
    return "not valid JSON: " + what;
}

template <class Record, class ReadFn>
std::optional<Record> ParseRecord(std::string_view text, std::string* error, ReadFn read) {
    // A byte-order mark is legal in a text resource but not in JSON.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    auto fail = [&](std::string message) -> std::optional<Record> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    if (Trim(text).empty()) return fail("the text is empty");

    simdjson::dom::parser parser;
    element root;
    if (auto code = parser.parse(text.data(), text.size()).get(root); code != simdjson::SUCCESS)
        return fail(DescribeSyntaxFault(text, code));

    Record record;
    CatalogueReader reader;
    read(reader, root, record);
    if (!reader.ok()) return fail(reader.error());
    return record;
}

} // namespace

std::optional<GameData> GameData::FromJson(std::string_view text, std::string* error) {
    return ParseRecord<GameData>(text, error, [](CatalogueReader& r, element e, GameData& out) { r.ReadData(e, out); });
}

std::optional<GameScenery> GameScenery::FromJson(std::string_view text, std::string* error) {
    return ParseRecord<GameScenery>(text, error,
                                    [](CatalogueReader& r, element e, GameScenery& out) { r.ReadScenery(e, out); });
}
