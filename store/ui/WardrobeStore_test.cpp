/*
 * Runs the wardrobe and backpack stores against a real save and settings, and checks what they
 * leave behind there. The wardrobe tests get their store from MakeWardrobeStore, prepare the save
 * or the remote config, call one method and read the result back through the save groups. The
 * backpack test builds its store by hand over a fake world, so that it decides whether a pass
 * screen opens and when it closes.
 */
#include "store/ui/WardrobeStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/RemoteConfigUtils.h"
#include "engine/scene/GameObject.h"
#include "engine/system/DeviceClock.h"
#include "settings/GameSettings.h"
#include "storage/save/GameSaveData.h"
#include "storage/save/OfferRecords.h"
#include "storage/save/SaveBackpackMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveOfferMembers.h"
#include "storage/save/SaveStoreMembers.h"
#include "store/manager/StoreManager.h"
#include "ui/prices/PricesTestSupport.h"

namespace wf::store {
namespace {

using settings::IAPStoreBundleType;

// The save and the built-in settings (StarterPackNew one-use; the passes "bp_season_1" and "fp_season_1").
class WardrobeStoreTest : public ui::testing::PricesTest {};

// Which pass screens were asked for; each opens when allowed, and closes when the test says.
struct PassScreensWorld final : IItemLockWorld {
    // The backpack test needs only the two pass screens; the other answers are fixed so that they
    // never open anything.
    bool IsNetworkReachable() const override { return true; }
    bool IsPassSeasonActive(const std::string&, int) const override { return false; }
    bool IsTimeLimitedBundleActive(settings::IAPStoreBundleType) const override { return false; }
    std::optional<std::string> ActiveEventId() const override { return std::nullopt; }
    bool ShowBattlePass(std::function<void()> closed) override { return Show("battle", std::move(closed)); }
    bool ShowFarmPass(std::function<void()> closed) override { return Show("farm", std::move(closed)); }
    bool ShowBundleScreen(const settings::IAPStoreBundleSettings&, const std::string&,
                          std::function<void()>) override {
        return false;
    }
    bool OpenEventScreen(std::function<void()>) override { return false; }

    // The request is recorded before the refusal, so a screen that was asked for but could not
    // open still shows in `asked`. When it opens, `closed` is kept instead of called, which leaves
    // the screen open until the test runs it.
    bool Show(const std::string& kind, std::function<void()> closed) {
        asked->push_back(kind);
        if (!*opens) return false;
        *close = std::move(closed);
        return true;
    }
    // Pointers to the test's own variables: the world is moved into the store, so the test can
    // reach it only through them. The variables must outlive the store.
    std::vector<std::string>* asked;
    bool* opens;
    std::function<void()>* close;
};

// Each of the four bundles stands for one state of the save: bought, expired, held and untouched.
// Only the untouched one may gain a record.
TEST_F(WardrobeStoreTest, AnOutfitBundleOfferIsAddedOnlyWhenNeitherHeldBoughtNorExpired) {
    std::shared_ptr<equipment::IWardrobeStore> store = MakeWardrobeStore();
    ASSERT_NE(store, nullptr);
    auto offers = storage::SaveGroup<storage::SaveOfferMembers>();
    storage::SaveGroup<storage::SaveStoreMembers>()->StoreBundleWasPurchased(
        IAPStoreBundleType::StarterPackNew);
    offers->SetIAPTimeLimitedBundleExpired(IAPStoreBundleType::DesertPack);
    offers->AddIAPTimeLimitedOffer(IAPStoreBundleType::SwampPack);
    // The count of 3 is a mark: a second add that replaced the record would lose it.
    offers->GetIAPTimeLimitedBundleData(IAPStoreBundleType::SwampPack)->offersCount = 3;
    for (IAPStoreBundleType type : {IAPStoreBundleType::StarterPackNew, IAPStoreBundleType::DesertPack,
                                    IAPStoreBundleType::SwampPack, IAPStoreBundleType::WinterPack})
        store->AddOutfitBundleOffer(type);
    EXPECT_EQ(offers->GetIAPTimeLimitedBundleData(IAPStoreBundleType::StarterPackNew), nullptr) << "bought";
    EXPECT_EQ(offers->GetIAPTimeLimitedBundleData(IAPStoreBundleType::DesertPack), nullptr) << "expired";
    EXPECT_EQ(offers->GetIAPTimeLimitedBundleData(IAPStoreBundleType::SwampPack)->offersCount, 3)
        << "a held offer is kept as it is";
    // WinterPack has no history in the save. Without this case a store that never added anything
    // would pass the two null checks above.
    EXPECT_NE(offers->GetIAPTimeLimitedBundleData(IAPStoreBundleType::WinterPack), nullptr);
}

// The wardrobe's outfit bundle offer starts through the store manager: a showing due at once is active and
// heard by the screens at once (its button shows as the wardrobe opens); without a store manager the
// record still gets the start of its first showing, for the next store manager's pass to take up.
TEST_F(WardrobeStoreTest, AnOutfitBundleOfferStartsItsFirstShowingThroughTheStoreManager) {
    // The two bundles differ only in their delay: 0 s makes the first showing due at once, 600 s
    // leaves it ahead.
    app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(), R"({
        "_iapSettings": {"_iapStoreLimitedBundleConfigs": [
            {"_type": "PinkOutfitPack", "_bundleTimes": [{"_delay": 0, "_duration": 3600}]},
            {"_type": "PunkOutfitPack", "_bundleTimes": [{"_delay": 600, "_duration": 3600}]}]}
    })");
    const std::shared_ptr<storage::GameSaveData> save = storage::GameSaveData::Instance();
    ASSERT_NE(save, nullptr);
    GameObject* object = GameObject::Create("StoreManager");
    auto* manager = object->AddComponent<StoreManager>();
    manager->Init(*settings::GameSettings::Instance(), *save);
    // One inner list for each time the event is raised, so the comparison below also fails if the
    // offer is announced twice.
    std::vector<std::vector<IAPStoreBundleType>> heard;
    EventConnection added = manager->LimitedOffersAdded.Connect(
        [&](StoreManager&, const std::vector<IAPStoreBundleType>& types) { heard.push_back(types); });
    auto offers = storage::SaveGroup<storage::SaveOfferMembers>();

    // The store is made only now, with the manager already in the scene, since it takes the
    // scene's manager when it is made.
    MakeWardrobeStore()->AddOutfitBundleOffer(IAPStoreBundleType::PinkOutfitPack);
    const storage::IAPTimeLimitedBundleData* pink =
        offers->GetIAPTimeLimitedBundleData(IAPStoreBundleType::PinkOutfitPack);
    ASSERT_NE(pink, nullptr);
    EXPECT_TRUE(pink->isActive);
    EXPECT_EQ(heard, (std::vector<std::vector<IAPStoreBundleType>>{{IAPStoreBundleType::PinkOutfitPack}}));

    // Destroyed at once and not at the end of a frame, so the store made next finds no manager in
    // the scene.
    Object::DestroyImmediate(object);
    // Read before the call, so the start may lie slightly more than 600 s after it; the tolerance
    // of 1 s covers the time the call takes.
    const DateTime now = DeviceClock::UtcNow();
    MakeWardrobeStore()->AddOutfitBundleOffer(IAPStoreBundleType::PunkOutfitPack);
    const storage::IAPTimeLimitedBundleData* punk =
        offers->GetIAPTimeLimitedBundleData(IAPStoreBundleType::PunkOutfitPack);
    ASSERT_NE(punk, nullptr);
    // Its start is still ten minutes away, so the record exists but is not active.
    EXPECT_FALSE(punk->isActive);
    EXPECT_NEAR((punk->startOfferTime - now).TotalSeconds(), 600.0, 1.0) << "its first showing's delay";
}

// Opening an outfit bundle's offer shows its backpacks as new in the collection, except those the player
// owns.
TEST_F(WardrobeStoreTest, AnOutfitBundleMarksItsBackpacksSeenExceptTheOwnedOnes) {
    std::shared_ptr<equipment::IWardrobeStore> store = MakeWardrobeStore();
    ASSERT_NE(store, nullptr);
    // Applied after the store was made: the store has to look the bundle up in the settings when
    // it is called. The rewards mix an owned bag, a new bag and an outfit, one for each outcome
    // checked below.
    app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(), R"({
        "_iapSettings": {"_iAPStoreSettings": {"_bundlesOutfit": [{"_bundleType": "WinterPack", "_rewards": [
            {"RewardType": "Bag", "Id": "bag_owned"}, {"RewardType": "Bag", "Id": "bag_new"},
            {"RewardType": "Outfit", "Id": "cape"}]}]}}
    })");
    auto bags = storage::SaveGroup<storage::SaveBackpackMembers>();
    ASSERT_TRUE(bags->TryCollectBackpack("bag_owned", false));
    // The type without an outfit bundle goes first, while bag_new is still unseen; after the
    // WinterPack call this check could prove nothing.
    store->MarkBackpacksSeen(IAPStoreBundleType::DesertPack);
    EXPECT_FALSE(bags->IsBackpackSeen("bag_new")) << "no outfit bundle of that type";
    store->MarkBackpacksSeen(IAPStoreBundleType::WinterPack);
    EXPECT_TRUE(bags->IsBackpackSeen("bag_new"));
    EXPECT_TRUE(bags->IsBackpackNewInCollection("bag_new"));
    EXPECT_FALSE(bags->IsBackpackNewInCollection("bag_owned"));
    EXPECT_FALSE(bags->IsBackpackSeen("cape")) << "an outfit is no backpack";
}

// A pass card's search opens the screen of the pass kind that has the id and answers once it closes; an
// unknown id or a screen that cannot open answers false at once.
TEST_F(WardrobeStoreTest, TheBackpackStoreOpensTheScreenOfThePassKindThatHasTheId) {
    std::vector<std::string> asked;
    bool opens = true;
    std::function<void()> close;
    auto world = std::make_unique<PassScreensWorld>();
    world->asked = &asked;
    world->opens = &opens;
    world->close = &close;
    // The store is declared after the variables its world points to, so it is destroyed before
    // them.
    BackpackStore store(*settings::GameSettings::Instance(), std::move(world));
    std::vector<bool> answers;
    // Collects the answers in order, so a missing, early or repeated answer changes the list.
    auto answer = [&answers](bool opened) { answers.push_back(opened); };

    store.TryOpenPassScreen("bp_season_1", answer);
    EXPECT_EQ(asked, std::vector<std::string>{"battle"});
    EXPECT_TRUE(answers.empty()) << "no answer while the pass screen is open";
    ASSERT_TRUE(close);
    // Stands for the player closing the screen; only this brings the answer true.
    close();
    EXPECT_EQ(answers, std::vector<bool>{true});

    store.TryOpenPassScreen("fp_season_1", answer);
    EXPECT_EQ(asked.back(), "farm");
    close();
    // No screen is involved here, so the false must arrive without any call to `close`.
    store.TryOpenPassScreen("no_such_pass", answer);
    opens = false;
    store.TryOpenPassScreen("bp_season_1", answer);
    // Two closed screens gave true twice; the unknown id and the refused screen gave false twice.
    // The refused one still appears as the third entry of `asked`, while the unknown id added
    // none.
    EXPECT_EQ(answers, (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(asked, (std::vector<std::string>{"battle", "farm", "battle"}))
        << "an unknown id asks no screen";
}

}  // namespace
}  // namespace wf::store
