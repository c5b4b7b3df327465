#pragma once
// Shared by the mission member tests that complete missions on a registered save: the real save file
// provider, counting its writes and able to fail them, over a temporary data folder, with the settings,
// the host and the kit reset around each test. The provider's reading and writing of the whole save and
// the resets are compiled once (SaveMissionMembersTestSupport.cc) rather than in each test that uses them;
// the fixture hands out the save's mission group, so its tests need not include the save class.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "storage/save/SaveServicesTestSupport.h"

namespace wf::storage {
class SaveMissionMembers;
}

namespace wf::storage::testing {

// A save document holding the missions "m1" to "m<count>", each completed and tracked.
std::string CompletedMissionsDocument(int count);

// What the counting provider did and is told: its writes so far, and whether they throw ("disk full").
// The provider itself lives in the support source, so the tests never build its save writing.
struct SaveWriteProbe {
    int saves = 0;
    bool fail = false;
};

class SaveMissionMembersTest : public wf::testing::EngineTest {
protected:
    SaveMissionMembersTest();
    ~SaveMissionMembersTest() override;
    void SetUp() override;
    void TearDown() override;
    // Registers the counting provider with a save that already holds `completed` completed missions.
    SaveMissionMembers& RegisterSave(int completed);
    // Where the provider writes the save file.
    std::filesystem::path SaveFile() const;
    wf::testing::TempDir _dir;
    // What the completions report, recorded.
    InstalledSaveServices _saveServices;
    // The registered provider's writes; null before RegisterSave.
    std::shared_ptr<SaveWriteProbe> _provider;
};

}  // namespace wf::storage::testing
