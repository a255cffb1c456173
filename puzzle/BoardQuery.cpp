/*
 * Lets tools inspect the current board and play words on it. It keeps no state: each call looks up
 * the board instance again, so it follows scene changes. BoardState only reads, while SwipeWord
 * turns a word into wheel slots, queues pointer events on them and runs engine frames itself.
 */
#include "puzzle/BoardQuery.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Screen.h"
#include "puzzle/LetterCell.h"
#include "puzzle/LineWord.h"
#include "puzzle/Pan.h"
#include "puzzle/TextTipPreview.h"
#include "puzzle/WordRegionBase.h"

using namespace eng;

nlohmann::json BoardQuery::BoardState() {
    WordRegionBase* board = WordRegionBase::Instance();
    // Becomes a JSON null, which callers can tell from the object returned for a board.
    if (!board) return nullptr;
    nlohmann::json j;
    j["type"] = board->BoardType();
    j["level"] = board->GetGameLevel();
    j["state"] = GameStateName(board->CurGameState);
    j["wheel"] = WheelLetters();
    TextTipPreview* preview = TextTipPreview::Instance();
    j["preview"] = preview ? preview->GetText() : std::string();
    nlohmann::json answers = nlohmann::json::array();
    for (LineWord* word : board->GetLineWords()) {
        nlohmann::json a;
        a["answer"] = word->Answer;
        a["found"] = word->IsDataShow;
        a["shown"] = word->IsShow;
        a["alone"] = word->IsAloneAnswer;
        nlohmann::json revealed = nlohmann::json::array(), displayed = nlohmann::json::array();
        nlohmann::json crossings = nlohmann::json::array(), cells = nlohmann::json::array();
        for (int i = 0; i < word->CellCount(); ++i) {
            LetterCell* cell = word->GetCell(i);
            // A missing cell is skipped, so "cells" can be shorter than the word. The other lists
            // hold letter positions and stay correct.
            if (!cell) continue;
            if (cell->IsDataShow) revealed.push_back(i);
            if (cell->IsShow) displayed.push_back(i);
            if (board->CheckIsOverlapIntVector2(cell->V2Index)) crossings.push_back(i);
            cells.push_back({cell->V2Index.x, cell->V2Index.y});
        }
        a["revealed"] = revealed;
        a["displayed"] = displayed;
        a["crossings"] = crossings;
        a["cells"] = cells;
        answers.push_back(a);
    }
    j["answers"] = answers;
    // Coins of the alone answer still standing on the grid, unpaid.
    int coins = 0;
    for (LineWord* word : board->GetLineWords())
        for (int i = 0; i < word->CellCount(); ++i)
            if (LetterCell* cell = word->GetCell(i); cell && cell->CarriesCoin() && !cell->CoinPaid()) ++coins;
    j["coins_on_grid"] = coins;
    j["found_words"] = board->GetAllFindWords();
    // The record may be missing, in which case the bonus list is empty rather than null.
    const LevelHistory* history = board->CurrentLevelHistory();
    j["bonus_found"] = history ? history->extraList : std::vector<std::string>{};
    j["errors"] = board->ErrorNum();
    return j;
}

std::string BoardQuery::WheelLetters() {
    WordRegionBase* board = WordRegionBase::Instance();
    Pan* pan = board ? board->GetPan() : nullptr;
    return pan ? pan->SlotLetters() : std::string();
}

// Takes the first free slot for each letter. On the wheel "ALBL", "ball" gives slots 2, 0, 1, 3:
// the second L passes over the used slot 1. On failure `slots` keeps the letters matched so far;
// an empty word succeeds with no slots.
bool BoardQuery::SlotsForWord(const std::string& word, std::vector<int>& slots, std::string* error) {
    const std::string wheel = WheelLetters();
    std::vector<bool> used(wheel.size(), false);
    slots.clear();
    for (char c : word) {
        // Only a to z are raised to upper case; other characters must match the wheel exactly.
        const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        int found = -1;
        for (size_t k = 0; k < wheel.size(); ++k)
            if (!used[k] && wheel[k] == upper) {
                found = static_cast<int>(k);
                break;
            }
        if (found < 0) {
            if (error) *error = std::string("letter '") + upper + "' of " + word + " is not on the wheel (" + wheel + ")";
            return false;
        }
        used[static_cast<size_t>(found)] = true;
        slots.push_back(found);
    }
    return true;
}

// True means the swipe was carried out, not that the board accepted the word. Four letters at
// three frames each run 13 frames: 12 for the press and moves, one for the release.
bool BoardQuery::SwipeWord(const std::string& word, std::string* error, int framesPerLetter) {
    WordRegionBase* board = WordRegionBase::Instance();
    Pan* pan = board ? board->GetPan() : nullptr;
    if (!pan) {
        if (error) *error = "swipe: there is no board with a wheel in this scene";
        return false;
    }
    // SlotsForWord would accept an empty word, and front() on the empty slots below would be
    // undefined.
    if (word.empty()) {
        if (error) *error = "swipe: no word given";
        return false;
    }
    std::vector<int> slots;
    if (!SlotsForWord(word, slots, error)) return false;
    // Worked out anew for each event, so a slot's position is read after the frames already run.
    auto at = [pan](int slot) { return Screen::WorldToLayout(pan->SlotWorldPosition(slot).xy()); };
    auto frames = [](int n) {
        for (int i = 0; i < n; ++i) Engine::Get().RunFrame();
    };
    // Zero or a negative count becomes 1, so at least one frame runs between two pointer events.
    const int step = framesPerLetter < 1 ? 1 : framesPerLetter;
    Input::QueuePointer(Input::PointerAction::Down, at(slots.front()));
    frames(step);
    for (size_t i = 1; i < slots.size(); ++i) {
        Input::QueuePointer(Input::PointerAction::Move, at(slots[i]));
        frames(step);
    }
    Input::QueuePointer(Input::PointerAction::Up, at(slots.back()));
    frames(1);
    return true;
}
