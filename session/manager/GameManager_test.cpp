/*
 * Runs a real GameManager on a stepped engine and checks what start-up, level loads, restarts,
 * purchases, ads, the offers cheat and resuming do to the save, the session and the HUD. The
 * fixture resets process-wide services, then builds a boot scene with gameplay data, a HUD and the
 * manager. A test that loads levels first calls StartWithLevels, which writes scenes and
 * catalogues to a temporary folder and starts the app host, and only then RunInit or Init. Nothing
 * advances by itself: tasks and background work move on when a helper ticks the engine. Results
 * are read back from the save, the current session, the captured log and the preferences.
 */
#include "session/manager/GameManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/BootstrapLogger.h"
#include "app/core/NimboGameSettings.h"
#include "app/host/AppHost.h"
#include "app/host/AppHostBuilder.h"
#include "app/host/AppHostBuilderExtensions.h"
#include "app/host/ServiceContainer.h"
#include "app/save/NimboGameSaveData.h"
#include "content/game/AddressableHelper.h"
#include "content/service/AddressableService.h"
#include "engine/content/ContentCatalog.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/Sha256.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/system/Application.h"
#include "engine/system/Files.h"
#include "engine/system/Log.h"
#include "engine/system/Preferences.h"
#include "engine/testing/EngineFixture.h"
#include "platform/corvkit/CorvKit.h"
#include "scene/lists/LevelFactorySet.h"
#include "services/ads/AdsService.h"
#include "services/ads/AdsTypes.h"
#include "session/gameplay/GameplayData.h"
#include "session/gameplay/testing/PlainGameplaySources.h"
#include "session/input/GameInputActions.h"
#include "session/input/Joystick.h"
#include "session/manager/ITutorialGameCamera.h"
#include "session/manager/SessionTestSupport.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveHomeMembers.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SaveOfferMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"

namespace wf::session {
namespace {

using ViewStyle = ui::SplashTransition::ViewStyle;

// Gives a fixed text for a task that did not fault, so a check on the message fails readably and
// the exception of a successful task is never read.
template <class T>
std::string FailureOf(const Task<T>& task) {
    return task.IsFaulted() ? wf::testing::ErrorMessage(task.Exception()) : std::string("<not faulted>");
}

// An ads service that only counts banners and lets a test raise the interstitial event.
struct FakeAds final : services::IAdsService {
    Event<const services::IAdsImpressionResult&> interstitials;
    Event<const services::IAdsImpressionResult&> rewarded;
    // Counts calls to ShowBanner. HideBanner does not take any away, so the number grows over
    // several level loads and suits a lower bound better than an exact check.
    int banners = 0;
    Event<const services::IAdsImpressionResult&>& InterstitialImpressionCompleted() override {
        return interstitials;
    }
    Event<const services::IAdsImpressionResult&>& RewardedVideoImpressionCompleted() override {
        return rewarded;
    }
    bool IsInterstitialAvailable(const std::string&) override { return false; }
    void ShowInterstitial(const std::string&, services::AdsImpressionCallback) override {}
    bool IsRewardedVideoAvailable(const std::string&) override { return false; }
    void ShowRewardedVideo(const std::string&, services::AdsImpressionCallback) override {}
    // A banner is reported as available while interstitials and rewarded videos are not, so banner
    // display can be tested without an ad being offered on the other two paths.
    bool IsBannerAvailable() override { return true; }
    void ShowBanner() override { ++banners; }
    void HideBanner() override {}
};

// Builds the smallest scene the tests need: one object named after the scene, so "Level" holds
// "LevelGround". A broken scene still has a name and can be listed in a catalogue; it fails when
// it is built, not when it is looked up.
nlohmann::json SceneDocument(const std::string& name, bool broken = false) {
    nlohmann::json object = {{"name", name + "Ground"}};
    // A layer past the engine's 32: the scene cannot be built.
    if (broken) object["layer"] = 99;
    // The explicit array keeps the single object a one-element list, whatever a bare brace list
    // would be turned into.
    return {{"name", name}, {"objects", nlohmann::json::array({object})}};
}

// A stepped engine whose content system offers embedded levels, and remote levels known from a
// catalogue cached by an earlier run whose server cannot be reached now: remote content is known but not
// downloaded, and downloading it fails.
class GameManagerTest : public wf::testing::EngineTest {
protected:
    // A loopback address, so the failing download never leaves the machine. StartWithLevels also
    // hashes this text to name the cache folder, so both uses must take the same string.
    static constexpr const char* kUnreachableServer = "http://127.0.0.1:9";

    // The order matters: the engine comes up first, then the process-wide services are cleared,
    // then the save is installed, and last the objects are created that work with them. The offers
    // cheat test calls TearDown and SetUp again inside its body, so the pair has to be repeatable.
    void SetUp() override {
        EngineTest::SetUp();
        ContentSystem::Reset();
        // The device reports a working network, so what goes wrong with remote content is the
        // server and not the connection.
        Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        app::AppHost::ResetForTests();
        content::AddressableService::ResetForTests();
        content::AddressableHelper::ResetForTests();
        services::AdsService::ResetForTests();
        platform::CorvKit::ResetForTests();
        app::BootstrapLogger::ResetForTests();
        // The settings an earlier test cached (or emptied) would decide the starting money.
        app::NimboGameSettings<>::ResetForTests();
        // The save gets its own subfolder of the temporary directory, next to the "embedded",
        // "remote" and "cache" folders that StartWithLevels writes.
        _save.Install(_data.Path() / "data");

        Scene* boot = SceneManager::CreateScene("Boot");
        // Boot is made active before the objects are created. The levels are scenes of their own,
        // and the tests go on using the manager after a level was unloaded.
        SceneManager::SetActiveScene(boot);
        GameObject* gameplay = GameObject::Create("GameplayData");
        gameplayData = gameplay->AddComponent<GameplayData>();
        auto sources = std::make_shared<PlainGameplaySources>();
        // The gameplay sources write into the same list as the handlers a test connects, so one
        // vector shows how the steps of start-up interleave.
        sources->order = &order;
        gameplayData->SetSources(sources);
        GameObject* hudObject = GameObject::Create("GameHud");
        hud = hudObject->AddComponent<GameHudManager>();
        manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
        manager->SetHudManager(hud);
    }

    // Undoes SetUp before the engine itself goes down. It must also cope with a test that has
    // already uninstalled the save or reset the content system.
    void TearDown() override {
        manager = nullptr;
        // The hook is static and a test's lambda reaches into the fixture through it, so left in
        // place it would refer to a destroyed fixture when the next test loads a level.
        GameManager::SetLevelStoryHook(nullptr);
        app::BootstrapLogger::ResetForTests();
        content::AddressableHelper::ResetForTests();
        content::AddressableService::ResetForTests();
        services::AdsService::ResetForTests();
        app::AppHost::ResetForTests();
        platform::CorvKit::ResetForTests();
        app::NimboGameSettings<>::ResetForTests();
        _save.Uninstall();
        ContentSystem::Reset();
        EngineTest::TearDown();
    }

    // Embedded: the base level "Level" (broken on request), "Level2" and "Broken"; remote: "Island".
    void StartWithLevels(bool brokenBase = false) {
        WriteScenes(
            false, "levels",
            {SceneDocument("Level", brokenBase), SceneDocument("Level2"), SceneDocument("Broken", true)});
        WriteScenes(true, "island", {SceneDocument("Island")});
        ContentSettings settings;
        settings.embeddedFolder = Folder(false);
        settings.remoteUrl = kUnreachableServer;
        settings.cacheFolder = _data.Path() / "cache";
        // The cached catalogue is found by folder name: "remote-" and the first 16 hex digits of
        // the SHA-256 of the server's address. With another name the content system would not pick
        // it up and "Island" would be unknown instead of known but not downloaded.
        const auto remoteCache =
            settings.cacheFolder / ("remote-" + Sha256::Hex(settings.remoteUrl).substr(0, 16));
        Files::CreateDirectories(remoteCache);
        // The catalogue is built from what lies in the folder, so the bundles have to be written
        // before this.
        Files::WriteAtomic(Folder(false) / ContentCatalog::kFileName,
                           ContentCatalog::Format(ContentCatalog::Build(Folder(false), "Embedded")));
        // Only the catalogue goes into the cache. The bundle it describes stays in the "remote"
        // folder, which is not given to the content system here, so the island's data is still
        // missing.
        Files::WriteAtomic(remoteCache / ContentCatalog::kFileName,
                           ContentCatalog::Format(ContentCatalog::Build(Folder(true), "Remote")));
        ContentSystem::Configure(settings);
        auto init = ContentSystem::InitializeAsync();
        ASSERT_TRUE(RunUntil([] { return ContentSystem::IsInitialized(); })) << "content did not initialise";

        auto builder = app::AppHost::CreateDefault();
        content::AddressableServiceModuleExtensions::AddAddressableService(
            *builder, &content::AddressableHelper::Configure);
        app::Run(*builder);
        // The service may not exist yet during the first frames, hence the null check before it is
        // asked whether it is ready. Without this wait Init could run against content that is not
        // usable yet.
        ASSERT_TRUE(RunUntil([] {
            auto service = content::AddressableService::Instance();
            return service && service->IsReady();
        }));
    }

    std::filesystem::path Folder(bool remote) const {
        return _data.Path() / (remote ? "remote" : "embedded");
    }

    // Writes one bundle as a JSON file holding a list of scenes. The catalogue does not follow by
    // itself: it has to be built after the last bundle of the folder is written.
    void WriteScenes(bool remote, const std::string& bundle, const std::vector<nlohmann::json>& scenes) {
        Files::CreateDirectories(Folder(remote) / ContentCatalog::kBundlesFolder);
        Files::WriteAtomic(Folder(remote) / ContentCatalog::kBundlesFolder / (bundle + ".json"),
                           nlohmann::json({{"scenes", scenes}}).dump());
    }

    // Checks before each tick and once more after the last, so a condition that already holds
    // costs no frame and one met by the final tick still counts. With maxFrames 1 that is check,
    // tick, check. The limit turns something that never happens into a failed expectation instead
    // of a hang.
    template <class Condition>
    static bool RunUntil(Condition condition, int maxFrames = 20000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            Engine::Tick();
        }
        return condition();
    }

    // A running start-up logger whose record the test reads.
    std::shared_ptr<app::BootstrapLogger> StartLogger() {
        // Must be called before RunInit, since the record covers what is logged while this logger
        // is current. TearDown resets the logger.
        app::BootstrapLoggerSettings settings;
        settings.SetDevReportingMode(app::BootstrapReportingMode::Summary);
        auto logger = std::make_shared<app::BootstrapLogger>(settings, true);
        app::BootstrapLogger::SetCurrent(logger);
        logger->Start();
        return logger;
    }

    // Completed includes faulted: true means the task has ended, not that it succeeded. Tests that
    // expect a failure wait with this and then read it through FailureOf.
    template <class T>
    bool Finish(const Task<T>& task) {
        return RunUntil([&] { return task.IsCompleted(); });
    }

    // For tests in which start-up must succeed. A fatal assertion leaves just this helper, so the
    // calling test still runs on after a failure here.
    void RunInit() {
        Task<void> init = manager->Init(CancellationToken());
        ASSERT_TRUE(Finish(init));
        ASSERT_FALSE(init.IsFaulted()) << FailureOf(init);
    }

    // A matching name alone is not enough: the session has to report its level as loaded and its
    // object must live in the scene of that name. That rules out a session left behind in another
    // scene. The null check comes first, so this can be polled while no session exists.
    bool LevelIsLoaded(const std::string& scene) {
        GameSession* session = manager->CurrentSession();
        return session && session->IsLevelLoaded() && manager->LevelSceneName() == scene &&
               session->gameObject()->GetScene() == SceneManager::GetSceneByName(scene);
    }

    GameplayData* gameplayData = nullptr;
    GameHudManager* hud = nullptr;
    GameManager* manager = nullptr;
    std::vector<std::string> order;
    testing::TestSave _save;

private:
    // Members are destroyed in reverse order, so this folder goes before _save does. TearDown has
    // uninstalled the save by then.
    wf::testing::TempDir _data;
};

TEST_F(GameManagerTest, InitRunsItsStepsInOrderAndMovesTheNewSessionIntoTheSavedLevel) {
    StartWithLevels();
    auto save = _save.Save();
    storage::testing::Locations(*save).SetCurrentLocation("Level2");
    // The placement is recorded with the event, so the list shows that the money came from the
    // first-launch grant and not from another source.
    auto money = storage::testing::Base(*save).CurrencyChanged.Connect(
        [&](int, int, int, const std::string& placement) { order.push_back("money " + placement); });
    auto loaded = manager->OnLevelLoaded.Connect([&] { order.push_back("level loaded"); });
    GameManager::SetLevelStoryHook([&](const std::string& scene) { order.push_back("story " + scene); });
    // Set to the opposite of what is expected at the end; otherwise the later check for Settings
    // could pass without Init touching the button.
    hud->SetSettingsButtonMode(SettingsScreenMode::Pause);
    auto logger = StartLogger();

    RunInit();

    EXPECT_EQ(order, (std::vector<std::string>{"gameplay data", "money starting_money", "level loaded",
                                               "story Level2"}))
        << "the level's story is asked for with the loaded scene's name after the level-loaded event";
    EXPECT_EQ(storage::testing::Base(*save).GetCurrency(static_cast<int>(storage::Currency::Money)),
              settings::GameSettings::Instance()->StartingMoney());
    const std::string& record = logger->SummaryText();
    std::size_t at = 0;
    for (const char* line : {GameManager::kGameplayDataInitBegin, GameManager::kGameplayDataInitEnd,
                             GameManager::kResetIslandPositionBegin, GameManager::kResetIslandPositionEnd,
                             GameManager::kLoadLevelBegin, GameManager::kLoadLevelEnd}) {
        SCOPED_TRACE(line);
        // Searching from one past the last hit makes the six lines appear in this order: a hit at
        // 40 starts the next search at 41. The "]: " in front and the line break behind match the
        // whole message, so a longer line that merely contains the text does not count.
        const std::size_t found = record.find(std::string("]: ") + line + "\n", at);
        ASSERT_NE(found, std::string::npos) << record;
        at = found + 1;
    }

    ASSERT_TRUE(LevelIsLoaded("Level2"));
    GameSession* session = manager->CurrentSession();
    EXPECT_EQ(session->SessionParameters(),
              (GameSession::Parameters{settings::EnemyLevelMode::Default, ViewStyle::Normal, true}));
    EXPECT_EQ(GameSession::Instance(), session);
    const auto roots = SceneManager::GetSceneByName("Level2")->GetRootGameObjects();
    EXPECT_TRUE(std::any_of(roots.begin(), roots.end(), [](GameObject* go) {
        return go->GetComponent<scene::LevelFactorySet>() != nullptr;
    })) << "the level factory set goes with the level";
    EXPECT_FALSE(manager->IsLevelRunning()) << "play starts with the first joystick move";
    EXPECT_EQ(hud->SettingsButtonMode(), SettingsScreenMode::Settings);

    // The input map is made and switched on whole; the level load switches its Player map off, and the
    // session's HUD joystick switches its own action on again.
    ASSERT_NE(manager->InputActions(), nullptr);
    // The UI and cheat maps must survive the level load, which turns off the player's map alone.
    EXPECT_TRUE(manager->InputActions()->UIView().enabled());
    EXPECT_TRUE(manager->InputActions()->Cheats().enabled());
    ASSERT_NE(Joystick::Instance(), nullptr);
    EXPECT_TRUE(manager->InputActions()->Player().Joystick().enabled());
}

TEST_F(GameManagerTest, OnlyTheFirstLaunchGetsTheStartingMoney) {
    StartWithLevels();
    // An amount is stored, saved and read back, so the save no longer counts as a first launch.
    // The 3 must then come through Init unchanged, neither replaced by the starting money nor
    // added to it.
    storage::testing::Storage(*_save.Save()).SetMoney(3, "quest");
    app::NimboGameSaveData::Save();
    _save.Reload();  // the next launch reads the stored save
    ASSERT_FALSE(storage::testing::Base(*_save.Save()).IsFirstLaunch());

    RunInit();

    EXPECT_EQ(storage::testing::Base(*_save.Save()).GetCurrency(static_cast<int>(storage::Currency::Money)),
              3);
    EXPECT_TRUE(LevelIsLoaded("Level"));
}

TEST_F(GameManagerTest, TheSavedLevelFallsBackToTheBaseLevelWhenMissingOrBroken) {
    StartWithLevels();
    struct Case {
        std::string saved;
        bool downloadsMeanwhile;
    };
    // The two ways to miss a saved level: "Island" is in a catalogue but its data is not on the
    // device, while "Broken" is on the device and cannot be built. Just the first gives something
    // to download.
    for (const Case& c : {Case{"Island", true}, Case{"Broken", false}}) {
        SCOPED_TRACE(c.saved);
        // The second pass starts with the session of the first, which has to go before Init loads
        // again.
        if (manager->CurrentSession()) {
            Task<void> unload = manager->UnloadLevelAsync();
            ASSERT_TRUE(Finish(unload));
        }
        storage::testing::Locations(*_save.Save()).SetCurrentLocation(c.saved);
        // Taken before Init, because the download may be requested during it; what counts is the
        // increase, not the total.
        const auto requestsBefore = ContentSystem::Diagnostics().requests;
        LogCapture log;

        RunInit();

        EXPECT_TRUE(LevelIsLoaded("Level"));
        EXPECT_EQ(manager->CurrentLevelName(), "Level");
        EXPECT_EQ(storage::testing::Locations(*_save.Save()).CurrentLocation(), "Level")
            << "the save follows the fallback";
        // The attempt must leave no half-built scene under the saved name.
        EXPECT_EQ(SceneManager::GetSceneByName(c.saved), nullptr);
        if (c.downloadsMeanwhile) {
            // The download runs beside start-up and may be requested after Init has completed, so
            // this ticks on until it shows.
            EXPECT_TRUE(RunUntil([&] { return ContentSystem::Diagnostics().requests > requestsBefore; }))
                << "the saved level's download was started in the background";
        } else {
            // A level that fails to load does not leave the player wondering why they are elsewhere.
            const auto errors = log.Messages(LogType::Error);
            EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const std::string& message) {
                return message.find("\"" + c.saved + "\" failed to load (") != std::string::npos &&
                       message.find("loading \"Level\" instead") != std::string::npos;
            })) << "no error names the broken level";
        }
    }
    const auto sessions = FindObjectsOfType<GameSession>(true);
    EXPECT_EQ(sessions.size(), 1u) << "each load replaces the session, a failed attempt leaves none behind";
}

// A save past the intro starts back on its last island, whatever level it was left in; a launch into a
// level starts there all the same, and the save follows.
TEST_F(GameManagerTest, AStartLevelIsLoadedInsteadOfTheLastIslandAContinuedSaveReturnsTo) {
    StartWithLevels();
    storage::testing::Home(*_save.Save()).SetIntroWasPassed(true);
    // An empty start level means none was asked for, so the continued save returns to "Level"
    // although "Level2" was stored. With "Level2" as start level the same save ends up in
    // "Level2".
    for (const std::string start : {"", "Level2"}) {
        SCOPED_TRACE("start level '" + start + "'");
        if (manager->CurrentSession()) {
            Task<void> unload = manager->UnloadLevelAsync();
            ASSERT_TRUE(Finish(unload));
        }
        // Written anew on each pass, since Init moves the saved location to the level it loaded.
        storage::testing::Locations(*_save.Save()).SetCurrentLocation("Level2");
        manager->SetStartLevel(start);

        RunInit();

        const std::string expected = start.empty() ? "Level" : start;
        EXPECT_TRUE(LevelIsLoaded(expected));
        EXPECT_EQ(storage::testing::Locations(*_save.Save()).CurrentLocation(), expected);
    }
}

// A cloud save from a newer version may name an island this device's catalogues do not hold: start-up
// lands on the base level and says why, every time, instead of failing for good.
TEST_F(GameManagerTest, ASavedLevelNoCatalogueHoldsFallsBackToTheBaseLevelAndIsLogged) {
    StartWithLevels();
    storage::testing::Locations(*_save.Save()).SetCurrentLocation("NewerIsland");
    const auto requestsBefore = ContentSystem::Diagnostics().requests;
    LogCapture log;

    RunInit();

    EXPECT_TRUE(LevelIsLoaded("Level"));
    EXPECT_EQ(storage::testing::Locations(*_save.Save()).CurrentLocation(), "Level");
    const auto errors = log.Messages(LogType::Error);
    // The two kinds of quotes tell the sources apart: double quotes hold the level name as the
    // manager reports it, single quotes come from the content system's own reason. Both must be in
    // one message.
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& message) {
        return message.find("\"NewerIsland\"") != std::string::npos &&
               message.find("'NewerIsland'") != std::string::npos;
    })) << "the error names the level and the content system's reason";
    // A few more frames give a download started late the chance to show up before the request
    // count is compared.
    Frames(10);
    EXPECT_EQ(ContentSystem::Diagnostics().requests, requestsBefore) << "nothing to download for it";

    // The base level itself unknown is no fallback: that failure ends start-up.
    Task<void> unload = manager->UnloadLevelAsync();
    ASSERT_TRUE(Finish(unload));
    // Starts the content system again with the island's folder as its only, embedded source.
    // "Level" is then in no catalogue, so the fallback has nothing to fall back to.
    ContentSystem::Reset();
    Files::WriteAtomic(Folder(true) / ContentCatalog::kFileName,
                       ContentCatalog::Format(ContentCatalog::Build(Folder(true), "IslandOnly")));
    ContentSettings islandOnly;
    islandOnly.embeddedFolder = Folder(true);
    ContentSystem::Configure(islandOnly);
    auto init = ContentSystem::InitializeAsync();
    ASSERT_TRUE(RunUntil([] { return ContentSystem::IsInitialized(); }));
    // Loads directly instead of through Init. The name comes from the save, which the first half
    // of the test left at "Level".
    Task<void> base = manager->LoadLevelAsync({settings::EnemyLevelMode::Default, ViewStyle::None, true},
                                              CancellationToken());
    ASSERT_TRUE(Finish(base));
    EXPECT_NE(FailureOf(base).find("'Level'"), std::string::npos) << FailureOf(base);
}

TEST_F(GameManagerTest, ABrokenBaseLevelOrNoLevelNameEndsInitWithTheFailure) {
    StartWithLevels(true);
    // Both the saved level and its fallback are broken. The final message names 'Level', which
    // shows that the fallback was tried and that its failure is the one reported.
    storage::testing::Locations(*_save.Save()).SetCurrentLocation("Broken");
    Task<void> broken = manager->Init(CancellationToken());
    ASSERT_TRUE(Finish(broken));
    EXPECT_NE(FailureOf(broken).find("'Level' could not be built"), std::string::npos) << FailureOf(broken);
    EXPECT_EQ(manager->CurrentSession(), nullptr);
    EXPECT_TRUE(FindObjectsOfType<GameSession>(true).empty()) << "no session outlives a failed load";

    _save.Uninstall();  // without a save there is no level name
    // No level name is set on the manager either, so the load has to end with its own message
    // before any content is asked for.
    Task<void> unnamed = manager->LoadLevelAsync({}, CancellationToken());
    ASSERT_TRUE(Finish(unnamed));
    EXPECT_EQ(FailureOf(unnamed), GameManager::kEmptyLevelNameMessage);
}

TEST_F(GameManagerTest, RestartsCoverTheReloadWithTheirSplashStyle) {
    StartWithLevels();
    storage::testing::Locations(*_save.Save()).SetCurrentLocation("Level2");
    RunInit();
    struct Case {
        ViewStyle style;
        int covers;
    };
    // No splash means no cover event; each of the two visible styles must raise it exactly once.
    for (const Case& c : {Case{ViewStyle::None, 0}, Case{ViewStyle::Normal, 1}, Case{ViewStyle::Raid, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.style));
        manager->RunLevel();
        ASSERT_TRUE(manager->IsLevelRunning());
        // A reference that turns false once the session is destroyed, so the old session's end can
        // be checked without touching a dead object.
        Ref<GameSession> previous(manager->CurrentSession());
        std::vector<bool> runningAtCover;
        auto cover = manager->OnTransitSplashFullCover.Connect([&] {
            // Records the state at the moment of the event: the level must still be running and
            // the session still the old one, so a listener can act before anything is torn down.
            runningAtCover.push_back(manager->IsLevelRunning() &&
                                     manager->CurrentSession() == previous.Get());
        });
        storage::testing::Storage(*_save.Save()).SetMoney(static_cast<int>(c.style) + 10, "quest");

        manager->SetCurrentLevelName("Level");
        manager->RestartLevel({settings::EnemyLevelMode::Default, c.style, false});
        // Checked straight after the call with no tick between, so the save has to be written
        // within RestartLevel and not by a later frame.
        EXPECT_EQ(_save.StoredMoney(), static_cast<int>(c.style) + 10) << "the save is written first";
        // The name check alone could hold before the restart has finished. RunLevel put the button
        // on Pause, so its return to Settings marks the new level as ready.
        ASSERT_TRUE(RunUntil([&] {
            return LevelIsLoaded("Level") && hud->SettingsButtonMode() == SettingsScreenMode::Settings;
        }));

        // Compares number and content at once: 0 covers expect an empty list, 1 cover expects a
        // single true. An extra event or one raised too late fails alike.
        EXPECT_EQ(runningAtCover, std::vector<bool>(c.covers, true))
            << "raised once the splash covers the screen, before the level stops";
        EXPECT_FALSE(previous) << "the old session went with its scene";
        EXPECT_EQ(SceneManager::GetSceneByName("Level2"), nullptr);
        EXPECT_EQ(manager->CurrentSession()->SessionParameters().TransitionStyle, c.style);
        // Goes back to "Level2" without a splash, so the next style also starts from another scene
        // than the one it restarts into.
        manager->SetCurrentLevelName("Level2");
        manager->RestartLevel({settings::EnemyLevelMode::Default, ViewStyle::None, false});
        ASSERT_TRUE(RunUntil([&] { return LevelIsLoaded("Level2"); }));
    }
}

TEST_F(GameManagerTest, ARestartStoresThePurchaseBasedProgressBeforeTheSaveIsWritten) {
    StartWithLevels();
    RunInit();
    // The installed recomputation stands for the island set's; it writes into the save.
    GameManager::SetPurchaseBasedProgressHook(
        [this] { storage::testing::Storage(*_save.Save()).SetMoney(77, "quest"); });
    manager->SetCurrentLevelName("Level");
    manager->RestartLevel({settings::EnemyLevelMode::Default, ViewStyle::None, false});
    // Can be removed right after the call because RestartLevel runs it before returning. It has to
    // be, since it is static and captures this fixture.
    GameManager::SetPurchaseBasedProgressHook(nullptr);
    EXPECT_EQ(_save.StoredMoney(), 77);
    ASSERT_TRUE(RunUntil([&] { return LevelIsLoaded("Level"); }));
}

TEST_F(GameManagerTest, StopAndRunActOnlyAcrossTheRunningState) {
    StartWithLevels();
    RunInit();
    GameSession* session = manager->CurrentSession();
    ASSERT_NE(session, nullptr);
    int runs = 0;
    auto running = session->OnRunning.Connect([&] { ++runs; });

    manager->StopLevel();  // loaded, not running: nothing to stop
    EXPECT_FALSE(manager->IsLevelRunning());

    // Switched off by hand so the next check shows that RunLevel enables steering, whatever state
    // start-up left the map in.
    manager->InputActions()->Player().Disable();  // as the level's load leaves it
    manager->RunLevel();
    EXPECT_TRUE(manager->InputActions()->Player().enabled()) << "a running level takes steering";
    // Running a level that already runs changes nothing: the count of running events stays at 1.
    manager->RunLevel();
    EXPECT_TRUE(manager->IsLevelRunning());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(hud->SettingsButtonMode(), SettingsScreenMode::Pause);

    manager->StopLevel();
    EXPECT_FALSE(manager->IsLevelRunning());
    EXPECT_FALSE(session->IsRunning());
    EXPECT_EQ(runs, 1) << "stopping raises nothing";
    EXPECT_FALSE(manager->InputActions()->Player().enabled()) << "a stopped level takes no steering";
}

// Needs no level or app host. At 60 frames a second the first purchase is due again at frame 600
// and the second, made at frame 180, at frame 780. The money is changed in between without saving,
// so the stored amount shows which delayed save has run.
TEST_F(GameManagerTest, ASuccessfulPurchaseSavesAtOnceAndAgainTenGameSecondsLater) {
    auto save = _save.Save();
    const int framesPerSecond = 60;
    storage::testing::Storage(*save).SetMoney(1, "quest");
    manager->OnAnyPurchaseComplete(true);
    EXPECT_EQ(_save.StoredMoney(), 1);

    Frames(3 * framesPerSecond);
    storage::testing::Storage(*save).SetMoney(2, "quest");
    manager->OnAnyPurchaseComplete(true);  // a second routine of its own
    EXPECT_EQ(_save.StoredMoney(), 2);

    storage::testing::Storage(*save).SetMoney(3, "quest");
    manager->OnAnyPurchaseComplete(false);  // a failed purchase saves nothing
    // Frame 540, or 9 seconds: the 3 is in the save but not yet stored, since neither the failed
    // purchase nor a delayed save has written it.
    Frames(6 * framesPerSecond);
    EXPECT_EQ(_save.StoredMoney(), 2);
    // Frame 602, just past the first purchase's 600. The two extra frames allow for the routine
    // resuming a little after its time.
    Frames(framesPerSecond + 2);  // the first purchase's 10 s are over
    EXPECT_EQ(_save.StoredMoney(), 3);

    storage::testing::Storage(*save).SetMoney(4, "quest");
    // Frame 722: the first purchase's save does not repeat, and the second's is not due before
    // 780.
    Frames(2 * framesPerSecond);
    EXPECT_EQ(_save.StoredMoney(), 3);
    // Frame 784, past 780. The second purchase kept its own timer instead of sharing or restarting
    // the first one.
    Frames(framesPerSecond + 2);
    EXPECT_EQ(_save.StoredMoney(), 4);
}

TEST_F(GameManagerTest, InitListensOnceToTheAdsServiceAndShowsTheBannerWithTheLevel) {
    StartWithLevels();
    auto ads = std::make_shared<FakeAds>();
    // Bound after StartWithLevels, which runs the host that owns the container, and before
    // RunInit, which looks the service up.
    app::CreateService<FakeAds>(app::AppHost::ServiceContainer(), ads)
        .BindTo<services::IAdsService>()
        .AsSingleton();
    RunInit();
    EXPECT_GE(ads->banners, 1);
    Task<void> unload = manager->UnloadLevelAsync();
    ASSERT_TRUE(Finish(unload));
    RunInit();  // initialising again must not count twice

    // One watched and one unwatched ad after two Inits must give 1. A second subscription would
    // count the watched one twice and give 2.
    ads->interstitials(services::AdsImpressionResult(true));
    ads->interstitials(services::AdsImpressionResult(false));
    EXPECT_EQ(Preferences::GetInt(GameManager::InterstitialImpressionsCountKey), 1);
}

TEST_F(GameManagerTest, WatchedInterstitialsAreCountedInThePreferencesWithoutASession) {
    ASSERT_EQ(manager->CurrentSession(), nullptr);
    // Starts above zero to show that the stored count is carried on: 4 becomes 5 with the first
    // watched ad, stays 5 for the unwatched and the failed one, and ends at 6.
    Preferences::SetInt(GameManager::InterstitialImpressionsCountKey, 4);
    struct Case {
        services::AdsImpressionResult result;
        int count;
    };
    const Case cases[] = {
        {services::AdsImpressionResult(true), 5},
        {services::AdsImpressionResult(false), 5},
        {services::AdsImpressionResult(services::AdsImpressionResultCode::Failed), 5},
        {services::AdsImpressionResult(true), 6},
    };
    for (const Case& c : cases) {
        manager->OnInterstitialImpressionCompleted(c.result);
        EXPECT_EQ(Preferences::GetInt(GameManager::InterstitialImpressionsCountKey), c.count)
            << c.result.ToString();
    }
}

}  // namespace
}  // namespace wf::session

namespace wf::session {
namespace {

// The development build's cheat: the offers key with the options key held marks the 53 test special
// offers as shown, once each, and says so; without the options key, or in a build for players, nothing.
TEST_F(GameManagerTest, TheDevelopmentBuildsOffersCheatMarksTheTestOffersShownOnlyWithTheOptionsKeyHeld) {
    for (const bool development : {false, true}) {
        SCOPED_TRACE(development ? "development build" : "players' build");
        // The test framework has already run SetUp, so the fixture is taken down and rebuilt to
        // give each build kind a fresh save and settings. The framework's own TearDown then
        // matches the last SetUp.
        TearDown();
        SetUp();
        // Has to follow SetUp, which resets these settings, and comes before the host and Init
        // start.
        app::NimboGameSettings<>::Instance()->SetIsDevelopmentBuild(development);
        StartWithLevels();
        RunInit();
        auto offers = storage::SaveGroup<storage::SaveOfferMembers>();
        ASSERT_TRUE(offers);
        const std::size_t before = offers->SpecialOffersWereShown().size();
        LogCapture capture;

        InputSystem::PressControl("<Keyboard>/i");
        Engine::Tick();
        EXPECT_EQ(offers->SpecialOffersWereShown().size(), before) << "the options key is not held";

        // Held down over the next frames until the release below, so the offers key is pressed in
        // a frame in which the options key is already down.
        InputSystem::PressDown("<Keyboard>/alt");
        Engine::Tick();
        InputSystem::PressControl("<Keyboard>/i");
        Engine::Tick();
        InputSystem::Release("<Keyboard>/alt");
        Engine::Tick();
        const std::vector<std::string>& shown = offers->SpecialOffersWereShown();
        if (!development) {
            EXPECT_EQ(shown.size(), before);
            continue;
        }
        // The new offers are appended behind those already there, so the first of them sits at
        // index before and the last at the end.
        ASSERT_EQ(shown.size(), before + 53);
        EXPECT_EQ(shown[before], "coneoffer");
        EXPECT_EQ(shown.back(), "ratatouilleoffer");
        const std::vector<std::string> logged = capture.Messages(LogType::Log);
        // The message comes once for the whole batch, not once per offer.
        EXPECT_EQ(std::count(logged.begin(), logged.end(), "Test offers was added!"), 1);
    }
}

// The start-up hands the tutorial layer the camera of the 3D world, and each return from the background
// asks the store for the daily VIP gift (going to the background asks nothing).
class TutorialCameraSpy final : public Component, public ITutorialGameCamera {
public:
    void SetGameCamera(Camera* camera) override {
        given = camera;
        ++calls;
    }
    Camera* given = nullptr;
    int calls = 0;
};

class CountingStore final : public IGameStore {
public:
    void InitSubscriptions() override {}
    void InitStoreManager() override {}
    void OnLevelLoaded() override {}
    // The one call that is counted; the other methods are empty so that a level can load without a
    // real store.
    void CheckDailyReward() override { ++dailyChecks; }
    Event<bool>& SubscriptionStateChanged() override { return subscription; }
    Event<bool, bool>& FarmPassStateChanged() override { return farmPass; }
    bool HaveInterestingFarmPassMissions() const override { return false; }
    int dailyChecks = 0;
    // Members, because the accessors hand out references: they stay valid as long as the store
    // does.
    Event<bool> subscription;
    Event<bool, bool> farmPass;
};

TEST_F(GameManagerTest, InitGivesTheTutorialLayerTheMainCameraAndAResumeChecksTheDailyGift) {
    StartWithLevels();
    GameObject* cameraObject = GameObject::Create("Main Camera");
    // Init finds the main camera by this tag, so it has to be set before RunInit.
    cameraObject->SetTag("MainCamera");
    Camera* camera = cameraObject->AddComponent<Camera>();
    // The spy is never handed to the manager; it only has to exist in the scene before Init looks
    // for the tutorial layer.
    auto* tutorial = GameObject::Create("Tutorial")->AddComponent<TutorialCameraSpy>();
    auto store = std::make_shared<CountingStore>();
    manager->SetGameStore(store);
    RunInit();
    EXPECT_EQ(tutorial->calls, 1);
    EXPECT_EQ(tutorial->given, camera);
    // The level load already asked once, so the checks on pausing and resuming compare against
    // this number.
    const int afterInit = store->dailyChecks;
    EXPECT_EQ(afterInit, 1) << "once the first level is in";

    Application::SimulatePause(true);
    Engine::Tick();
    EXPECT_EQ(store->dailyChecks, afterInit);
    Application::SimulatePause(false);
    Engine::Tick();
    EXPECT_EQ(store->dailyChecks, afterInit + 1);
}

}  // namespace
}  // namespace wf::session
