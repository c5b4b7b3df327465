#pragma once
// Shared by the tests of the respawn managers' base: a place family of the tests' own and its manager.
// Instantiating the manager's template is costly, so it is compiled once, in RespawnManagerTestSupport.cc.

#include <vector>

#include "economy/spawn/IslandDropManager.h"
#include "economy/spawn/RespawnTestSupport.h"
#include "engine/serialization/Describe.h"
#include "scene/registries/Zone.h"
#include "scene/registries/ZoneElement.h"
#include "storage/save/IslandZoneUpdateContainer.h"

namespace wf::economy::testing {

// A place of its own family, to watch the manager base: it only shows whether it is active.
class TestPlace : public scene::ZoneElement<TestPlace> {
public:
    TestPlace();
    ~TestPlace() override;
    int prepared = 0;
    WF_SERIALIZABLE_BASES(TestPlace, scene::ZoneElement<TestPlace>)
};

// A manager over the test places, with a record and zones of the test's own, counting its updates.
class TestPlaceManager : public IslandDropManager<TestPlaceManager, TestPlace> {
public:
    TestPlaceManager();
    ~TestPlaceManager() override;
    storage::IslandZoneUpdateContainer* GetZoneUpdateContainer() override;
    float GetRespawnTime() override;
    std::vector<TestPlace*> GetAvailableElements(scene::Zone& zone) override;
    bool Locked() override;
    void UpdateElements(bool newZoneUnlock) override;
    std::vector<Ref<scene::Zone>> Zones() override;

    storage::IslandZoneUpdateContainer record;
    float period = 10;
    bool locked = false;
    int updates = 0;
    std::vector<Ref<scene::Zone>> zones;

protected:
    void PrepareElementBeforeSetActive(TestPlace& element) override;
    void Start() override;

public:
    WF_SERIALIZABLE(TestPlaceManager)
};

}  // namespace wf::economy::testing
