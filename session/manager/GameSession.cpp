#include "session/manager/GameSession.h"

#include <exception>
#include <string>
#include <utility>

#include "app/host/TaskExtensions.h"
#include "content/game/AddressableHelper.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/Layout.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "scene/helpers/Helpers.h"
#include "services/ads/AdsService.h"
#include "session/location/Location.h"
#include "session/manager/RegisterSessionManagerComponents.h"
#include "session/manager/SessionStoragePlaySession.h"
#include "settings/ContentDownloadSettings.h"
#include "settings/GameSettings.h"
#include "settings/LevelSettings.h"
#include "storage/save/GameSaveData.h"
#include "ui/hud/UICamera.h"

namespace wf::session {

namespace {

using settings::ResourceType;

// The ads service when a host with one runs; null otherwise (tests, or a start-up without ads).
services::IAdsService* Ads() {
    if (!app::AppHost::Instance()) return nullptr;
    return services::AdsService::Instance().get();
}

}  // namespace

GameSession::GameSession() = default;
GameSession::~GameSession() = default;

GameSession* GameSession::Create() {
    RegisterSessionManagerComponents();
    const std::string name(kResourceName);
    auto asset = Resources::Load(name);
    if (!asset) {
        Debug::LogError("GameSession: the built-in resource \"" + name + "\" is missing");
        return nullptr;
    }
    GameObject* copy = nullptr;
    try {
        copy = Instantiate(Template::Parse(asset->text, name), nullptr);
    } catch (const std::exception& e) {
        Debug::LogError("GameSession: the built-in resource \"" + name + "\" cannot be used: " + e.what());
        return nullptr;
    }
    auto* session = copy ? copy->GetComponent<GameSession>() : nullptr;
    if (!session) {
        Debug::LogError("GameSession: the built-in resource \"" + name + "\" has no GameSession component");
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
    _canvasGroups.clear();
    for (CanvasGroup* group : canvasGroups) _canvasGroups.emplace_back(group);
    _caveTimer.Reset(caveTimer);
    _gameSessionActionScheduler.Reset(scheduler);
    _levelResourceCountersHandler.Reset(counters);
}

// ---- life cycle ----

void GameSession::Awake() {
    // The store's availability (StoreScreen.CanBeShown and the mission-completed re-check) joins with
    // the store screens.
    if (_canvas) {
        if (ui::UICamera* uiCamera = ui::UICamera::Instance()) _canvas->SetWorldCamera(uiCamera->Camera());
    }
    SetCanvasGroupsAlpha(0);
    // The HUD buttons (inventory, hero, store, leaderboard, passes, free-or-paid offer), the home
    // options of the level's canvas settings and the banner offset join with the session HUD.
    // The gems offer button, its countdown and the remote offers join with the session offers.
    _analyticsRoutine = StartRoutine(AnalyticsSending());
    if (services::IAdsService* ads = Ads()) ads->ShowBanner();
    // The timed IAP offer button and the farm-pass badge join with the session HUD.
}

void GameSession::OnEnable() {
    auto save = storage::GameSaveData::Instance();
    if (!save) {
        Debug::LogError("GameSession: no player save is loaded; the session follows no resource changes.");
        return;
    }
    _subscribedSave = save;
    // The free-or-paid offer, inventory and store subscriptions join with the session HUD.
    _resourceSubscription = save->SubscribeResourceUpdatedEvent(
        kPlayerStorage, [this](ResourceType type, int amount, int previous, const std::string& placement) {
            OnResourceUpdated(type, amount, previous, placement);
        });
    _currencyConnection = save->CurrencyChanged.Connect(
        [this](int currency, int total, int diff, const std::string& placement) {
            _analytics.OnCurrencyChanged(currency, total, diff, placement);
        });
    // The gems purchase ending the HUD gems offer joins with the session offers.
    _tutorialConnection = save->TutorialCompleted.Connect([this](const std::string&) {
        DownloadContentIfRequired();
        // The bundle offer of a completed mission joins with the session offers.
    });
    _currentQuestConnection = save->CurrentQuestChanged.Connect([this] {
        auto current = _subscribedSave.lock();
        if (current && current->CurrentQuest().empty()) HideQuestCard();
    });
    save->IslandNameUpdateEvent();
    save->FlagUpdateEvent();
    _analytics.BuildResourceCaches();
    DownloadContentIfRequired();
}

void GameSession::OnDisable() {
    if (auto save = _subscribedSave.lock(); save && _resourceSubscription != 0)
        save->UnsubscribeResourceUpdatedEvent(kPlayerStorage, _resourceSubscription);
    _resourceSubscription = 0;
    _subscribedSave.reset();
    _currencyConnection.Disconnect();
    _tutorialConnection.Disconnect();
    _currentQuestConnection.Disconnect();
    _analytics.SendAnalytics();
}

void GameSession::OnDestroy() {
    if (_storagePlaySession && storage::ResourceStoragePlaySession::Current() == _storagePlaySession.get())
        storage::ResourceStoragePlaySession::Install(nullptr);
    for (const Ref<CanvasGroup>& group : _canvasGroups)
        if (group) Tweening::Kill(TweenId(group.Get()));
}

// ---- level load and running state ----

void GameSession::OnLevelLoaded(const Parameters& parameters) {
    _sessionParameters = parameters;
    // The session is made before its level: a UI camera that came with the level draws the session's
    // canvas now, as it draws every screen, so that screens stack over the HUD rather than under it.
    if (_canvas && !_canvas->WorldCamera()) {
        if (ui::UICamera* uiCamera = ui::UICamera::Instance()) _canvas->SetWorldCamera(uiCamera->Camera());
    }
    _storagePlaySession = std::make_shared<SessionStoragePlaySession>(this);
    storage::ResourceStoragePlaySession::Install(_storagePlaySession);
    // The joystick, the battle buttons of battle zones and raid hubs, and the intro level's joystick
    // report join with the player's controls and the level controller.
    if (_levelResourceCountersHandler) _levelResourceCountersHandler->Initialize();
    _enemyLevelIndex = ComputeEnemyLevelIndex();
    // The game-update notice (ShowGameUpdateInfoScreenAction) joins with the shell screens.
    _levelLoaded = true;
    LevelLoaded(_sessionParameters);
    LevelLoaded.Clear();
    if (_gameSessionActionScheduler) _gameSessionActionScheduler->SetLevelLoaded();
    // The water worker timers learn of the load with the water zones.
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
    if (_isRunning == value) return;
    _isRunning = value;
    if (!value) return;
    ShowUI();
    if (_gameSessionActionScheduler) _gameSessionActionScheduler->SetGameStarted();
    OnRunning();
}

void GameSession::RunLevel() {
    SetIsRunning(true);
    if (auto save = storage::GameSaveData::Instance()) save->TryAddCaveCompleteXP();
    // The available-quests hint of a running level joins with the session HUD.
}

void GameSession::StopLevel() {
    _isRunning = false;
    SetCanvasGroupsAlpha(0);
    // Hiding every tutorial hint (TutorialController.HideAll) joins with the tutorial.
}

int GameSession::EnemyLevelIndex() {
    if (!_enemyLevelIndex) _enemyLevelIndex = ComputeEnemyLevelIndex();
    return *_enemyLevelIndex;
}

int GameSession::ComputeEnemyLevelIndex() const {
    // A special raid's own enemy level (GameSettings.GetSpecialRaidEnemyLevelIndex of the save's special
    // arena level) joins with the raids; until then every mode follows the player's level.
    auto save = storage::GameSaveData::Instance();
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

void GameSession::ForceRecalculateTransforms() {
    if (_transformRoot) LayoutRebuilder::ForceRebuildLayoutImmediate(*_transformRoot);
}

void GameSession::ShowArenaTimer(bool show) {
    if (_caveTimer) _caveTimer->SetEnabled(show);
}

void GameSession::UpdateArenaTimer(TimeSpan timeLeft) {
    if (_caveTimer) scene::Helpers::SetTimerText(*_caveTimer, timeLeft);
}

void GameSession::SetCanvasGroupsAlpha(float alpha) {
    for (const Ref<CanvasGroup>& group : _canvasGroups) {
        if (!group) continue;
        group->SetAlpha(alpha);
        group->SetInteractable(alpha >= 1.0f);
    }
}

// ---- reactions to the player's resources ----

void GameSession::OnResourceUpdated(ResourceType type, int amount, int previousValue,
                                    const std::string& placement) {
    const int change = amount - previousValue;
    if (change > 0)
        if (scene::FeedbacksLibrary* feedbacks = scene::FeedbacksLibrary::Instance())
            feedbacks->PlayCollectResource(type);
    auto save = storage::GameSaveData::Instance();
    switch (type) {
        case ResourceType::SpecialMap:
            // Marking the first unopened mystery island joins with the islands map settings.
            break;
        case ResourceType::SpecialMapPart:
            if (change > 0 && amount >= MapPartsPerMap && save) {
                const int maps = amount / MapPartsPerMap;
                save->RemoveResource(kPlayerStorage, ResourceType::SpecialMapPart, MapPartsPerMap * maps,
                                     placement);
                save->AddResource(kPlayerStorage, ResourceType::SpecialMap, maps, placement, true);
            }
            // The mystery map screen that follows joins with the shell screens.
            break;
        case ResourceType::Diamond:
            if (save && !save->CollectDiamondTutorial().empty())
                save->SetTutorialCollectDiamondCounter(save->TutorialCollectDiamondCounter() + 1);
            break;
        default:
            break;
    }
    // The offer blockers of resources with a special unlock join with the store settings.
    _analytics.OnPlayerResourceUpdated(type, amount, previousValue, placement);
    // The monument upgrade that a fossil completes joins with the monuments.
}

void GameSession::DownloadContentIfRequired() {
    auto settings = settings::GameSettings::Instance();
    auto save = storage::GameSaveData::Instance();
    if (!settings || !save) return;
    for (const settings::ContentDownloadTrigger& trigger : settings->GetContentDownloadTriggers()) {
        if (!save->IsMissionCompleted(trigger.Mission())) continue;
        const std::string key = trigger.Key();
        Task<bool> download = content::AddressableHelper::TryDownloadAsync(key);
        (void)download.ContinueWith([key](const Task<bool>& ended) {
            if (ended.IsFaulted()) {
                Debug::LogError("GameSession: the download of \"" + key + "\" failed.");
                Debug::LogException(ended.Exception());
            } else if (!ended.IsCanceled() && !ended.Result()) {
                Debug::LogWarning("GameSession: the content \"" + key + "\" could not be downloaded.");
            }
        });
    }
}

Routine GameSession::AnalyticsSending() {
    for (;;) {
        co_await WaitForSecondsRealtime{SessionResourceAnalytics::SendIntervalSeconds};
        _analytics.SendAnalytics();
    }
}

}  // namespace wf::session

// ---- the mission's task card ----

namespace wf::session {

void GameSession::SetMissionCard(ITaskCard* card) {
    if (_missionCard == card) return;
    _missionCardConnection.Disconnect();
    _missionCard = card;
    if (!card) return;
    _missionCardConnection = card->GetMissionReward.Connect([this] { MissionCompleted.Invoke(); });
}

void GameSession::SetQuestCard(ITaskCard* card) {
    if (_questCard == card) return;
    _questCardConnection.Disconnect();
    _questCard = card;
    if (!card) return;
    _questCardConnection = card->GetMissionReward.Connect([this] { QuestCompleted.Invoke(); });
}

void GameSession::ShowUI() {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    auto save = storage::GameSaveData::Instance();
    if (gameSettings && save && gameSettings->GetLevelCanvasSettings(save->CurrentLocation()).DontShowUI())
        return;
    SetCanvasGroupsAlpha(1);
    const Location* location = Location::Instance();
    if (location && location->IsIntroScene()) return;
    ShowTaskCards();
    // The HUD buttons (inventory, hero, store, passes, offers, the game event), their fades and the HUD
    // element scheduler join with the session HUD.
}

void GameSession::ShowTaskCards() {
    float delay = 0.0f;
    if (_missionCard) _missionCard->TryShowTaskCardTutorial(delay, kQuestCardShowDelay);
    if (_questCard) _questCard->TryShowTaskCardTutorial(delay, kQuestCardShowDelay);
}

void GameSession::InitializeTaskCard(const TaskCardData& data) {
    if (_missionCard) _missionCard->Initialize(data, _isRunning);
}

void GameSession::UpdateTaskCardValue(int value) {
    if (_missionCard) _missionCard->UpdateValue(value);
}

void GameSession::UpdateQuestCardValue(int value) {
    if (_questCard) _questCard->UpdateValue(value);
}

void GameSession::MakeTaskCardPerformed(float performDelay) {
    if (_missionCard) _missionCard->MakePerformed(performDelay);
}

void GameSession::HideTaskCard() {
    if (_missionCard) _missionCard->HideCard(0.15f);
}

void GameSession::HideQuestCard() {
    if (_questCard) _questCard->HideCard(0.15f);
}

void GameSession::ClaimTaskCardReward() {
    // The claim button exists only on a performed card.
    if (_missionCard && _missionCard->IsPerformed()) _missionCard->GetReward();
}

const std::optional<TaskCardData>& GameSession::TaskCard() const {
    static const std::optional<TaskCardData> none;
    return _missionCard ? _missionCard->Data() : none;
}

void GameSession::OnTutorialStarted(const std::string& /*missionId*/) {
    // Waits for quests and offers: the first-quest hint and the mission's timed offer.
}

}  // namespace wf::session

WF_COMPONENT_REGISTRATION(wf::session::GameSession);
