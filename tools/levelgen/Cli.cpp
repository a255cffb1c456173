/*
 * Turns command-line arguments into one of two runs and reports the result through the two streams
 * it is given. RunCli first reads the arguments, so options and files may come in any order, and
 * then either checks the listed files or loads the word lists, generates a catalogue, writes it
 * and prints a summary of the difficulty curve. Exit code 0 means success or help, 1 means that
 * faults were found or that generating or writing failed, and 2 means bad arguments or word lists
 * that would not load.
 */
#include "tools/levelgen/Cli.h"

#include "tools/levelgen/Checker.h"
#include "tools/levelgen/Generator.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <ostream>

#ifndef LEVELGEN_DATA_DIR
// The build may define its own path; a relative one like this is resolved against the working
// directory.
#define LEVELGEN_DATA_DIR "tools/levelgen"
#endif
#ifndef LEVELGEN_GLOSSARY
#define LEVELGEN_GLOSSARY "server/dictionary/glossary.tsv"
#endif

namespace levelgen {

namespace {

constexpr const char* kUsage =
    "usage: levelgen [--seed N] [--out DIR] [--levels N] [--daily N] [--scowl DIR] [--blocklist FILE] [--weak FILE]\n"
    "                [--wordnet DIR] [--glossary FILE]\n"
    "       levelgen --check [--words] [--scowl DIR] [--wordnet DIR] [--glossary FILE] FILE...\n";

// Accepts a whole number of zero or more. stoll alone would read "12x" as 12, so the characters
// used must equal the length, and 2 against 3 fails. Empty text and values too large for long long
// make stoll throw, which also ends as false. *out may already hold a rejected value such as -5,
// so it counts only after true.
bool ParseNumber(const std::string& text, long long* out)
{
    try {
        std::size_t used = 0;
        *out = std::stoll(text, &used);
        return used == text.size() && *out >= 0;
    } catch (const std::exception&) {
        return false;
    }
}

struct Summary {
    int levels = 0;
    // Both minimums start high so that std::min takes the first level's count.
    int minLetters = 99;
    int maxLetters = 0;
    int answers = 0;
    int minAnswers = 99;
    int maxAnswers = 0;
    int maxWidth = 0;
    int maxHeight = 0;
};

void PrintCurve(const Catalogue& catalogue, std::ostream& out)
{
    // Starts of the printed ranges, ascending because the loop below keeps the last edge a level
    // reaches: level 20 passes 1, 2, 4 and 15 and lands in 15. The edges from 2 to 1301 match the
    // starts of the generator's bands, and 2001 and 2501 split the last band further, so a change
    // to the bands belongs here too.
    static constexpr int kEdges[] = {1, 2, 4, 15, 121, 451, 1301, 2001, 2501, 1 << 30};
    std::map<int, Summary> ranges;
    for (const auto& scenery : catalogue.sceneries) {
        for (const auto& level : scenery.levels) {
            int edge = 0;
            for (int e : kEdges) {
                if (level.level >= e) {
                    edge = e;
                }
            }
            Summary& s = ranges[edge];
            const int letters = static_cast<int>(level.letters.size());
            const int answers = static_cast<int>(level.layout.answers.size());
            ++s.levels;
            s.minLetters = std::min(s.minLetters, letters);
            s.maxLetters = std::max(s.maxLetters, letters);
            s.answers += answers;
            s.minAnswers = std::min(s.minAnswers, answers);
            s.maxAnswers = std::max(s.maxAnswers, answers);
            s.maxWidth = std::max(s.maxWidth, level.layout.width);
            s.maxHeight = std::max(s.maxHeight, level.layout.height);
        }
    }
    out << "levels       letters  answers(avg)   largest grid\n";
    for (const auto& [edge, s] : ranges) {
        // Relies on levels being numbered without gaps: with 30 levels, range 15 holds 16 of them
        // and prints as 15-30.
        const int last = edge + s.levels - 1;
        char line[160];
        // A range exists only once a level has been counted in it, so the average never divides by
        // zero.
        std::snprintf(line, sizeof line, "%5d-%-5d  %d-%d      %2d-%-2d (%4.1f)     %dx%d\n", edge, last, s.minLetters,
                      s.maxLetters, s.minAnswers, s.maxAnswers, static_cast<double>(s.answers) / s.levels, s.maxWidth,
                      s.maxHeight);
        out << line;
    }
}

} // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    bool check = false;
    bool words = false;
    GeneratorOptions options;
    LexiconSources sources;
    sources.blockListPath = std::string(LEVELGEN_DATA_DIR) + "/blocklist.txt";
    sources.weakListPath = std::string(LEVELGEN_DATA_DIR) + "/weak_answers.txt";
    sources.wordnetDir = WordNetGate::kDefaultDir;
    sources.glossaryPath = LEVELGEN_GLOSSARY;
    std::string outDir;
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument as the option's value and moves i past it, so the main loop
        // doesn't read it again as an option or file. The value is taken even if it starts with a
        // dash. arg stays bound to the option itself, which lets later messages still name it.
        auto value = [&](std::string* into) {
            if (i + 1 >= args.size()) {
                err << "levelgen: " << arg << " needs a value\n" << kUsage;
                return false;
            }
            *into = args[++i];
            return true;
        };
        auto number = [&](long long* into) {
            std::string text;
            if (!value(&text)) {
                return false;
            }
            if (!ParseNumber(text, into)) {
                err << "levelgen: " << arg << " needs a non-negative number, got '" << text << "'\n";
                return false;
            }
            return true;
        };
        long long n = 0;
        if (arg == "--check") {
            check = true;
        } else if (arg == "--words") {
            words = true;
        } else if (arg == "--seed") {
            if (!number(&n)) {
                return 2;
            }
            options.seed = static_cast<std::uint64_t>(n);
        } else if (arg == "--levels") {
            // At least one level is required, while --daily accepts 0 and then yields no daily
            // puzzles.
            if (!number(&n) || n < 1) {
                return 2;
            }
            options.levels = static_cast<int>(n);
        } else if (arg == "--daily") {
            if (!number(&n)) {
                return 2;
            }
            options.dailyLevels = static_cast<int>(n);
        } else if (arg == "--out") {
            if (!value(&outDir)) {
                return 2;
            }
        } else if (arg == "--scowl") {
            if (!value(&sources.scowlDir)) {
                return 2;
            }
        } else if (arg == "--blocklist") {
            if (!value(&sources.blockListPath)) {
                return 2;
            }
        } else if (arg == "--weak") {
            if (!value(&sources.weakListPath)) {
                return 2;
            }
        } else if (arg == "--wordnet") {
            if (!value(&sources.wordnetDir)) {
                return 2;
            }
        } else if (arg == "--glossary") {
            if (!value(&sources.glossaryPath)) {
                return 2;
            }
        } else if (arg == "--help" || arg == "-h") {
            // Help ends the run as soon as it is reached, so a bad option before it still gives
            // exit code 2.
            out << kUsage;
            return 0;
        } else if (!arg.empty() && arg[0] == '-') {
            err << "levelgen: unknown option " << arg << "\n" << kUsage;
            return 2;
        } else {
            files.push_back(arg);
        }
    }

    Lexicon lexicon;
    std::string error;
    if (check) {
        if (files.empty()) {
            err << "levelgen: --check needs at least one file\n" << kUsage;
            return 2;
        }
        // Without --words the lists are not read at all, and the checker gets a null lexicon.
        if (words && !lexicon.Load(sources, &error)) {
            err << "levelgen: " << error << "\n";
            return 2;
        }
        Checker checker(words ? &lexicon : nullptr);
        for (const std::string& file : files) {
            checker.CheckFile(file);
        }
        // Has to follow the last CheckFile, because it compares main and daily letters across
        // files, in whatever order they were listed.
        checker.Finish();
        for (const std::string& fault : checker.Faults()) {
            out << fault << "\n";
        }
        if (!checker.Faults().empty()) {
            out << checker.Faults().size() << " fault(s)\n";
            return 1;
        }
        out << "ok: " << files.size() << " file(s), " << checker.LevelsChecked() << " level(s)\n";
        return 0;
    }

    // Generating takes no file arguments, so a stray one gets the usage text, just like a missing
    // --out.
    if (outDir.empty() || !files.empty()) {
        err << kUsage;
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    if (!lexicon.Load(sources, &error)) {
        err << "levelgen: " << error << "\n";
        return 2;
    }
    const auto loaded = std::chrono::steady_clock::now();
    Catalogue catalogue;
    Generator generator(lexicon, options);
    // Writing starts only after the whole catalogue has been generated, and whichever step fails
    // leaves its reason in error.
    if (!generator.Generate(&catalogue, &error) || !WriteCatalogue(catalogue, outDir, &error)) {
        err << "levelgen: " << error << "\n";
        return 1;
    }
    const auto done = std::chrono::steady_clock::now();
    using Ms = std::chrono::milliseconds;
    out << "words: " << lexicon.AnswerCount() << " answer, " << lexicon.BonusCount() << " bonus\n";
    out << "levels: " << options.levels << " in " << catalogue.sceneries.size() << " sceneries, daily "
        << catalogue.daily.levels.size() << "\n";
    PrintCurve(catalogue, out);
    // The generation time includes writing the files, since done is taken after WriteCatalogue.
    out << "time: lists " << std::chrono::duration_cast<Ms>(loaded - start).count() << " ms, generation "
        << std::chrono::duration_cast<Ms>(done - loaded).count() << " ms\n";
    return 0;
}

} // namespace levelgen
