#pragma once
#include <string>
#include <string_view>

namespace eng {

/// The player's data folder: --data-dir, else $XDG_DATA_HOME/wordtamsel, else ~/.local/share/wordtamsel.
class DataDir final {
public:
    /// The folder that would be used, without touching the disk (an empty explicitDir means "not given").
    [[nodiscard]] static std::string Resolve(std::string_view explicitDir = {});
    /// Resolves the folder, creates it with logs/ and Database/, and makes it the process's data folder.
    static bool Init(std::string_view explicitDir = {}, std::string* error = nullptr);

    /// The data folder without a trailing slash (resolved on first use when Init was not called).
    [[nodiscard]] static std::string Root();
    /// <data>/logs
    [[nodiscard]] static std::string LogsDir();
    /// <data>/Database
    [[nodiscard]] static std::string DatabaseDir();
    /// <data>/<name>
    [[nodiscard]] static std::string File(std::string_view name);
};

} // namespace eng
