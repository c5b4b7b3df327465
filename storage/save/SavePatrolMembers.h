#pragma once
// The save's idle patrol, monuments and resource exchanger records, the saved states of the live game
// events and of the mine mini-game, the leaderboard availability, the last update-information letter,
// and three tracking events that feed the pass missions.
//
// The game events' and the mine mini-game's records are kept as read (RawJson) until their subsystems
// define them; each is made on first access with its constructor's empty state.

#include <string>

#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/RawJson.h"
#include "storage/save/PatrolRecords.h"

namespace wf::storage {

class GameSaveData;

class SavePatrolMembers {
public:
    // Out of line, so that building and destroying the group's containers is compiled once.
    SavePatrolMembers();
    ~SavePatrolMembers();

    static constexpr const char* InitialToolCountsPlacement = "initial_tool_counts";

    // The live game events' record; a save without one gets an empty record (no events, no bundle
    // purchases, no date override), stored.
    ser::RawJson& GameEventsData();
    AfkPatrolData& AfkPatrol();
    ResourceExchangerData& ResourceExchanger() { return _resourceExchangerData; }
    MonumentsData& Monuments();
    // The mine mini-game's record. A save without one gets a new empty shaft, and the designer initial
    // tools are added to "PlayerStorage" (as much as fits); an existing record is returned as it is.
    ser::RawJson& GetMineMiniGameContainer();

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
    ser::RawJson _gameEventsData;
    AfkPatrolData _afkPatrol;
    ResourceExchangerData _resourceExchangerData;
    MonumentsData _monumentsData;
    bool _isLeaderboadrAvailable = false;
    std::string _lastUpdateInfoMailId;
    ser::RawJson _mineMiniGameContainer;

    WF_SERIALIZABLE_OUT_OF_LINE(SavePatrolMembers)
};

}  // namespace wf::storage
