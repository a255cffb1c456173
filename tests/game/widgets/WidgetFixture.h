#pragma once
#include "tests/game/core/CoreFixture.h"

// AudioManager.h holds unique_ptrs of AudioSource without defining it.
#include "engine/audio/AudioSource.h"
#include "data/AudioManager.h"
#include "data/SettingModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Journal.h"
#include "tests/game/data/DataTestSupport.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "widgets/ButtonTouchEffect.h"

/// The core fixture plus pointer taps and a ready-made touch-feedback button.
class WidgetTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        SettingModule::ResetInstance();
        for (const char* clip : {"click", "dialog_close", "scenery_switch"})
            m_assets.WriteWav(std::string("Sounds/") + clip + ".wav");
        eng::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
    }
    /// Names of the effects played since the test started.
    static std::vector<std::string> Sounds() { return eng::Journal::Sounds(); }

    /// A canvas at the screen centre holding one 200 x 200 button with a ButtonTouchEffect beside it.
    ButtonTouchEffect* MakeButton(eng::Vec3 scale = {1, 1, 1}) {
        eng::GameObject* root = eng::GameObject::Create("Canvas");
        root->transform().Stretch();
        root->AddComponent<eng::Canvas>();
        eng::GameObject* btn = eng::GameObject::Create("m_TestBtn", root);
        btn->transform().SetAnchoredRect({0.5f, 0.5f}, {0, 0}, {200, 200});
        btn->transform().localScale = scale;
        btn->AddComponent<eng::Image>();
        btn->AddComponent<eng::Button>();
        auto* effect = btn->AddComponent<ButtonTouchEffect>();
        // Hit tests read the layout of the last frame.
        Frames(1);
        return effect;
    }
    static void Down(eng::Vec2 at = {0, 0}) {
        eng::Input::QueuePointer(eng::Input::PointerAction::Down, at);
        Frames(1);
    }
    static void Up(eng::Vec2 at = {0, 0}) {
        eng::Input::QueuePointer(eng::Input::PointerAction::Up, at);
        Frames(1);
    }
    static void Tap(eng::Vec2 at = {0, 0}) {
        eng::Input::QueuePointer(eng::Input::PointerAction::Down, at);
        eng::Input::QueuePointer(eng::Input::PointerAction::Up, at);
        Frames(1);
    }

    datatest::TempAssets m_assets;
};
