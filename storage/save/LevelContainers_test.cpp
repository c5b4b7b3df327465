/*
 * Checks both level containers by collecting what their callbacks receive and comparing the whole
 * sequence, so a missing, extra or misordered call fails. Further tests pin the stored JSON and
 * show that reading a record calls nobody and that a copy starts without subscribers.
 */
#include "storage/save/LevelContainers.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/serialization/Serialization.h"

namespace wf::storage {
namespace {

using settings::ResourceType;

TEST(UpgradeLevelContainerTest, CallbacksSeeTheCurrentIndexAtOnceAndEveryChangeOnce) {
    UpgradeLevelContainer container;
    // Set before subscribing, so the first value seen has to be 2 and not the default 0.
    container.SetLevelIndex(2);
    std::vector<int> seen;
    SubscriptionId id = container.SubscribeLevelChanged([&](int level) { seen.push_back(level); });
    container.SetLevelIndex(2);  // unchanged: no call
    container.SetLevelIndex(5);
    container.InvokeEvent(7);  // a forced call; the stored index stays
    // 2 comes from subscribing, 5 from the change and 7 from the forced call; the repeated 2 left
    // no entry.
    EXPECT_EQ(seen, (std::vector<int>{2, 5, 7}));
    EXPECT_EQ(container.LevelIndex(), 5);

    container.UnsubscribeLevelChanged(id);
    container.SetLevelIndex(6);
    // The change to 6 came after unsubscribing, so the count stays at 3.
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(container.SubscribeLevelChanged(nullptr), SubscriptionId{0});
    container.SetLevelIndex(8);  // a null callback was not added, so nothing can fail here
}

TEST(UpgradeLevelContainerTest, StoresOnlyTheIndexAndReadingCallsNoCallback) {
    UpgradeLevelContainer container;
    container.SetLevelIndex(3);
    // The whole text is compared, so a field added to the record shows up here.
    EXPECT_EQ(ser::ToJsonText(container), R"({"_levelIndex":3})");

    int calls = 0;
    UpgradeLevelContainer read;
    read.SubscribeLevelChanged([&](int) { ++calls; });
    // Reading fills the field without going through SetLevelIndex, so the step from 0 to 9 is
    // silent.
    ser::FromJsonText(R"({"_levelIndex":9})", read);
    EXPECT_EQ(read.LevelIndex(), 9);
    EXPECT_EQ(calls, 1);  // only the call made when subscribing

    UpgradeLevelContainer copy = read;
    EXPECT_EQ(copy.LevelIndex(), 9);
    EXPECT_FALSE(copy.HasLevelChangedSubscribers());
}

TEST(ResourceLevelContainerTest, SetAndIncreaseCallTheTypesCallbacksAndOnlyIncreaseRaisesThePackEvent) {
    ResourceLevelContainer container;
    std::vector<int> wood, stone;
    std::vector<ResourceType> packs;
    container.SubscribeLevelChanged(ResourceType::Wood, [&](int level) { wood.push_back(level); });
    SubscriptionId stoneId =
        container.SubscribeLevelChanged(ResourceType::Stone, [&](int level) { stone.push_back(level); });
    container.ResourcePackLevelChanged.Subscribe([&](ResourceType type) { packs.push_back(type); });

    container.SetLevelIndex(ResourceType::Wood, 4);
    container.IncreaseLevelIndex(ResourceType::Wood);
    container.IncreaseLevelIndex(ResourceType::Stone);
    container.UnsubscribeLevelChanged(ResourceType::Stone, stoneId);
    container.IncreaseLevelIndex(ResourceType::Stone);
    container.IncreaseLevelIndex(ResourceType::Fish);  // no callbacks for Fish: only the pack event
    container.InvokeEvent(ResourceType::Gold, 1);      // a type without callbacks: nothing

    // 0 on subscribing, 4 from the set and 5 from the increase.
    EXPECT_EQ(wood, (std::vector<int>{0, 4, 5}));
    // The second increase came after unsubscribing: the level still rises to 2 and the pack event
    // still fires, but this list ends at 1.
    EXPECT_EQ(stone, (std::vector<int>{0, 1}));
    // Wood appears once although its level changed twice, because SetLevelIndex does not raise the
    // pack event.
    EXPECT_EQ(packs, (std::vector<ResourceType>{ResourceType::Wood, ResourceType::Stone, ResourceType::Stone,
                                                ResourceType::Fish}));
    EXPECT_EQ(container.GetLevelIndex(ResourceType::Stone), 2);
    EXPECT_EQ(container.GetLevelIndex(ResourceType::Diamond), 0);
}

TEST(ResourceLevelContainerTest, StoresTheLevelsByTypeNameAndACopyTakesNoSubscribers) {
    ResourceLevelContainer container;
    container.SetLevelIndex(ResourceType::Wood, 2);
    container.SetLevelIndex(ResourceType::Gold, 1);
    const nlohmann::json json = ser::ToJson(container);
    // Compared as parsed JSON, so the order of the keys does not matter.
    EXPECT_EQ(json, nlohmann::json::parse(R"({"_levels":{"Wood":2,"Gold":1}})"));

    ResourceLevelContainer read;
    // An entry the stored map lacks; it must be gone after reading.
    read.SetLevelIndex(ResourceType::Fish, 7);
    ser::FromJson(json, read);  // the stored map replaces the old one
    EXPECT_EQ(read.Levels(), container.Levels());

    int calls = 0;
    read.SubscribeLevelChanged(ResourceType::Wood, [&](int) { ++calls; });
    ResourceLevelContainer copy = read;
    copy.IncreaseLevelIndex(ResourceType::Wood);
    EXPECT_EQ(copy.GetLevelIndex(ResourceType::Wood), 3);
    EXPECT_EQ(read.GetLevelIndex(ResourceType::Wood), 2);
    // The one call was made on subscribing to `read`; increasing the copy reached nobody.
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace wf::storage
