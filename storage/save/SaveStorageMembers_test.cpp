/*
 * Drives the storage group of a registered save through its public calls and checks amounts,
 * events and stored JSON. Most tests run a table of cases against one save, so state left by an
 * earlier row matters and is reset where a row needs a clean start. Calls to the play session are
 * caught by a RecordingPlaySession, and time comes from a fixed device clock. The last test writes
 * the save to its file and reads it into a second object, to tell stored members from those held
 * in memory only.
 */
#include "storage/save/SaveStorageMembers.h"

#include <gtest/gtest.h>

#include <climits>
#include <tuple>

#include <nlohmann/json.hpp>

#include "app/core/RemoteConfigUtils.h"
#include "app/save/NimboGameSaveData.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Resources.h"
#include "settings/GameSettings.h"
#include "storage/save/ResourceStorageTestSupport.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"

namespace wf::storage {
namespace {

using enum ResourceType;
using testing::RecordingPlaySession;
// Has to be the text AddResource compares with ResourceStorageContainer::Placement; any other id
// makes an ordinary storage.
const std::string kPlayer = "PlayerStorage";

// The base supplies `_save` and the calls the last test uses to write the save and load it again.
class SaveStorageMembersTest : public testing::RegisteredSaveTest {};

// For the player's storage, adding and removing a currency type must change the currency list,
// raise the events of both sides and leave the storage's own map and total empty.
TEST_F(SaveStorageMembersTest, CurrenciesOfThePlayersStorageLiveInTheCurrencyList) {
    auto session = std::make_shared<RecordingPlaySession>();
    ResourceStoragePlaySession::Install(session);
    struct Case {
        ResourceType type;
        Currency currency;
    };
    const Case cases[] = {{Money, Currency::Money},
                          {Ticket, Currency::Ticket},
                          {Gold, Currency::Gold},
                          {Scroll, Currency::Scroll}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        const int index = static_cast<int>(c.currency);
        // Set before the handlers are attached, so the starting 10 does not appear among the
        // recorded changes.
        testing::Base(*_save).SetCurrency(index, 10, "start");
        std::vector<std::tuple<int, int, int, std::string>> currencyChanges;
        std::vector<std::tuple<ResourceType, int, int, std::string>> updates;
        std::vector<ResourceType> collected;
        auto currencyConnection = testing::Base(*_save).CurrencyChanged.Connect(
            [&](int i, int value, int delta, const std::string& p) {
                currencyChanges.emplace_back(i, value, delta, p);
            });
        auto updateId = testing::Storage(*_save).SubscribeResourceUpdatedEvent(
            kPlayer, [&](ResourceType t, int now, int before, const std::string& p) {
                updates.emplace_back(t, now, before, p);
            });
        auto collectedId = testing::Storage(*_save).SubscribeUniqueResourceCollectedEvent(
            kPlayer, [&](ResourceType t) { collected.push_back(t); });
        // Below every amount used here, so the addition of 5 succeeds only if currencies ignore
        // the limit.
        testing::Storage(*_save).SetResourcesLimit(kPlayer, 3);

        EXPECT_EQ(testing::Storage(*_save).AddResource(kPlayer, c.type, 5, "quest"), 5);  // never limited
        testing::Storage(*_save).RemoveResource(kPlayer, c.type, 20, "build");  // no more than is held
        testing::Storage(*_save).AddResource(kPlayer, c.type, 2, "collect_drop");

        // 10 + 5 = 15, the removal of 20 takes only the 15 held, and the last addition leaves 2.
        EXPECT_EQ(testing::Base(*_save).GetCurrency(index), 2);
        EXPECT_EQ(testing::Storage(*_save).GetResource(kPlayer, c.type), 2);
        EXPECT_FALSE(testing::Storage(*_save).GetResources(kPlayer).contains(c.type));
        EXPECT_EQ(testing::Storage(*_save).GetResourcesTotal(kPlayer), 0);
        // This event carries the new value and the difference, while the storage event below
        // carries the new value and the previous one. The first step is therefore 15 and 5 here,
        // but 15 and 10 there.
        EXPECT_EQ(currencyChanges,
                  (std::vector<std::tuple<int, int, int, std::string>>{
                      {index, 15, 5, "quest"}, {index, 0, -15, "build"}, {index, 2, 2, "collect_drop"}}));
        EXPECT_EQ(updates,
                  (std::vector<std::tuple<ResourceType, int, int, std::string>>{
                      {c.type, 15, 10, "quest"}, {c.type, 0, 15, "build"}, {c.type, 2, 0, "collect_drop"}}));
        EXPECT_EQ(collected, std::vector<ResourceType>{c.type});  // once per storage
        // One HUD call for each of the three changes; the last one must show the final amount.
        ASSERT_EQ(session->hudCalls.size(), 3u);
        EXPECT_EQ(session->hudCalls.back().currency, c.currency);
        EXPECT_EQ(session->hudCalls.back().value, 2);
        EXPECT_EQ(session->hudCalls.back().duration, 0.0f);
        // The session is shared by all the cases, so its record is emptied for the count of 3 to
        // hold in the next one.
        session->hudCalls.clear();
        // The handlers capture vectors that end with this iteration; left subscribed, they would
        // be called later with dangling references.
        testing::Storage(*_save).UnsubscribeResourceUpdatedEvent(kPlayer, updateId);
        testing::Storage(*_save).UnsubscribeUniqueResourceCollectedEvent(kPlayer, collectedId);
    }

    // Any other storage holds currency types as resources that take place.
    EXPECT_EQ(testing::Storage(*_save).AddResource("chest_1", Gold, 4, "p"), 4);
    EXPECT_EQ(testing::Storage(*_save).GetResourcesTotal("chest_1"), 4);
    // Still the 2 left by the loop: the 4 Gold of the chest never reached the currency list.
    EXPECT_EQ(testing::Base(*_save).GetCurrency(static_cast<int>(Currency::Gold)), 2);
    EXPECT_TRUE(session->hudCalls.empty());
}

// Each row starts with the switch off and makes the same addition twice, so the event count also
// shows that a second addition does not raise it again.
TEST_F(SaveStorageMembersTest, TheFirstNewKindInTheBagSwitchesTheMultiConverterOn) {
    struct Case {
        const char* storage;
        ResourceType type;
        int count;
        bool switchesOn;
    };
    // Gold is a currency yet switches the converter on, since only the types in
    // IgnoreMulticonvert() are exempt; Money is one of those. Counts of 0 and -2 and a storage
    // other than the player's do nothing.
    const Case cases[] = {
        {"PlayerStorage", Stone, 1, true},  {"PlayerStorage", Diamond, 1, true},
        {"PlayerStorage", Gold, 1, true},   {"PlayerStorage", Wood, 5, false},
        {"PlayerStorage", Money, 5, false}, {"PlayerStorage", ShellStar, 1, false},
        {"PlayerStorage", Stone, 0, false}, {"PlayerStorage", Stone, -2, false},
        {"receiver_1", Stone, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.storage) + " " + std::to_string(static_cast<int>(c.type)));
        testing::Storage(*_save).SetIsMultiConverterEnabled(false);
        int raised = 0;
        auto connection = testing::Storage(*_save).MultiConverterEnabled.Connect([&] { ++raised; });
        testing::Storage(*_save).AddResource(c.storage, c.type, c.count, "p");
        testing::Storage(*_save).AddResource(c.storage, c.type, c.count, "p");
        EXPECT_EQ(testing::Storage(*_save).IsMultiConverterEnabled(), c.switchesOn);
        EXPECT_EQ(raised, c.switchesOn ? 1 : 0);
    }

    // Even a full bag that takes nothing switches it on.
    testing::Storage(*_save).SetIsMultiConverterEnabled(false);
    // The loop left resources in the bag, which would distort the limit of 1 set next.
    testing::Storage(*_save).ClearStorage(kPlayer);
    testing::Storage(*_save).SetResourcesLimit(kPlayer, 1);
    // Wood fills the bag without touching the switch, because it is an ignored type. What follows
    // is thus caused by Stone alone.
    testing::Storage(*_save).AddResource(kPlayer, Wood, 1, "p");
    ASSERT_TRUE(testing::Storage(*_save).IsStorageFull(kPlayer));
    // Nothing is added, yet the switch turns on, as AddResource tests the type before it asks the
    // container.
    EXPECT_EQ(testing::Storage(*_save).AddResource(kPlayer, Stone, 3, "p"), 0);
    EXPECT_TRUE(testing::Storage(*_save).IsMultiConverterEnabled());

    // Switching off, or to the same value, raises nothing.
    int raised = 0;
    auto connection = testing::Storage(*_save).MultiConverterEnabled.Connect([&] { ++raised; });
    // The switch is already on from the step above, so this is the unchanged case and the next
    // line is the switching off.
    testing::Storage(*_save).SetIsMultiConverterEnabled(true);
    testing::Storage(*_save).SetIsMultiConverterEnabled(false);
    EXPECT_EQ(raised, 0);
}

// Covers creation on access, removal, the full check and the type lists. The parts share one save
// but use different storage ids.
TEST_F(SaveStorageMembersTest, StoragesByIdAreMadeOnFirstUse) {
    EXPECT_TRUE(testing::Storage(*_save).ResourceStorages().empty());
    EXPECT_EQ(testing::Storage(*_save).GetResource("unknown", Wood), 0);
    std::vector<int> limits;
    auto id = testing::Storage(*_save).SubscribeResourceLimitUpdatedEvent(
        "farm_3", [&](int limit) { limits.push_back(limit); });
    // Reading "unknown" made one storage and subscribing to "farm_3" made the other.
    EXPECT_EQ(testing::Storage(*_save).ResourceStorages().size(), 2u);
    testing::Storage(*_save).SetResourcesLimit("farm_3", 20);
    testing::Storage(*_save).UnsubscribeResourceLimitUpdatedEvent("farm_3", id);
    testing::Storage(*_save).SetResourcesLimit("farm_3", 30);
    // The limit of 30 was set after unsubscribing, so only 20 was heard.
    EXPECT_EQ(limits, std::vector<int>{20});
    EXPECT_EQ(testing::Storage(*_save).GetResourcesLimit("farm_3"), 30);
    EXPECT_FALSE(testing::Storage(*_save).GetStorage("farm_3").IsPlayerStorage());
    EXPECT_TRUE(testing::Storage(*_save).GetStorage(kPlayer).IsPlayerStorage());
    testing::Storage(*_save).RemoveStorage("farm_3");
    // The query makes a new "farm_3", whose limit is the default INT_MAX and not the earlier 30.
    EXPECT_EQ(testing::Storage(*_save).GetResourcesLimit("farm_3"), INT_MAX);

    struct Case {
        int limit, held;
        bool full;
    };
    // A limit of 0 never counts as full, with or without content, and holding more than the limit
    // does.
    const Case cases[] = {{10, 10, true}, {10, 9, false}, {10, 12, true}, {0, 0, false}, {0, 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.limit) + " " + std::to_string(c.held));
        testing::Storage(*_save).RemoveStorage("cart");
        // Added before the limit is set, and with force, so that the row with 12 held of 10 can be
        // built.
        testing::Storage(*_save).AddResource("cart", Stone, c.held, "p", true);
        testing::Storage(*_save).SetResourcesLimit("cart", c.limit);
        EXPECT_EQ(testing::Storage(*_save).IsStorageFull("cart"), c.full);
    }

    testing::Storage(*_save).AddResource(kPlayer, Stone, 2, "p");
    testing::Storage(*_save).AddResource(kPlayer, Gold, 2, "p");
    testing::Storage(*_save).AddResource(kPlayer, Wood, 2, "p");
    // Wood comes before Stone although it was added later, so the order is that of the type and
    // not of the additions. Gold is there because it is always appended, not because 2 were added.
    EXPECT_EQ(testing::Storage(*_save).GetKnownResources(),
              (std::vector<ResourceType>{Wood, Stone, Money, Gold}));
    // Gold counts as collected even though its amount is kept in the currency list; Money was
    // never added and is missing.
    EXPECT_EQ(testing::Storage(*_save).GetUniqueResourceTypes(kPlayer),
              (std::set<ResourceType>{Wood, Stone, Gold}));
}

// Each row varies one condition of the prompt in ChangeTickets. The tickets must be spent whether
// or not the store is offered.
TEST_F(SaveStorageMembersTest, SpendingTheLastTicketsOffersTheTicketsStore) {
    const auto previousRoot = Resources::Root();
    Resources::SetRoot(wf::testing::DataRoot() / "builtin");
    // Dropped after the root changes, so that Instance() makes the settings under the new root.
    settings::GameSettings::DestroyInstance();
    auto* gameSettings = settings::GameSettings::Instance();
    ASSERT_NE(gameSettings, nullptr);
    struct Case {
        bool autoShow;
        int held, diff;
        bool hasLocation, battleZone, hasSession;
        bool prompts;
    };
    // The first two rows prompt: 2 - 2 = 0 without a location, and 1 - 5 = -4 in a location that
    // is no battle zone. The others fail on one point each: a ticket is left, none was held,
    // battle zone, no session in a location, no session without one, and the setting being off.
    const Case cases[] = {
        {true, 2, -2, false, false, true, true},   {true, 1, -5, true, false, true, true},
        {true, 2, -1, false, false, true, false},  {true, 0, -1, false, false, true, false},
        {true, 2, -2, true, true, true, false},    {true, 2, -2, true, false, false, false},
        {true, 2, -2, false, false, false, false}, {false, 2, -2, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.held) + std::to_string(c.diff) + " location " +
                     std::to_string(c.hasLocation) + " battle " + std::to_string(c.battleZone) + " session " +
                     std::to_string(c.hasSession));
        app::RemoteConfigUtils::ApplyRemoteConfig(
            *gameSettings, std::string(R"({"_iapSettings": {"_autoShowTicketsStore": )") +
                               (c.autoShow ? "true" : "false") + R"(, "_autoShowTicketsStoreDelay": 1.5}})");
        // A new recorder for every row, so a prompt from an earlier row cannot be counted again.
        auto session = std::make_shared<RecordingPlaySession>();
        session->hasLocation = c.hasLocation;
        session->battleZone = c.battleZone;
        session->hasSession = c.hasSession;
        ResourceStoragePlaySession::Install(session);
        testing::Storage(*_save).SetTickets(c.held, "p");
        // Tickets may go below zero here: 1 - 5 returns -4. Only RemoveResource stops at the
        // amount held.
        EXPECT_EQ(testing::Storage(*_save).ChangeTickets(c.diff, "spend"), c.held + c.diff);
        if (c.prompts) {
            // The delay of 1.5 comes from the config applied above, which shows that the setting
            // reaches the session.
            EXPECT_EQ(session->storePrompts,
                      (std::vector<std::pair<std::string, float>>{{"not_enough", 1.5f}}));
        } else {
            EXPECT_TRUE(session->storePrompts.empty());
        }
    }
    // The settings were changed by the last row; dropping them and restoring the root keeps that
    // from later tests.
    settings::GameSettings::DestroyInstance();
    Resources::SetRoot(previousRoot);

    // Without a play session the tickets are still spent.
    ResourceStoragePlaySession::Install(nullptr);
    testing::Storage(*_save).SetTickets(1, "p");
    EXPECT_EQ(testing::Storage(*_save).ChangeTickets(-1, "spend"), 0);
    testing::Storage(*_save).SetMoney(5, "p");
    // 5 + INT_MAX does not fit in 32 bits; the result stops at INT_MAX instead of wrapping.
    EXPECT_EQ(testing::Storage(*_save).ChangeMoney(INT_MAX, "p"), INT_MAX);
}

TEST_F(SaveStorageMembersTest, EmitterReviveTimesAndHealth) {
    const DateTime now(2026, 3, 1, 12, 0, 0, 0, DateTimeKind::Utc);
    // A fixed clock makes the seconds left exact. The lambda refers to the local `now`, so the
    // override has to be cleared before the test ends.
    DeviceClock::SetOverride([&] { return now.Ticks(); });
    float left = 0.0f;
    // Without a record the output is -1, whatever it held before the call.
    EXPECT_FALSE(testing::Storage(*_save).TryGetTimeLeftOfResourceEmitter("tree_1", 60.0f, true, left));
    EXPECT_EQ(left, -1.0f);

    struct Case {
        double storedAheadSeconds;
        bool rewindFix;
        bool revives;
        float left;
        double storedAfterSeconds;
    };
    // The revive time is 60 seconds in every row. A record 7200 ahead is cut to 60 with the fix
    // and kept without it, 30 ahead is within the cap, and one 10 seconds past reports -10 and
    // false.
    const Case cases[] = {
        {7200, true, true, 60.0f, 60},
        {7200, false, true, 7200.0f, 7200},
        {30, true, true, 30.0f, 30},
        {-10, true, false, -10.0f, -10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedAheadSeconds);
        testing::Storage(*_save).SetEmitterReviveTime("tree_1", now.AddSeconds(c.storedAheadSeconds));
        EXPECT_EQ(
            testing::Storage(*_save).TryGetTimeLeftOfResourceEmitter("tree_1", 60.0f, c.rewindFix, left),
            c.revives);
        EXPECT_FLOAT_EQ(left, c.left);
        float again = 0.0f;
        // Reads the record with the fix off, so this call cannot change it and `again` shows what
        // the first call left stored.
        testing::Storage(*_save).TryGetTimeLeftOfResourceEmitter("tree_1", 1e9f, false, again);
        EXPECT_FLOAT_EQ(again, static_cast<float>(c.storedAfterSeconds));
    }
    testing::Storage(*_save).RemoveEmitterTimingTrack("tree_1");
    EXPECT_FALSE(testing::Storage(*_save).TryGetTimeLeftOfResourceEmitter("tree_1", 60.0f, false, left));

    float health = 5.0f;
    EXPECT_FALSE(testing::Storage(*_save).GetEmitterHealth("rock_2", health));
    // 0.25 is exact in a float, so plain equality is enough below.
    testing::Storage(*_save).SetEmitterHealth("rock_2", 0.25f);
    EXPECT_TRUE(testing::Storage(*_save).GetEmitterHealth("rock_2", health));
    EXPECT_EQ(health, 0.25f);
    testing::Storage(*_save).RemoveEmitterHealth("rock_2");
    EXPECT_FALSE(testing::Storage(*_save).GetEmitterHealth("rock_2", health));
    DeviceClock::ClearOverride();
}

// Fills the save with members that are stored, members that are not, and storages of which only
// some are kept. It then checks the JSON and a reload from the file.
TEST_F(SaveStorageMembersTest, TheGroupsMembersInTheStoredSave) {
    testing::Storage(*_save).SetEmitterReviveTime("tree_1",
                                                  DateTime(2026, 3, 1, 12, 0, 0, 0, DateTimeKind::Utc));
    testing::Storage(*_save).SetEmitterHealth("rock_2", 0.5f);
    testing::Storage(*_save).SetResourcesLimit("receiver_1", 40);
    // Made but never changed. It must be missing from the JSON below, while "receiver_1" is kept
    // for its limit of 40 although it is empty.
    testing::Storage(*_save).GetStorage("untouched");
    testing::Storage(*_save).AddResource("well_1", Stone, 5, "p");
    testing::Products(*_save).PurchaseProduct("well_1", false);  // a bought receiver's storage is not kept
    // Stone is not an ignored type, so this addition also turns on the multi-converter checked
    // below.
    testing::Storage(*_save).AddResource(kPlayer, Stone, 3, "p");
    // Set to values other than their defaults, so that finding the defaults after the reload
    // proves they were not stored.
    testing::Storage(*_save).SetIsResourceReceiversDevMode(true);
    testing::Storage(*_save).SetDaysToShift(2);

    const nlohmann::json json = testing::SaveJson(*_save);
    EXPECT_EQ(json["_emittersToReviveTimeLeftMap2"]["tree_1"], "2026-03-01T12:00:00.0000000Z");
    EXPECT_EQ(json["_emittersHealthMap2"]["rock_2"], 0.5);
    EXPECT_EQ(json["_isMultyConverterEnabled"], true);
    // The whole object is compared, so an extra storage such as "untouched" or "well_1" would fail
    // here. The limit 2147483647 is INT_MAX, which the player's storage has because none was set.
    EXPECT_EQ(json["_resourceStorages"],
              nlohmann::json::parse(R"({"PlayerStorage": {"r": {"Stone": 3}, "ur": ["Stone"], "rt": 3,
                                        "rl": 2147483647, "ps": true},
                                        "receiver_1": {"r": {}, "ur": [], "rt": 0, "rl": 40, "ps": false}})"));
    for (const char* transient :
         {"IsResourceReceiversDevMode", "DaysToShift", "_daysToShift", "MultiConverterEnabled"})
        EXPECT_FALSE(json.contains(transient)) << transient;

    // Through the game's own file: a new run reads it back.
    ASSERT_TRUE(SaveSafely());
    RegisterNewProvider();
    auto loaded = RegisteredSave();
    ASSERT_NE(loaded, nullptr);
    // A different object, so the values checked below come from the file and not from the save
    // still in memory.
    ASSERT_NE(loaded, _save);
    EXPECT_EQ(testing::Storage(*loaded).GetResource(kPlayer, Stone), 3);
    EXPECT_EQ(testing::Storage(*loaded).GetResourcesLimit("receiver_1"), 40);
    EXPECT_TRUE(testing::Storage(*loaded).IsMultiConverterEnabled());
    EXPECT_FALSE(testing::Storage(*loaded).IsResourceReceiversDevMode());
    EXPECT_EQ(testing::Storage(*loaded).DaysToShift(), 0);
    float health = 0.0f;
    EXPECT_TRUE(testing::Storage(*loaded).GetEmitterHealth("rock_2", health));
    EXPECT_EQ(health, 0.5f);
    // Compared as JSON because the group offers only the time left, which depends on the clock,
    // and no getter for the stored time.
    EXPECT_EQ(testing::SaveJson(*loaded)["_emittersToReviveTimeLeftMap2"],
              json["_emittersToReviveTimeLeftMap2"]);
}

}  // namespace
}  // namespace wf::storage
