#pragma once
#include <string>

namespace eng {

/// A sound loaded from a file on first play. Long clips (music) are streamed from the file while they play
/// instead of being decoded into memory.
class AudioClip final {
public:
    AudioClip(std::string name, std::string file);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    [[nodiscard]] const std::string& name() const { return m_name; }
    [[nodiscard]] const std::string& file() const { return m_file; }
    /// Length in seconds (read from the file header).
    [[nodiscard]] float length();
    /// Clips at least this long stream from their file.
    static constexpr float kStreamSeconds = 8;
    /// Whether the clip plays as a stream (the music channel) rather than from decoded samples.
    [[nodiscard]] bool streamed();
    /// The backend sample data; null when headless, undecodable or streamed.
    [[nodiscard]] void* NativeChunk();
    /// The backend stream of a streamed clip (opening it reads only the header); null when headless or unreadable.
    [[nodiscard]] void* NativeMusic();

private:
    void* m_music = nullptr;
    bool m_musicTried = false;
    std::string m_name;
    std::string m_file;
    float m_length = -1;
    void* m_chunk = nullptr;
    bool m_tried = false;
};

} // namespace eng
