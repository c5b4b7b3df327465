/*
 * Builds the scene objects that the multi-stage tests drive. Build writes the wanted number of
 * purchases to the save, makes the receiver and assembles an inactive building around it; the test
 * then activates the receiver and the building itself. MakeHero sets up a payer whose amounts live
 * in the save's player storage. Receiver, building and parts are kept in the fixture's fields, so
 * a test calls Build before it touches them.
 */
#include "economy/receivers/MultyStageTestSupport.h"

#include <string>
#include <utility>

#include "app/host/AppHost.h"
#include "economy/harvest/ResourceCollector.h"
#include "economy/storages/ResourceStorage.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "scene/ids/EntityId.h"
#include "services/ads/AdsService.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::economy::testing {

using enum settings::ResourceType;

RecordingAction::~RecordingAction() = default;

void RecordingAction::StageCompleted(int stage) {
    stages.push_back(stage);
}

TestMonumentSite::~TestMonumentSite() = default;

MultyStageTest::MultyStageTest() = default;
MultyStageTest::~MultyStageTest() = default;

void MultyStageTest::TearDown() {
    // A test may have attached its own host, so host and ads service are reset here and do not
    // leak into the next test.
    app::AppHost::ResetForTests();
    services::AdsService::ResetForTests();
    ReceiverViewTest::TearDown();
}

void MultyStageTest::Build(int stagesBought) {
    // The purchases precede the building, so its first enable already finds the count. Build(0)
    // leaves the save untouched.
    for (int i = 0; i < stagesBought; ++i)
        SaveOf<storage::SaveProductMembers>().PurchaseMultyStageProduct("Monument-1");
    receiver = MakeSite<TestMonumentSite>("big_monument", "Monument-1");
    GameObject* object = GameObject::Create("Monument");
    // Inactive while it is assembled: the enable logic must not run before Setup has handed over
    // receiver, parts and actions.
    object->SetActive(false);
    std::vector<Ref<MultyStageProductPartBase>> parts;
    for (int stage = 0; stage < 3; ++stage) {
        auto* part = GameObject::Create("Stage " + std::to_string(stage), &object->GetTransform())
                         ->AddComponent<MultyStageProductPart>();
        // The ranges are 0 to 1, 1 to 2 and 2 to 3. With one stage bought only part 1 is expected
        // on, so the upper number is exclusive.
        part->SetStages(stage, stage + 1);
        stageParts.push_back(part);
        parts.emplace_back(part);
    }
    scaffold = GameObject::Create("Scaffold", &object->GetTransform())
                   ->AddComponent<MultyStageProductConstructionPart>();
    scaffold->Setup(0, 1, 0);
    parts.emplace_back(scaffold);
    action = object->AddComponent<RecordingAction>();
    building = object->AddComponent<MultyStageUnlockableByResource>();
    building->Setup(receiver, std::move(parts), {action});
}

bool MultyStageTest::On(const Component* part) {
    return part->GetGameObject().ActiveSelf();
}

bool MultyStageTest::ReceiverOn() const {
    return receiver->GetGameObject().ActiveSelf();
}

ResourceCollector* MultyStageTest::MakeHero(int wood, int stone) {
    GameObject* bagObject = GameObject::Create("Bag");
    auto* entityId = bagObject->AddComponent<scene::EntityId>();
    entityId->SetBaseId(std::string(ResourceStorage::PlayerStorageName));
    auto* bag = bagObject->AddComponent<ResourceStorage>();
    bag->SetEntityId(entityId);
    bag->SetPlacementId("player");
    SaveOf<storage::SaveStorageMembers>().AddResource("PlayerStorage", Wood, wood, "test", true);
    SaveOf<storage::SaveStorageMembers>().AddResource("PlayerStorage", Stone, stone, "test", true);
    GameObject* object = GameObject::Create("Hero");
    // Off until the collector has its bag, so it never becomes active without a storage.
    object->SetActive(false);
    auto* collector = object->AddComponent<ResourceCollector>();
    collector->SetResourceStorage(bag);
    object->SetActive(true);
    Frames(10);
    return collector;
}

}  // namespace wf::economy::testing
