#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// AudioManager.h holds unique_ptrs of AudioSource without defining it.
#include "engine/audio/AudioSource.h"
#include "core/EventName.h"
#include "core/PlayerPrefsUtil.h"
#include "core/StoredKeys.h"
#include "core/UIManager.h"
#include "data/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Journal.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "widgets/hud/AddLifePanel.h"
#include "tests/game/data/PlayerDataTestSupport.h"
#include "engine/ui/Button.h"
#include "widgets/ButtonTouchEffect.h"

/// Fresh player data and services, a UI canvas to place screen elements on, recorded sounds and pointer taps.
class ScreensTest : public playertest::PlayerDataTest {
protected:
    void SetUp() override {
        playertest::PlayerDataTest::SetUp();
        eng::Screen::SetPixelSize(1080, 1920);
        eng::Input::Reset();
        eng::EventSystem::Get().Reset();
        for (const char* clip : {"click", "dialog_show", "dialog_close", "coin_collect_start", "coin_collect"})
            m_assets.WriteWav(std::string("Sounds/") + clip + ".wav");
        eng::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
        AddLifePanel::RegisterPrefab();
        m_canvas = eng::GameObject::Create("HeaderCanvas");
        m_canvas->transform().Stretch();
        m_canvas->AddComponent<eng::Canvas>()->sortingLayer = eng::SortingLayer::UI;
    }

    /// Stores a life count for the next start of the player data; below 10 a countdown was saved just now with 300 s
    /// left, so regeneration resumes instead of filling the lives for time "away" since 1970.
    static void StoreLives(int lives) {
        eng::Prefs::Get().SetInt(StoredKeys::PlayerLifeNum, lives);
        PlayerPrefsUtil::SetDateTime(StoredKeys::LastExitGameTime, DateTime::UtcNow());
        eng::Prefs::Get().SetInt(StoredKeys::LastExitGameLifeGrowRemain, 300);
    }
    /// How often an effect was played since the test started.
    static int SoundCount(const std::string& name) {
        auto sounds = eng::Journal::Sounds();
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
    }
    static bool Shown(const std::string& message) {
        auto messages = eng::Journal::Messages();
        return std::find(messages.begin(), messages.end(), message) != messages.end();
    }
    /// Presses and releases at the centre of an object, through the hit tests of the last frame.
    static void Tap(const eng::GameObject& target) {
        eng::Vec2 at = target.transform().LayoutPosition();
        eng::Input::QueuePointer(eng::Input::PointerAction::Down, at);
        eng::Input::QueuePointer(eng::Input::PointerAction::Up, at);
        Frames(1);
    }

    datatest::TempAssets m_assets;
    eng::GameObject* m_canvas = nullptr;
};
