// The player's chest: its fill on the animator from the container storage, its limit following the
// container upgrade, and the screen and lid as the hero walks in and out.
#include "economy/storages/PlayerContainer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "economy/storages/StorageTestSupport.h"
#include "session/gameplay/GameplayData.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::economy {
namespace {

using settings::ResourceType;

// Makes the protected interaction callbacks public, so a test can play the hero entering and
// leaving without a trigger.
class TestChest final : public PlayerContainer {
public:
    using PlayerContainer::OnBeginInteraction;
    using PlayerContainer::OnEndInteraction;
};

// Stands in for the real screen: counts openings and keeps the callback, which Close runs as the
// interface promises.
class RecordingScreen final : public IPlayerContainerScreen {
public:
    bool open = false;
    int opened = 0;
    std::function<void()> closed;
    bool IsOpen() const override { return open; }
    void Open(std::function<void()> onClosed) override {
        open = true;
        ++opened;
        closed = std::move(onClosed);
    }
    void Close() override {
        open = false;
        // Emptying closed before the call means the callback runs once per opening, even if it
        // calls Close again.
        if (auto callback = std::exchange(closed, nullptr)) callback();
    }
};

// Puts storage, animator and chest on one object, which each test activates once its capacity is
// set, so OnEnable finds the parts in place.
class PlayerContainerTest : public testing::StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        gameplay = MakeGameplayData();
        storage = MakeStorage(std::string(ResourceStorage::ContainerStorageName));
        GameObject* object = &storage->GetGameObject();
        animator = object->AddComponent<Animator>();
        chest = object->AddComponent<TestChest>();
        chest->SetParts(storage, animator);
        screen = std::make_shared<RecordingScreen>();
        // The chest's own screen takes precedence, so the shared default is neither needed nor
        // changed.
        chest->SetScreen(screen);
        GameObject* heroObject = Inactive("Hero");
        hero = heroObject->AddComponent<ResourceCollector>();
    }

    void SetCapacity(float value) { gameplay->PlayerContainer().SetValue(value); }
    // The last argument forces the amount in, so a test can hold resources whatever the limit,
    // even 0.
    void Hold(int amount) {
        SaveOf<storage::SaveStorageMembers>().AddResource("ContainerStorage", ResourceType::Wood, amount,
                                                          "test", true);
    }
    float Fill() const { return animator->GetFloat(PlayerContainer::FillingValue); }

    session::GameplayData* gameplay = nullptr;
    ResourceStorage* storage = nullptr;
    Animator* animator = nullptr;
    TestChest* chest = nullptr;
    std::shared_ptr<RecordingScreen> screen;
    ResourceCollector* hero = nullptr;
};

// 50 of 100 gives 0.5 and 10 of 40 gives 0.25, while 100 of 100 would give 1 and stops at
// kMaxFill.
TEST_F(PlayerContainerTest, TheFillIsTheShareOfTheLimitHeldBelowTheLoopingEnd) {
    const struct {
        float capacity;
        int held;
        float fill;
    } cases[] = {{100, 50, 0.5f}, {100, 100, 0.999f}, {40, 10, 0.25f}};
    for (const auto& c : cases) {
        // Disabling first means the new capacity and amount are picked up by enabling, not by a
        // running subscription.
        storage->GetGameObject().SetActive(false);
        SaveOf<storage::SaveStorageMembers>().ClearStorage("ContainerStorage");
        SetCapacity(c.capacity);
        Hold(c.held);
        storage->GetGameObject().SetActive(true);
        EXPECT_FLOAT_EQ(Fill(), c.fill) << c.held << " of " << c.capacity;
    }
}

TEST_F(PlayerContainerTest, AChestOfLimitZeroLeavesTheAnimatorAlone) {
    SetCapacity(0);
    storage->GetGameObject().SetActive(true);
    Hold(5);
    // Redraw returns early at limit 0, so the fill still reads 0 although 5 are held.
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
    EXPECT_FALSE(animator->IsTriggerSet(PlayerContainer::OpenValue));
}

TEST_F(PlayerContainerTest, RaisingTheUpgradeRaisesTheLimitAtOnceAndRedraws) {
    SetCapacity(100);
    storage->GetGameObject().SetActive(true);
    Hold(50);
    EXPECT_FLOAT_EQ(Fill(), 0.5f);
    // The fraction is cut to 200, and the same 50 units now fill 50 / 200 = 0.25.
    SetCapacity(200.7f);
    EXPECT_EQ(storage->GetResourceLimit(), 200);
    EXPECT_FLOAT_EQ(Fill(), 0.25f);
    storage->GetGameObject().SetActive(false);
    SetCapacity(50);
    EXPECT_EQ(storage->GetResourceLimit(), 200) << "a disabled chest no longer follows the upgrade";
}

TEST_F(PlayerContainerTest, WalkingInOpensScreenAndLidOnceAndTheScreensOwnCloseClosesTheLid) {
    SetCapacity(100);
    storage->GetGameObject().SetActive(true);
    chest->OnBeginInteraction(*hero);
    EXPECT_EQ(screen->opened, 1);
    EXPECT_TRUE(animator->IsTriggerSet(PlayerContainer::OpenValue));
    // Cleared by hand so that the next check sees only a trigger set afterwards.
    animator->ResetTrigger(PlayerContainer::OpenValue);
    chest->OnBeginInteraction(*hero);
    EXPECT_EQ(screen->opened, 1) << "an open screen is not opened twice";
    EXPECT_FALSE(animator->IsTriggerSet(PlayerContainer::OpenValue));

    screen->Close();  // its own close button, the hero still inside
    EXPECT_TRUE(animator->IsTriggerSet(PlayerContainer::CloseValue));
    animator->ResetTrigger(PlayerContainer::CloseValue);

    // The screen is closed by now, so this opens it again and leaving has something to close.
    chest->OnBeginInteraction(*hero);
    chest->OnEndInteraction(*hero);
    EXPECT_FALSE(screen->open);
    EXPECT_TRUE(animator->IsTriggerSet(PlayerContainer::CloseValue));
}

}  // namespace
}  // namespace wf::economy
