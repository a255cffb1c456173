/*
 * Holds the parsed level catalogues and the cash table, and answers lookups on them. The Init
 * methods replace a whole catalogue, or leave it empty when the text is damaged, and the lookups
 * then hand out pointers into it. Level lookups first narrow by the last level number of a country
 * or scenery, then compare ids as text, and fall back to the final level. UpdateCashConfig selects
 * one version of the cash text, has InitCash parse it into steps, and stores the choice; NextCash
 * and GetLevelCash read those steps.
 */
#include "data/DataModule.h"
#include "data/PlayerDataModule.h"

#include <charconv>

#include "core/GameDefine.h"
#include "core/PlayerPrefsUtil.h"
#include "engine/resources/Resources.h"
#include "engine/util/Log.h"

namespace {

// The result is a view into the argument, so the text behind it must outlive it. Text of blanks
// only gives an empty view.
std::string_view Trim(std::string_view s) {
    constexpr std::string_view kSpace = " \t\r\n";
    const auto first = s.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}

// Empty pieces are kept: "a||b" gives "a", "" and "b", and empty text gives one empty piece.
// Callers that do not want them must drop them. The pieces are views into the text.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

template <class T>
bool ParseNumber(std::string_view text, T& out) {
    // from_chars accepts neither leading blanks nor a plus sign, so both are removed first.
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "12a" is refused instead of read as 12. On failure the
    // caller's value stays unchanged.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

// A level or scenery number; 0 for text that is not a number, so it counts as "not above 0".
int NumberOrZero(std::string_view text) {
    int n = 0;
    return ParseNumber(text, n) ? n : 0;
}

} // namespace

void DataModule::InitCommonGameData(std::string_view text, std::string_view source) {
    eng::Log::Info("Init Data");
    std::string error;
    std::vector<std::string> skipped;
    if (auto data = GameData::FromJson(text, &error, &skipped)) {
        for (const auto& why : skipped) eng::Log::Warning("Level catalogue " + std::string(source) + ": skipped " + why);
        // This frees the old lists, so level and scenery pointers handed out earlier must not be
        // kept across a reload.
        commonGameData = std::move(*data);
        return;
    }
    commonGameData = GameData{};
    eng::Log::Error("Level catalogue " + std::string(source) + " is damaged: " + error + "; no levels loaded");
}

void DataModule::InitDailyGameData(std::string_view text, std::string_view source) {
    std::string error;
    std::vector<std::string> skipped;
    if (auto data = GameScenery::FromJson(text, &error, &skipped)) {
        for (const auto& why : skipped) eng::Log::Warning("Level catalogue " + std::string(source) + ": skipped " + why);
        dailyGameData = std::move(*data);
        return;
    }
    dailyGameData = GameScenery{};
    eng::Log::Error("Level catalogue " + std::string(source) + " is damaged: " + error + "; no daily puzzles loaded");
}

const std::vector<GameScenery>& DataModule::GetSceneryList() const {
    // Static, because the method returns a reference that must stay valid when there is no
    // country.
    static const std::vector<GameScenery> kNone;
    return commonGameData.countryList.empty() ? kNone : commonGameData.countryList.front().sceneryList;
}

const GameScenery* DataModule::GetScenery(std::string_view levelId) const {
    const int n = NumberOrZero(levelId);
    if (n <= 0) return nullptr;
    // The first scenery whose last level reaches n wins, which relies on the list being in
    // ascending order. With sceneries ending at 10 and 25, level 12 skips the first and gets the
    // second.
    for (const auto& scenery : GetSceneryList())
        if (scenery.lastLevel >= n) return &scenery;
    return nullptr;
}

const GameScenery* DataModule::GetSceneryUseSceneryID(std::string_view sceneryId) const {
    // The number only screens out ids that are not positive; the match itself compares text.
    if (NumberOrZero(sceneryId) <= 0) return nullptr;
    for (const auto& scenery : GetSceneryList())
        if (scenery.sceneryId == sceneryId) return &scenery;
    return nullptr;
}

const GameLevel* DataModule::GetGameLevel(std::string_view levelId, const GameScenery* inGameScenery) const {
    // The given scenery is just a shortcut: when it lacks the level, the search goes on through
    // the whole catalogue.
    if (inGameScenery)
        for (const auto& level : inGameScenery->levelList)
            if (level.level == levelId) return &level;

    // The number only skips countries and sceneries that end too early. The id is matched as text,
    // so "012" passes the range tests as 12 but does not match a level named "12".
    const int n = NumberOrZero(levelId);
    for (const auto& country : commonGameData.countryList) {
        if (country.lastLevel < n) continue;
        for (const auto& scenery : country.sceneryList) {
            if (scenery.lastLevel < n) continue;
            for (const auto& level : scenery.levelList)
                if (level.level == levelId) return &level;
        }
    }

    // Past the end the catalogue's final puzzle is played again; skip empty tails so a
    // half-filled catalogue still answers with a real level.
    for (auto c = commonGameData.countryList.rbegin(); c != commonGameData.countryList.rend(); ++c)
        for (auto s = c->sceneryList.rbegin(); s != c->sceneryList.rend(); ++s)
            if (!s->levelList.empty()) return &s->levelList.back();
    eng::Log::ErrorOnce("data:no-levels", "No level to play: the level catalogue is empty");
    return nullptr;
}

DataModule::PlayableLevel DataModule::GetPlayableLevel(std::string_view levelId) const {
    if (const GameScenery* scenery = GetScenery(levelId))
        if (const GameLevel* level = GetGameLevel(levelId, scenery); level && level->level == levelId)
            return {scenery, level};
    for (auto c = commonGameData.countryList.rbegin(); c != commonGameData.countryList.rend(); ++c)
        for (auto s = c->sceneryList.rbegin(); s != c->sceneryList.rend(); ++s)
            if (!s->levelList.empty()) {
                eng::Log::Warning("Level " + std::string(levelId) + " is not in the catalogue; playing its final level " +
                                  s->levelList.back().level);
                // Scenery and level are taken together here, so the substitute comes with the
                // scenery that contains it.
                return {&*s, &s->levelList.back()};
            }
    eng::Log::ErrorOnce("data:no-levels", "No level to play: the level catalogue is empty");
    return {};
}

const GameLevel* DataModule::GetDailyLevel(int level) const {
    const auto& list = dailyGameData.levelList;
    if (level < 1 || level > static_cast<int>(list.size())) {
        eng::Log::Error("No daily puzzle for day " + std::to_string(level) + " (the list holds " +
                        std::to_string(list.size()) + ")");
        return nullptr;
    }
    // Days count from 1 and the list from 0, so day 1 is the first entry.
    return &list[static_cast<std::size_t>(level - 1)];
}

std::optional<AnswerLayout> DataModule::GetAnswerLayout(std::string_view shortString) const {
    if (shortString.empty()) return std::nullopt;
    return AnswerLayout::Parse(shortString);
}

std::vector<std::string> DataModule::GetExtraWords(const GameLevel& gameLevel) const {
    std::vector<std::string> words;
    // Splitting empty text would give one empty word, so that case ends here.
    if (gameLevel.extra.empty()) return words;
    for (auto piece : Split(gameLevel.extra, '|')) words.emplace_back(piece);
    return words;
}

int DataModule::UpdateCashConfig(int version) {
    if (auto text = eng::Resources::LoadText(kCashConfigPath)) {
        // The pieces are views into the loaded text, which lives until the end of this block. Only
        // trailing blanks are dropped, since removing one in the middle would renumber the
        // versions after it.
        auto pieces = Split(Trim(*text), '#');
        // A trailing "#" (or blank lines after it) is no version of its own.
        while (!pieces.empty() && Trim(pieces.back()).empty()) pieces.pop_back();
        const int count = static_cast<int>(pieces.size());
        if (count == 0) {
            eng::Log::Error(std::string("Cash table ") + kCashConfigPath + " holds no version");
        } else {
            // A negative version asks for the newest, and one past the end is lowered to it. With
            // three versions, both -1 and 5 become 2.
            if (version < 0) version = count - 1;
            if (version >= count) {
                eng::Log::Warning("Cash table version " + std::to_string(version) + " does not exist; using version " +
                                  std::to_string(count - 1));
                version = count - 1;
            }
            const std::string_view chosen = Trim(pieces[static_cast<std::size_t>(version)]);
            InitCash(chosen);
            PlayerPrefsUtil::SetString(GameDefine::CashNum, std::string(chosen));
            // Versions 0 and 1 each set their own total; a later version leaves the stored one as
            // it is.
            if (version == 1) PlayerPrefsUtil::SetString(GameDefine::CashTotal, "100");
            else if (version == 0) PlayerPrefsUtil::SetString(GameDefine::CashTotal, "50");
        }
    }
    // The balance setting is recorded even when no table could be read, in which case the version
    // is the one passed in.
    if (PlayerDataModule::CheckInstance()) PlayerDataModule::Instance().SetBalanceConfig(version);
    else PlayerPrefsUtil::SetInt(GameDefine::PlayerBalanceConfig, version);
    return version;
}

void DataModule::InitCash(std::string_view cash) {
    cashData.clear();
    // Blank pieces ("5|0.5||20|1.0", a trailing "|") would shift every later pair, so they are dropped.
    std::vector<std::string_view> pieces;
    for (auto piece : Split(cash, '|'))
        if (!Trim(piece).empty()) pieces.push_back(piece);
    // "5|0.5|20|1.0" becomes the steps 5 with 0.5 and 20 with 1.0. A pair that does not parse is
    // skipped whole, which keeps the later pairs aligned.
    for (std::size_t i = 0; i + 1 < pieces.size(); i += 2) {
        CashStep step;
        if (!ParseNumber(pieces[i], step.level) || !ParseNumber(pieces[i + 1], step.amount)) {
            eng::Log::Warning("Cash table: skipped the pair \"" + std::string(pieces[i]) + "|" +
                              std::string(pieces[i + 1]) + "\"");
            continue;
        }
        cashData.push_back(step);
    }
    if (pieces.size() % 2 != 0)
        eng::Log::Warning("Cash table: a level without an amount at the end was ignored: " + std::string(pieces.back()));
}

// The first step at or above the level is returned, so the steps need ascending levels. With steps
// at 5 and 20, level 6 gets the step at 20. Past the last step the answer is level 20000 with
// amount 0.
CashStep DataModule::NextCash(int level) const {
    for (const auto& step : cashData)
        if (step.level >= level) return step;
    return CashStep{20000, 0};
}

double DataModule::GetLevelCash(int LevelNum) const {
    const CashStep next = NextCash(LevelNum);
    // Only a level that has its own step pays: with steps at 5 and 20, level 20 gives its amount
    // and level 6 gives 0.
    return next.level == LevelNum ? next.amount : 0;
}
