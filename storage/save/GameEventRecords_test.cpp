/*
 * Checks the event records at three levels: plain objects in memory, the debug override under a
 * controlled clock, and a whole save written to JSON and read back. One helper builds an event
 * with nearly every member away from its default, and the stop, daily reset and save tests all
 * start from it, so its numbers are repeated in their expectations. The override tests pass their
 * own designer events in, which keeps them off the global settings.
 */
#include "storage/save/GameEventRecords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/serialization/Serialization.h"
#include "engine/system/DeviceClock.h"
#include "engine/testing/EngineFixture.h"
#include "settings/GameEventsSettings.h"
#include "storage/save/SavePatrolMembers.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"

namespace wf::storage {
namespace {

using settings::GameEventResourceSource;
using settings::ResourceType;

// An event in the middle of an occurrence: purchases of both kinds, drop state, currency and a pass.
GameEvent RunningEvent() {
    // Values are picked so a reset is visible: both notification flags start as true and are
    // turned off here, and currency adds up to 30 + 5 = 35 received against 12 spent.
    GameEvent event;
    event.SetIsActive(true);
    event.GetEventBundleData("one_time").PurchasesCount = 1;
    event.GetEventDynamicBundleData("daily").PurchasesCount = 2;
    event.GetEventProductData("hat").PurchasesCount = 1;
    event.GetEventDynamicProductData("pack").PurchasesCount = 3;
    GameEventResourceData& snow = event.GetEventResourceData(ResourceType::Wood);
    snow.SetCollectedResourceCountPerDay(40);
    snow.GetEventResourceConditionData(GameEventResourceSource::Enemy)
        .SetLastSpawnResourceDateTime(DateTime(2026, 12, 21, 8, 0, 0, 0, DateTimeKind::Utc));
    // A second resource with its own count shows that the daily reset reaches more than the first
    // map entry.
    event.GetEventResourceData(ResourceType::Stone).SetCollectedResourceCountPerDay(5);
    event.SetLastSpawnResourceDateTime(DateTime(2026, 12, 21, 8, 0, 0, 0, DateTimeKind::Utc));
    event.SetRefreshDateTime(DateTime(2026, 12, 22, 4, 0, 0, 0, DateTimeKind::Utc));
    event.SetIsProductNotificationAvailable(false);
    event.SetIsOfferNotificationAvailable(false);
    event.OnEventCurrencyGet(30);
    event.OnEventCurrencyGet(5);
    event.OnEventCurrencySpend(12);
    GameEventPassData pass;
    pass.SetPassPoints(70);
    pass.SetUIPassPoints(40);
    pass.SetIsPremiumPurchased(true);
    pass.TakeReward(1, 0);
    event.PassData() = pass;
    return event;
}

TEST(GameEventRecordsTest, StoppingEndsTheOccurrenceAndKeepsWhatLasts) {
    GameEvent event = RunningEvent();
    EXPECT_EQ(event.EventCurrencyGet(), 35);
    event.Stop();
    EXPECT_FALSE(event.IsActive());
    EXPECT_TRUE(event.ResourcesData().empty());
    EXPECT_TRUE(event.DynamicBundlesData().empty());
    EXPECT_TRUE(event.DynamicProductsData().empty());
    EXPECT_EQ(event.EventCurrencyGet(), 0);
    EXPECT_EQ(event.EventCurrencySpend(), 0);
    EXPECT_EQ(event.LastSpawnResourceDateTime(), DateTime::MinValue());
    EXPECT_EQ(event.RefreshDateTime(), DateTime::MinValue());
    // Asserted, not expected, because the next line dereferences the optional.
    ASSERT_TRUE(event.PassData().has_value());
    EXPECT_EQ(*event.PassData(), GameEventPassData()) << "the pass is cleared, not removed";
    // What lasts across occurrences.
    EXPECT_EQ(event.BundlesData().at("one_time").PurchasesCount, 1);
    EXPECT_EQ(event.ProductsData().at("hat").PurchasesCount, 1);
    // Both flags were turned off by the helper, so false here means that stopping did not restore
    // their default of true.
    EXPECT_FALSE(event.IsProductNotificationAvailable());
    EXPECT_FALSE(event.IsOfferNotificationAvailable());

    // Stopping an event that never had a pass must not create one.
    GameEvent withoutPass;
    withoutPass.Stop();
    EXPECT_FALSE(withoutPass.PassData().has_value());
}

TEST(GameEventRecordsTest, TheDailyResetZeroesTheCountsAndSellsTheRepeatableBundlesAgain) {
    GameEvent event = RunningEvent();
    event.ResetPerDayData();
    EXPECT_EQ(event.ResourcesData().at(ResourceType::Wood).CollectedResourceCountPerDay(), 0);
    EXPECT_EQ(event.ResourcesData().at(ResourceType::Stone).CollectedResourceCountPerDay(), 0);
    EXPECT_EQ(event.ResourcesData().at(ResourceType::Wood).ConditionsData().size(), 1u) << "drop state stays";
    EXPECT_TRUE(event.DynamicBundlesData().empty());
    EXPECT_EQ(event.BundlesData().at("one_time").PurchasesCount, 1);
    // Repeatable products differ from repeatable bundles: their count of 3 outlives the day and
    // goes only when the event stops.
    EXPECT_EQ(event.DynamicProductsData().at("pack").PurchasesCount, 3);
    // Both flags start as false; the daily reset turns on the offer flag alone.
    EXPECT_TRUE(event.IsOfferNotificationAvailable());
    EXPECT_FALSE(event.IsProductNotificationAvailable());
    EXPECT_EQ(event.EventCurrencyGet(), 35);
}

TEST(GameEventRecordsTest, ThePassKeepsOneEntryPerTakenSlot) {
    GameEventPassData pass;
    EXPECT_FALSE(pass.IsRewardTaken(3, 0)) << "a level never touched";
    pass.TakeReward(3, 1);
    // Taking the same slot twice is harmless, because the slots of a level form a set.
    pass.TakeReward(3, 1);
    EXPECT_EQ(pass.TakenAwards().at(3).size(), 1u);
    EXPECT_TRUE(pass.IsRewardTaken(3, 1));
    EXPECT_FALSE(pass.IsRewardTaken(3, 0));
    // Slot 1 is taken on level 3 only, so a lookup that ignored the level would fail here.
    EXPECT_FALSE(pass.IsRewardTaken(2, 1));
}

TEST(GameEventRecordsTest, ARecoveredPurchaseDoesNotBlockTheNextPurchaseOfTheBundle) {
    GameEventsData data;
    data.AddEventBundlePurchaseData("eventoffer3", {"winter", "b_small"});
    // The pending record of a purchase delivered earlier is still held when the button is pressed again.
    EXPECT_NO_THROW(data.AddEventBundlePurchaseData("eventoffer3", {"winter", "b_large"}));
    // The second record replaced the first under the same product id, so the newer bundle is found
    // and the count stays at one.
    ASSERT_NE(data.GetEventBundlePurchaseData("eventoffer3"), nullptr);
    EXPECT_EQ(data.GetEventBundlePurchaseData("eventoffer3")->BundleId, "b_large");
    EXPECT_EQ(data.BundlesPurchaseData().size(), 1u);
    data.RemoveEventBundlePurchaseData("eventoffer3");
    EXPECT_EQ(data.GetEventBundlePurchaseData("eventoffer3"), nullptr);
    // Removing an id that is already gone does nothing.
    data.RemoveEventBundlePurchaseData("eventoffer3");
}

TEST(GameEventRecordsTest, AnEventRecordIsMadeOnceAndLookupsOfOthersAnswerNothing) {
    GameEventsData data;
    EXPECT_EQ(data.GetGameEvent("winter"), nullptr);
    data.AddGameEvent("winter").OnEventCurrencyGet(4);
    // The second add returns the existing record. Had it made a fresh one, the 4 below would read
    // 0.
    data.AddGameEvent("winter");
    ASSERT_NE(data.GetGameEvent("winter"), nullptr);
    EXPECT_EQ(data.GetGameEvent("winter")->EventCurrencyGet(), 4);
    EXPECT_EQ(data.GetGameEventDebugData(), nullptr);
}

// Supplies two designer events and a device clock that follows _now, so a test moves time by
// assigning that member.
class GameEventDebugDataTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The two events differ in drop cap, 7 and 9, which lets a test tell which one was cloned.
        ser::FromJsonText(R"({"_events": [
            {"_id": "spring", "_dropCap": 7, "_eventDateTime": {"_day": 1, "_month": 4},
             "_startEventOffsetDateTime": {}, "_endEventOffsetDateTime": {"_day": 10}},
            {"_id": "winter", "_dropCap": 9, "_eventDateTime": {"_day": 20, "_month": 12},
             "_startEventOffsetDateTime": {}, "_endEventOffsetDateTime": {"_day": 20}}]})",
                          _designer);
        // The lambda reads _now through this on each call, so later changes to it take effect at
        // once. It must not outlive the fixture.
        DeviceClock::SetOverride([this] { return _now.Ticks(); });
    }
    void TearDown() override {
        // Cleared before the base teardown, in the reverse order of SetUp, so no later test calls
        // into a destroyed fixture.
        DeviceClock::ClearOverride();
        EngineTest::TearDown();
    }

    // Only fills in the fields; the start stays unset until ModifyEvent() is called. With _now at
    // 10:00:00, an offset of 600 and a duration of 3600 give a window from 10:10:00 to 11:10:00.
    GameEventDebugData Override(const std::string& id) {
        GameEventDebugData debug;
        debug.SetIsDebugEventEnabled(true);
        debug.SetModifiedEventId(id);
        debug.SetStartEventOffset(600);
        debug.SetEventDuration(3600);
        return debug;
    }

    settings::GameEventsSettings _designer;
    DateTime _now{2026, 3, 5, 10, 0, 0, 0, DateTimeKind::Utc};
};

TEST_F(GameEventDebugDataTest, TheOverrideRunsOneCloneFromItsOffsetForItsDuration) {
    GameEventDebugData debug = Override("winter");
    debug.ModifyEvent(&_designer);
    EXPECT_EQ(debug.EventDateTime(), _now.AddSeconds(600));
    const auto* events = debug.GetModifiedEvents(&_designer);
    ASSERT_NE(events, nullptr);
    ASSERT_EQ(events->size(), 1u);
    const settings::GameEventSettings& clone = (*events)[0];
    EXPECT_EQ(clone.ID(), "winter");
    // The drop cap of 9 shows that everything but the dates comes from the designer's winter
    // event.
    EXPECT_EQ(clone.DropCap(), 9);
    // The window includes its start and excludes its end: 600 is the first active second, and 600
    // + 3600 = 4200 is the first one past it.
    EXPECT_FALSE(clone.IsActive(_now.AddSeconds(599)));
    EXPECT_TRUE(clone.IsActive(_now.AddSeconds(600)));
    EXPECT_TRUE(clone.IsActive(_now.AddSeconds(4199)));
    EXPECT_FALSE(clone.IsActive(_now.AddSeconds(4200)));
    // The duration is kept as 3600 seconds and is not turned into one hour.
    EXPECT_EQ(clone.EndEventOffsetDateTime()->Second(), 3600);
    // The designer record keeps its own dates.
    EXPECT_EQ(_designer.Events()[1].EventDateTime()->Month(), 12);

    // The list is already built at this point, yet switching the override off hides it.
    debug.SetIsDebugEventEnabled(false);
    EXPECT_EQ(debug.GetModifiedEvents(&_designer), nullptr);
}

TEST_F(GameEventDebugDataTest, AnUnknownIdGivesAnEmptyList) {
    GameEventDebugData debug = Override("autumn");
    debug.ModifyEvent(&_designer);
    const auto* events = debug.GetModifiedEvents(&_designer);
    // An unknown id differs from a disabled override: the list exists but is empty, while a
    // disabled one answers null.
    ASSERT_NE(events, nullptr);
    EXPECT_TRUE(events->empty());
}

TEST_F(GameEventDebugDataTest, AnOverrideReadFromTheSaveIsBuiltFromItsSavedStart) {
    GameEventDebugData applied = Override("spring");
    applied.ModifyEvent(&_designer);
    const DateTime start = applied.EventDateTime();
    GameEventDebugData loaded;
    // The JSON carries the fields but not the built list, so the loaded override has to generate
    // its own on first read.
    ser::FromJsonText(ser::ToJsonText(applied), loaded);
    _now = _now.AddDays(3);  // the next launch
    const auto* events = loaded.GetModifiedEvents(&_designer);
    ASSERT_NE(events, nullptr);
    ASSERT_EQ(events->size(), 1u);
    EXPECT_EQ(loaded.EventDateTime(), start);
    // The saved start is March 5, 10:10. A start taken again from the moved clock would be March
    // 8, 10:10, and this check would fail.
    EXPECT_TRUE((*events)[0].IsActive(start));
    EXPECT_FALSE((*events)[0].IsActive(_now));
}

using GameEventSaveTest = wf::testing::EngineTest;

TEST_F(GameEventSaveTest, TheSaveWritesTheEventsUnderTheirMemberNamesAndReadsThemBack) {
    testing::FreshSave save;
    GameEventsData& data = testing::Patrols(save).GameEventsData();
    GameEvent& winter = data.AddGameEvent("winter");
    // Assigns through the reference into the map, so the record inside the save itself is
    // replaced.
    winter = RunningEvent();
    data.AddEventBundlePurchaseData("eventoffer0", {"winter", "b1"});
    // ModifyEvent() is not called, so the start offset and start date keep their defaults. Their
    // keys are still expected in the JSON below.
    GameEventDebugData debug;
    debug.SetIsDebugEventEnabled(true);
    debug.SetModifiedEventId("winter");
    debug.SetEventDuration(60);
    data.SetGameEventDebugData(debug);

    const nlohmann::json json = testing::SaveJson(save);
    const nlohmann::json& written = json.at("_gameEventsData");
    const nlohmann::json& event = written.at("_events").at("winter");
    // These keys are the stored format, so renaming one in the record breaks this check before it
    // breaks existing saves.
    for (const char* key :
         {"_bundlesData", "_dynamicBundlesData", "_productsData", "_resourcesData", "_dynamicProductsData",
          "IsActive", "LastSpawnResourceDateTime", "RefreshDateTime", "IsProductNotificationAvailable",
          "IsOfferNotificationAvailable", "PassData", "_eventCurrencyGet", "_eventCurrencySpend"})
        EXPECT_TRUE(event.contains(key)) << key;
    EXPECT_EQ(event.at("_eventCurrencyGet"), 35);
    EXPECT_EQ(event.at("_dynamicProductsData").at("pack").at("PurchasesCount"), 3);
    const nlohmann::json& pass = event.at("PassData");
    for (const char* key : {"PassPoints", "UIPassPoints", "IsPremiumPurchased", "_takenAwards"})
        EXPECT_TRUE(pass.contains(key)) << key;
    // Maps keyed by an enum are written with the enumerator's name, here "Wood" and "Enemy", and
    // not with its number.
    const nlohmann::json& wood = event.at("_resourcesData").at("Wood");
    EXPECT_EQ(wood.at("CollectedResourceCountPerDay"), 40);
    const nlohmann::json& condition = wood.at("_conditionsData").at("Enemy");
    EXPECT_TRUE(condition.contains("_updateContainer"));
    EXPECT_TRUE(condition.contains("LastSpawnResourceDateTime"));
    // The comparison is with the exact object: Paid is absent because a value of false is left out
    // when written.
    EXPECT_EQ(written.at("_bundlesPurchaseData").at("eventoffer0"),
              (nlohmann::json{{"EventId", "winter"}, {"BundleId", "b1"}}));
    for (const char* key :
         {"IsDebugEventEnabled", "ModifiedEventId", "StartEventOffset", "EventDuration", "EventDateTime"})
        EXPECT_TRUE(written.at("_debugData").contains(key)) << key;

    testing::FreshSave loaded;
    testing::ReadSaveJsonText(testing::SaveJsonText(save), loaded);
    // Equality of the records and of the whole JSON are both checked, since a member left out of
    // the serialized list would be missing from both JSON texts and only the record comparison
    // could notice it.
    EXPECT_EQ(testing::Patrols(loaded).GameEventsData(), testing::Patrols(save).GameEventsData());
    EXPECT_EQ(testing::SaveJson(loaded), json);
    GameEvent* read = testing::Patrols(loaded).GameEventsData().GetGameEvent("winter");
    ASSERT_NE(read, nullptr);
    // Level 1, slot 0 is the one reward the helper took.
    EXPECT_TRUE(read->PassData()->IsRewardTaken(1, 0));
    EXPECT_EQ(read->GetEventResourceData(ResourceType::Wood)
                  .GetEventResourceConditionData(GameEventResourceSource::Enemy)
                  .LastSpawnResourceDateTime(),
              DateTime(2026, 12, 21, 8, 0, 0, 0, DateTimeKind::Utc));
    ASSERT_NE(testing::Patrols(loaded).GameEventsData().GetGameEventDebugData(), nullptr);
    EXPECT_EQ(testing::Patrols(loaded).GameEventsData().GetGameEventDebugData()->EventDuration(), 60);
}

TEST_F(GameEventSaveTest, ASaveWrittenBeforeTheRecordsWereDefinedReadsAsEmpty) {
    testing::FreshSave loaded;
    // Empty maps and a null override must load without error, and the null must become an absent
    // override, not a default one.
    testing::ReadSaveJsonText(
        R"({"_gameEventsData": {"_events": {}, "_bundlesPurchaseData": {}, "_debugData": null}})", loaded);
    EXPECT_TRUE(testing::Patrols(loaded).GameEventsData().Events().empty());
    EXPECT_EQ(testing::Patrols(loaded).GameEventsData().GetGameEventDebugData(), nullptr);
}

}  // namespace
}  // namespace wf::storage
