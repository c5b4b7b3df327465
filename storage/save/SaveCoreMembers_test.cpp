/*
 * Exercises the core member group of a save from outside: a case builds a fresh save, drives it
 * through the group accessors, and checks the returned values together with the JSON the save
 * writes. Persistence is proved by a round trip, one save turned to text and read into a second.
 * The later fixtures put a hand-moved device clock and a replaceable server time source under the
 * same calls, so a time request can be followed from the caller to its callback. The level curve
 * and the server time source are static state, so whatever installs them here also clears them.
 */
#include "storage/save/SaveCoreMembers.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "app/core/BuildInfo.h"
#include "app/core/NimboGameSettings.h"
#include "app/save/NimboGameSaveData.h"
#include "engine/async/MainThread.h"
#include "engine/core/Guid.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Application.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/testing/GameSaveTestSupport.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"
#include "storage/service/StorageService.h"

namespace wf::storage {
namespace {

// A save read back from the JSON text of another, as the cloud save and the test saves carry it.
void ReloadFromJson(const GameSaveData& from, GameSaveData& to) {
    // Only what the writer puts into the text can reach the second save, so a member the JSON
    // lacks shows up as a difference in the callers' comparisons.
    testing::ReadSaveJsonText(testing::SaveJsonText(from), to);
}

TEST(SaveCoreMembersTest, TheLevelIndexReportsOnlyChangesAndTheNumberFollowsIt) {
    testing::FreshSave save;
    testing::Core(save).SetLevelIndex(4);
    // Repeating the same index must change nothing. The index counts from zero and the number is
    // one more, so 4 gives 5.
    testing::Core(save).SetLevelIndex(4);
    EXPECT_EQ(testing::Core(save).LevelIndex(), 4);
    EXPECT_EQ(testing::Core(save).LevelNumber(), 5);
    EXPECT_EQ(testing::SaveJson(save)["_levelIndex"], 4);
}

TEST(SaveCoreMembersTest, TheDailyTicketsTimeIsLeftOutUntilFirstAskedThenHoldsTheEarliestTime) {
    testing::FreshSave save;
    // This check has to precede the getter below, because the first read is what makes the key
    // appear in the document.
    EXPECT_FALSE(testing::SaveJson(save).contains("dtts"));

    // INT_MIN, the earliest 32-bit time, stands for "never given"; reading it also stores it, as
    // the next line shows.
    EXPECT_EQ(testing::Core(save).LastDailyTicketsTimestamp(), INT_MIN);
    EXPECT_EQ(testing::SaveJson(save)["dtts"], INT_MIN);

    testing::FreshSave reloaded;
    ReloadFromJson(save, reloaded);
    EXPECT_EQ(testing::Core(reloaded).LastDailyTicketsTimestamp(), INT_MIN);

    testing::Core(save).SetLastDailyTicketsTimestamp(1'700'000'000);
    EXPECT_EQ(testing::Core(save).LastDailyTicketsTimestamp(), 1'700'000'000);
    // This save already holds INT_MIN from the round trip, so the 12 proves that a value in the
    // document replaces one already in memory.
    testing::ReadSaveJsonText(R"({"dtts":12})", reloaded);
    EXPECT_EQ(testing::Core(reloaded).LastDailyTicketsTimestamp(), 12);
}

TEST(SaveCoreMembersTest, AnOlderSaveTakesTheDailyTicketsTimeFromItsTickRecordOnce) {
    struct Case {
        const char* document;
        std::int32_t expected;
        bool olderRecordKept;
    };
    // A tick is 100 ns counted from year 1, and the Unix epoch lies at tick 621355968000000000.
    // The first record is 17000000000000000 ticks past it, which divided by 10000000 gives
    // 1700000000 seconds. The last one comes to 221834966400 seconds, above the 32-bit limit of
    // 2147483647.
    const Case cases[] = {
        // 2023-11-14 22:13:20 UTC in ticks.
        {R"({"LastDailyTicketsGiftTime":638355968000000000})", 1'700'000'000, false},
        // A "dtts" already there wins; the older record is left as it was.
        {R"({"dtts":12,"LastDailyTicketsGiftTime":638355968000000000})", 12, true},
        // Year 9000: beyond a 32-bit Unix time, so the gift is due.
        {R"({"LastDailyTicketsGiftTime":2839705632000000000})", INT_MIN, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        testing::FreshSave save;
        testing::ReadSaveJsonText(c.document, save);
        EXPECT_EQ(testing::Core(save).LastDailyTicketsTimestamp(), c.expected);
        const auto json = testing::SaveJson(save);
        EXPECT_EQ(json["dtts"], c.expected);
        // The older record disappears once it has been consulted, even when its time did not fit;
        // it stays only where "dtts" made it irrelevant.
        EXPECT_EQ(json.contains("LastDailyTicketsGiftTime"), c.olderRecordKept);
    }
}

TEST(SaveCoreMembersTest, TheCloudInstanceIdIsMadeOnceAndTravelsWithTheSave) {
    testing::FreshSave save;
    // Writing the save does not create the id: it stays null until the getter is called.
    EXPECT_TRUE(testing::SaveJson(save)["_cloudSaveInstanceId"].is_null());

    const std::string id = testing::Core(save).CloudSaveInstanceId();
    // 32 hexadecimal digits and four hyphens make 36 characters. These two checks are ASSERTs so
    // that the case stops before parsing a malformed id.
    ASSERT_EQ(id.size(), 36u);
    ASSERT_TRUE(Guid::TryParse(id).has_value());
    EXPECT_EQ(Guid::Parse(id).ToString("D"), id);  // the lower-case hyphenated form
    EXPECT_EQ(testing::Core(save).CloudSaveInstanceId(), id);

    testing::FreshSave reloaded;
    ReloadFromJson(save, reloaded);
    EXPECT_EQ(testing::Core(reloaded).CloudSaveInstanceId(), id);

    // An empty id from a document counts as missing.
    testing::ReadSaveJsonText(R"({"_cloudSaveInstanceId":""})", reloaded);
    // The first of these reads makes a fresh id. The one that came with the reload must not come
    // back, since the empty text has replaced it.
    EXPECT_NE(testing::Core(reloaded).CloudSaveInstanceId(), "");
    EXPECT_NE(testing::Core(reloaded).CloudSaveInstanceId(), id);
}

TEST(SaveCoreMembersTest, SuccessfulPurchasesAreCountedPerProductAndMatchedByIdOrPart) {
    testing::FreshSave save;
    for (const char* id : {"coins1", "coins1", "tickets", "coins1"})
        testing::Core(save).TrackSuccessfulIAP(id);

    struct Case {
        std::string id;
        std::int32_t count;
        bool has;
        bool hasWithMask;
    };
    // The count and the plain query need the whole id, while the mask query accepts any part of a
    // recorded id: "coins" and "oins1" both occur inside "coins1", yet neither has a count.
    const Case cases[] = {
        {"coins1", 3, true, true}, {"tickets", 1, true, true}, {"coins", 0, false, true},
        {"oins1", 0, false, true}, {"gems", 0, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(testing::Core(save).GetSuccessfulIAPCount(c.id), c.count) << c.id;
        EXPECT_EQ(testing::Core(save).HasSuccessfulIAP(c.id), c.has) << c.id;
        EXPECT_EQ(testing::Core(save).HasSuccessfulIAPWithMask(c.id), c.hasWithMask) << c.id;
    }
    EXPECT_EQ(testing::Core(save).TotalSuccessfulIAPs(), 4);

    // One known id in the list is enough, an empty list gives false, and ids are compared whole
    // here, so "coins" does not match "coins1".
    const std::vector<std::string> none, someKnown = {"gems", "tickets"}, unknown = {"gems", "coins"};
    EXPECT_FALSE(testing::Core(save).HasSuccessfulIAPs(none));
    EXPECT_TRUE(testing::Core(save).HasSuccessfulIAPs(someKnown));
    EXPECT_FALSE(testing::Core(save).HasSuccessfulIAPs(unknown));
    // A brace list of pairs that each start with a string becomes a JSON object, so this compares
    // against a map from product to count.
    EXPECT_EQ(testing::SaveJson(save)["_successfulIAPs"], (nlohmann::json{{"coins1", 3}, {"tickets", 1}}));
}

TEST(SaveCoreMembersTest, ThePurchasesJournalIsMadeOnceFromThePurchaseCounts) {
    testing::FreshSave save;
    EXPECT_TRUE(testing::SaveJson(save)["_purchasesJournal"].is_null());
    for (const char* id : {"coins1", "coins1", "coins1", "offer_spring"})
        testing::Core(save).TrackSuccessfulIAP(id);

    // The first call builds the journal from the counts so far. The reference is kept to show
    // below that later calls return the same object.
    PurchasesJournal& journal = testing::Core(save).PurchasesJournal();
    ASSERT_EQ(journal.Products().size(), 2u);
    EXPECT_EQ(journal.GetProductData("coins1").Count(), 3);
    EXPECT_FALSE(journal.GetProductData("coins1").IsRemoteOffer());
    // The counts carry no dates, so a journal built from them cannot know when the last purchase
    // was made.
    EXPECT_FALSE(journal.GetProductData("coins1").LastPurchaseDate().has_value());
    EXPECT_EQ(journal.GetProductData("offer_spring").Count(), 1);
    EXPECT_TRUE(journal.GetProductData("offer_spring").IsRemoteOffer());

    // Later purchases do not rebuild it: the journal keeps its own counts from now on.
    testing::Core(save).TrackSuccessfulIAP("coins1");
    // Comparing addresses proves that no second journal was made; its count stays at 3 while the
    // purchase count moves on to 4.
    EXPECT_EQ(&testing::Core(save).PurchasesJournal(), &journal);
    EXPECT_EQ(testing::Core(save).PurchasesJournal().GetProductData("coins1").Count(), 3);

    // A stored journal is read as it is, not rebuilt from the counts.
    testing::FreshSave reloaded;
    ReloadFromJson(save, reloaded);
    // The two numbers differ on purpose: a journal rebuilt after loading would hold 4 for "coins1"
    // and fail the comparison on the next line.
    EXPECT_EQ(testing::Core(reloaded).GetSuccessfulIAPCount("coins1"), 4);
    EXPECT_EQ(testing::Core(reloaded).PurchasesJournal(), journal);
}

TEST(SaveCoreMembersTest, TheStepRecordsAreClearedOneByOne) {
    testing::FreshSave save;
    // Three different values make it visible if a clear call touches the wrong record.
    testing::Core(save).IslandStepData().sessionCount = 1;
    testing::Core(save).IslandInfoData().sessionCount = 2;
    testing::Core(save).IslandQuestStepData().sessionCount = 3;

    testing::Core(save).ClearIslandStepData();
    EXPECT_EQ(testing::Core(save).IslandStepData(), IslandStepData());
    EXPECT_EQ(testing::Core(save).IslandInfoData().sessionCount, 2);
    // The method names do not tell which record they reset: this one resets the info record, and
    // the one ending in 2 resets the quest step record. The info record is compared with a default
    // IslandQuestStepData.
    testing::Core(save).ClearIslandQuestStepData();
    EXPECT_EQ(testing::Core(save).IslandInfoData(), IslandQuestStepData());
    EXPECT_EQ(testing::Core(save).IslandQuestStepData().sessionCount, 3);
    testing::Core(save).ClearIslandQuestStepData2();
    EXPECT_EQ(testing::Core(save).IslandQuestStepData(), IslandQuestStepData());
}

TEST(SaveCoreMembersTest, TheStepRecordsAreStoredUnderTheirFieldNamesWithResourcesByName) {
    testing::FreshSave save;
    testing::Core(save).IslandStepData().incommingCurrency[settings::ResourceType::Money] = 50;
    testing::Core(save).IslandStepData().iapProductIds = {"coins1"};
    testing::Core(save).IslandStepData().step = 4;
    testing::Core(save).IslandInfoData().currentQuest = "q1";

    nlohmann::json document = testing::SaveJson(save);
    // The keys are the member names exactly as spelled, and the resource is written by its enum
    // name rather than its number, so renaming either changes the stored format.
    EXPECT_EQ(document["_islandStepData"]["incommingCurrency"], (nlohmann::json{{"Money", 50}}));
    EXPECT_EQ(document["_islandStepData"]["iapProductIds"], (nlohmann::json{"coins1"}));
    EXPECT_EQ(document["_islandStepData"]["step"], 4);
    EXPECT_EQ(document["_islandInfoData"]["currentQuest"], "q1");
    // A record nobody touched is still written, with its default empty text.
    EXPECT_EQ(document["_islandQuestStepData"]["currentQuest"], "");

    testing::FreshSave reloaded;
    ReloadFromJson(save, reloaded);
    EXPECT_EQ(testing::Core(reloaded).IslandStepData(), testing::Core(save).IslandStepData());
    EXPECT_EQ(testing::Core(reloaded).IslandInfoData(), testing::Core(save).IslandInfoData());
}

TEST(SaveCoreMembersTest, ThePlayerAndEnemyLevelsFollowThePlayerExperience) {
    // With this curve 250 XP gives 1 + 250 / 100 = 3 in whole numbers, and the enemy index is one
    // lower, 2.
    SaveExperienceMembers::SetPlayerLevelCurve([](std::int32_t xp) { return 1 + xp / 100; });
    testing::FreshSave save;
    testing::Experience(save).SetPlayerXP(250);
    EXPECT_EQ(testing::Core(save).PlayerXPLevel(), 3);
    EXPECT_EQ(testing::Core(save).EnemyLevelIndex(), 2);
    // The curve is shared by all saves, so leaving it installed would change levels in later
    // tests. The checks above are EXPECTs, so a failed one still reaches this line.
    SaveExperienceMembers::SetPlayerLevelCurve(nullptr);
}

TEST(SaveCoreMembersTest, MoneyAndTicketsAreTheFirstTwoCurrencies) {
    testing::FreshSave save;
    EXPECT_EQ(testing::Core(save).GetMoney(), 0);
    // The slots are filled out of order with different amounts, so only the slot number can decide
    // what each getter returns: 0 is money, 1 is tickets.
    testing::Base(save).SetCurrency(1, 7, "test");
    testing::Base(save).SetCurrency(0, 120, "test");
    testing::Base(save).SetCurrency(2, 9, "test");
    EXPECT_EQ(testing::Core(save).GetMoney(), 120);
    EXPECT_EQ(testing::Core(save).GetTickets(), 7);
}

// ---- the device clock ----

class SaveCoreClockTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The override reads _now at each call, so a test moves the clock simply by assigning to
        // it.
        DeviceClock::SetOverride([this] { return _now.Ticks(); });
    }
    DateTime _now{2026, 3, 1, 12, 0, 0, 0, DateTimeKind::Utc};
};

TEST_F(SaveCoreClockTest, AnIslandsOnlineTimeIsTheTimeAwaySinceItWasLastSeen) {
    testing::FreshSave save;
    testing::Core(save).UpdateLastIslandOnlineTime("Level");
    _now = _now.AddSeconds(90);
    testing::Core(save).UpdateLastIslandOnlineTime("Level_2");
    _now = _now.AddSeconds(30);

    struct Case {
        std::string island;
        float seconds;
    };
    // "Level" was seen 90 + 30 seconds ago and "Level_2" 30 seconds ago; an island never seen
    // gives zero rather than an error.
    for (const Case& c : {Case{"Level", 120.0f}, Case{"Level_2", 30.0f}, Case{"Unknown", 0.0f}})
        EXPECT_FLOAT_EQ(testing::Core(save).GetIslandOnlineTime(c.island), c.seconds) << c.island;

    // The device clock went back: never a negative time away.
    _now = _now.AddHours(-1);
    EXPECT_EQ(testing::Core(save).GetIslandOnlineTime("Level"), 0.0f);

    // Seeing the island again replaces its time.
    testing::Core(save).UpdateLastIslandOnlineTime("Level");
    // The new time is earlier than the stored one and still replaces it, and the map keeps one
    // entry per island.
    EXPECT_EQ(testing::Core(save).IslandOnlineTimes().at("Level"), _now);
    EXPECT_EQ(testing::Core(save).IslandOnlineTimes().size(), 2u);
}

// ---- trusted time ----

class ScriptedServerTime final : public IServerTimeSource {
public:
    // Holds each request open instead of answering, so a test decides when, in what order and with
    // what value it is answered.
    void TryGetServerTime(Callback callback) override { pending.push_back(std::move(callback)); }
    std::vector<Callback> pending;
};

class SaveCoreTrustedTimeTest : public SaveCoreClockTest {
protected:
    void SetUp() override {
        SaveCoreClockTest::SetUp();
        // Settings loaded by an earlier test are dropped first, so that the Instance() call below
        // loads from the root set here.
        app::NimboGameSettings<>::ResetForTests();
        Resources::SetRoot(wf::testing::DataRoot() / "builtin");
        ASSERT_NE(settings::GameSettings::Instance(), nullptr);
    }
    void TearDown() override {
        // The source is static and would otherwise keep answering requests made by the next test.
        SaveCoreMembers::SetServerTimeSource(nullptr);
        app::NimboGameSettings<>::ResetForTests();
        Resources::Reset();
        SaveCoreClockTest::TearDown();
    }
    static settings::GameSettings& Settings() { return *settings::GameSettings::Instance(); }

    std::vector<std::optional<DateTime>> _answers;
    // Appends each answer, so the length of _answers also shows how often the callback ran. The
    // callback holds a pointer to the fixture and must not be run after the test ends.
    SaveCoreMembers::TimeCallback Record() {
        return [this](std::optional<DateTime> time) { _answers.push_back(time); };
    }
};

TEST_F(SaveCoreTrustedTimeTest, OnTheDeviceClockTheAnswerComesAtOnce) {
    Settings().SetUseLocalTime(true);
    Settings().SetIsDevelopmentBuild(false);
    SaveCoreMembers::TryGetTimeAsync(Record(), true);
    // No frame has been pumped: the callback has already run when the call returns.
    ASSERT_EQ(_answers.size(), 1u);
    EXPECT_EQ(_answers[0], _now);

    // No guard on this path: the callback's error reaches the caller.
    EXPECT_THROW(SaveCoreMembers::TryGetTimeAsync(
                     [](std::optional<DateTime>) { throw std::runtime_error("x"); }, false),
                 std::runtime_error);
}

TEST_F(SaveCoreTrustedTimeTest, ADevelopmentBuildOnTheDeviceClockAddsTheSavesShift) {
    Settings().SetUseLocalTime(true);
    wf::testing::TempDir dir;
    Application::SetPersistentDataPath(dir.Path());
    StorageService::ResetForTests();
    app::NimboGameSaveData::ResetForTests();
    testing::RegisterGameSaveProvider();
    auto save = RegisteredSave();
    // One day, two hours and three minutes are 1440 + 120 + 3 = 1563 minutes, the amount expected
    // below. The shift is set on the registered save, which is where the time request looks for
    // it.
    testing::Storage(*save).SetDaysToShift(1);
    testing::Storage(*save).SetHoursToShift(2);
    testing::Storage(*save).SetMinutesToShift(3);

    struct Case {
        bool developmentBuild;
        DateTime expected;
    };
    for (const Case& c : {Case{true, _now.AddMinutes(1563)}, Case{false, _now}}) {
        Settings().SetIsDevelopmentBuild(c.developmentBuild);
        _answers.clear();
        SaveCoreMembers::TryGetTimeAsync(Record(), false);
        ASSERT_EQ(_answers.size(), 1u);
        EXPECT_EQ(_answers[0], c.expected) << c.developmentBuild;
    }
    // Both are reset while the temporary directory still exists, since it is removed only at the
    // end of this scope.
    app::NimboGameSaveData::ResetForTests();
    StorageService::ResetForTests();
}

TEST_F(SaveCoreTrustedTimeTest, WithoutAGameServerTheServerClockAnswersNoValueOnALaterPump) {
    Settings().SetUseLocalTime(false);
    SaveCoreMembers::TryGetTimeAsync(Record(), true);
    // Unlike the device clock, this path never answers inside the call. A caller must be ready for
    // a later answer, and for one without a value.
    EXPECT_TRUE(_answers.empty());
    Frames(1);
    ASSERT_EQ(_answers.size(), 1u);
    EXPECT_FALSE(_answers[0].has_value());
}

TEST_F(SaveCoreTrustedTimeTest, TheServerAnswerIsPassedOnAndAThrowingCallbackIsLogged) {
    Settings().SetUseLocalTime(false);
    auto server = std::make_shared<ScriptedServerTime>();
    SaveCoreMembers::SetServerTimeSource(server);

    SaveCoreMembers::TryGetTimeAsync(Record(), false);
    SaveCoreMembers::TryGetTimeAsync(
        [](std::optional<DateTime>) { throw std::runtime_error("callback broke"); }, true);
    // Requests are kept in call order: 0 is the recorder, 1 the callback that throws. The size is
    // asserted before either is indexed.
    ASSERT_EQ(server->pending.size(), 2u);

    const DateTime serverTime(2030, 1, 2, 3, 4, 5, 0, DateTimeKind::Utc);
    server->pending[0](serverTime);
    EXPECT_EQ(_answers, (std::vector<std::optional<DateTime>>{serverTime}));

    LogCapture log;
    // The server path catches what a callback throws and logs it, whereas the device clock path
    // lets it through to the caller.
    EXPECT_NO_THROW(server->pending[1](std::nullopt));
    ASSERT_EQ(log.Messages(LogType::Error).size(), 1u);
    // A reverse search limited to position 0 is a "starts with" test; the exception's own text
    // follows the prefix.
    EXPECT_EQ(log.Messages(LogType::Error)[0].rfind("TryGetTime() callback exception: \n", 0), 0u);
    EXPECT_TRUE(log.Contains("callback broke"));
}

// ---- cloud-save metadata ----

TEST_F(SaveCoreTrustedTimeTest, TheCloudMetadataIsMadeFromTheSaveWithTheBuildVersionAndWithoutTheHeaderId) {
    testing::FreshSave save;
    // The fresh save has no instance id yet, so creating the metadata also makes the save generate
    // one, and both must agree afterwards.
    GameSaveMetadata metadata = GameSaveMetadata::Create(save);
    EXPECT_EQ(metadata.CloudSaveInstanceId, testing::Core(save).CloudSaveInstanceId());
    EXPECT_EQ(metadata.GameVersion, app::BuildInfo::FormatedVersion());
    // XPLevel() needs the designer settings this fixture loads; without them it logs an error and
    // returns 1.
    EXPECT_EQ(metadata.IslandLevel, testing::Experience(save).XPLevel());
    EXPECT_EQ(metadata.CloudSaveTime, DateTime::MinValue());

    // The id is given a value first, so its absence from the document shows that it is skipped,
    // not merely empty.
    metadata.Id = "header-1";
    nlohmann::json document = ser::ToJson(metadata);
    EXPECT_FALSE(document.contains("Id"));
    EXPECT_EQ(document["CloudSaveInstanceId"], testing::Core(save).CloudSaveInstanceId());
    EXPECT_EQ(document["GameVersion"], metadata.GameVersion);
    EXPECT_EQ(document["IslandLevel"], metadata.IslandLevel);
}

}  // namespace
}  // namespace wf::storage
