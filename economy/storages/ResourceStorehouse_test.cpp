/*
 * Runs a storehouse over a real saved storage and checks its capacity, its counters and its
 * placeholder. Build wires everything while the objects are inactive and Enable then activates the
 * root. Gameplay values, a level or saved amounts that a case needs are therefore set up before
 * Enable, since that is when the storehouse looks for them.
 */
#include "economy/storages/ResourceStorehouse.h"

#include <gtest/gtest.h>

#include "economy/storages/StorageTestSupport.h"
#include "engine/system/Log.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::economy {
namespace {

using enum settings::ResourceType;
using settings::UpgradeType;

// A level that reports one fixed upgrade type, for checking that the storehouse prefers it over
// its own setting.
class FixedLevel final : public IStorehouseLevel {
public:
    explicit FixedLevel(UpgradeType type) : _type(type) {}
    UpgradeType CommonStorageUpgradeType() const override { return _type; }

private:
    UpgradeType _type;
};

// In _counters, index 0 is Wood and index 1 is Stone. Build appends to the list, so call it once
// per test.
class ResourceStorehouseTest : public testing::StorageTest {
protected:
    // A storehouse over "Storehouse-1" with counters for Wood and Stone and a placeholder, all inactive.
    void Build() {
        _storage = MakeStorage("Storehouse-1", "storehouse");
        GameObject& root = _storage->GetGameObject();
        _house = root.AddComponent<ResourceStorehouse>();
        _house->SetResourceStorage(_storage);
        std::vector<Ref<Component>> counters;
        for (settings::ResourceType type : {Wood, Stone}) {
            GameObject* object = GameObject::Create("Counter", &root.GetTransform());
            auto* counter = object->AddComponent<testing::RecordingCounter>();
            counter->type = type;
            counters.emplace_back(counter);
            _counters.push_back(object);
        }
        // A component that follows no type is skipped.
        counters.emplace_back(
            GameObject::Create("Decor", &root.GetTransform())->AddComponent<scene::EntityId>());
        _house->SetCounters(std::move(counters));
        GameObject* placeholderObject = GameObject::Create("Placeholder", &root.GetTransform());
        _placeholderText =
            GameObject::Create("Text", &placeholderObject->GetTransform())->AddComponent<wf::Text>();
        auto* placeholder = placeholderObject->AddComponent<PlaceholderStorehouse>();
        placeholder->SetText(_placeholderText);
        _house->SetPlaceholder(placeholder);
        _placeholder = placeholderObject;
    }
    void Enable() { _storage->GetGameObject().SetActive(true); }

    ResourceStorage* _storage = nullptr;
    ResourceStorehouse* _house = nullptr;
    std::vector<GameObject*> _counters;
    GameObject* _placeholder = nullptr;
    wf::Text* _placeholderText = nullptr;
};

TEST_F(ResourceStorehouseTest, CapacityFollowsTheTruncatedUpgradeValue) {
    MakeGameplayData();
    _sources->bonus = 12.9f;
    Build();
    Enable();
    // 12.9 is cut to 12, not rounded to 13, and the capacity is read from the save to show that it
    // was written there.
    EXPECT_EQ(SaveOf<storage::SaveStorageMembers>().GetResourcesLimit("Storehouse-1"), 12);
    EXPECT_EQ(_placeholderText->GetText(), "0 / 12");

    _sources->bonus = 20.5f;
    // Changing the bonus alone notifies nobody; Raise is what makes the gameplay values report it.
    _sources->Raise();
    EXPECT_EQ(_storage->GetResourceLimit(), 20);
    EXPECT_EQ(_placeholderText->GetText(), "0 / 20");

    // Once disabled the storehouse no longer follows the upgrade.
    _storage->GetGameObject().SetActive(false);
    _sources->bonus = 40.0f;
    _sources->Raise();
    EXPECT_EQ(_storage->GetResourceLimit(), 20);
}

TEST_F(ResourceStorehouseTest, CountersShowStoredTypesAndThePlaceholderShowsWhenNoneIs) {
    MakeGameplayData();
    // Leaves ample room, so that no credit below is clamped.
    _sources->bonus = 50;
    Build();
    Enable();
    // Nothing is stored, so enabling must itself hide both counters and show the placeholder.
    EXPECT_FALSE(_counters[0]->ActiveSelf());
    EXPECT_FALSE(_counters[1]->ActiveSelf());
    EXPECT_TRUE(_placeholder->ActiveSelf());

    _storage->AddResource(Wood, 3);
    EXPECT_TRUE(_counters[0]->ActiveSelf());
    EXPECT_FALSE(_counters[1]->ActiveSelf());
    EXPECT_FALSE(_placeholder->ActiveSelf());

    // Stone goes in before Wood comes out, so a counter is shown throughout and the placeholder
    // has no reason to appear.
    _storage->AddResource(Stone, 1);
    _storage->RemoveResource(Wood, 3);
    EXPECT_FALSE(_counters[0]->ActiveSelf());
    EXPECT_TRUE(_counters[1]->ActiveSelf());
    EXPECT_FALSE(_placeholder->ActiveSelf());

    _storage->RemoveResource(Stone, 1);
    EXPECT_FALSE(_counters[1]->ActiveSelf());
    EXPECT_TRUE(_placeholder->ActiveSelf());

    // Disabled, it switches nothing; enabled again, it shows what was stored meanwhile.
    _storage->GetGameObject().SetActive(false);
    // Goes straight to the save while the storehouse is disabled, so the counter can only catch up
    // from what is read on the next enable.
    SaveOf<storage::SaveStorageMembers>().AddResource("Storehouse-1", Stone, 2, "elsewhere");
    EXPECT_FALSE(_counters[1]->ActiveSelf());
    Enable();
    EXPECT_TRUE(_counters[1]->ActiveSelf());
    EXPECT_FALSE(_placeholder->ActiveSelf());
}

TEST_F(ResourceStorehouseTest, TakesTheUpgradeTypeOfTheLevel) {
    session::GameplayData* gameplay = MakeGameplayData();
    IStorehouseLevel::Install(std::make_shared<FixedLevel>(UpgradeType::UndergroundStorageCapacity));
    Build();
    Enable();
    EXPECT_EQ(_house->CommonStorageUpgradeType(), UpgradeType::UndergroundStorageCapacity);

    // The player's capacity is the storehouse's default type. Its value of 7 must not arrive,
    // because the level's type has replaced it.
    gameplay->GetSrorageUpgradeValue(UpgradeType::PlayerStorageCapacity).SetValue(7);
    EXPECT_EQ(_storage->GetResourceLimit(), 0);
    // Only the type taken from the level moves the capacity and the text.
    gameplay->GetSrorageUpgradeValue(UpgradeType::UndergroundStorageCapacity).SetValue(33);
    EXPECT_EQ(_storage->GetResourceLimit(), 33);
    EXPECT_EQ(_placeholderText->GetText(), "0 / 33");
}

TEST_F(ResourceStorehouseTest, WithoutGameplayValuesKeepsTheSavedCapacity) {
    SaveOf<storage::SaveStorageMembers>().SetResourcesLimit("Storehouse-1", 15);
    Build();
    // Capturing starts before Enable because the warning is written while the storehouse is being
    // enabled.
    LogCapture log;
    Enable();
    EXPECT_TRUE(log.Contains("no gameplay values"));
    EXPECT_EQ(_storage->GetResourceLimit(), 15);
    // No upgrade value ever calls back here, so the text comes from the saved limit that is read
    // at the end of enabling.
    EXPECT_EQ(_placeholderText->GetText(), "0 / 15");
}

}  // namespace
}  // namespace wf::economy
