/*
 * Turns the text left in the preview into an outcome on the board. JudgePreview filters out empty,
 * one-letter and too short input and passes the rest in lower case to the board's CheckAnswer.
 * Lookup classifies a word through three flags, and React picks one outcome from them. New words
 * are handled in two stages: sound and letter positions at once, then saving and letter flights in
 * a callback given to the preview's fade. That callback holds Ref handles and checks them, since
 * the board may be gone by the time it runs.
 */
#include "puzzle/AnswerJudge.h"

#include <algorithm>

#include "core/ExtensionMethod.h"
#include "core/GameDefine.h"
#include "core/GameManager.h"
#include "core/MessagePanel.h"
#include "data/AudioModule.h"
#include "data/PlayerDataModule.h"
#include "engine/util/Log.h"
#include "puzzle/LineWord.h"
#include "puzzle/Pan.h"
#include "puzzle/TextTipPreview.h"
#include "puzzle/WordRegionBase.h"

using namespace eng;

namespace {
// Changes only A to Z and leaves other bytes as they are, so the result does not depend on the
// locale.
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}
void PlaySound(const char* name) { AudioModule::Instance().PlayAudioEffect(name); }
} // namespace

void AnswerJudge::JudgePreview() {
    TextTipPreview* preview = m_board.m_TextPreview.Get();
    const std::string text = preview ? preview->GetText() : std::string();
    // A missing preview also ends here, because its text is taken as empty. Past this point the
    // preview is known to exist, which is why the later branches use it unchecked.
    if (text.empty()) {
        if (GameManager* root = GameManager::Instance()) root->ControllerBtnState(true);
        return;
    }
    // A single letter counts as a tap, not a mistake: m_ErrorNum stays as it is. Two letters fall
    // through to the next check and do count as an error.
    if (text.size() == 1) {
        if (m_board.m_Pan) m_board.m_Pan->ClickNoUseSafe();
        preview->Rest();
        return;
    }
    if (static_cast<int>(text.size()) < WordRegionBase::kMinWordLength) {
        ++m_board.m_ErrorNum;
        PlaySound("word_invalid");
        preview->FadeOut(false, false, false, nullptr);
        return;
    }
    m_board.CheckAnswer(Lower(text));
}

// The caller must pass all three flags as false, since a miss leaves them untouched. An answer
// returns early, so a word that is in both lists is never reported as a bonus word.
void AnswerJudge::Lookup(const std::string& checkWord, bool& isRight, bool& isReapte, bool& isExtra) const {
    if (LineWord* word = m_board.GetLineWord(checkWord)) {
        isRight = true;
        isReapte = word->IsDataShow;
        return;
    }
    const auto& extras = m_board.m_ExtraWords;
    if (std::find(extras.begin(), extras.end(), checkWord) != extras.end()) {
        isExtra = true;
        // Without a level history there is no record to search, so the bonus word counts as new.
        if (m_board.m_levelHistory) {
            const auto& list = m_board.m_levelHistory->extraList;
            isReapte = std::find(list.begin(), list.end(), checkWord) != list.end();
        }
    }
}

void AnswerJudge::React(const std::string& checkWord, bool isRight, bool isReapte, bool isExtra) {
    TextTipPreview* preview = m_board.m_TextPreview.Get();
    if (!isRight && !isExtra) {
        ++m_board.m_ErrorNum;
        Log::Info("CheckAnswer: Error word.");
        PlaySound("word_invalid");
        if (preview) preview->FadeOut(false, false, false, nullptr);
        return;
    }
    // The order of these checks matters: repeated bonus words must leave before the plain isExtra
    // test, or they would be rewarded as new. After both, isReapte can only concern an answer.
    if (isExtra && isReapte) {
        PlaySound("bonus_word_again");
        if (m_board.m_ExtraBtn) ExtensionMethod::DoShakeLocalPosX(m_board.m_ExtraBtn->transform(), 0.64f, 20, 0.6f, nullptr);
        MessagePanel::Show("Bonus word already found");
        if (preview) preview->FadeOut(false, true, true, nullptr);
        return;
    }
    if (isExtra) {
        NewBonusWord(checkWord);
        return;
    }
    if (isReapte) {
        PlaySound("answer_word_again");
        if (LineWord* word = m_board.GetLineWord(checkWord)) word->ShowWordHasFindAni();
        if (preview) preview->FadeOut(true, true, false, nullptr);
        return;
    }
    NewAnswer(checkWord);
}

void AnswerJudge::NewBonusWord(const std::string& checkWord) {
    PlayerDataModule::Instance().UpdateTask(TaskType::DailyTaskBonusWord);
    PlayerDataModule::Instance().UpdateTask(TaskType::WeekTaskBonusWord);
    PlaySound("bonus_word");
    TextTipPreview* preview = m_board.m_TextPreview.Get();
    // Letter positions are taken before the preview pulses.
    std::vector<Vec3> positions = preview ? preview->GetLetterWorldPosition() : std::vector<Vec3>{};
    // The callback may outlive this call, so it captures a Ref and copies of the word and
    // positions instead of the judge or its board reference.
    Ref<WordRegionBase> self(&m_board);
    auto afterPulse = [self, checkWord, positions] {
        WordRegionBase* board = self.Get();
        if (!board) return;
        // Saved before the wheel is checked and the flight starts, so the word is recorded even
        // when nothing can be animated.
        board->SaveExtraWord(checkWord);
        board->AddFindWords(checkWord);
        if (GameDefine::IsFirstFindExtralWord()) GameDefine::SetIsFirstFindExtralWord(false);
        ExtensionMethod::SafeSetActive(board->m_ExtraBtn.Get(), true);
        GameObject* target = board->m_ExtraBtn ? board->m_ExtraBtn.Get() : board->ExtraCountObject();
        if (!board->m_Pan) return;
        board->StartRoutine(board->m_Pan->FlyExtra(board->m_TextFlyParent.Get(), positions, target, checkWord, 0.3f,
                                                   [self] {
                                                       if (WordRegionBase* b = self.Get()) b->RefreshExtraCount();
                                                   }));
    };
    if (preview) preview->FadeOut(false, false, true, afterPulse);
    else afterPulse();
}

void AnswerJudge::NewAnswer(const std::string& checkWord) {
    PlaySound("answer_word");
    TextTipPreview* preview = m_board.m_TextPreview.Get();
    std::vector<Vec3> positions = preview ? preview->GetLetterWorldPosition() : std::vector<Vec3>{};
    Ref<WordRegionBase> self(&m_board);
    // Looked up now and held as a Ref; if the line is gone when the callback runs, the word is
    // neither revealed nor saved.
    Ref<LineWord> wordRef(m_board.GetLineWord(checkWord));
    auto afterPulse = [self, wordRef, checkWord, positions] {
        WordRegionBase* board = self.Get();
        LineWord* found = wordRef.Get();
        if (!board || !found) return;
        found->FindThisAnswer();
        if (board->m_Pan)
            board->StartRoutine(board->m_Pan->FlyAnswer(board->m_TextFlyParent.Get(), positions, found, 0.3f));
        board->SaveAnswerWord(checkWord, -1);
    };
    // The fade runs the callback; without a preview it runs at once, with an empty list of letter
    // positions.
    if (preview) preview->FadeOut(true, false, false, afterPulse);
    else afterPulse();
}
