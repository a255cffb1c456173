#pragma once
#include <cstdint>
#include <string>

#include "engine/json/Json.h"

namespace eng {

/// An append-only file of one JSON object per line, capped in size: when a line would take the file past
/// the cap, the file becomes `<path>.1` (replacing the older one) and a fresh file starts. Values of secret
/// keys are masked before they are written.
class JsonLinesFile final {
public:
    static constexpr std::int64_t kDefaultMaxBytes = 1 << 20;

    explicit JsonLinesFile(std::string path, std::int64_t maxBytes = kDefaultMaxBytes);
    /// Appends one line; false (logged once) when the file cannot be written.
    bool Append(const Json& line);
    [[nodiscard]] const std::string& path() const { return m_path; }

private:
    std::string m_path;
    std::int64_t m_maxBytes;
};

} // namespace eng
