#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

namespace eng {
class AudioClip;
class AudioSource;
} // namespace eng

/// Owns the music channel and the rotating effect channels; lives from the first scene to the end of the run.
class AudioManager final : public eng::Component {
public:
    /// Number of effect channels; a fifth effect cuts the oldest in the rotation.
    static constexpr int MaxEffectAudioNum = 4;
    /// Seconds of the music fade-in.
    static constexpr float kFadeInSeconds = 5.f;

    /// The one manager, or null before it exists.
    AudioManager();
    ~AudioManager() override;
    [[nodiscard]] static AudioManager* Instance() { return s_Instance.Get(); }

    /// The channels exist.
    bool IsInit = false;

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    /// Plays a clip "Sounds/<name>" on the music channel, looping; with `delay` at the end of the frame, fading in.
    void PlayBackgroundMusic(const std::string& AudioName, bool delay);
    /// Stops the music when a clip is set and playing.
    void StopBackgroundMusic();
    /// Pauses the music when a clip is set and playing.
    void PauseBackgroundMusic();
    /// Unpauses the music whenever a clip is set.
    void ResumeBackgroundMusic();
    /// Plays a clip "Sounds/<name>" once on the next effect channel.
    void PlayAudioEffect(const std::string& AudioName);
    void StopAudioEffect();
    void PauseAudioEffect();
    void ResumeAudioEffect();

    /// The music channel (null before set-up).
    [[nodiscard]] eng::AudioSource* BackgroundSource() const { return m_BackgroundAudioSource.get(); }
    /// Effect channel i (null outside 0..3 or before set-up).
    [[nodiscard]] eng::AudioSource* EffectSource(int i) const;
    /// The last effect channel used.
    [[nodiscard]] int CurrentIndex() const { return m_CurrentIndex; }

private:
    eng::Routine FadeInMusic(std::string AudioName);
    void StartMusic(const std::shared_ptr<eng::AudioClip>& clip);
    void CancelPendingMusic();

    std::unique_ptr<eng::AudioSource> m_BackgroundAudioSource;
    std::vector<std::unique_ptr<eng::AudioSource>> m_EffectAudioSourceList;
    int m_CurrentIndex = 0;
    eng::RoutineHandle m_PendingMusic;
    eng::TweenPtr m_Fade;
    // Only music this manager paused for the background is resumed on return; music the player switched off stays off.
    bool m_PausedForBackground = false;

    static inline eng::Ref<AudioManager> s_Instance;
};
