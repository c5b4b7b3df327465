/*
 * Keeps a chain of mission ids moving: a list is chosen for the level, filtered against the save,
 * the disabled ids and the available templates, and its first open id becomes the current mission.
 * Control enters through LoadMissionsForCurrentLevel or LinkExistedMissionsToTheCurrentLevel, and
 * both end in StartMissionShow. From then on the mission's Completed event drives the chain:
 * OnMissionCompleted drops the id, hands the old object to a delayed clean-up, shows the next
 * mission and updates the progress. _missions, _incompleteMissions and _missionLevel belong
 * together and are filled in one go by LoadMissionsFor.
 */
#include "missions/MissionsManager.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "missions/DesignerSettings.h"
#include "missions/IslandMissionLink.h"
#include "missions/IslandMissionsSet.h"
#include "missions/Mission.h"
#include "missions/MissionCondition.h"
#include "missions/conditions/LeaveIslandMissionCondition.h"
#include "missions/quests/QuestMissionsManager.h"
#include "missions/rescue/RescuePrincessMissionSet.h"
#include "scene/resources/SharedTemplates.h"
#include "session/camera/GameplayCamera.h"
#include "session/input/GameInputActions.h"
#include "session/location/Location.h"
#include "session/manager/GameManager.h"
#include "session/manager/GameSession.h"
#include "settings/MissionSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveQuestMembers.h"

namespace wf::missions {

namespace {

// The kept templates live under one inactive holder, so their components never wake; a copy made of
// one is active from the start.
struct MissionAssets {
    Ref<GameObject> holder;
    std::map<std::string, Ref<GameObject>> byName;
    // Only the presence of a key counts. It keeps a path without a usable template from being
    // loaded, and its error from being logged, again at the next question.
    std::map<std::string, bool> missing;
};

// Built at the first call, so it does not depend on the order in which static objects of different
// source files are set up.
MissionAssets& Assets() {
    static MissionAssets assets;
    return assets;
}

bool Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

MissionsManager::MissionsManager() = default;
MissionsManager::~MissionsManager() = default;

GameObject* MissionsManager::GetMissionTemplateObject(const std::string& level, const std::string& name) {
    const std::string path = "Missions/" + level + "/" + name;
    MissionAssets& assets = Assets();
    // Once the holder is gone its children are gone too, so both maps start afresh with the new
    // holder.
    if (!assets.holder) {
        assets.byName.clear();
        assets.missing.clear();
        GameObject* holder = GameObject::Create("MissionTemplates");
        // Switched off before a template is put under it; a template instantiated under an active
        // holder would wake.
        holder->SetActive(false);
        SceneManager::DontDestroyOnLoad(holder);
        assets.holder.Reset(holder);
    }
    if (auto found = assets.byName.find(path); found != assets.byName.end() && found->second)
        return found->second.Get();
    if (assets.missing.contains(path)) return nullptr;
    auto resource = Resources::Load(path);
    if (!resource) {
        assets.missing[path] = true;
        return nullptr;
    }
    GameObject* object = nullptr;
    try {
        // A template that cannot be parsed or built throws here. It is logged once and from then
        // on treated like a path that does not exist.
        object = Instantiate(*scene::SharedTemplate(path, std::move(resource->text)),
                             &assets.holder->GetTransform());
    } catch (const std::exception& e) {
        Debug::LogError("Mission template \"" + path + "\" cannot be used: " + e.what());
        assets.missing[path] = true;
        return nullptr;
    }
    assets.byName[path].Reset(object);
    return object;
}

// Each manager's own _missionTemplatesExistance is left as it is, so a manager that has already
// asked about an id keeps its old answer.
void MissionsManager::ClearMissionAssets() {
    MissionAssets& assets = Assets();
    if (assets.holder) Object::Destroy(assets.holder.Get());
    assets.holder.Reset();
    assets.byName.clear();
    assets.missing.clear();
}

// ---- loading ----

std::string MissionsManager::CurrentLevelName() const {
    if (IslandMissionsSet* set = IslandMissionsSet::Instance()) return set->LevelName();
    if (session::Location* location = session::Location::Instance()) return location->LevelName();
    return {};
}

// Asks only the settings and the save; whether an id has a template is settled later, in
// SetupMissionLinks. As it also sets _purchaseBasedProgress, the last call decides that flag, even
// when the caller then loads another level's list.
bool MissionsManager::HasOpenMissions(const std::string& level) {
    const settings::GameSettings& gameSettings = DesignerSettings();
    const settings::MissionsList* list = gameSettings.GetMissionsListFor(level);
    if (!list) {
        _purchaseBasedProgress = true;
        return false;
    }
    _purchaseBasedProgress = list->PurchaseBasedProgress();
    auto save = storage::SaveGroup<storage::SaveMissionMembers>();
    const auto& disabled = gameSettings.DisabledTutorials();
    return std::any_of(list->Missions().begin(), list->Missions().end(), [&](const std::string& id) {
        const bool blank = id.find_first_not_of(" \t\r\n") == std::string::npos;
        return !blank && !Contains(disabled, id) && !(save && save->IsMissionCompleted(id));
    });
}

// A manager already on the main chain is only linked again, so its current mission survives the
// change of island. Coming from any other list, the main chain is loaded from scratch.
void MissionsManager::LoadMissionsForCurrentLevel() {
    const std::string level = CurrentLevelName();
    if (HasOpenMissions(level)) {
        LoadMissionsFor(level);
        return;
    }
    if (_missionLevel != MainLevel)
        LoadMissionsFor(MainLevel);
    else
        LinkExistedMissionsToTheCurrentLevel();
}

void MissionsManager::TakeUpRunningList() {
    const std::string level = CurrentLevelName();
    if (HasOpenMissions(level)) {
        LoadMissionsFor(level);
        return;
    }
    auto locations = storage::SaveGroup<storage::SaveLocationMembers>();
    const std::string island = locations ? locations->LastIslandLocation() : std::string();
    // The island is asked only when it differs from the level, whose list was found to have
    // nothing open just above.
    if (!island.empty() && island != level && HasOpenMissions(island)) {
        LoadMissionsFor(island);
        return;
    }
    LoadMissionsFor(MainLevel);
}

void MissionsManager::TellOffersMissionsLoaded() {
    if (session::GameManager* manager = session::GameManager::Instance())
        if (session::IMissionOffers* offers = manager->MissionOffers()) offers->OnMissionsLoaded();
}

// A level without a list still becomes _missionLevel, with both id lists empty.
void MissionsManager::LoadMissionsFor(const std::string& loadedLevel) {
    Clear();
    if (const settings::MissionsList* list = DesignerSettings().GetMissionsListFor(loadedLevel))
        _missions = list->Missions();
    // Must be set before SetupMissionLinks, which looks for templates in this level's folder.
    _missionLevel = loadedLevel;
    SetupMissionLinks(true);
    // Raised while the ids are ready but no mission has been created yet, so a listener sees no
    // current mission here.
    MissionsLoaded.Invoke();
    TellOffersMissionsLoaded();
    StartMissionShow();
}

// Walks the whole list, so the open ids keep the list's order and the first one is the next to
// show. With addIncompleteMission false only the links are refreshed; passing true without a Clear
// first would add the open ids a second time.
void MissionsManager::SetupMissionLinks(bool addIncompleteMission) {
    auto save = storage::SaveGroup<storage::SaveMissionMembers>();
    const auto& disabledIds = DesignerSettings().DisabledTutorials();
    IslandMissionsSet* set = IslandMissionsSet::Instance();
    for (const std::string& id : _missions) {
        const bool completed = save && save->IsMissionCompleted(id);
        const bool disabled = Contains(disabledIds, id);
        const bool exists = HasMissionTemplate(_missionLevel, id);
        if (set)
            if (IslandMissionLink* link = set->GetLink(id)) link->SetUp(completed || disabled || !exists);
        // An id without a template is left out here and so counts as done in the progress, since
        // that is reckoned from the ids left.
        if (addIncompleteMission && !completed && !disabled && exists) _incompleteMissions.push_back(id);
    }
}

void MissionsManager::LinkExistedMissionsToTheCurrentLevel() {
    // An empty level name is the sign that no list was ever loaded.
    if (_missionLevel.empty()) {
        TakeUpRunningList();
        return;
    }
    SetupMissionLinks(false);
    // The current mission lets go of its link first and is then bound anew, after the new level's
    // links have been set up.
    UnlinkCurrentMission();
    UpdateLinkCurrentMission();
    MissionsLoaded.Invoke();
    TellOffersMissionsLoaded();
    StartMissionShow();
}

void MissionsManager::StartMissionShow() {
    auto save = storage::SaveGroup<storage::SaveQuestMembers>();
    // While a side quest is in focus the mission is still started, only with showTarget false.
    TryToShowMission(!(save && save->IsSideQuestInFocus()));
    CalculateIslandProgress();
}

void MissionsManager::Clear() {
    DestroyCurrentMission();
    _missions.clear();
    _incompleteMissions.clear();
}

// ---- showing ----

bool MissionsManager::IsMissionCompleted(const std::string& missionId, bool emptyStringMeansCompleted) const {
    // An empty id passes only if the caller asks for that. Without a save no other id counts as
    // completed.
    if (missionId.empty() && emptyStringMeansCompleted) return true;
    auto save = storage::SaveGroup<storage::SaveMissionMembers>();
    return save && save->IsMissionCompleted(missionId);
}

// The answer is kept by id alone, so the level of the first question decides for this manager.
bool MissionsManager::HasMissionTemplate(const std::string& missionLevel, const std::string& missionID) {
    if (auto found = _missionTemplatesExistance.find(missionID); found != _missionTemplatesExistance.end())
        return found->second;
    // A dynamic id is admitted when its kind's template exists in the "Dynamic" folder; Mission::Create
    // checks the rest of the id.
    bool exists = false;
    if (missionID.starts_with(Dynamic)) {
        const std::size_t dash = missionID.find('-');
        // For "Dynamic-CollectResource-Wood-3" the dashes are at 7 and 23, which gives the folder
        // "Dynamic" and the 15 letters from 8 on, "CollectResource". An id without a second dash
        // takes everything after the first as its kind.
        const std::size_t next =
            dash == std::string::npos ? std::string::npos : missionID.find('-', dash + 1);
        if (dash != std::string::npos)
            exists = GetMissionAsset<Mission>(
                         missionID.substr(0, dash),
                         missionID.substr(dash + 1, next == std::string::npos ? std::string::npos
                                                                              : next - dash - 1)) != nullptr;
    } else {
        exists = GetMissionAsset<Mission>(missionLevel, missionID) != nullptr;
    }
    _missionTemplatesExistance[missionID] = exists;
    return exists;
}

// The new mission is parented to the manager, which is how CompleteMissions_DEBUG finds it. Null
// means that Mission::Create gave nothing. The index is the zero-based place in the list, or -1
// for a mission outside it.
Mission* MissionsManager::CreateMission(const std::string& loadedLevel, const std::string& missionID,
                                        int index) {
    Mission* mission = Mission::Create(loadedLevel, missionID, &GetTransform());
    if (!mission) return nullptr;
    mission->Initialize(index, loadedLevel);
    mission->UpdateLink();
    return mission;
}

// Also runs for a mission that is shown again, so MissionStarted can be raised more than once for
// the same mission.
void MissionsManager::ShowMission(Mission& mission, bool showTarget) {
    mission.StartMission(showTarget);
    MissionStarted.Invoke(mission);
}

void MissionsManager::SubscribeCompleted(Mission& mission) {
    _completedSubscriptions[&mission] =
        mission.Completed.Subscribe([this](Mission& completed) { OnMissionCompleted(completed); });
}

void MissionsManager::TryToShowMission(bool showTarget) {
    // While the princess waits for her rescue, her mission on the hub comes before the island's list.
    if (RescuePrincessMissionSet::HasActiveMission()) {
        if (auto quests = storage::SaveGroup<storage::SaveQuestMembers>())
            quests->SetIsSideQuestInFocus(false);
        // A mission already running is not cut short; the rescue gets its turn when that one
        // completes and this method is called again.
        if (_currentMission) return;
        if (Mission* rescue = CreateMission("Hub", RescuePrincessMissionSet::kRescueId, -1)) {
            _currentMission.Reset(rescue);
            // Subscribed before it is shown, so a completion during the start is not lost.
            SubscribeCompleted(*rescue);
            ShowMission(*rescue, true);
        }
        return;
    }
    // _incompleteMissions is not touched by a rescue, so the list goes on at the same id
    // afterwards.
    if (_incompleteMissions.empty()) return;
    if (!_currentMission) {
        const std::string& id = _incompleteMissions.front();
        const auto at = std::find(_missions.begin(), _missions.end(), id);
        const int index = at == _missions.end() ? -1 : static_cast<int>(at - _missions.begin());
        if (Mission* mission = CreateMission(_missionLevel, id, index)) {
            _currentMission.Reset(mission);
            SubscribeCompleted(*mission);
        }
    }
    // Reached for a new mission and for one that was already there. If creation failed there is
    // nothing to show, and the id stays first in the list.
    if (Mission* current = _currentMission.Get()) ShowMission(*current, showTarget);
}

// ---- completion ----

void MissionsManager::OnMissionCompleted(Mission& mission) {
    auto at = std::find(_incompleteMissions.begin(), _incompleteMissions.end(), mission.Id());
    // A mission whose id is not in the list, as the rescue can be, raises no MissionCompleted, but
    // is still cleared away and followed by the next one.
    if (at != _incompleteMissions.end()) {
        if (auto subscription = _completedSubscriptions.find(&mission);
            subscription != _completedSubscriptions.end()) {
            mission.Completed.Unsubscribe(subscription->second);
            _completedSubscriptions.erase(subscription);
        }
        // Erased before the event, so listeners already see the lower count, while CurrentMission
        // is still the finished one.
        _incompleteMissions.erase(at);
        MissionCompleted.Invoke(mission);
    }
    DestroyCurrentMission();
    TryToShowMission(true);
    // Comes after the next mission has started, so listeners of MissionCompleted and
    // MissionStarted still read the old percentage.
    CalculateIslandProgress();
}

void MissionsManager::DestroyCurrentMission() {
    Mission* current = _currentMission.Get();
    if (!current) return;
    // The queue outlives the routine: a new one takes over the missions the stopped one had not
    // reached, and waits for an idle moment again.
    StopRoutine(_destroyOldMissionsRoutine);
    _missionsToDestroy.emplace_back(current);
    // Cleared at once, so the next mission can be created while the old object still waits for its
    // destruction.
    _currentMission.Reset();
    if (GetGameObject().ActiveInHierarchy()) {
        _destroyOldMissionsRoutine = StartRoutine(DestroyOldMissionsRoutine());
        return;
    }
    // A manager that is switched off runs no routine: its finished missions go at once.
    while (!_missionsToDestroy.empty()) {
        if (Mission* old = _missionsToDestroy.front().Get()) Object::Destroy(&old->GetGameObject());
        _missionsToDestroy.pop_front();
    }
}

// Waits until neither the camera nor the session is busy, then destroys the queue from the front,
// one mission a frame. The idle check is not repeated between two missions.
Routine MissionsManager::DestroyOldMissionsRoutine() {
    while (true) {
        session::GameplayCamera* camera = session::GameplayCamera::Instance();
        session::GameSession* session = session::GameSession::Instance();
        const bool busy =
            (camera && camera->FocusActionActive()) || (session && session->HasGameSessionActions());
        if (!busy) break;
        co_await NextFrame{};
    }
    while (!_missionsToDestroy.empty()) {
        Ref<Mission> old = _missionsToDestroy.front();
        // Taken out before the wait below, so a routine stopped there leaves no handled entry
        // behind.
        _missionsToDestroy.pop_front();
        if (Mission* mission = old.Get()) {
            // The map is keyed by address, so the entry goes before the object does; a later
            // mission could get the same address.
            _completedSubscriptions.erase(mission);
            Object::Destroy(&mission->GetGameObject());
        }
        co_await NextFrame{};
    }
}

bool MissionsManager::CurrentMissionLeavesIsland() const {
    Mission* mission = _currentMission.Get();
    return mission && mission->GetComponent<LeaveIslandMissionCondition>() != nullptr;
}

void MissionsManager::UnlinkCurrentMission() {
    if (Mission* current = _currentMission.Get()) current->Unlink();
}

void MissionsManager::UpdateLinkCurrentMission() {
    if (Mission* current = _currentMission.Get()) current->UpdateLink();
}

void MissionsManager::CalculateIslandProgress() {
    if (_purchaseBasedProgress) return;
    auto save = storage::SaveGroup<storage::SaveLocationMembers>();
    if (!save) return;
    const int total = static_cast<int>(_missions.size());
    const int left = static_cast<int>(_incompleteMissions.size());
    const std::string location = save->CurrentLocation();
    // Whole-number division rounds down: 8 ids with 3 left give 5 * 100 / 8 = 62. So 100 is
    // reached only when nothing is left.
    if (total > 0 && total >= left) save->SetIslandProgressValue(location, (total - left) * 100 / total);
    if (left == 0) save->IslandWasCompleted(location);
}

// ---- life cycle ----

void MissionsManager::OnEnable() {
    if (DesignerSettings().IsDevelopmentBuild())
        _debugKeysRoutine = StartRoutine(SubscribeDebugKeysRoutine());
}

void MissionsManager::OnDisable() {
    // With the list empty TryToShowMission has no list mission to show until a load fills it
    // again.
    _incompleteMissions.clear();
    // Stopping the routine covers a switch-off while it still waits for the input; the disconnects
    // below cover one after it has connected.
    StopRoutine(_debugKeysRoutine);
    _missionKeyConnection.Disconnect();
    _questKeyConnection.Disconnect();
}

Routine MissionsManager::SubscribeDebugKeysRoutine() {
    // The game manager and its input may appear later than this component. Both exist when the
    // wait ends, so they are used without a check below.
    co_await WaitUntil{[] {
        session::GameManager* manager = session::GameManager::Instance();
        return manager && manager->InputActions();
    }};
    session::GameInputActions* input = session::GameManager::Instance()->InputActions();
    _missionKeyConnection = input->Cheats().MissionKey().performed.Connect(
        [this](const InputActionCallbackContext&) { CompleteMissions_DEBUG(); });
    _questKeyConnection = input->Cheats().QuestKey().performed.Connect([](const InputActionCallbackContext&) {
        if (QuestMissionsManager* quests = QuestMissionsManager::Instance()) quests->CompleteQuest_DEBUG();
    });
}

void MissionsManager::CompleteMissions_DEBUG() {
    session::GameManager* manager = session::GameManager::Instance();
    session::GameInputActions* input = manager ? manager->InputActions() : nullptr;
    if (!input || !input->Cheats().OptionsKey().IsPressed()) return;
    // Finished missions waiting for destruction are still children here; WasPerformed keeps them
    // from being completed twice.
    for (MissionCondition* condition : GetGameObject().GetComponentsInChildren<MissionCondition>(false))
        if (condition->Initialized() && !condition->WasPerformed() && condition->GetComponent<Mission>())
            condition->ForceComplete();
}

}  // namespace wf::missions

WF_COMPONENT(wf::missions::MissionsManager, "MissionsManager");
