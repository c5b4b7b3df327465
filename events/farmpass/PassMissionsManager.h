#pragma once
// The missions of the running farm-pass season. Once per season day it takes the rewards of finished
// missions, drops the old missions and draws new ones by group weight from the season's set, binds each
// to the progress logic that counts it, and when a mission's reward is taken it adds the mission's points
// to the season and announces the change. The missions live in the save's own list, so every change is
// saved with the game. A scene component found in the loaded scenes; main thread only, its events are
// raised synchronously.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/Singleton.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/serialization/Describe.h"
#include "settings/MissionTypes.h"
#include "settings/PassMission.h"
#include "settings/SectionEnums.h"
#include "settings/SettingsEnums.h"
#include "storage/save/PassRecords.h"
#include "store/farmpass/FarmPassNotificationsHandler.h"

namespace wf::settings {
class FarmPassSet;
class GameSettings;
}  // namespace wf::settings

namespace wf::storage {
class GameSaveData;
}

namespace wf::events {

class PassMissionsManager final : public app::Singleton<PassMissionsManager>, public store::IPassMissions {
public:
    // How many times a draw chooses a group again when the chosen one holds no mission of the tier.
    static constexpr int kMaxGroupAttempts = 10;

    using Missions = std::vector<std::shared_ptr<storage::ActivePassMission>>;

    // Lets the save's season lookups and starts sync the missions of the manager in the loaded scenes.
    static void WireSaveSync();

    // Binds the manager to the running season, and refreshes the missions when a new season day began.
    void SyncMissions(const settings::FarmPassSet& set, storage::FarmPassSeason& season);
    // The daily refresh; nothing without a set or a season.
    void UpdateMissions(const settings::FarmPassSet* set, storage::FarmPassSeason* season);

    // The first mission whose reward waits and may be taken now (base, or premium with the premium
    // bought); null when none or before the first sync.
    storage::ActivePassMission* TryGetInterestingMission() const;
    bool HaveInterestingMissions() const override { return TryGetInterestingMission() != nullptr; }
    // The missions in play (the save's list); empty before the first sync.
    const Missions& ActiveMissions() const;
    const settings::FarmPassSet* Set() const { return _set; }
    storage::FarmPassSeason* Season() const { return _season; }

    static std::vector<settings::PassMission::MissionGroup> AllGroups();
    // {"type": <mission type name>, "isPremium": 0|1} of every incomplete mission, in list order.
    std::string GetMissionsContext() const;

    // One of the groups drawn by the set's weight for the tier the premium flag names; none for no group.
    std::optional<settings::PassMission::MissionGroup> SelectGroupByWeight(
        const std::vector<settings::PassMission::MissionGroup>& groups, const settings::FarmPassSet& set,
        bool isPremium);

    // Mixed into the seed of every day's draws (tests).
    void SetRandomSeed(int seed) { _seed = seed; }

    // (points just earned)
    Event<int>& PassProgressChanged() override { return _passProgressChanged; }
    Event<>& MissionsWasUpdated() override { return _missionsWasUpdated; }
    // Raised with no arguments after MissionCompleted, for the badges.
    Event<>& MissionWasCompleted() override { return _missionWasCompletedSignal; }
    Event<storage::ActivePassMission&> MissionCompleted;

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Missions* List() const;
    void Adopt(const std::shared_ptr<storage::GameSaveData>& save);
    void ConnectMission(storage::ActivePassMission& mission);
    void DisconnectMission(storage::ActivePassMission& mission);
    void OnMissionCompleted(storage::ActivePassMission& mission);
    void OnMissionRewardTaken(storage::ActivePassMission& mission, bool isManual);
    std::shared_ptr<storage::ActivePassMission> GetAndConnectNewMission(
        const settings::FarmPassSet& set, storage::FarmPassSeason& season, bool isPremium,
        const std::vector<settings::PassMission::MissionType>& excludedTypes);
    std::optional<settings::PassMission::MissionGroup> GetNextMissionsGroup(const settings::FarmPassSet& set,
                                                                            bool isPremium);
    std::vector<const settings::PassMission*> GetAvailableMissions(settings::PassMission::MissionGroup group,
                                                                   const settings::FarmPassSet& set,
                                                                   bool premium) const;
    bool IsMissionAvailable(const settings::PassMission& mission) const;
    bool IsAnyResourceAvailable(const settings::PassMission& mission) const;
    bool IsUpgradeMissionAvailable(settings::UpgradeType upgrade) const;
    bool IsFarmAnimalPurchaseAvailable(const std::vector<settings::ResourceType>& resources) const;
    std::unique_ptr<storage::PassMissionLogic> MakeLogic(const storage::ActivePassMission& mission) const;
    settings::ResourceType GetRandomResource(const storage::ActivePassMission& mission);

    struct Connection {
        storage::ActivePassMission* mission = nullptr;
        SubscriptionId completed = 0;
        SubscriptionId rewardTaken = 0;
    };

    std::shared_ptr<storage::GameSaveData> _save;
    const settings::FarmPassSet* _set = nullptr;
    storage::FarmPassSeason* _season = nullptr;
    std::vector<Connection> _connections;
    Rng _random{0};
    int _seed = 0;
    bool _updating = false;
    Event<int> _passProgressChanged;
    Event<> _missionsWasUpdated;
    Event<> _missionWasCompletedSignal;

public:
    WF_SERIALIZABLE(PassMissionsManager)
};

// What a resource maps to for the farm-pass draws.
settings::UpgradeType ToFactoryUpgrade(settings::ResourceType resource);
settings::AIAnimalType ToAnimalType(settings::ResourceType resource);
// The upgrade a mission type counts (None for the types that count no upgrade, and for the factory).
settings::UpgradeType UpgradeOfMissionType(settings::PassMission::MissionType type);

}  // namespace wf::events
