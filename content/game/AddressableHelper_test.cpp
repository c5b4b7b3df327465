/*
 * Exercises the helper at three levels: the shared policies alone, Configure on a bare
 * configuration with a fake kit, and the download and load calls against a running host whose
 * remote bundles come from a loopback fixture. In the last group RunHost passes Configure to the
 * content module, so the tests go through the same set-up path as the game. Results are observed
 * from outside, through the recorded HUD calls, the content system's request count and the
 * analytics events the kit writes to a file. The helper, service, host and kit hold process-wide
 * state, so the fixtures reset what they use before and after each test.
 */
#include "content/game/AddressableHelper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/NimboGameSettings.h"
#include "app/host/AppHost.h"
#include "app/host/AppHostBuilder.h"
#include "app/host/AppHostBuilderExtensions.h"
#include "content/operations/IOperationsFactory.h"
#include "content/service/AddressableService.h"
#include "content/utilities/LoopbackContentFixture.h"
#include "engine/system/Files.h"
#include "engine/system/Resources.h"
#include "engine/testing/TestSupport.h"
#include "platform/corvkit/CorvKit.h"
#include "services/kit/CorvKitLogger.h"
#include "settings/KitConfiguration.h"

namespace wf::content {
namespace {

// The placeholder avoids reading an exception from a task that has none, and makes a comparison
// with an expected message fail readably.
template <class T>
std::string FailureOf(const Task<T>& task) {
    return task.IsFaulted() ? wf::testing::ErrorMessage(task.Exception()) : std::string("<not faulted>");
}

// Stands in for the bound kit: a test writes config.CdnEndpoint and Configure reads it back
// through GameConfig.
struct FakeKit : settings::ICorvKit {
    settings::CorvKitGameConfig config;
    void Start(const settings::CorvKitConfiguration&) override {}
    const settings::CorvKitGameConfig& GameConfig() const override { return config; }
};

// Records what content access asks of the HUD; shows and hides complete at once.
struct RecordingHud : IGameHudSplashes {
    // A real progress object, not a stub, so a test can read the status and size that the level
    // load reported into it.
    std::shared_ptr<OperationProgress> loading = std::make_shared<OperationProgress>();
    // Follows the show and hide calls, and can also be set directly by a test to play a splash
    // that somebody else has put up.
    bool visible = false;
    std::vector<std::string> calls;
    ProgressPtr LoadingSplash() override { return loading; }
    bool IsTransitionSplashVisible() const override { return visible; }
    Task<void> ShowTransitionSplashAsync(SplashViewStyle style, std::optional<CancellationToken>) override {
        // The style is logged as its number, so a splash in the Normal style appears as "show 0".
        calls.push_back("show " + std::to_string(static_cast<int>(style)));
        visible = true;
        return CompletedTask();
    }
    Task<void> HideTransitionSplashAsync(std::optional<CancellationToken>) override {
        calls.push_back("hide");
        visible = false;
        return CompletedTask();
    }
};

TEST(AddressableHelperPolicyTest, TheSharedPoliciesAreSingleInstancesWithTheGamesRetryRules) {
    // Comparing the shared pointers checks identity: two equal but separate policy objects would
    // fail here.
    EXPECT_EQ(AddressableHelper::DefaultPolicy(), AddressableHelper::DefaultPolicy());
    EXPECT_EQ(AddressableHelper::DefaultPolicy()->Attempts(), 3);
    EXPECT_FLOAT_EQ(AddressableHelper::DefaultPolicy()->Timeout(), 5.0f);
    EXPECT_TRUE(AddressableHelper::DefaultPolicy()->WaitForInternetReachable());
    EXPECT_EQ(AddressableHelper::DefaultInfinityPolicy(), AddressableHelper::DefaultInfinityPolicy());
    EXPECT_LE(AddressableHelper::DefaultInfinityPolicy()->Attempts(), 0) << "no attempt limit";
    EXPECT_FLOAT_EQ(AddressableHelper::DefaultInfinityPolicy()->Timeout(), 5.0f);
    EXPECT_TRUE(AddressableHelper::DefaultInfinityPolicy()->WaitForInternetReachable());
}

class AddressableHelperConfigureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The bound kit is process-wide, so it is remembered here and put back in TearDown for
        // whatever test runs next.
        _previousKit = settings::CorvKitApp::Kit();
        AddressableHelper::ResetForTests();
    }
    void TearDown() override {
        settings::CorvKitApp::SetKit(_previousKit);
        AddressableHelper::ResetForTests();
    }

private:
    settings::ICorvKit* _previousKit = nullptr;
};

TEST_F(AddressableHelperConfigureTest, FillsTheServiceConfigurationForTheKit) {
    AddressableServiceConfig config;
    // Starts from false so that the check below shows Configure switching the service on, not a
    // default that happened to be true.
    config.Enabled = false;
    AddressableHelper::Configure(config);
    EXPECT_TRUE(config.Enabled);
    EXPECT_TRUE(config.PerformCatalogUpdates);
    EXPECT_EQ(config.DefaultPolicy, AddressableHelper::DefaultPolicy());
    EXPECT_NE(std::dynamic_pointer_cast<CKOperationsFactory>(config.OperationsFactory), nullptr);
    // An assertion, not an expectation, because the following lines index into the vector. The
    // order is part of the check: console first, kit second.
    ASSERT_EQ(config.Loggers.size(), 2u);
    auto console = std::dynamic_pointer_cast<app::ConsoleLogger>(config.Loggers[0]);
    ASSERT_NE(console, nullptr);
    EXPECT_EQ(console->Threshold(), app::LogLevel::Error);
    auto kit = std::dynamic_pointer_cast<services::CorvKitLogger>(config.Loggers[1]);
    ASSERT_NE(kit, nullptr);
    EXPECT_EQ(kit->EventName(), "addressable_service");
    EXPECT_EQ(kit->Level(), app::LogLevel::Information);
}

// The endpoint reaches the content system as the configuration's remote content address; without one
// the game plays on its embedded content.
TEST_F(AddressableHelperConfigureTest, TheKitsEndpointReplacesTheBuiltInOneOnlyWhenItHasOne) {
    // The fields expected and remoteUrl are kept apart because Endpoint returns the text as set,
    // slashes included, while the configuration gets the trimmed and joined form. In the last row
    // the endpoint keeps its trailing slash, yet the remote address ends in "/game/v2".
    struct Case {
        bool bindKit;
        std::string cdnEndpoint;
        std::optional<std::string> prefix;
        std::string expected;
        std::optional<std::string> remoteUrl;
    };
    const Case cases[] = {
        {false, "", std::nullopt, kDefaultEndpoint, std::nullopt},
        {true, "", std::nullopt, kDefaultEndpoint, std::nullopt},
        {true, "https://cdn.example.test/game", std::nullopt, "https://cdn.example.test/game",
         "https://cdn.example.test/game"},
        {true, "https://cdn.example.test/game/", "/v2/", "https://cdn.example.test/game/",
         "https://cdn.example.test/game/v2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("endpoint '" + c.cdnEndpoint + "'");
        // Configure stores the kit's endpoint in static state, so without this reset a row could
        // see the address left by the one before it.
        AddressableHelper::ResetForTests();
        FakeKit kit;
        kit.config.CdnEndpoint = c.cdnEndpoint;
        settings::CorvKitApp::SetKit(c.bindKit ? &kit : nullptr);
        // Set before Configure runs, since the remote address is computed there and a later prefix
        // would not reach it.
        AddressableHelper::SetUrlPathPrefix(c.prefix);
        AddressableServiceConfig config;
        AddressableHelper::Configure(config);
        EXPECT_EQ(AddressableHelper::Endpoint(), c.expected);
        EXPECT_EQ(config.RemoteContentUrl, c.remoteUrl);
    }
    // The last row registered the address of a kit local to the loop, so it is dropped here before
    // TearDown restores the earlier one.
    settings::CorvKitApp::SetKit(nullptr);
}

class AddressableHelperTest : public testing::LoopbackContentTest {
protected:
    void SetUp() override {
        LoopbackContentTest::SetUp();
        // The designer settings of a release build: without built-in resources they are the defaults,
        // so the content module binds the runtime service (a development build's service refuses
        // downloads while offline instead of waiting for the network).
        Resources::Reset();
        app::NimboGameSettings<>::DestroyInstance();
        app::AppHost::ResetForTests();
        AddressableService::ResetForTests();
        AddressableHelper::ResetForTests();
        platform::CorvKit::ResetForTests();
        Application::SetPersistentDataPath(_data.Path());
        hud = std::make_shared<RecordingHud>();
        // Has to come after ResetForTests above, which clears the registered HUD.
        AddressableHelper::SetGameHud(hud);
    }

    void TearDown() override {
        // Lets go of the helper's hold on the HUD first; the base fixture, set up first, is torn
        // down last.
        AddressableHelper::ResetForTests();
        AddressableService::ResetForTests();
        app::AppHost::ResetForTests();
        platform::CorvKit::ResetForTests();
        app::NimboGameSettings<>::DestroyInstance();
        LoopbackContentTest::TearDown();
    }

    // Embedded "HeldKey", remote "FarKey" and the remote level scene "Level1".
    void StartWithContent() {
        AddBundle(false, "local", {"HeldKey"});
        AddBundle(true, "far", {"FarKey"}, 2000);
        // A level bundle is JSON text here: one scene named "Level1" holding one object named
        // "Ground". It is written by hand because AddBundle is given keys, not scenes.
        nlohmann::json level = {{"scenes", {{{"name", "Level1"}, {"objects", {{{"name", "Ground"}}}}}}}};
        Files::CreateDirectories(Folder(true) / ContentCatalog::kBundlesFolder);
        Files::WriteAtomic(Folder(true) / BundlePath("level1"), level.dump());
        // Comes last, once all the bundles are in their folders.
        StartContent();
    }

    // The content module in a running host, configured by the game.
    void RunHost() {
        auto builder = app::AppHost::CreateDefault();
        AddressableServiceModuleExtensions::AddAddressableService(*builder, &AddressableHelper::Configure);
        app::Run(*builder);
        // Waits for readiness because TryDownloadAsync answers false until then, which would look
        // like a failed download in the tests.
        ASSERT_TRUE(RunUntil([] {
            auto service = AddressableService::Instance();
            return service && service->IsReady();
        }));
    }

    template <class T>
    bool Finish(const Task<T>& task) {
        // A faulted task counts as finished too, so callers check IsFaulted separately before
        // reading the result.
        return RunUntil([&] { return task.IsCompleted(); });
    }

    static void SetOnline(bool online) {
        Application::SetInternetReachability(online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                    : NetworkReachability::NotReachable);
    }

    // The analytics events the kit recorded with the given name.
    std::vector<nlohmann::json> KitEvents(const std::string& name) {
        std::vector<nlohmann::json> found;
        auto text = Files::ReadAll(platform::CorvKit::AnalyticsFilePath());
        // No analytics file means no events were recorded, so the tests that expect silence get an
        // empty list, not an error.
        if (!text) return found;
        std::size_t start = 0;
        while (start < text->size()) {
            auto end = text->find('\n', start);
            // Accepts a last line without a newline. For the text "a\nb", of size 3, the first
            // pass takes 0 to 1, the second finds no newline and takes 2 to 3, and start becomes
            // 4, which ends the loop.
            if (end == std::string::npos) end = text->size();
            // The false argument turns off parse exceptions: a blank or broken line yields a
            // discarded value, which the next line filters out.
            auto line = nlohmann::json::parse(text->substr(start, end - start), nullptr, false);
            if (!line.is_discarded() && line.value("name", "") == name) found.push_back(line);
            start = end + 1;
        }
        return found;
    }

    std::shared_ptr<RecordingHud> hud;

private:
    wf::testing::TempDir _data;
};

TEST_F(AddressableHelperTest, WithoutAReadyServiceTryDownloadAnswersNoAndBackgroundFormsFail) {
    // SetUp has reset the host, so the lookup yields null and the call answers false before it
    // ever looks at the HUD, although a splash was requested.
    auto noHost = AddressableHelper::TryDownloadAsync("FarKey", std::nullopt, true);
    ASSERT_TRUE(Finish(noHost));
    EXPECT_FALSE(noHost.IsFaulted()) << FailureOf(noHost);
    EXPECT_FALSE(noHost.Result());
    EXPECT_TRUE(hud->calls.empty());

    app::AppHost::AttachAppHost(app::AppHost::CreateDefault()->Build());  // a host without the content module
    // Even the Try form faults here: RequiredService throws inside the coroutine, and the error is
    // kept in the task until it is read.
    auto background = AddressableHelper::TryDownloadInBackgroundAsync("FarKey");
    ASSERT_TRUE(Finish(background));
    EXPECT_EQ(FailureOf(background), kContentServiceNotRegistered);
}

TEST_F(AddressableHelperTest, DownloadedContentAnswersYesWithoutSplashOrDownloadEvenOffline) {
    StartWithContent();
    RunHost();
    SetOnline(false);
    // Taken after start-up, so requests made while the host came up do not count; an equal number
    // at the end shows that neither call went to the network.
    const auto requests = ContentSystem::Diagnostics().requests;
    auto withSplash = AddressableHelper::TryDownloadAsync("HeldKey", std::nullopt, true);
    ASSERT_TRUE(Finish(withSplash));
    ASSERT_FALSE(withSplash.IsFaulted()) << FailureOf(withSplash);
    EXPECT_TRUE(withSplash.Result());
    auto background = AddressableHelper::TryDownloadInBackgroundAsync("HeldKey");
    ASSERT_TRUE(Finish(background));
    ASSERT_FALSE(background.IsFaulted()) << FailureOf(background);
    EXPECT_TRUE(background.Result());
    EXPECT_TRUE(hud->calls.empty());
    EXPECT_EQ(ContentSystem::Diagnostics().requests, requests);
    EXPECT_TRUE(KitEvents("download_assets_started").empty());
}

TEST_F(AddressableHelperTest, MissingContentWhileOfflineAnswersNoWithoutSplash) {
    StartWithContent();
    RunHost();
    SetOnline(false);
    // The content is remote and the device offline, so the call stops at the reachability check,
    // ahead of both the splash and the service's first attempt. That is why no start event is
    // expected.
    auto download = AddressableHelper::TryDownloadAsync("FarKey", std::nullopt, true);
    ASSERT_TRUE(Finish(download));
    ASSERT_FALSE(download.IsFaulted()) << FailureOf(download);
    EXPECT_FALSE(download.Result());
    EXPECT_TRUE(hud->calls.empty());
    EXPECT_TRUE(KitEvents("download_assets_started").empty());
}

TEST_F(AddressableHelperTest, TheSplashCoversADownloadUnlessSomeoneElseShowsIt) {
    StartWithContent();
    RunHost();
    auto first = AddressableHelper::TryDownloadAsync("FarKey", std::nullopt, true);
    ASSERT_TRUE(Finish(first));
    ASSERT_FALSE(first.IsFaulted()) << FailureOf(first);
    EXPECT_TRUE(first.Result());
    // Exactly one show followed by one hide: the call found no splash visible, so it put up its
    // own and took it down.
    EXPECT_EQ(hud->calls, (std::vector<std::string>{"show 0", "hide"}));
    EXPECT_TRUE(AddressableService::Instance()->IsDownloaded("FarKey"));

    hud->calls.clear();
    // Plays a splash owned by other code, which makes the helper drop its own show and hide.
    hud->visible = true;
    // Needs a different key: "FarKey" is on the device by now, so asking for it would return early
    // and leave the splash rule untested.
    auto second = AddressableHelper::TryDownloadAsync("Level1", std::nullopt, true);
    ASSERT_TRUE(Finish(second));
    ASSERT_FALSE(second.IsFaulted()) << FailureOf(second);
    EXPECT_TRUE(second.Result());
    EXPECT_TRUE(hud->calls.empty()) << "a splash shown by another is neither shown nor hidden";
    EXPECT_TRUE(hud->visible);
}

TEST_F(AddressableHelperTest, AFailingDownloadUsesTheKeyAsTagAndGivesUpAfterThreeAttempts) {
    StartWithContent();
    RunHost();
    SetAnswer(BundlePath("far"), Answer::Fail500);
    auto download = AddressableHelper::TryDownloadAsync("FarKey");
    ASSERT_TRUE(Finish(download));
    ASSERT_FALSE(download.IsFaulted()) << FailureOf(download);
    EXPECT_FALSE(download.Result());
    auto started = KitEvents("download_assets_started");
    // One start event per attempt, and DefaultPolicy allows three. The events are read before the
    // background calls below, which would add more of their own.
    EXPECT_EQ(started.size(), 3u);
    for (const auto& event : started) {
        // The event's parameter is itself JSON stored as text, so it takes a second parse to reach
        // the target field.
        auto payload = nlohmann::json::parse(event["params"].value("eventParam", "{}"), nullptr, false);
        EXPECT_EQ(payload.value("target", ""), "FarKey");
    }
    EXPECT_EQ(KitEvents("download_assets_failed").size(), 3u);

    // The same failing bundle through both background forms: the Try form turns the failure into
    // false, while the other one faults its task.
    auto tryBackground = AddressableHelper::TryDownloadInBackgroundAsync(ContentKey("FarKey"));
    ASSERT_TRUE(Finish(tryBackground));
    ASSERT_FALSE(tryBackground.IsFaulted()) << FailureOf(tryBackground);
    EXPECT_FALSE(tryBackground.Result());
    auto background = AddressableHelper::DownloadInBackgroundAsync("FarKey");
    ASSERT_TRUE(Finish(background));
    EXPECT_TRUE(background.IsFaulted()) << "the failing form raises the download's failure";
}

TEST_F(AddressableHelperTest, BackgroundDownloadFetchesMissingContent) {
    StartWithContent();
    RunHost();
    // The explicit tag must win over the key, so the start event names "event-7" and not "FarKey".
    auto background = AddressableHelper::DownloadInBackgroundAsync("FarKey", std::string("event-7"));
    ASSERT_TRUE(Finish(background));
    ASSERT_FALSE(background.IsFaulted()) << FailureOf(background);
    EXPECT_TRUE(AddressableService::Instance()->IsDownloaded("FarKey"));
    auto started = KitEvents("download_assets_started");
    // The first attempt succeeds, so the policy makes no second one and a single event is
    // recorded.
    ASSERT_EQ(started.size(), 1u);
    auto payload = nlohmann::json::parse(started[0]["params"].value("eventParam", "{}"), nullptr, false);
    EXPECT_EQ(payload.value("target", ""), "event-7");
}

TEST_F(AddressableHelperTest, ALevelLoadWaitsForTheNetworkAndReportsToTheLoadingSplash) {
    StartWithContent();
    RunHost();
    SetOnline(false);
    auto load = AddressableHelper::LoadLevelAsync("Level1");
    Frames(600);  // ten seconds offline: longer than three attempts of the default policy
    // Still pending shows that the load uses the policy without an attempt limit; it neither fails
    // nor gives up while the network is away.
    EXPECT_FALSE(load.IsCompleted()) << FailureOf(load);
    SetOnline(true);
    ASSERT_TRUE(Finish(load));
    ASSERT_FALSE(load.IsFaulted()) << FailureOf(load);
    EXPECT_EQ(load.Result().Status(), ContentStatus::Succeeded);
    EXPECT_EQ(hud->loading->Status(), OperationStatus::Succeeded);
    // A size above zero means bytes were counted for this load, so the HUD's sink was attached to
    // the download as well as to the scene.
    EXPECT_GT(hud->loading->TotalSize(), 0) << "the download went through the loading splash";
}

TEST_F(AddressableHelperTest, TheFailureTextDependsOnTheNetwork) {
    StartWithContent();
    RunHost();
    const auto error = std::make_exception_ptr(std::runtime_error("Bundle broken."));
    struct Case {
        bool online;
        std::exception_ptr exception;
        std::string message;
        std::optional<std::string> key;
    };
    // Pairs each network state with and without an exception: offline, both rows give the same
    // text and key, so the exception has no influence there. The texts are spelled out instead of
    // using the header's constants, so changing a constant makes this test fail.
    for (const Case& c : {Case{true, error, "Bundle broken.", std::nullopt},
                          Case{true, nullptr, "Undefined error.", std::nullopt},
                          Case{false, error, "Internet connection required.", "no_internet_connection"},
                          Case{false, nullptr, "Internet connection required.", "no_internet_connection"}}) {
        SetOnline(c.online);
        auto text = AddressableHelper::GetLocalizedExceptionMessage(c.exception);
        EXPECT_EQ(text.Message, c.message);
        EXPECT_EQ(text.LocalizationKey, c.key);
    }
}

}  // namespace
}  // namespace wf::content
