/*
 * Shared plumbing for the fuzz targets: log silencing, one scratch folder per process, file
 * writing and the abort that ends a failed run. Folder and file errors go through Fail as well, so
 * they stop the run just as a broken invariant does.
 */
#include "fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/util/Log.h"

namespace fuzz {

void QuietLogs() { eng::Log::SetStderr(false); }

const std::string& ScratchDir() {
    static const std::string s_dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "wt-fuzz-XXXXXX").string();
        // mkdtemp fills in the X's in place, so pattern holds the real folder name afterwards.
        if (!mkdtemp(pattern.data())) Fail("mkdtemp", pattern);
        // The scratch folder goes when the run ends, however it ends short of a crash.
        static const std::string s_cleanup = pattern;
        // The handler can't capture, hence the static path; built before this registration, it is
        // destroyed only after the handler has run.
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(s_cleanup, ec);
        });
        return pattern;
    }();
    return s_dir;
}

void WriteFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) Fail("writing a scratch file", path);
}

void Fail(std::string_view what, std::string_view detail) {
    std::fprintf(stderr, "\n==fuzz== invariant broken: %.*s\n==fuzz== %.*s\n", static_cast<int>(what.size()),
                 what.data(), static_cast<int>(detail.size()), detail.data());
    std::fflush(stderr);
    std::abort();
}

} // namespace fuzz
