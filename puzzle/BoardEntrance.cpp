/*
 * Plays the board's entrance and exit, each as two strands side by side: a tween sequence for the
 * side buttons, the wheel and the callback, and a routine that sweeps the cells by column.
 * ParkButtons must run first, since Show and Close slide only the buttons it has recorded. Both
 * sequences are linked to the board's life. Close also keeps its sequence so that
 * RestartExitToComplete can cut it short.
 */
#include "puzzle/BoardEntrance.h"

#include <algorithm>
#include <any>

#include "core/EventManager.h"
#include "core/EventName.h"
#include "core/GameManager.h"
#include "core/IntVector2.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TweenShortcuts.h"
#include "puzzle/Pan.h"
#include "puzzle/WordRegionBase.h"

using namespace eng;

namespace {
constexpr Vec2 kAnimOffset{200, 0};
constexpr Vec2 kAnimMoneyOffset{380, 0};

void ControllerBtnState(bool state) {
    if (GameManager* root = GameManager::Instance()) root->ControllerBtnState(state);
}
} // namespace

// Call it while the buttons stand at rest: the current position is taken as the rest, so a second
// call on parked buttons would record the wrong place. The money button is moved but not recorded,
// so the button tweens in Show and Close leave it out.
void BoardEntrance::ParkButtons() {
    WordRegionBase& b = m_board;
    m_buttonRests.clear();
    auto rest = [this](const Ref<GameObject>& button, Vec2 offset) {
        if (!button) return;
        Vec2 at = button->transform().anchoredPosition;
        m_buttonRests.push_back({button, at, at + offset});
        button->transform().anchoredPosition = at + offset;
    };
    rest(b.m_WatchADBtn, -kAnimOffset);
    rest(b.m_ExtraBtn, -kAnimOffset);
    rest(b.m_ShuffleBtn, -kAnimOffset);
    rest(b.m_RandomBtn, kAnimOffset);
    rest(b.m_CustomHintBtn, kAnimOffset);
    rest(b.m_RocketHintBtn, kAnimOffset);
    if (b.m_MoneyBtn) b.m_MoneyBtn->transform().anchoredPosition = b.m_MoneyBtn->transform().anchoredPosition + kAnimMoneyOffset;
}

Routine BoardEntrance::PopColumns(bool show) {
    WordRegionBase& board = m_board;
    // Spreads 0.3 s over the columns: six columns wait 0.05 s each. The max keeps a board without
    // columns from dividing by zero.
    const float interval = 0.3f / static_cast<float>(std::max(board.m_colNum, 1));
    auto pop = [&board, show](int c) {
        for (int r = 0; r < board.m_rowNum; ++r)
            EventManager::Instance().TriggerEvent(EventName::GAME_PLAY_ONPLAY_CELL_ANIMATION,
                                                  std::vector<std::any>{std::any(IntVector2(r, c)), std::any(show)});
    };
    if (show) {
        for (int c = 0; c < board.m_colNum; ++c) {
            pop(c);
            co_await Seconds{interval};
        }
    } else {
        for (int c = board.m_colNum; c >= 0; --c) {
            pop(c);
            co_await Seconds{interval};
        }
    }
}

Routine BoardEntrance::Show(bool isFromComplete, std::function<void()> Callback) {
    ControllerBtnState(false);
    co_await NextFrame{};
    SequencePtr seq = Tweens::Sequence();
    // Held so that nothing moves while the board's hook below still works with the sequence; Play
    // starts it afterwards.
    seq->Pause();
    seq->SetLink(m_board.gameObject().Life());
    // An empty tween gives the sequence its 0.3 s even when no button was recorded, so the later
    // steps keep their times.
    seq->Insert(0, Tweens::Float(0, 1, 0.3f, [](float) {}));
    for (auto& b : m_buttonRests)
        if (b.button) seq->Insert(0, DoAnchorPos(b.button->transform(), b.rest, 0.3f)->SetEase(Ease::OutBack));
    Ref<Pan> pan = m_board.m_Pan;
    seq->InsertCallback(0.3f, [pan] {
        if (pan) pan->DoScale(true, 0.2f);
    });
    // Leaves the wheel, which starts at 0.3 s and grows for 0.2 s, time to finish before Callback.
    seq->AppendInterval(0.3f);
    seq->AppendCallback([Callback] {
        if (Callback) Callback();
    });
    co_await m_board.OnShowPlayGameUIAniIng(isFromComplete, seq);
    seq->Play();
    co_await PopColumns(true);
    ControllerBtnState(true);
}

Routine BoardEntrance::Close(bool IsToComplete, std::function<void()> Callback) {
    m_board.CurGameState = GameState::CloseAni;
    m_board.DestroyPlayingEffect();
    if (m_board.m_Pan) m_board.m_Pan->HideLineAndLetterMask();
    SequencePtr seq = Tweens::Sequence();
    seq->SetLink(m_board.gameObject().Life());
    m_board.OnCloseGameUIAniIng(IsToComplete, seq, nullptr);
    seq->Insert(0, Tweens::Float(0, 1, 0.3f, [](float) {}));
    for (auto& b : m_buttonRests)
        if (b.button) seq->Insert(0, DoAnchorPos(b.button->transform(), b.away, 0.3f)->SetEase(Ease::InBack));
    Ref<Pan> pan = m_board.m_Pan;
    seq->InsertCallback(0.1f, [pan] {
        if (pan && pan->gameObject().activeSelf()) pan->DoScale(false, 0.2f);
    });
    seq->AppendCallback([Callback] {
        if (Callback) Callback();
    });
    m_exitSequence = seq;
    co_await PopColumns(false);
}

// The sequence runs apart from the routine, so both are stopped; otherwise the earlier exit's
// tweens and callback would play on beside the new ones.
void BoardEntrance::RestartExitToComplete(std::function<void()> Callback) {
    m_exitRoutine.Stop();
    if (m_exitSequence) m_exitSequence->Kill();
    m_exitRoutine = m_board.StartRoutine(Close(true, std::move(Callback)));
}
