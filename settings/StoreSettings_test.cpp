/*
 * Loads store, VIP and daily-offer settings from JSON text and checks what their lookups return,
 * including for unknown keys, repeated entries and out-of-range numbers. Two helpers build store
 * settings from the shared text or from a single sale value; other tests deserialize into an
 * object of their own. Several tests then lay a remote configuration over the loaded object and
 * look again, so the load has to come before the overlay. The objects are local to each test, and
 * only the constant JSON texts are shared.
 */
#include "settings/StoreSettings.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/RemoteConfigUtils.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"

namespace wf::settings {
namespace {

// A small store section: limited bundles of three times (one infinite), cooldowns, mission offers,
// store-id overrides and resource offer colours.
constexpr const char* kStoreSection = R"({
    "_globalMoneyPriceSale": 30,
    "_iapStorePackDisabledInScreen": ["WinterPack", 12],
    "_removeAdsProductIds": ["noads", "noads_2"],
    "_bagExtendCapacityProductIds": ["bag_plus"],
    "_iAPStoreGoldId": "gems_offer",
    "_bundleOfferConfigs": [
        {"_missionID": "m_3", "_bundleType": "StonePack"},
        {"_missionID": "m_3", "_bundleType": "FoodPack"},
        {"_missionID": "m_5"}
    ],
    "_iapOfferConfigs": [
        {"_missionID": "m_4", "_iapProductId": "offer_wood", "_offerTimeMinutes": 90, "_blockingPurchases": ["starter"]}
    ],
    "_iapOfferDisabledInScreen": ["winteroffer"],
    "_iapResourceOfferCooldown": [
        {"_type": "GemsPack", "_time": 3600},
        {"_type": "GemsPack", "_time": 10},
        {"_type": 13, "_time": 120.5}
    ],
    "_iapStoreLimitedBundleConfigs": [
        {"_type": "DesertPack", "_isInfiniteBundle": false,
         "_bundleTimes": [{"_delay": 0, "_duration": 60}, {"_delay": 30, "_duration": 120}, {"_delay": 90, "_duration": 240}]},
        {"_type": "SwampPack", "_isInfiniteBundle": true,
         "_bundleTimes": [{"_delay": 1, "_duration": 10}, {"_delay": 2, "_duration": 20}, {"_delay": 3, "_duration": 30}]},
        {"_type": "DesertPack", "_isInfiniteBundle": true, "_bundleTimes": [{"_delay": 7, "_duration": 7}]},
        {"_type": "StonePack", "_isInfiniteBundle": true, "_bundleTimes": []}
    ],
    "_iapStoreIdOverrides": [
        {"_baseIdSuffix": "gems_1", "_overrideIdSuffix": "gems_1_v2"},
        {"_baseIdSuffix": "gems_1", "_overrideIdSuffix": "gems_1_v3"}
    ],
    "_resourceSpecialOfferVisualConfigs": [
        {"_productId": "offer_wood", "_color": "Jade"},
        {"_productId": "offer_stone", "_color": 4}
    ],
    "_iAPStoreSettings": {
        "_golds": [{"_productId": "gems_1", "_reward": {"RewardType": "Gold", "ResourceType": "Gold", "Amount": 80},
                    "_amountSteps": [80, 100], "_eventsBonus": [{"_eventId": "halloween", "_bonusType": 1, "_bonusAmount": 20}]}],
        "_bundles": [{"_bundleType": "StarterPackNew", "_colorType": "BundleJade",
                      "_rewards": [{"RewardType": 0, "ResourceType": "Wood", "Amount": 500}, {"RewardType": "Bag", "Id": "bag_big", "Amount": 1}]}]
    },
    "_iAPResourceVisualConfigs": [{"_resourceType": "Ticket", "_icon": "Store/ticket"}]
})";

// Fills a default-constructed object, so a member the JSON leaves out keeps its constructor value.
// Tests that hold on to a returned pointer keep the settings in a local for as long as they use
// it.
IAPSettings LoadStore(const char* json = kStoreSection) {
    IAPSettings settings;
    ser::FromJsonText(json, settings);
    return settings;
}

// The text holds the sale and nothing else: SaleOf(30) parses {"_globalMoneyPriceSale": 30}. The
// other members stay at their defaults and cannot influence the factor.
IAPSettings SaleOf(int sale) {
    IAPSettings settings;
    ser::FromJsonText("{\"_globalMoneyPriceSale\": " + std::to_string(sale) + "}", settings);
    return settings;
}

// No JSON is read here, so these are the values a section falls back on when it omits a key.
TEST(IAPSettings, ConstructorDefaults) {
    IAPSettings settings;
    EXPECT_EQ(settings.GlobalMoneyPriceSale(), 0);
    EXPECT_TRUE(settings.IapStoreAvailable());
    EXPECT_FALSE(settings.IapStoreShowAllPacks());
    EXPECT_TRUE(settings.IapStorePackOneUseEnable());
    EXPECT_TRUE(settings.BagExtensionEveryPurchaseEnable());
    EXPECT_EQ(settings.BagExtendCapacityValue(), 0);
    EXPECT_EQ(settings.IAPStoreGemsId(), "");
    EXPECT_EQ(settings.IAPStoreGoldOfferSale(), 60);
    EXPECT_TRUE(settings.IsNoAdsAvailable());
    EXPECT_TRUE(settings.StoreNoAdsAvailable());
    EXPECT_FALSE(settings.IsNoAdsAvailableWithActiveVip());
    EXPECT_TRUE(settings.IsNoAdsForceAfterRateApp());
    EXPECT_FLOAT_EQ(settings.IsNoAdsForceAfterRateAppDelay(), 1.0f);
    EXPECT_EQ(settings.NoAdsForceAfterInterstitialNumber(), 2);
    EXPECT_EQ(settings.DefaultOffer(), "winteroffer");
    EXPECT_EQ(settings.GemsOfferTime(), 480);
    EXPECT_EQ(settings.GemsOfferPeriod(), 720);
    EXPECT_FLOAT_EQ(settings.FountainOfferCooldown(), 600.0f);
    EXPECT_EQ(settings.ShopMoneyCountForRewardedVideo(), 100);
    EXPECT_EQ(settings.ShopMoneyRewardedVideoCount(), 2);
    EXPECT_EQ(settings.AllDailySlotsAfterMission(), "CompleteCave_1");
    EXPECT_EQ(settings.GemsStoreBundleAfterMissionStart(), "Unlock_Level_Progress_1");
    EXPECT_EQ(settings.GemsStoreBundleAfterMissionStart2(), "Unlock_Level_Progress_2");
    EXPECT_EQ(settings.GemsStoreBundleAfterMissionStart3(), "Unlock_Level_Progress_3");
    EXPECT_EQ(settings.GemsStoreBundleToMissionStart(), "");
    EXPECT_EQ(settings.RaidStoreBundleAfterMissionStart(), "Unlock_Level_Progress_3");
    EXPECT_TRUE(settings.AutoShowTicketsStore());
    EXPECT_FLOAT_EQ(settings.AutoShowTicketsStoreDelay(), 1.0f);
    EXPECT_FLOAT_EQ(settings.TraderYOffset(), 3.0f);
    // Follows from the zero sale checked first: a sale of 0 percent leaves the price unchanged.
    EXPECT_FLOAT_EQ(settings.GlobalSaleFactor(), 1.0f);
}

// The factor is 1 - sale / 100 with the sale held to 0..95. A sale of 30 gives 0.7; -10 counts as
// 0 and gives 1.0; 120 counts as 95 and gives 0.05. A price can therefore neither rise through a
// negative sale nor drop to zero.
TEST(IAPSettings, GlobalSaleFactorClampsTheSale) {
    struct Case {
        int sale;
        float factor;
    };
    // 95 is the last sale that counts in full, so 95, 100 and 120 share one factor.
    for (Case c : {Case{-10, 1.0f}, Case{0, 1.0f}, Case{30, 0.7f}, Case{95, 0.05f}, Case{100, 0.05f},
                   Case{120, 0.05f}}) {
        // Names the sale in a failure message, since the cases share one expectation.
        SCOPED_TRACE(c.sale);
        EXPECT_FLOAT_EQ(SaleOf(c.sale).GlobalSaleFactor(), c.factor);
    }
}

// The number of times a bundle was shown selects an entry of its _bundleTimes. Past the end, a
// finite bundle gives null and an infinite one keeps giving its last entry.
TEST(IAPSettings, LimitedBundleTimeByShows) {
    IAPSettings settings = LoadStore();
    // Finite: times 0, 1, 2, then over. The second DesertPack config is never reached.
    for (int shown = 0; shown < 3; ++shown) {
        const IAPStoreLimitedBundleTime* time =
            settings.GetIAPStoreLimitedBundleTime(IAPStoreBundleType::DesertPack, shown);
        // A fatal check, because the next line dereferences the pointer.
        ASSERT_NE(time, nullptr) << shown;
        // The durations in the section double from entry to entry, so 60 << shown names the
        // expected one: 60, 120 and 240 for counts 0, 1 and 2.
        EXPECT_FLOAT_EQ(time->Duration(), 60.0f * static_cast<float>(1 << shown));
    }
    // The first count past the three entries. Were the second, infinite DesertPack config
    // consulted, this would return its duration of 7 instead of null.
    EXPECT_EQ(settings.GetIAPStoreLimitedBundleTime(IAPStoreBundleType::DesertPack, 3), nullptr);
    EXPECT_EQ(settings.GetIAPStoreLimitedBundleTime(IAPStoreBundleType::DesertPack, 50), nullptr);

    // Infinite: the last time repeats.
    const IAPStoreLimitedBundleTime* swamp =
        settings.GetIAPStoreLimitedBundleTime(IAPStoreBundleType::SwampPack, 2);
    // Count 2 is still inside the list, so this is the genuine last entry that the larger counts
    // are compared with.
    ASSERT_NE(swamp, nullptr);
    EXPECT_FLOAT_EQ(swamp->Duration(), 30.0f);
    for (int shown : {3, 4, 1000}) {
        const IAPStoreLimitedBundleTime* time =
            settings.GetIAPStoreLimitedBundleTime(IAPStoreBundleType::SwampPack, shown);
        ASSERT_NE(time, nullptr) << shown;
        // Compares addresses: the repeat is the same stored element, not an equal copy.
        EXPECT_EQ(time, swamp);
    }

    // GemsPack has cooldown entries but no limited bundle config, and a type without a config
    // gives null even for count 0.
    EXPECT_EQ(settings.GetIAPStoreLimitedBundleTime(IAPStoreBundleType::GemsPack, 0), nullptr);
}

// Remote values can leave a bundle without times, and a caller can pass a negative count. Both
// must end in null or a valid entry, not in an index outside the list.
TEST(IAPSettings, LimitedBundleTimeSurvivesBadRemoteValues) {
    IAPSettings settings = LoadStore();
    // An infinite bundle without times has nothing to repeat.
    EXPECT_EQ(settings.GetIAPStoreLimitedBundleTime(IAPStoreBundleType::StonePack, 0), nullptr);
    // Count 5 is the case in which an infinite bundle would repeat its last time, but an empty
    // list has no last entry.
    EXPECT_EQ(settings.GetIAPStoreLimitedBundleTime(IAPStoreBundleType::StonePack, 5), nullptr);
    // A negative show count reads as none shown.
    const IAPStoreLimitedBundleTime* first =
        settings.GetIAPStoreLimitedBundleTime(IAPStoreBundleType::DesertPack, -4);
    // Count -4 is treated as 0 and selects the first DesertPack entry, whose duration is 60.
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->Duration(), 60.0f);

    // The overlay empties the list of times of every config.
    app::RemoteConfigUtils::ApplyRemoteConfig(
        settings,
        R"({"_iapStoreLimitedBundleConfigs": [{"_type": "SwampPack", "_isInfiniteBundle": true}]})");
    // The config is still found, but it has no times: the three loaded for SwampPack are not
    // carried over into the new list element.
    EXPECT_EQ(settings.GetIAPStoreLimitedBundleTime(IAPStoreBundleType::SwampPack, 0), nullptr);
    // DesertPack does not appear in the overlay's list, and its loaded configs do not survive
    // beside the new one.
    EXPECT_EQ(settings.GetIAPStoreLimitedBundleTime(IAPStoreBundleType::DesertPack, 0), nullptr);
}

// The section repeats several keys on purpose, so that the first entry in file order can be told
// from a later one. Names and ids must match exactly, including case.
TEST(IAPSettings, LookupsTakeTheFirstMatch) {
    IAPSettings settings = LoadStore();

    // GemsPack is listed with 3600 and then with 10; the later entry has no effect.
    EXPECT_FLOAT_EQ(settings.GetIAPResourceOfferCooldown(IAPStoreBundleType::GemsPack), 3600.0f);
    // This entry gives its type as the number 13, so enum members load from numbers as well as
    // from names. Renumbering the enum would change what such a configuration means.
    EXPECT_FLOAT_EQ(settings.GetIAPResourceOfferCooldown(IAPStoreBundleType::MinerPack), 120.5f);
    // A type without an entry reads as no cooldown, so callers cannot tell it from a configured 0.
    EXPECT_FLOAT_EQ(settings.GetIAPResourceOfferCooldown(IAPStoreBundleType::WinterPack), 0.0f);

    // Mission m_3 has a StonePack entry followed by a FoodPack entry.
    const BundleOfferConfig* bundle = settings.GetBundleOfferConfigForMission("m_3");
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->BundleType(), IAPStoreBundleType::StonePack);
    // The entry for m_5 exists but names no bundle, so the result is a config of type None. Null
    // is kept for missions without an entry, and callers have to handle both.
    const BundleOfferConfig* noType = settings.GetBundleOfferConfigForMission("m_5");
    ASSERT_NE(noType, nullptr);
    EXPECT_EQ(noType->BundleType(), IAPStoreBundleType::None);
    EXPECT_EQ(settings.GetBundleOfferConfigForMission("M_3"), nullptr);

    const IapOfferConfig* offer = settings.GetIapOfferConfigForMission("m_4");
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->IapProductId(), "offer_wood");
    EXPECT_FLOAT_EQ(offer->OfferTimeMinutes(), 90.0f);
    // The entry sets neither of these two flags, so they show the record's own defaults.
    EXPECT_TRUE(offer->ShowOffer());
    EXPECT_FALSE(offer->ShowForceOffer());
    EXPECT_EQ(offer->BlockingPurchases(), std::vector<std::string>{"starter"});
    // Mission m_3 has a bundle offer only; the two kinds of offer are looked up in separate lists.
    EXPECT_EQ(settings.GetIapOfferConfigForMission("m_3"), nullptr);

    // Two overrides share the suffix gems_1, and the one ending in v2 comes first.
    EXPECT_EQ(settings.GetStoreIdOverrideSuffix("gems_1"), std::optional<std::string>("gems_1_v2"));
    // An absent override is nullopt rather than an empty string, which keeps "no override" apart
    // from a configured value.
    EXPECT_EQ(settings.GetStoreIdOverrideSuffix("gems_2"), std::nullopt);

    EXPECT_TRUE(settings.IsProductRemoveAds("noads_2"));
    EXPECT_FALSE(settings.IsProductRemoveAds("NOADS"));
    EXPECT_TRUE(settings.IsProductExtendsBagCapacity("bag_plus"));
    // The id is listed among the products that remove ads, which says nothing about the bag: each
    // check reads its own list.
    EXPECT_FALSE(settings.IsProductExtendsBagCapacity("noads"));
    EXPECT_TRUE(settings.IsStorePackDisabledInScreen(IAPStoreBundleType::WinterPack));
    // FarmerPack is in the list as the number 12, next to WinterPack by name; one list may mix
    // both forms.
    EXPECT_TRUE(settings.IsStorePackDisabledInScreen(IAPStoreBundleType::FarmerPack));
    EXPECT_FALSE(settings.IsStorePackDisabledInScreen(IAPStoreBundleType::StonePack));
    EXPECT_TRUE(settings.IsOfferDisabledInScreen("winteroffer"));
    // Having an offer config does not disable the offer; only the list of disabled offers counts.
    EXPECT_FALSE(settings.IsOfferDisabledInScreen("offer_wood"));
}

// Covers two independent lookups: a resource offer by its product id in a loaded store, and the
// product id of a bundle type, which needs no settings object.
TEST(IAPSettings, ResourceOffersByProductIdAndProductIdsByBundleType) {
    IAPStoreSettings store;
    ser::FromJsonText(R"({"_offerResources": [{"_productId": "oceanoffer", "_cooldown": 3600},
                                              {"_productId": "oceanoffer", "_cooldown": 5},
                                              {"_productId": "seaoffer"}]})",
                      store);
    ASSERT_NE(store.GetOfferResourcesSettings("oceanoffer"), nullptr);
    // The id is listed twice, with 3600 and then 5, and the first entry wins.
    EXPECT_FLOAT_EQ(store.GetOfferResourcesSettings("oceanoffer")->CooldownSec(), 3600.0f);
    // An entry without a cooldown is still found and reads 0.
    EXPECT_FLOAT_EQ(store.GetOfferResourcesSettings("seaoffer")->CooldownSec(), 0.0f);
    // Ids are neither trimmed nor case-folded, and an empty or blank id finds nothing.
    for (const char* missing : {"", " ", "OceanOffer", "unknown"})
        EXPECT_EQ(store.GetOfferResourcesSettings(missing), nullptr) << missing;

    struct Case {
        IAPStoreBundleType type;
        const char* productId;
    };
    // Types without a product give an empty string: None, StarterPack, the Count marker and a
    // number outside the enum. The ids cannot be derived by lowercasing the type name, as
    // PinkOutfitPack sells as fashionpackpink.
    const Case cases[] = {{IAPStoreBundleType::None, ""},
                          {IAPStoreBundleType::StarterPack, ""},
                          {IAPStoreBundleType::FactoryPack, "factorypack"},
                          {IAPStoreBundleType::StarterPackNew, "starterpacknew"},
                          {IAPStoreBundleType::GemsPack, "gemspack"},
                          {IAPStoreBundleType::RaidStarterPack, "raidstarterpack"},
                          {IAPStoreBundleType::PinkOutfitPack, "fashionpackpink"},
                          {IAPStoreBundleType::PunkOutfitPack, "fashionpackpunk"},
                          {IAPStoreBundleType::Count, ""},
                          {static_cast<IAPStoreBundleType>(40), ""}};
    for (const Case& c : cases)
        EXPECT_EQ(IapProductIdByBundleType(c.type), c.productId) << static_cast<int>(c.type);
}

// The colour comes back through the second argument and the return value tells whether the product
// was listed. The argument is written in both cases.
TEST(IAPSettings, ResourceSpecialOfferColor) {
    IAPSettings settings = LoadStore();
    // Ming is not expected from any lookup below, so a call that left the argument untouched would
    // be noticed.
    ResourceSpecialOfferColor color = ResourceSpecialOfferColor::Ming;
    EXPECT_TRUE(settings.TryGetResourceSpecialOfferColor("offer_wood", color));
    EXPECT_EQ(color, ResourceSpecialOfferColor::Jade);
    EXPECT_TRUE(settings.TryGetResourceSpecialOfferColor("offer_stone", color));
    // The colour of offer_stone is configured as the number 4, which is Maroon.
    EXPECT_EQ(color, ResourceSpecialOfferColor::Maroon);
    // Set back to Ming so that the next check cannot pass on a leftover value.
    color = ResourceSpecialOfferColor::Ming;
    EXPECT_FALSE(settings.TryGetResourceSpecialOfferColor("offer_fish", color));
    // A miss overwrites the argument with Blue, so a caller must not expect its earlier colour to
    // survive a false result.
    EXPECT_EQ(color, ResourceSpecialOfferColor::Blue);
}

// The icons are filled by a separate designer pass. The ordinary load and the remote overlay both
// ignore their key.
TEST(IAPSettings, ResourceIconsAreDesignerOnly) {
    IAPSettings settings = LoadStore();
    // The JSON members alone do not carry the icons.
    EXPECT_EQ(settings.GetStoreResourceVisualConfig(ResourceType::Ticket), nullptr);

    // The same text as in the load above, which shows that the method of reading makes the
    // difference and not the data.
    nlohmann::json designer = nlohmann::json::parse(kStoreSection);
    ser::JsonReader reader(designer, nullptr);
    // The second pass adds to an object that is already loaded; code that skips it gets null for
    // every icon.
    settings.ReadDesignerFields(reader);
    const StoreIAPResourceVisualConfig* ticket = settings.GetStoreResourceVisualConfig(ResourceType::Ticket);
    ASSERT_NE(ticket, nullptr);
    EXPECT_EQ(ticket->Icon(), "Store/ticket");
    // Still null after the designer pass, because the list has an entry for Ticket only.
    EXPECT_EQ(settings.GetStoreResourceVisualConfig(ResourceType::Gold), nullptr);

    // The remote configuration cannot replace them.
    app::RemoteConfigUtils::ApplyRemoteConfig(settings, R"({"_iAPResourceVisualConfigs": []})");
    // Had the overlay reached the designer fields, its empty list would have removed the Ticket
    // entry.
    EXPECT_NE(settings.GetStoreResourceVisualConfig(ResourceType::Ticket), nullptr);
}

// Follows single product records through the nested store object: enums given by name or by
// number, lists, and the defaults of members the JSON omits.
TEST(IAPSettings, StoreProductRecords) {
    IAPSettings settings = LoadStore();
    const IAPStoreSettings& store = settings.IAPStoreSettings();
    // Fatal, because the element is then taken by index.
    ASSERT_EQ(store.Golds().size(), 1u);
    const IAPStoreCoinSettings& gems = store.Golds()[0];
    EXPECT_EQ(gems.BaseProductId(), "gems_1");
    EXPECT_EQ(gems.BaseReward().RewardType, RewardType::Gold);
    EXPECT_EQ(gems.BaseReward().Amount, 80);
    // The steps are kept apart from the base reward, although the first step repeats its amount of
    // 80.
    EXPECT_EQ(gems.AmountSteps(), (std::vector<int>{80, 100}));
    // The older key of the event list still loads.
    ASSERT_EQ(gems.EventsSettings().size(), 1u);
    // The section writes this list under _eventsBonus, while kCoinRecords below also uses
    // _eventsSettings. Dropping either key would lose the variants of sections that use it.
    EXPECT_EQ(gems.EventsSettings()[0].EventId(), "halloween");
    // Loaded from the number 1.
    EXPECT_EQ(gems.EventsSettings()[0].Type(), IAPStoreEventBonus::BonusType::BonusAmount);
    EXPECT_EQ(gems.EventsSettings()[0].BonusAmount(), 20);

    ASSERT_EQ(store.Bundles().size(), 1u);
    const IAPStoreBundleSettings& bundle = store.Bundles()[0];
    EXPECT_EQ(bundle.BundleType(), IAPStoreBundleType::StarterPackNew);
    EXPECT_EQ(bundle.ColorType(), IAPStoreColorType::BundleJade);
    // Neither this flag nor the delay below is in the JSON, so both are defaults of the bundle
    // record.
    EXPECT_TRUE(bundle.UseIconOutline());
    EXPECT_FLOAT_EQ(bundle.ShowOnEnableDelay(), 2.0f);
    ASSERT_EQ(bundle.Rewards().size(), 2u);
    EXPECT_EQ(bundle.Rewards()[0].ResourceType, ResourceType::Wood);
    EXPECT_EQ(bundle.Rewards()[1].RewardType, RewardType::Bag);
    EXPECT_EQ(bundle.Rewards()[1].Id, "bag_big");
    // A reward line without its resource is Money.
    EXPECT_EQ(bundle.Rewards()[1].ResourceType, ResourceType::Money);

    // The section has no entry for this offer, yet the record can be read and holds its defaults.
    EXPECT_FLOAT_EQ(store.MineMiniGameOffer().ShowOnEnableDelay(), 2.0f);
    EXPECT_FLOAT_EQ(store.MineMiniGameOffer().CooldownSec(), 0.0f);
}

// The overlay touches a plain value, a list and a nested record at once, because each is combined
// differently: the value is overwritten, the list is replaced whole and the record is merged
// member by member.
TEST(IAPSettings, OverlayMergesRecordsAndReplacesLists) {
    IAPSettings settings = LoadStore();
    app::RemoteConfigUtils::ApplyRemoteConfig(settings, R"({
        "_globalMoneyPriceSale": -40,
        "_bundleOfferConfigs": [{"_missionID": "m_9"}],
        "_iAPStoreSettings": {"_bundles": []}
    })");
    // The loaded sale of 30 gave 0.7. The overlay's -40 takes its place and is then held to 0,
    // giving 1.0.
    EXPECT_FLOAT_EQ(settings.GlobalSaleFactor(), 1.0f);
    // Loaded entries do not stay beside the overlay's; a remote list has to repeat every entry it
    // wants to keep.
    EXPECT_EQ(settings.GetBundleOfferConfigForMission("m_3"), nullptr);
    ASSERT_NE(settings.GetBundleOfferConfigForMission("m_9"), nullptr);
    EXPECT_EQ(settings.GetBundleOfferConfigForMission("m_9")->BundleType(), IAPStoreBundleType::None);
    // An empty list in the overlay counts as a value and clears the loaded one, unlike a key that
    // is left out.
    EXPECT_TRUE(settings.IAPStoreSettings().Bundles().empty());
    // The store record was merged: its other lists stay.
    EXPECT_EQ(settings.IAPStoreSettings().Golds().size(), 1u);
    // The overlay does not name this member, so the loaded value stays. It is read from the key
    // _iAPStoreGoldId, which differs from the getter's name.
    EXPECT_EQ(settings.IAPStoreGemsId(), "gems_offer");
}

// ---- VIP ----

TEST(VipSettings, DefaultsAndMissionLookups) {
    // Used in three states in turn: defaults, loaded, and overlaid. The later checks depend on the
    // earlier steps.
    VipSettings vip;
    EXPECT_TRUE(vip.IsVipAvailable());
    EXPECT_TRUE(vip.ShowVipAfterExpire());
    EXPECT_EQ(vip.VipDailyTickets(), 30);
    EXPECT_EQ(vip.AdditionalBackpackSize(), 1000);
    EXPECT_EQ(vip.CharacterPetVipBehavior(), CharacterPetVipBehavior::NotFree);
    EXPECT_EQ(vip.CharacterPetVipAutoEquip(), CharacterPetType::Pig);
    EXPECT_TRUE(vip.SaveVIPBackpackSpaceHisory());
    // With no missions configured there is no first one, so the result is nullopt and not an empty
    // id.
    EXPECT_EQ(vip.FirstMissionForShowVipOffer(), std::nullopt);
    EXPECT_FALSE(vip.IsMissionForShowVipOffer(""));

    ser::FromJsonText(
        R"({"_missionsForShowVipOffer": ["m_7", "m_12"], "_characterPetVipBehavior": "FreeIfActive",
        "_characterPetVipAutoEquip": -1})",
        vip);
    // First means first in the list as written; m_7 comes before m_12.
    EXPECT_EQ(vip.FirstMissionForShowVipOffer(), std::optional<std::string>("m_7"));
    EXPECT_TRUE(vip.IsMissionForShowVipOffer("m_12"));
    EXPECT_FALSE(vip.IsMissionForShowVipOffer("m_8"));
    EXPECT_EQ(vip.CharacterPetVipBehavior(), CharacterPetVipBehavior::FreeIfActive);
    // The number -1 loads as None and replaces the default Pig, which is how a configuration turns
    // the automatic choice off.
    EXPECT_EQ(vip.CharacterPetVipAutoEquip(), CharacterPetType::None);

    app::RemoteConfigUtils::ApplyRemoteConfig(vip, R"({"_missionsForShowVipOffer": []})");
    // A remote empty list brings back the unconfigured result, even though missions had been
    // loaded.
    EXPECT_EQ(vip.FirstMissionForShowVipOffer(), std::nullopt);
}

// ---- daily offers ----

constexpr const char* kDailySection = R"({
    "_list": [
        {"_level": "Level_1", "_sets": [
            {"_mission": "m_1", "_offerCount": 3, "_resourcePriority": ["Wood", "Stone"]},
            {"_mission": "m_2", "_minOfferPrice": 20},
            {"_mission": "m_1", "_offerCount": 9}
        ]},
        {"_level": "Level_2"},
        {"_level": "Level_1", "_sets": [{"_mission": "m_3"}]}
    ],
    "_showResourcePopup": true,
    "_priceOrder": [3, 1, 2],
    "_gemsPerVideo": 5
})";

// Compares an untouched object with a loaded one, so that values from the section can be told from
// defaults.
TEST(LevelDailySet, DefaultsAndKeys) {
    LevelDailySet defaults;
    EXPECT_TRUE(defaults.Enabled());
    EXPECT_FALSE(defaults.ShowResourcePopup());
    EXPECT_EQ(defaults.MinOfferPrice(), 15);
    EXPECT_FLOAT_EQ(defaults.ResourceCountMultiplier(), 1.0f);
    EXPECT_TRUE(defaults.PriceOrder().empty());
    EXPECT_EQ(defaults.GemsPerVideo(), 3);
    EXPECT_EQ(defaults.MaxOfferCount(), 2);
    EXPECT_TRUE(defaults.List().empty());

    LevelDailySet daily;
    ser::FromJsonText(kDailySection, daily);
    // Both Level_1 entries are kept as separate elements; loading does not merge them.
    EXPECT_EQ(daily.List().size(), 3u);
    EXPECT_TRUE(daily.ShowResourcePopup());
    // The order is kept as written and not sorted, since the sequence itself is the setting.
    EXPECT_EQ(daily.PriceOrder(), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(daily.GemsPerVideo(), 5);
    // The section does not set this member, so it still has the default checked above.
    EXPECT_EQ(daily.MaxOfferCount(), 2);
}

// The lookup works in two steps: it picks the first entry with the level's name, then the first
// set in it with the mission's name. A miss in either step gives null.
TEST(LevelDailySet, MissionDailyDataSetLookup) {
    LevelDailySet daily;
    ser::FromJsonText(kDailySection, daily);

    const MissionDailyDataSet* first = daily.GetMissionDailyDataSet("Level_1", "m_1");
    ASSERT_NE(first, nullptr);
    // Level_1 lists m_1 twice, with counts of 3 and 9; the first set is used.
    EXPECT_EQ(first->OfferCount(), 3);
    EXPECT_EQ(first->ResourcePriority(),
              (std::vector<ResourceType>{ResourceType::Wood, ResourceType::Stone}));
    // Only the first entry of a level is searched.
    EXPECT_EQ(daily.GetMissionDailyDataSet("Level_1", "m_3"), nullptr);
    // Level_2 is found but has no sets, while Level_9 below is not found at all; a caller sees the
    // same null.
    EXPECT_EQ(daily.GetMissionDailyDataSet("Level_2", "m_1"), nullptr);
    EXPECT_EQ(daily.GetMissionDailyDataSet("Level_9", "m_1"), nullptr);

    const MissionDailyDataSet* m2 = daily.GetMissionDailyDataSet("Level_1", "m_2");
    ASSERT_NE(m2, nullptr);
    // The set for m_2 gives no count, so 5 is the default of the set record.
    EXPECT_EQ(m2->OfferCount(), 5);
    // The minimum price of a set wins over the section's: m_2 has its own 20, while m_1 has none
    // and gets the section default of 15.
    EXPECT_EQ(daily.MinOfferPrice(*m2), 20);
    EXPECT_EQ(daily.MinOfferPrice(*first), 15);

    // A remote section minimum is the fallback of sets without their own.
    app::RemoteConfigUtils::ApplyRemoteConfig(daily, R"({"_minOfferPrice": 40})");
    // Looked up again instead of reusing the earlier pointer, because an overlay may replace the
    // list whose elements such pointers refer to.
    EXPECT_EQ(daily.MinOfferPrice(*daily.GetMissionDailyDataSet("Level_1", "m_1")), 40);
    EXPECT_EQ(daily.MinOfferPrice(*daily.GetMissionDailyDataSet("Level_1", "m_2")), 20);

    app::RemoteConfigUtils::ApplyRemoteConfig(daily, R"({"_list": []})");
    // Clearing the list remotely turns every lookup into a miss, including those that succeeded
    // before.
    EXPECT_EQ(daily.GetMissionDailyDataSet("Level_1", "m_1"), nullptr);
}

// Misses are ordinary results, so asking for something that is not configured must leave the log
// empty.
TEST(StoreSettings, LookupsDoNotLog) {
    // Created before the settings, so that messages from loading them would be caught as well.
    LogCapture capture;
    IAPSettings settings = LoadStore();
    settings.GetIAPStoreLimitedBundleTime(IAPStoreBundleType::Count, 7);
    settings.GetIAPResourceOfferCooldown(IAPStoreBundleType::None);
    settings.GetStoreIdOverrideSuffix("nothing");
    // Left without any data, so the lookup runs on an empty list.
    LevelDailySet daily;
    daily.GetMissionDailyDataSet("Level_1", "m_1");
    VipSettings().FirstMissionForShowVipOffer();
    EXPECT_TRUE(capture.Messages().empty());
}

// A bank product with two amount steps and a variant for the "winter" event that sells another id and
// overrides the reward; a second variant for "spring" has an incomplete override (amount 0).
constexpr const char* kCoinRecords = R"({
    "_coins": [{"_productId": "coins1", "_reward": {"RewardType": "Coins", "ResourceType": "Money", "Amount": 50},
                "_amountSteps": [100, 200],
                "_eventsSettings": [
                    {"_eventId": "winter", "_discountProductId": "coins1sale",
                     "_overrideReward": {"RewardType": "Coins", "ResourceType": "Money", "Amount": 70}},
                    {"_eventId": "spring", "_discountProductId": "  ",
                     "_overrideReward": {"RewardType": "Coins", "ResourceType": "Money", "Amount": 0}}]}],
    "_offerGolds": [{"_productId": "gold1", "_reward": {"RewardType": "Gold", "ResourceType": "Gold", "Amount": 10},
                     "_eventsBonus": [{"_eventId": "winter", "_discountProductId": "gold1sale"}]}],
    "_bundles": [{"_bundleType": "GemsPack2", "_captionKey": "ordinary"}],
    "_bundlesRaid": [{"_bundleType": "GemsPack2", "_captionKey": "raid"}, {"_bundleType": "RaidStarterPack"}],
    "_bundlesOutfit": [{"_bundleType": "RaidStarterPack", "_captionKey": "outfit"}, {"_bundleType": "PinkOutfitPack"}]
})";

// Checks how an event changes what a coin product sells. A variant applies only while its event is
// active, and each part of it only when that part is complete.
TEST(IAPStoreSettings, RewardStepsEventVariantsAndDiscountIds) {
    IAPStoreSettings store;
    ser::FromJsonText(kCoinRecords, store);
    ASSERT_EQ(store.Coins().size(), 1u);
    const IAPStoreCoinSettings& coins = store.Coins()[0];
    // The first member tells whether the event is running; winterOver has the same id but is no
    // longer active.
    const ActiveGameEvent winter{true, "winter"};
    const ActiveGameEvent winterOver{false, "winter"};
    const ActiveGameEvent spring{true, "spring"};
    const ActiveGameEvent other{true, "autumn"};
    struct Case {
        const ActiveGameEvent* event;
        int step;
        const char* productId;
        int amount;
    };
    // Step 0 is the base reward and step n takes the nth amount step, so step 2 gives 200. Larger
    // steps stay at the last amount and negative ones count as 0. The winter override replaces
    // step 0 only, which is why step 2 sells coins1sale but still gives 200. The blank id and zero
    // amount of spring are both ignored, leaving coins1 with 50.
    const Case cases[] = {
        {nullptr, 0, "coins1", 50},      {nullptr, 1, "coins1", 100},    {nullptr, 2, "coins1", 200},
        {nullptr, 5, "coins1", 200},     {nullptr, -3, "coins1", 50},    {&winter, 0, "coins1sale", 70},
        {&winter, 2, "coins1sale", 200}, {&winterOver, 0, "coins1", 50}, {&spring, 0, "coins1", 50},
        {&other, 1, "coins1", 100},
    };
    for (const Case& c : cases) {
        // The product id depends on the event alone; the step is printed only to help identify the
        // case.
        EXPECT_EQ(coins.GetProductId(c.event), c.productId) << c.step;
        EXPECT_EQ(coins.GetRewardForStep(c.step, c.event).Amount, c.amount) << c.step;
        EXPECT_EQ(coins.GetRewardForStep(c.step, c.event).RewardType, RewardType::Coins);
    }
    // The variant of an event that is over is found, but does not apply.
    const IAPStoreEventBonus* bonus = nullptr;
    // The second argument is set even though the result is false, so the return value, not the
    // pointer, decides whether the variant applies.
    EXPECT_FALSE(coins.IsEventOverrideRequired(&winterOver, bonus));
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(bonus->DiscountProductId(), "coins1sale");
    EXPECT_TRUE(coins.IsEventOverrideRequired(&winter, bonus));
    EXPECT_FALSE(coins.IsEventOverrideRequired(nullptr, bonus));
    // The pointer still held the winter variant from the call before, so null here means it was
    // cleared.
    EXPECT_EQ(bonus, nullptr);

    // Gems offers are found by the id they sell now, the older key of the variants included.
    EXPECT_EQ(store.GetOfferGemsSettings("gold1sale", &winter), &store.OfferGolds()[0]);
    // While winter runs, the product sells as gold1sale and its base id no longer finds it.
    // Callers must pass the same event that they used to obtain the id.
    EXPECT_EQ(store.GetOfferGemsSettings("gold1", &winter), nullptr);
    EXPECT_EQ(store.GetOfferGemsSettings("gold1", nullptr), &store.OfferGolds()[0]);
    EXPECT_EQ(store.GetOfferGemsSettings(" ", nullptr), nullptr);
}

// Turns a product id into a bundle type and then into settings. Either step can fail: an unknown
// id has type None, and a known type may have no record.
TEST(IAPStoreSettings, BundlesByTypeAndProductIdAndTheSaleLabel) {
    IAPStoreSettings store;
    ser::FromJsonText(kCoinRecords, store);
    struct Case {
        const char* productId;
        IAPStoreBundleType type;
        const char* caption;  // null: no bundle settings
    };
    // GemsPack2 and RaidStarterPack each appear in two lists with different captions. The expected
    // captions show the search order: ordinary bundles, then raid, then outfit. The empty caption
    // of raidstarterpack comes from the raid record, not from the outfit one.
    const Case cases[] = {{"gemspack2", IAPStoreBundleType::GemsPack2, "ordinary"},
                          {"raidstarterpack", IAPStoreBundleType::RaidStarterPack, ""},
                          {"fashionpackpink", IAPStoreBundleType::PinkOutfitPack, ""},
                          {"foodpack", IAPStoreBundleType::FoodPack, nullptr},
                          {"GemsPack2", IAPStoreBundleType::None, nullptr},
                          {"", IAPStoreBundleType::None, nullptr},
                          {"coins1", IAPStoreBundleType::None, nullptr}};
    for (const Case& c : cases) {
        EXPECT_EQ(IAPStoreSettings::IAPStoreBundleTypeByID(c.productId), c.type) << c.productId;
        const IAPStoreBundleSettings* bundle = store.GetBundleSettingsByID(c.productId);
        // Null expects no settings at all, while an empty caption expects a record that has no
        // caption key.
        if (!c.caption) {
            EXPECT_EQ(bundle, nullptr) << c.productId;
            continue;
        }
        ASSERT_NE(bundle, nullptr) << c.productId;
        EXPECT_EQ(bundle->CaptionKey(), c.caption) << c.productId;
    }
    // Pins the number itself, because configurations may name a type by its number.
    EXPECT_EQ(static_cast<int>(IAPStoreSettings::IAPStoreBundleTypeByID("gemspack2")), 18);
    EXPECT_EQ(store.GetBundleSettings(IAPStoreBundleType::None), nullptr);

    IAPResourceOfferSettings offer;
    ser::FromJsonText(R"({"_saleValue": 35})", offer);
    EXPECT_EQ(offer.GetSaleFormattedValue(), std::optional<std::string>("35%"));
    // Read into the same object, so the 0 has to replace the earlier 35. A sale of zero gives no
    // label instead of "0%".
    ser::FromJsonText(R"({"_saleValue": 0})", offer);
    EXPECT_EQ(offer.GetSaleFormattedValue(), std::nullopt);
}

}  // namespace
}  // namespace wf::settings
