#pragma once
// The store's model outside the store screen, for the whole game: which pack bundles and resource offers
// the designers hide between missions of the chain, which raid bundles wait out their cooldown after a
// purchase, and when the outfit bundles are shown for a limited time (a delay, then a duration, showing
// after showing). When a product becomes available its id is marked new in its store section of the save.
// The availability and marking rules the save and the sections share are StorePacksSectionRules's and
// StoreSpecialSectionRules's (StoreSectionRules.h).
//
// Every time is the device clock in UTC. A re-check of the raid locks and one of the limited bundles is
// pending at most (a routine on real time; each pass stops the pending one of its kind). A limited record
// whose window passed while the game was closed never waits a negative time: it counts that showing as
// over and moves on to the next window, or expires. Main thread only.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/core/Singleton.h"
#include "engine/async/Cancellation.h"
#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "settings/SectionEnums.h"

namespace wf::settings {
class GameSettings;
class IAPStoreBundleMissionLimits;
}  // namespace wf::settings
namespace wf::storage {
class GameSaveData;
}
namespace wf::missions {
class MissionsManager;
}

namespace wf::store {

class SubscriptionHandler;

class StoreManager : public app::Singleton<StoreManager> {
public:
    using BundleType = settings::IAPStoreBundleType;

    // Builds the mission tables, evaluates the locks and runs the raid-lock and limited-bundle passes;
    // listens to the save and to the subscription handler from then on. Once.
    void Init(const settings::GameSettings& gameSettings, storage::GameSaveData& gameSaveData);
    // Follows the missions of a level that has loaded (the missions manager lives with its level).
    void AttachMissions(missions::MissionsManager* missions);
    bool IsInitialized() const { return _gameSettings != nullptr; }

    bool IsBundleLockedByMission(BundleType bundleType) const;
    bool IsOfferLockedByMission(const std::string& offerId) const;

    // Registers the outfit bundle as a limited offer and, when it was registered now, runs the pass.
    void AddOutfitBundleOffer(BundleType bundleType);
    // The registration: false when the save has a record for the type, or it was bought, or it expired.
    static bool AddOutfitBundleOffer(BundleType bundleType, storage::GameSaveData& saveData,
                                     const settings::GameSettings& gameSettings);

    // The passes, also run by Init and by a bundle purchase.
    void UpdateRaidLocks();
    void UpdateLimitedBundles();
    // The missions' events, as the missions manager raises them.
    void OnMissionStarted(const std::string& missionId);
    void OnMissionCompleted(const std::string& missionId);

    // Seconds until the pending re-checks run; negative when none is pending.
    double PendingRaidRecheck() const { return _updateLockBundlesTask.IsRunning() ? _raidWait : -1.0; }
    double PendingLimitedRecheck() const {
        return _updateLimitedBundlesTask.IsRunning() ? _limitedWait : -1.0;
    }

    // Raised once per limited-bundle pass in which a limited bundle started a showing; the list is valid
    // only during the call.
    Event<StoreManager&, const std::vector<BundleType>&> LimitedOffersAdded;
    // Raised for each limited bundle that leaves the store (bought, showing over, or showings used up).
    Event<StoreManager&, BundleType> LimitedOfferRemoved;

protected:
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    // Where a lock mission sits: its level and its position in the level's mission list.
    using MissionPlace = std::pair<std::string, std::size_t>;
    using MissionPlaces = std::map<std::string, MissionPlace>;
    using LinkedKeys = std::map<std::string, std::vector<std::string>>;
    // The four tables of the bundles' or the offers' locks, as one view over the members.
    struct LockTables {
        MissionPlaces& places;
        LinkedKeys& linkedWithStarted;
        LinkedKeys& linkedWithCompleted;
        std::map<std::string, bool>& locked;
    };
    LockTables BundleTables() {
        return {_bundlesLockMissionsInfo, _bundlesLinkedWithStartedMissions,
                _bundlesLinkedWithCompletedMissions, _lockedBundlesByMissions};
    }
    LockTables OfferTables() {
        return {_offersLockMissionsInfo, _offersLinkedWithStartedMissions, _offersLinkedWithCompletedMissions,
                _lockedOffersByMissions};
    }
    template <class Config, class KeyOf>
    void BuildTables(const std::vector<Config>& configs, KeyOf keyOf, LockTables tables);
    bool IsLocked(const std::vector<settings::IAPStoreBundleMissionLimits>& limits,
                  const LockTables& tables) const;
    bool LimitLocks(const settings::IAPStoreBundleMissionLimits& limit, const LockTables& tables) const;
    std::size_t LevelProgress(const std::string& level) const;
    const std::vector<settings::IAPStoreBundleMissionLimits>* BundleLimits(const std::string& key) const;
    const std::vector<settings::IAPStoreBundleMissionLimits>* OfferLimits(const std::string& key) const;

    Routine Recheck(double seconds, bool limited, CancellationToken token);
    // Cancels the pending re-check of that kind and stops its routine.
    void CancelRecheck(CancellationTokenSource& source, RoutineHandle& task);
    RoutineHandle StartRecheck(double seconds, bool limited, CancellationTokenSource& source);

    const settings::GameSettings* _gameSettings = nullptr;
    storage::GameSaveData* _gameSaveData = nullptr;
    // Keyed by the bundle type's number.
    MissionPlaces _bundlesLockMissionsInfo;
    LinkedKeys _bundlesLinkedWithStartedMissions;
    LinkedKeys _bundlesLinkedWithCompletedMissions;
    std::map<std::string, bool> _lockedBundlesByMissions;
    // Keyed by the offer's product id.
    MissionPlaces _offersLockMissionsInfo;
    LinkedKeys _offersLinkedWithStartedMissions;
    LinkedKeys _offersLinkedWithCompletedMissions;
    std::map<std::string, bool> _lockedOffersByMissions;
    std::vector<BundleType> _bundlesToAdd;
    std::vector<BundleType> _bundlesToRemove;
    // The pending re-checks: a cancelled source makes its routine, should it still resume, do nothing.
    CancellationTokenSource _lockBundlesCTS;
    RoutineHandle _updateLockBundlesTask;
    CancellationTokenSource _limitedBundlesCTS;
    RoutineHandle _updateLimitedBundlesTask;
    double _raidWait = -1.0;
    double _limitedWait = -1.0;
    EventConnection _vipOfferShown;
    EventConnection _bundlePurchased;
    EventConnection _subscriptionChanged;
    EventConnection _missionStarted;
    EventConnection _missionCompleted;

public:
    WF_SERIALIZABLE(StoreManager)
};

}  // namespace wf::store
