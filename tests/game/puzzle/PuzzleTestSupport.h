#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/MessagePanel.h"
#include "core/PlayerPrefsUtil.h"
#include "core/StoredKeys.h"
#include "core/UIManager.h"
#include "data/AudioManager.h"
#include "data/AudioModule.h"
#include "data/PlayerDataModule.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Journal.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Screen.h"
#include "puzzle/BoardBuilder.h"
#include "puzzle/WordRegionBase.h"
#include "tests/support/HeadlessEngine.h"

namespace puzzletest {

/// A board that stores its record under "CrossGameHistory" as the crossword board does, and counts saves.
class TestBoard final : public WordRegionBase {
public:
    int saves = 0;
    int startEvents = 0;
    bool crossBoard = false;
    [[nodiscard]] bool IsCrossBoard() const override { return crossBoard; }
    [[nodiscard]] std::string BoardType() const override { return "test"; }
    using WordRegionBase::m_levelHistory;

protected:
    void OnSaveLevelHistory(const std::string& history) override {
        ++saves;
        PlayerPrefsUtil::SetString(StoredKeys::CrossGameHistory, history);
    }
};

/// The test level: CATS across the top row, ACT down from its A, SAT down from its S; bonus words.
///   C A T S
///   . C . A
///   . T . T
inline GameLevel SmallLevel() {
    GameLevel level;
    level.level = "12";
    level.sceneryId = "1";
    level.letterString = "stac";
    level.aloneAnswer = "sat";
    level.answerLayout = "4_3_cats,1,0,0|act,0,0,1|sat,0,0,3";
    level.extra = "cast|scat|act";
    return level;
}

inline GameScenery SmallScenery() {
    GameScenery s;
    s.sceneryId = "1";
    s.themeId = 0;
    s.bgColor = "#3a6fb0";
    s.enBgIndex = "2";
    return s;
}

/// A headless engine with a scene holding a full-screen canvas and a built test board; fresh preferences
/// and services for every test.
class PuzzleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(headless::Ensure());
        static bool registered = [] {
            MessagePanel::RegisterPrefab();
            return true;
        }();
        ASSERT_TRUE(registered);
        Reset();
        eng::Prefs::Get().DeleteAll();
        // The real sound path: played effects land in the journal.
        eng::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
        eng::Random::Seed(7);
        headless::LoadScene("PuzzleTest", [](eng::Scene&) {
            eng::GameObject* canvas = eng::GameObject::Create("Canvas");
            canvas->transform().Stretch();
            canvas->AddComponent<eng::Canvas>()->sortingLayer = eng::SortingLayer::UI;
            BoardBuilder::Build<TestBoard>(canvas);
        });
        Frames(1);
        board = static_cast<TestBoard*>(WordRegionBase::Instance());
        ASSERT_NE(board, nullptr);
    }
    void TearDown() override { Reset(); }

    static void Reset() {
        headless::Reset();
        EventManager::ResetInstance();
        PlayerDataModule::ResetInstance();
        AudioModule::ResetInstance();
    }
    static void Frames(int n = 1) { headless::Frames(n); }
    static void Seconds(double seconds) { headless::Seconds(seconds); }
    /// Loads a level and runs its entrance until it is playable (or complete).
    void LoadAndEnter(const GameLevel& level = SmallLevel(), const GameScenery& scenery = SmallScenery()) {
        board->SetLevel(level, scenery);
        board->Load(true);
        Seconds(1.0);
    }
    /// Progress of a task in the player's real task sets.
    static int TaskProgress(TaskType type) {
        const TaskBean* task = PlayerDataModule::Instance().GetTaskBean(type);
        return task ? task->Progress : 0;
    }
    static bool Played(const std::string& sound) {
        const auto s = eng::Journal::Sounds();
        return std::find(s.begin(), s.end(), sound) != s.end();
    }
    static int CountOf(const std::vector<std::string>& list, const std::string& item) {
        return static_cast<int>(std::count(list.begin(), list.end(), item));
    }
    static std::string Stored() { return PlayerPrefsUtil::GetString(StoredKeys::CrossGameHistory, "<none>"); }

    TestBoard* board = nullptr;
};

} // namespace puzzletest
