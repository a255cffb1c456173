#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/resources/AssetRoots.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "tests/support/HeadlessEngine.h"

namespace datatest {

/// A throw-away asset folder searched before the shipped assets; restores the usual roots when it goes.
class TempAssets final {
public:
    TempAssets() {
        static std::atomic<int> counter{0};
        m_dir = std::filesystem::temp_directory_path() /
                ("wt-data-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(m_dir);
        std::vector<std::string> roots{m_dir.string()};
        for (auto& r : eng::DefaultAssetRoots()) roots.push_back(r);
        eng::Resources::SetRoots(roots);
    }
    /// Only this folder is searched (for resources the shipped assets also have).
    void Exclusive() { eng::Resources::SetRoots({m_dir.string()}); }
    ~TempAssets() {
        eng::Resources::SetRoots(eng::DefaultAssetRoots());
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    /// Writes a file at a path relative to the folder.
    void Write(const std::string& relative, const std::string& content) const {
        auto file = m_dir / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }
    /// A silent 16-bit mono WAV of a few samples.
    void WriteWav(const std::string& relative) const {
        std::string wav = "RIFF";
        auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) wav += static_cast<char>((v >> (8 * i)) & 0xff); };
        auto u16 = [&](uint16_t v) { for (int i = 0; i < 2; ++i) wav += static_cast<char>((v >> (8 * i)) & 0xff); };
        u32(36 + 8);
        wav += "WAVEfmt ";
        u32(16); u16(1); u16(1); u32(22050); u32(44100); u16(2); u16(16);
        wav += "data";
        u32(8);
        wav += std::string(8, '\0');
        Write(relative, wav);
    }

private:
    std::filesystem::path m_dir;
};

/// A headless engine with an empty scene; every test starts with no objects alive.
class DataEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(headless::Ensure());
        headless::Reset();
        headless::LoadScene("DataTest");
    }
    void TearDown() override { headless::Reset(); }
    static void Frames(int n = 1) { headless::Frames(n); }
};

} // namespace datatest
