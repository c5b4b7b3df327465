#pragma once
// A test fixture with a fresh headless engine: every scene and object is gone and the clock is at zero.

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/system/Application.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Preferences.h"
#include "engine/system/Screen.h"

namespace wf::testing {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Application::Reset();
        DeviceClock::Reset();
        Preferences::Reset();
        Screen::Reset();
        Engine::Init();
    }
    void TearDown() override {
        Engine::Reset();
        Application::Reset();
        DeviceClock::Reset();
        Preferences::Reset();
        Screen::Reset();
    }
    static void Frames(int n, float dt = Engine::kDefaultFrameTime) {
        for (int i = 0; i < n; ++i) Engine::Tick(dt);
    }
};

}  // namespace wf::testing
