/*
 * Ties mission progress to levels: hero upgrades, dedicated buildings, the trade port, mines, the
 * player and the home. On initialization a condition finds its descriptor, save group or
 * production source, subscribes to changes and takes over the level already reached. Level
 * containers call their handler during the subscription itself, so two of the conditions use
 * _initialized to tell that first call from a real change. The GetCameraFocus methods look for a
 * building or link on the island and mostly fall back to the default target.
 */
#include "missions/conditions/UpgradeMissionConditions.h"

#include <algorithm>

#include "creatures/settlement/Settlement.h"
#include "engine/scene/ComponentRegistration.h"
#include "missions/IslandMissionLink.h"
#include "missions/IslandMissionsSet.h"
#include "missions/MissionTarget.h"
#include "missions/conditions/ConditionSources.h"
#include "session/camera/GameplayCamera.h"
#include "session/location/Location.h"
#include "session/player/PlayerCharacter.h"
#include "settings/GameSettings.h"
#include "settings/ResourceFactoryAndMineSettings.h"
#include "settings/UpgradeSettings.h"
#include "storage/save/LevelContainers.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveFarmMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveHomeMembers.h"
#include "storage/save/SaveTradePortMembers.h"

namespace wf::missions {

namespace {

// These names are looked up among the island's mission links, so they have to match the names
// given there.
constexpr const char* kUpgradeDedicatedFactoryLink = "UpgradeDedicatedFactory";
constexpr const char* kUpgradeTradePortLink = "UpgradeTradePort";

// The camera focus of the island's link of that name, or null.
Transform* LinkFocus(const char* linkName) {
    // A missing island, link or focus all end in null, so callers need just one test before they
    // fall back.
    IslandMissionsSet* set = IslandMissionsSet::Instance();
    IslandMissionLink* link = set ? set->GetLink(linkName) : nullptr;
    return link ? link->CameraFocus() : nullptr;
}

// Subscribes to a level container of a save group; the handler is called at once with the current index.
template <class Group, class Handler>
void SubscribeLevel(ConditionConnections& connections, const std::shared_ptr<Group>& group,
                    storage::UpgradeLevelContainer& container, Handler handler) {
    // The handler runs before this call returns, so whatever it uses must be ready before
    // SubscribeLevel is called.
    const SubscriptionId id = container.SubscribeLevelChanged(std::move(handler));
    // The closure refers to a container that belongs to the group, so the group's pointer is
    // handed over together with it.
    connections.Keep(group, [&container, id] { container.UnsubscribeLevelChanged(id); });
}

// Gives null without game settings. The descriptor belongs to the settings, and callers keep only
// the pointer.
settings::IUpgradeDescriptor* LiveDescriptor(settings::UpgradeType type) {
    settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    return gameSettings ? &gameSettings->GetUpgradeDescriptor(type, "") : nullptr;
}

// The value is the upgrade's level; once performed, upgrading no longer pays the tutorial XP.
void ApplyUpgradeLevel(MissionCondition& condition, const settings::IUpgradeDescriptor& descriptor) {
    // The value has to be written first, because WasPerformed in the next step depends on it.
    condition.SetCurrentValue(descriptor.CurrentLevel());
    if (condition.WasPerformed())
        if (auto save = storage::SaveGroup<storage::SaveExperienceMembers>())
            save->SetTutorialUpgradeType(settings::UpgradeType::None);
}

}  // namespace

// ---- one upgrade type ----

void GetUpgradeMissionCondition::OnInitialize() {
    _upgradeDescriptor = LiveDescriptor(_upgradeType);
    // Without a descriptor nothing is connected, so Evaluate, which uses the pointer unchecked, is
    // never reached.
    if (!_upgradeDescriptor) return;
    _connections.Add(_upgradeDescriptor->UpgradeApplied(), [this] { Evaluate(); });
    // The tutorial type is set before Evaluate, because Evaluate resets it to None if the level
    // already meets the target. In the other order a finished condition would leave the type set.
    if (auto save = storage::SaveGroup<storage::SaveExperienceMembers>())
        save->SetTutorialUpgradeType(_upgradeType);
    Evaluate();
}

void GetUpgradeMissionCondition::Evaluate() {
    ApplyUpgradeLevel(*this, *_upgradeDescriptor);
}

void GetUpgradeMissionCondition::OnDeInitialize() {
    _connections.Clear();
    // Resets the tutorial type only while it is still this condition's own. Another upgrade
    // condition may have set a different one in the meantime, and that must stay.
    if (auto save = storage::SaveGroup<storage::SaveExperienceMembers>())
        if (save->TutorialUpgradeType() == _upgradeType)
            save->SetTutorialUpgradeType(settings::UpgradeType::None);
}

// Finds the active upgrade control of a type that is nearest to the hero. The result tells only
// whether a search was possible, so true can come with a null handler and callers must check both.
bool GetUpgradeMissionCondition::GetUpgradeControlHandler(settings::UpgradeType type,
                                                          IUpgradeControl*& handler) {
    handler = nullptr;
    IslandMissionsSet* set = IslandMissionsSet::Instance();
    if (!set || !session::Location::WasPlayerSpawned()) return false;
    session::Location* location = session::Location::Instance();
    session::PlayerCharacter* hero = location ? location->GetPlayerCharacter() : nullptr;
    // Without a hero the distances are measured from the world origin.
    const Vector3 from = hero ? hero->GetTransform().Position() : Vector3::zero;
    float best = 0;
    for (IUpgradeControl* candidate : set->UpgradeControlHandlers()) {
        if (candidate->UpgradeType() != type) continue;
        // The list holds interface pointers, so the cast reaches the component whose game object
        // tells whether the control is active. Controls that are no component are passed over.
        auto* component = dynamic_cast<Component*>(candidate);
        if (!component || !component->GetGameObject().ActiveInHierarchy()) continue;
        Transform* anchor = candidate->Anchor();
        if (!anchor) continue;
        const float distance = Vector3::Distance(from, anchor->Position());
        // The first match is taken whatever its distance, as best holds no real value yet. Later
        // ones must be strictly closer: distances of 8, 5 and 5 select the second control.
        if (!handler || distance < best) {
            handler = candidate;
            best = distance;
        }
    }
    return true;
}

Transform* GetUpgradeMissionCondition::GetCameraFocus(Transform* defaultTarget) {
    const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    // The upgrade control is the target only when the house focus is not forced, both settings
    // switches are on and the type is in the list of factory upgrades. If a step fails, the search
    // goes on with the house.
    if (!_forceHouseCameraFocus && gameSettings && gameSettings->NewFactoryUpgradeMode() &&
        gameSettings->FactoryAsTargetForUpgradeMission()) {
        const auto& types = gameSettings->UpgradeFactoryTypes();
        IUpgradeControl* handler = nullptr;
        if (std::find(types.begin(), types.end(), _upgradeType) != types.end() &&
            GetUpgradeControlHandler(_upgradeType, handler) && handler)
            if (Transform* anchor = handler->Anchor()) return anchor;
    }
    Transform* house = nullptr;
    // The default house is looked up by exact name and then by mask. A custom name is looked up
    // exactly, and if it is not found the default target is used, not the default house.
    if (_customHouseName.empty()) {
        house = GetCameraFocusByName(HouseNameMask);
        if (!house) house = GetCameraFocusByMask(HouseNameMask);
    } else {
        house = GetCameraFocusByName(_customHouseName);
    }
    return house ? house : defaultTarget;
}

// ---- the trident ----

void CollectTridentMissionCondition::OnInitialize() {
    // Owning the trident is enough, so the target is fixed at 1 before the current level is
    // written.
    SetTargetValue(1);
    _upgradeDescriptor = LiveDescriptor(settings::UpgradeType::TridentTool);
    if (!_upgradeDescriptor) return;
    _connections.Add(_upgradeDescriptor->UpgradeApplied(), [this] { Evaluate(); });
    SetCurrentValue(_upgradeDescriptor->CurrentLevel());
}

void CollectTridentMissionCondition::Evaluate() {
    ApplyUpgradeLevel(*this, *_upgradeDescriptor);
}

// ---- one building's dedicated upgrade ----

void DedicatedUpgradeMissionCondition::OnInitialize() {
    auto save = storage::SaveGroup<storage::SaveTradePortMembers>();
    if (!save) return;
    // The pointer is kept for ForceComplete. The container itself belongs to the save group.
    _container = &save->GetDedicatedUpgradeLevelContainer(_id, _upgradeType);
    // Level indices start at 0 while the mission counts levels from 1, so index 2 gives the value
    // 3. The call made while subscribing supplies the starting value.
    SubscribeLevel(_connections, save, *_container,
                   [this](int levelIndex) { SetCurrentValue(levelIndex + 1); });
}

// Raises the saved level rather than only the mission's value, so the building is really upgraded.
// For a target of 3 it sets index 2, and the level handler turns that back into 3. Before
// initialization there is no container to raise, and the base version is used.
void DedicatedUpgradeMissionCondition::ForceComplete() {
    if (_container && Initialized())
        _container->SetLevelIndex(TargetValue() - 1);
    else
        MissionCondition::ForceComplete();
}

Transform* DedicatedUpgradeMissionCondition::GetCameraFocus(Transform* defaultTarget) {
    if (IslandMissionsSet* set = IslandMissionsSet::Instance())
        for (IDedicatedUpgradeControl* handler : set->DedicatedUpgradeControlHandlers())
            if (handler->Id() == _id) return &handler->ZoneTransform();
    return defaultTarget;
}

Transform* DedicatedFactoryUpgradeMissionCondition::GetCameraFocus(Transform* defaultTarget) {
    // The island's link for factory upgrades goes first, and the building's own zone is used only
    // without one.
    if (Transform* focus = LinkFocus(kUpgradeDedicatedFactoryLink)) return focus;
    return DedicatedUpgradeMissionCondition::GetCameraFocus(defaultTarget);
}

Transform* DedicatedWorkerUpgradeMissionCondition::GetCameraFocus(Transform* defaultTarget) {
    // The house of this id is what the camera shows.
    if (IslandMissionsSet* set = IslandMissionsSet::Instance())
        for (const Ref<creatures::SettlementWorkersHandler>& house : set->SettlementWorkersHandlers())
            if (house && house->HouseId() == Id()) return &house->GetTransform();
    return DedicatedUpgradeMissionCondition::GetCameraFocus(defaultTarget);
}

// ---- any dedicated factory ----

void UpgradeAnyDedicatedFactoryMissionCondition::OnInitialize() {
    // A second call without OnDeInitialize in between would subscribe each container again, so it
    // is ignored.
    if (_initialized) return;
    auto save = storage::SaveGroup<storage::SaveTradePortMembers>();
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    if (!save || !gameSettings) return;
    _containers.clear();
    int highest = 0;
    for (const settings::DedicatedFactoryDescriptor& factory : gameSettings->DedicatedFactories()) {
        if (factory.UpgradeType() != _upgradeType) continue;
        storage::UpgradeLevelContainer& container =
            save->GetDedicatedUpgradeLevelContainer(factory.RecieverId(), _upgradeType);
        _containers.push_back(&container);
        // The at-once call comes before _initialized is set and is left out.
        SubscribeLevel(_connections, save, container, [this](int) {
            // Any change of level after the start completes the condition at once, whichever
            // factory it was and whatever level it reached.
            if (_initialized) SetCurrentValue(TargetValue());
        });
        // Keeps the best level among the matching factories: indices 0, 2 and 1 give a starting
        // value of 2.
        highest = std::max(highest, container.LevelIndex());
    }
    SetCurrentValue(highest);
    // Set last, so that from now on the handlers treat a call as a real change.
    _initialized = true;
}

void UpgradeAnyDedicatedFactoryMissionCondition::OnDeInitialize() {
    if (!_initialized) return;
    _connections.Clear();
    _initialized = false;
}

void UpgradeAnyDedicatedFactoryMissionCondition::ForceComplete() {
    // Raises the first matching factory. Its handler then completes the condition, which is why
    // nothing is done before initialization.
    if (!_containers.empty() && _initialized) _containers.front()->SetLevelIndex(TargetValue());
}

Transform* UpgradeAnyDedicatedFactoryMissionCondition::GetCameraFocus(Transform* defaultTarget) {
    Transform* focus = LinkFocus(kUpgradeDedicatedFactoryLink);
    return focus ? focus : defaultTarget;
}

// ---- the trade port's production ----

void UpgradeTradePortProductionMissionCondition::OnInitialize() {
    auto save = storage::SaveGroup<storage::SaveTradePortMembers>();
    if (!save) return;
    // The call made while subscribing arrives with _initialized still false and sets the value
    // directly. Later calls go through OnLevelChanged, which may delay the completion.
    SubscribeLevel(_connections, save, save->PortProduction(), [this](int levelIndex) {
        if (_initialized)
            OnLevelChanged(levelIndex);
        else
            SetCurrentValue(levelIndex);
    });
    _initialized = true;
}

void UpgradeTradePortProductionMissionCondition::OnLevelChanged(int levelIndex) {
    // A newer level replaces a completion that is still waiting, so an outdated level cannot be
    // written afterwards.
    StopRoutine(_completeRoutine);
    // Only the exact target level waits, and only on an active object. With a target of 3, level 2
    // is written at once, level 3 starts the routine, and level 4 stops it and is written at once.
    if (levelIndex == TargetValue() && GetGameObject().ActiveInHierarchy())
        _completeRoutine = StartRoutine(CompleteWhenSeen(levelIndex));
    else
        SetCurrentValue(levelIndex);
}

Routine UpgradeTradePortProductionMissionCondition::CompleteWhenSeen(int levelIndex) {
    // Three waits follow one another: the delay, the trade port's info having been shown, and the
    // gameplay camera having a target. The mission completes only after all of them.
    co_await WaitForSeconds{_delay};
    // The save group is fetched anew on each check, so the routine holds no pointer across the
    // wait.
    co_await WaitUntil{[] {
        auto save = storage::SaveGroup<storage::SaveTradePortMembers>();
        return save && save->TradePortInfoWasShown();
    }};
    co_await WaitUntil{[] {
        session::GameplayCamera* camera = session::GameplayCamera::Instance();
        return camera && camera->HasTarget();
    }};
    SetCurrentValue(levelIndex);
}

void UpgradeTradePortProductionMissionCondition::OnDeInitialize() {
    // A routine left running would complete the mission after it was shut down.
    StopRoutine(_completeRoutine);
    _connections.Clear();
    _initialized = false;
}

void UpgradeTradePortProductionMissionCondition::ForceComplete() {
    // Sets the saved level and leaves the value to the subscription, so a forced completion takes
    // the same delayed path as a real upgrade.
    if (auto save = storage::SaveGroup<storage::SaveTradePortMembers>())
        save->PortProduction().SetLevelIndex(TargetValue());
}

Transform* UpgradeTradePortProductionMissionCondition::GetCameraFocus(Transform* defaultTarget) {
    Transform* focus = LinkFocus(kUpgradeTradePortLink);
    return focus ? focus : defaultTarget;
}

// ---- the diamond mines ----

int DiamondMinesLevelMissionCondition::CurrentSum() const {
    auto farm = storage::SaveGroup<storage::SaveFarmMembers>();
    if (!farm) return 0;
    int sum = 0;
    for (settings::ResourceType type : _diamondTypes)
        sum += farm->SpecialMineProduction().GetLevelIndex(type) +
               farm->SpecialMineSpeed().GetLevelIndex(type) + farm->SpecialMineCapacity().GetLevelIndex(type);
    return sum;
}

int DiamondMinesLevelMissionCondition::PossibleSum() const {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    auto core = storage::SaveGroup<storage::SaveCoreMembers>();
    if (!gameSettings) return 0;
    const int version = core ? core->SpecialMineDataVersion() : 0;
    // A list of n levels allows n - 1 upgrades, as the first entry is the starting level. Lists of
    // 5, 3 and 1 entries give 4 + 2 + 0 = 6; an empty list gives 0, not -1.
    auto levels = [](std::size_t count) { return count >= 2 ? static_cast<int>(count) - 1 : 0; };
    int sum = 0;
    for (settings::ResourceType type : _diamondTypes)
        if (const settings::SpecialMineSettings* mine = gameSettings->GetSpecialMineSettings(type, version))
            sum += levels(mine->ProductionLevels().size()) + levels(mine->SpeedLevels().size()) +
                   levels(mine->CapacityLevels().size());
    return sum;
}

void DiamondMinesLevelMissionCondition::OnInitialize() {
    if (WasPerformed()) return;
    auto farm = storage::SaveGroup<storage::SaveFarmMembers>();
    if (!farm) return;
    // The starting sum is the mark that later changes are measured against. It is taken before
    // subscribing, so a handler call during the subscription finds no rise.
    _currentTotal = CurrentSum();
    for (storage::ResourceLevelContainer* container :
         {&farm->SpecialMineProduction(), &farm->SpecialMineSpeed(), &farm->SpecialMineCapacity()})
        for (settings::ResourceType type : _diamondTypes) {
            const SubscriptionId id =
                container->SubscribeLevelChanged(type, [this](int) { OnLevelChanged(); });
            // Container, type and id are copied into the closure, because the loop variables are
            // gone when it runs.
            _connections.Keep(farm, [container, type, id] { container->UnsubscribeLevelChanged(type, id); });
        }
    // With all mines at their highest level no rise can follow, so the condition is completed here
    // instead of waiting forever.
    if (_currentTotal >= PossibleSum()) SetCurrentValue(1);
}

void DiamondMinesLevelMissionCondition::OnLevelChanged() {
    // One upgrade of any mine is enough. Comparing sums makes it unimportant which container
    // reported the change.
    if (CurrentSum() > _currentTotal) SetCurrentValue(1);
}

Transform* DiamondMinesLevelMissionCondition::GetCameraFocus(Transform* defaultTarget) {
    if (!IslandMissionsSet::Instance()) return nullptr;
    Transform* library = GetCameraFocusByName("SettlementLibrary");
    return library ? library : defaultTarget;
}

// ---- the resource mines' grades ----

void SetResourceMinesGradesLevelMissionCondition::OnInitialize() {
    const std::shared_ptr<IProductionSource>& production = CurrentConditionSources().production;
    if (!production) return;
    // The present grade is checked first, and a condition completed by it makes no connection.
    CheckResourceMinesGradeLevelChanged(production->ResourceMinesGradeLevel());
    if (WasPerformed()) return;
    _connections.Add(production->ResourceMinesGradeLevelChanged(),
                     [this](int value) { CheckResourceMinesGradeLevelChanged(value); });
}

// A grade level at or above the target completes; a lower one is no progress.
void SetResourceMinesGradesLevelMissionCondition::CheckResourceMinesGradeLevelChanged(int value) {
    // Writes the target and not the grade: with a target of 3, grade 5 gives the value 3 and grade
    // 2 writes nothing.
    if (value >= TargetValue()) SetCurrentValue(TargetValue());
}

Transform* SetResourceMinesGradesLevelMissionCondition::GetCameraFocus(Transform* defaultTarget) {
    IslandMissionLink* link = Link();
    // The link's preview object serves only when no default target was given, and it may itself be
    // null.
    if (defaultTarget || !link) return defaultTarget;
    return link->GetPreviewObject();
}

// ---- the player's level ----

void UpgradePlayerLevelMissionCondition::OnInitialize() {
    auto experience = storage::SaveGroup<storage::SaveExperienceMembers>();
    auto core = storage::SaveGroup<storage::SaveCoreMembers>();
    if (!experience || !core) return;
    // Level changes are reported by the experience group while the current level is read from the
    // core group, so both must be present.
    _connections.Add(experience->PlayerLevelUpdated, [this](int level) { SetCurrentValue(level); });
    SetCurrentValue(core->PlayerXPLevel());
}

// The default target is not used: the camera is always sent to the hub's portal gate.
Transform* UpgradePlayerLevelMissionCondition::GetCameraFocus(Transform*) {
    return MissionTarget::HubPortalGate(false);
}

// ---- the home's level ----

void UpgradeHomeMissionCondition::OnInitialize() {
    auto home = storage::SaveGroup<storage::SaveHomeMembers>();
    if (!home) return;
    // The reported number is ignored, and Evaluate reads the home's level from the save instead.
    _connections.Add(home->HomeXPUpdated, [this](int) { Evaluate(); });
    Evaluate();
}

void UpgradeHomeMissionCondition::Evaluate() {
    auto home = storage::SaveGroup<storage::SaveHomeMembers>();
    // The value is a done mark, not the level: it becomes 1 once the home reaches _upgradeToLevel
    // and is left alone below that.
    if (home && home->HomeXPLevel() >= _upgradeToLevel) SetCurrentValue(1);
}

Transform* UpgradeHomeMissionCondition::GetCameraFocus(Transform* defaultTarget) {
    Transform* home = GetCameraFocusByName("Home");
    return home ? home : defaultTarget;
}

}  // namespace wf::missions

// Registers the conditions under the type names that serialized missions use, so a name has to
// stay the same as long as data refers to it.
WF_COMPONENT(wf::missions::GetUpgradeMissionCondition, "GetUpgradeMissionCondition");
WF_COMPONENT(wf::missions::CollectTridentMissionCondition, "CollectTridentMissionCondition");
WF_COMPONENT(wf::missions::DedicatedUpgradeMissionCondition, "DedicatedUpgradeMissionCondition");
WF_COMPONENT(wf::missions::DedicatedFactoryUpgradeMissionCondition,
             "DedicatedFactoryUpgradeMissionCondition");
WF_COMPONENT(wf::missions::DedicatedWorkerUpgradeMissionCondition, "DedicatedWorkerUpgradeMissionCondition");
WF_COMPONENT(wf::missions::UpgradeAnyDedicatedFactoryMissionCondition,
             "UpgradeAnyDedicatedFactoryMissionCondition");
WF_COMPONENT(wf::missions::UpgradeTradePortProductionMissionCondition,
             "UpgradeTradePortProductionMissionCondition");
WF_COMPONENT(wf::missions::DiamondMinesLevelMissionCondition, "DiamondMinesLevelMissionCondition");
WF_COMPONENT(wf::missions::SetResourceMinesGradesLevelMissionCondition,
             "SetResourceMinesGradesLevelMissionCondition");
WF_COMPONENT(wf::missions::UpgradePlayerLevelMissionCondition, "UpgradePlayerLevelMissionCondition");
WF_COMPONENT(wf::missions::UpgradeHomeMissionCondition, "UpgradeHomeMissionCondition");
