// The session object itself: its creation from the built-in template, life cycle, level load and running
// state, action queue and canvas. Its save subscriptions, resource reactions and task cards have files of
// their own.
#include "session/manager/GameSession.h"

#include <exception>
#include <string>
#include <utility>

#include "app/host/AppHost.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/Layout.h"
#include "scene/helpers/Helpers.h"
#include "scene/resources/SharedTemplates.h"
#include "services/ads/AdsService.h"
#include "services/analytics/AnalyticsHelper.h"
#include "session/camera/GameplayCamera.h"
#include "session/hud/CanvasGroupFade.h"
#include "session/input/Joystick.h"
#include "session/location/Location.h"
#include "session/manager/GameManager.h"
#include "session/manager/IWaterWorkerTimers.h"
#include "session/manager/SessionStoragePlaySession.h"
#include "session/manager/ShowGameUpdateInfoScreenAction.h"
#include "session/offers/SessionOffers.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveWorldMembers.h"
#include "ui/buttons/BundleOfferButtonModule.h"
#include "ui/hud/HudButtons.h"
#include "ui/hud/HudManager.h"
#include "ui/hud/UICamera.h"
#include "ui/prices/OfferButtonModule.h"

namespace wf::session {

namespace {

// The ads service when a host with one runs; null otherwise (tests, or a start-up without ads).
services::IAdsService* Ads() {
    // The host is checked first, so the ads service is not asked for at all without one. The
    // pointer returned does not own the service; callers use it at once and do not keep it.
    if (!app::AppHost::Instance()) return nullptr;
    return services::AdsService::Instance().get();
}

}  // namespace

GameSession::GameSession() : _offers(std::make_unique<SessionOffers>(*this)) {}
// Defined here and not in the header because destroying the unique_ptr to SessionOffers needs the
// complete type, which the header only forward-declares.
GameSession::~GameSession() = default;

GameSession* GameSession::Create() {
    const std::string name(kResourceName);
    auto asset = Resources::Load(name);
    if (!asset) {
        Debug::LogError("GameSession: the built-in resource \"" + name + "\" is missing");
        return nullptr;
    }
    GameObject* copy = nullptr;
    try {
        // The null parent puts the copy at the scene root. An exception from preparing the
        // template or from copying it ends here as a log line and a null result, so callers have
        // only null to check for.
        copy = Instantiate(*scene::SharedTemplate(name, std::move(asset->text)), nullptr);
    } catch (const std::exception& e) {
        Debug::LogError("GameSession: the built-in resource \"" + name + "\" cannot be used: " + e.what());
        return nullptr;
    }
    auto* session = copy ? copy->GetComponent<GameSession>() : nullptr;
    if (!session) {
        Debug::LogError("GameSession: the built-in resource \"" + name + "\" has no GameSession component");
        // Without this the copy would stay in the scene with no session to manage it.
        if (copy) Object::Destroy(copy);
    }
    return session;
}

void GameSession::Setup(Canvas* canvas, CanvasScaler* canvasScaler, RectTransform* transformRoot,
                        std::vector<CanvasGroup*> canvasGroups, Text* caveTimer,
                        GameSessionActionScheduler* scheduler, LevelResourceCountersHandler* counters) {
    _canvas.Reset(canvas);
    _canvasScaler.Reset(canvasScaler);
    _transformRoot.Reset(transformRoot);
    // Cleared first so that a second call replaces the groups instead of adding to them.
    _canvasGroups.clear();
    for (CanvasGroup* group : canvasGroups) _canvasGroups.emplace_back(group);
    _caveTimer.Reset(caveTimer);
    _gameSessionActionScheduler.Reset(scheduler);
    _levelResourceCountersHandler.Reset(counters);
}

// ---- life cycle ----

void GameSession::Awake() {
    if (_canvas) {
        if (ui::UICamera* uiCamera = ui::UICamera::Instance()) _canvas->SetWorldCamera(uiCamera->Camera());
    }
    // The HUD starts transparent and without input; it comes up through ShowUI when the session
    // starts running.
    SetCanvasGroupsAlpha(0);
    SetUpHudButtons();
    _analyticsRoutine = StartRoutine(AnalyticsSending());
    if (services::IAdsService* ads = Ads()) ads->ShowBanner();
}

void GameSession::OnDestroy() {
    // Uninstalls only its own object. If another session has installed its own by now, clearing
    // unconditionally would take that one away.
    if (_storagePlaySession && storage::ResourceStoragePlaySession::Current() == _storagePlaySession.get())
        storage::ResourceStoragePlaySession::Install(nullptr);
    // Tweens are found by the canvas group they are keyed on. They are killed here so that none
    // goes on changing a group that goes away with the HUD.
    for (const Ref<CanvasGroup>& group : _canvasGroups)
        if (group) Tweening::Kill(TweenId(group.Get()));
    for (ui::NimboButton* button : {_inventoryButton.Get(), _heroButton.Get(), _storeButton.Get(),
                                    _leaderboardButton.Get(), _seasonPassButton.Get(), _farmPassButton.Get()})
        if (CanvasGroup* group = button ? button->Group() : nullptr) Tweening::Kill(TweenId(group));
    if (CanvasGroup* shortcut = _homeFakeButton.Get()) Tweening::Kill(TweenId(shortcut));
    if (ui::OfferButtonModule* gems = _gemsOfferButton.Get())
        if (CanvasGroup* group = gems->GetCanvasGroup()) Tweening::Kill(TweenId(group));
}

// ---- level load and running state ----

void GameSession::OnLevelLoaded(const Parameters& parameters) {
    // Stored before anything else: the enemy level computation below reads the mode from it, and
    // the load handlers receive it.
    _sessionParameters = parameters;
    // The session is made before its level: a UI camera that came with the level draws the session's
    // canvas now, as it draws every screen, so that screens stack over the HUD rather than under it.
    if (_canvas && !_canvas->WorldCamera()) {
        if (ui::UICamera* uiCamera = ui::UICamera::Instance()) _canvas->SetWorldCamera(uiCamera->Camera());
    }
    _storagePlaySession = std::make_shared<SessionStoragePlaySession>(this);
    storage::ResourceStoragePlaySession::Install(_storagePlaySession);
    if (Joystick* joystick = Joystick::Instance()) {
        joystick->SetEnabled(true);
        GameManager* manager = GameManager::Instance();
        if (manager && manager->CurrentLevelName() == kIntroJoystickLevel)
            _introJoystickConnection = joystick->PointerDown.Connect([](bool pressed) {
                if (pressed) services::AnalyticsHelper::TrackIntroLevelJoystickTouched();
            });
    }
    if (RectTransform* battle = _battleButtonsRoot.Get()) {
        const Location* location = Location::Instance();
        // With no location the battle buttons are switched off.
        battle->GetGameObject().SetActive(location && (location->IsBattleZone() || location->IsRaidHub()));
    }
    if (_levelResourceCountersHandler) _levelResourceCountersHandler->Initialize();
    // Computed again even if EnemyLevelIndex was read earlier, since that value may rest on the
    // parameters held before this load.
    _enemyLevelIndex = ComputeEnemyLevelIndex();
    // Queued before SetLevelLoaded below, so the action is already waiting when the scheduler
    // learns that the level is there.
    if (GameManager* manager = GameManager::Instance();
        manager && manager->GameUpdateInfoScreen() && _gameSessionActionScheduler)
        _gameSessionActionScheduler->AddAction(
            std::make_shared<ShowGameUpdateInfoScreenAction>(manager->GameUpdateInfoScreen()));
    // Set before the event is raised: a handler that subscribes another one during the event then
    // has it called at once. Otherwise the new one would join a list that is cleared right after.
    _levelLoaded = true;
    LevelLoaded(_sessionParameters);
    // Each handler is owed one call, so the list is emptied, which also releases whatever the
    // handlers captured.
    LevelLoaded.Clear();
    if (_gameSessionActionScheduler) _gameSessionActionScheduler->SetLevelLoaded();
    // The water workers' timers are the level's own HUD, a layer above the session's canvas.
    auto* timers = FindObjectOfType<IWaterWorkerTimers>();
    // The interface is not itself a Component, hence the cast to the type the reference holds.
    // With no timers found the cast gives null and the reference is emptied.
    _waterWorkerTimerController.Reset(dynamic_cast<Component*>(timers));
    if (timers) timers->OnLevelLoaded();
}

void GameSession::SubscribeLevelLoaded(LevelLoadedHandler handler) {
    if (!handler) return;
    if (_levelLoaded) {
        handler(_sessionParameters);
        return;
    }
    LevelLoaded.Subscribe(std::move(handler));
}

void GameSession::SetIsRunning(bool value) {
    // Setting the same value again does nothing, so a repeated start neither shows the HUD again
    // nor raises OnRunning again.
    if (_isRunning == value) return;
    _isRunning = value;
    if (!value) return;
    ShowUI();
    // The order is flag, HUD, scheduler, event: listeners of OnRunning find IsRunning true and the
    // scheduler already told of the start.
    if (_gameSessionActionScheduler) _gameSessionActionScheduler->SetGameStarted();
    OnRunning();
}

void GameSession::RunLevel() {
    // Only this step ignores a repeat. The experience and tutorial steps below run at every call,
    // so the caller has to keep to one call per level.
    SetIsRunning(true);
    if (auto save = storage::SaveGroup<storage::SaveExperienceMembers>()) save->TryAddCaveCompleteXP();
    TryShowFirstQuestTutorial(false);
}

void GameSession::StopLevel() {
    _isRunning = false;
    // This form passes a time of 0, so the groups are hidden without a fade and stop taking input
    // immediately.
    SetCanvasGroupsAlpha(0);
    if (_hudHints) _hudHints->HideAll();
}

int GameSession::EnemyLevelIndex() {
    // An optional is used because 0 is a valid index. The value is kept until the next
    // OnLevelLoaded; neither SetSessionParameters nor a level gained by the player changes it in
    // between.
    if (!_enemyLevelIndex) _enemyLevelIndex = ComputeEnemyLevelIndex();
    return *_enemyLevelIndex;
}

int GameSession::ComputeEnemyLevelIndex() const {
    // A special raid has its own enemy level, by the special arena level reached; every other mode follows
    // the player's level.
    if (_sessionParameters.EnemyLevelMode == settings::EnemyLevelMode::SpecialRaid) {
        // If the settings or the world save are absent, the special raid falls through to the
        // player's level below.
        const auto* settings = settings::GameSettings::Instance();
        auto world = storage::SaveGroup<storage::SaveWorldMembers>();
        if (settings && world)
            return settings->GetSpecialRaidEnemyLevelIndex(world->SpecialArenaLevelIndex());
    }
    auto save = storage::SaveGroup<storage::SaveCoreMembers>();
    // The index counts from zero: player level 1 gives 0 and level 12 gives 11. Without a save the
    // result is 0, the same as for level 1.
    return save ? save->PlayerXPLevel() - 1 : 0;
}

// ---- the action queue ----

void GameSession::AddAction(GameSessionActionScheduler::ActionPtr action) {
    if (!_gameSessionActionScheduler) {
        Debug::LogError("GameSession: the session has no action scheduler; the action is dropped.");
        return;
    }
    _gameSessionActionScheduler->AddAction(std::move(action));
}

bool GameSession::HasGameSessionActions() const {
    return _gameSessionActionScheduler && _gameSessionActionScheduler->HasGameSessionActions();
}

void GameSession::LogActions() const {
    if (_gameSessionActionScheduler) _gameSessionActionScheduler->LogActions();
}

// ---- the canvas ----

void GameSession::SetCanvasVisible(bool visible) {
    if (_canvas) _canvas->SetEnabled(visible);
    if (_canvasScaler) _canvasScaler->SetEnabled(visible);
}

void GameSession::OptimizeRenderingForFullscreenPopup(bool value) {
    // Camera, HUD manager and session canvas are handled independently, so one that is absent does
    // not keep the others from switching.
    if (GameplayCamera* gameplayCamera = GameplayCamera::Instance())
        if (wf::Camera* camera = gameplayCamera->GetCamera()) camera->SetEnabled(!value);
    if (ui::HudManager* hud = ui::HudManager::GetInstanceOnScene<ui::HudManager>(true))
        hud->SetCanvasVisible(!value);
    SetCanvasVisible(!value);
    // Switching on leaves the time scale alone; a popup that pauses the game does that itself.
    // Switching off writes 1 whatever the scale was before, so a slowed or paused game resumes at
    // normal speed.
    if (!value) Time::SetTimeScale(1);
}

void GameSession::StopOptimizeRenderingForFullscreenPopup() {
    // A closing popup needs no pointer to the session. With no session the camera, HUD and time
    // scale stay as they are.
    if (GameSession* session = Instance()) session->OptimizeRenderingForFullscreenPopup(false);
}

void GameSession::ForceRecalculateTransforms() {
    // The rebuild happens within the call, so the caller can read the new positions straight
    // afterwards.
    if (_transformRoot) LayoutRebuilder::ForceRebuildLayoutImmediate(*_transformRoot);
}

void GameSession::ShowArenaTimer(bool show) {
    if (_caveTimer) _caveTimer->SetEnabled(show);
}

void GameSession::UpdateArenaTimer(TimeSpan timeLeft) {
    // The text is written whether or not the timer is showing, so ShowArenaTimer may come before
    // or after it.
    if (_caveTimer) scene::Helpers::SetTimerText(*_caveTimer, timeLeft);
}

void GameSession::SetCanvasGroupsAlpha(float alpha) {
    SetCanvasGroupsAlpha(alpha, 0);
}

void GameSession::SetCanvasGroupsAlpha(float alpha, float time) {
    for (const Ref<CanvasGroup>& group : _canvasGroups) {
        // An entry may be empty, for instance when its group was destroyed; the others still
        // change.
        if (!group) continue;
        FadeCanvasGroup(*group, alpha, time);
        // Input switches at once, not at the end of the fade: with alpha 1 over 0.2 seconds the
        // group takes input from the start, and with alpha 0 it stops before it has faded. A
        // partial alpha such as 0.5 counts as interactable.
        group->SetInteractable(alpha > 0);
    }
}

Routine GameSession::AnalyticsSending() {
    for (;;) {
        // The wait comes first, so nothing is sent until one full interval has passed. It runs on
        // real time, so a time scale of 0 behind a popup does not hold it up.
        co_await WaitForSecondsRealtime{SessionResourceAnalytics::SendIntervalSeconds};
        _analytics.SendAnalytics();
    }
}

}  // namespace wf::session

// The registered name is a string of its own, so renaming the class does not change it.
WF_COMPONENT(wf::session::GameSession, "GameSession");
