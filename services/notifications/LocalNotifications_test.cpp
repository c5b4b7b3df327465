/*
 * Drives local notifications from the app host's start-up, through the service and its Android
 * module, down to the platform's notification centre, and checks what the centre then holds. The
 * fixture sets one adjustable clock and a temporary data folder where the centre keeps its store
 * file. Tests of the service call it directly; tests of the reminders set up a game, alter a fake
 * or registered save, and call the helper's OnEnterBackground as one trip to the background. The
 * services are process-wide singletons, so they are reset before and after a test. Notifications
 * meant to be pending after start-up must be sent after it, since the game's configuration clears
 * them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include <map>

#include "app/core/NimboGameSettings.h"
#include "app/core/RemoteConfigUtils.h"
#include "app/host/AppHost.h"
#include "app/host/AppHostBuilder.h"
#include "app/host/AppHostObject.h"
#include "app/save/NimboGameSaveData.h"
#include "engine/scene/GameObject.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "platform/notifications/NotificationCenter.h"
#include "services/localization/InMemoryLocalizationProvider.h"
#include "services/localization/LocalizationService.h"
#include "services/localization/LocalizationServiceConfig.h"
#include "services/notifications/LocalNotificationsHelper.h"
#include "services/notifications/LocalNotificationsModule.h"
#include "services/notifications/LocalNotificationsService.h"
#include "services/notifications/LocalNotificationsServiceModule_Android.h"
#include "settings/GameSettings.h"
#include "storage/save/PatrolRecords.h"
#include "storage/save/ResourcePairs.h"
#include "storage/save/SaveFarmMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SavePatrolMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/testing/GameSaveTestSupport.h"
#include "storage/service/StorageService.h"

namespace wf::services {
namespace {

using platform::NotificationCenter;
using H = LocalNotificationsHelper;

// One gem mine as the fake save reports it: whether it is active, its production cycle, and the
// room left in its storage. An availablePlace of 0 means the storage is full.
struct FakeMine {
    bool active = true;
    storage::ResourceMineContainer container;
    int availablePlace = 10;
};

// Answers the helper's questions about the save from plain fields. The helper and the fixture
// share one object, so a field changed between two calls of OnEnterBackground takes effect on the
// second without registering the sources again.
class FakeSaveSources final : public ILocalNotificationsSaveSources {
public:
    bool IsSpecialResourceMineActive(const std::string& id) override {
        // count() comes first because operator[] inserts a missing mine, and a new FakeMine is
        // active by default. Without the check, asking about an unknown id would create an active
        // mine.
        return mines.count(id) && mines[id].active;
    }
    storage::ResourceMineContainer& GetResourceMineContainer(const std::string& id) override {
        // operator[] adds a default mine for an unknown id, and that mine counts as active from
        // then on. Ask IsSpecialResourceMineActive first when the id may be unknown.
        return mines[id].container;
    }
    int GetAvailablePlace(settings::ResourceType, const std::string& id) override {
        return mines[id].availablePlace;
    }
    bool IsAfkPatrolAvailable() override { return patrolAvailable; }
    bool IsAfkPatrolStarted() override { return patrolStarted; }
    DateTime StartPatrolLocalTime() override { return patrolStart; }
    bool IsQuickEarningCooldownStarted() override { return cooldownStarted; }
    DateTime AfkPatrolSkippetsSpentLocalTime() override { return quickRewardSpent; }

    // Keyed by storage id, the same strings as the "_storageId" values in SetUpGame's settings.
    std::map<std::string, FakeMine> mines;
    bool patrolAvailable = true;
    bool patrolStarted = false;
    DateTime patrolStart;
    bool cooldownStarted = false;
    DateTime quickRewardSpent;
};

// A mine whose cycle of `interval` seconds has `left` seconds to go; it produces nothing on catch-up.
FakeMine Mine(float interval, float left, int availablePlace = 10) {
    FakeMine mine;
    mine.container.SetInterval(interval);
    // The container takes the time already elapsed, not the time left: Mine(400, 300) passes 100,
    // which leaves 300 seconds of the 400. Tests that move the clock build the mine again
    // afterwards, so that the time left counts from the new now.
    mine.container.UpdateLastIterationTime(interval - left);
    mine.availablePlace = availablePlace;
    return mine;
}

// Shared set-up for the tests: a temporary data folder, the built-in resources and a clock
// standing at noon universal time until a test moves it.
class LocalNotificationsTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Resetting comes before the data path and the clock are set: the centre drops what it
        // holds and reads its store from the new folder when next used, and ResetAll would remove
        // a game clock set earlier.
        ResetAll();
        Application::SetPersistentDataPath(_dir.Path());
        Resources::SetRoot(wf::testing::DataRoot() / "builtin");
        SetNow(DateTime(2026, 5, 4, 12, 0, 0, 0, DateTimeKind::Utc));
    }
    void TearDown() override {
        ResetAll();
        Resources::Reset();
        EngineTest::TearDown();
    }
    // Clears the singletons and static hooks that would otherwise carry state from one test to the
    // next in the same process. Setting the game clock to null also drops a lambda that points at
    // a fixture about to be destroyed. A new singleton used by these tests belongs in this list.
    static void ResetAll() {
        LocalNotificationsService::ResetForTests();
        H::SetSaveSources(nullptr);
        NotificationCenter::Reset();
        LocalizationService::ResetForTests();
        app::NimboGameSaveData::ResetForTests();
        app::NimboGameSettings<>::ResetForTests();
        storage::StorageService::ResetForTests();
        storage::ResourceMineContainer::SetGameClock(nullptr);
        app::AppHost::ResetForTests();
    }
    // Sets the device clock and the mines' game clock together, so fire times and mine cycles are
    // measured from the same moment. The lambdas read _now when they are called, through this, so
    // they must not be used after the fixture is gone.
    void SetNow(DateTime now) {
        _now = now;
        DeviceClock::SetOverride([this] { return _now.Ticks(); });
        storage::ResourceMineContainer::SetGameClock([this] { return _now; });
    }

    // The service run by its module as start-up does, configured by the game's helper.
    void RunService(bool gameConfiguration = true) {
        // The return type has to stay void, because ASSERT_TRUE returns from the enclosing
        // function without a value.
        auto builder = app::AppHost::CreateDefault();
        if (gameConfiguration) {
            // The helper's Configure makes the difference between the two branches: with it,
            // start-up removes pending notifications; without it, they stay.
            LocalNotificationsModuleExtensions::AddLocalNotifications(
                *builder, LocalNotificationsConfigure(&H::Configure));
        } else {
            LocalNotificationsModuleExtensions::AddLocalNotifications(*builder);
        }
        _host = builder->Build();
        Task<void> run = _host->RunAsync({});
        // The run makes its progress in engine frames, so frames are advanced here before the task
        // is checked for completion.
        Frames(2);
        ASSERT_TRUE(run.IsCompletedSuccessfully());
        ASSERT_TRUE(LocalNotificationsService::Instance().IsReady());
    }

    // Everything the reminders need: the save, the settings with two gem mines, the texts and the service.
    void SetUpGame() {
        storage::testing::RegisterGameSaveProvider();
        ASSERT_TRUE(storage::RegisteredSave());
        auto* settings = settings::GameSettings::Instance();
        ASSERT_TRUE(settings);
        // The times the reminder tests count with: a patrol lasts 480 minutes, which is 8 hours,
        // and the quick reward cools down for 3 hours. The Crystal row has a blank storage id,
        // which matches none of the mines the tests set up, so two usable mines remain.
        app::RemoteConfigUtils::ApplyRemoteConfig(*settings, R"({
            "_resourceFactoryAndMineSettings": {"_specialMineFactories": [
                {"_resourceType": "Ruby", "_storageId": "RubyMineStorage"},
                {"_resourceType": "Emerald", "_storageId": "EmeraldMineStorage"},
                {"_resourceType": "Crystal", "_storageId": " "}]},
            "_afkPatrolSettings": {"_patrolMaxTimeInMinutes": 480, "_patrolInstantRewardCooldownTimeInHrs": 3}})");
        // The texts are the titles and bodies the reminders are expected to carry. The provider
        // and culture go into the config before the service is given it and run.
        auto provider = std::make_shared<InMemoryLocalizationProvider>();
        provider->SetLocalizedStrings("en-US", {{"gems_ready_notification_header_key", "Gems"},
                                                {"gems_ready_notification_body_key", "Your gems are ready"},
                                                {"patrol_quick_rewards_ready_header_key", "Quick"},
                                                {"patrol_quick_rewards_ready_body_key", "Quick reward ready"},
                                                {"patrol_rewards_ready_header_key", "Patrol"},
                                                {"patrol_rewards_ready_body_key", "Patrol is back"}});
        auto config = std::make_shared<LocalizationServiceConfig>();
        config->SetLocalizationProvider(provider);
        config->SetCurrentCulture(&CultureInfo::GetCulture("en-US"));
        LocalizationService::Instance().SetConfig(config, nullptr);
        LocalizationService::Instance().Run();
        H::SetSaveSources(_save);
        RunService();
    }

    // Gives nullopt when nothing with this id is scheduled. Comparing that result with a DateTime
    // is then simply unequal, so an absent reminder fails an expectation instead of being
    // dereferenced.
    static std::optional<DateTime> FireTimeOf(int id) {
        auto scheduled = NotificationCenter::Find(id);
        if (!scheduled) return std::nullopt;
        return scheduled->notification.fireTime;
    }

    // Members are destroyed in reverse order, so the folder, declared first, outlives the host and
    // the save sources.
    wf::testing::TempDir _dir;
    DateTime _now;
    std::shared_ptr<app::IAppHost> _host;
    std::shared_ptr<FakeSaveSources> _save = std::make_shared<FakeSaveSources>();
};

// A title is enough to tell a leftover apart; the other fields keep their defaults.
platform::PlatformNotification Pending(const std::string& title) {
    platform::PlatformNotification notification;
    notification.title = title;
    return notification;
}

TEST_F(LocalNotificationsTest, StartUpRegistersTheDefaultChannelAndRemovesEveryPendingNotification) {
    // One notification has an explicit id and the other an id from the platform, so the clean-up
    // is shown to cover both kinds.
    NotificationCenter::SendNotificationWithExplicitID(Pending("left from the last run"), "default", 1000);
    NotificationCenter::SendNotification(Pending("another"), "default");
    RunService();
    // The channel is compared with literal values rather than the module's constants, so changing
    // a constant shows up here. Comparing the whole vector also proves that no second channel was
    // registered.
    EXPECT_EQ(NotificationCenter::Channels(),
              (std::vector<platform::NotificationChannel>{
                  {"default", "Default Channel", "Generic notifications", 3}}));
    EXPECT_TRUE(NotificationCenter::Scheduled().empty());
    EXPECT_EQ(LocalNotificationsService::Instance().Permission(), LocalNotificationsPermission::NotRequired);
    auto* hostObject = dynamic_cast<app::CommonAppHostObject*>(_host->HostObject());
    ASSERT_NE(hostObject, nullptr);
    GameObject* handler = hostObject->gameObject()->FindChild(LocalNotificationsService::kEventsHandlerName);
    ASSERT_NE(handler, nullptr);
    EXPECT_NE(handler->GetComponent<LocalNotificationsEventsHandler>(), nullptr);

    // What the platform keeps survives into the next launch, which removes it again.
    NotificationCenter::SendNotification(Pending("scheduled in the background"), "default");
    // Reset drops what the centre holds in memory, as the end of the process would; Scheduled()
    // then reads the store file. One entry is found because start-up had already removed the first
    // two.
    NotificationCenter::Reset();
    EXPECT_EQ(NotificationCenter::Scheduled().size(), 1u);
}

// The centre's store file is the player's scheduled reminders: a damaged one, or a FIFO or a folder at
// its name, is moved aside (never written over, never waited on) and the centre starts empty.
TEST_F(LocalNotificationsTest, AnUnreadableStoreFileIsMovedAsideAndTheCentreStartsEmpty) {
    const auto store = _dir / NotificationCenter::StateFileName;
    for (const std::string kind : {"damaged", "FIFO", "folder"}) {
        SCOPED_TRACE(kind);
        // Empties the folder left by the round before. Its moved-aside entry would otherwise be
        // counted again and the size of 1 checked below would become 2.
        for (const auto& entry : std::filesystem::directory_iterator(_dir.Path()))
            std::filesystem::remove_all(entry.path());
        if (kind == "damaged") wf::testing::WriteFile(store, R"({"channels": [)");
        if (kind == "FIFO") {
            // Opening a FIFO for reading normally blocks until something opens it for writing.
            // Nothing does here, so a centre that simply opened the file would hang the test.
            ASSERT_EQ(::mkfifo(store.c_str(), 0600), 0);
        }
        // Writing a file beneath the store's name makes that name a folder, and a folder with
        // something in it shows whether its contents survive the move.
        if (kind == "folder") wf::testing::WriteFile(store / "inside", "kept");
        NotificationCenter::Reset();
        // The capture has to exist before the next call: after a Reset the centre loads its store
        // on first use, and that is when the move is logged.
        LogCapture log;
        NotificationCenter::RegisterNotificationChannel({"default", "Default", "", 3});
        EXPECT_TRUE(log.Contains("moved it to"));

        std::vector<std::filesystem::path> aside;
        for (const auto& entry : std::filesystem::directory_iterator(_dir.Path()))
            if (entry.path().filename().string().starts_with("notifications.corrupt-"))
                aside.push_back(entry.path());
        ASSERT_EQ(aside.size(), 1u);
        // The moved entry must keep its contents unchanged. A FIFO has none to compare, so for
        // that kind the count above is the check.
        if (kind == "damaged") {
            EXPECT_EQ(wf::testing::ReadFile(aside[0]), R"({"channels": [)");
        } else if (kind == "folder") {
            EXPECT_EQ(wf::testing::ReadFile(aside[0] / "inside"), "kept");
        }
        // The new store, of channels only, is written when the game quits.
        Application::Quit();
        // The data path is set again after the application's reset so that the centre looks in the
        // same folder, and the centre's own reset makes the count below come from the file rather
        // than from memory.
        Application::Reset();
        Application::SetPersistentDataPath(_dir.Path());
        NotificationCenter::Reset();
        EXPECT_EQ(NotificationCenter::Channels().size(), 1u) << "the new store was written";
    }
}

TEST_F(LocalNotificationsTest, WithoutTheGamesConfigurationPendingNotificationsAndAnExistingChannelStay) {
    NotificationCenter::RegisterNotificationChannel({"default", "Old name", "Old", 4});
    NotificationCenter::SendNotification(Pending("pending"), "default");
    // The module registers its channel when none has the id "default". One exists here, so its old
    // name is kept rather than updated to "Default Channel".
    RunService(false);
    EXPECT_EQ(NotificationCenter::Scheduled().size(), 1u);
    EXPECT_EQ(NotificationCenter::GetNotificationChannel("default")->name, "Old name");
}

TEST_F(LocalNotificationsTest, BeforeTheRunEveryCallIsIgnored) {
    LocalNotificationsService& service = LocalNotificationsService::Instance();
    // NotDetermined is the service's own answer before it runs; the Android module would say
    // NotRequired, as the start-up test shows. The calls below therefore have no effect on the
    // centre, and the permission task still completes at once, so a caller awaiting it is not held
    // up.
    EXPECT_EQ(service.Permission(), LocalNotificationsPermission::NotDetermined);
    LocalNotification notification;
    notification.Title = "early";
    service.AddNotification(notification);
    service.OpenNotificationSettings();
    EXPECT_TRUE(service.RequestPermissionAsync({}).IsCompletedSuccessfully());
    EXPECT_FALSE(notification.Id);
    EXPECT_TRUE(NotificationCenter::Scheduled().empty());
    EXPECT_EQ(NotificationCenter::NotificationSettingsOpened(), 0);
}

TEST_F(LocalNotificationsTest, ANotificationWithoutIdGetsThePlatformsAndSchedulingItAgainReplacesIt) {
    RunService();
    LocalNotificationsService& service = LocalNotificationsService::Instance();
    LocalNotification notification;
    notification.Title = "Title";
    notification.Text = "Body";
    // A local time goes in and a universal one is expected out. The check below looks at the kind
    // alone, so it does not depend on the time zone of the machine.
    notification.FireTime = DateTime(2026, 5, 4, 15, 0, 0, 0, DateTimeKind::Local);
    notification.SmallIconId = "small";
    notification.BadgeNumber = 4;
    service.AddNotification(notification);
    // The id is written back into the caller's object. That is what makes the second
    // AddNotification replace the first: passing a fresh LocalNotification without an id would
    // schedule another one.
    ASSERT_TRUE(notification.Id);
    auto scheduled = NotificationCenter::Find(*notification.Id);
    ASSERT_TRUE(scheduled);
    EXPECT_EQ(scheduled->channel, "default");
    EXPECT_EQ(scheduled->notification.title, "Title");
    EXPECT_EQ(scheduled->notification.text, "Body");
    EXPECT_EQ(scheduled->notification.fireTime.Kind(), DateTimeKind::Utc);
    EXPECT_TRUE(scheduled->notification.shouldAutoCancel);
    EXPECT_EQ(scheduled->notification.smallIcon, "small");
    // LargeIconId was left unset, and the platform gets an empty string for it.
    EXPECT_EQ(scheduled->notification.largeIcon, "");
    EXPECT_EQ(scheduled->notification.number, 4);

    notification.Text = "Changed";
    service.AddNotification(notification);
    EXPECT_EQ(NotificationCenter::Scheduled().size(), 1u);
    EXPECT_EQ(NotificationCenter::Find(*notification.Id)->notification.text, "Changed");

    service.RemoveNotification(notification);
    EXPECT_TRUE(NotificationCenter::Scheduled().empty());
    service.OpenNotificationSettings();
    EXPECT_EQ(NotificationCenter::NotificationSettingsOpened(), 1);
}

TEST_F(LocalNotificationsTest, TheGemsReminderFiresWhenTheFirstMineWithRoomIsReady) {
    SetUpGame();
    _save->mines["RubyMineStorage"] = Mine(400, 300);
    _save->mines["EmeraldMineStorage"] = Mine(200, 120);
    H::OnEnterBackground();
    // The shortest time left wins: Ruby needs 300 seconds and Emerald 120, so the reminder is due
    // in 120. ASSERT is used because the result of Find is dereferenced right after it.
    ASSERT_EQ(FireTimeOf(H::GemsReadyNotificationId), _now.AddSeconds(120));
    auto gems = NotificationCenter::Find(H::GemsReadyNotificationId);
    EXPECT_EQ(gems->notification.title, "Gems");
    EXPECT_EQ(gems->notification.text, "Your gems are ready");
    EXPECT_EQ(gems->notification.smallIcon, "notification_small_0");
    EXPECT_EQ(gems->notification.largeIcon, "notification_large_0");

    // A full storage is not counted; an inactive mine neither.
    _save->mines["EmeraldMineStorage"].availablePlace = 0;
    H::OnEnterBackground();
    EXPECT_EQ(FireTimeOf(H::GemsReadyNotificationId), _now.AddSeconds(300));
    // Room is restored before the mine is made inactive, so that the active flag alone takes
    // Emerald out of the count.
    _save->mines["EmeraldMineStorage"].availablePlace = 10;
    _save->mines["EmeraldMineStorage"].active = false;
    H::OnEnterBackground();
    EXPECT_EQ(FireTimeOf(H::GemsReadyNotificationId), _now.AddSeconds(300));

    // Every mine full or idle: nothing is scheduled, and the pending reminder is not cancelled either.
    _save->mines["RubyMineStorage"].availablePlace = 0;
    H::OnEnterBackground();
    EXPECT_EQ(FireTimeOf(H::GemsReadyNotificationId), _now.AddSeconds(300));
}

TEST_F(LocalNotificationsTest, AGemsReminderAtNightByUniversalTimeIsCancelled) {
    SetUpGame();
    SetNow(DateTime(2026, 5, 4, 20, 0, 0, 0, DateTimeKind::Utc));
    _save->mines["RubyMineStorage"] = Mine(4 * 3600, 2 * 3600);
    H::OnEnterBackground();
    // 20:00 plus 2 hours is 22:00, an hour before night begins at 23:00, so this reminder is kept.
    EXPECT_EQ(FireTimeOf(H::GemsReadyNotificationId), _now.AddHours(2));
    // 21:30 + 2 h = 23:30 universal time.
    SetNow(DateTime(2026, 5, 4, 21, 30, 0, 0, DateTimeKind::Utc));
    _save->mines["RubyMineStorage"] = Mine(4 * 3600, 2 * 3600);
    H::OnEnterBackground();
    // The reminder for 22:00 was still pending, so its absence shows that a night-time result
    // cancels it. This differs from having no mine to count, where the pending reminder stays.
    EXPECT_FALSE(FireTimeOf(H::GemsReadyNotificationId));
}

TEST_F(LocalNotificationsTest, PatrolRemindersAreReplacedOnEachTripAndDroppedAtNight) {
    SetUpGame();
    // Hours are on 4 May. An empty fire hour means that no reminder may remain after the trip.
    struct Case {
        const char* name;
        bool available, started, cooldown;
        int startHour, spentHour;
        std::optional<int> patrolFireHour, quickFireHour;
    };
    // With 8 hours of patrol and 3 of cooldown, the first row gives 10 + 8 = 18 and 12 + 3 = 15.
    // The second gives 16 + 8 = 24, which is midnight, and 20 + 3 = 23, the first hour of night,
    // so both are dropped.
    const Case cases[] = {
        {"running patrol and cooldown", true, true, true, 10, 12, 18, 15},
        {"patrol back at midnight, quick reward at 23:00", true, true, true, 16, 20, std::nullopt,
         std::nullopt},
        {"nothing running", true, false, false, 10, 12, std::nullopt, std::nullopt},
        {"patrol not available", false, true, true, 10, 12, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A reminder left from the last trip is always replaced or cancelled.
        NotificationCenter::SendNotificationWithExplicitID(Pending("old"), "default",
                                                           H::PatrolRewardsReadyNotificationId);
        NotificationCenter::SendNotificationWithExplicitID(Pending("old"), "default",
                                                           H::PatrolQuickRewardsReadyNotificationId);
        _save->patrolAvailable = c.available;
        _save->patrolStarted = c.started;
        _save->cooldownStarted = c.cooldown;
        // The times are set even in the rows where nothing runs or the patrol is unavailable.
        // Ignoring the flags would then give reminders at 18:00 and 15:00 and fail the row.
        _save->patrolStart = DateTime(2026, 5, 4, c.startHour, 0, 0, 0, DateTimeKind::Local);
        _save->quickRewardSpent = DateTime(2026, 5, 4, c.spentHour, 0, 0, 0, DateTimeKind::Local);
        H::OnEnterBackground();
        auto patrol = FireTimeOf(H::PatrolRewardsReadyNotificationId);
        auto quick = FireTimeOf(H::PatrolQuickRewardsReadyNotificationId);
        // Presence is compared first, because the hour is checked only when both sides have one; a
        // missing or unexpected reminder would otherwise pass unnoticed.
        EXPECT_EQ(patrol.has_value(), c.patrolFireHour.has_value());
        if (patrol && c.patrolFireHour) {
            EXPECT_EQ(patrol->Hour(), *c.patrolFireHour);
        }
        EXPECT_EQ(quick.has_value(), c.quickFireHour.has_value());
        if (quick && c.quickFireHour) {
            EXPECT_EQ(quick->Hour(), *c.quickFireHour);
        }
        if (patrol) {
            auto scheduled = NotificationCenter::Find(H::PatrolRewardsReadyNotificationId);
            EXPECT_EQ(scheduled->notification.title, "Patrol");
            EXPECT_EQ(scheduled->notification.smallIcon, "notification_small_1");
        }
    }
    // No gem mine is active: the gems reminder was never scheduled.
    EXPECT_FALSE(FireTimeOf(H::GemsReadyNotificationId));
}

TEST_F(LocalNotificationsTest, GoingToTheBackgroundSchedulesTheRemindersOfTheRegisteredSave) {
    SetUpGame();
    H::SetSaveSources(nullptr);  // the registered save itself answers
    // This is applied over SetUpGame's settings, and the members not named here keep their values:
    // the patrol that leaves at 10:00 is still expected back 8 hours later, at 18:00.
    app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(), R"({
        "_afkPatrolSettings": {"_patrolMissionRequired": "m_patrol", "_patrolFirstRewardTimeInMinutes": 0}})");
    SetNow(DateTime(2026, 5, 4, 10, 0, 0, 0, DateTimeKind::Utc));
    auto missions = storage::SaveGroup<storage::SaveMissionMembers>();
    auto farms = storage::SaveGroup<storage::SaveFarmMembers>();
    auto patrols = storage::SaveGroup<storage::SavePatrolMembers>();
    ASSERT_TRUE(missions && farms && patrols);
    // The settings above name this mission as required for the patrol, so it is completed before
    // the patrol is started.
    missions->SetMissionCompleted("m_patrol");
    patrols->AfkPatrol().TryStartAfkPatrol();  // the patrol leaves at 10:00

    // Two hours later: the quick reward is spent and two gem mines are filling, one full.
    SetNow(DateTime(2026, 5, 4, 12, 0, 0, 0, DateTimeKind::Utc));
    patrols->AfkPatrol().SpendAfkPatrolAd();
    // Both tuples must have the same type for the braced list to be deduced, hence the f on each
    // number; the string literals become const char* despite their different lengths.
    for (const auto& [storageId, interval, left] :
         {std::tuple{"RubyMineStorage", 400.0f, 300.0f}, std::tuple{"EmeraldMineStorage", 200.0f, 120.0f}}) {
        farms->SetSpecialResourceMineActive(storageId, true);
        // Taken by reference so that the changes reach the container inside the save rather than a
        // copy.
        storage::ResourceMineContainer& mine = farms->GetResourceMineContainer(storageId);
        mine.SetInterval(interval);
        mine.UpdateLastIterationTime(interval - left);
    }
    // A limit of 0 leaves Emerald no room. Its 120 seconds would otherwise come first; now the
    // gems reminder follows Ruby's 300 seconds and is due at 12:05.
    storage::SaveGroup<storage::SaveStorageMembers>()->GetStorage("EmeraldMineStorage").SetResourcesLimit(0);

    H::OnEnterBackground();
    EXPECT_EQ(FireTimeOf(H::GemsReadyNotificationId), _now.AddSeconds(300));
    EXPECT_EQ(FireTimeOf(H::PatrolRewardsReadyNotificationId),
              DateTime(2026, 5, 4, 18, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(FireTimeOf(H::PatrolQuickRewardsReadyNotificationId),
              DateTime(2026, 5, 4, 15, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(NotificationCenter::Find(H::PatrolRewardsReadyNotificationId)->notification.text,
              "Patrol is back");

    // The claim starts the next patrol at once; the reminder follows it on the next trip.
    SetNow(DateTime(2026, 5, 4, 13, 0, 0, 0, DateTimeKind::Utc));
    // The new patrol counts from 13:00, so its reminder moves from 18:00 to 21:00, still before
    // night.
    patrols->AfkPatrol().AfkPatrolResetTime();
    H::OnEnterBackground();
    EXPECT_EQ(FireTimeOf(H::PatrolRewardsReadyNotificationId),
              DateTime(2026, 5, 4, 21, 0, 0, 0, DateTimeKind::Utc));
}

TEST_F(LocalNotificationsTest, NoReminderWithoutTheSaveOrTheLocalizationService) {
    RunService();
    // A patrol is under way so that the fake save has something to remind of; the empty result
    // then comes from the missing registered save and texts.
    _save->patrolStarted = true;
    _save->patrolStart = DateTime(2026, 5, 4, 10, 0, 0, 0, DateTimeKind::Local);
    H::SetSaveSources(_save);
    H::OnEnterBackground();  // no save, no texts
    EXPECT_TRUE(NotificationCenter::Scheduled().empty());
    // Night includes 23:00 and ends just before 9:00. The four times lie on either side of the two
    // borders, so moving a border or changing whether it is included fails here.
    EXPECT_TRUE(H::IsNightTime(DateTime(2026, 1, 1, 23, 0, 0)));
    EXPECT_TRUE(H::IsNightTime(DateTime(2026, 1, 1, 8, 59, 0)));
    EXPECT_FALSE(H::IsNightTime(DateTime(2026, 1, 1, 9, 0, 0)));
    EXPECT_FALSE(H::IsNightTime(DateTime(2026, 1, 1, 22, 59, 0)));
}

}  // namespace
}  // namespace wf::services
