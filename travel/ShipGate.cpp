/*
 * Turns boarding into a level change through a chain of waits. EnterToGate picks the destination,
 * GoToIsland waits for its content, GoToIslandInternal writes the trip into the save and sets the
 * target level, and a routine sails the model before BaseGate carries out the entry. The trigger's
 * entered mark is shared along the way: it is set on boarding and cleared where a trip is given
 * up, so a new early exit has to clear it too. The waits can outlast the gate, so their callbacks
 * hold a Ref and test it first.
 */
#include "travel/ShipGate.h"

#include <algorithm>
#include <cctype>

#include "economy/harvest/ResourceCollector.h"
#include "economy/resources/Resource.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "session/location/Location.h"
#include "session/manager/GameManager.h"
#include "session/markers/MessageInfo.h"
#include "settings/GameSettings.h"
#include "settings/NotEnough.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveFarmMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SavePatrolMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/SaveWorldMembers.h"
#include "travel/IslandsMapScreen.h"

namespace wf::session::travel {

namespace {

// One source serves all gates. As a function-local static it is built on first use, so it can be
// installed before any gate exists.
ShipGate::LeaveIslandMissionSource& MissionSource() {
    static ShipGate::LeaveIslandMissionSource source;
    return source;
}

bool CurrentMissionLeavesIsland() {
    const auto& source = MissionSource();
    return source && source();
}

void SetSessionFullscreenOptimization(bool on) {
    // The session's HUD (the joystick among it) must not take the taps meant for the map, and nothing
    // behind the map is drawn.
    GameManager* manager = GameManager::Instance();
    // Without a session, opening the map changes nothing here, while closing it still puts the
    // time scale back to 1.
    GameSession* session = manager ? manager->CurrentSession() : nullptr;
    if (session)
        session->OptimizeRenderingForFullscreenPopup(on);
    else if (!on)
        Time::SetTimeScale(1);
}

}  // namespace

void ShipGate::SetLeaveIslandMissionSource(LeaveIslandMissionSource source) {
    MissionSource() = std::move(source);
}

bool ShipGate::SkipTimerEnable() const {
    auto settings = settings::GameSettings::Instance();
    return settings && settings->IsShipSkipTimerEnable();
}

float ShipGate::GetTimeToUpdate() const {
    auto farm = storage::SaveGroup<storage::SaveFarmMembers>();
    auto world = storage::SaveGroup<storage::SaveWorldMembers>();
    if (!farm || !world || !farm->PrincessWasEscaped()) return 0;
    return world->DistantIslandTimeToUpdate();
}

void ShipGate::ResetUpdateTime() {
    if (auto save = storage::SaveGroup<storage::SaveWorldMembers>()) save->ClearDistantIslandUpdateTime();
}

// The assigned trigger wins; otherwise the gate's own object is searched, again on each call. The
// result may be null, which SetWasEntered treats as nothing to mark.
LevelReloadTrigger* ShipGate::Trigger() const {
    if (_trigger) return _trigger.Get();
    return GetComponent<LevelReloadTrigger>();
}

void ShipGate::SetWasEntered(bool value) const {
    LevelReloadTrigger* trigger = Trigger();
    if (!trigger) return;
    if (value)
        trigger->SetEntered();
    else
        trigger->ClearEntered();
}

std::string ShipGate::RunningLevel() const {
    if (Location* location = Location::Instance()) return location->LevelName();
    Scene* scene = GetGameObject().GetScene();
    return scene ? scene->Name() : std::string();
}

void ShipGate::EnterToGate(PlayerCharacter* player, Vector3 position, EnteredCallback entered) {
    SetWasEntered(true);
    auto save = storage::SaveGroup<storage::SaveLocationMembers>();
    auto farm = storage::SaveGroup<storage::SaveFarmMembers>();
    auto storages = storage::SaveGroup<storage::SaveStorageMembers>();
    auto settings = settings::GameSettings::Instance();
    if (!save || !farm || !storages || !settings) {
        Debug::LogError("ShipGate: no save or designer settings; the ship stays.");
        SetWasEntered(false);
        return;
    }
    const std::string currentLocation = save->CurrentLocation();
    const std::string level = RunningLevel();

    if (_isRaidShip) {
        if (level == kHomeLevel) {
            // Wraps the callback so that the hub mission action is completed before the caller's
            // own callback runs. The save group is fetched at that moment, long after boarding.
            GoToIsland(settings->RaidHub(), player, position, [entered] {
                if (auto current = storage::SaveGroup<storage::SaveMissionMembers>())
                    current->CompleteMissionAction(kEnterToHubAction);
                if (entered) entered();
            });
        } else {
            GoToIsland(kHomeLevel, player, position, entered);
        }
        return;
    }

    const std::string& princessIsland = settings->PrincessIsland();
    // The mission is asked only when the hero is away from home. The test for an empty id keeps an
    // unset princess island from matching a level whose name came out empty.
    const bool forcedHome = (!princessIsland.empty() && level == princessIsland) ||
                            (level != kHomeLevel && CurrentMissionLeavesIsland()) ||
                            !settings->ShowMapAfterExploreIsland(currentLocation);
    // The trigger opens as the trip is handed over; the level change shuts it again for good.
    if (forcedHome) {
        SetWasEntered(false);
        GoToIsland(kHomeLevel, player, position, entered);
        return;
    }

    if (level == kHomeLevel && settings->UsePrincessIsland() && !farm->PrincessWasEscaped()) {
        // The price applies only until the island has been visited: with 1 map the first trip
        // leaves 0, with 0 maps the shortage is reported and the ship stays, and later trips skip
        // this block.
        if (!save->GetIslandWasVisitedValue(princessIsland)) {
            const std::string storage = GameSession::kPlayerStorage;
            if (storages->GetResource(storage, settings::ResourceType::Map) < 1) {
                settings::NotEnough::Something(settings::ResourceType::Map, 1, kNotEnoughSource, {});
                SetWasEntered(false);
                return;
            }
            storages->RemoveResource(storage, settings::ResourceType::Map, 1, kTripPlacement);
            auto* collector = player ? player->GetComponent<economy::ResourceCollector>() : nullptr;
            // The paid map flies from the hero to the ship.
            if (_shipResourceCollector && collector)
                economy::Resource::CreateTransfer(settings::ResourceType::Map, *collector,
                                                  *_shipResourceCollector, {});
        }
        SetWasEntered(false);
        GoToIsland(princessIsland, player, position, entered);
        return;
    }

    Ref<ShipGate> self(this);
    Ref<PlayerCharacter> hero(player);
    WaitForDownloadComplete(kMapContentKey, [self, hero, position, entered, currentLocation](bool available) {
        if (!self) return;
        if (!available) {
            self->SetWasEntered(false);
            return;
        }
        self->ShowMap(hero.Get(), position, entered, currentLocation);
    });
}

void ShipGate::ShowMap(PlayerCharacter* player, Vector3 position, EnteredCallback entered,
                       const std::string& currentLocation) {
    Ref<ShipGate> self(this);
    Ref<PlayerCharacter> hero(player);
    Services().OpenIslandsMap(
        [] { SetSessionFullscreenOptimization(true); }, [] { SetSessionFullscreenOptimization(false); },
        [self, hero, position, entered, currentLocation](const IslandsMapResult& result) {
            if (!self) return;
            // An empty id counts as blank too, since all_of is true for an empty range. The
            // parameter is an unsigned char because isspace is undefined for most negative values.
            const bool blank = std::all_of(result.IslandID.begin(), result.IslandID.end(),
                                           [](unsigned char c) { return std::isspace(c); });
            // Cleared whatever the choice, so closing the map or picking the current island leaves
            // the ship ready to be boarded again.
            self->SetWasEntered(false);
            if (!blank && result.IslandID != currentLocation)
                self->GoToIsland(result.IslandID, hero.Get(), position, entered);
        });
}

void ShipGate::GoToIsland(const std::string& islandId, PlayerCharacter* player, Vector3 position,
                          EnteredCallback entered) {
    Ref<ShipGate> self(this);
    Ref<PlayerCharacter> hero(player);
    // The id is captured by value: ShowMap passes a string out of its result, which may be gone by
    // the time the content is there.
    WaitForDownloadComplete(islandId, [self, hero, islandId, position, entered](bool available) {
        if (!self) return;
        if (!available) {
            self->SetWasEntered(false);
            return;
        }
        self->GoToIslandInternal(islandId, hero.Get(), position, entered);
    });
}

void ShipGate::GoToIslandInternal(const std::string& islandId, PlayerCharacter* player, Vector3 position,
                                  EnteredCallback entered) {
    if (auto experience = storage::SaveGroup<storage::SaveExperienceMembers>()) {
        // Counted at departure, before the ship moves: a counter of 4 is already 5 while the model
        // is still at the shore.
        experience->SetTutorialCompleteTripCounter(experience->TutorialCompleteTripCounter() + 1);
        auto settings = settings::GameSettings::Instance();
        const std::string princessIsland = settings ? settings->PrincessIsland() : std::string();
        // A trip home stamps the cool-down, unless the settings name the home level itself as the
        // princess island.
        if (islandId == kHomeLevel && islandId != princessIsland)
            storage::SaveGroup<storage::SaveWorldMembers>()->DistantIslandUpdateTime();
        if (islandId != kHomeLevel)
            storage::SaveGroup<storage::SavePatrolMembers>()->TrackTraveledToTheIsland();
    }
    // Set before the routine starts, so TargetLevel() already reports the new destination during
    // the whole entry.
    _targetLevel = islandId;
    StartRoutine(EnterToGateRoutine(Ref<PlayerCharacter>(player), position, std::move(entered)));
}

// The parameters are taken by value because the routine outlives the call, and references could
// dangle after the first wait. A gate with a model sails twice: one full stretch before the entry
// and another after it, while the level changes.
Routine ShipGate::EnterToGateRoutine(Ref<PlayerCharacter> player, Vector3 position, EnteredCallback entered) {
    BeginEnterToGate(player.Get(), position);
    if (_mesh) co_await Move();
    if (_isRaidShip) {
        // Leaving the level named "Hub" uses the out placement, and any other level uses the in
        // placement. The raid ship's entry waits for the interstitial's callback, but the second
        // sail below does not.
        const std::string placement = RunningLevel() == "Hub" ? kHubOutPlacement : kHubInPlacement;
        Ref<ShipGate> self(this);
        Services().ShowInterstitial(placement, [self, player, position, entered] {
            if (self) self->FinishEnterToGate(player, position, entered);
        });
    } else {
        FinishEnterToGate(player, position, entered);
    }
    if (_mesh) co_await Move();
}

void ShipGate::FinishEnterToGate(Ref<PlayerCharacter> player, Vector3 position, EnteredCallback entered) {
    // The qualified call runs the base entry. A plain EnterToGate would come back to this class's
    // override and choose a destination again.
    BaseGate::EnterToGate(player.Get(), position, std::move(entered));
}

Routine ShipGate::Move() {
    float t = 0;
    while (t < 1) {
        // The step is a share of the whole sail: a frame of 0.03 s gives 0.02, which moves the
        // model 0.2 of its 10 units.
        const float step = Time::DeltaTime() / kSailSeconds;
        t += step;
        if (_mesh) _mesh->SetPosition(_mesh->Position() + _moveDirection * (step * kSailDistance));
        co_await NextFrame{};
    }
}

Routine ShipGate::Arrive(float delay) {
    if (_mesh) {
        // The place where the model stands is its goal, so it is first moved back by the full
        // offset. With direction (1, 0, 0), a model at x = 5 starts from -5 and sails back to
        // about 5.
        _mesh->SetPosition(_mesh->Position() - MotionOffset());
        co_await WaitForSeconds{delay};
        co_await Move();
    }
    _arriveRoutine = RoutineHandle();
}

void ShipGate::PlayArrive(float delay) {
    // Two arrivals at once would both push the same model, so the running one is stopped first.
    if (_arriveRoutine.IsRunning()) StopRoutine(_arriveRoutine);
    _arriveRoutine = StartRoutine(Arrive(delay));
}

void ShipGate::LeaveGate(PlayerCharacter* player) {
    BaseGate::LeaveGate(player);
    HideMessage();
}

void ShipGate::ShowMessage(PlayerCharacter* player, const std::string& descriptionKey) {
    // The old tip goes first, so the gate holds at most one. Without a player the new tip is
    // created with a null anchor.
    HideMessage();
    session::MessageInfoData data;
    data.DescriptionKey = descriptionKey;
    _tip.Reset(session::MessageInfo::Create(session::MessageInfoType::Base,
                                            player ? player->MessageAnchor() : nullptr, data));
    _message = descriptionKey;
}

void ShipGate::HideMessage() {
    // With no tip present only the fields are cleared, so LeaveGate and ShowMessage can call this
    // without asking whether one is shown.
    if (session::MessageInfo* tip = _tip.Get()) tip->HideAndDestroy();
    _tip.Reset(nullptr);
    _message.reset();
}

}  // namespace wf::session::travel

WF_COMPONENT(wf::session::travel::ShipGate, "ShipGate");
