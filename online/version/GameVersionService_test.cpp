/*
 * Drives the version lock through a fake lock screen and, in the fixture tests, a loopback
 * publisher server, checking what the player would see and what stays in the preferences. The
 * first two tests call the pure decision and comparison functions. The fixture tests start a
 * routine, pump the main loop with TickUntil, Finish or Frames, and then read the calls recorded
 * by the view. Whatever the saved metadata should be is put into the preferences before the
 * service is made, because construction already reads it.
 */
#include "online/version/GameVersionService.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/system/Preferences.h"
#include "online/testing/CloudSaveTestSupport.h"

namespace wf::online {
namespace {

using wf::testing::Finish;

// Dereferences the parse result unchecked, so `text` must be a version that parses.
app::VersionNumber V(const char* text) {
    return *app::VersionNumber::TryParse(text);
}

// Records the calls of the service in order, so a test can compare the whole history and notice a
// repeated or missing call. It knows one completed mission at a time, and `missionCompleted` stays
// empty until the service subscribes.
class LockView final : public IGameVersionLockView {
public:
    bool IsMissionCompleted(const std::string& missionId) const override { return completed == missionId; }
    void ShowVersionLockScreen(const std::string& version) override { shown.push_back("show " + version); }
    void HideVersionLockScreen() override { shown.push_back("hide"); }
    void SubscribeMissionCompleted(std::function<void()> handler) override { missionCompleted = handler; }
    std::function<void()> missionCompleted;
    std::string completed;
    std::vector<std::string> shown;
};

TEST(GameVersionLock, TheDecisionFollowsVersionsPlatformsAndTheMission) {
    struct Case {
        const char* metadata;
        bool locks;
    };
    // The build is 1.4.0 throughout. A newer ActualVersion locks by itself, but a given MinVersion
    // takes over: 1.4.0 is met and does not lock, 1.4.1 is not met and does. Keys and platform
    // names match in either case. A platform list without a name in it, such as " , ", counts as
    // no restriction, and MinVersion without ActualVersion never locks.
    const Case cases[] = {
        {R"({"ActualVersion": "1.5"})", true},
        {R"({"ActualVersion": "1.4.0"})", false},
        {R"({"actualversion": "1.5", "MinVersion": "1.4.0"})", false},
        {R"({"ActualVersion": "1.5", "minVersion": "1.4.1"})", true},
        {R"({"ActualVersion": "1.5", "Platforms": "ios, Android"})", true},
        {R"({"ActualVersion": "1.5", "Platforms": "ios"})", false},
        {R"({"ActualVersion": "1.5", "Platforms": " , "})", true},
        {R"({"ActualVersion": "1.5", "Platforms": ""})", true},
        {R"({"ActualVersion": "1.5", "MissionId": "m_done"})", true},
        {R"({"ActualVersion": "1.5", "MissionId": "m_open"})", false},
        {R"({"MinVersion": "9.0"})", false},
    };
    auto view = std::make_shared<LockView>();
    view->completed = "m_done";
    for (const Case& c : cases) {
        // The null client is enough here: the decision needs just the metadata passed in, the
        // build's version and the view's completed mission.
        auto service = std::make_shared<GameVersionService>(nullptr, view, V("1.4.0"));
        EXPECT_EQ(service->ShouldEnableVersionLock(GameVersionService::ParseMetadata(c.metadata)), c.locks)
            << c.metadata;
    }
}

TEST(GameVersionLock, VersionsCompareByMajorMinorAndBuildWithAMissingBuildLowest) {
    // The fourth number, 7, is ignored, so these are equal.
    EXPECT_EQ(GameVersionService::CompareVersions(V("1.2.0"), V("1.2.0.7")), 0);
    EXPECT_EQ(GameVersionService::CompareVersions(V("1.2"), V("1.2.0")), 1);
    EXPECT_EQ(GameVersionService::CompareVersions(V("1.3"), V("1.2.9")), -1);
    // Parts compare as numbers: 10 is above 2, so b is higher and the result is 1. A comparison as
    // text would put "1.10.0" first.
    EXPECT_EQ(GameVersionService::CompareVersions(V("1.2.9"), V("1.10.0")), 1);
}

class GameVersionServiceTest : public wf::testing::CloudSaveLoopbackTest {
protected:
    // The service must be owned by a shared_ptr from the start, since its routines share ownership
    // of it while they run.
    std::shared_ptr<GameVersionService> Make(std::shared_ptr<INakamaClient> client) {
        return std::make_shared<GameVersionService>(std::move(client), view, V("1.4.0"));
    }
    // GoogleTest builds a new fixture for each test, so the recorded history starts empty every
    // time.
    std::shared_ptr<LockView> view = std::make_shared<LockView>();
};

TEST_F(GameVersionServiceTest, FreshMetadataThatLocksShowsTheScreenAndIsSaved) {
    const std::string locking = R"({"ActualVersion": "1.5.0"})";
    server->SetGameMetaDataAnswer(locking);
    auto service = Make(StartPublisher());
    auto run = service->RunInBackgroundAsync({});
    ASSERT_TRUE(TickUntil([&] { return !view->shown.empty(); }));
    EXPECT_EQ(view->shown, std::vector<std::string>{"show 1.5.0"});
    // Read straight after the wait, so the text must be saved, unchanged, by the time the screen
    // is shown.
    EXPECT_EQ(Preferences::GetString(GameVersionService::GameMetaDataKey), locking);

    // Lifted by a later decision: the screen closes once.
    service->ProcessGameMetaData(GameVersionService::ParseMetadata(R"({"ActualVersion": "1.4.0"})"));
    // No metadata also means no lock. The lock is already off by now, so this decision must not
    // add a second "hide".
    service->ProcessGameMetaData(std::nullopt);
    EXPECT_EQ(view->shown, (std::vector<std::string>{"show 1.5.0", "hide"}));
}

TEST_F(GameVersionServiceTest, SavedLockingMetadataWithTheNetworkDownLocksThreeSecondsAfterStart) {
    Preferences::SetString(GameVersionService::GameMetaDataKey, R"({"ActualVersion": "2.0"})");
    auto service = Make(StartPublisher());
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    auto run = service->RunInBackgroundAsync({});
    Frames(170);  // 2.83 s
    EXPECT_TRUE(view->shown.empty());
    // 190 frames in all, about 3.17 s at 60 frames a second, which is past the 3000 ms start-up
    // wait. The 170 before were still short of it.
    Frames(20);
    EXPECT_EQ(view->shown, std::vector<std::string>{"show 2.0"});
}

TEST_F(GameVersionServiceTest, NullIsNoMetadataAndKeepsTheSavedText) {
    const std::string saved = R"({"ActualVersion": "1.5"})";
    Preferences::SetString(GameVersionService::GameMetaDataKey, saved);
    auto service = Make(StartPublisher());
    int warnings = 0;
    // Matches type and text, so unrelated warnings do not count. The sink captures a local by
    // reference and has to be removed before the test returns.
    const int sink = Debug::AddSink([&](const LogRecord& r) {
        warnings += r.type == LogType::Warning && r.message == "There is no metadata for this game.";
    });
    auto cycle = service->RequestGameMetaDataCycleAsync({});
    // The cycle must end here: an answer without metadata is still an answer and is not retried.
    ASSERT_TRUE(Finish(cycle));
    Debug::RemoveSink(sink);
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(Preferences::GetString(GameVersionService::GameMetaDataKey), saved);
}

// An error answer carries a JSON body of its own; it is no metadata. Read as metadata it would lift the
// lock (no "ActualVersion") and replace the last good text.
TEST_F(GameVersionServiceTest, AnErrorAnswerIsRetriedAndNeitherLiftsTheLockNorReplacesTheSavedText) {
    const std::string saved = R"({"ActualVersion": "1.5"})";
    Preferences::SetString(GameVersionService::GameMetaDataKey, saved);
    auto client = StartPublisher();
    auto service = Make(client);
    // Takes the decision on the saved text by hand, so the lock is already on when the failing
    // requests begin.
    service->ProcessGameMetaData(service->CurrentMetadata());
    ASSERT_TRUE(service->IsVersionLockEnabled());
    server->SetGameMetaDataAnswer(R"({"ActualVersion": "1.6"})");
    server->FailMatching([](const wf::testing::NakamaTestServer::Request& r) {
        return r.path.ends_with("/game_custom_configs/gameMetaData");
    });
    int errors = 0;
    const int sink = Debug::AddSink([&](const LogRecord& r) { errors += r.type == LogType::Error; });
    auto cycle = service->RequestGameMetaDataCycleAsync({});
    // The second error can come only after the first retry delay of 1 s, which proves that the
    // cycle went on after a failure.
    ASSERT_TRUE(TickUntil([&] { return errors >= 2; }));
    EXPECT_FALSE(cycle.IsCompleted());
    EXPECT_TRUE(service->IsVersionLockEnabled());
    EXPECT_EQ(Preferences::GetString(GameVersionService::GameMetaDataKey), saved);

    // The server mends: the next attempt takes the fresh metadata.
    server->FailMatching(nullptr);
    // The delay has doubled by now, so the wait for the next attempt is longer than the first one.
    ASSERT_TRUE(Finish(cycle));
    Debug::RemoveSink(sink);
    EXPECT_EQ(Preferences::GetString(GameVersionService::GameMetaDataKey), R"({"ActualVersion": "1.6"})");
    EXPECT_TRUE(service->IsVersionLockEnabled());
    // The lock was on before and stays on, so the screen is not shown again and keeps the text 1.5
    // although 1.6 is now the newest.
    EXPECT_EQ(view->shown, std::vector<std::string>{"show 1.5"});
}

// A dropped connection is a failed request, retried: not an empty answer that ends the cycle.
TEST_F(GameVersionServiceTest, ADroppedConnectionIsRetriedUntilTheMetadataComes) {
    auto client = StartPublisher();
    auto service = Make(client);
    server->SetGameMetaDataAnswer(R"({"ActualVersion": "1.5"})");
    // Only the metadata's requests are dropped: another request of the client meanwhile (its session's
    // upkeep) would take a drop from them and leave one attempt to fail where two were meant to.
    server->DropNext(2, [](const wf::testing::NakamaTestServer::Request& r) {
        return r.path.ends_with("/game_custom_configs/gameMetaData");
    });
    std::string errors;
    int errorCount = 0, noMetadata = 0;
    const int sink = Debug::AddSink([&](const LogRecord& r) {
        if (r.type == LogType::Error) {
            // Only the cycle's own failures count: a continuation an earlier test left behind may log while
            // this one pumps the main thread (the messages still tell of it should the count be off).
            errorCount += r.message.find(GameVersionService::kMetaDataPath) != std::string::npos;
            errors += r.message + "\n";
        }
        noMetadata += r.message == GameVersionService::kNoMetadataWarning;
    });
    auto cycle = service->RequestGameMetaDataCycleAsync({});
    ASSERT_TRUE(Finish(cycle));
    Debug::RemoveSink(sink);
    // Each dropped connection is one failed attempt; the messages tell what else failed should there be more.
    EXPECT_EQ(errorCount, 2) << errors;
    // Had a drop been taken for an empty answer, this warning would have appeared and the cycle
    // would have ended without metadata.
    EXPECT_EQ(noMetadata, 0);
    EXPECT_EQ(Preferences::GetString(GameVersionService::GameMetaDataKey), R"({"ActualVersion": "1.5"})");
    EXPECT_EQ(view->shown, std::vector<std::string>{"show 1.5"});
}

// A build that cannot sign in (no client) still asks the publisher's address, which needs no session; the
// lock that waits for a mission comes when the mission is completed, not before.
TEST_F(GameVersionServiceTest, WithoutAClientThePublisherAddressIsAskedAndAMissionCanBringTheLock) {
    server->SetGameMetaDataAnswer(R"({"ActualVersion": "1.5", "MissionId": "m_boat"})");
    auto service = std::make_shared<GameVersionService>(nullptr, view, V("1.4.0"),
                                                        server->Url() + "/api/" + server->AppKey());
    service->Run(true, {});
    EXPECT_TRUE(service->IsReady());
    // Waits for the metadata itself, because the open mission keeps the screen from appearing and
    // there is no call of the view to wait for.
    ASSERT_TRUE(TickUntil([&] { return service->CurrentMetadata().has_value(); }));
    EXPECT_TRUE(view->shown.empty());
    // Calling an empty std::function throws, so the subscription is asserted first.
    ASSERT_TRUE(view->missionCompleted);
    view->missionCompleted();
    EXPECT_TRUE(view->shown.empty()) << "another mission";
    view->completed = "m_boat";
    view->missionCompleted();
    EXPECT_EQ(view->shown, std::vector<std::string>{"show 1.5"});
}

TEST_F(GameVersionServiceTest, ADisabledServiceFetchesNothingAndIsStillReady) {
    server->SetGameMetaDataAnswer(R"({"ActualVersion": "1.5"})");
    auto service = std::make_shared<GameVersionService>(nullptr, view, V("1.4.0"),
                                                        server->Url() + "/api/" + server->AppKey());
    service->Run(false, {});
    // Two seconds at 60 frames a second, time enough for a wrongly started request to reach the
    // server.
    Frames(120);
    EXPECT_TRUE(service->IsReady());
    // A disabled service does not even subscribe, so completed missions cannot bring the lock
    // either.
    EXPECT_FALSE(view->missionCompleted);
    EXPECT_TRUE(view->shown.empty());
    for (auto& request : server->Requests())
        EXPECT_FALSE(request.path.ends_with("gameMetaData")) << request.path;
}

TEST_F(GameVersionServiceTest, UnreadableSavedMetadataIsLoggedAndIgnored) {
    Preferences::SetString(GameVersionService::GameMetaDataKey, "{broken");
    std::vector<std::string> errors;
    // Installed before the service is made, because the constructor reads the saved text and logs
    // the parse error.
    const int sink = Debug::AddSink([&](const LogRecord& r) {
        if (r.type == LogType::Error) errors.push_back(r.message);
    });
    auto service = Make(nullptr);
    Debug::RemoveSink(sink);
    EXPECT_FALSE(service->CurrentMetadata().has_value());
    // Asserted rather than expected, since the next check indexes the first element.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].starts_with("Failed to parse game metadata.")) << errors[0];
}

}  // namespace
}  // namespace wf::online
