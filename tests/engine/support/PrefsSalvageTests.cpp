#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/storage/Prefs.h"
#include "engine/util/Log.h"
#include "tests/engine/support/TestSupport.h"

namespace {

using eng::Prefs;

constexpr int kKeys = 6000;
constexpr std::size_t kPage = 4096;

std::string Key(int i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "key%05d", i);
    return buf;
}

// A file of many keys of every type, checkpointed, with one page in the middle overwritten by garbage.
void WriteDamaged(const std::string& path) {
    {
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(path));
        for (int i = 0; i < kKeys; ++i) {
            if (i % 3 == 0)
                prefs.SetInt(Key(i), i);
            else if (i % 3 == 1)
                prefs.SetFloat(Key(i), static_cast<float>(i) + 0.5f);
            else
                prefs.SetString(Key(i), "value " + std::to_string(i));
        }
    }
    const auto size = std::filesystem::file_size(path);
    ASSERT_GT(size, 30 * kPage);
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>((size / kPage / 2) * kPage));
    const std::string garbage(kPage, '\xC3');
    f.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
}

TEST(PrefsSalvage, OneDamagedPageLosesOnlyTheRowsOnIt) {
    test::TempDir dir;
    const std::string path = dir / "prefs.db";
    ASSERT_NO_FATAL_FAILURE(WriteDamaged(path));
    const std::string damaged = test::ReadFile(path);
    eng::Log::ClearRecent();

    Prefs prefs;
    ASSERT_TRUE(prefs.Open(path));
    const auto keys = prefs.Keys();
    // A 4 KiB leaf holds well under 300 of these rows; everything else must come back, each value exact.
    EXPECT_GE(keys.size(), static_cast<std::size_t>(kKeys - 300));
    EXPECT_LT(keys.size(), static_cast<std::size_t>(kKeys)) << "the garbage page held rows";
    for (int i = 0; i < kKeys; ++i) {
        const std::string k = Key(i);
        if (!prefs.HasKey(k))
            continue;
        if (i % 3 == 0)
            EXPECT_EQ(prefs.GetInt(k, -1), i) << k;
        else if (i % 3 == 1)
            EXPECT_EQ(prefs.GetFloat(k, -1), static_cast<float>(i) + 0.5f) << k;
        else
            EXPECT_EQ(prefs.GetString(k), "value " + std::to_string(i)) << k;
    }
    // Rows after the damaged page are reached too, not only those before it.
    EXPECT_TRUE(prefs.HasKey(Key(0)));
    EXPECT_TRUE(prefs.HasKey(Key(kKeys - 1)));
    EXPECT_TRUE(test::ReadFile(path + ".corrupt") == damaged) << "the damaged copy is kept as found";
    EXPECT_TRUE(eng::Log::RecentContains("salvaged " + std::to_string(keys.size()) + " values"));
    EXPECT_TRUE(eng::Log::RecentContains("could not be read and are lost"));

    // The salvaged file is whole: it opens without complaint and keeps new writes.
    prefs.SetInt("after", 7);
    prefs.Close();
    eng::Log::ClearRecent();
    ASSERT_TRUE(prefs.Open(path));
    EXPECT_EQ(prefs.Keys().size(), keys.size() + 1);
    EXPECT_EQ(prefs.GetInt("after"), 7);
    EXPECT_TRUE(eng::Log::Recent().empty());
}

} // namespace
