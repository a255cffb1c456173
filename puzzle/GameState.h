#pragma once

/// Play state of a board: only in Start does the wheel take swipes.
enum class GameState { Ready = 0, StartAni = 1, Start = 2, End = 3, CloseAni = 4 };

/// "Ready", "StartAni", "Start", "End" or "CloseAni".
[[nodiscard]] inline const char* GameStateName(GameState state) {
    switch (state) {
    case GameState::Ready: return "Ready";
    case GameState::StartAni: return "StartAni";
    case GameState::Start: return "Start";
    case GameState::End: return "End";
    case GameState::CloseAni: return "CloseAni";
    }
    return "Ready";
}
