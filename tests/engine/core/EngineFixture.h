#pragma once
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Journal.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/HeadlessEngine.h"

/// A headless engine with an empty "Test" scene loaded; frames are 1/60 s.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(headless::Ensure());
        headless::Reset();
        headless::LoadScene("Test");
    }
    void TearDown() override { headless::Reset(); }
    /// Runs frames of the real frame loop.
    static void Frames(int n = 1) { headless::Frames(n); }
    /// A full-screen-sized root object with the given name.
    static eng::GameObject* Root(const std::string& name) { return eng::GameObject::Create(name); }
    /// Presses and releases at a layout point, a frame apart.
    static void Tap(eng::Vec2 layout) {
        eng::Input::QueuePointer(eng::Input::PointerAction::Down, layout);
        Frames(1);
        eng::Input::QueuePointer(eng::Input::PointerAction::Up, layout);
        Frames(1);
    }
};
