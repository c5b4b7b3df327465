/*
 * Checks the storage rules with small tables of cases, and with JSON texts that load states such
 * as negative amounts or a wrong total. StorageEvents subscribes to a storage and records what it
 * raises, so that order and arguments can be compared together. An id changes behaviour only when
 * it is "PlayerStorage" and goes through the constructor; a storage read from JSON takes the flag
 * from "ps" or its long name. The converter tests wrap the storage map in a local Holder, since
 * the converter is attached to a serialized member, and compare the written text or the storages
 * read back.
 */
#include "storage/save/ResourceStorageContainer.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <tuple>

#include "app/save/NimboGameSaveData.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"

namespace wf::storage {
namespace {

using enum ResourceType;
using Amounts = std::map<ResourceType, int>;

// The first value of the first fossil range; the constant below is the last value of the second.
// Together they check that the range ends are included.
constexpr auto kFossilArmor1 = static_cast<ResourceType>(52);
constexpr auto kFossilCow4 = static_cast<ResourceType>(281);

// Records every event of a storage.
struct StorageEvents {
    std::vector<std::tuple<ResourceType, int, int, std::string>> updates;
    std::vector<ResourceType> collected;
    std::vector<int> limits;

    // The handlers capture this, so a recorder must not be copied or moved, and must outlive any
    // later change of the storage. The tests declare it after the storage and after the set-up
    // steps whose events should not be counted.
    explicit StorageEvents(ResourceStorageContainer& storage) {
        storage.ResourceUpdated.Subscribe(
            [this](ResourceType type, int now, int before, const std::string& placement) {
                // The placement arrives as a reference, so it is stored as a string of its own for
                // the comparison later.
                updates.emplace_back(type, now, before, placement);
            });
        storage.UniqueResourceCollected.Subscribe([this](ResourceType type) { collected.push_back(type); });
        storage.StorageLimitUpdated.Subscribe([this](int limit) { limits.push_back(limit); });
    }
};

TEST(ResourceStorageContainer, KindsOfTypes) {
    struct Case {
        ResourceType type;
        bool currency, zeroPlace, fossil;
    };
    // The last rows aim at the edges. 282 and 297 lie right beside fossil ranges and are
    // zero-place without being fossils, the katana rune is not listed although other weapon runes
    // are, and 5000 lies beyond the 1024 kind bits and must give false instead of throwing.
    const Case cases[] = {
        {Money, true, false, false},
        {Ticket, true, false, false},
        {Gold, true, false, false},
        {Scroll, true, false, false},
        {Wood, false, false, false},
        {Diamond, false, true, false},
        {Map, false, true, false},
        {MagicBean, false, true, false},
        {RuneWeaponKatana, false, false, false},
        {RuneUnspecified, false, false, false},
        {kFossilArmor1, false, true, true},
        {kFossilCow4, false, true, true},
        {FossilCommon, false, true, true},
        {FossilSugarcane4, false, true, true},
        {static_cast<ResourceType>(297), false, true, false},  // Caramel
        {static_cast<ResourceType>(282), false, true, false},  // the mine mini-game's drill
        {None, false, false, false},
        {static_cast<ResourceType>(5000), false, false, false},
    };
    for (const Case& c : cases) {
        // Adds the type's number to a failure message, as the rows share the same three checks.
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(ResourceStorageContainer::IsCurrency(c.type), c.currency);
        EXPECT_EQ(ResourceStorageContainer::IsZeroPlaceResource(c.type), c.zeroPlace);
        EXPECT_EQ(ResourceStorageContainer::IsFossil(c.type), c.fossil);
    }
    const auto& fossils = ResourceStorageContainer::FossilResourceTypes();
    ASSERT_EQ(fossils.size(), 133u);
    EXPECT_EQ(fossils.front(), kFossilArmor1);
    // Index 56 is the first entry after the 56 values 52 to 107, and index 116 follows another 60
    // values, so these checks fix the order of the ranges as well as their size.
    EXPECT_EQ(fossils[56], static_cast<ResourceType>(222));
    EXPECT_EQ(fossils[116], FossilCommon);
    EXPECT_EQ(fossils.back(), FossilSugarcane4);
    // The 37 listed types do not include fossils, even though IsZeroPlaceResource is true for
    // them.
    EXPECT_EQ(ResourceStorageContainer::ZeroPlaceResourceTypes().size(), 37u);
}

TEST(ResourceStorageContainer, AddsWhatFitsUnlessForced) {
    // A storage limited to 10 holding 8 Wood; the player's storage exempts zero-place types only.
    struct Case {
        const char* id;
        ResourceType type;
        int count;
        bool force;
        int added, total, held;
    };
    // With 8 of 10 places taken, an unforced 5 becomes 2. In "mine_1" Diamond, Money and fossils
    // are limited like Wood; in the player's storage Diamond and fossils go in whole and the total
    // stays at 8. The column held is for the row's own type, so it includes the 8 only in the Wood
    // rows.
    const Case cases[] = {
        {"mine_1", Wood, 5, false, 2, 10, 10},
        {"mine_1", Wood, -3, false, 0, 8, 8},
        {"mine_1", Wood, 5, true, 5, 13, 13},
        {"mine_1", Wood, -3, true, 0, 8, 8},
        {"mine_1", Diamond, 1000, false, 2, 10, 2},
        {"mine_1", Money, 5, false, 2, 10, 2},
        {"mine_1", kFossilArmor1, 9, false, 2, 10, 2},
        {"PlayerStorage", Diamond, 1000, false, 1000, 8, 1000},
        {"PlayerStorage", kFossilCow4, 50, false, 50, 8, 50},
        {"PlayerStorage", RuneWeaponKatana, 5, false, 2, 10, 2},
        {"PlayerStorage", Stone, 5, false, 2, 10, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + std::to_string(static_cast<int>(c.type)) + " " +
                     std::to_string(c.count));
        ResourceStorageContainer storage(c.id);
        storage.SetResourcesLimit(10);
        storage.AddResource(Wood, 8, "p");
        // Subscribed after the 8 Wood went in, so only the add under test is recorded.
        StorageEvents events(storage);
        EXPECT_EQ(storage.AddResource(c.type, c.count, "p", c.force), c.added);
        EXPECT_EQ(storage.ResourcesTotal(), c.total);
        EXPECT_EQ(storage.GetResource(c.type), c.held);
        // An add that comes to 0 must not raise an update, whether the count was negative or there
        // was no room.
        EXPECT_EQ(events.updates.size(), c.added > 0 ? 1u : 0u);
    }

    // Once full, nothing more goes in and nothing is raised.
    ResourceStorageContainer storage("mine_1");
    storage.SetResourcesLimit(10);
    EXPECT_EQ(storage.AddResource(Wood, 12, "p"), 10);
    StorageEvents events(storage);
    EXPECT_EQ(storage.AddResource(Stone, 1, "p"), 0);
    EXPECT_EQ(storage.GetAvailablePlace(Stone), 0);
    EXPECT_TRUE(events.updates.empty());
    // A type that was refused for lack of room does not count as collected either.
    EXPECT_TRUE(events.collected.empty());
    // A forced add past the limit leaves no negative room.
    storage.AddResource(Stone, 4, "p", true);
    // The total is now 14 against a limit of 10; the difference of -4 is reported as 0.
    EXPECT_EQ(storage.GetAvailablePlace(Stone), 0);
}

TEST(ResourceStorageContainer, RemovesNoMoreThanIsHeld) {
    struct Case {
        int held, count, left;
    };
    // Covers asking for more than is held, for less, for a negative count, and for nothing. In the
    // row with 0 held, the add creates no entry, so the removal works on a type the storage does
    // not know.
    const Case cases[] = {{3, 10, 0}, {3, 2, 1}, {3, -1, 3}, {0, 5, 0}, {3, 0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.held) + " - " + std::to_string(c.count));
        ResourceStorageContainer storage("receiver");
        storage.AddResource(Wood, c.held, "p");
        storage.RemoveResource(Wood, c.count, "p");
        EXPECT_EQ(storage.GetResource(Wood), c.left);
        // This storage is not the player's, so each type counts and the total must equal the only
        // amount.
        EXPECT_EQ(storage.ResourcesTotal(), c.left);
    }

    // An amount read negative from an old file is not taken as something to give back.
    ResourceStorageContainer storage;
    // Loading puts the negative amount in directly, since the reader does not correct it.
    ser::FromJsonText(R"({"r": {"Wood": -4}, "rt": -4})", storage);
    storage.RemoveResource(Wood, 3, "p");
    // Taking the amount at face value would give -min(-4, 3) = 4 and lift it to 0; counting it as
    // 0 held leaves it alone.
    EXPECT_EQ(storage.GetResource(Wood), -4);
}

TEST(ResourceStorageContainer, EventsFollowEveryChange) {
    ResourceStorageContainer storage("receiver");
    StorageEvents events(storage);
    storage.AddResource(Wood, 4, "collect_drop");
    storage.RemoveResource(Wood, 1, "build");
    // A zero delta must leave Stone uncollected, so that the change on the next line is the one
    // that reports it.
    storage.ChangeResource(Stone, 0, "nothing");
    storage.ChangeResource(Stone, 2, "quest");
    using Update = std::tuple<ResourceType, int, int, std::string>;
    EXPECT_EQ(
        events.updates,
        (std::vector<Update>{{Wood, 4, 0, "collect_drop"}, {Wood, 3, 4, "build"}, {Stone, 2, 0, "quest"}}));
    // Wood changed twice but is listed once, at its first change.
    EXPECT_EQ(events.collected, (std::vector<ResourceType>{Wood, Stone}));

    // Setting the limit always reports it, even unchanged.
    storage.SetResourcesLimit(50);
    storage.SetResourcesLimit(50);
    EXPECT_EQ(events.limits, (std::vector<int>{50, 50}));

    // A handler sees the new amount stored; its failure reaches the caller and stops later handlers.
    int seen = -1;
    int laterCalls = 0;
    // Events call handlers in the order they were added here: the recorder, then this one that
    // throws, then the counter that must not be reached.
    storage.ResourceUpdated.Subscribe([&](ResourceType, int, int, const std::string&) {
        seen = storage.GetResource(Wood);
        throw std::runtime_error("handler failed");
    });
    storage.ResourceUpdated.Subscribe([&](ResourceType, int, int, const std::string&) { ++laterCalls; });
    EXPECT_THROW(storage.AddResource(Wood, 1, "p"), std::runtime_error);
    // Wood stood at 3 after the build step, so the handler already reads 4 while the change is
    // being reported.
    EXPECT_EQ(seen, 4);
    EXPECT_EQ(laterCalls, 0);

    // Copies keep the data, not the handlers.
    ResourceStorageContainer copy = storage;
    // The amount is still 4 although the handler threw: the failure does not undo the change, and
    // the copy takes it over.
    EXPECT_EQ(copy.GetResource(Wood), 4);
    EXPECT_FALSE(copy.ResourceUpdated.HasHandlers());
}

TEST(ResourceStorageContainer, AmountsAndTotalsSaturateInsteadOfWrapping) {
    ResourceStorageContainer storage("receiver");
    storage.AddResource(Wood, 10, "p");
    // Forced, because an unforced add would be cut to the INT_MAX - 10 places left and never reach
    // the overflow.
    storage.AddResource(Wood, INT_MAX, "p", true);
    EXPECT_EQ(storage.GetResource(Wood), INT_MAX);
    EXPECT_EQ(storage.ResourcesTotal(), INT_MAX);

    // Zero-place amounts of the player's storage saturate too (they have no limit at all).
    ResourceStorageContainer player("PlayerStorage");
    player.AddResource(Diamond, INT_MAX - 1, "p");
    // The type has no limit in this storage, so the whole 5 is passed on even though only 1 more
    // can be represented; the addition itself has to stop at INT_MAX.
    player.AddResource(Diamond, 5, "p");
    EXPECT_EQ(player.GetResource(Diamond), INT_MAX);
    EXPECT_EQ(player.ResourcesTotal(), 0);

    // Summing the amounts again saturates as well.
    ResourceStorageContainer loaded;
    // The two large amounts sum to 4294966000, more than an int holds. The stored total of 1 must
    // be ignored, and the -7 cleared before it can lower the sum. Without "ps" this is an ordinary
    // storage, so Gold is read from its own map.
    ser::FromJsonText(R"({"r": {"Wood": 2147483000, "Stone": 2147483000, "Gold": -7}, "rt": 1})", loaded);
    loaded.RecalculateResources();
    EXPECT_EQ(loaded.ResourcesTotal(), INT_MAX);
    EXPECT_EQ(loaded.GetResource(Gold), 0);
}

TEST(ResourceStorageContainer, RecalculateClearConvertAndEmptiness) {
    ResourceStorageContainer player;
    // The "ps" member makes this the player's storage, although no id is given. The stored total
    // of 99 matches nothing, so a correct result can only come from summing again.
    ser::FromJsonText(R"({"r": {"Wood": 5, "Stone": -2, "Diamond": 7}, "rt": 99, "ps": true})", player);
    StorageEvents events(player);
    player.RecalculateResources();
    EXPECT_EQ(player.ResourcesTotal(), 5);  // Diamond takes no place in the player's storage
    EXPECT_EQ(player.GetResource(Stone), 0);
    using Update = std::tuple<ResourceType, int, int, std::string>;
    // Entries come in the order of the map's keys. Stone is reported as 0 for both amounts, not as
    // a change from -2.
    EXPECT_EQ(events.updates, (std::vector<Update>{{Wood, 5, 5, "recalculate_resources"},
                                                   {Stone, 0, 0, "recalculate_resources"},
                                                   {Diamond, 7, 7, "recalculate_resources"}}));

    ResourceStorageContainer storage("factory");
    EXPECT_TRUE(storage.IsEmpty());
    storage.Check(Wood);
    // Check adds an entry of 0, and an entry alone is enough to make the storage count as used.
    EXPECT_FALSE(storage.IsEmpty());
    storage.AddResource(Wood, 6, "p");
    storage.ConvertResource(Wood, Stone, "convert");
    // The source keeps its entry at 0 after the conversion.
    EXPECT_EQ(storage.GetResources(), (Amounts{{Wood, 0}, {Stone, 6}}));
    EXPECT_EQ(storage.ResourcesTotal(), 6);
    storage.ConvertResource(Wood, Gold, "convert");  // nothing left to convert
    // Reads 0 because nothing was moved, and the read itself does not create an entry.
    EXPECT_EQ(storage.GetResource(Gold), 0);

    storage.SetResourcesLimit(40);
    storage.Clear();
    EXPECT_TRUE(storage.GetResources().empty());
    EXPECT_EQ(storage.ResourcesTotal(), 0);
    EXPECT_EQ(storage.ResourcesLimit(), 40);
    EXPECT_EQ(storage.UniqueCollectedResources(), (std::set<ResourceType>{Wood, Stone}));
    // All amounts are gone, but the collected types and the limit of 40 each keep the storage from
    // being empty.
    EXPECT_FALSE(storage.IsEmpty());
}

TEST(ResourceStorageContainer, MigrationsOfThePlayersStorage) {
    testing::FreshSave save;
    ResourceStorageContainer player;
    // The total of 34 counts the 30 Gold, as in a save from before the move, so the migration has
    // to take them out again and leave 4.
    ser::FromJsonText(R"({"r": {"Gold": 30, "Wood": 4}, "rt": 34, "ps": true})", player);
    player.MigrateResourceToCurrency(Gold, testing::Base(save));
    player.MigrateResourceToCurrency(Wood, testing::Base(save));  // not a currency
    // Read from the save and not through the storage, to show that the amount really arrived in
    // the currency list.
    EXPECT_EQ(testing::Base(save).GetCurrency(static_cast<int>(Currency::Gold)), 30);
    EXPECT_EQ(player.GetResources(), (Amounts{{Wood, 4}}));
    EXPECT_EQ(player.ResourcesTotal(), 4);

    // The same Gold without the player flag: here it is an ordinary held amount, so the migration
    // must leave it in place.
    ResourceStorageContainer scene;
    ser::FromJsonText(R"({"r": {"Gold": 30}, "rt": 30})", scene);
    scene.MigrateResourceToCurrency(Gold, testing::Base(save));
    EXPECT_EQ(scene.GetResource(Gold), 30);

    struct Case {
        int hats, hatsLeft, money;
    };
    // Both ends of the accepted range and the counts just outside it. For 50 hats the formula
    // gives 1279.5, so this row also shows that the result is rounded down.
    const Case cases[] = {{1, 0, 34}, {50, 0, 1279}, {100, 0, 2532}, {101, 101, 0}, {0, 0, 0}, {-3, -3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hats);
        // A new save for each row, so money paid out in one row cannot show up in the next.
        testing::FreshSave hatSave;
        ResourceStorageContainer hats;
        ser::FromJsonText(R"({"ps": true, "r": {"HalloweenHat": )" + std::to_string(c.hats) + "}}", hats);
        hats.ExchangeHalloweenHats(testing::Base(hatSave));
        EXPECT_EQ(hats.GetResource(HalloweenHat), c.hatsLeft);
        EXPECT_EQ(testing::Base(hatSave).GetCurrency(static_cast<int>(Currency::Money)), c.money);
    }
}

// ---- stored form ----

TEST(ResourceStorageContainersConverter, KeepsOnlyStoragesWorthKeeping) {
    ResourceStorageContainers storages;
    storages.try_emplace("untouched", "untouched");
    // A changed limit alone is enough for a storage to be written, even with no amounts.
    storages.try_emplace("limited", "limited").first->second.SetResourcesLimit(40);
    auto& emptied = storages.try_emplace("emptied", "emptied").first->second;
    emptied.AddResource(Stone, 2, "p");
    // Adding and removing leaves an entry of 0 and a collected type. Both are data, so this
    // storage is kept too.
    emptied.RemoveResource(Stone, 2, "p");
    storages.try_emplace("PlayerStorage", "PlayerStorage").first->second.AddResource(Diamond, 3, "p");

    struct Holder {
        ResourceStorageContainers storages;
        WF_SERIALIZABLE(Holder,
                        WF_MEMBER("s", storages, ser::Converter<ResourceStorageContainersConverter>()))
    } holder{std::move(storages)};
    // Storages come out in the map's order, in which the capital P sorts before the small letters.
    // "untouched" is missing, the 3 Diamond leave the player's total at 0, and having no limit is
    // written as the plain number 2147483647.
    EXPECT_EQ(
        ser::ToJsonText(holder),
        R"({"s":{"PlayerStorage":{"r":{"Diamond":3},"ur":["Diamond"],"rt":0,"rl":2147483647,"ps":true},)"
        R"("emptied":{"r":{"Stone":0},"ur":["Stone"],"rt":0,"rl":2147483647,"ps":false},)"
        R"("limited":{"r":{},"ur":[],"rt":0,"rl":40,"ps":false}}})");

    Holder back;
    // Goes through BSON, so the converters are checked with a second format and not only with JSON
    // text.
    ser::FromBson(ser::ToBson(holder), back);
    ASSERT_EQ(back.storages.size(), 3u);
    EXPECT_EQ(back.storages.at("limited").ResourcesLimit(), 40);
    EXPECT_EQ(back.storages.at("emptied").UniqueCollectedResources(), std::set<ResourceType>{Stone});
    EXPECT_TRUE(back.storages.at("PlayerStorage").IsPlayerStorage());
    EXPECT_EQ(back.storages.at("PlayerStorage").GetResource(Diamond), 3);
}

TEST(ResourceStorageContainersConverter, ReadsTheOldLongKeysAndSkipsUnknownTypes) {
    struct Holder {
        ResourceStorageContainers storages;
        WF_SERIALIZABLE(Holder,
                        WF_MEMBER("s", storages, ser::Converter<ResourceStorageContainersConverter>()))
    } holder;
    // Put in before reading, to show that the read replaces the map and does not merge into it.
    holder.storages.try_emplace("old", "old").first->second.AddResource(Wood, 1, "p");

    LogCapture log;
    // Mixes long and short keys, an unknown name, types given as numbers, and an id that only
    // begins with "PlayerStorage". In "both" and "mine_2" the long and the short key disagree, and
    // their order differs between members.
    ser::FromJsonText(R"({"s": {
        "PlayerStorage": {"_resources": {"Wood": 4, "Unobtainium": 2, "52": 6}, "_uniqueCollectedResources":
                          ["Wood", "Unobtainium", 1, 52], "_resourcesTotal": 4, "_isPlayerStorage": true},
        "both": {"r": {"Stone": 1}, "_resources": {"Stone": 9}, "rl": 5, "_resourcesLimit": 7,
                 "_resourcesTotal": 9, "rt": 1},
        "mine_2": {"ps": false, "_isPlayerStorage": true},
        "PlayerStorageCopy": {}
    }})",
                      holder);

    EXPECT_EQ(holder.storages.size(), 4u);  // the map read replaces the old one
    EXPECT_FALSE(holder.storages.contains("old"));
    const auto& player = holder.storages.at("PlayerStorage");
    // "52" is accepted as a number, while the unknown name costs only its own entry and not the
    // rest of the storage.
    EXPECT_EQ(player.GetResources(), (Amounts{{Wood, 4}, {kFossilArmor1, 6}}));
    // The stored 1 is the number of Wood, so it falls together with the name already read.
    EXPECT_EQ(player.UniqueCollectedResources(), (std::set<ResourceType>{Wood, kFossilArmor1}));
    EXPECT_EQ(player.ResourcesTotal(), 4);
    EXPECT_EQ(player.ResourcesLimit(), INT_MAX);
    EXPECT_TRUE(player.IsPlayerStorage());
    EXPECT_TRUE(log.Contains("unknown resource type 'Unobtainium'"));

    // Of the two forms the one read last wins.
    const auto& both = holder.storages.at("both");
    EXPECT_EQ(both.GetResource(Stone), 9);
    EXPECT_EQ(both.ResourcesLimit(), 7);
    // Here the short key comes second, so its 1 replaces the 9; for the amounts and the limit the
    // long key was second and won.
    EXPECT_EQ(both.ResourcesTotal(), 1);
    // The later long key overrides the false before it, and the id plays no part.
    EXPECT_TRUE(holder.storages.at("mine_2").IsPlayerStorage());
    // The flag comes from the document, not from the id.
    EXPECT_FALSE(holder.storages.at("PlayerStorageCopy").IsPlayerStorage());
    // An empty object leaves each member at its default.
    EXPECT_TRUE(holder.storages.at("PlayerStorageCopy").IsEmpty());

    // The long names are never written.
    std::string text = ser::ToJsonText(holder);
    // The search text is also the start of the long names for total and limit, so one search
    // covers three of the old keys.
    EXPECT_EQ(text.find("_resources"), std::string::npos);
    // This storage was read but is empty, so it is dropped when written again.
    EXPECT_EQ(text.find("PlayerStorageCopy"), std::string::npos);
}

}  // namespace
}  // namespace wf::storage
