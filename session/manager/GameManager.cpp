/*
 * Drives a level from its saved name to a running session and back. A level change passes from
 * RestartLevel through ReloadLevel to ReloadLevelAsync, which stops, unloads and loads in turn;
 * Init enters the same path at LoadLevelAsync, and LoadLevelInternalAsync picks the scene and
 * falls back to the base level. These steps share the saved level name, the session reference and
 * the scene handle, with an empty handle meaning that no level scene is held. Init reads the
 * store, the makers and the start level, so they have to be set before it runs.
 */
#include "session/manager/GameManager.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "app/core/BootstrapLogger.h"
#include "app/core/Exceptions.h"
#include "app/core/NimboGameSettings.h"
#include "app/host/AppCancellationTokenSource.h"
#include "app/host/AppHost.h"
#include "app/host/TaskExtensions.h"
#include "app/save/NimboGameSaveData.h"
#include "content/game/AddressableHelper.h"
#include "content/service/AddressableService.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/system/Log.h"
#include "engine/system/Preferences.h"
#include "scene/lists/LevelFactorySet.h"
#include "services/ads/AdsService.h"
#include "services/gamepad/Controller.h"
#include "services/notifications/LocalNotificationsHelper.h"
#include "services/review/AppReviewServiceHelper.h"
#include "session/gameplay/GameplayData.h"
#include "session/input/GameInputActions.h"
#include "session/manager/GameSession.h"
#include "session/manager/ITutorialGameCamera.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SaveOfferMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "ui/hud/UICamera.h"

namespace wf::session {

namespace {

// The hook lives in a function-local static, built on first use, so the static setters can fill it
// before any GameManager exists. The reference returned is the slot itself: setters assign through
// it and callers test it before the call. The two functions below work the same way.
std::function<void()>& PurchaseBasedProgressHook() {
    static std::function<void()> hook;
    return hook;
}

std::function<void(const std::string&)>& LevelStoryHook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

std::shared_ptr<IWardrobeControllerMaker>& WardrobeControllerMakerSlot() {
    static std::shared_ptr<IWardrobeControllerMaker> maker;
    return maker;
}

void LogStartup(const char* line) {
    if (const auto& logger = app::BootstrapLogger::Current()) app::Log(*logger, line);
}

// The ads service when a host with one runs; null otherwise.
services::IAdsService* Ads() {
    // The host is tested first, so the service is not asked for when no host exists. Callers treat
    // null as "no ads" and skip the step.
    if (!app::AppHost::Instance()) return nullptr;
    return services::AdsService::Instance().get();
}

// Throws instead of returning null, so callers use the result unchecked. They keep the shared
// pointer in a local, which holds the service alive while they are suspended on one of its tasks.
std::shared_ptr<content::IAddressableService> RequiredContentService() {
    std::shared_ptr<content::IAddressableService> service =
        app::AppHost::Instance() ? content::AddressableService::Instance() : nullptr;
    if (!service) throw app::InvalidOperationException(content::kContentServiceNotRegistered);
    return service;
}

// The level scene, or the load's failure: a load that ended with a failed handle fails with its error
// and its handle is released.
Task<content::SceneHandle> LoadLevelSceneAsync(std::string levelName, CancellationToken cancellationToken) {
    Task<content::SceneHandle> load =
        content::AddressableHelper::LoadLevelAsync(levelName, cancellationToken);
    content::SceneHandle handle = co_await load;
    // Awaiting the load may end normally and still give a handle whose status is Failed, so the
    // status is checked as well as exceptions from the await.
    if (handle.IsValid() && handle.Status() == ContentStatus::Failed) {
        // The error is taken from the handle before the handle is released. When the handle
        // carries none, the generic error below names the level instead.
        std::exception_ptr error = handle.OperationException();
        RequiredContentService()->ReleaseOperationHandle(handle, false);
        if (error) std::rethrow_exception(error);
        throw std::runtime_error("The level \"" + levelName + "\" could not be loaded.");
    }
    co_return handle;
}

// Shared by Init and ReapplyGameSaveAndRestartLevel, as both need the live values built anew from
// the current save. Missing GameplayData is logged and does not stop the caller.
void InitializeGameplayData() {
    if (GameplayData* data = GameplayData::Instance()) {
        data->Initialize();
        return;
    }
    Debug::LogError("GameManager: the scenes hold no GameplayData; the live gameplay values stay unset.");
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares
// GameInputActions, and the unique_ptr holding it needs the complete type to delete it.
GameManager::GameManager() = default;
GameManager::~GameManager() = default;

void GameManager::Awake() {
    // Remembers the mask the UI camera starts with, which HideUI compares against and SetHideUI
    // restores. If no UI camera exists yet, the value stays empty and SetHideUI fills it on its
    // first use.
    if (Camera* camera = UiCamera()) _uiCullingMask = camera->CullingMask();
    // OnAnyPurchaseComplete is called by the purchase fulfilment (store/fulfilment), the last handler of
    // the purchase service's PurchaseProductComplete.
}

// ---- start-up ----

GameInputActions& GameManager::CreateInputActions() {
    // Built once: a later call, such as the one in Init for a manager that already made its map,
    // returns the same object and leaves its enabled state alone.
    if (!_inputActions) {
        _inputActions = std::make_unique<GameInputActions>();
        _inputActions->Enable();
        _inputActions->UIView().Enable();
        _inputActions->Player().Enable();
    }
    return *_inputActions;
}

Task<void> GameManager::Init(CancellationToken cancellationToken) {
    if (services::IAdsService* ads = Ads()) {
        _interstitialConnection = ads->InterstitialImpressionCompleted().Connect(
            [this](const services::IAdsImpressionResult& result) {
                OnInterstitialImpressionCompleted(result);
            });
    }
    if (_store) _store->InitSubscriptions();
    CreateInputActions();
    if (services::Controller* controller = services::Controller::Instance())
        controller->Init(_inputActions.get());
    if (const auto* game = app::NimboGameSettings<>::Instance(); game && game->IsDevelopmentBuild()) {
        _inputActions->Cheats().Enable();
        _debugOffersConnection = _inputActions->Cheats().OffersKey().performed.Connect(
            [this](const InputActionCallbackContext&) { AddDebugOffers(); });
    }

    LogStartup(kGameplayDataInitBegin);
    InitializeGameplayData();
    LogStartup(kGameplayDataInitEnd);

    auto save = storage::SaveGroup<storage::SaveLocationMembers>();
    // The starting money is granted on the first launch alone, and before the store manager and
    // the first level start, so both begin with the balance already set.
    if (save && storage::SaveGroup<app::NimboGameSaveData>()->IsFirstLaunch()) {
        if (auto settings = settings::GameSettings::Instance())
            storage::SaveGroup<storage::SaveStorageMembers>()->SetMoney(settings->StartingMoney(),
                                                                        StartingMoneyPlacement);
    }
    if (_store) _store->InitStoreManager();

    LogStartup(kResetIslandPositionBegin);
    if (save) save->ResetCurrentIslandPosition();
    LogStartup(kResetIslandPositionEnd);
    // Runs after the position reset so that the requested level wins over the one the reset
    // leaves. The exchange empties _startLevel, so the request counts once and later loads follow
    // the save.
    if (!_startLevel.empty()) SetCurrentLevelName(std::exchange(_startLevel, std::string()));

    // The tutorial layer projects world points with the camera of the 3D world.
    if (ITutorialGameCamera* tutorial = FindObjectOfType<ITutorialGameCamera>())
        tutorial->SetGameCamera(Camera::main());
    if (const auto& maker = WardrobeControllerMakerSlot(); maker && !_wardrobeController)
        _wardrobeController = maker->Make();
    if (_buildingsViewMaker && !_buildingsView) _buildingsView = _buildingsViewMaker->Make(*this);
    if (_gameEventsMaker && !_gameEvents) _gameEvents = _gameEventsMaker->Make(*this);

    LogStartup(kLoadLevelBegin);
    Parameters parameters;
    parameters.EnemyLevelMode = settings::EnemyLevelMode::Default;
    parameters.TransitionStyle = ui::SplashTransition::ViewStyle::Normal;
    // Start-up does not wait for a missing level's download. If the save names a level that is not
    // on the device, its download starts in the background and the base level opens now.
    parameters.GoToLevelIfNotDownloaded = true;
    Task<void> load = LoadLevelAsync(parameters, cancellationToken);
    co_await load;
    LogStartup(kLoadLevelEnd);

    SetSettingsButtonState();
    if (_store) _store->CheckDailyReward();
    // The start-up switches the cloud-save automatic sync on once this initialisation has completed, and
    // adds the update-info letter (mail sits above the session).
}

// ---- level lifecycle ----

Task<void> GameManager::LoadLevelAsync(Parameters parameters, CancellationToken cancellationToken) {
    // Player input stays off after the load as well; RunLevel turns it on again.
    if (_inputActions) _inputActions->Player().Disable();
    GameSession* session = GameSession::Create();
    _currentSession.Reset(session);
    scene::LevelFactorySet* factorySet = scene::LevelFactorySet::Create();
    // A Ref, not the raw pointer, because the load below suspends and the object may be destroyed
    // meanwhile; the Ref then tests false. The session is tested again after the load for the same
    // reason.
    Ref<scene::LevelFactorySet> factorySetRef(factorySet);

    std::exception_ptr failure;
    try {
        Task<void> load = LoadLevelInternalAsync(parameters, cancellationToken);
        co_await load;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // A session and factory set without a level would linger outside any level and be found as
        // the current ones: they go with the failed load.
        if (_currentSession) Object::Destroy(_currentSession->gameObject());
        if (factorySetRef) Object::Destroy(factorySetRef->gameObject());
        _currentSession.Reset(nullptr);
        std::rethrow_exception(failure);
    }

    Scene* scene = _levelSceneHandle ? _levelSceneHandle->Result().GetScene() : nullptr;
    if (!_currentSession) {
        if (factorySetRef) Object::Destroy(factorySetRef->gameObject());
        throw app::NullReferenceException(kSessionLostMessage);
    }
    if (scene) {
        SceneManager::MoveGameObjectToScene(_currentSession->gameObject(), scene);
        if (factorySetRef) SceneManager::MoveGameObjectToScene(factorySetRef->gameObject(), scene);
    }
    // The store hears the level's missions from their first start on.
    if (_store) _store->OnLevelLoaded();
    // The session handles the load before the manager's own event is raised, so listeners of
    // OnLevelLoaded meet a session that already knows its level. The story hook follows, and needs
    // a scene to name.
    _currentSession->OnLevelLoaded(parameters);
    OnLevelLoaded();
    if (const auto& story = LevelStoryHook(); story && scene) story(scene->Name());
    if (services::IAdsService* ads = Ads()) ads->ShowBanner();
}

// Makes at most two scene loads: the saved level, then the base level. For a saved "Farm" that is
// downloaded but damaged, the first load fails, the saved name becomes "Level" and that scene is
// loaded. If "Level" itself fails, there is nothing left to fall back on and the error goes to
// LoadLevelAsync, which removes the new session.
Task<void> GameManager::LoadLevelInternalAsync(Parameters parameters, CancellationToken cancellationToken) {
    // CurrentLevelName is also empty when no player save is loaded, so that case ends here too.
    if (CurrentLevelName().empty()) throw std::invalid_argument(kEmptyLevelNameMessage);

    if (parameters.GoToLevelIfNotDownloaded) {
        std::shared_ptr<content::IAddressableService> service = RequiredContentService();
        // A copy, since SetCurrentLevelName below changes the saved name while the original is
        // still needed for the download and the log.
        const std::string levelName = CurrentLevelName();
        bool downloaded = false;
        bool known = true;
        try {
            Task<bool> check = service->IsDownloadedAsync(levelName, cancellationToken);
            downloaded = co_await check;
        } catch (const OperationCanceledException&) {
            // A cancelled check says nothing about the level, so it is passed on and the saved
            // level name stays as it was.
            throw;
        } catch (...) {
            // A level no catalogue holds (a newer island from a cloud save, say) must not keep the player
            // out of the game: it is a failed load, landing on the base level.
            if (levelName == BaseLevelName) throw;
            Debug::LogError("GameManager: the level \"" + levelName + "\" cannot be had (" +
                            Debug::DescribeException(std::current_exception()) + "); loading \"" +
                            BaseLevelName + "\" instead.");
            known = false;
        }
        if (!known) {
            SetCurrentLevelName(BaseLevelName);
            _levelSceneHandle.reset();
        } else if (!downloaded) {
            content::DownloadOptions options;
            options.cancellationToken = cancellationToken;
            Task<void> download = service->DownloadAsync(levelName, std::move(options));
            // The download is not awaited: it goes on while the base level loads. The logger is
            // attached because no caller would otherwise see its failure.
            app::ApplyTaskExceptionLogger(download);
            SetCurrentLevelName(BaseLevelName);
            _levelSceneHandle.reset();
        }
    }

    Task<content::SceneHandle> load = LoadLevelSceneAsync(CurrentLevelName(), cancellationToken);
    std::exception_ptr failure;
    try {
        _levelSceneHandle = co_await load;
    } catch (...) {
        // The exception is kept and dealt with after the handler, because the fallback has to
        // await a second load and C++ does not allow co_await inside a catch block.
        failure = std::current_exception();
    }
    if (!failure) co_return;
    if (CurrentLevelName() == BaseLevelName) std::rethrow_exception(failure);
    // A level that cannot load (a damaged or mismatched bundle) lands the player on the base level; the
    // reason is said, or the player would simply find themselves elsewhere.
    Debug::LogError("GameManager: the level \"" + CurrentLevelName() + "\" failed to load (" +
                    Debug::DescribeException(failure) + "); loading \"" + BaseLevelName + "\" instead.");
    // This changes the save, so the next start also opens the base level. A failure of the second
    // load is not caught here and reaches the caller.
    SetCurrentLevelName(BaseLevelName);
    Task<content::SceneHandle> baseLoad = LoadLevelSceneAsync(CurrentLevelName(), cancellationToken);
    _levelSceneHandle = co_await baseLoad;
}

Task<void> GameManager::UnloadLevelAsync() {
    if (_levelSceneHandle) {
        std::shared_ptr<content::IAddressableService> service = RequiredContentService();
        // A local copy, so the unload keeps its own handle while this coroutine is suspended.
        const content::SceneHandle handle = *_levelSceneHandle;
        Task<content::SceneHandle> unload = service->UnloadSceneAsync(handle, true, nullptr);
        co_await unload;
    }
    // Cleared only once the unload has ended. If it throws, the manager still holds the session
    // and the handle.
    _currentSession.Reset(nullptr);
    _levelSceneHandle.reset();
}

Task<void> GameManager::ReloadLevelAsync(Parameters parameters, CancellationToken cancellationToken) {
    content::AddressableHelper::ReadLevelAhead(CurrentLevelName());
    // Held as a Ref because it is tested again after the unload and load, during which the HUD may
    // be destroyed. showSplash is decided once, so the splash is hidden only if this reload showed
    // it.
    Ref<GameHudManager> hud(HudManager());
    const bool showSplash = hud && parameters.TransitionStyle != ui::SplashTransition::ViewStyle::None;
    if (showSplash) {
        Task<void> show = hud->ShowTransitionSplashAsync(parameters.TransitionStyle, 0, cancellationToken);
        co_await show;
        // Raised while the old level is still loaded and not yet stopped, but already hidden by
        // the splash.
        OnTransitSplashFullCover();
    }
    // Has to come before the unload, which clears the session that StopLevel works on.
    StopLevel();
    Task<void> unload = UnloadLevelAsync();
    co_await unload;
    Task<void> load = LoadLevelAsync(parameters, cancellationToken);
    co_await load;
    if (showSplash && hud) {
        Task<void> hide = hud->HideTransitionSplashAsync(0, cancellationToken);
        co_await hide;
    }
}

void GameManager::ReloadLevel(Parameters parameters, std::function<void()> callback) {
    // The process-wide token is used because the caller does not wait for the reload and has no
    // token of its own to give.
    Task<void> reload = ReloadLevelAsync(parameters, app::AppCancellationTokenSource::GlobalToken());
    (void)app::ContinueInContextWith<void>(reload, [callback = std::move(callback)](const Task<void>& ended) {
        if (ended.IsFaulted()) Debug::LogException(ended.Exception());
        if (callback) callback();
    });
}

void GameManager::SetPurchaseBasedProgressHook(std::function<void()> hook) {
    // Replaces any earlier hook; an empty function removes it, since RestartLevel tests the hook
    // before calling it.
    PurchaseBasedProgressHook() = std::move(hook);
}

void GameManager::SetWardrobeControllerMaker(std::shared_ptr<IWardrobeControllerMaker> maker) {
    // Init is the one reader of this slot, so a maker set after Init has no effect.
    WardrobeControllerMakerSlot() = std::move(maker);
}

void GameManager::SetLevelStoryHook(std::function<void(const std::string&)> hook) {
    LevelStoryHook() = std::move(hook);
}

void GameManager::RestartLevel(Parameters parameters) {
    // Runs before the save below, so the progress it recomputes is part of what this restart
    // writes.
    if (const std::function<void()>& hook = PurchaseBasedProgressHook()) hook();
    // The next level's bundle is read on the worker pool while the save is written and the level is
    // torn down, rather than after, while its load waits.
    content::AddressableHelper::ReadLevelAhead(CurrentLevelName());
    storage::SaveSafely();
    ReloadLevel(parameters, [this] { SetSettingsButtonState(); });
}

void GameManager::ReapplyGameSaveAndRestartLevel() {
    services::AppReviewServiceHelper::ValidateReviewStatus();
    // The live values and the upgrade descriptors still reflect the replaced save, so they are
    // rebuilt before the restart loads a level that uses them.
    InitializeGameplayData();
    if (auto settings = settings::GameSettings::Instance()) settings->_ReapplyUpgradeDescriptorInstances();
    // The HUD's level progress bar and header resource counters re-read the save with the progression
    // HUD. The remote offers' syncs are held back until the restarted level's missions are loaded.
    if (GameSession* session = CurrentSession(); session && _remoteOffersHud)
        if (IRemoteOffersHud* remote = _remoteOffersHud->Attach(session->GetGameObject()))
            remote->SetSyncAllowed(false);
    Parameters parameters;
    parameters.EnemyLevelMode = settings::EnemyLevelMode::Default;
    parameters.TransitionStyle = ui::SplashTransition::ViewStyle::Normal;
    // The adopted save may name an island this device has not downloaded; the restart then opens
    // the base level and fetches the island in the background, as at start-up.
    parameters.GoToLevelIfNotDownloaded = true;
    RestartLevel(parameters);
}

void GameManager::StopLevel() {
    // A running level implies a live session, which is why the session is used below without a
    // test of its own.
    if (!IsLevelRunning()) return;
    if (_inputActions) _inputActions->Player().Disable();
    _currentSession->StopLevel();
}

// Counterpart of StopLevel, and does nothing while a level runs. It switches the settings button
// to its pause mode; StopLevel does not switch it back, which is left to SetSettingsButtonState
// after a load or restart.
void GameManager::RunLevel() {
    if (IsLevelRunning()) return;
    if (GameHudManager* hud = HudManager()) {
        hud->SetSettingsButtonMode(SettingsScreenMode::Pause);
        hud->UpdateSettingsButton();
    }
    if (_inputActions) _inputActions->Player().Enable();
    if (_currentSession) _currentSession->RunLevel();
}

void GameManager::SetSettingsButtonState() {
    if (GameHudManager* hud = HudManager()) {
        hud->SetSettingsButtonMode(SettingsScreenMode::Settings);
        hud->UpdateSettingsButton();
    }
}

// ---- handlers ----

void GameManager::OnAnyPurchaseComplete(bool succeeded) {
    if (!succeeded) return;
    // Started as a routine so the handler returns without waiting for the second save. Each
    // purchase has its own routine: purchases at 0 s and 4 s save at 0, 4, 10 and 14 s.
    StartRoutine(OnAnyPurchaseCompleteRoutine());
}

Routine GameManager::OnAnyPurchaseCompleteRoutine() {
    storage::SaveSafely();
    co_await WaitForSeconds{PurchaseSecondSaveDelay};
    storage::SaveSafely();
}

void GameManager::OnInterstitialImpressionCompleted(const services::IAdsImpressionResult& result) {
    if (!result.IsWatched()) return;
    // The count starts from 0, so the first watched interstitial gives 1. It is stored before the
    // session is told, and is kept in the preferences rather than the player save, so replacing
    // the save does not reset it.
    const int count = Preferences::GetInt(InterstitialImpressionsCountKey, 0) + 1;
    Preferences::SetInt(InterstitialImpressionsCountKey, count);
    if (GameSession* session = GameSession::Instance()) session->ShowNoAdsScreen(count);
}

void GameManager::OnApplicationPause(bool paused) {
    if (paused) {
        services::LocalNotificationsHelper::OnEnterBackground();
        return;
    }
    // The pause callback may come before Init has built the controller, hence the test.
    if (_gameEvents) _gameEvents->UpdateEvents();
    // Back from the background: a day may have passed for the daily VIP gift.
    if (_store) _store->CheckDailyReward();
}

// The development build's cheat: with the options key held, the offers key marks the test special offers
// as shown, so that they can be tried at once.
void GameManager::AddDebugOffers() {
    if (!_inputActions || !_inputActions->Cheats().OptionsKey().IsPressed()) return;
    auto offers = storage::SaveGroup<storage::SaveOfferMembers>();
    if (!offers) return;
    for (const char* id : kDebugOfferIds) offers->SpecialOfferWasShown(id);
    Debug::Log("Test offers was added!");
}

// ---- state ----

std::string GameManager::CurrentLevelName() const {
    auto save = storage::SaveGroup<storage::SaveLocationMembers>();
    return save ? save->CurrentLocation() : std::string();
}

void GameManager::SetCurrentLevelName(const std::string& value) {
    auto save = storage::SaveGroup<storage::SaveLocationMembers>();
    // Without a save the name has nowhere to live, so the call logs and changes nothing;
    // CurrentLevelName goes on returning an empty string.
    if (!save) {
        Debug::LogError("GameManager: no player save is loaded; the level name \"" + value +
                        "\" is not kept.");
        return;
    }
    if (save->CurrentLocation() != value) save->SetCurrentLocation(value);
}

bool GameManager::IsLevelRunning() const {
    return _currentSession && _currentSession->IsRunning();
}

std::string GameManager::LevelSceneName() const {
    // Asks the loaded scene, not the save. The two differ during a level change, when the save
    // already names the target while the old scene is still loaded.
    if (!_levelSceneHandle) return {};
    Scene* scene = _levelSceneHandle->Result().GetScene();
    return scene ? scene->Name() : std::string();
}

GameHudManager* GameManager::HudManager() const {
    if (_hudManager) return _hudManager.Get();
    return GameHudManager::Instance();
}

Camera* GameManager::UiCamera() const {
    ui::UICamera* uiCamera = ui::UICamera::Instance();
    return uiCamera ? uiCamera->Camera() : nullptr;
}

bool GameManager::HideUI() const {
    Camera* camera = UiCamera();
    // With a remembered mask of 32, hiding sets the camera to 0 and this returns true; restoring
    // 32 makes it false again. It is also false while there is no camera or no remembered mask.
    return camera && _uiCullingMask && camera->CullingMask() != *_uiCullingMask;
}

void GameManager::SetHideUI(bool hide) {
    Camera* camera = UiCamera();
    if (!camera) return;
    // Taken only while empty, and before the mask is overwritten. Reading it on every call would
    // let a second hide in a row remember 0, and showing the UI again would then draw nothing.
    if (!_uiCullingMask) _uiCullingMask = camera->CullingMask();
    camera->SetCullingMask(hide ? 0 : *_uiCullingMask);
}

}  // namespace wf::session

WF_COMPONENT(wf::session::GameManager, "GameManager");
