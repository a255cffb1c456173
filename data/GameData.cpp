#include "data/GameData.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

std::span<const AnswerView> GameLevel::Answers() const {
    if (!resolved.tables) return {};
    return resolved.tables->answers().subspan(resolved.answerBegin, resolved.answerCount);
}

WordList GameLevel::ExtraWords() const {
    if (extra.empty()) return {};
    // A record made by hand (not loaded) counts its words here.
    const std::size_t count = resolved.tables ? resolved.extraCount
                                               : static_cast<std::size_t>(std::count(extra.begin(), extra.end(), '|')) + 1;
    return WordList(extra, count);
}

// ---- JSON ----

namespace catalogue_detail {

using simdjson::dom::element;

// Walks a parsed catalogue into the records and resolves every level's grid and bonus words into flat tables.
// A fault of the file's structure stops the walk and is described with the path of the value
// ("countryList[0].sceneryList[3].levelList[2].level"); a fault inside one level only leaves that level out.
class CatalogueReader final {
public:
    explicit CatalogueReader(std::size_t textSize, std::vector<std::string>* skipped)
        : m_tables(std::make_shared<LevelTables>()), m_skipped(skipped) {
        // The kept texts are parts of the file's strings (never longer once unescaped), so this block never has to
        // grow and the views into it stay put. Untouched reserved pages cost nothing.
        m_tables->m_text.reserve(textSize);
        m_tables->m_answers.reserve(textSize / 40);
    }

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
            if (key == "levelList") ReadLevelList(key, field.value, out.levelList);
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

    void ReadLevelList(std::string_view key, element e, std::vector<GameLevel>& out) {
        if (e.is_null()) return;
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
                GameLevel& level = out.emplace_back();
                std::string why = ReadLevel(item, level);
                if (!why.empty()) {
                    if (m_skipped) {
                        const std::string name = level.level.empty() ? std::string("without a number") : level.level;
                        m_skipped->push_back("level " + name + " (" + Path() + "): " + why);
                    }
                    out.pop_back();
                }
                m_path.pop_back();
            }
        }
        m_path.pop_back();
    }

    // Fills one level; the reason it cannot be played, or "" when it can.
    std::string ReadLevel(element e, GameLevel& out) {
        simdjson::dom::object object;
        if (e.get_object().get(object) != simdjson::SUCCESS) return "expected a level object";
        std::string why;
        std::string_view layout, extra;
        for (auto field : object) {
            const std::string_view key = field.key;
            // By length first: thousands of levels, six keys each.
            switch (key.size()) {
                case 5:
                    if (key == "level") why = LevelString(key, field.value, 32, out.level);
                    else if (key == "extra") why = LevelString(key, field.value, LevelLimits::kMaxFieldBytes, out.extra, &extra);
                    break;
                case 9:
                    if (key == "sceneryId") why = LevelString(key, field.value, 32, out.sceneryId);
                    break;
                case 11:
                    if (key == "aloneAnswer") why = LevelString(key, field.value, LevelLimits::kMaxGridSide * 4, out.aloneAnswer);
                    break;
                case 12:
                    if (key == "letterString") why = LevelString(key, field.value, LevelLimits::kMaxLetters * 4, out.letterString);
                    else if (key == "answerLayout")
                        why = LevelString(key, field.value, LevelLimits::kMaxFieldBytes, out.answerLayout, &layout);
                    break;
                default:
                    break;
            }
            if (!why.empty()) return why;
        }
        if (CodePoints(out.letterString) > static_cast<std::size_t>(LevelLimits::kMaxLetters))
            return "letterString: more than " + std::to_string(LevelLimits::kMaxLetters) + " letters";
        const std::size_t answersBefore = m_tables->m_answers.size();
        uint32_t extraCount = 0;
        why = ResolveLayout(layout, out);
        if (why.empty()) why = CountExtra(extra, extraCount);
        if (!why.empty()) {
            m_tables->m_answers.resize(answersBefore);
            return why;
        }
        out.resolved = {m_tables, static_cast<uint32_t>(answersBefore),
                        static_cast<uint32_t>(m_tables->m_answers.size() - answersBefore), extraCount};
        return {};
    }

    std::string LevelString(std::string_view key, element e, std::size_t maxBytes, std::string& out,
                            std::string_view* view = nullptr) {
        if (e.is_null()) return {};
        std::string_view s;
        if (e.get_string().get(s) != simdjson::SUCCESS) return std::string(key) + ": expected a string";
        if (s.size() > maxBytes)
            return std::string(key) + ": " + std::to_string(s.size()) + " bytes, more than the " +
                   std::to_string(maxBytes) + " allowed";
        out.assign(s);
        if (view) *view = s;
        return {};
    }

    static std::size_t CodePoints(std::string_view s) {
        std::size_t n = 0;
        for (char c : s)
            if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
        return n;
    }

    // Copies a piece of a level's text into the tables' block; the copy, or nothing if the block is full (which
    // its reserve rules out: growing would move every view).
    std::optional<std::string_view> Keep(std::string_view piece) {
        std::string& block = m_tables->m_text;
        if (block.size() + piece.size() > block.capacity()) return std::nullopt;
        const std::size_t offset = block.size();
        block.append(piece);
        return std::string_view(block.data() + offset, piece.size());
    }

    // Next piece of `text` between separators, empty pieces dropped; false at the end.
    static bool NextPiece(std::string_view text, std::size_t& at, char separator, std::string_view& piece) {
        while (at <= text.size()) {
            std::size_t end = text.find(separator, at);
            if (end == std::string_view::npos) end = text.size();
            piece = text.substr(at, end - at);
            at = end + 1;
            if (!piece.empty()) return true;
        }
        return false;
    }

    // Every other form the short string allows: empty pieces dropped, blanks around numbers.
    static bool SlowAnswer(std::string_view piece, std::string_view& word, AnswerView& a) {
        std::string_view parts[4];
        std::size_t p = 0;
        int k = 0;
        for (std::string_view part; NextPiece(piece, p, ',', part);) {
            if (k == 4) return false;
            parts[k++] = part;
        }
        if (k != 4 || !ParseDecimal(parts[1], a.isHorizontal) || !ParseDecimal(parts[2], a.firstLetterRow) ||
            !ParseDecimal(parts[3], a.firstLetterCol))
            return false;
        word = parts[0];
        return true;
    }

    // The form every generated level uses, "5_4_answers" with plain digits and no further "_": the two sizes and
    // the answers; false for anything else.
    static bool FastGrid(std::string_view layout, int& width, int& height, std::string_view& answers) {
        std::size_t i = 0;
        int* sizes[2] = {&width, &height};
        for (int* size : sizes) {
            const std::size_t digits = i;
            int v = 0;
            while (i < layout.size() && layout[i] >= '0' && layout[i] <= '9' && i - digits < 6) v = v * 10 + (layout[i++] - '0');
            if (i == digits || i >= layout.size() || layout[i] != '_') return false;
            *size = v;
            ++i;
        }
        answers = layout.substr(i);
        return !answers.empty() && answers.find('_') == std::string_view::npos;
    }

    // The answers of a generated level ("word,1,2,3|…", numbers of one or two digits), each read from its end back to
    // its word: a few fixed tests per answer instead of a branch on every letter and digit. False (the answers added
    // so far to be dropped) for anything else, faults included: the general reader handles and names those.
    bool FastAnswers(std::string_view answers, int width, int height) {
        const auto* text = reinterpret_cast<const unsigned char*>(answers.data());
        const std::size_t size = answers.size();
        unsigned char high = 0;
        for (std::size_t i = 0; i < size; ++i) high |= text[i];
        const bool ascii = (high & 0x80) == 0;
        // ",N" ending at `end`, N of one or two digits, not reaching below `floor`: the comma's place, or 0.
        auto field = [text](std::size_t end, std::size_t floor, int& out) -> std::size_t {
            if (end < floor + 3) return 0;
            const unsigned last = text[end - 1] - static_cast<unsigned>('0'), before = text[end - 2] - static_cast<unsigned>('0');
            if (last > 9) return 0;
            if (before > 9) {
                out = static_cast<int>(last);
                return text[end - 2] == ',' ? end - 2 : 0;
            }
            out = static_cast<int>(before * 10 + last);
            return end >= floor + 4 && text[end - 3] == ',' ? end - 3 : 0;
        };
        int n = 0;
        for (std::size_t start = 0; start < size;) {
            const void* found = std::memchr(text + start, '|', size - start);
            const std::size_t bar = found ? static_cast<std::size_t>(static_cast<const unsigned char*>(found) - text) : size;
            if (bar == start) {  // an empty piece, dropped
                ++start;
                continue;
            }
            if (++n > LevelLimits::kMaxAnswers) return false;
            AnswerView a;
            std::size_t at = field(bar, start, a.firstLetterCol);
            if (at) at = field(at, start, a.firstLetterRow);
            if (at) at = field(at, start, a.isHorizontal);
            if (!at || std::memchr(text + start, ',', at - start)) return false;
            const std::string_view word = answers.substr(start, at - start);
            const int length = ascii ? static_cast<int>(word.size()) : static_cast<int>(CodePoints(word));
            const bool across = a.isHorizontal == 1;
            if (length > LevelLimits::kMaxGridSide || a.firstLetterRow + (across ? 1 : length) > height ||
                a.firstLetterCol + (across ? length : 1) > width)
                return false;
            a.answer = word;
            m_tables->m_answers.push_back(a);
            start = bar + 1;
        }
        return true;
    }

    std::string ResolveLayout(std::string_view layout, GameLevel& out) {
        if (layout.empty()) return {};  // a level without a grid (not playable, but harmless to list)
        std::string_view pieces[3];
        int width = 0, height = 0;
        if (!FastGrid(layout, width, height, pieces[2])) {
            std::size_t at = 0;
            int count = 0;
            for (std::string_view piece; NextPiece(layout, at, '_', piece);) {
                if (count == 3) return "answerLayout: more than three \"_\" pieces";
                pieces[count++] = piece;
            }
            if (count != 3) return "answerLayout: expected width_height_answers";
            if (!ParseDecimal(pieces[0], width) || !ParseDecimal(pieces[1], height))
                return "answerLayout: width and height must be integers";
        }
        constexpr int kMax = LevelLimits::kMaxGridSide;
        if (width < 1 || height < 1 || width > kMax || height > kMax)
            return "answerLayout: grid " + std::to_string(width) + " x " + std::to_string(height) + " is outside 1..." +
                   std::to_string(kMax) + " on a side";
        // The words are views of the tables' copy of the layout.
        const auto kept = Keep(pieces[2]);
        if (!kept) return "answerLayout: no room left for the level's text";
        const std::string_view answers = *kept;
        const std::size_t answersBefore = m_tables->m_answers.size();
        if (FastAnswers(answers, width, height)) {
            out.layoutWidth = width;
            out.layoutHeight = height;
            return {};
        }
        // Anything the fast reader does not take (and every fault, for its message) is read again the long way.
        m_tables->m_answers.resize(answersBefore);
        int n = 0;
        const char* p = answers.data();
        const char* const stop = p + answers.size();
        while (p < stop) {
            if (*p == '|') {  // empty pieces are dropped
                ++p;
                continue;
            }
            if (++n > LevelLimits::kMaxAnswers)
                return "answerLayout: more than " + std::to_string(LevelLimits::kMaxAnswers) + " answers";
            // The form every generated level uses, "word,1,2,3", read in one pass; anything else goes the long way.
            AnswerView a;
            const char* const first = p;
            int length = 0;
            while (p < stop && *p != ',' && *p != '|' && *p != ' ') length += (static_cast<unsigned char>(*p++) & 0xC0) != 0x80;
            std::string_view word(first, static_cast<std::size_t>(p - first));
            bool fast = p != first && p < stop && *p == ',';
            int* fields[3] = {&a.isHorizontal, &a.firstLetterRow, &a.firstLetterCol};
            for (int f = 0; f < 3 && fast; ++f) {
                ++p;  // the comma
                const bool negative = p < stop && *p == '-';
                if (negative) ++p;
                const char* const digits = p;
                int v = 0;
                while (p < stop && static_cast<unsigned>(*p - '0') < 10 && p - digits < 9) v = v * 10 + (*p++ - '0');
                *fields[f] = negative ? -v : v;
                fast = p != digits && (f == 2 ? (p == stop || *p == '|') : (p < stop && *p == ','));
            }
            if (!fast) {
                const void* bar = std::memchr(first, '|', static_cast<std::size_t>(stop - first));
                p = bar ? static_cast<const char*>(bar) : stop;
                a = AnswerView{};
                if (!SlowAnswer(std::string_view(first, static_cast<std::size_t>(p - first)), word, a))
                    return "answerLayout: answer " + std::to_string(n) + " is not word,isHorizontal,row,column";
                length = static_cast<int>(CodePoints(word));
            }
            const bool across = a.isHorizontal == 1;
            const int64_t endRow = static_cast<int64_t>(a.firstLetterRow) + (across ? 1 : length);
            const int64_t endCol = static_cast<int64_t>(a.firstLetterCol) + (across ? length : 1);
            if (a.firstLetterRow < 0 || a.firstLetterCol < 0 || length > kMax || endRow > height || endCol > width)
                return "answerLayout: answer " + std::string(word) + " does not fit the " + std::to_string(width) +
                       " x " + std::to_string(height) + " grid";
            a.answer = word;
            m_tables->m_answers.push_back(a);
        }
        out.layoutWidth = width;
        out.layoutHeight = height;
        return {};
    }

    // Bonus word lists run to hundreds of bytes: counted 16 bytes at a time.
    static std::size_t CountBars(std::string_view text) {
        std::size_t n = 0, i = 0;
#if defined(__SSE2__)
        const __m128i bar = _mm_set1_epi8('|');
        // Matches are -1 bytes: subtracting them counts up to 255 per lane, then the lanes are summed.
        while (i + 16 <= text.size()) {
            __m128i counts = _mm_setzero_si128();
            for (int k = 0; k < 255 && i + 16 <= text.size(); ++k, i += 16)
                counts = _mm_sub_epi8(counts, _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i)), bar));
            const __m128i sums = _mm_sad_epu8(counts, _mm_setzero_si128());
            n += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) + static_cast<std::size_t>(_mm_extract_epi16(sums, 4));
        }
#endif
        for (; i < text.size(); ++i) n += text[i] == '|';
        return n;
    }

    static std::string CountExtra(std::string_view extra, uint32_t& count) {
        if (extra.empty()) return {};
        const std::size_t n = CountBars(extra) + 1;
        if (n > static_cast<std::size_t>(LevelLimits::kMaxExtraWords))
            return "extra: " + std::to_string(n) + " bonus words, more than " + std::to_string(LevelLimits::kMaxExtraWords);
        count = static_cast<uint32_t>(n);
        return {};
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
        } else if (e.get_double().get(d) == simdjson::SUCCESS && d == std::trunc(d)) {
            // Checked before the cast: a double past the int64 range has no integer to convert to.
            if (d < static_cast<double>(std::numeric_limits<int>::min()) ||
                d > static_cast<double>(std::numeric_limits<int>::max()))
                return FailAt(key, "integer out of range");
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

    std::string Path() const {
        std::string path;
        for (const auto& f : m_path) {
            if (f.index >= 0) {
                path += "[" + std::to_string(f.index) + "]";
            } else {
                if (!path.empty()) path += ".";
                path += f.key;
            }
        }
        return path;
    }

    void Fail(std::string_view what) {
        if (!ok()) return;
        const std::string path = Path();
        m_error = (path.empty() ? std::string("top level") : path) + ": " + std::string(what);
    }

    std::shared_ptr<LevelTables> m_tables;
    std::vector<std::string>* m_skipped;
    std::vector<Frame> m_path;
    std::string m_error;
};

}  // namespace catalogue_detail

namespace {

using catalogue_detail::CatalogueReader;
using simdjson::dom::element;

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
std::optional<Record> ParseRecord(std::string_view text, std::string* error, std::vector<std::string>* skipped, ReadFn read) {
    // A byte-order mark is legal in a text resource but not in JSON.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    auto fail = [&](std::string message) -> std::optional<Record> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    if (Trim(text).empty()) return fail("the text is empty");

    // One parser for every file: its buffers are sized once and reused, and nothing read keeps pointing into them.
    thread_local simdjson::dom::parser parser;
    // simdjson reads past the end of its input; a text without that slack would be copied into a fresh buffer on
    // every parse, so one padded buffer is kept for the copies.
    thread_local std::vector<char> padded;
    if (padded.size() < text.size() + simdjson::SIMDJSON_PADDING) padded.resize(text.size() + simdjson::SIMDJSON_PADDING);
    std::memcpy(padded.data(), text.data(), text.size());
    element root;
    if (auto code = parser.parse(padded.data(), text.size(), false).get(root); code != simdjson::SUCCESS)
        return fail(DescribeSyntaxFault(text, code));

    Record record;
    std::vector<std::string> dropped;
    CatalogueReader reader(text.size(), &dropped);
    read(reader, root, record);
    if (!reader.ok()) return fail(reader.error());
    if (skipped) *skipped = std::move(dropped);
    return record;
}

} // namespace

std::optional<GameData> GameData::FromJson(std::string_view text, std::string* error, std::vector<std::string>* skipped) {
    return ParseRecord<GameData>(text, error, skipped,
                                 [](CatalogueReader& r, element e, GameData& out) { r.ReadData(e, out); });
}

std::optional<GameScenery> GameScenery::FromJson(std::string_view text, std::string* error,
                                                 std::vector<std::string>* skipped) {
    return ParseRecord<GameScenery>(text, error, skipped,
                                    [](CatalogueReader& r, element e, GameScenery& out) { r.ReadScenery(e, out); });
}
