#pragma once
// Island pieces for the missions' tests: a building site whose price and paid state the test sets, with
// a saved storage under a given id.

#include <string>
#include <utility>
#include <vector>

#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "economy/storages/ResourceStorage.h"
#include "engine/scene/GameObject.h"
#include "scene/ids/EntityId.h"
#include "settings/ResourceSet.h"

namespace wf::missions::island_testing {

class TestReceiver : public economy::LimitedResourceReceiverBase {
public:
    std::vector<settings::ResourceSet> price;
    bool full = false;

    const std::vector<settings::ResourceSet>& ResourceSets() override { return price; }
    bool IsBlueprintRequired() override { return false; }
    bool IsFull() override { return full; }
    void MarkPurchased() override {}

    WF_SERIALIZABLE_BASES(TestReceiver, economy::LimitedResourceReceiverBase)
};

// A receiver of the product on a new object; its storage is saved under storageId (none when empty).
inline TestReceiver* MakeReceiver(const std::string& productId, const std::string& storageId,
                                  std::vector<settings::ResourceSet> price = {}, bool active = true) {
    GameObject* object = GameObject::Create(productId.empty() ? std::string("Receiver") : productId);
    object->SetActive(false);
    auto* receiver = object->AddComponent<TestReceiver>();
    receiver->SetProductId(productId);
    receiver->price = std::move(price);
    if (!storageId.empty()) {
        auto* entityId = object->AddComponent<scene::EntityId>();
        entityId->SetId(storageId);
        auto* storage = object->AddComponent<economy::ResourceStorage>();
        storage->SetEntityId(entityId);
        receiver->SetResourceStorage(storage);
    }
    object->SetActive(active);
    return receiver;
}

}  // namespace wf::missions::island_testing
