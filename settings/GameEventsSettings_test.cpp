/*
 * Reads event records from small JSON texts and checks them against literal values. Texts go
 * through the serializer into a section or a single event, which is then asked about its window,
 * content download, daily reset and drop rate at fixed times, so no case depends on the running
 * clock. Order matters around the index by id: it is filled on the first lookup, so log capture
 * has to start before that lookup and a remote change after it goes unseen there. The last test
 * runs on the built-in sample settings instead of inline text.
 */
#include "settings/GameEventsSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/core/RemoteConfigUtils.h"
#include "engine/core/DateTime.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"
#include "settings/GameSettings.h"
#include "settings/GameSettingsTestSupport.h"
#include "settings/PassSettings.h"

namespace wf::settings {
namespace {

// Time parts left out are zero, so a bare date means midnight, the moment at which most of the
// windows below open or close.
DateTime Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             int millisecond = 0) {
    return DateTime(year, month, day, hour, minute, second, millisecond, DateTimeKind::Utc);
}

// The text is read over a default-constructed section, so a member missing from the JSON keeps its
// C++ initializer. No lookup has happened yet when the section is returned, so its index by id is
// still unbuilt.
GameEventsSettings Read(const std::string& json) {
    GameEventsSettings section;
    ser::FromJsonText(json, section);
    return section;
}

// One event with every sub-record, most members left to their defaults.
constexpr const char* OneEventJson = R"({
    "_isEventsEnabled": true,
    "_viewSettings": {"_productsColorSchemes": [1, 2]},
    "EventsById": {"ghost": {}},
    "_events": [{
        "_id": "winter", "_lockMissionId": "m_3",
        "_eventDateTime": {"_day": 20, "_month": 12},
        "_startEventOffsetDateTime": {},
        "_endEventOffsetDateTime": {"_day": 20},
        "_startDownloadEventContentOffsetDateTime": {"_day": -3},
        "_dropCooldown": 2.5, "_dropCap": 100,
        "_dropRateMultipliers": [{"normalizedDropCap": 0.5, "dropRateMultiplier": 0.5},
                                 {"normalizedDropCap": 1.0, "dropRateMultiplier": 0}],
        "_dropCapRefreshTime": {"_hour": 4},
        "_eventResources": [{"_resourceType": 1, "_resourceTier": 2, "_conditions": [
            {"_resourceSource": 1, "_possibility": 0.25},
            {"_resourceSource": 4, "_count": {"x": 2, "y": 5},
             "_enemyPossibilities": [{"_enemies": [1], "_possibility": 0.5}]}]}],
        "_eventProducts": [{"_id": "hat", "_rewards": [{"_rewardType": 8, "_id": "winter_hat", "_amount": 1}],
                            "_prices": [{"_type": 1, "_amount": 30}], "_storeItemSize": {"x": 2, "y": 1}},
                           {"_id": "pack", "_count": 3, "_isEnabled": false, "_colorScheme": 2}],
        "_eventChests": [{"_id": "chest_1", "_predefinedRewards": [{"_resource": 1, "_amount": 4}]}],
        "_bundles": [{"_id": "b1", "_oneTime": true, "_iap": "eventoffer0", "_purchasesCount": -1}],
        "_passSettings": {"_passStartLevelPoints": 10, "_passLevelPoints": [50, 80],
                          "_productsSets": [{"_products": [{"_colorScheme": 2}, {}]}]},
        "_eventConvertSettings": {"_resultType": 0, "_convertSettings": [{"resourceType": 1}, {"a": 1, "valueCap": 9}]},
        "_isEnvironmentPropsEnabled": true
    }]
})";

// Most values checked here are either absent from the JSON, to pin the default, or differ from the
// default, to prove that the key was read.
TEST(GameEventsSettingsTest, TheJsonFillsTheRecordsWithTheirDefaults) {
    // The text also holds two keys that match no serialized field, "_productsColorSchemes" and
    // "EventsById"; reading has to pass over them without failing.
    const GameEventsSettings section = Read(OneEventJson);
    EXPECT_TRUE(section.IsEventsEnabled());
    // ASSERT rather than EXPECT wherever an element access or dereference follows: a failed size
    // or null check ends the test instead of running into undefined behaviour.
    ASSERT_EQ(section.Events().size(), 1u);
    const GameEventSettings& event = section.Events()[0];
    EXPECT_EQ(event.ID(), "winter");
    EXPECT_EQ(event.LockMissionId(), "m_3");
    EXPECT_EQ(event.ScreenType(), GameEventScreenType::Full);
    EXPECT_TRUE(event.IsEnvironmentPropsEnabled());
    EXPECT_FALSE(event.IsContentNotRequired());
    EXPECT_FLOAT_EQ(event.DropCooldown(), 2.5f);
    ASSERT_NE(event.EventDateTime(), nullptr);
    EXPECT_EQ(event.EventDateTime()->Month(), 12);
    // Offsets keep their sign. Three days back from a start on 20 December puts the content
    // download on 17 December.
    EXPECT_EQ(event.StartDownloadEventContentOffsetDateTime()->Day(), -3);

    ASSERT_EQ(event.EventResources().size(), 1u);
    const auto& conditions = event.EventResources()[0].Conditions();
    ASSERT_EQ(conditions.size(), 2u);
    EXPECT_EQ(conditions[0].ResourceSource(), GameEventResourceSource::ResourceEmitter);
    EXPECT_EQ(conditions[0].Count(), (GameEventIntPair{1, 1})) << "a condition without _count drops one unit";
    EXPECT_EQ(conditions[1].Count(), (GameEventIntPair{2, 5}));
    EXPECT_EQ(conditions[1].EnemyPossibilities()[0].Enemies(),
              std::vector<AIEnemyClass>{AIEnemyClass::Grenader});

    ASSERT_EQ(event.EventProducts().size(), 2u);
    const GameEventProduct& hat = event.EventProducts()[0];
    EXPECT_TRUE(hat.IsEnabled());
    EXPECT_EQ(hat.Count(), 1);
    EXPECT_EQ(hat.ColorScheme(), GameEventProductColorScheme::Purple);
    // The JSON line gives no _resourceType, and the comparison covers all four fields, so this
    // also pins Money as the default resource of a reward that is not a resource.
    EXPECT_EQ(hat.Rewards()[0],
              (GameEventProductReward(RewardType::Outfit, ResourceType::Money, "winter_hat", 1)));
    EXPECT_EQ(hat.StoreItemSize(), (GameEventIntPair{2, 1}));
    EXPECT_FALSE(event.EventProducts()[1].IsEnabled());
    EXPECT_EQ(event.EventProducts()[1].Count(), 3);

    EXPECT_EQ(event.EventChests()[0].PredefinedRewards()[0]._amount, 4);
    EXPECT_EQ(event.Bundles()[0].Iap(), "eventoffer0");
    // A negative count has to survive reading, because below zero means no limit while zero does
    // not.
    EXPECT_EQ(event.Bundles()[0].PurchasesCount(), -1);
    ASSERT_NE(event.PassSettings(), nullptr);
    EXPECT_EQ(event.PassSettings()->PassLevelPoints(), (std::vector<int>{50, 80}));
    const GameEventPassProductsSet& level = event.PassSettings()->ProductsSets()[0];
    // Index -4 clamps to 0. Comparing addresses shows that the result points into the list and is
    // no copy, so it is valid only as long as the set is.
    EXPECT_EQ(level.GetProduct(-4), &level.Products()[0]);
    // The set has two products: index 9 clamps to 1, the empty record with the default Yellow. The
    // first product is Blue (2), so the colour tells the two ends apart.
    EXPECT_EQ(level.GetProduct(9)->ColorScheme(), GameEventPassProductColorScheme::Yellow)
        << "clamped to the last";
    // An empty list has no index to clamp to, so callers must be ready for null.
    EXPECT_EQ(GameEventPassProductsSet().GetProduct(0), nullptr);

    ASSERT_NE(event.EventConvertSettings(), nullptr);
    const auto& convert = event.EventConvertSettings()->ConvertSettings();
    ASSERT_EQ(convert.size(), 2u);
    EXPECT_EQ(convert[0].resourceType, ResourceType::Wood);
    // The first entry sets only its resource type, so these are the struct's own coefficients.
    // Their parabola peaks at 25.6 / (2 × 0.0036), about 3556, so the cap of 3300 keeps the
    // conversion on its rising side: holding more never yields less. Changing one of a, b or
    // valueCap means checking the others.
    EXPECT_FLOAT_EQ(convert[0].a, -0.0036f);
    EXPECT_FLOAT_EQ(convert[0].b, 25.6f);
    EXPECT_FLOAT_EQ(convert[0].c, 8.5f);
    EXPECT_EQ(convert[0].valueCap, 3300);
    EXPECT_FLOAT_EQ(convert[1].a, 1.0f);
    EXPECT_EQ(convert[1].valueCap, 9);

    // The index is the section's own, never read from the JSON.
    EXPECT_EQ(section.GetEvent("ghost"), nullptr);
    ASSERT_NE(section.GetEvent("winter"), nullptr);
    // Compared by content, not by address: the index holds its events by value, so a lookup does
    // not return the element of Events().
    EXPECT_EQ(section.GetEvent("winter")->LockMissionId(), "m_3");
}

TEST(GameEventsSettingsTest, TheIndexIsBuiltOnceKeepingTheFirstOfARepeatedId) {
    // Has to exist before the first GetEvent, since the repeated id is logged while the index is
    // being built.
    LogCapture capture;
    GameEventsSettings section =
        Read(R"({"_events": [{"_id": "a", "_dropCap": 1}, {"_id": "a", "_dropCap": 2}]})");
    ASSERT_NE(section.GetEvent("a"), nullptr);
    // The caps 1 and 2 are there only to tell the two records apart.
    EXPECT_EQ(section.GetEvent("a")->DropCap(), 1);
    EXPECT_TRUE(capture.Contains("'a' is listed twice"));
    // A later change of the list is not seen by the lookups by id.
    app::RemoteConfigUtils::ApplyRemoteConfig(section, R"({"_events": [{"_id": "b"}]})");
    // Proves that the remote list did replace the old one; without this the two checks below could
    // pass because nothing had been applied.
    EXPECT_EQ(section.Events()[0].ID(), "b");
    EXPECT_EQ(section.GetEvent("b"), nullptr);
    // The index still serves an event that the list no longer has. Remote configuration therefore
    // has to be applied before the first lookup by id if lookups are to see it.
    EXPECT_NE(section.GetEvent("a"), nullptr);
}

// The calendar: the window, the content window and the daily refresh, for one event each.
struct CalendarCase {
    // Becomes the suffix of the generated test name, so it must be unique and made of letters and
    // digits. The cases fill this struct by position, so reordering its members means rewriting
    // them all.
    const char* name;
    const char* eventJson;
    // Picks the method to call and, with it, which of the two expected members is compared; the
    // other is ignored.
    enum { Active, Download, Start, Refresh } what;
    // Serves both as the moment tested and as the source of the year in which the anchor is
    // placed.
    DateTime time;
    bool expected = false;  // Active, Download
    DateTime expectedTime;  // Start, Refresh
};

class GameEventCalendarTest : public ::testing::TestWithParam<CalendarCase> {};

TEST_P(GameEventCalendarTest, AnswersAsTheCalendarSays) {
    const CalendarCase& c = GetParam();
    GameEventSettings event;
    // Each case parses its own event, so nothing carries over from one to the next.
    ser::FromJsonText(c.eventJson, event);
    switch (c.what) {
        case CalendarCase::Active:
            EXPECT_EQ(event.IsActive(c.time), c.expected);
            break;
        case CalendarCase::Download:
            EXPECT_EQ(event.IsReadyToDownloadContent(c.time), c.expected);
            break;
        case CalendarCase::Start:
            EXPECT_EQ(event.GetStartEventDateTime(c.time), c.expectedTime);
            break;
        case CalendarCase::Refresh:
            EXPECT_EQ(event.GetRefreshDropDateTime(c.time), c.expectedTime);
            break;
    }
}

// The end falls on 9 January of the next year, yet 5 January 2027 is outside: its year puts the
// anchor on 20 December 2027, and the window has not begun. In effect the event stops at the turn
// of the year.
constexpr const char* December20 =
    R"({"_eventDateTime": {"_day": 20, "_month": 12}, "_startEventOffsetDateTime": {},
        "_endEventOffsetDateTime": {"_day": 20}})";
// The mirror case: the window runs from 26 December to 10 January. On 28 December 2026 the anchor
// is 5 January 2026, whose window ended long ago; from 1 January 2027 the anchor is that year's
// and the event is on until 10 January, excluded.
constexpr const char* January5 =
    R"({"_eventDateTime": {"_day": 5, "_month": 1}, "_startEventOffsetDateTime": {"_day": -10},
        "_endEventOffsetDateTime": {"_day": 5}})";
// In the anchor _month names a month, in an offset it counts months. 31 January plus one month
// clamps to the last day of February: the 28th in 2027, the 29th in 2028.
constexpr const char* January31PlusAMonth =
    R"({"_eventDateTime": {"_day": 31, "_month": 1}, "_startEventOffsetDateTime": {"_month": 1},
        "_endEventOffsetDateTime": {"_month": 2}})";
// The download offset counts from the start, not from the test time: content opens on 7 October at
// 12:00, the event on the 10th at 12:00, and both close on the 17th at 12:00. The anchor's hour
// carries into all three.
constexpr const char* October10Noon =
    R"({"_eventDateTime": {"_hour": 12, "_day": 10, "_month": 10}, "_startEventOffsetDateTime": {},
        "_endEventOffsetDateTime": {"_day": 7}, "_startDownloadEventContentOffsetDateTime": {"_day": -3}})";
constexpr const char* RefreshAt4 = R"({"_dropCapRefreshTime": {"_hour": 4}})";

// The times sit right at the borders, so a swapped < and <=, or a year taken from the wrong date,
// fails a named case. The reset, unlike the window, does cross the year: 31 December 05:00 gives 1
// January 04:00.
INSTANTIATE_TEST_SUITE_P(
    Calendar, GameEventCalendarTest,
    ::testing::Values(
        CalendarCase{"Dec20Start", December20, CalendarCase::Active, Utc(2026, 12, 20), true, {}},
        CalendarCase{"Dec20LastMoment",
                     December20,
                     CalendarCase::Active,
                     Utc(2026, 12, 31, 23, 59, 59, 999),
                     true,
                     {}},
        CalendarCase{
            "Dec20JustBefore", December20, CalendarCase::Active, Utc(2026, 12, 19, 23, 59, 59), false, {}},
        CalendarCase{"Dec20NewYear", December20, CalendarCase::Active, Utc(2027, 1, 1), false, {}},
        CalendarCase{"Dec20January5", December20, CalendarCase::Active, Utc(2027, 1, 5), false, {}},
        CalendarCase{"Jan5December28", January5, CalendarCase::Active, Utc(2026, 12, 28), false, {}},
        CalendarCase{"Jan5NewYear", January5, CalendarCase::Active, Utc(2027, 1, 1), true, {}},
        CalendarCase{
            "Jan5LastMoment", January5, CalendarCase::Active, Utc(2027, 1, 9, 23, 59, 59, 999), true, {}},
        CalendarCase{"Jan5End", January5, CalendarCase::Active, Utc(2027, 1, 10), false, {}},
        CalendarCase{"Jan31PlusAMonth", January31PlusAMonth, CalendarCase::Start, Utc(2027, 6, 1), false,
                     Utc(2027, 2, 28)},
        CalendarCase{"Jan31PlusAMonthLeap", January31PlusAMonth, CalendarCase::Start, Utc(2028, 6, 1), false,
                     Utc(2028, 2, 29)},
        CalendarCase{"DownloadBeforeOpening",
                     October10Noon,
                     CalendarCase::Download,
                     Utc(2026, 10, 7, 11, 59, 59),
                     false,
                     {}},
        CalendarCase{"DownloadOpens", October10Noon, CalendarCase::Download, Utc(2026, 10, 7, 12), true, {}},
        CalendarCase{"DownloadBeforeTheEventOpens",
                     October10Noon,
                     CalendarCase::Active,
                     Utc(2026, 10, 7, 12),
                     false,
                     {}},
        CalendarCase{"DownloadClosesWithTheEvent",
                     October10Noon,
                     CalendarCase::Download,
                     Utc(2026, 10, 17, 12),
                     false,
                     {}},
        CalendarCase{"RefreshBefore", RefreshAt4, CalendarCase::Refresh, Utc(2026, 3, 5, 3, 59, 59), false,
                     Utc(2026, 3, 5, 4)},
        CalendarCase{"RefreshAfter", RefreshAt4, CalendarCase::Refresh, Utc(2026, 3, 5, 4, 0, 1), false,
                     Utc(2026, 3, 6, 4)},
        CalendarCase{"RefreshWithinTheSecond", RefreshAt4, CalendarCase::Refresh,
                     Utc(2026, 3, 5, 4, 0, 0, 500), false, Utc(2026, 3, 5, 4)},
        CalendarCase{"RefreshAtTheYearEnd", RefreshAt4, CalendarCase::Refresh, Utc(2026, 12, 31, 5), false,
                     Utc(2027, 1, 1, 4)}),
    [](const ::testing::TestParamInfo<CalendarCase>& info) { return std::string(info.param.name); });

TEST(GameEventsSettingsTest, AnAnchorThatTheYearLacksIsLoggedAndOutsideItsWindow) {
    LogCapture capture;
    GameEventSettings leapDay;
    ser::FromJsonText(R"({"_id": "leap", "_eventDateTime": {"_day": 29, "_month": 2},
        "_startEventOffsetDateTime": {}, "_endEventOffsetDateTime": {"_day": 2}})",
                      leapDay);
    // In a leap year the anchor exists and the window runs from 29 February to 2 March.
    EXPECT_TRUE(leapDay.IsActive(Utc(2028, 2, 29, 10)));
    // 29 February 2027 does not exist, so building the window throws inside; the query has to turn
    // that into false rather than let it reach the caller.
    EXPECT_FALSE(leapDay.IsActive(Utc(2027, 3, 1)));
    EXPECT_FALSE(leapDay.IsReadyToDownloadContent(Utc(2027, 3, 1)));
    EXPECT_TRUE(capture.Contains("'leap' has no window in 2027"));
    // An event without its dates reads as outside its window too.
    EXPECT_FALSE(GameEventSettings().IsActive(Utc(2027, 3, 1)));
}

TEST(GameEventsSettingsTest, TheDropRateFollowsTheHighestThresholdReached) {
    GameEventSettings event;
    ser::FromJsonText(R"({"_dropCap": 100, "_dropRateMultipliers": [
        {"normalizedDropCap": 0.5, "dropRateMultiplier": 0.5}, {"normalizedDropCap": 1.0, "dropRateMultiplier": 0}]})",
                      event);
    // With a cap of 100 the thresholds lie at 50 and 100 units. Reaching one exactly is enough (49
    // gives 1, 50 gives 0.5), and the last multiplier holds for amounts above the cap, as 250
    // shows.
    const struct {
        int collected;
        float multiplier;
    } cases[] = {{0, 1.0f}, {49, 1.0f}, {50, 0.5f}, {99, 0.5f}, {100, 0.0f}, {250, 0.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(event.GetDropRateMultiplier(c.collected), c.multiplier) << c.collected;
    EXPECT_FLOAT_EQ(GameEventSettings().GetDropRateMultiplier(1000), 1.0f) << "no multipliers";
    // A threshold beyond an int (remote data) is never reached, nor does it overflow.
    GameEventSettings huge;
    // 2e9 × 1e30 is beyond even the range of a float, and converting such a value to int would be
    // undefined behaviour. The multiplier of 0 makes a threshold wrongly taken as reached visible.
    ser::FromJsonText(R"({"_dropCap": 2000000000, "_dropRateMultipliers": [
        {"normalizedDropCap": 1e30, "dropRateMultiplier": 0}]})",
                      huge);
    EXPECT_FLOAT_EQ(huge.GetDropRateMultiplier(2'000'000'000), 1.0f);
}

TEST(GameEventsSettingsTest, ACloneHasItsOwnDatesAndSharesTheRest) {
    // Has to outlive source, which refers into its list.
    const GameEventsSettings section = Read(OneEventJson);
    const GameEventSettings& source = section.Events()[0];
    GameEventSettings clone = source.Clone();
    EXPECT_NE(clone.EventDateTime(), source.EventDateTime());
    // Different objects with equal fields: the dates were copied, not reset or shared.
    EXPECT_EQ(*clone.EventDateTime(), *source.EventDateTime());
    EXPECT_NE(clone.StartEventOffsetDateTime(), source.StartEventOffsetDateTime());
    EXPECT_NE(clone.EndEventOffsetDateTime(), source.EndEventOffsetDateTime());
    // The download offset stays shared, but it counts from the start, so moving the clone's dates
    // moves its download time as well.
    EXPECT_EQ(clone.StartDownloadEventContentOffsetDateTime(),
              source.StartDownloadEventContentOffsetDateTime());
    // Equal addresses mean one object behind both records, so a change made inside it would show
    // in both.
    EXPECT_EQ(clone.SharedEventResources(), source.SharedEventResources());
    EXPECT_EQ(clone.SharedEventProducts(), source.SharedEventProducts());
    EXPECT_EQ(clone.SharedPassSettings(), source.SharedPassSettings());
    EXPECT_EQ(clone.SharedEventConvertSettings(), source.SharedEventConvertSettings());

    // Moving the clone's dates leaves the designer record's window alone.
    clone.SetEventDateTime(std::make_shared<CertainDateTime>(0, 0, 0, 1, 3));
    // The new anchor, 1 March, keeps the copied offsets of 0 and 20 days, so the clone's window
    // runs to 21 March. The setter swaps the clone's pointer and does not write through it, which
    // leaves the source in December.
    EXPECT_TRUE(clone.IsActive(Utc(2026, 3, 5)));
    EXPECT_FALSE(source.IsActive(Utc(2026, 3, 5)));
    EXPECT_TRUE(source.IsActive(Utc(2026, 12, 24)));
}

using GameEventsSampleTest = testing::GameSettingsTest;

// Checks presence and plausibility rather than exact values, so the sample data can be retuned
// without touching this test.
TEST_F(GameEventsSampleTest, TheSampleWorldHasAnEventAndBothPassSeasons) {
    GameSettings& s = LoadBuiltin();
    const GameEventsSettings& events = s.GameEventsSettings();
    ASSERT_FALSE(events.Events().empty());
    const GameEventSettings& first = events.Events()[0];
    EXPECT_NE(events.GetEvent(first.ID()), nullptr);
    EXPECT_NE(first.PassSettings(), nullptr);
    EXPECT_NE(first.EventConvertSettings(), nullptr);
    EXPECT_FALSE(first.EventResources().empty());
    // Throws if the event lacks its anchor or end offset, or if the anchor does not exist in 2026,
    // a common year.
    EXPECT_NO_THROW(first.GetEndEventDateTime(DateTime(2026, 6, 1)));
    ASSERT_FALSE(s.BattlePasses().empty());
    EXPECT_GT(s.BattlePasses()[0].Days(), 0);
    ASSERT_FALSE(s.FarmPasses().empty());
    EXPECT_GT(s.FarmPasses()[0].Days(), 0);
    EXPECT_GT(s.FarmPasses()[0].PointsForReward(), 0);
}

}  // namespace
}  // namespace wf::settings
