#pragma once
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "core/GameSceneManager.h"
#include "core/LoadingPanel.h"
#include "core/MessagePanel.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Journal.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Screen.h"
#include "tests/support/HeadlessEngine.h"

/// A headless engine with an empty "Test" scene, fresh in-memory preferences and fresh core services.
class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(headless::Ensure());
        static bool registered = [] {
            MessagePanel::RegisterPrefab();
            LoadingPanel::RegisterPrefab();
            return true;
        }();
        ASSERT_TRUE(registered);
        Reset();
        eng::Prefs::Get().DeleteAll();
        headless::LoadScene("Test");
    }
    void TearDown() override { Reset(); }

    static void Reset() {
        headless::Reset();
        EventManager::ResetInstance();
        GameSceneManager::ResetInstance();
    }
    /// Runs frames of the real frame loop (1/60 s each).
    static void Frames(int n = 1) { headless::Frames(n); }
    /// Runs frames until `seconds` of game time have passed.
    static void Seconds(double seconds) { headless::Seconds(seconds); }
};
