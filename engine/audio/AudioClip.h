#pragma once
#include <string>

namespace eng {

/// A sound loaded from a file on first play.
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
    /// The backend sample data; null when headless or undecodable.
    [[nodiscard]] void* NativeChunk();

private:
    std::string m_name;
    std::string m_file;
    float m_length = -1;
    void* m_chunk = nullptr;
    bool m_tried = false;
};

} // namespace eng
