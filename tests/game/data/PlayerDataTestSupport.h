#pragma once
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "core/DateTime.h"
#include "core/EventManager.h"
#include "core/MessagePanel.h"
#include "core/UIManager.h"
#include "data/AudioModule.h"
#include "data/DataModule.h"
#include "data/DBManager.h"
#include "data/DailyDataMoudle.h"
#include "data/PlayerDataModule.h"
#include "data/SettingModule.h"
#include "engine/core/Engine.h"
#include "engine/core/Journal.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "engine/util/DataDir.h"
#include "engine/util/Log.h"
#include "tests/game/data/DataTestSupport.h"

namespace playertest {

/// Every bus event of the given names, in the order raised, with their payloads.
class EventLog final {
public:
    explicit EventLog(std::vector<std::string> names) : m_names(std::move(names)) {
        for (const auto& n : m_names)
            EventManager::Instance().RegisterEvent(
                n, EventDelegateCallback(this, "log", [this](const EventInfo& e) { m_seen.push_back({e.Name, e.Value}); }));
    }
    ~EventLog() {
        if (!EventManager::CheckInstance()) return;
        for (const auto& n : m_names) EventManager::Instance().RemoveEvent(n, EventDelegateCallback(this, "log", nullptr));
    }
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    [[nodiscard]] std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& s : m_seen) out.push_back(s.first);
        return out;
    }
    [[nodiscard]] int Count(const std::string& name) const {
        int n = 0;
        for (const auto& s : m_seen) n += s.first == name;
        return n;
    }
    [[nodiscard]] const std::vector<std::pair<std::string, std::any>>& Seen() const { return m_seen; }
    void Clear() { m_seen.clear(); }

private:
    std::vector<std::string> m_names;
    std::vector<std::pair<std::string, std::any>> m_seen;
};

/// A headless engine with fresh preferences, a fresh data folder, a fixed UTC clock and no data services yet.
class PlayerDataTest : public datatest::DataEngineTest {
protected:
    void SetUp() override {
        datatest::DataEngineTest::SetUp();
        static bool prefabs = [] {
            MessagePanel::RegisterPrefab();
            return true;
        }();
        (void)prefabs;
        eng::Engine::Get().SetFocus(true);
        ResetServices();
        eng::Prefs::Get().DeleteAll();
        eng::Journal::Clear();
        eng::Log::ClearRecent();
        eng::Time::Reset();
        eng::Time::SetTimeScale(1);
        static int counter = 0;
        m_dataDir = std::filesystem::temp_directory_path() /
                    ("wt-player-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(m_dataDir);
        ASSERT_TRUE(eng::DataDir::Init(m_dataDir.string()));
        SetNow(DateTime::FromParts(2030, 4, 10, 10, 0, 0)); // a Wednesday, day 100
    }
    void TearDown() override {
        eng::Engine::Get().SetFocus(true);
        datatest::DataEngineTest::TearDown();
        ResetServices();
        std::error_code ec;
        std::filesystem::remove_all(m_dataDir, ec);
    }

    static void ResetServices() {
        DBManager::ResetInstance();
        PlayerDataModule::ResetInstance();
        SettingModule::ResetInstance();
        AudioModule::ResetInstance();
        DailyDataMoudle::ResetInstance();
        EventManager::ResetInstance();
    }
    /// Fixes the UTC clock at `when`.
    static void SetNow(const DateTime& when) { eng::Clock::Fix(when.UnixSeconds()); }
    /// Runs frames until `seconds` of game time have passed.
    static void RunSeconds(double seconds) {
        double until = eng::Time::time() + seconds - 1e-6;
        while (eng::Time::time() < until) Frames(1);
    }
    /// Destroys every object (as a killed process loses them) and opens an empty scene again.
    static void ReloadWorld() {
        eng::World::Get().Shutdown();
        eng::World::Get().LoadSceneAsync("DataTest");
        eng::World::Get().Flush();
        eng::World::Get().CompleteLoads();
    }
    /// The player data as a fresh run would load it.
    static PlayerDataModule& Player() { return PlayerDataModule::Instance(); }
    /// Drops the player data so the next use loads it again from the store.
    static void Restart() {
        DBManager::ResetInstance();
        PlayerDataModule::ResetInstance();
    }

    std::filesystem::path m_dataDir;
};

} // namespace playertest
