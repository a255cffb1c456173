#pragma once
#include <array>
#include <string>

#include "core/Singleton.h"

/// The sound service every screen calls: applies the two sound switches and picks the game-scene music.
/// Does nothing while no AudioManager exists.
class AudioModule final : public Singleton<AudioModule> {
public:
    /// The four game-scene tracks, played in turn.
    static constexpr std::array<const char*, 4> GameBackgroundMusic{
        "game_background_music_1", "game_background_music_2", "game_background_music_3", "game_background_music_4"};
    /// CurGameBackgroundIndex before the first game track.
    static constexpr int kNoGameTrack = 100;

    /// The track of the last game-scene music; kNoGameTrack until one played.
    int CurGameBackgroundIndex = kNoGameTrack;

    /// Switches the music (fading in) unless the name is empty or already selected; with music off only selects it.
    void PlayBackgroundMusic(const std::string& AudioName);
    /// Starts the selected track again without fade, when there is one and music is on.
    void PlayBackgroundMusic();
    void StopBackgroundMusic();
    void PauseBackgroundMusic();
    /// Plays an effect when the name is not empty and effects are on.
    void PlayAudioEffect(const std::string& AudioName);
    /// Plays the next game-scene track (a random start on the first call of the run).
    void PlayGameBackgroundMusic();

    /// The selected track ("" before any).
    [[nodiscard]] const std::string& CurSelectBackgroundName() const { return m_CurSelectBackgroundName; }

private:
    std::string m_CurSelectBackgroundName;
};
