#pragma once
#include "core/Singleton.h"

/// The two sound switches, stored as "1"/"0".
class SettingModule final : public Singleton<SettingModule> {
public:
    /// Reads both switches (default on).
    void OnInit() override;

    /// Sound effects on.
    [[nodiscard]] bool AudioEffectState() const { return m_AudioEffectState; }
    /// Music on.
    [[nodiscard]] bool AudioMusicState() const { return m_AudioMusicState; }

    /// Sets and stores the effect switch.
    void SetAudioEffectState(bool State);
    /// Sets and stores the music switch; on resumes the current track, off pauses it.
    void SetAudioMusicState(bool State);

private:
    bool m_AudioEffectState = true;
    bool m_AudioMusicState = true;
};
