#pragma once
// The save's idle patrol, monuments and resource exchanger records, the saved states of the live game
// events and of the mine mini-game, the leaderboard availability, the last update-information letter,
// and three tracking events that feed the pass missions.
//
// The game events' record and the mine mini-game's container are made on first access with their empty
// state.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/RawJson.h"
#include "storage/save/GameEventRecords.h"
#include "storage/save/PatrolRecords.h"

namespace wf::storage {

class GameSaveData;

namespace MineMiniGame {
class Container;
}  // namespace MineMiniGame

class SavePatrolMembers {
public:
    // Out of line, so that building and destroying the group's containers is compiled once.
    SavePatrolMembers();
    ~SavePatrolMembers();

    static constexpr const char* InitialToolCountsPlacement = "initial_tool_counts";

    // The live game events' record; a save without one gets an empty record (no events, no bundle
    // purchases, no date override), stored.
    storage::GameEventsData& GameEventsData();
    AfkPatrolData& AfkPatrol();
    ResourceExchangerData& ResourceExchanger() { return _resourceExchangerData; }
    MonumentsData& Monuments();
    // The mine mini-game's record. A save without one gets a new empty shaft, and the designer initial
    // tools are added to "PlayerStorage" (as much as fits); an existing record is returned as it is,
    // bound to this save (storage/save/MineMiniGameContainer.h).
    MineMiniGame::Container& GetMineMiniGameContainer();

    bool IsLeaderboardAvailable() const { return _isLeaderboadrAvailable; }
    // Raises LeaderboardBecomeAvailable when the flag turns on.
    void SetIsLeaderboardAvailable(bool value);
    const std::string& LastUpdateInfoMailId() const { return _lastUpdateInfoMailId; }
    void SetLastUpdateInfoMailId(std::string id) { _lastUpdateInfoMailId = std::move(id); }

    void TrackFastTravelUsed() { FastTravelUsed(); }
    void TrackMountWasReceived() { MountWasReceived(); }
    void TrackTraveledToTheIsland() { TraveledToTheIsland(); }

    Event<> LeaderboardBecomeAvailable;
    Event<> FastTravelUsed;
    Event<> MountWasReceived;
    Event<> TraveledToTheIsland;

protected:
    GameSaveData& Self();
    const GameSaveData& Self() const;

private:
    std::optional<storage::GameEventsData> _gameEventsData;
    AfkPatrolData _afkPatrol;
    ResourceExchangerData _resourceExchangerData;
    MonumentsData _monumentsData;
    bool _isLeaderboadrAvailable = false;
    std::string _lastUpdateInfoMailId;
    std::unique_ptr<MineMiniGame::Container> _mineMiniGameContainer;

    WF_SERIALIZABLE_OUT_OF_LINE(SavePatrolMembers)
};

}  // namespace wf::storage
