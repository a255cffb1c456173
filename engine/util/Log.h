#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// The one logger of the process: lines go to standard error and to <logDir>/game.log; safe from any thread.
class Log final {
public:
    enum class Level { Info, Warning, Error };

    /// Creates logDir if needed and appends every later line to <logDir>/game.log; false when the file cannot be opened.
    static bool Init(const std::string& logDir);
    /// Closes the log file; lines still reach standard error and the recent-lines buffer.
    static void Shutdown();

    /// Writes an information line ("[I] text").
    static void Info(std::string_view text);
    /// Writes a warning line ("[W] text").
    static void Warning(std::string_view text);
    /// Writes an error line ("[E] text").
    static void Error(std::string_view text);
    /// Writes a line of the given level.
    static void Write(Level level, std::string_view text);

    /// True the first time a key is seen in this process, false afterwards.
    [[nodiscard]] static bool OnceKey(std::string_view key);
    /// Writes a warning only the first time the key is seen.
    static void WarnOnce(std::string_view key, std::string_view text);
    /// Writes an error only the first time the key is seen.
    static void ErrorOnce(std::string_view key, std::string_view text);

    /// Turns the copy to standard error on or off (on by default).
    static void SetStderr(bool enabled);

    /// The last lines written (at most 200), oldest first, as "[I] text" without timestamps.
    [[nodiscard]] static std::vector<std::string> Recent();
    /// True when one of the recent lines contains the text.
    [[nodiscard]] static bool RecentContains(std::string_view text);
    /// Forgets the recent lines and the keys seen by OnceKey (for tests).
    static void ClearRecent();

    /// Path of the log file, empty before Init.
    [[nodiscard]] static std::string FilePath();

    static constexpr std::size_t kRecentCapacity = 200;
};

} // namespace eng
