// The preference store's file reader (engine/storage/Prefs): a damaged prefs.db image, then typed reads.
#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "engine/storage/Prefs.h"
#include "fuzz/FuzzSupport.h"

namespace {

namespace fs = std::filesystem;
using Snapshot = std::map<std::string, std::pair<eng::PrefType, std::string>>;

void RemoveFiles(const std::string& path) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal", ".corrupt", ".corrupt-wal", ".corrupt-shm"})
        fs::remove(path + suffix, ec);
}

// Every key with its type and text, checking on the way that the typed reads agree with the type.
Snapshot Read(const eng::Prefs& prefs) {
    Snapshot out;
    for (const auto& key : prefs.Keys()) {
        const eng::PrefType type = prefs.TypeOf(key);
        FUZZ_CHECK(type != eng::PrefType::None, key);
        FUZZ_CHECK(prefs.HasKey(key), key);
        const auto text = prefs.GetAsText(key);
        FUZZ_CHECK(text.has_value(), key);
        // A read of another type gives the default, never a reinterpretation of the stored value.
        if (type != eng::PrefType::Int) FUZZ_CHECK(prefs.GetInt(key, -7) == -7, key);
        if (type != eng::PrefType::Float) FUZZ_CHECK(prefs.GetFloat(key, 0.5f) == 0.5f, key);
        if (type != eng::PrefType::String) FUZZ_CHECK(prefs.GetString(key, "\x01") == "\x01", key);
        if (type == eng::PrefType::String) FUZZ_CHECK(prefs.GetString(key) == *text, key);
        if (type == eng::PrefType::Int) FUZZ_CHECK(std::to_string(prefs.GetInt(key)) == *text, key);
        out[key] = {type, *text};
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::ScratchDir() + "/prefs.db";
    RemoveFiles(path);
    fuzz::WriteFile(path, fuzz::AsText(data, size));

    Snapshot first;
    {
        eng::Prefs prefs;
        // A damaged file is set aside and replaced: the player keeps a store that saves.
        FUZZ_CHECK(prefs.Open(path), "the store did not open");
        first = Read(prefs);
        prefs.SetString("fuzz.written", "kept");
        FUZZ_CHECK(prefs.Flush(), "the first write after opening was not saved");
        prefs.Close();
    }
    std::error_code ec;
    const bool setAside = fs::exists(path + ".corrupt", ec);
    fs::remove(path + ".corrupt", ec);
    {
        // Whatever was read (salvaged or not) is in the file now, and the file is sound.
        eng::Prefs prefs;
        FUZZ_CHECK(prefs.Open(path), "the replacement file did not open");
        FUZZ_CHECK(!fs::exists(path + ".corrupt", ec), setAside ? "the replacement file was damaged"
                                                                 : "an accepted file was damaged by a write");
        Snapshot second = Read(prefs);
        FUZZ_CHECK(second.erase("fuzz.written") == 1, "a flushed write was lost");
        first.erase("fuzz.written");
        FUZZ_CHECK(second == first, "values changed between two opens");
    }
    RemoveFiles(path);
    return 0;
}
