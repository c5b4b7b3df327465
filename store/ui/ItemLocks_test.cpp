/*
 * Checks which items count as locked, and what opening a locked item's source does, against a fake
 * world whose plain fields say what is running. The fixture lays a small remote config over the
 * built-in settings; a test then syncs a helper to gather the sources, sets the world's fields and
 * asks for the locked set or opens a source. The last test puts a real WardrobeStore and
 * StoreManager around the same rules and drives them through the manager's events.
 */
#include "store/ui/ItemLocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/core/RemoteConfigUtils.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "settings/GameSettings.h"
#include "settings/GameSettingsTestSupport.h"
#include "store/manager/StoreManager.h"
#include "store/ui/WardrobeStore.h"

namespace wf::store {
namespace {

using settings::IAPStoreBundleType;

// The game as the lock rules see it: what is running and which screens were asked for.
struct FakeWorld final : IItemLockWorld {
    bool IsNetworkReachable() const override { return online; }
    // The season length is ignored: membership of the set alone decides, so a test switches a pass
    // on by its id.
    bool IsPassSeasonActive(const std::string& passId, int) const override {
        return activePasses.contains(passId);
    }
    bool IsTimeLimitedBundleActive(IAPStoreBundleType type) const override {
        return activeBundles.contains(type);
    }
    std::optional<std::string> ActiveEventId() const override { return activeEvent; }
    bool ShowBattlePass(std::function<void()> closed) override { return Open("battle pass", closed); }
    bool ShowFarmPass(std::function<void()> closed) override { return Open("farm pass", closed); }
    // The source string becomes part of the recorded name, which lets a test check what the caller
    // passed as well as which screen it asked for.
    bool ShowBundleScreen(const settings::IAPStoreBundleSettings&, const std::string& source,
                          std::function<void()> closed) override {
        return Open("bundle " + source, closed);
    }
    bool OpenEventScreen(std::function<void()> closed) override {
        // With the flag off the && stops before Open, so nothing is recorded and `closed` does not
        // run, as the contract for a screen that does not open demands.
        return eventScreenOpens && Open("event", closed);
    }
    // Closes the screen in the same call that opens it, so the callbacks of a test have run by the
    // time the call under test returns. `closed` is called unchecked and must not be empty.
    bool Open(const std::string& screen, std::function<void()> closed) {
        opened.push_back(screen);
        closed();
        return true;
    }

    bool online = true;
    std::set<std::string> activePasses;
    std::set<IAPStoreBundleType> activeBundles;
    std::optional<std::string> activeEvent;
    bool eventScreenOpens = true;
    std::vector<std::string> opened;
};

// A battle pass with a backpack, a farm pass and an outfit bundle that both give "cape", and an event
// product that gives a building skin.
class ItemLocksTest : public settings::testing::GameSettingsTest {
protected:
    void SetUp() override {
        GameSettingsTest::SetUp();
        settings = &LoadBuiltin();
        // Eight rewards, of which "cape" appears twice under different givers. Money, Wood, the
        // chest and the bag with a blank id are there to be passed over, which leaves bag_gold,
        // cape and skin_snow.
        app::RemoteConfigUtils::ApplyRemoteConfig(*settings, R"({
            "_battlePassSettings": {"_battlePasses": [{"_passID": "bp1", "_entries": [
                {"_cells": [{"_backpack": "bag_gold"}, {"_resource": {"_type": "Money", "_count": 5}}]}]}]},
            "_farmPassSettings": {"_farmPasses": [{"_passID": "fp1", "_entries": [
                {"_cells": [{"_wardrobeItem": "cape"}]}]}]},
            "_iapSettings": {"_iAPStoreSettings": {"_bundlesOutfit": [{"_bundleType": "WinterPack", "_rewards": [
                {"RewardType": "Outfit", "Id": "cape"}, {"RewardType": "Resource", "ResourceType": "Wood",
                 "Amount": 5}, {"RewardType": "Bag", "Id": ""}]}]}},
            "_gameEventsSettings": {"_events": [{"_id": "fest", "_eventProducts": [{"_id": "p", "_rewards": [
                {"_rewardType": "BuildingSkin", "_id": "skin_snow"}, {"_rewardType": "Chest", "_id": "c"}]}]}]}
        })");
    }

    // Points at the settings LoadBuiltin returned; null until SetUp has run.
    settings::GameSettings* settings = nullptr;
    FakeWorld world;
};

TEST_F(ItemLocksTest, AnItemKeepsItsFirstSourceAndEachSourceThatGivesItLocksIt) {
    // Has to exist before the first sync, because the duplicate-key error counted below is logged
    // while syncing.
    LogCapture log;
    ItemsLockHelper helper(*settings, world);
    helper.SyncItems();
    helper.SyncItems();
    // The cast tells which kind of source was kept. It gives null for a missing source as well as
    // for another kind, so the assert must come before passId is read.
    const auto* cape = dynamic_cast<const ItemLockPremiumPass*>(helper.SourceOf("cape"));
    ASSERT_NE(cape, nullptr) << "the farm pass comes before the bundle";
    EXPECT_EQ(cape->passId, "fp1");
    ASSERT_NE(dynamic_cast<const ItemLockEvent*>(helper.SourceOf("skin_snow")), nullptr);
    EXPECT_EQ(helper.LockItemsSources().size(), 3u) << "resources, chests and blank ids have no source";
    const std::vector<std::string> errors = log.Messages(LogType::Error);
    EXPECT_EQ(std::count(errors.begin(), errors.end(),
                         "An item with the same key has already been added to LockItemsSources. Key: cape"),
              1)
        << "a second sync registers nothing again";

    // One state of the world and the exact set of items it should leave locked.
    struct Case {
        const char* what;
        bool online;
        std::set<std::string> passes;
        std::set<IAPStoreBundleType> bundles;
        std::optional<std::string> event;
        std::set<std::string> locked;
    };
    // "cape" shows the rule for an item with two givers: with fp1 running and the bundle off it is
    // locked, and with the bundle running and fp1 off it is locked too, so both must run to free
    // it. Being offline locks all three items whatever runs. The rows share one helper, so the
    // empty set expected right after the first row's three also shows that an update drops old
    // locks.
    for (const Case& c : std::vector<Case>{
             {"nothing runs", true, {}, {}, std::nullopt, {"bag_gold", "cape", "skin_snow"}},
             {"everything runs", true, {"bp1", "fp1"}, {IAPStoreBundleType::WinterPack}, "fest", {}},
             {"the pass runs, not the bundle", true, {"bp1", "fp1"}, {}, "fest", {"cape"}},
             {"the bundle runs, not the pass",
              true,
              {"bp1"},
              {IAPStoreBundleType::WinterPack},
              "fest",
              {"cape"}},
             {"another event runs",
              true,
              {"bp1", "fp1"},
              {IAPStoreBundleType::WinterPack},
              "other",
              {"skin_snow"}},
             {"offline",
              false,
              {"bp1", "fp1"},
              {IAPStoreBundleType::WinterPack},
              "fest",
              {"bag_gold", "cape", "skin_snow"}}}) {
        SCOPED_TRACE(c.what);
        // Each row sets all four fields, so none inherits a running pass or event from the row
        // before.
        world.online = c.online;
        world.activePasses = c.passes;
        world.activeBundles = c.bundles;
        world.activeEvent = c.event;
        helper.UpdateLockedItems();
        EXPECT_EQ(helper.LockedItems(), c.locked);
    }
}

TEST_F(ItemLocksTest, OpeningASourceCallsBackOnceWhateverItOpens) {
    ItemsLockHelper helper(*settings, world);
    helper.SyncItems();
    int calls = 0;
    // "bag_gold" leads to the battle pass and "cape" to the farm pass, its first source.
    // "no_source" opens nothing yet still calls back, hence three calls but two screens.
    for (const char* item : {"bag_gold", "cape", "no_source"})
        helper.TryOpenItemLockedSource(item, [&] { ++calls; });
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(world.opened, (std::vector<std::string>{"battle pass", "farm pass"}));

    std::vector<bool> answers;
    // No pass set has this id, so the answer is false and the world is not asked for a screen.
    helper.TryOpenPassScreen("nope", [&](bool shown) { answers.push_back(shown); });
    world.eventScreenOpens = false;
    // SourceOf returns a const pointer, which TryOpenSource cannot be called through here.
    const_cast<ItemLockSource*>(helper.SourceOf("skin_snow"))->TryOpenSource([&](bool shown) {
        answers.push_back(shown);
    });
    // Built by hand because the helper kept the farm pass as the source of "cape"; going through
    // the helper would not reach the bundle.
    ItemLockOffer offer(*settings, world, IAPStoreBundleType::WinterPack);
    offer.TryOpenSource([&](bool shown) { answers.push_back(shown); });
    EXPECT_EQ(answers, (std::vector<bool>{false, false, true}))
        << "an unknown pass and an event screen that does not open answer at once; the bundle opens";
    EXPECT_EQ(world.opened.back(), "bundle iap_item_from_bundle");
}

// An outfit of a time-limited bundle is locked exactly while the bundle is off the store: the wardrobe's
// store rebuilds its locks as the store manager reports bundles starting and ending, and the wardrobe
// screen's offer buttons hear the same reports.
TEST_F(ItemLocksTest, TheWardrobesLocksAndOfferButtonsFollowTheStoreManagersLimitedBundles) {
    GameObject* object = GameObject::Create("StoreManager");
    auto* manager = object->AddComponent<StoreManager>();
    auto owned = std::make_unique<FakeWorld>();
    // Taken before ownership moves into the store, so the test can go on changing the world the
    // store reads. It is valid as long as the store lives.
    FakeWorld* live = owned.get();
    // The farm pass runs throughout, so the bundle alone decides whether "cape" is locked.
    live->activePasses = {"fp1"};
    WardrobeStore store(*settings, std::move(owned), manager);
    WardrobeOffersStore buttons(manager);
    std::vector<std::string> heard;
    EventConnection added =
        buttons.LimitedOffersAdded.Connect([&](const std::vector<IAPStoreBundleType>& types) {
            heard.push_back("added " + std::to_string(types.size()));
        });
    EventConnection removed =
        buttons.LimitedOfferRemoved.Connect([&](IAPStoreBundleType) { heard.push_back("removed"); });

    // The constructor syncs the sources without calling UpdateLockedItems, so the test asks for
    // the first locked set itself.
    store.UpdateLockedItems();
    ASSERT_TRUE(store.IsItemLocked("cape")) << "the bundle is not on offer";
    // The world changes before the event is raised, since the store's handler reads the world
    // while the event runs; the other way round it would still find the bundle off.
    live->activeBundles = {IAPStoreBundleType::WinterPack};
    manager->LimitedOffersAdded(*manager, {IAPStoreBundleType::WinterPack});
    EXPECT_FALSE(store.IsItemLocked("cape")) << "the bundle started a showing";
    live->activeBundles.clear();
    manager->LimitedOfferRemoved(*manager, IAPStoreBundleType::WinterPack);
    EXPECT_TRUE(store.IsItemLocked("cape")) << "the showing ended";
    EXPECT_EQ(heard, (std::vector<std::string>{"added 1", "removed"}));

    Object::DestroyImmediate(object);
    // The world now says the bundle runs, but with the manager gone no event arrives to rebuild
    // the locks, so the last computed set stands.
    live->activeBundles = {IAPStoreBundleType::WinterPack};
    EXPECT_TRUE(store.IsItemLocked("cape")) << "a store outliving its manager is left as it was";
}

}  // namespace
}  // namespace wf::store
