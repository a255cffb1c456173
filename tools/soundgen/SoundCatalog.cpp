/*
 * Joins the effect and music name lists into one catalogue, routes each name to its renderer and
 * keeps a directory of WAV files in step with the result. WriteAll starts one task per name, each
 * rendering and encoding its clip, then collects the byte vectors in catalogue order on the
 * calling thread. Only files whose bytes differ are replaced, so a repeated run leaves matching
 * files alone.
 */
#include "tools/soundgen/SoundCatalog.h"

#include <algorithm>
#include <fstream>
#include <future>
#include <iterator>
#include <ostream>
#include <stdexcept>

#include "tools/soundgen/Effects.h"
#include "tools/soundgen/Music.h"
#include "tools/soundgen/Wav.h"

namespace soundgen {

namespace {

// The size test avoids reading files that cannot match. A missing file makes file_size report an
// error through ec instead of throwing, and counts as different.
bool SameBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::error_code ec;
    if (std::filesystem::file_size(path, ec) != bytes.size() || ec)
        return false;
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return old == bytes;
}

} // namespace

const std::vector<std::string>& SoundNames()
{
    static const std::vector<std::string> s_Names = [] {
        std::vector<std::string> names = EffectNames();
        const auto& music = MusicNames();
        names.insert(names.end(), music.begin(), music.end());
        return names;
    }();
    return s_Names;
}

bool IsMusic(const std::string& name)
{
    const auto& music = MusicNames();
    return std::find(music.begin(), music.end(), name) != music.end();
}

Clip Render(const std::string& name) { return IsMusic(name) ? RenderMusic(name) : RenderEffect(name); }

int WriteAll(const std::filesystem::path& dir, std::ostream& log)
{
    std::filesystem::create_directories(dir);
    // Each clip is independent and seeded by itself, so rendering in parallel keeps the bytes identical.
    std::vector<std::future<std::vector<uint8_t>>> jobs;
    for (const std::string& name : SoundNames())
        jobs.push_back(std::async(std::launch::async, [name] { return EncodeWav(Render(name)); }));

    int written = 0;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        // Job i belongs to name i, so both must keep the same order. An exception thrown while
        // rendering resurfaces here and ends the run.
        const std::vector<uint8_t> bytes = jobs[i].get();
        const std::filesystem::path path = dir / (SoundNames()[i] + ".wav");
        if (SameBytes(path, bytes))
            continue;
        // Writing beside the target and renaming keeps a half-written clip from appearing under
        // its final name. The inner scope closes the stream before the rename.
        const std::filesystem::path temp = path.string() + ".tmp";
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            if (!out)
                throw std::runtime_error("cannot write " + temp.string());
        }
        std::filesystem::rename(temp, path);
        ++written;
    }
    log << "soundgen: " << SoundNames().size() << " clips in " << dir.string() << ", " << written
        << " written\n";
    return written;
}

} // namespace soundgen
