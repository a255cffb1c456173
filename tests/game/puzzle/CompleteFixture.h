#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/EventName.h"
#include "core/PlayerPrefsUtil.h"
#include "core/StoredKeys.h"
#include "core/UIManager.h"
#include "data/DataModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/json/Json.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/util/Settings.h"
#include "core/GameManager.h"
#include "core/PanelPaths.h"
#include "core/UIBase.h"
#include "engine/resources/Resources.h"
#include "puzzle/GameCompletePanel.h"
#include "data/AudioManager.h"
#include "engine/core/Journal.h"
#include "puzzle/WordRegionBase.h"
#include "widgets/hud/AddLifePanel.h"
#include "tests/game/data/PlayerDataTestSupport.h"
#include "tests/support/FakeServices.h"

namespace completetest {

/// A board that only counts the level loads the complete screen asks for.
class LoadCountingBoard final : public WordRegionBase {
public:
    std::vector<bool> loads;
    void LoadLevel(bool isFirst) override { loads.push_back(isFirst); }
};

/// Stands in for the cash panel: keeps the arguments of each opening.
class RecordingCashPanel final : public UIBase {
public:
    static inline std::vector<ParamList> s_Openings;
    void OnShow(const ParamList& params) override { s_Openings.push_back(params); }
    static void RegisterPrefab() {
        if (eng::Prefabs::Has(PanelPaths::MakeMoney)) return;
        eng::Prefabs::Register(PanelPaths::MakeMoney, [](eng::GameObject* parent) {
            eng::GameObject* root = eng::GameObject::Create("MakeMoneyPanel", parent);
            root->AddComponent<RecordingCashPanel>();
            return root;
        });
    }
};

/// A level of `words` answer words in scenery `sceneryId`.
inline GameLevel MakeLevel(int number, const std::string& sceneryId, int words = 3) {
    GameLevel level;
    level.level = std::to_string(number);
    level.sceneryId = sceneryId;
    level.letterString = "stac";
    std::string answers;
    for (int i = 0; i < words; ++i) answers += (i ? "|" : "") + std::string("w") + std::to_string(i) + ",1," + std::to_string(i) + ",0";
    level.answerLayout = "8_8_" + answers;
    return level;
}

/// Scenery `sceneryId` holding levels first … first + count − 1.
inline GameScenery MakeScenery(const std::string& sceneryId, int first, int count, int words = 3) {
    GameScenery s;
    s.sceneryId = sceneryId;
    s.sceneryName = "meadow";
    s.lastLevel = first + count - 1;
    for (int i = 0; i < count; ++i) s.levelList.push_back(MakeLevel(first + i, sceneryId, words));
    return s;
}

/// Fresh player data, a canvas with a counting board and a hidden complete screen; no coin counter, no lives display.
class CompleteTest : public playertest::PlayerDataTest {
protected:
    void SetUp() override {
        playertest::PlayerDataTest::SetUp();
        eng::Screen::SetPixelSize(1080, 1920);
        eng::Input::Reset();
        eng::EventSystem::Get().Reset();
        eng::Random::Seed(11);
        // The real sound path: played effects land in the journal.
        eng::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
        RecordingCashPanel::s_Openings.clear();
        RecordingCashPanel::RegisterPrefab();
        ads = {};
        uploads = 0;
        interStep = AbsentRemoteSettings::kDefaultInterstitalAdStep;
        Services::Install(std::make_unique<fakes::FakeAds>(ads));
        Services::Install(std::make_unique<fakes::FakeGameServer>(uploads));
        Services::Install(std::make_unique<fakes::FakeRemoteSettings>(interStep));
        // The root pays rewarded videos.
        eng::GameObject::Create("GameManager")->AddComponent<GameManager>();
        DataModule::ResetInstance();
        eng::Settings::Get().Override("network.reachable", eng::Json(false));
        AddLifePanel::RegisterPrefab();
        canvas = eng::GameObject::Create("Canvas");
        canvas->transform().Stretch();
        canvas->AddComponent<eng::Canvas>()->sortingLayer = eng::SortingLayer::UI;
        board = eng::GameObject::Create("WordRegion", canvas)->AddComponent<LoadCountingBoard>();
        panel = GameCompletePanel::Create(canvas);
        ASSERT_NE(panel, nullptr);
        Frames(1);
    }
    void TearDown() override {
        Services::ResetToAbsent();
        DataModule::ResetInstance();
        eng::Settings::Get().Override("network.reachable", eng::Json(nullptr));
        playertest::PlayerDataTest::TearDown();
    }

    /// Every rewarded video is ready and earns its reward (paid by the root 0.5 s after it closes).
    void VideosPayAtOnce() { ads.ready = true; }
    /// Taps the piggy bank and waits for the video's reward to be paid.
    void TapPiggyAndWaitForPay() {
        Tap(*panel->View().m_PiggyBankBtn);
        RunSeconds(0.6);
    }
    static void MakeCashAvailable() { eng::Prefs::Get().SetInt(StoredKeys::ShowBalance, 1); }
    static void SetReachable(bool reachable) { eng::Settings::Get().Override("network.reachable", eng::Json(reachable)); }

    /// Runs frames for `seconds`, calling `probe` after each.
    static void Watch(double seconds, const std::function<void()>& probe) {
        double until = eng::Time::time() + seconds - 1e-6;
        while (eng::Time::time() < until) {
            Frames(1);
            probe();
        }
    }
    /// Taps the centre of an object through the input queue.
    static void Tap(const eng::GameObject& target) {
        eng::Vec2 at = target.transform().LayoutPosition();
        eng::Input::QueuePointer(eng::Input::PointerAction::Down, at);
        eng::Input::QueuePointer(eng::Input::PointerAction::Up, at);
        Frames(1);
    }
    static int SoundCount(const std::string& name) {
        const auto s = eng::Journal::Sounds();
        return static_cast<int>(std::count(s.begin(), s.end(), name));
    }
    [[nodiscard]] std::string PiggyText() const { return panel->View().m_PiggyBankText->text(); }
    [[nodiscard]] std::string NextText() const { return panel->View().m_NextBtnText->text(); }
    [[nodiscard]] bool PiggyShown() const { return panel->View().m_PiggyBankBtn->activeInHierarchy(); }

    fakes::FakeAds::Log ads;
    int uploads = 0;
    int interStep = 0;
    eng::GameObject* canvas = nullptr;
    LoadCountingBoard* board = nullptr;
    GameCompletePanel* panel = nullptr;
};

} // namespace completetest
