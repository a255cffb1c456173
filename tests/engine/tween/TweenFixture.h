#pragma once
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng::test {

/// Starts and ends every test with an empty tween manager and steps it by a fixed, exactly representable dt.
class TweenTest : public ::testing::Test {
protected:
    static constexpr float kDt = 0.125f;

    void SetUp() override { Tweens::Clear(); }
    void TearDown() override { Tweens::Clear(); }

    /// Runs `frames` steps of `dt`, advancing the clock the log uses.
    void Run(int frames, float dt = kDt) {
        for (int i = 0; i < frames; ++i) {
            m_now += dt;
            Tweens::Step(dt, dt);
        }
    }
    /// A callback that records `name@time`.
    TweenCallback Mark(std::string name) {
        return [this, name] { m_log.push_back(name + "@" + std::to_string(m_now).substr(0, 5)); };
    }
    /// A callback that records `name` only.
    TweenCallback Note(std::string name) {
        return [this, name] { m_log.push_back(name); };
    }

    float m_now = 0;
    std::vector<std::string> m_log;
};

} // namespace eng::test
