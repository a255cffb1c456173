/*
 * Works out the player's data folder, creates it and hands out paths beneath it. Resolve only
 * computes a path, while Init also creates the folder with its subfolders and stores the path in
 * s_root. Root returns the stored path, or resolves and stores one when there is none, and the
 * other getters build on Root. A mutex guards s_root because both Init and Root write it.
 */
#include "engine/util/DataDir.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>

#include <pwd.h>
#include <unistd.h>

namespace eng {
namespace fs = std::filesystem;
namespace {

std::mutex s_mutex;
std::string s_root;

std::string HomeDir() {
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
        return pw->pw_dir;
    return ".";
}

std::string StripSlash(std::string path) {
    // The size test keeps "/" itself from becoming an empty path.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

std::string DataDir::Resolve(std::string_view explicitDir) {
    if (!explicitDir.empty())
        return StripSlash(fs::absolute(fs::path(explicitDir)).lexically_normal().string());
    // XDG says a relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return StripSlash((fs::path(xdg) / "wordtamsel").lexically_normal().string());
    return StripSlash((fs::path(HomeDir()) / ".local" / "share" / "wordtamsel").lexically_normal().string());
}

bool DataDir::Init(std::string_view explicitDir, std::string* error) {
    const std::string root = Resolve(explicitDir);
    std::error_code ec;
    for (const fs::path& dir : {fs::path(root), fs::path(root) / "logs", fs::path(root) / "Database"}) {
        fs::create_directories(dir, ec);
        if (ec || !fs::is_directory(dir)) {
            if (error)
                *error = "cannot create " + dir.string() + (ec ? ": " + ec.message() : std::string());
            return false;
        }
    }
    // Reached only when all three folders exist, so a failed Init leaves an earlier root in force.
    std::lock_guard lock(s_mutex);
    s_root = root;
    return true;
}

std::string DataDir::Root() {
    std::lock_guard lock(s_mutex);
    if (s_root.empty())
        s_root = Resolve();
    return s_root;
}

std::string DataDir::LogsDir() { return Root() + "/logs"; }
std::string DataDir::DatabaseDir() { return Root() + "/Database"; }
std::string DataDir::File(std::string_view name) { return Root() + "/" + std::string(name); }

} // namespace eng
