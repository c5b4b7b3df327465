#pragma once
// Shared by the zone respawn tests: the five family records kept by the test and a fixture that builds
// zones and their elements. The fixture's set-up is compiled once (RespawnTestSupport.cc) rather than in
// every respawn test.

#include <memory>
#include <string>
#include <vector>

#include "economy/spawn/ZoneRespawnRecords.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "scene/ids/StaticEntityId.h"
#include "scene/registries/Zone.h"
#include "storage/save/IslandZoneUpdateContainer.h"

namespace wf::economy::testing {

class TestPlace;
class TestPlaceManager;

// The respawn tests sit in wf::economy, where testing:: names this namespace; these are the engine's.
using wf::testing::TempDir;
using wf::testing::WriteFile;

// The five family records, kept by the test.
class TestRecords : public IZoneRespawnRecords {
public:
    storage::IslandZoneUpdateContainer* Record(ZoneRespawnFamily family) override;
    storage::IslandZoneUpdateContainer records[5];
};

class RespawnTest : public wf::testing::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    template <class C>
    C* WithId(GameObject* object, const std::string& id) {
        auto* entityId = object->AddComponent<scene::StaticEntityId>();
        entityId->SetStaticId(id);
        C* component = object->AddComponent<C>();
        component->SetEntityId(entityId);
        return component;
    }
    scene::Zone* MakeZone(const std::string& id);
    template <class T>
    T* MakeElement(scene::Zone* zone, const std::string& id, bool useFirst = false) {
        GameObject* object = GameObject::Create(id, &zone->GetTransform());
        auto* entityId = object->AddComponent<scene::StaticEntityId>();
        entityId->SetStaticId(id);
        T* element = object->AddComponent<T>();
        element->SetEntityId(entityId);
        element->SetUseFirst(useFirst);
        // Elements register while enabled: switch the object off and on so the entity id is set first.
        object->SetActive(false);
        object->SetActive(true);
        return element;
    }
    // A manager of the tests' own place family over the zones; these two are defined with the family
    // (RespawnManagerTestSupport.cc).
    TestPlaceManager* MakeManager(std::vector<scene::Zone*> zones);
    static std::vector<std::string> ActiveIds(const std::vector<TestPlace*>& places);
    static void Seconds(float seconds);
    // The distance on the ground (pick-ups float a little above it).
    static float Flat(const Vector3& a, const Vector3& b);

    std::shared_ptr<TestRecords> records;
};

}  // namespace wf::economy::testing
