#pragma once
// Shared by the dungeon selection's tests: a registered save, the built-in settings overlaid with a test
// arena list and cooldown timing, and a game clock the test moves by hand. The device clock stands a year
// ahead of it: the dungeons' cooldowns must never read the device clock.

#include <filesystem>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/testing/EngineFixture.h"

namespace wf::caves::testing {

class DungeonTest : public wf::testing::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Overlays the settings with the remote-configuration text.
    static void Configure(const std::string& json);
    void SetNow(DateTime now);
    void Advance(double seconds) { SetNow(_now.AddSeconds(seconds)); }
    DateTime Now() const { return _now; }

    DateTime _now{2026, 1, 1, 12, 0, 0};
    std::filesystem::path _previousRoot;
};

}  // namespace wf::caves::testing
