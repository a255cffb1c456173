#pragma once

/// Registers the four scenes of the game: "Loading", "Home", "CrossGame" and "DailyGame".
void RegisterGameScenes();
/// Registers every panel template the game has so far.
void RegisterGamePrefabs();
