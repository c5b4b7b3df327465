#pragma once
// Shared by the storage tests: a registered player save, scene objects built inactive so their fields can
// be set before they enable, and recording stand-ins for the counters, animators, batches and receivers
// that storages drive.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "economy/storages/ResourceStorage.h"
#include "economy/storages/StorageViewTargets.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "scene/ids/EntityId.h"
#include "session/gameplay/GameplayData.h"
#include "session/gameplay/testing/PlainGameplaySources.h"
#include "storage/save/ResourceStorageTestSupport.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::economy::testing {

// Follows one type; the storehouse switches its object.
class RecordingCounter final : public Component, public IResourceTypeView {
public:
    settings::ResourceType type = settings::ResourceType::None;
    settings::ResourceType ResourceType() const override { return type; }
};

class RecordingAnimator final : public Component, public IAnimatorParameters {
public:
    std::map<std::int32_t, float> floats;
    int setCalls = 0;
    std::vector<float> updates;
    void SetFloat(std::int32_t id, float value) override {
        floats[id] = value;
        ++setCalls;
    }
    void Update(float deltaTime) override { updates.push_back(deltaTime); }
};

class RecordingBatch final : public Component, public IStaticBatch {
public:
    int batches = 0;
    void Batch() override { ++batches; }
};

class FakeReceiver final : public Component, public IFillableReceiver {
public:
    bool full = false;
    bool IsFull() const override { return full; }
};

class StorageTest : public storage::testing::RegisteredSaveTest {
protected:
    void TearDown() override {
        IStorehouseLevel::Install(nullptr);
        RegisteredSaveTest::TearDown();
    }

    // An inactive object; activate it once its fields are set.
    static GameObject* Inactive(const std::string& name) {
        GameObject* object = GameObject::Create(name);
        object->SetActive(false);
        return object;
    }

    // A storage handle named by an entity id, on an inactive object.
    static ResourceStorage* MakeStorage(const std::string& id, const std::string& placement = "test_place") {
        GameObject* object = Inactive("Storage " + id);
        auto* entityId = object->AddComponent<scene::EntityId>();
        entityId->SetBaseId(id);
        auto* storage = object->AddComponent<ResourceStorage>();
        storage->SetEntityId(entityId);
        storage->SetPlacementId(placement);
        return storage;
    }

    // The scene's gameplay values over the fake sources.
    session::GameplayData* MakeGameplayData() {
        _sources = std::make_shared<session::PlainGameplaySources>();
        GameObject* object = Inactive("GameplayData");
        auto* gameplay = object->AddComponent<session::GameplayData>();
        gameplay->SetSources(_sources);
        object->SetActive(true);
        return gameplay;
    }

    // Every (type, new, old, placement) update of a storage.
    struct Update {
        settings::ResourceType type;
        int count;
        int previous;
        std::string placement;
    };
    std::vector<Update>& Record(const std::string& storageId) {
        auto& updates = _updates[storageId];
        SaveOf<storage::SaveStorageMembers>().SubscribeResourceUpdatedEvent(
            storageId,
            [&updates](settings::ResourceType type, int count, int previous, const std::string& p) {
                updates.push_back({type, count, previous, p});
            });
        return updates;
    }

    std::shared_ptr<session::PlainGameplaySources> _sources;
    std::map<std::string, std::vector<Update>> _updates;
};

}  // namespace wf::economy::testing
