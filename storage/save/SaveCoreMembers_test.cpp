#include "storage/save/SaveCoreMembers.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "app/core/BuildInfo.h"
#include "app/core/NimboGameSettings.h"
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
#include "storage/save/GameSaveDataProvider.h"
#include "storage/service/StorageService.h"

namespace wf::storage {
namespace {

// A save read back from the JSON text of another, as the cloud save and the test saves carry it.
void ReloadFromJson(const GameSaveData& from, GameSaveData& to) {
    ser::FromJsonText(ser::ToJsonText(from), to);
}

TEST(SaveCoreMembersTest, TheLevelIndexReportsOnlyChangesAndTheNumberFollowsIt) {
    GameSaveData save;
    save.SetLevelIndex(4);
    save.SetLevelIndex(4);
    EXPECT_EQ(save.LevelIndex(), 4);
    EXPECT_EQ(save.LevelNumber(), 5);
    EXPECT_EQ(ser::ToJson(save)["_levelIndex"], 4);
}

TEST(SaveCoreMembersTest, TheDailyTicketsTimeIsLeftOutUntilFirstAskedThenHoldsTheEarliestTime) {
    GameSaveData save;
    EXPECT_FALSE(ser::ToJson(save).contains("dtts"));

    EXPECT_EQ(save.LastDailyTicketsTimestamp(), INT_MIN);
    EXPECT_EQ(ser::ToJson(save)["dtts"], INT_MIN);

    GameSaveData reloaded;
    ReloadFromJson(save, reloaded);
    EXPECT_EQ(reloaded.LastDailyTicketsTimestamp(), INT_MIN);

    save.SetLastDailyTicketsTimestamp(1'700'000'000);
    EXPECT_EQ(save.LastDailyTicketsTimestamp(), 1'700'000'000);
    ser::FromJsonText(R"({"dtts":12})", reloaded);
    EXPECT_EQ(reloaded.LastDailyTicketsTimestamp(), 12);
}

TEST(SaveCoreMembersTest, TheCloudInstanceIdIsMadeOnceAndTravelsWithTheSave) {
    GameSaveData save;
    EXPECT_TRUE(ser::ToJson(save)["_cloudSaveInstanceId"].is_null());

    const std::string id = save.CloudSaveInstanceId();
    ASSERT_EQ(id.size(), 36u);
    ASSERT_TRUE(Guid::TryParse(id).has_value());
    EXPECT_EQ(Guid::Parse(id).ToString("D"), id);  // the lower-case hyphenated form
    EXPECT_EQ(save.CloudSaveInstanceId(), id);

    GameSaveData reloaded;
    ReloadFromJson(save, reloaded);
    EXPECT_EQ(reloaded.CloudSaveInstanceId(), id);

    // An empty id from a document counts as missing.
    ser::FromJsonText(R"({"_cloudSaveInstanceId":""})", reloaded);
    EXPECT_NE(reloaded.CloudSaveInstanceId(), "");
    EXPECT_NE(reloaded.CloudSaveInstanceId(), id);
}

TEST(SaveCoreMembersTest, SuccessfulPurchasesAreCountedPerProductAndMatchedByIdOrPart) {
    GameSaveData save;
    for (const char* id : {"coins1", "coins1", "tickets", "coins1"}) save.TrackSuccessfulIAP(id);

    struct Case {
        std::string id;
        std::int32_t count;
        bool has;
        bool hasWithMask;
    };
    const Case cases[] = {
        {"coins1", 3, true, true}, {"tickets", 1, true, true}, {"coins", 0, false, true},
        {"oins1", 0, false, true}, {"gems", 0, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(save.GetSuccessfulIAPCount(c.id), c.count) << c.id;
        EXPECT_EQ(save.HasSuccessfulIAP(c.id), c.has) << c.id;
        EXPECT_EQ(save.HasSuccessfulIAPWithMask(c.id), c.hasWithMask) << c.id;
    }
    EXPECT_EQ(save.TotalSuccessfulIAPs(), 4);

    const std::vector<std::string> none, someKnown = {"gems", "tickets"}, unknown = {"gems", "coins"};
    EXPECT_FALSE(save.HasSuccessfulIAPs(none));
    EXPECT_TRUE(save.HasSuccessfulIAPs(someKnown));
    EXPECT_FALSE(save.HasSuccessfulIAPs(unknown));
    EXPECT_EQ(ser::ToJson(save)["_successfulIAPs"], (nlohmann::json{{"coins1", 3}, {"tickets", 1}}));
}

TEST(SaveCoreMembersTest, ThePurchasesJournalIsMadeOnceFromThePurchaseCounts) {
    GameSaveData save;
    EXPECT_TRUE(ser::ToJson(save)["_purchasesJournal"].is_null());
    for (const char* id : {"coins1", "coins1", "coins1", "offer_spring"}) save.TrackSuccessfulIAP(id);

    PurchasesJournal& journal = save.PurchasesJournal();
    ASSERT_EQ(journal.Products().size(), 2u);
    EXPECT_EQ(journal.GetProductData("coins1").Count(), 3);
    EXPECT_FALSE(journal.GetProductData("coins1").IsRemoteOffer());
    EXPECT_FALSE(journal.GetProductData("coins1").LastPurchaseDate().has_value());
    EXPECT_EQ(journal.GetProductData("offer_spring").Count(), 1);
    EXPECT_TRUE(journal.GetProductData("offer_spring").IsRemoteOffer());

    // Later purchases do not rebuild it: the journal keeps its own counts from now on.
    save.TrackSuccessfulIAP("coins1");
    EXPECT_EQ(&save.PurchasesJournal(), &journal);
    EXPECT_EQ(save.PurchasesJournal().GetProductData("coins1").Count(), 3);

    // A stored journal is read as it is, not rebuilt from the counts.
    GameSaveData reloaded;
    ReloadFromJson(save, reloaded);
    EXPECT_EQ(reloaded.GetSuccessfulIAPCount("coins1"), 4);
    EXPECT_EQ(reloaded.PurchasesJournal(), journal);
}

TEST(SaveCoreMembersTest, TheStepRecordsAreClearedOneByOne) {
    GameSaveData save;
    save.IslandStepData().sessionCount = 1;
    save.IslandInfoData().sessionCount = 2;
    save.IslandQuestStepData().sessionCount = 3;

    save.ClearIslandStepData();
    EXPECT_EQ(save.IslandStepData(), IslandStepData());
    EXPECT_EQ(save.IslandInfoData().sessionCount, 2);
    save.ClearIslandQuestStepData();
    EXPECT_EQ(save.IslandInfoData(), IslandQuestStepData());
    EXPECT_EQ(save.IslandQuestStepData().sessionCount, 3);
    save.ClearIslandQuestStepData2();
    EXPECT_EQ(save.IslandQuestStepData(), IslandQuestStepData());
}

TEST(SaveCoreMembersTest, TheStepRecordsAreStoredUnderTheirFieldNamesWithResourcesByName) {
    GameSaveData save;
    save.IslandStepData().incommingCurrency[settings::ResourceType::Money] = 50;
    save.IslandStepData().iapProductIds = {"coins1"};
    save.IslandStepData().step = 4;
    save.IslandInfoData().currentQuest = "q1";

    nlohmann::json document = ser::ToJson(save);
    EXPECT_EQ(document["_islandStepData"]["incommingCurrency"], (nlohmann::json{{"Money", 50}}));
    EXPECT_EQ(document["_islandStepData"]["iapProductIds"], (nlohmann::json{"coins1"}));
    EXPECT_EQ(document["_islandStepData"]["step"], 4);
    EXPECT_EQ(document["_islandInfoData"]["currentQuest"], "q1");
    EXPECT_EQ(document["_islandQuestStepData"]["currentQuest"], "");

    GameSaveData reloaded;
    ReloadFromJson(save, reloaded);
    EXPECT_EQ(reloaded.IslandStepData(), save.IslandStepData());
    EXPECT_EQ(reloaded.IslandInfoData(), save.IslandInfoData());
}

TEST(SaveCoreMembersTest, ThePlayerAndEnemyLevelsFollowThePlayerExperience) {
    SaveExperienceMembers::SetPlayerLevelCurve([](std::int32_t xp) { return 1 + xp / 100; });
    GameSaveData save;
    save.SetPlayerXP(250);
    EXPECT_EQ(save.PlayerXPLevel(), 3);
    EXPECT_EQ(save.EnemyLevelIndex(), 2);
    SaveExperienceMembers::SetPlayerLevelCurve(nullptr);
}

TEST(SaveCoreMembersTest, MoneyAndTicketsAreTheFirstTwoCurrencies) {
    GameSaveData save;
    EXPECT_EQ(save.GetMoney(), 0);
    save.SetCurrency(1, 7, "test");
    save.SetCurrency(0, 120, "test");
    save.SetCurrency(2, 9, "test");
    EXPECT_EQ(save.GetMoney(), 120);
    EXPECT_EQ(save.GetTickets(), 7);
}

// ---- the device clock ----

class SaveCoreClockTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        DeviceClock::SetOverride([this] { return _now.Ticks(); });
    }
    DateTime _now{2026, 3, 1, 12, 0, 0, 0, DateTimeKind::Utc};
};

TEST_F(SaveCoreClockTest, AnIslandsOnlineTimeIsTheTimeAwaySinceItWasLastSeen) {
    GameSaveData save;
    save.UpdateLastIslandOnlineTime("Level");
    _now = _now.AddSeconds(90);
    save.UpdateLastIslandOnlineTime("Level_2");
    _now = _now.AddSeconds(30);

    struct Case {
        std::string island;
        float seconds;
    };
    for (const Case& c : {Case{"Level", 120.0f}, Case{"Level_2", 30.0f}, Case{"Unknown", 0.0f}})
        EXPECT_FLOAT_EQ(save.GetIslandOnlineTime(c.island), c.seconds) << c.island;

    // The device clock went back: never a negative time away.
    _now = _now.AddHours(-1);
    EXPECT_EQ(save.GetIslandOnlineTime("Level"), 0.0f);

    // Seeing the island again replaces its time.
    save.UpdateLastIslandOnlineTime("Level");
    EXPECT_EQ(save.IslandOnlineTimes().at("Level"), _now);
    EXPECT_EQ(save.IslandOnlineTimes().size(), 2u);
}

// ---- trusted time ----

class ScriptedServerTime final : public IServerTimeSource {
public:
    void TryGetServerTime(Callback callback) override { pending.push_back(std::move(callback)); }
    std::vector<Callback> pending;
};

class SaveCoreTrustedTimeTest : public SaveCoreClockTest {
protected:
    void SetUp() override {
        SaveCoreClockTest::SetUp();
        app::NimboGameSettings<>::ResetForTests();
        Resources::SetRoot(wf::testing::DataRoot() / "builtin");
        ASSERT_NE(settings::GameSettings::Instance(), nullptr);
    }
    void TearDown() override {
        SaveCoreMembers::SetServerTimeSource(nullptr);
        app::NimboGameSettings<>::ResetForTests();
        Resources::Reset();
        SaveCoreClockTest::TearDown();
    }
    static settings::GameSettings& Settings() { return *settings::GameSettings::Instance(); }

    std::vector<std::optional<DateTime>> _answers;
    SaveCoreMembers::TimeCallback Record() {
        return [this](std::optional<DateTime> time) { _answers.push_back(time); };
    }
};

TEST_F(SaveCoreTrustedTimeTest, OnTheDeviceClockTheAnswerComesAtOnce) {
    Settings().SetUseLocalTime(true);
    Settings().SetIsDevelopmentBuild(false);
    SaveCoreMembers::TryGetTimeAsync(Record(), true);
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
    app::NimboGameSaveData::SetDataProvider(GameSaveData::CreateDataProvider());
    auto save = GameSaveData::Instance();
    save->SetDaysToShift(1);
    save->SetHoursToShift(2);
    save->SetMinutesToShift(3);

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
    app::NimboGameSaveData::ResetForTests();
    StorageService::ResetForTests();
}

TEST_F(SaveCoreTrustedTimeTest, WithoutAGameServerTheServerClockAnswersNoValueOnALaterPump) {
    Settings().SetUseLocalTime(false);
    SaveCoreMembers::TryGetTimeAsync(Record(), true);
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
    ASSERT_EQ(server->pending.size(), 2u);

    const DateTime serverTime(2030, 1, 2, 3, 4, 5, 0, DateTimeKind::Utc);
    server->pending[0](serverTime);
    EXPECT_EQ(_answers, (std::vector<std::optional<DateTime>>{serverTime}));

    LogCapture log;
    EXPECT_NO_THROW(server->pending[1](std::nullopt));
    ASSERT_EQ(log.Messages(LogType::Error).size(), 1u);
    EXPECT_EQ(log.Messages(LogType::Error)[0].rfind("TryGetTime() callback exception: \n", 0), 0u);
    EXPECT_TRUE(log.Contains("callback broke"));
}

// ---- cloud-save metadata ----

TEST_F(SaveCoreTrustedTimeTest, TheCloudMetadataIsMadeFromTheSaveWithTheBuildVersionAndWithoutTheHeaderId) {
    GameSaveData save;
    GameSaveMetadata metadata = GameSaveMetadata::Create(save);
    EXPECT_EQ(metadata.CloudSaveInstanceId, save.CloudSaveInstanceId());
    EXPECT_EQ(metadata.GameVersion, app::BuildInfo::FormatedVersion());
    EXPECT_EQ(metadata.IslandLevel, save.XPLevel());
    EXPECT_EQ(metadata.CloudSaveTime, DateTime::MinValue());

    metadata.Id = "header-1";
    nlohmann::json document = ser::ToJson(metadata);
    EXPECT_FALSE(document.contains("Id"));
    EXPECT_EQ(document["CloudSaveInstanceId"], save.CloudSaveInstanceId());
    EXPECT_EQ(document["GameVersion"], metadata.GameVersion);
    EXPECT_EQ(document["IslandLevel"], metadata.IslandLevel);
}

}  // namespace
}  // namespace wf::storage
