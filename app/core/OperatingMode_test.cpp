/*
 * Checks operating modes and platforms alike: each row sets the application's platform, then asks
 * whether a set includes it. That platform is process-wide state, so the fixture resets it after
 * each test.
 */
#include "app/core/OperatingMode.h"

#include <gtest/gtest.h>

#include "app/core/Platforms.h"
#include "engine/system/Application.h"

namespace wf::app {
namespace {

class SwitchesTest : public ::testing::Test {
protected:
    void TearDown() override { Application::Reset(); }
};

TEST_F(SwitchesTest, OperatingModeFollowsTheRunningApplication) {
    struct Case {
        RuntimePlatform platform;
        OperatingMode mode;
        bool enabled;
    };
    // Player | Editor is 3; on LinuxPlayer the current mode is Player, and 3 & 1 = 1 enables it.
    // Disabled is 0, so its intersection is empty.
    const Case cases[] = {
        {RuntimePlatform::Android, OperatingMode::Player, true},
        {RuntimePlatform::Android, OperatingMode::Editor, false},
        {RuntimePlatform::Android, OperatingMode::Disabled, false},
        {RuntimePlatform::LinuxPlayer, OperatingMode::Player | OperatingMode::Editor, true},
        {RuntimePlatform::EditorLinux, OperatingMode::Editor, true},
        {RuntimePlatform::EditorLinux, OperatingMode::Player, false},
    };
    for (const Case& c : cases) {
        Application::SetPlatform(c.platform);
        EXPECT_EQ(OperatingModeExtensions::IsEnabled(c.mode), c.enabled)
            << int(c.platform) << " / " << int(c.mode);
    }
}

TEST_F(SwitchesTest, PlatformsFollowTheBuildPlatform) {
    struct Case {
        RuntimePlatform platform;
        Platforms platforms;
        bool enabled;
    };
    // Player is 6, the bits of Android (2) and Ios (4): on Android 6 & 2 = 2 matches, while in the
    // editor 6 & 1 = 0 does not.
    const Case cases[] = {
        {RuntimePlatform::Android, Platforms::Android, true},
        {RuntimePlatform::Android, Platforms::Player, true},
        {RuntimePlatform::Android, Platforms::Ios, false},
        {RuntimePlatform::Android, Platforms::Editor, false},
        {RuntimePlatform::Android, Platforms::None, false},
        {RuntimePlatform::LinuxPlayer, Platforms::Android, true},  // the headless run is this build
        {RuntimePlatform::IPhonePlayer, Platforms::Ios, true},
        {RuntimePlatform::IPhonePlayer, Platforms::Android, false},
        {RuntimePlatform::EditorLinux, Platforms::Editor, true},
        {RuntimePlatform::EditorLinux, Platforms::Player, false},
    };
    for (const Case& c : cases) {
        Application::SetPlatform(c.platform);
        // The argument type selects the Platforms overload; the printed numbers identify the
        // failing row.
        EXPECT_EQ(IsEnabled(c.platforms), c.enabled) << int(c.platform) << " / " << int(c.platforms);
    }
}

}  // namespace
}  // namespace wf::app
