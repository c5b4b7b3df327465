/*
 * Gives the tests of the manager base a manager whose record, period, lock and zones are plain
 * fields to set. Its overrides hand those fields to the base's update, and two counters show what
 * happened: updates on the manager, preparations on each place. A test makes a manager over its
 * zones, runs an update and then asks which places are active.
 */
#include "economy/spawn/RespawnManagerTestSupport.h"

#include <string>
#include <vector>

#include "economy/spawn/RespawnManagers.h"
#include "engine/scene/GameObject.h"

namespace wf::economy::testing {

TestPlace::TestPlace() = default;
TestPlace::~TestPlace() = default;

TestPlaceManager::TestPlaceManager() = default;
TestPlaceManager::~TestPlaceManager() = default;
storage::IslandZoneUpdateContainer* TestPlaceManager::GetZoneUpdateContainer() {
    return &record;
}
float TestPlaceManager::GetRespawnTime() {
    return period;
}
std::vector<TestPlace*> TestPlaceManager::GetAvailableElements(scene::Zone& zone) {
    return ZoneElements<TestPlace>(zone);
}
bool TestPlaceManager::Locked() {
    return locked;
}
void TestPlaceManager::UpdateElements(bool newZoneUnlock) {
    // Counted ahead of the base's work, so a call that ends early because the manager is locked
    // counts too.
    ++updates;
    IslandDropManager::UpdateElements(newZoneUnlock);
}
std::vector<Ref<scene::Zone>> TestPlaceManager::Zones() {
    return zones;
}
void TestPlaceManager::PrepareElementBeforeSetActive(TestPlace& element) {
    ++element.prepared;
}
void TestPlaceManager::Start() {}  // the tests call the first update themselves

// The fixture's helpers over the place family, defined with it so the fixture's set-up need not
// instantiate the manager.
TestPlaceManager* RespawnTest::MakeManager(std::vector<scene::Zone*> zones) {
    // Adding the component triggers no update, since Start is empty, so the zones may be filled in
    // afterwards.
    auto* manager = GameObject::Create("Manager")->AddComponent<TestPlaceManager>();
    for (scene::Zone* zone : zones) manager->zones.emplace_back(zone);
    return manager;
}

std::vector<std::string> RespawnTest::ActiveIds(const std::vector<TestPlace*>& places) {
    std::vector<std::string> ids;
    for (TestPlace* place : places)
        if (place->Active()) ids.push_back(place->Id());
    return ids;
}

}  // namespace wf::economy::testing
