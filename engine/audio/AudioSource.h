#pragma once
#include <memory>

namespace eng {

class AudioClip;

/// One playback channel: a clip, looping and volume. Without an audio device it keeps time by itself,
/// so the game sees the same playing states headless.
class AudioSource final {
public:
    AudioSource();
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    std::shared_ptr<AudioClip> clip;
    bool loop = false;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    [[nodiscard]] bool isPlaying() const;
    [[nodiscard]] bool isPaused() const { return m_paused; }
    void SetVolume(float volume);
    [[nodiscard]] float volume() const { return m_volume; }

private:
    // Whether this source is the one streaming music now.
    [[nodiscard]] bool OwnsMusic() const;
    void Halt();
    int m_channel;
    float m_volume = 1;
    bool m_paused = false;
    bool m_started = false;
    double m_startedAt = 0;
    double m_pausedFor = 0;
    double m_pausedAt = 0;
};

/// The audio device: opened for windowed runs, absent headless (plays are only recorded then).
class AudioDevice final {
public:
    /// Opens the device; false (logged) when there is none, and the game goes on silently.
    static bool Open();
    static void Close();
    [[nodiscard]] static bool IsOpen();
};

} // namespace eng
