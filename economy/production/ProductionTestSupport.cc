/*
 * Sets up the world the production tests run in: a game clock that stands still until a test
 * changes now, designer data written to a settings file, and gameplay values or a sawmill built on
 * request. The clock callback reads now at each call, so moving it also reaches factories already
 * running. Both builders configure their objects while inactive and activate them afterwards, so
 * enabling finds the sources or storages in place.
 */
#include "economy/production/ProductionTestSupport.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "app/core/NimboGameSettings.h"
#include "engine/scene/GameObject.h"
#include "session/gameplay/testing/PlainGameplaySources.h"
#include "storage/save/ResourcePairs.h"

namespace wf::economy::testing {

void ProductionTest::SetUp() {
    ReceiverTest::SetUp();
    now = DateTime(2026, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
    storage::ResourceMineContainer::SetGameClock([this] { return now; });
    WriteSettings();
}

void ProductionTest::TearDown() {
    // The clock callback captured this fixture's pointer, so it must go before the fixture does,
    // or a later clock read would use a dead object.
    storage::ResourceMineContainer::SetGameClock(nullptr);
    ReceiverTest::TearDown();
}

void ProductionTest::WriteSettings(int plankFromCount) {
    app::NimboGameSettings<>::ResetForTests();
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // on return; a second call overwrites it. The plank's 10 per minute makes a cycle 60 / 10 = 6
    // s.
    std::ofstream(_resources.Path() / "GameSettings.json") << R"({
        "_resourceFactoryAndMineSettings": {
            "_resourceMineSettings": [
                {"_resourceType": "WoodenPlank", "_resourcesPerMinute": 10, "_fromCount": )"
                                                           << plankFromCount << R"(},
                {"_resourceType": "Stone", "_resourcesPerMinute": 1, "_fromCount": 1},
                {"_resourceType": "Wool", "_resourcesPerMinute": 6, "_fromCount": 1}
            ],
            "_specialMineSettingsPresets": [{"_maxVersion": 1000, "_settings": [{"_resourceType": "Sapphire",
                "_productionLevels": [{"_value": 3, "_price": {"_type": "Money", "_count": 0}}],
                "_speedLevels": [{"_value": 2, "_price": {"_type": "Money", "_count": 0}}],
                "_capacityLevels": [{"_value": 10, "_price": {"_type": "Money", "_count": 0}}]}]}]
        },
        "_shopSettings": {"_resourceExchanges": [{"_type": "Wood", "_count": 3, "_price": 5}]}
    })";
}

session::GameplayData* ProductionTest::MakeGameplay(float bonus) {
    _sources = std::make_shared<session::PlainGameplaySources>();
    _sources->bonus = bonus;
    GameObject* object = Inactive("GameplayData");
    auto* gameplay = object->AddComponent<session::GameplayData>();
    gameplay->SetSources(_sources);
    object->SetActive(true);
    gameplay->Initialize();
    return gameplay;
}

ProductionTest::Sawmill ProductionTest::MakeSawmill(int inputs, bool fast, const std::string& name) {
    // The default name gives SawIn, SawBuffer and SawOut; a second mill needs its own name to keep
    // its storages distinct.
    Sawmill mill{nullptr, MakeStorage(name + "In"), MakeStorage(name + "Buffer"), MakeStorage(name + "Out")};
    for (ResourceStorage* storage : {mill.input, mill.buffer, mill.output})
        storage->GetGameObject().SetActive(true);
    // Wood goes in before the factory is enabled, so its first start already sees the inputs; with
    // 0 the storage is left untouched.
    if (inputs) mill.input->AddResource(ResourceType::Wood, inputs, std::nullopt, true);
    GameObject* object = Inactive("Sawmill");
    mill.factory = object->AddComponent<ResourceProcessingFactory>();
    mill.factory->SetStorages(ResourceType::Wood, mill.input, ResourceType::WoodenPlank, mill.output,
                              mill.buffer);
    mill.factory->SetFastOfflineProcessing(fast);
    object->SetActive(true);
    return mill;
}

}  // namespace wf::economy::testing
