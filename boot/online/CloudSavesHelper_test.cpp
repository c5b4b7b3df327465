/*
 * Drives the cloud-save policy by hand against in-memory fakes and checks its decisions and side
 * effects. The fixture hands the policy callbacks that read fixture fields at call time, so a test
 * steers it by changing a field and reads the outcome from the save, the fakes' counters and the
 * ordered `events` list. Work that awaits something moves on only while a test pumps frames, hence
 * the pattern of start, pump, check. A sync that opens the selection screen stays pending until
 * the test calls the stored `done`. The last test stands apart and checks the version rule with
 * its alert.
 */
#include "boot/online/CloudSavesHelper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "boot/online/CloudSaveStartup.h"
#include "engine/serialization/Serialization.h"
#include "settings/GameSettingsTestSupport.h"
#include "storage/save/GameSaveData.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveMissionMembers.h"

namespace wf::app {
namespace {

using online::SyncGameSaveResult;
using settings::CloudSaveTriggers;

// All times fall on one fixed day, so the tests differ only in the time of day.
DateTime Utc(int hour, int minute, int second) {
    return DateTime(2026, 3, 4, hour, minute, second, 0, DateTimeKind::Utc);
}

// Keeps each switch in a plain field for the tests to set or read. An upload is only counted here
// and never reaches UploadGameSaveFunc, which has a test of its own.
class FakeService final : public ICloudSaveServiceControl {
public:
    bool canUpload = true;
    bool enabled = true;
    bool autosync = false;
    bool autouploadAfterSync = false;
    int uploads = 0;
    // Holds the last handler subscribed. Calling it plays the service's report of a finished sync.
    std::function<void(SyncGameSaveResult)> syncHandler;

    bool CanUpload() const override { return canUpload; }
    bool Enabled() const override { return enabled; }
    // Makes SetEnabled throw before it changes `enabled`, as a service that has not started would.
    bool notReady = false;
    void SetEnabled(bool value) override {
        if (notReady) throw std::logic_error("Service is not ready.");
        enabled = value;
    }
    void SetAutosyncEnabled(bool value) override { autosync = value; }
    void SetAutouploadAfterSync(bool value) override { autouploadAfterSync = value; }
    Task<bool> TryUploadGameSaveAsync(CancellationToken) override {
        ++uploads;
        return FromResult(true);
    }
    Task<void> DeleteAllCloudSavesAsync(CancellationToken) override { return CompletedTask(); }
    void SubscribeSyncGameSaveCompleted(std::function<void(SyncGameSaveResult)> handler) override {
        syncHandler = std::move(handler);
    }
};

// A cloud holding at most one save; the newest header may also be one that does not build.
class FakeCloud final : public online::ICloudSaveClient {
public:
    // Null means an empty cloud, which a sync reports as NoData.
    online::CloudSaveHeaderPtr header;
    // Returned for whatever id is asked, so a test sets the text of the one save and need not
    // match ids.
    std::string saveText;
    bool unreadableHeader = false;
    bool requestFails = false;
    std::vector<nlohmann::json> uploadedMetadata;

    bool Connected() const override { return true; }
    Task<online::CloudSaveHeaders> ListCloudSaveHeadersAsync(CancellationToken,
                                                             online::CloudSaveMetadataCheck) override {
        return FromResult(online::CloudSaveHeaders{});
    }
    Task<online::CloudSaveHeaderPtr> GetLastCloudSaveHeaderAsync(CancellationToken,
                                                                 online::CloudSaveMetadataCheck) override {
        // Checked before unreadableHeader, so a failed request wins when both are set. The two
        // must stay distinct: a request failure faults the sync, while an unreadable header counts
        // as no save.
        if (requestFails)
            return FromException<online::CloudSaveHeaderPtr>(
                std::make_exception_ptr(std::runtime_error("The server did not answer.")));
        // The exception travels inside the returned task, so the policy meets it where it awaits
        // the result and not at the call.
        if (unreadableHeader)
            return FromException<online::CloudSaveHeaderPtr>(std::make_exception_ptr(
                online::CloudSaveHeaderUnreadableException("s1-header", "The header has no \"Id\".")));
        return FromResult(header);
    }
    Task<std::optional<std::string>> UploadCloudSaveAsync(std::optional<std::string>, nlohmann::json metadata,
                                                          CancellationToken) override {
        uploadedMetadata.push_back(std::move(metadata));
        return FromResult(std::optional<std::string>("s2"));
    }
    Task<std::string> DownloadCloudSaveAsync(std::string, CancellationToken) override {
        return FromResult(saveText);
    }
    Task<bool> DeleteCloudSaveAsync(std::string, CancellationToken) override { return FromResult(false); }
    Task<void> DeleteAllCloudSavesAsync(CancellationToken) override { return CompletedTask(); }
    Task<void> PurgeCloudSavesAsync(CancellationToken) override { return CompletedTask(); }
    Task<void> PurgeCloudSavesAsync(online::CloudSavePurgeFilter, CancellationToken) override {
        return CompletedTask();
    }
};

// Show returns at once and keeps `done`, so the test decides when the player answers, even after
// the sync that opened the screen has ended.
struct FakeScreen final : ISaveSelectionScreen {
    int shown = 0;
    SavePreviewData cloud, local;
    std::function<void(bool)> done;
    void Show(SavePreviewData c, SavePreviewData l, std::function<void(bool)> d) override {
        ++shown;
        cloud = c;
        local = l;
        done = std::move(d);
    }
};

// Records the text it was asked about, which lets a test see the form in which the version
// arrives.
struct FakeVersionCheck final : ICloudSaveVersionCheck {
    bool accept = true;
    std::vector<std::string> asked;
    bool CheckGameVersion(const std::string& version) override {
        asked.push_back(version);
        return accept;
    }
};

// Builds a policy whose surroundings all succeed: online, signed in, logged in, uploads allowed.
// Each test then spoils only the condition it is about.
class CloudSavesHelperTest : public settings::testing::GameSettingsTest {
protected:
    void SetUp() override {
        GameSettingsTest::SetUp();
        LoadBuiltin();
        // The -1 keeps the completed-mission rule out of the way: the island-level test uploads
        // with a save that has no completed mission. Tests of that rule set a threshold of their
        // own.
        SetSettings(R"({"_isEnabled": true, "_triggers": 29, "_syncDeltaSeconds": 0, "_islandLevelStep": 3,
                        "_userLevelStep": 1, "_purchaseIapDelaySeconds": 10, "_autoLoginAfterLevel": -1})");
        save = std::make_shared<storage::GameSaveData>();
        CloudSavesHelper::Collaborators c;
        c.service = service;
        // Reads the member on each call, so a test may put a new object in `save` and the same
        // helper works on it from then on.
        c.save = [this] { return save; };
        // Points at the fixture's own settings, so SetSettings takes effect without building a new
        // helper.
        c.settings = [this] { return &cloudSettings; };
        c.selectionScreen = screen;
        c.versionCheck = versionCheck;
        // Replaces the current save as well as noting it, so Core() shows the downloaded save
        // afterwards. The event entry lets a test check that storing came before the restart.
        c.storeSave = [this](std::shared_ptr<storage::GameSaveData> stored) {
            events.push_back("stored");
            storedSave = stored;
            save = stored;
        };
        c.reapplyAndRestartLevel = [this] { events.push_back("restarted"); };
        // Only the message is recorded; the localization key is dropped.
        c.showHint = [this](const std::string& message, const std::string&) { events.push_back(message); };
        c.internetReachable = [this] { return reachable; };
        c.authenticateSocial = [this](CancellationToken) { return FromResult(socialSignedIn); };
        c.nakamaLogin = [this] { return FromResult(nakamaLoggedIn); };
        c.nakamaLogout = [] { return FromResult(true); };
        c.isPremium = [] { return true; };
        // The two clocks are an hour apart so that a test can tell which one was used: an upload
        // is stamped 12:30, the local side of the selection screen shows 13:30.
        c.utcNow = [] { return Utc(12, 30, 0); };
        c.localNow = [] { return Utc(13, 30, 0); };
        // Finishes at once, so no test really waits; the requested milliseconds are kept for
        // checking.
        c.delay = [this](int milliseconds, CancellationToken) {
            delays.push_back(milliseconds);
            return CompletedTask();
        };
        helper = std::make_unique<CloudSavesHelper>(std::move(c));
    }

    void SetSettings(const std::string& json) { ser::FromJsonText(json, cloudSettings); }
    // Looks the group up in the current save on each call. Do not hold the reference across a
    // change of `save`, because it belongs to the old object.
    storage::SaveCoreMembers& Core() { return storage::SaveGroup<storage::SaveCoreMembers>(*save); }

    // A cloud save of the same line as the local save, uploaded at the given time.
    void CloudSave(DateTime time, const std::string& version = "v1.0.0", std::string instanceId = "") {
        // A new header replaces the old one instead of being edited, so a header already handed to
        // a sync does not change under it.
        auto header = std::make_shared<online::CloudSaveHeader>();
        header->id = "s1";
        storage::GameSaveMetadata metadata;
        // An empty id borrows the local save's, which makes both saves one line. The local save
        // must therefore be in place before this is called.
        metadata.CloudSaveInstanceId = instanceId.empty() ? Core().CloudSaveInstanceId() : instanceId;
        metadata.CloudSaveTime = time;
        metadata.GameVersion = version;
        metadata.IslandLevel = 7;
        header->metadata = ser::ToJson(metadata);
        cloud->header = header;
    }

    template <class T>
    T Run(Task<T> task, int frames = 5) {
        // A task may need several frames to finish. One that is still pending after them fails the
        // expectation below.
        Frames(frames);
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }
    // Fits only syncs that need no answer from the player; one that waits at the screen would not
    // complete within the frames.
    SyncGameSaveResult Sync(CancellationToken token = {}) {
        return Run(helper->SyncGameSaveFunc(cloud, token));
    }

    // The island's XP that gives the level, from the sample world's curve.
    static int XPForIslandLevel(int level) {
        // Searches upwards from zero and so returns the lowest XP that gives the level.
        for (int xp = 0; xp < 10000000; xp += 1)
            if (settings::GameSettings::Instance()->GetIslandLevelForXP(xp) == level) return xp;
        // ADD_FAILURE marks the test failed but lets the function go on, which a function
        // returning a value needs; the zero is only there to return something.
        ADD_FAILURE() << "no XP gives island level " << level;
        return 0;
    }

    settings::CloudSaveSettings cloudSettings;
    std::shared_ptr<FakeService> service = std::make_shared<FakeService>();
    std::shared_ptr<FakeCloud> cloud = std::make_shared<FakeCloud>();
    std::shared_ptr<FakeScreen> screen = std::make_shared<FakeScreen>();
    std::shared_ptr<FakeVersionCheck> versionCheck = std::make_shared<FakeVersionCheck>();
    std::shared_ptr<storage::GameSaveData> save, storedSave;
    std::unique_ptr<CloudSavesHelper> helper;
    std::vector<std::string> events;
    std::vector<int> delays;
    bool reachable = true, socialSignedIn = true, nakamaLoggedIn = true;
};

// The same line of saves: local 12:00:59, cloud 12:01:30. Without a delta the minutes differ and the
// player is asked; a delta of 60 s moves the cloud back to 12:00:30, the same minute, and the local save
// stays. Another line is always asked about.
TEST_F(CloudSavesHelperTest, TheSelectionRuleComparesTheMinutesAfterTheDelta) {
    struct Case {
        const char* name;
        int delta;
        bool otherLine;
        bool asked;
    } cases[] = {
        {"no delta", 0, false, true},
        {"a delta of 60 s", 60, false, false},
        {"another line, delta 60 s", 60, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetSettings("{\"_syncDeltaSeconds\": " + std::to_string(c.delta) + "}");
        Core().SetCloudSaveTime(Utc(12, 0, 59));
        CloudSave(Utc(12, 1, 30), "v1.0.0", c.otherLine ? "another-line" : "");
        // The counter runs on through all cases, so each case compares with its value at the
        // start.
        const int before = screen->shown;
        Task<SyncGameSaveResult> sync = helper->SyncGameSaveFunc(cloud, {});
        Frames(3);
        EXPECT_EQ(screen->shown - before, c.asked ? 1 : 0);
        if (c.asked) {
            EXPECT_FALSE(sync.IsCompleted());
            EXPECT_EQ(screen->cloud.IslandLevel, 7);
            EXPECT_EQ(screen->cloud.Time, Utc(12, 1, 30));
            // The local side shows the current local clock, not the 12:00:59 stored in the save.
            EXPECT_EQ(screen->local.Time, Utc(13, 30, 0));
            // Refusing the cloud save uses the answer up: the last case has to open a screen again
            // instead of reusing this one.
            screen->done(false);
            EXPECT_EQ(Run(sync), SyncGameSaveResult::ApplyLocalSave);
        } else {
            EXPECT_EQ(Run(sync), SyncGameSaveResult::KeepLocalSave);
        }
    }
}

TEST_F(CloudSavesHelperTest, WhatTheCloudHoldsDecidesBeforeThePlayerIsAsked) {
    EXPECT_EQ(Sync(), SyncGameSaveResult::NoData);
    CloudSave(Utc(12, 0, 0));
    // Works on a copy, since only the metadata is to be missing. Null metadata gives InvalidData,
    // whereas metadata that is present but unreadable gives NoData in a later test.
    auto header = std::make_shared<online::CloudSaveHeader>(*cloud->header);
    header->metadata = nullptr;
    cloud->header = header;
    EXPECT_EQ(Sync(), SyncGameSaveResult::InvalidData);
    // A newer version's save is refused by the check (which tells the player), with the "v" taken off.
    CloudSave(Utc(12, 0, 0), "v1.3.0");
    versionCheck->accept = false;
    EXPECT_EQ(Sync(), SyncGameSaveResult::InvalidData);
    EXPECT_EQ(versionCheck->asked.back(), "1.3.0");
    // None of the outcomes so far reached the player's choice, so the version check comes before
    // the screen.
    EXPECT_EQ(screen->shown, 0);
    // A request that failed fails the sync.
    cloud->requestFails = true;
    // Started directly and not through Sync(), which would go on to ask a faulted task for its
    // result.
    Task<SyncGameSaveResult> failed = helper->SyncGameSaveFunc(cloud, {});
    Frames(2);
    EXPECT_TRUE(failed.IsFaulted());
}

// Taking the cloud save: the download runs its after-load step, is marked activated with the metadata's
// time, is stored (written) at once and only then is the level restarted.
TEST_F(CloudSavesHelperTest, TakingTheCloudSaveStoresItThenRestartsTheLevel) {
    auto downloaded = std::make_shared<storage::GameSaveData>();
    storage::SaveGroup<storage::SaveCoreMembers>(*downloaded).SetPlayerName("From the cloud");
    // Set to true on purpose, so the false checked below shows that applying the save cleared the
    // flag and did not merely find it so.
    storage::SaveGroup<storage::SaveCoreMembers>(*downloaded).SetIsCloudSaveFirstSyncRequired(true);
    cloud->saveText = ser::ToJsonText(*downloaded);
    // The foreign instance id forces the question whatever the times are.
    CloudSave(Utc(12, 5, 0), "v1.0.0", "another-line");
    Task<SyncGameSaveResult> sync = helper->SyncGameSaveFunc(cloud, {});
    Frames(2);
    // Must stop the test on failure: without a shown screen `done` is empty and calling it would
    // throw.
    ASSERT_EQ(screen->shown, 1);
    screen->done(true);
    EXPECT_EQ(Run(sync), SyncGameSaveResult::ApplyCloudSave);
    EXPECT_EQ(events, (std::vector<std::string>{"stored", "restarted"}));
    ASSERT_NE(storedSave, nullptr);
    auto& core = storage::SaveGroup<storage::SaveCoreMembers>(*storedSave);
    EXPECT_EQ(core.PlayerName(), "From the cloud");
    EXPECT_TRUE(core.IsCloudSaveActivated());
    EXPECT_FALSE(core.IsCloudSaveFirstSyncRequired());
    // The time comes from the cloud save's metadata, 12:05, and not from the clock, which says
    // 12:30.
    EXPECT_EQ(core.CloudSaveTime(), Utc(12, 5, 0));
    // The after-load step ran: a loaded save is no first launch.
    EXPECT_FALSE(storedSave->IsFirstLaunch());
}

TEST_F(CloudSavesHelperTest, ACloudSaveThatCannotBeTakenShowsTheHintAndFailsTheSync) {
    cloud->saveText = "not a save";
    CloudSave(Utc(12, 5, 0), "v1.0.0", "another-line");
    Task<SyncGameSaveResult> sync = helper->SyncGameSaveFunc(cloud, {});
    Frames(2);
    screen->done(true);
    Frames(3);
    EXPECT_TRUE(sync.IsFaulted());
    // Comparing the whole list also proves that nothing was stored and the level was not
    // restarted.
    EXPECT_EQ(events, (std::vector<std::string>{CloudSavesHelper::kFailedToLoadHint}));
    EXPECT_EQ(storedSave, nullptr);
}

// A dropped connection cancels the sync while the screen is open; the player's later pick is not lost:
// the next sync shows no second screen and applies it.
TEST_F(CloudSavesHelperTest, ThePlayersChoiceOutlivesACancelledSync) {
    cloud->saveText = ser::ToJsonText(storage::GameSaveData());
    CloudSave(Utc(12, 5, 0), "v1.0.0", "another-line");
    CancellationTokenSource source;
    Task<SyncGameSaveResult> first = helper->SyncGameSaveFunc(cloud, source.Token());
    Frames(2);
    source.Cancel();
    Frames(2);
    // Either end is accepted; what matters is that the sync did not go on waiting.
    EXPECT_TRUE(first.IsFaulted() || first.IsCanceled());
    EXPECT_TRUE(helper->SelectionPending());
    // The callback has to stay valid after the sync that passed it has ended.
    screen->done(true);
    EXPECT_EQ(Sync(), SyncGameSaveResult::ApplyCloudSave);
    EXPECT_EQ(screen->shown, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"stored", "restarted"}));
}

// A newest cloud save that cannot be read is no usable save: the sync completes as NoData, so uploads
// are allowed and the local save replaces it, instead of failing every sync for good.
TEST_F(CloudSavesHelperTest, AnUnreadableNewestCloudSaveCountsAsNone) {
    // The cases build on each other and must keep their order: the second turns the first's flag
    // off, and the third copies the header the second has placed, which would be null without it.
    struct Case {
        const char* name;
        std::function<void()> arrange;
    } cases[] = {
        {"a header that does not build", [&] { cloud->unreadableHeader = true; }},
        {"a version that is no version number",
         [&] {
             cloud->unreadableHeader = false;
             CloudSave(Utc(12, 0, 0), "v1.x");
         }},
        {"metadata of another shape",
         [&] {
             auto header = std::make_shared<online::CloudSaveHeader>(*cloud->header);
             header->metadata = {{"CloudSaveTime", 5}};
             cloud->header = header;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        EXPECT_EQ(Sync(), SyncGameSaveResult::NoData);
    }
    EXPECT_EQ(screen->shown, 0);
}

TEST_F(CloudSavesHelperTest, TheFirstSyncDecidesWhetherCloudSavingStaysOn) {
    online::CloudSaveServiceConfig config;
    helper->Configure(config);
    EXPECT_TRUE(config.Enabled);
    EXPECT_FALSE(config.AutouploadAfterSync);
    // An empty handler cannot be called, so the test stops here if the policy has not subscribed.
    ASSERT_TRUE(service->syncHandler);
    // A failed sync waits for the next one.
    service->syncHandler(SyncGameSaveResult::Failed);
    EXPECT_TRUE(Core().IsCloudSaveFirstSyncRequired());
    EXPECT_TRUE(helper->WaitsForFirstSync());
    // No save in the cloud: the service is switched off and the first sync is done.
    service->syncHandler(SyncGameSaveResult::NoData);
    EXPECT_FALSE(Core().IsCloudSaveFirstSyncRequired());
    EXPECT_FALSE(service->enabled);
    // Automatic upload is released by the completed first sync, even though the service itself
    // ends up off.
    EXPECT_TRUE(service->autouploadAfterSync);
    EXPECT_FALSE(Core().IsCloudSaveActivated());
    // The next launch starts with the service off.
    EXPECT_FALSE(helper->ShouldEnableService());
}

TEST_F(CloudSavesHelperTest, AnUploadStoresTheMetadataTimeOnlyAfterItSucceeded) {
    Task<void> upload = helper->UploadGameSaveFunc(cloud, {});
    Frames(2);
    ASSERT_TRUE(upload.IsCompleted());
    ASSERT_EQ(cloud->uploadedMetadata.size(), 1u);
    const auto metadata = cloud->uploadedMetadata[0];
    EXPECT_EQ(metadata.at("CloudSaveInstanceId"), Core().CloudSaveInstanceId());
    // The stored time is the UTC clock's 12:30. It must equal the uploaded metadata's time, or the
    // next sync would take the player's own upload for a different save.
    EXPECT_EQ(Core().CloudSaveTime(), Utc(12, 30, 0));
    EXPECT_TRUE(Core().CorvKitIsPremium());
    // The same cloud save is then no reason to ask.
    CloudSave(Utc(12, 30, 0));
    EXPECT_EQ(Sync(), SyncGameSaveResult::KeepLocalSave);
}

TEST_F(CloudSavesHelperTest, IslandLevelUploadsOnlyAtMultiplesOfTheStep) {
    auto& experience = storage::SaveGroup<storage::SaveExperienceMembers>(*save);
    for (int level : {3, 4, 5, 6, 9}) {
        SCOPED_TRACE(level);
        experience.SetXP(XPForIslandLevel(level));
        // The level is derived from the XP, so this confirms the setup before the rule is judged
        // by it.
        ASSERT_EQ(experience.XPLevel(), level);
        // With a step of 3, level 6 leaves no remainder and uploads, while level 4 leaves 1 and
        // does not.
        EXPECT_EQ(helper->ShouldUploadGameSave(CloudSaveTriggers::IncreaseIslandLevel), level % 3 == 0);
    }
    // A trigger the designers left out never uploads, whatever the step.
    SetSettings(R"({"_triggers": 1})");
    // Level 6 fits the step, so the refusal can only come from the trigger list.
    experience.SetXP(XPForIslandLevel(6));
    EXPECT_FALSE(helper->ShouldUploadGameSave(CloudSaveTriggers::IncreaseIslandLevel));
    EXPECT_TRUE(helper->ShouldUploadGameSave(CloudSaveTriggers::PurchaseIap));
    // The service's own veto comes on top: a listed trigger is still held back while uploading is
    // not possible.
    service->canUpload = false;
    EXPECT_FALSE(helper->ShouldUploadGameSave(CloudSaveTriggers::PurchaseIap));
}

TEST_F(CloudSavesHelperTest, TriggerUploadsWaitForTheMissionsUntilThePlayerChose) {
    SetSettings(R"({"_triggers": 17, "_autoLoginAfterLevel": 10})");
    auto& missions = storage::SaveGroup<storage::SaveMissionMembers>(*save);
    // Nine missions, m0 to m8, stay one short of the threshold of 10; m9 is the tenth and opens
    // the gate.
    for (int i = 0; i < 9; ++i) missions.SetMissionCompletedInternal("m" + std::to_string(i));
    EXPECT_FALSE(helper->ShouldUploadGameSave(CloudSaveTriggers::PurchaseIap));
    missions.SetMissionCompletedInternal("m9");
    EXPECT_TRUE(helper->ShouldUploadGameSave(CloudSaveTriggers::PurchaseIap));
    missions.SetMissionCompletedInternal("m10");
    // A manual choice lifts the rule.
    auto fresh = std::make_shared<storage::GameSaveData>();
    // The new save has no completed missions, so the gate is closed again until the manual flag is
    // set.
    save = fresh;
    EXPECT_FALSE(helper->ShouldUploadGameSave(CloudSaveTriggers::PurchaseIap));
    Core().SetIsCloudSaveChangedManually(true);
    EXPECT_TRUE(helper->ShouldUploadGameSave(CloudSaveTriggers::PurchaseIap));
}

// The designers' value counts seconds: 10 is a wait of 10000 ms before the purchase's upload.
TEST_F(CloudSavesHelperTest, APurchaseUploadWaitsTheSettingsSeconds) {
    helper->UploadAfterPurchase();
    // The upload runs in the background and returns no task to wait for, so the frames give it
    // time to finish.
    Frames(3);
    EXPECT_EQ(delays, (std::vector<int>{10000}));
    EXPECT_EQ(service->uploads, 1);
}

TEST_F(CloudSavesHelperTest, EnablingNeedsTheNetworkTheSocialSignInAndTheLogin) {
    struct Case {
        const char* name;
        // The first three are the conditions in the order they are tried; the next line holds what
        // must follow from them.
        bool reachable, social, login;
        bool result, activated, serviceEnabled, firstSyncRequired;
    } cases[] = {
        // Offline nothing changes: the service stays as it was (on here) and the save too.
        {"offline", false, true, true, false, false, true, true},
        {"social sign-in fails", true, false, true, false, false, false, true},
        {"login fails", true, true, false, false, false, false, true},
        {"all succeed", true, true, true, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        save = std::make_shared<storage::GameSaveData>();
        // Starts switched on, so a false afterwards shows that a failed sign-in or login switched
        // the service off.
        service->enabled = true;
        reachable = c.reachable;
        socialSignedIn = c.social;
        nakamaLoggedIn = c.login;
        EXPECT_EQ(Run(helper->EnableCloudSavesAsync({})), c.result);
        EXPECT_EQ(Core().IsCloudSaveActivated(), c.activated);
        EXPECT_EQ(service->enabled, c.serviceEnabled);
        EXPECT_EQ(Core().IsCloudSaveFirstSyncRequired(), c.firstSyncRequired);
    }
}

// A service that is not running (an offline start) fails the switch: the caller still hears the answer,
// false for switching on, so its loading overlay goes.
TEST_F(CloudSavesHelperTest, ASwitchOverAServiceThatDoesNotRunStillAnswers) {
    service->notReady = true;
    reachable = true;
    socialSignedIn = true;
    nakamaLoggedIn = true;
    // Empty until the callback runs. An empty optional does not equal false, so the check below
    // fails if no answer came.
    std::optional<bool> enabled;
    bool disabled = false;
    helper->EnableCloudSaves([&](bool result) { enabled = result; });
    helper->DisableCloudSaves([&] { disabled = true; });
    Frames(5);
    EXPECT_EQ(enabled, false);
    EXPECT_TRUE(disabled);
}

// Progress on the main island switches cloud saving on by itself, once, unless the player chose or it is
// on already.
TEST_F(CloudSavesHelperTest, AMissionFarEnoughOnTheMainIslandSwitchesCloudSavingOn) {
    SetSettings(R"({"_autoLoginAfterLevel": 2})");
    struct Case {
        const char* name;
        // Apart from the second, each case misses exactly one condition: the level number, the
        // main island's name, no earlier choice by the player, or the service being off.
        int levelNumber;
        const char* levelName;
        bool manual, serviceOn;
        bool switchedOn;
    } cases[] = {
        {"the first mission", 1, "Level", false, false, false},
        {"the second mission", 2, "Level", false, false, true},
        {"another island", 5, "Level_2", false, false, false},
        {"the player chose", 5, "Level", true, false, false},
        {"the service is on", 5, "Level", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        save = std::make_shared<storage::GameSaveData>();
        Core().SetIsCloudSaveChangedManually(c.manual);
        service->enabled = c.serviceOn;
        helper->OnMissionCompleted(c.levelNumber, c.levelName);
        Frames(3);
        // Social sign-in and login succeed by default here, so activation depends only on whether
        // the switch was started.
        EXPECT_EQ(Core().IsCloudSaveActivated(), c.switchedOn);
    }
}

TEST_F(CloudSavesHelperTest, DisablingSwitchesTheServiceAndThePlayerOff) {
    // Set first, because a new save is not activated and the final check would otherwise pass
    // without any work.
    Core().SetIsCloudSaveActivated(true);
    bool called = false;
    helper->DisableCloudSaves([&] { called = true; });
    Frames(2);
    EXPECT_TRUE(called);
    EXPECT_FALSE(service->enabled);
    EXPECT_FALSE(Core().IsCloudSaveActivated());
}

// The policy's check is the game's rule, and a refusal reaches the player through the alert.
TEST(AppVersionCloudSaveCheckTest, ACloudSaveOfANewerBuildIsRefusedWithTheAlert) {
    struct Alert final : online::ICloudSaveAlertView {
        void ShowCloudSaveAlert(const std::string& version) override { shown.push_back(version); }
        std::vector<std::string> shown;
    };
    struct Case {
        const char* cloud;
        const char* app;
        bool usable;
    } cases[] = {
        {"1.2", "1.2.0", true},    {"1.2.0", "1.2", false},  {"1.3.0", "1.2.9", false},
        {"1.2.9", "1.3.0", true},  {"0.9.9", "1.0.0", true}, {"1.2.3.9", "1.2.3.0", true},
        {"2.0.0", "1.9.9", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cloud) + " against " + c.app);
        // A new alert for each case keeps the count of shown versions at zero to start with.
        auto alert = std::make_shared<Alert>();
        AppVersionCloudSaveCheck check(online::CloudSaveVersionCheck(VersionNumber::TryParse(c.app), alert));
        EXPECT_EQ(check.CheckGameVersion(c.cloud), c.usable);
        // A refusal shows exactly one alert and an accepted version shows none.
        EXPECT_EQ(alert->shown.size(), c.usable ? 0u : 1u);
    }
}

}  // namespace
}  // namespace wf::app
