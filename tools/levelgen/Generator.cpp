/*
 * Builds a crossword catalogue from a lexicon and a seed and writes it out as JSON plus a reward
 * table. Generate sorts letter sets into pools by length, works out each level's shape and hands
 * it to NextLevel, which draws letter sets until BuildLevel can choose words, have BuildLayout
 * arrange them and scramble the letters. Main levels come first and daily puzzles draw on what is
 * left, so both share the pools, the used keys, the recent outlines and m_rng. Random choices are
 * drawn from m_rng in sequence, so one draw more or less changes what follows.
 */
#include "tools/levelgen/Generator.h"

#include "tools/levelgen/Content.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace levelgen {

namespace {

// One stretch of the difficulty curve, running from level first to the next band's first. The
// target climbs from fromAnswers to toAnswers over span levels, a grid with fewer than minAnswers
// is rejected, and box limits both width and height. kBands must stay sorted by first, because
// MainShape walks it upwards.
struct Band {
    int first;
    int letters;
    int minAnswers;
    int fromAnswers;
    int toAnswers;
    int box;
    // Words ranked above this are not offered as answers, except those that use all the letters.
    int maxRank;
    int span;
};

// The curve: each band adds a letter; inside a band the answer count climbs. The first hour moves quickly:
// two three-letter levels after the tutorial, four letters from level 4, five from level 15.
constexpr Band kBands[] = {
    {2, 3, 2, 2, 3, 5, 20, 2},
    {4, 4, 3, 3, 5, 6, 20, 11},
    {15, 5, 3, 4, 6, 8, 20, 106},
    {121, 6, 4, 5, 8, 9, 35, 330},
    {451, 7, 5, 6, 10, 10, 35, 850},
    {1301, 8, 6, 8, 12, 11, 35, 1700},
};

// How many levels back a grid outline counts as just seen.
constexpr std::size_t kShapeMemory = 4;
// Score a layout loses for repeating a recent outline: less than one answer, so a fuller grid still wins.
constexpr long kRepeatedShapeCost = 600;

// The tutorial level the first-level guide was written for: three letters, two words, one crossing.
constexpr const char* kTutorialLetters = "tca";
// Has to be one of the answers in kTutorialLayout, as BuildLevel also picks its aloneAnswer from
// the placed words.
constexpr const char* kTutorialAnswer = "act";
constexpr const char* kTutorialLayout = "3_3_cat,1,0,0|act,0,0,1";

// Folds ranks into three steps, so 10 gives 0, 20 gives 1 and 21 gives 2. BuildPools and
// BuildLevel add a random part to the step, which makes ranks within one step equally likely to
// come early.
int RankPenalty(int rank)
{
    return rank <= 10 ? 0 : (rank <= 20 ? 1 : 2);
}

// Interpolates the answer target from the level's place in its band. Level 68 in the band starting
// at 15 is 53 / 106 = 0.5 of the way, so it aims for 4 + 2 * 0.5 = 5 answers before the random
// shift. Past the end of the span the target stays at toAnswers.
LevelShape ShapeOfBand(const Band& band, int level, Rng& rng)
{
    const double progress = std::clamp(static_cast<double>(level - band.first) / band.span, 0.0, 1.0);
    int target = static_cast<int>(std::lround(band.fromAnswers + (band.toAnswers - band.fromAnswers) * progress));
    // A band that climbs by a single answer gets no shift, so level 2 aims for exactly 2 answers
    // and level 3 for 3, from 2.5 rounded up.
    if (band.toAnswers - band.fromAnswers >= 2) {
        target += rng.Between(-1, 1);
    }
    LevelShape shape;
    shape.letters = band.letters;
    shape.minAnswers = band.minAnswers;
    // The shift can leave the band's limits: at level 4 a target of 3 - 1 = 2 is raised back to 3.
    shape.targetAnswers = std::clamp(target, band.minAnswers, band.toAnswers);
    shape.maxWidth = band.box;
    shape.maxHeight = band.box;
    shape.maxRank = band.maxRank;
    return shape;
}

// Writes cents as a decimal amount with one or two digits after the point, dropping a trailing
// zero but keeping at least one digit: 200 becomes "2.0", 50 becomes "0.5", 75 becomes "0.75" and
// 105 becomes "1.05".
std::string FormatAmount(int cents)
{
    std::string text = std::to_string(cents / 100) + ".";
    const int frac = cents % 100;
    if (frac % 10 == 0) {
        text += std::to_string(frac / 10);
    } else {
        if (frac < 10) {
            text.push_back('0');
        }
        text += std::to_string(frac);
    }
    return text;
}

bool WriteText(const std::filesystem::path& path, const std::string& text, std::string* error)
{
    std::error_code ec;
    // The error code is not looked at, because a directory that could not be made also keeps the
    // file from opening, and the stream test below reports that.
    std::filesystem::create_directories(path.parent_path(), ec);
    // Binary mode keeps "\n" as it is on every platform, so the same catalogue gives the same
    // bytes.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
        if (error) {
            *error = "cannot write " + path.string();
        }
        return false;
    }
    return true;
}

// The ordered JSON type keeps the fields in the order they are assigned. Level and scenery numbers
// are written as strings, unlike lastLevel in SceneryJson, which is a number. Without bonus words,
// extra is an empty string.
nlohmann::ordered_json LevelJson(const GeneratedLevel& level)
{
    std::string extra;
    for (std::size_t i = 0; i < level.extra.size(); ++i) {
        if (i > 0) {
            extra.push_back('|');
        }
        extra += level.extra[i];
    }
    nlohmann::ordered_json j;
    j["level"] = std::to_string(level.level);
    j["sceneryId"] = std::to_string(level.sceneryId);
    j["letterString"] = level.letters;
    j["aloneAnswer"] = level.aloneAnswer;
    j["answerLayout"] = FormatLayout(level.layout);
    j["extra"] = extra;
    return j;
}

std::string SceneryJson(const GeneratedScenery& scenery, int lastLevel)
{
    nlohmann::ordered_json head;
    head["sceneryId"] = std::to_string(scenery.id);
    head["countryId"] = "1";
    head["lastLevel"] = lastLevel;
    head["sceneryName"] = scenery.name;
    head["themeId"] = scenery.themeId;
    head["bgColor"] = scenery.bgColor;
    head["enBgIndex"] = scenery.enBgIndex;
    std::string text = head.dump();
    // Drops the closing brace of the dumped head so that levelList can be appended by hand as its
    // last field. This puts each level on a line of its own, which a plain dump of the whole
    // object would not do; the brace comes back at the end.
    text.pop_back();
    text += ",\"levelList\":[\n";
    for (std::size_t i = 0; i < scenery.levels.size(); ++i) {
        text += LevelJson(scenery.levels[i]).dump();
        text += i + 1 < scenery.levels.size() ? ",\n" : "\n";
    }
    text += "]}";
    return text;
}

} // namespace

// Finds the last band whose first is not above the level, so 120 still belongs to the band
// starting at 15 and 121 opens the next. Level 1 would fall into the first band, but Generate
// builds it separately.
LevelShape MainShape(int level, Rng& rng)
{
    std::size_t index = 0;
    while (index + 1 < std::size(kBands) && level >= kBands[index + 1].first) {
        ++index;
    }
    const Band* band = &kBands[index];
    const Band* previous = index > 0 ? &kBands[index - 1] : nullptr;
    LevelShape shape = ShapeOfBand(*band, level, rng);
    // From six letters on, an occasional level with one letter fewer gives the player a breather.
    if (previous != nullptr && band->letters >= 6 && level % 9 == 0) {
        // Box and maxRank stay those of the current band. Level 126 drops from 6 letters to 5, its
        // target is capped at the previous band's 6 answers, and its minimum is min(4, 3 + 1) = 4,
        // so the minimum cannot exceed the target.
        shape.letters = band->letters - 1;
        shape.targetAnswers = std::min(shape.targetAnswers, previous->toAnswers);
        shape.minAnswers = std::min(shape.minAnswers, previous->minAnswers + 1);
    }
    return shape;
}

// Days count from 1, which the index below depends on: days 1 to 4 get 5, 6, 7 and 6 letters, and
// day 5 starts over. Difficulty otherwise stays level through the year, with a minimum of one
// answer fewer than there are letters.
LevelShape DailyShape(int day, Rng& rng)
{
    LevelShape shape;
    // Five, six and seven letters in turn, six most often.
    static constexpr int kPattern[] = {5, 6, 7, 6};
    shape.letters = kPattern[(day - 1) % 4];
    shape.minAnswers = shape.letters - 1;
    shape.targetAnswers = shape.letters + rng.Between(0, 1);
    shape.maxWidth = 10;
    shape.maxHeight = 10;
    shape.maxRank = 35;
    return shape;
}

// Splits the levels into sceneries that grow from 6 to 45 and then stay at 50. The sizes add up to
// exactly the requested count, and zero levels give an empty list.
std::vector<int> ScenerySizes(int levels)
{
    static constexpr int kOpening[] = {6, 8, 10, 12, 14, 16, 18, 20, 24, 28, 32, 36, 40, 45};
    static constexpr int kSteady = 50;
    std::vector<int> sizes;
    int total = 0;
    std::size_t index = 0;
    while (total < levels) {
        const int planned = index < std::size(kOpening) ? kOpening[index] : kSteady;
        const int size = std::min(planned, levels - total);
        // A stub at the end joins the scenery before it.
        if (size * 2 < planned && !sizes.empty()) {
            sizes.back() += size;
        } else {
            sizes.push_back(size);
        }
        total += size;
        ++index;
    }
    return sizes;
}

Generator::Generator(const Lexicon& lexicon, GeneratorOptions options)
    : m_lexicon(lexicon), m_options(options), m_rng(options.seed)
{
}

// Prepares the order in which NextLevel uses up letter sets. Each set is judged by its best-ranked
// full-length word, whose penalty step times 100 is added to a random 0 to 149. The steps thus
// cover 0-149, 100-249 and 200-349: neighbouring steps mix, but the least familiar sets never come
// before the most familiar ones.
void Generator::BuildPools()
{
    // One slot more than the longest length, so that a letter count can serve directly as the
    // index.
    m_pools.assign(Lexicon::kMaxLength + 1, Pool{});
    for (int length = Lexicon::kMinLength; length <= Lexicon::kMaxLength; ++length) {
        struct Entry {
            std::uint64_t order;
            std::string key;
        };
        std::vector<Entry> entries;
        for (const std::string& key : m_lexicon.AnswerKeys(static_cast<std::size_t>(length))) {
            int best = INT_MAX;
            for (const std::string& word : *m_lexicon.AnswersWithKey(key)) {
                best = std::min(best, m_lexicon.AnswerRank(word));
            }
            // The most familiar full-length words come first, loosely mixed so bands don't feel sorted.
            entries.push_back({static_cast<std::uint64_t>(RankPenalty(best)) * 100 + m_rng.Below(150), key});
        }
        // Equal orders are settled by key, since std::sort promises nothing about ties and the
        // result should depend on the draws alone.
        std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            return a.order != b.order ? a.order < b.order : a.key < b.key;
        });
        for (Entry& e : entries) {
            m_pools[static_cast<std::size_t>(length)].keys.push_back(std::move(e.key));
        }
    }
}

// Fills out with the main sceneries and then the daily list. On failure it returns false, and out
// keeps the sceneries finished so far. Pools, used keys and outlines start afresh on each call,
// but m_rng runs on, so a second call on the same object does not start from the seed again.
bool Generator::Generate(Catalogue* out, std::string* error)
{
    BuildPools();
    m_usedKeys.clear();
    m_recentShapes.clear();
    *out = Catalogue{};
    const std::vector<int> sizes = ScenerySizes(m_options.levels);
    int level = 1;
    for (std::size_t s = 0; s < sizes.size(); ++s) {
        GeneratedScenery scenery;
        scenery.id = static_cast<int>(s) + 1;
        // Designs, themes and encouragement backgrounds each cycle on their own: the thirteenth
        // scenery wears the first design again, while themes alternate between 0 and 1.
        const SceneryDesign& design = kSceneryDesigns[s % kSceneryDesigns.size()];
        scenery.name = std::string(design.name);
        scenery.bgColor = std::string(design.bgColor);
        scenery.themeId = static_cast<int>(s % 2);
        scenery.enBgIndex = std::to_string(s % kEncouragementBackgrounds);
        for (int k = 0; k < sizes[s]; ++k, ++level) {
            std::optional<GeneratedLevel> built;
            if (level == 1) {
                built = TutorialLevel();
                        } else {
                LevelShape shape = MainShape(level, m_rng);
                built = NextLevel(shape);
            }
            if (!built) {
                if (error) {
                    *error = "no letter set left for level " + std::to_string(level);
                }
                return false;
            }
            built->level = level;
            built->sceneryId = scenery.id;
            // Has to happen for the tutorial too, so that level 2 is already compared with its
            // outline.
            RememberShape(GridShape(built->layout));
            scenery.levels.push_back(std::move(*built));
        }
        out->sceneries.push_back(std::move(scenery));
    }

    GeneratedScenery& daily = out->daily;
    daily.id = 1;
    daily.name = "daily";
    daily.themeId = 0;
    daily.bgColor = "#ffffff";
    daily.enBgIndex = "0";
    for (int day = 1; day <= m_options.dailyLevels; ++day) {
        // The used keys are not cleared after the main levels, which keeps a daily puzzle from
        // reusing a main level's letters. Large main catalogues therefore leave fewer letter sets
        // for these.
        std::optional<GeneratedLevel> built = NextLevel(DailyShape(day, m_rng));
        if (!built) {
            if (error) {
                *error = "no letter set left for daily puzzle " + std::to_string(day);
            }
            return false;
        }
        built->level = day;
        built->sceneryId = 1;
        RememberShape(GridShape(built->layout));
        daily.levels.push_back(std::move(*built));
    }
    return true;
}

std::optional<GeneratedLevel> Generator::TutorialLevel()
{
    // Fixed rather than generated: the first-level guide and stored progress of level 1 rely on it.
    GeneratedLevel level;
    std::optional<AnswerLayout> layout = ParseLayout(kTutorialLayout, nullptr);
    if (!layout) {
        return std::nullopt;
    }
    level.layout = std::move(*layout);
    level.letters = kTutorialLetters;
    level.aloneAnswer = kTutorialAnswer;
    const std::string key = SortedLetters(level.letters);
    // The words on the grid are taken out, so a word never counts as both an answer and a bonus
    // word.
    for (const std::string& word : m_lexicon.BonusFrom(key)) {
        const bool answer = std::any_of(level.layout.answers.begin(), level.layout.answers.end(),
                                        [&](const AnswerInfo& a) { return a.answer == word; });
        if (!answer) {
            level.extra.push_back(word);
        }
    }
    // The tutorial's letters did not come from a pool, so they are recorded here to stop NextLevel
    // from drawing them later.
    m_usedKeys.insert(key);
    return level;
}

bool Generator::IsRecentShape(const std::string& shape) const
{
    return std::find(m_recentShapes.begin(), m_recentShapes.end(), shape) != m_recentShapes.end();
}

// Keeps a sliding window of the latest outlines: after the fifth is added, the oldest drops out
// and four remain.
void Generator::RememberShape(std::string shape)
{
    m_recentShapes.push_back(std::move(shape));
    if (m_recentShapes.size() > kShapeMemory) {
        m_recentShapes.pop_front();
    }
}

// Draws letter sets until one gives a playable level. For 6 wanted letters it tries the pools for
// 6, 7, 8 and up to the maximum, then 5 and downwards; only the letter count changes, while answer
// counts, box and rank limit stay as wanted. An empty result means that every pool it may use has
// run dry.
std::optional<GeneratedLevel> Generator::NextLevel(const LevelShape& wanted)
{
    // The wanted letter count first, then larger, then smaller sets if a pool runs dry.
    std::vector<int> counts{wanted.letters};
    for (int n = wanted.letters + 1; n <= Lexicon::kMaxLength; ++n) {
        counts.push_back(n);
    }
    for (int n = wanted.letters - 1; n >= Lexicon::kMinLength; --n) {
        counts.push_back(n);
    }
    for (int letters : counts) {
        Pool& pool = m_pools[static_cast<std::size_t>(letters)];
        LevelShape shape = wanted;
        shape.letters = letters;
        while (pool.next < pool.keys.size()) {
            // The position moves on even if the set then fails, so a rejected set is not tried
            // again for a later level with other limits. This bounds the total work by the size of
            // the pools.
            const std::string& key = pool.keys[pool.next++];
            if (m_usedKeys.count(key) != 0) {
                continue;
            }
            std::optional<GeneratedLevel> level = BuildLevel(key, shape);
            if (level) {
                m_usedKeys.insert(key);
                return level;
            }
        }
    }
    return std::nullopt;
}

// Turns one letter set into a level, or returns nothing if its words cannot fill the shape. Forced
// answers, when given, replace the lexicon's choice and are used in the order they come.
std::optional<GeneratedLevel> Generator::BuildLevel(const std::string& key, const LevelShape& shape,
                                                     const std::vector<std::string>& forcedAnswers)
{
    std::vector<std::string> priority;
    if (!forcedAnswers.empty()) {
        priority = forcedAnswers;
    } else {
        const std::size_t length = key.size();
        std::vector<std::string> full;
        struct Scored {
            int score;
            std::string word;
        };
        std::vector<Scored> others;
        for (const std::string& word : m_lexicon.AnswersFrom(key)) {
            const int rank = m_lexicon.AnswerRank(word);
            if (word.size() == length) {
                full.push_back(word);
            }
            // A full-length word gets in whatever its rank, since the level needs at least one.
            // Lower scores come first: a five-letter word of rank 10 scores -10 to -1 and a
            // three-letter word of rank 35 scores 10 to 19, while closer cases can swap places.
            if (word.size() == length || rank <= shape.maxRank) {
                // Common words first, longer ones a little sooner, with some chance.
                const int score = RankPenalty(rank) * 8 + static_cast<int>(m_rng.Below(10)) -
                                  2 * static_cast<int>(word.size());
                others.push_back({score, word});
            }
        }
        if (full.empty()) {
            return std::nullopt;
        }
        std::stable_sort(full.begin(), full.end(), [&](const std::string& a, const std::string& b) {
            return m_lexicon.AnswerRank(a) < m_lexicon.AnswerRank(b);
        });
        // The most familiar full-length word leads the list, and BuildLayout always places the
        // first word, so a level built this way contains an answer that uses all its letters.
        // Other full-length words compete by score, and the leader is skipped below so it isn't
        // listed twice.
        priority.push_back(full.front());
        std::stable_sort(others.begin(), others.end(), [](const Scored& a, const Scored& b) {
            return a.score != b.score ? a.score < b.score : a.word < b.word;
        });
        for (Scored& s : others) {
            if (s.word != priority.front()) {
                priority.push_back(std::move(s.word));
            }
        }
    }
    // Saves the layout attempts when even placing every word would fall short of the minimum.
    if (static_cast<int>(priority.size()) < shape.minAnswers) {
        return std::nullopt;
    }
    std::optional<AnswerLayout> layout = BuildLayout(priority, shape);
    if (!layout || static_cast<int>(layout->answers.size()) < shape.minAnswers || !GridFaults(*layout).empty()) {
        return std::nullopt;
    }

    GeneratedLevel level;
    level.layout = std::move(*layout);
    std::set<std::string> answers;
    std::size_t longest = 0;
    for (const AnswerInfo& a : level.layout.answers) {
        answers.insert(a.answer);
        longest = std::max(longest, a.answer.size());
    }
    for (const std::string& word : m_lexicon.BonusFrom(key)) {
        if (answers.count(word) == 0) {
            level.extra.push_back(word);
        }
    }
    // Scrambled so the wheel never reads as a word; answers must never show, bonus words preferably not.
    std::string letters = key;
    bool good = false;
    // Up to 64 shuffles look for an order that is neither an answer nor a bonus word. At least one
    // always runs, because the key itself is in sorted order.
    for (int tries = 0; tries < 64 && !good; ++tries) {
        m_rng.Shuffle(letters);
        good = answers.count(letters) == 0 && !m_lexicon.IsBonus(letters);
    }
    // Reached with an answer still showing only if the first round failed, and now a bonus word is
    // tolerated. If 256 more shuffles still show an answer, the set is given up and NextLevel goes
    // on to the next one.
    for (int tries = 0; tries < 256 && answers.count(letters) != 0; ++tries) {
        m_rng.Shuffle(letters);
    }
    if (answers.count(letters) != 0) {
        return std::nullopt;
    }
    level.letters = letters;
    // The coin word is one of the shorter answers, so the long words keep their own celebration.
    std::vector<std::string> alone;
    for (const AnswerInfo& a : level.layout.answers) {
        if (a.answer.size() < longest) {
            alone.push_back(a.answer);
        }
    }
    // When all the answers are equally long, none is shorter than the longest, so any of them may
    // be chosen.
    if (alone.empty()) {
        for (const AnswerInfo& a : level.layout.answers) {
            alone.push_back(a.answer);
        }
    }
    level.aloneAnswer = alone[static_cast<std::size_t>(m_rng.Below(alone.size()))];
    return level;
}

// Tries up to ten greedy arrangements and keeps the best-scoring one. The first word is fixed and
// placed first, so priority must not be empty. The result is empty if no attempt reaches
// minAnswers.
std::optional<AnswerLayout> Generator::BuildLayout(const std::vector<std::string>& priority, const LevelShape& shape)
{
    constexpr int kAttempts = 10;
    const std::size_t n = priority.size();
    std::optional<AnswerLayout> best;
    long bestScore = LONG_MIN;
    bool bestRepeated = false;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::vector<std::string> order = priority;
        if (attempt > 0 && n > 2) {
            // Loosen the priority order a little on each further attempt.
            std::vector<std::pair<std::uint64_t, std::string>> keyed;
            // On attempt 1 the second word gets 4 to 10 and the third 8 to 14, so only near
            // neighbours can swap. By attempt 9 the random part reaches 30, enough for a word to
            // fall behind others up to seven places after it.
            for (std::size_t i = 1; i < n; ++i) {
                keyed.emplace_back(i * 4 + m_rng.Below(4 + 3 * static_cast<std::uint64_t>(attempt)), order[i]);
            }
            std::stable_sort(keyed.begin(), keyed.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            for (std::size_t i = 1; i < n; ++i) {
                order[i] = std::move(keyed[i - 1].second);
            }
        }
        GridBuilder grid;
        // Attempts 3 and 7 start with a vertical word to vary the outline, unless the letters
        // would not fit the height.
        const bool firstAcross = attempt % 4 != 3 || shape.letters > shape.maxHeight;
        grid.PlaceFirst(order[0], firstAcross);
        std::vector<bool> placed(n, false);
        placed[0] = true;
        long priorityCost = 0;
        bool progress = true;
        const auto target = static_cast<std::size_t>(shape.targetAnswers);
        // Goes over the list again as long as a pass places something, because a word without a
        // spot earlier may cross one that was added since. It ends at the target or when a whole
        // pass adds nothing.
        while (progress && grid.WordCount() < target) {
            progress = false;
            for (std::size_t i = 1; i < n && grid.WordCount() < target; ++i) {
                if (placed[i]) {
                    continue;
                }
                const auto spots = grid.Spots(order[i], shape.maxWidth, shape.maxHeight);
                if (spots.empty()) {
                    continue;
                }
                // Each spot is rated by its crossings, by how much it enlarges the grid and by how
                // far that is from square. On a 5x3 grid, one crossing that leaves the size alone
                // gives 6 - 0 - 6 = 0, and one that makes it 5x4 gives 6 - 5 - 3 = -2, so the
                // small random part can still reverse the two.
                const int area = grid.Width() * grid.Height();
                long bestSpotScore = LONG_MIN;
                const GridBuilder::Spot* chosen = nullptr;
                for (const auto& spot : spots) {
                    int w = 0;
                    int h = 0;
                    grid.SizeWith(order[i], spot.horizontal, spot.row, spot.col, &w, &h);
                    // Later attempts wander further from the most compact spot, so small grids find other outlines.
                    const long score = spot.crossings * 6L - (w * h - area) - 3L * std::abs(w - h) +
                                       static_cast<long>(m_rng.Below(4 + 2 * static_cast<std::uint64_t>(attempt)));
                    if (score > bestSpotScore) {
                        bestSpotScore = score;
                        chosen = &spot;
                    }
                }
                grid.Place(order[i], chosen->horizontal, chosen->row, chosen->col);
                placed[i] = true;
                // Adds up positions in this attempt's order, so between otherwise equal grids the
                // one using earlier words wins.
                priorityCost += static_cast<long>(i);
                progress = true;
            }
        }
        const int count = static_cast<int>(grid.WordCount());
        if (count < shape.minAnswers) {
            continue;
        }
        const int w = grid.Width();
        const int h = grid.Height();
        AnswerLayout layout = grid.ToLayout();
        const bool repeated = IsRecentShape(GridShape(layout));
        // The thousand points per answer outweigh the rest in ordinary grids. Five answers, 6
        // crossings, a 7x6 grid and a priority cost of 10 give 5000 + 48 - 42 - 4 - 10 = 4992, or
        // 4392 with a recent outline, which still beats a similar grid of four answers.
        const long score = std::min(count, shape.targetAnswers) * 1000L + grid.Crossings() * 8L - w * h -
                           4L * std::abs(w - h) - priorityCost - (repeated ? kRepeatedShapeCost : 0);
        if (score > bestScore) {
            bestScore = score;
            best = std::move(layout);
            bestRepeated = repeated;
        }
        // Stops early once at least four attempts have run, this one has met the target and the
        // best grid has a fresh outline. Otherwise the remaining attempts go on looking for
        // another outline.
        if (count >= shape.targetAnswers && attempt >= 3 && !bestRepeated) {
            break;
        }
    }
    return best;
}

// Wraps the sceneries in a single country. The country's lastLevel is the final level of the last
// scenery that has any, while each scenery carries the number of its own final level.
std::string MainCatalogueJson(const Catalogue& catalogue)
{
    int last = 0;
    for (const auto& scenery : catalogue.sceneries) {
        if (!scenery.levels.empty()) {
            last = scenery.levels.back().level;
        }
    }
    std::string text = "{\"countryList\":[{\"lastLevel\":" + std::to_string(last) + ",\"sceneryList\":[\n";
    for (std::size_t i = 0; i < catalogue.sceneries.size(); ++i) {
        const auto& scenery = catalogue.sceneries[i];
        text += SceneryJson(scenery, scenery.levels.empty() ? 0 : scenery.levels.back().level);
        text += i + 1 < catalogue.sceneries.size() ? ",\n" : "\n";
    }
    text += "]}]}\n";
    return text;
}

// The daily list is one bare scenery object without the country wrapper, and its level numbers are
// days.
std::string DailyCatalogueJson(const Catalogue& catalogue)
{
    const auto& daily = catalogue.daily;
    return SceneryJson(daily, daily.levels.empty() ? 0 : daily.levels.back().level) + "\n";
}

// Lists level and amount pairs for each cash version, separated by '|', with '#' between versions.
// The text begins "2|2.0|4|2.0" and the second version "2|4.0". In cents the segments give 1000 +
// 800 + 750 + 600 + 750 + 1100 = 5000, so changing a range, step or amount means balancing the
// others.
std::string CashTable()
{
    struct Segment {
        int from;
        int to;
        int step;
        int cents;
    };
    // Generous steps early, sparse ones later; amounts of version 0 add up to 50.
    static constexpr Segment kSegments[] = {
        {2, 10, 2, 200},     {15, 50, 5, 100},     {60, 200, 10, 50},
        {225, 500, 25, 50},  {550, 1000, 50, 75},  {1100, 3000, 100, 55},
    };
    std::string text;
    for (std::size_t version = 0; version < kCashTotals.size(); ++version) {
        // Whole-number division, so each total has to be a multiple of the first; here the scales
        // are 1 and 2.
        const int scale = kCashTotals[version] / kCashTotals[0];
        if (version > 0) {
            text += "#";
        }
        // Starts over for each version so that no '|' follows the '#'.
        bool first = true;
        for (const Segment& seg : kSegments) {
            for (int level = seg.from; level <= seg.to; level += seg.step) {
                if (!first) {
                    text.push_back('|');
                }
                text += std::to_string(level);
                text.push_back('|');
                text += FormatAmount(seg.cents * scale);
                first = false;
            }
        }
    }
    return text;
}

// Writes the files one after another and stops at the first failure, so the files before it stay
// written.
bool WriteCatalogue(const Catalogue& catalogue, const std::string& dir, std::string* error)
{
    const std::filesystem::path root(dir);
    return WriteText(root / "CrossGameLevel" / "game_data_english.json", MainCatalogueJson(catalogue), error) &&
           WriteText(root / "CrossGameLevel" / "base.txt", CashTable(), error) &&
           WriteText(root / "DailyGameLevel" / "game_daily.json", DailyCatalogueJson(catalogue), error);
}

} // namespace levelgen
