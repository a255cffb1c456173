/*
 * Keeps the sound switches in memory for the getters and writes each change through to the stored
 * preferences at once.
 */
#include "data/SettingModule.h"

#include "core/PlayerPrefsUtil.h"
#include "core/StoredKeys.h"
#include "data/AudioModule.h"

void SettingModule::OnInit() {
    m_AudioEffectState = PlayerPrefsUtil::GetBool(StoredKeys::AudioEffectState, true);
    m_AudioMusicState = PlayerPrefsUtil::GetBool(StoredKeys::AudioMusicState, true);
}

void SettingModule::SetAudioEffectState(bool State) {
    m_AudioEffectState = State;
    PlayerPrefsUtil::SetBool(StoredKeys::AudioEffectState, State);
}

// The field and the stored value change before AudioModule is called, so both already hold the new
// state then.
void SettingModule::SetAudioMusicState(bool State) {
    m_AudioMusicState = State;
    PlayerPrefsUtil::SetBool(StoredKeys::AudioMusicState, State);
    if (State) AudioModule::Instance().PlayBackgroundMusic();
    else AudioModule::Instance().PauseBackgroundMusic();
}
