/*
 * Filters music and effect requests through the two sound switches before they reach AudioManager,
 * and remembers which music track is selected. That remembered name is the shared state: starting
 * by name sets it, the overload without arguments replays it, and stopping or pausing leaves it
 * alone. The game-scene picker advances an index and then starts its track by name.
 */
#include "data/AudioModule.h"

#include "data/AudioManager.h"
#include "data/SettingModule.h"
#include "engine/core/Random.h"

void AudioModule::PlayBackgroundMusic(const std::string& AudioName) {
    AudioManager* manager = AudioManager::Instance();
    if (!manager) return;
    // Asking for the selected track again must not restart it. This holds even after
    // StopBackgroundMusic, which keeps the name; the overload without arguments resumes that same
    // track.
    if (AudioName.empty() || AudioName == m_CurSelectBackgroundName) return;
    manager->StopBackgroundMusic();
    m_CurSelectBackgroundName = AudioName;
    // With music off the name stays selected, so turning music on later starts it.
    if (SettingModule::Instance().AudioMusicState()) manager->PlayBackgroundMusic(AudioName, true);
}

void AudioModule::PlayBackgroundMusic() {
    AudioManager* manager = AudioManager::Instance();
    if (!manager || m_CurSelectBackgroundName.empty()) return;
    if (SettingModule::Instance().AudioMusicState()) manager->PlayBackgroundMusic(m_CurSelectBackgroundName, false);
}

void AudioModule::StopBackgroundMusic() {
    if (AudioManager* manager = AudioManager::Instance()) manager->StopBackgroundMusic();
}

void AudioModule::PauseBackgroundMusic() {
    if (AudioManager* manager = AudioManager::Instance()) manager->PauseBackgroundMusic();
}

void AudioModule::PlayAudioEffect(const std::string& AudioName) {
    AudioManager* manager = AudioManager::Instance();
    if (!manager || AudioName.empty()) return;
    if (SettingModule::Instance().AudioEffectState()) manager->PlayAudioEffect(AudioName);
}

void AudioModule::PlayGameBackgroundMusic() {
    if (!AudioManager::Instance()) return;
    if (CurGameBackgroundIndex == kNoGameTrack) CurGameBackgroundIndex = eng::Random::Range(0, 300);
    else ++CurGameBackgroundIndex;
    if (CurGameBackgroundIndex >= static_cast<int>(GameBackgroundMusic.size())) CurGameBackgroundIndex = 0;
    PlayBackgroundMusic(GameBackgroundMusic[static_cast<size_t>(CurGameBackgroundIndex)]);
}
