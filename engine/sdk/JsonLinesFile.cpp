/*
 * Appends JSON values to a file, one per line, each passed through Settings::RedactSecrets first.
 * When a line would push the file past its limit, the file becomes ".1", replacing the previous
 * one, and a new file starts.
 */
#include "engine/sdk/JsonLinesFile.h"

#include <filesystem>
#include <fstream>
#include <utility>

#include "engine/util/Log.h"
#include "engine/util/Settings.h"

namespace eng {

JsonLinesFile::JsonLinesFile(std::string path, std::int64_t maxBytes)
    : m_path(std::move(path)), m_maxBytes(maxBytes > 0 ? maxBytes : kDefaultMaxBytes) {}

bool JsonLinesFile::Append(const Json& line) {
    namespace fs = std::filesystem;
    const std::string text = Settings::RedactSecrets(line).dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
    std::error_code ec;
    const fs::path file(m_path);
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    const auto size = fs::file_size(file, ec);
    // With a limit of 1000, a 990-byte file and a 20-byte line rotate first. A missing file sets
    // ec and skips this.
    if (!ec && static_cast<std::int64_t>(size + text.size()) > m_maxBytes) {
        fs::rename(file, fs::path(m_path + ".1"), ec);
        if (ec) fs::remove(file, ec);
    }
    std::ofstream out(m_path, std::ios::app | std::ios::binary);
    out << text;
    out.flush();
    if (!out) {
        Log::WarnOnce("jsonl:" + m_path, "cannot write " + m_path);
        return false;
    }
    return true;
}

} // namespace eng
