/*
 * Checks what the framework's tools module binds on a host, what it starts and what it leaves
 * alone. Some tests go through the default builder, so the module runs inside a host's layers
 * while the test pumps frames. Others use a container-only host and call ConfigureAsync and then
 * RunAsync themselves, which lets them look at or change the services between the two steps. The
 * layout, localization, review, save and storage state is process-wide, so the fixture resets it
 * around each test.
 */
#include "boot/framework/NimboToolsModule.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>

#include "app/host/AppHost.h"
#include "app/host/AppHostBuilder.h"
#include "app/host/ServiceContainer.h"
#include "app/host/testing/ContainerOnlyHost.h"
#include "app/save/NimboGameSaveData.h"
#include "engine/scene/Scene.h"
#include "engine/system/Application.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "services/ads/AdsPlaybackControls.h"
#include "services/ads/CommonAdsService.h"
#include "services/audio/IAudioService.h"
#include "services/haptics/CommonHapticService.h"
#include "services/localization/LocalizationService.h"
#include "services/review/AppReviewService.h"
#include "storage/service/JsonFileProvider.h"
#include "storage/service/StorageService.h"
#include "ui/alerts/CommonAlertsService.h"
#include "ui/input/CommonUserInputService.h"
#include "ui/screens/AddressableScreenManager.h"
#include "ui/screens/BuiltInScreenManager.h"
#include "ui/screens/UIScreenLayout.h"

namespace shop {
// A screen class whose scene is named after it, without the namespace.
struct Extra {};
}  // namespace shop

namespace wf::app {
namespace {

using namespace NimboToolsModuleExtensions;

// Adds no fields of its own. It gives JsonFileProvider a serializable class derived from
// NimboGameSaveData, while the switch test sets the values through the base.
class SaveWithSwitches : public NimboGameSaveData {
public:
    WF_SERIALIZABLE_DERIVED(SaveWithSwitches, NimboGameSaveData)
};

// How many registrations serve E.
template <class E>
std::size_t Registrations(IServiceContainer& container) {
    // A container that resolves no list counts as zero, so a missing service shows up as a plain
    // count mismatch and not as a null dereference.
    auto list = GetService<ServiceList<E>>(container);
    return list ? list->size() : 0;
}

// Keeps the tests apart: the module writes to statics that would otherwise carry one test's screen
// manager, save or review id into the next.
class NimboToolsModuleTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        // The engine fixture goes up before the first reset and comes down after the last one, so
        // both resets run while it is in place.
        EngineTest::SetUp();
        ResetGlobals();
    }
    void TearDown() override {
        ResetGlobals();
        EngineTest::TearDown();
    }
    // Static and callable at any point because SetUp runs once for a whole test; the switch test
    // calls it again before each of its cases.
    static void ResetGlobals() {
        AppHost::ResetForTests();
        ui::UIScreenLayout::ResetForTests();
        services::LocalizationService::ResetForTests();
        services::AppReviewService::ResetForTests();
        NimboGameSaveData::ResetForTests();
        storage::StorageService::ResetForTests();
    }

    // Runs a built host to its end; the module's actions finish on the frame they start.
    void RunHost(IAppHostBuilder& builder) {
        std::shared_ptr<IAppHost> host = builder.Build();
        Task<void> run = host->RunAsync({});
        // RunAsync hands back a task and the test drives the frames itself. The run gets two
        // frames and must have completed within them.
        Frames(2);
        ASSERT_TRUE(run.IsCompletedSuccessfully());
        // Stored only once the run has completed, so a test reads the container of a host that has
        // gone through all its actions.
        _host = host;
    }

    // Keeps the host and its container alive after RunHost returns; null until a run has
    // completed.
    std::shared_ptr<IAppHost> _host;
};

// The call count is read twice, before the host is built and after it has run. One at both points
// shows that the callback is used up inside AddNimboTools and not repeated later, so it may
// capture locals by reference.
TEST_F(NimboToolsModuleTest, TheConfigureCallbackRunsWhileTheBuilderIsFilled) {
    auto builder = AppHost::CreateDefault();
    int calls = 0;
    AddNimboTools(*builder, [&](NimboToolsConfig& config) {
        ++calls;
        // The config reaches the callback with its defaults filled in, so a game sets only what it
        // wants changed. The touches controller is still null at this stage.
        EXPECT_EQ(config.UiScreen.PlaneDistance(), ui::UIScreenConfig::DefaultPlaneDistance);
        EXPECT_EQ(config.UiScreen.PlaneDistanceStep(), -10);
        EXPECT_TRUE(config.UiScreen.UnloadUnusedAssetsAfterClose());
        EXPECT_EQ(config.UserInputService.TouchesController(), nullptr);
    });
    EXPECT_EQ(calls, 1);
    LogCapture log;
    RunHost(*builder);
    EXPECT_EQ(calls, 1);
}

TEST_F(NimboToolsModuleTest, OnAHostOfItsOwnItBindsAndRunsEveryDefaultAndTheAddressableScreenManager) {
    auto builder = AppHost::CreateDefault();
    AddNimboTools(*builder, [](NimboToolsConfig& config) {
        // The step and the unload switch differ from the defaults checked in the test above (-10
        // and true), so the layout can match -25 and false only if the configured values were
        // carried over.
        config.UiScreen.SetOrder(7);
        config.UiScreen.SetPlaneDistance(500);
        config.UiScreen.SetPlaneDistanceStep(-25);
        config.UiScreen.SetUnloadUnusedAssetsAfterClose(false);
        config.HapticService.PlayingLockDuration = 0.1f;
        config.AppReviewService.AppleAppId = "1234567890";
    });
    LogCapture log;
    RunHost(*builder);
    IServiceContainer& container = _host->ServiceContainer();

    EXPECT_EQ(ui::UIScreenLayout::Order(), 7);
    EXPECT_EQ(ui::UIScreenLayout::PlaneDistance(), 500);
    EXPECT_EQ(ui::UIScreenLayout::PlaneDistanceStep(), -25);
    EXPECT_FALSE(ui::UIScreenLayout::UnloadUnusedAssetsAfterClose());

    auto input =
        std::dynamic_pointer_cast<ui::CommonUserInputService>(GetService<ui::IUserInputService>(container));
    ASSERT_TRUE(input);
    // The config named no controller, so a non-null one can only have come from running the
    // service.
    EXPECT_NE(input->TouchesController(), nullptr) << "the default input service was not run";
    EXPECT_TRUE(
        std::dynamic_pointer_cast<ui::CommonAlertsService>(GetService<ui::IAlertsService>(container)));
    EXPECT_TRUE(GetService<services::IAudioService>(container));
    EXPECT_TRUE(
        std::dynamic_pointer_cast<services::CommonAdsService>(GetService<services::IAdsService>(container)));
    EXPECT_TRUE(std::dynamic_pointer_cast<services::CommonHapticService>(
        GetService<services::IHapticService>(container)));

    // An ad pauses the player's input and the music through the defaults above.
    auto ads =
        std::dynamic_pointer_cast<services::CommonAdsService>(GetService<services::IAdsService>(container));
    auto controls = GetService<services::IAdsPlaybackControls>(container);
    ASSERT_TRUE(ads && controls);
    // Pointer equality matters here: the switches below are thrown on the container's object, and
    // an ad would use the one held by the ads service.
    EXPECT_EQ(ads->PlaybackControls(), controls);
    auto audio = GetService<services::IAudioService>(container);
    // Each switch is thrown on the controls and read back from the service behind them. The music
    // value is inverted on the way: SetMusicOn(false) must give MuteMusic() true.
    controls->SetInputEnabled(false);
    controls->SetMusicOn(false);
    EXPECT_FALSE(input->IsEnabled());
    EXPECT_TRUE(audio->MuteMusic());
    controls->SetInputEnabled(true);
    controls->SetMusicOn(true);
    EXPECT_TRUE(input->IsEnabled() && controls->IsInputEnabled());
    EXPECT_FALSE(audio->MuteMusic());

    auto manager = GetService<app::IUIScreenManager>(container);
    EXPECT_TRUE(std::dynamic_pointer_cast<ui::AddressableScreenManager>(manager));
    // The layout has to hold the very manager the container resolves, not a second object of the
    // same class, or screens opened by the two routes would be tracked apart.
    EXPECT_EQ(ui::UIScreenLayout::ScreenManager(), manager);

    EXPECT_TRUE(services::LocalizationService::Instance().IsReady());
    EXPECT_TRUE(services::AppReviewService::Instance().IsReady());
    EXPECT_EQ(services::AppReviewService::Instance().AppleAppId(), "1234567890");
}

TEST_F(NimboToolsModuleTest, ServicesTheGameBoundEarlierOnTheLayerAreLeftAloneAndNotRun) {
    auto builder = AppHost::CreateDefault();
    auto gameInput = std::make_shared<ui::CommonUserInputService>();
    auto gameManager = std::make_shared<ui::BuiltInScreenManager>();
    // A type local to this test, so finding it on the ads service proves that the service took its
    // controls from the container.
    struct GameControls : services::IAdsPlaybackControls {
        bool IsInputEnabled() override { return true; }
        void SetInputEnabled(bool) override {}
        bool IsMusicOn() override { return true; }
        void SetMusicOn(bool) override {}
    };
    auto gameControls = std::make_shared<GameControls>();
    // As the remote-content module does before the framework core on the same layer.
    AddConfigureAction(
        *builder, AppHostLayer::CommonServices,
        [&](IAppHost& host) {
            // The objects are made outside the action so that the checks below can compare
            // pointers. The action captures them by reference, which holds because it runs inside
            // RunHost while they are still in scope.
            CreateService<ui::CommonUserInputService>(host.ServiceContainer(), gameInput)
                .ExclusivelyBindTo<ui::IUserInputService>()
                .AsSingleton();
            CreateService<ui::BuiltInScreenManager>(host.ServiceContainer(), gameManager)
                .ExclusivelyBindTo<app::IUIScreenManager>()
                .AsSingleton();
            CreateService<GameControls>(host.ServiceContainer(), gameControls)
                .ExclusivelyBindTo<services::IAdsPlaybackControls>()
                .AsSingleton();
        },
        "Game.BindOwnServices");
    // Built by hand instead of through AddNimboTools so that the test keeps a pointer and can ask
    // which defaults were used. It is added after the action above, because the order on the layer
    // decides who binds first.
    auto module = std::make_shared<NimboToolsModule>(NimboToolsConfig::CreateDefault());
    builder->AddModule(module);
    LogCapture log;
    RunHost(*builder);
    IServiceContainer& container = _host->ServiceContainer();

    // The choice is made service by service: the game bound an input service but no ads or
    // haptics, so the module still supplies those two.
    EXPECT_FALSE(module->UsesDefaultUserInputService());
    EXPECT_TRUE(module->UsesDefaultAdsService());
    EXPECT_TRUE(module->UsesDefaultHapticService());
    EXPECT_EQ(GetService<ui::IUserInputService>(container), gameInput);
    // Comparing the resolved pointer alone would not reveal a default registered beside the game's
    // service; the count of one does.
    EXPECT_EQ(Registrations<ui::IUserInputService>(container), 1u);
    // The game's service has the same class as the default, so its type tells nothing. The
    // controller that is still null is the sign that the module did not run it.
    EXPECT_EQ(gameInput->TouchesController(), nullptr) << "the game's own input service was run";
    EXPECT_EQ(GetService<app::IUIScreenManager>(container), gameManager);
    EXPECT_EQ(ui::UIScreenLayout::ScreenManager(), gameManager);
    auto ads =
        std::dynamic_pointer_cast<services::CommonAdsService>(GetService<services::IAdsService>(container));
    ASSERT_TRUE(ads);
    EXPECT_EQ(ads->PlaybackControls(), gameControls);
    EXPECT_EQ(Registrations<services::IAdsPlaybackControls>(container), 1u);
}

// One row of the switch test. The three values must be all set or all empty, since the test looks
// only at muteMusic before it dereferences the other two.
struct SwitchCase {
    const char* name;
    // None: no save is registered.
    std::optional<bool> muteMusic, muteSfx, hapticEnabled;
};

TEST_F(NimboToolsModuleTest, TheSavedSwitchesReachTheAudioAndHapticServices) {
    const SwitchCase cases[] = {
        {"muted music, haptics off", true, false, false},
        {"fresh save", false, false, true},
        {"muted effects", false, true, true},
        {"no save", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetGlobals();
        // Each case gets a fresh directory, set before the provider is made, so a gamesave.json
        // from one case cannot be read by the next.
        wf::testing::TempDir dir;
        Application::SetPersistentDataPath(dir.Path());
        if (c.muteMusic) {
            using Provider = storage::JsonFileProvider<SaveWithSwitches, NimboGameSaveData>;
            NimboGameSaveData::SetDataProvider(std::make_shared<Provider>(
                "gamesave.json", storage::RuntimeMode::Disabled, storage::RuntimeMode::Disabled));
            NimboGameSaveData::Instance()->SetMuteMusic(*c.muteMusic);
            NimboGameSaveData::Instance()->SetMuteSfx(*c.muteSfx);
            NimboGameSaveData::Instance()->SetIsHapticEnabled(*c.hapticEnabled);
        }
        testing::ContainerOnlyHost host;
        NimboToolsModule module(NimboToolsConfig::CreateDefault());
        LogCapture log;
        // Called by hand because the test has to step in between: configuring creates the
        // services, and running is what carries the saved switches to them.
        Task<void> configure = module.ConfigureAsync(host, {});
        ASSERT_TRUE(configure.IsCompletedSuccessfully());
        auto audio = GetRequiredService<services::IAudioService>(host.container);
        auto haptics = GetRequiredService<services::IHapticService>(host.container);
        // Values no save holds, so a run that touches the switches without a save shows.
        audio->SetMuteMusic(true);
        audio->SetMuteSfx(true);
        haptics->SetIsEnabled(false);
        Task<void> run = module.RunAsync(host, {});
        ASSERT_TRUE(run.IsCompletedSuccessfully());
        // With a save the saved value must replace the planted one: in the "fresh save" row the
        // music goes from true to false. Without a save the planted true, true and false must
        // survive the run.
        EXPECT_EQ(audio->MuteMusic(), c.muteMusic.value_or(true));
        EXPECT_EQ(audio->MuteSfx(), c.muteSfx.value_or(true));
        EXPECT_EQ(haptics->IsEnabled(), c.hapticEnabled.value_or(false));
    }
}

TEST_F(NimboToolsModuleTest, OnAContainerOnlyHostTheDefaultsAndTheNewScreenManagerAreRegisteredOnce) {
    testing::ContainerOnlyHost host;
    NimboToolsModule module(NimboToolsConfig::CreateDefault());
    // Opened before configuring and kept over the run, so a message from either step is caught.
    LogCapture log;
    Task<void> configure = module.ConfigureAsync(host, {});
    ASSERT_TRUE(configure.IsCompletedSuccessfully());
    EXPECT_TRUE(module.UsesDefaultUserInputService());
    EXPECT_TRUE(module.UsesDefaultAdsService());
    EXPECT_TRUE(module.UsesDefaultHapticService());
    // The screen manager comes later than the other defaults: it is absent after ConfigureAsync
    // and is registered during RunAsync.
    EXPECT_FALSE(ContainsAbstraction<app::IUIScreenManager>(host.container));
    Task<void> run = module.RunAsync(host, {});
    ASSERT_TRUE(run.IsCompletedSuccessfully());
    EXPECT_EQ(Registrations<app::IUIScreenManager>(host.container), 1u);
    EXPECT_EQ(ui::UIScreenLayout::ScreenManager(), GetService<app::IUIScreenManager>(host.container));
    EXPECT_EQ(ui::UIScreenLayout::Order(), ui::UIScreenConfig::DefaultOrder);
    EXPECT_EQ(ui::UIScreenLayout::PlaneDistance(), ui::UIScreenConfig::DefaultPlaneDistance);
    // No store id was configured: the review service says so.
    EXPECT_TRUE(log.Contains(services::AppReviewService::MissingAppIdMessage));
}

TEST_F(NimboToolsModuleTest, LoadSceneLoadsTheSceneNamedAfterTheScreenClass) {
    // The source answers to "Extra" alone, so a name that still carried its namespace, such as
    // "shop::Extra", would get no scene and the lookup at the end would return null.
    SceneManager::SetSceneSource([](const std::string& name) -> std::optional<nlohmann::json> {
        if (name != "Extra") return std::nullopt;
        return nlohmann::json{{"name", name}, {"objects", nlohmann::json::array()}};
    });
    // This state is not part of ResetGlobals, so the test clears it both before and after itself.
    LoadSceneActionExtensions::ResetForTests();
    auto builder = AppHost::CreateDefault();
    LoadScene<shop::Extra>(*builder, true);
    Task<void> run = builder->Build()->RunAsync({});
    // Frames are pumped here and not through RunHost, which allows two; loading the scene is given
    // three.
    Frames(3);
    EXPECT_TRUE(run.IsCompletedSuccessfully());
    EXPECT_NE(SceneManager::GetSceneByName("Extra"), nullptr);
    LoadSceneActionExtensions::ResetForTests();
}

}  // namespace
}  // namespace wf::app
