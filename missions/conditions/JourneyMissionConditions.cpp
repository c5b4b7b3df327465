/*
 * Reads saved journey facts and the island map settings into the values of four mission
 * conditions. The conditions look at their save group in OnInitialize; the visited-island and
 * portal-stone ones also connect to a save event and run Evaluate again on it, while the island
 * and trip ones take a single reading. The trip condition writes to the save as well: it hands
 * over its tutorial id at the start and may blank it at the end.
 */
#include "missions/conditions/JourneyMissionConditions.h"

#include "engine/scene/ComponentRegistration.h"
#include "settings/GameSettings.h"
#include "settings/LevelSettings.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveFarmMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SaveMissionMembers.h"

namespace wf::missions {

// ---- an island of the map ----

void CompleteIslandMissionCondition::OnInitialize() {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    auto location = storage::SaveGroup<storage::SaveLocationMembers>();
    if (settings && location && _islandNumber >= 2) {
        const auto& islands = settings->IslandMapContainers();
        // Island numbers count from 1 and the list from 0: number 3 needs at least 3 entries and
        // reads islands[2].
        if (static_cast<int>(islands.size()) >= _islandNumber) {
            const std::string& level = islands[static_cast<std::size_t>(_islandNumber - 1)].LevelName();
            // No event is connected here, so an unfinished island leaves the value untouched and
            // PerformCondition can raise it later.
            if (location->WasIslandCompleted(level)) SetCurrentValue(1);
            return;
        }
    }
    // The first island, or one beyond the map's list: nothing to wait for.
    SetCurrentValue(1);
}

// ---- an island visited ----

void ExploreIslandMissionCondition::OnInitialize() {
    auto location = storage::SaveGroup<storage::SaveLocationMembers>();
    if (!location) return;
    _connections.Add(location->IslandVisited, [this](const std::string&, bool) { Evaluate(); });
    Evaluate();
}

void ExploreIslandMissionCondition::Evaluate() {
    // Writes 0 as well as 1, so the value follows the save both ways; the event's own arguments
    // are ignored.
    if (auto location = storage::SaveGroup<storage::SaveLocationMembers>())
        SetCurrentValue(location->GetIslandWasVisitedValue(_islandId) ? 1 : 0);
}

// ---- trips ----

void MakeTripMissionCondition::OnInitialize() {
    auto experience = storage::SaveGroup<storage::SaveExperienceMembers>();
    if (!experience) return;
    experience->SetTutorialMakeTripID(TutorialId());
    SetCurrentValue(experience->TutorialCompleteTripCounter());
}

void MakeTripMissionCondition::OnDeInitialize() {
    auto missions = storage::SaveGroup<storage::SaveMissionMembers>();
    auto experience = storage::SaveGroup<storage::SaveExperienceMembers>();
    // An unfinished mission leaves its id in the save; a completed one blanks it.
    if (missions && experience && missions->IsMissionCompleted(TutorialId()))
        experience->SetTutorialMakeTripID("");
}

// ---- portal stones ----

void FindPortalStoneMissionCondition::OnInitialize() {
    // A performed condition needs neither a reading nor a connection.
    if (WasPerformed()) return;
    Evaluate();
    // The handler ignores which stone was reported and checks the configured one again.
    if (auto farm = storage::SaveGroup<storage::SaveFarmMembers>())
        _connections.Add(farm->PortalStoneWasFound, [this](settings::ResourceType) { Evaluate(); });
}

void FindPortalStoneMissionCondition::Evaluate() {
    auto farm = storage::SaveGroup<storage::SaveFarmMembers>();
    if (!farm) return;
    bool found = false;
    switch (_portalStoneType) {
        case settings::ResourceType::PortalStoneRed:
            found = farm->RedPortalStoneWasFound();
            break;
        case settings::ResourceType::PortalStoneGreen:
            found = farm->GreenPortalStoneWasFound();
            break;
        case settings::ResourceType::PortalStoneBlue:
            found = farm->BluePortalStoneWasFound();
            break;
        default:
            break;  // no other type is a stone: never found
    }
    // A stone not found writes nothing, so progress already made stays, unlike the visited-island
    // condition, which can fall back to 0.
    if (found) SetCurrentValue(1);
}

}  // namespace wf::missions

WF_COMPONENT(wf::missions::CompleteIslandMissionCondition, "CompleteIslandMissionCondition");
WF_COMPONENT(wf::missions::ExploreIslandMissionCondition, "ExploreIslandMissionCondition");
WF_COMPONENT(wf::missions::MakeTripMissionCondition, "MakeTripMissionCondition");
WF_COMPONENT(wf::missions::FindPortalStoneMissionCondition, "FindPortalStoneMissionCondition");
