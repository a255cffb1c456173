/*
 * Loads, checks and changes the level's record, which lives in the board's m_levelHistory. Get
 * only returns a record and does not place it there; until the board holds one, the saving methods
 * below return without effect. Each change edits the record in place and then passes through Save,
 * which writes the whole record as JSON.
 */
#include "puzzle/BoardProgress.h"

#include "core/Timer.h"
#include "puzzle/WordRegionBase.h"

LevelHistory BoardProgress::Get() {
    WordRegionBase& b = m_board;
    const std::string text = b.GetLevelHistoryString();
    if (!text.empty()) {
        // Text that does not parse and a record of another level are treated alike: both lead to a
        // fresh start.
        if (auto stored = LevelHistory::FromJson(text); stored && !b.CheckLevelChange(*stored)) {
            b.m_IsFirstEnterLevel = false;
            return *stored;
        }
    }
    b.m_IsFirstEnterLevel = true;
    LevelHistory fresh(b.m_gameLevel.level, b.m_gameLevel.letterString, b.m_gameLevel.answerLayout);
    // The record held now belongs to an earlier level (or there is none): store no record, so a stale one
    // never lands under this level's key. The fresh record reaches storage with its first change.
    b.m_levelHistory.reset();
    Save();
    return fresh;
}

// One difference is enough: the same level number with a changed layout still discards the record,
// since saved letter positions would no longer fit.
bool BoardProgress::IsChanged(const LevelHistory& h) const {
    const GameLevel& level = m_board.m_gameLevel;
    return h.answerLayout.empty() || h.letterString.empty() || h.level != level.level ||
           h.letterString != level.letterString || h.answerLayout != level.answerLayout;
}

void BoardProgress::Save() {
    WordRegionBase& b = m_board;
    const std::string text = b.m_levelHistory ? b.m_levelHistory->ToJson() : std::string();
    if (Timer* countdown = b.timer.Get()) {
        if (text.empty()) countdown->Pause();
        else {
            // An earlier save without a record may have paused the countdown, so it is resumed
            // before it is restarted.
            countdown->Resume();
            countdown->Restart();
        }
    }
    b.OnSaveLevelHistory(text);
}

// For "CAT", -1 marks 0, 1 and 2, while 1 marks only the A. The index is not checked against the
// word's length.
void BoardProgress::SaveAnswerWord(const std::string& answerWord, int index) {
    auto& record = m_board.m_levelHistory;
    if (!record) return;
    AnswerHistory& entry = record->answerDic.GetOrAdd(answerWord);
    if (index == -1) {
        for (int i = 0; i < static_cast<int>(answerWord.size()); ++i) entry.AddIndex(i);
    } else {
        entry.AddIndex(index);
    }
    Save();
}

// Here -1 has no special meaning; the index is added as it is.
void BoardProgress::SavePassiveLetter(const std::string& answer, int index) {
    auto& record = m_board.m_levelHistory;
    if (!record) return;
    record->answerDic.GetOrAdd(answer).AddIndex(index);
    Save();
}

// Repeats are not filtered: a word passed twice is stored and counted twice.
void BoardProgress::SaveExtraWord(const std::string& extraWord) {
    auto& record = m_board.m_levelHistory;
    if (!record) return;
    record->extraList.push_back(extraWord);
    Save();
}

int BoardProgress::ExtraWordCount() const {
    const auto& record = m_board.m_levelHistory;
    return record ? static_cast<int>(record->extraList.size()) : 0;
}

int BoardProgress::StarCount() const {
    const auto& record = m_board.m_levelHistory;
    return record ? record->starCount : 0;
}
