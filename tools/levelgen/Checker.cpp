/*
 * Checks puzzle catalogues and the cash table, and records each problem as a line of text instead
 * of stopping at the first. JSON goes from the file through sceneries down to single levels, with
 * a Context carrying the running level number; the cash table is plain text and takes its own
 * path. The letter sets of main and daily levels are kept in the checker between calls, so Finish
 * must run after both lists have been checked to compare them.
 */
#include "tools/levelgen/Checker.h"

#include "tools/levelgen/Content.h"
#include "tools/levelgen/Grid.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace levelgen {

namespace {

using Json = nlohmann::json;

enum Kind { kMain = 0, kDaily = 1 };

std::string Quote(const std::string& s)
{
    std::string quoted(1, '\'');
    quoted.append(s);
    quoted.push_back('\'');
    return quoted;
}

// The limit of 9 digits keeps the value within a 32-bit int, so callers can pass it to std::stoi
// without an overflow exception.
bool IsDecimal(const std::string& s)
{
    return !s.empty() && s.size() <= 9 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsColour(const std::string& s)
{
    return s.size() == 7 && s[0] == '#' && std::all_of(s.begin() + 1, s.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
           });
}

// Empty pieces are kept so that callers can report them: "a||b" gives three pieces, and an empty
// text gives one empty piece.
std::vector<std::string> SplitKeepEmpty(const std::string& text, char sep)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(sep, start);
        pieces.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return pieces;
}

// An amount like "0.5" or "12.25" in hundredths; false for anything else.
bool ParseCents(const std::string& s, long* cents)
{
    // Without a dot, substr takes the whole text. With a dot, at least one digit must follow it,
    // so "3." is refused.
    const std::size_t dot = s.find('.');
    const std::string whole = s.substr(0, dot);
    const std::string frac = dot == std::string::npos ? "" : s.substr(dot + 1);
    if (!IsDecimal(whole) || frac.size() > 2 || (dot != std::string::npos && !IsDecimal(frac))) {
        return false;
    }
    long value = std::stol(whole) * 100;
    // A single decimal digit means tenths: "0.5" adds 5 * 10 = 50, while "0.05" adds 5.
    if (!frac.empty()) {
        value += std::stol(frac) * (frac.size() == 1 ? 10 : 1);
    }
    *cents = value;
    return true;
}

// Returns null both for a missing key and for a value of another type. The pointer refers into obj
// and is valid only while obj lives unchanged.
const Json* StringField(const Json& obj, const char* key)
{
    const auto it = obj.find(key);
    return (it != obj.end() && it->is_string()) ? &*it : nullptr;
}

} // namespace

// State shared by the levels of one file. nextLevel is the number the next level must carry and
// runs on across sceneries and countries; keys points to the checker's map for this kind and is
// not owned.
struct Checker::Context {
    std::string name;
    int kind = kMain;
    int nextLevel = 1;
    std::map<std::string, int>* keys = nullptr;
};

void Checker::Fault(const std::string& where, const std::string& what)
{
    m_faults.push_back(where + ": " + what);
}

void Checker::CheckFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Fault(path, "cannot read the file");
        return;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    // The first character that is not blank decides the format: anything but an opening brace,
    // including an empty file, is checked as a cash table.
    if (first == std::string::npos || text[first] != '{') {
        CheckCash(text, path);
        return;
    }
    // The -1 asks CheckJson to work out the kind from the content.
    CheckJson(text, path, -1);
}

void Checker::CheckMain(const std::string& text, const std::string& name)
{
    CheckJson(text, name, kMain);
}

void Checker::CheckDaily(const std::string& text, const std::string& name)
{
    CheckJson(text, name, kDaily);
}

void Checker::CheckJson(const std::string& text, const std::string& name, int kind)
{
    Json root;
    try {
        // The parser throws on malformed text; catching it here turns that into an ordinary fault,
        // so other files can still be checked.
        root = Json::parse(text);
    } catch (const std::exception& e) {
        Fault(name, std::string("not valid JSON: ") + e.what());
        return;
    }
    if (!root.is_object()) {
        Fault(name, "the top level is not an object");
        return;
    }
    if (kind < 0) {
        // countryList is tested first, so a file with both keys counts as a main catalogue.
        kind = root.contains("countryList") ? kMain : (root.contains("levelList") ? kDaily : -1);
        if (kind < 0) {
            Fault(name, "neither a main catalogue (countryList) nor a daily list (levelList)");
            return;
        }
    }
    Context ctx;
    ctx.name = name;
    ctx.kind = kind;
    if (kind == kDaily) {
        m_dailyName = name;
        ctx.keys = &m_dailyKeys;
        // A daily file is itself one scenery with the expected id 1, so the root is passed on
        // directly.
        CheckScenery(&root, ctx, 1);
        const auto it = root.find("levelList");
        // Only the count is checked here; CheckScenery has already reported a levelList that is
        // missing or not an array.
        if (it != root.end() && it->is_array() && it->size() != static_cast<std::size_t>(kDailyCount)) {
            Fault(name, "daily list holds " + std::to_string(it->size()) + " puzzles, expected " +
                            std::to_string(kDailyCount));
        }
        return;
    }
    m_mainName = name;
    ctx.keys = &m_mainKeys;
    const auto countries = root.find("countryList");
    if (countries == root.end() || !countries->is_array() || countries->empty()) {
        Fault(name, "countryList is missing or empty");
        return;
    }
    // Scenery ids do not restart per country. If the first country has 5 sceneries, the second
    // must begin at 6.
    int sceneryId = 1;
    for (std::size_t c = 0; c < countries->size(); ++c) {
        const Json& country = (*countries)[c];
        const std::string where = name + ": country " + std::to_string(c + 1);
        const auto sceneries = country.find("sceneryList");
        if (!country.is_object() || sceneries == country.end() || !sceneries->is_array() || sceneries->empty()) {
            Fault(where, "sceneryList is missing or empty");
            continue;
        }
        for (const Json& scenery : *sceneries) {
            CheckScenery(&scenery, ctx, sceneryId++);
        }
        const auto last = country.find("lastLevel");
        // nextLevel is already one past the last level checked: after 10 levels it is 11, so
        // lastLevel must be 10.
        if (last == country.end() || !last->is_number_integer() || last->get<int>() != ctx.nextLevel - 1) {
            Fault(where, "lastLevel should be " + std::to_string(ctx.nextLevel - 1));
        }
    }
}

// node must point to a Json value, because it is cast back unchecked. Most faults here do not end
// the check, so one pass can report several wrong fields.
void Checker::CheckScenery(const void* node, Context& ctx, int expectedId)
{
    const Json& scenery = *static_cast<const Json*>(node);
    const std::string where = ctx.name + ": scenery " + std::to_string(expectedId);
    if (!scenery.is_object()) {
        Fault(where, "not an object");
        return;
    }
    const Json* id = StringField(scenery, "sceneryId");
    if (id == nullptr || id->get<std::string>() != std::to_string(expectedId)) {
        Fault(where, "sceneryId should be the string " + Quote(std::to_string(expectedId)));
    }
    // Only the type is checked; the id is not compared with the country around it.
    if (StringField(scenery, "countryId") == nullptr) {
        Fault(where, "countryId missing or not a string");
    }
    const Json* name = StringField(scenery, "sceneryName");
    if (name == nullptr || name->get<std::string>().empty()) {
        Fault(where, "sceneryName missing or empty");
    } else if (ctx.kind == kMain &&
               std::none_of(kSceneryDesigns.begin(), kSceneryDesigns.end(),
                            [&](const SceneryDesign& d) { return d.name == name->get<std::string>(); })) {
        Fault(where, "sceneryName " + Quote(name->get<std::string>()) + " has no background design");
    }
    const auto theme = scenery.find("themeId");
    if (theme == scenery.end() || !theme->is_number_integer()) {
        Fault(where, "themeId missing or not an integer");
    }
    const Json* colour = StringField(scenery, "bgColor");
    if (colour == nullptr || !IsColour(colour->get<std::string>())) {
        Fault(where, "bgColor missing or not a #rrggbb colour");
    }
    const Json* bgIndex = StringField(scenery, "enBgIndex");
    // IsDecimal must come before std::stoi, which throws on text that is not a number.
    if (bgIndex == nullptr || !IsDecimal(bgIndex->get<std::string>()) ||
        std::stoi(bgIndex->get<std::string>()) >= kEncouragementBackgrounds) {
        Fault(where, "enBgIndex should be a string \"0\"..\"" + std::to_string(kEncouragementBackgrounds - 1) + "\"");
    }
    const auto levels = scenery.find("levelList");
    if (levels == scenery.end() || !levels->is_array() || levels->empty()) {
        Fault(where, "levelList missing or empty");
        return;
    }
    const std::string sceneryId = std::to_string(expectedId);
    for (const Json& level : *levels) {
        // The number advances even when CheckLevel gives up early, so one broken level does not
        // shift the expected numbers of those after it.
        CheckLevel(&level, ctx, ctx.nextLevel++, sceneryId);
    }
    const auto last = scenery.find("lastLevel");
    if (last == scenery.end() || !last->is_number_integer() || last->get<int>() != ctx.nextLevel - 1) {
        Fault(where, "lastLevel should be " + std::to_string(ctx.nextLevel - 1) + ", its last level");
    }
}

void Checker::CheckLevel(const void* node, Context& ctx, int number, const std::string& sceneryId)
{
    ++m_levelsChecked;
    const Json& level = *static_cast<const Json*>(node);
    const std::string where = ctx.name + ": level " + std::to_string(number);
    if (!level.is_object()) {
        Fault(where, "not an object");
        return;
    }
    std::map<std::string, std::string> f;
    bool complete = true;
    // All six fields are tested before leaving, so every missing one is reported. Past this point
    // each lookup in f finds a value that was really read.
    for (const char* key : {"level", "sceneryId", "letterString", "aloneAnswer", "answerLayout", "extra"}) {
        const Json* value = StringField(level, key);
        if (value == nullptr) {
            Fault(where, std::string("field '") + key + "' missing or not a string");
            complete = false;
        } else {
            f[key] = value->get<std::string>();
        }
    }
    if (!complete) {
        return;
    }
    if (f["level"] != std::to_string(number)) {
        Fault(where, "numbered " + Quote(f["level"]) + ", expected " + Quote(std::to_string(number)));
    }
    if (f["sceneryId"] != sceneryId) {
        Fault(where, "sceneryId " + Quote(f["sceneryId"]) + " but it sits in scenery " + Quote(sceneryId));
    }
    const std::string& letters = f["letterString"];
    const int minLetters = ctx.kind == kDaily ? kDailyMinLetters : Lexicon::kMinLength;
    const int maxLetters = ctx.kind == kDaily ? kDailyMaxLetters : Lexicon::kMaxLength;
    const int count = static_cast<int>(letters.size());
    // The allowed length depends on the kind of list. A failure ends the level, since the checks
    // below all build on these letters.
    if (!IsLowerAlpha(letters) || count < minLetters || count > maxLetters) {
        Fault(where, "letters " + Quote(letters) + " must be " + std::to_string(minLetters) + " to " +
                         std::to_string(maxLetters) + " letters a-z");
        return;
    }
    const LetterCounts available = CountLetters(letters);
    const std::string key = SortedLetters(letters);
    // The map holds the latest level for each letter set and is updated even after a fault, so the
    // gap is always measured from the last use. A set used at level 10 is allowed again from level
    // 10 + kRepeatWindow.
    const auto seen = ctx.keys->find(key);
    if (seen != ctx.keys->end() && number - seen->second < kRepeatWindow) {
        Fault(where, "letters " + Quote(letters) + " repeat the letter set of level " + std::to_string(seen->second));
    }
    (*ctx.keys)[key] = number;

    std::string error;
    const auto layout = ParseLayout(f["answerLayout"], &error);
    // Without a parsed layout there are no answers to compare with, so the level's remaining
    // checks are skipped.
    if (!layout) {
        Fault(where, error);
        return;
    }
    std::set<std::string> answers;
    for (const AnswerInfo& a : layout->answers) {
        // Added before it is checked, so a faulty answer still counts as an answer in the
        // aloneAnswer and bonus checks below.
        answers.insert(a.answer);
        if (!IsLowerAlpha(a.answer) || a.answer.size() < static_cast<std::size_t>(Lexicon::kMinLength)) {
            Fault(where, "answer " + Quote(a.answer) + " must be 3 or more letters a-z");
        } else if (!SpelledFrom(a.answer, available)) {
            Fault(where, "answer " + Quote(a.answer) + " not spelled from letters " + Quote(letters));
        } else if (m_lexicon != nullptr && m_lexicon->AnswerRank(a.answer) == 0) {
            Fault(where, "answer " + Quote(a.answer) + " is not in the answer word list");
        }
    }
    // Only the stored order matters: letters "tea" clash with the answer "tea" but not with "eat".
    if (answers.count(letters) != 0) {
        Fault(where, "letters " + Quote(letters) + " spell an answer in order");
    }
    for (const std::string& grid : GridFaults(*layout)) {
        Fault(where, grid);
    }
    if (answers.count(f["aloneAnswer"]) == 0) {
        Fault(where, "aloneAnswer " + Quote(f["aloneAnswer"]) + " is not one of the answers");
    }
    std::set<std::string> extras;
    // No bonus words is valid. The test is needed because splitting an empty text gives one empty
    // piece, which would be reported as a bad word.
    if (!f["extra"].empty()) {
        for (const std::string& word : SplitKeepEmpty(f["extra"], '|')) {
            if (!IsLowerAlpha(word) || word.size() < static_cast<std::size_t>(Lexicon::kMinLength)) {
                Fault(where, "bonus word " + Quote(word) + " must be 3 or more letters a-z");
            } else if (!SpelledFrom(word, available)) {
                Fault(where, "bonus word " + Quote(word) + " not spelled from letters " + Quote(letters));
            } else if (answers.count(word) != 0) {
                Fault(where, "bonus word " + Quote(word) + " is also an answer");
            } else if (!extras.insert(word).second) {
                Fault(where, "bonus word " + Quote(word) + " listed twice");
            }
        }
    }
    // The comparison runs both ways: every bonus word the lexicon finds for these letters must be
    // listed, unless it is an answer, and every listed word must be in the lexicon.
    if (m_lexicon != nullptr) {
        for (const std::string& word : m_lexicon->BonusFrom(letters)) {
            if (answers.count(word) == 0 && extras.count(word) == 0) {
                Fault(where, "bonus word " + Quote(word) + " is missing from extra");
            }
        }
        for (const std::string& word : extras) {
            if (!m_lexicon->IsBonus(word)) {
                Fault(where, "bonus word " + Quote(word) + " is not in the bonus word list");
            }
        }
    }
}

// Versions are separated by # and hold level|amount pairs. "5|0.5|10|1.25" is one version with
// milestones 5 and 10 and a total of 50 + 125 = 175 hundredths.
void Checker::CheckCash(const std::string& text, const std::string& name)
{
    std::string body = text;
    // A final line break would otherwise stick to the last amount and make it unreadable as a
    // number.
    while (!body.empty() && (body.back() == '\n' || body.back() == '\r' || body.back() == ' ')) {
        body.pop_back();
    }
    const auto versions = SplitKeepEmpty(body, '#');
    // Versions beyond kCashTotals are allowed; their pairs are checked, but there is no total to
    // compare them with.
    if (versions.size() < kCashTotals.size()) {
        Fault(name, "cash table has " + std::to_string(versions.size()) + " versions, expected at least " +
                        std::to_string(kCashTotals.size()));
    }
    for (std::size_t v = 0; v < versions.size(); ++v) {
        const std::string where = name + ": version " + std::to_string(v);
        const auto pieces = SplitKeepEmpty(versions[v], '|');
        // An odd count would leave a level without its amount, and the loop below reads pieces[i +
        // 1]. An empty version has one piece and is stopped here too.
        if (pieces.size() < 2 || pieces.size() % 2 != 0) {
            Fault(where, "expected level|amount pairs, got " + std::to_string(pieces.size()) + " pieces");
            continue;
        }
        long total = 0;
        int previous = 0;
        for (std::size_t i = 0; i < pieces.size(); i += 2) {
            long cents = 0;
            // Milestones must rise strictly and start at 1 or more. A bad one leaves previous
            // alone, so the next is compared with the last good level.
            if (!IsDecimal(pieces[i]) || std::stoi(pieces[i]) <= previous) {
                Fault(where, "milestone " + Quote(pieces[i]) + " is not a level above " + std::to_string(previous));
            } else {
                previous = std::stoi(pieces[i]);
            }
            if (!ParseCents(pieces[i + 1], &cents) || cents <= 0) {
                Fault(where, "amount " + Quote(pieces[i + 1]) + " at milestone " + Quote(pieces[i]) +
                                 " is not a positive decimal");
            }
            // Sums are kept in whole hundredths, so the comparison is exact. An unreadable amount
            // adds 0 and may therefore cause a wrong total as well.
            total += cents;
        }
        if (v < kCashTotals.size() && total != kCashTotals[v] * 100L) {
            // The two decimals are printed one digit at a time to keep a leading zero: 1205 gives
            // "12", "0" and "5", so 12.05.
            Fault(where, "amounts add up to " + std::to_string(total / 100) + "." + std::to_string(total % 100 / 10) +
                             std::to_string(total % 10) + ", expected " + std::to_string(kCashTotals[v]));
        }
    }
}

void Checker::Finish()
{
    // With no main letter sets recorded there is nothing to compare, so a daily list can be
    // checked alone.
    if (m_mainKeys.empty()) {
        return;
    }
    // Any shared letter set is a fault here, however far apart the levels are. The numbers named
    // are the last daily and the last main level that used it.
    for (const auto& [key, day] : m_dailyKeys) {
        const auto it = m_mainKeys.find(key);
        if (it != m_mainKeys.end()) {
            Fault(m_dailyName + ": level " + std::to_string(day),
                  "letters repeat the letter set of main level " + std::to_string(it->second));
        }
    }
}

} // namespace levelgen
