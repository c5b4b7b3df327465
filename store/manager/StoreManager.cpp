/*
 * Decides when store bundles and offers are hidden, locked or shown, from mission progress,
 * purchase cooldowns and timed showings. Init binds the settings, which are just read, and the
 * save, which is read and written; it then builds the mission lock tables and runs the two timed
 * passes. Mission events later update the lock flags through those tables, and a bundle purchase
 * runs both passes again. A pass stops its pending re-check, brings the save's records up to the
 * present and starts one routine for the earliest change still ahead. Until Init has run, the
 * mission handlers and the passes return without effect.
 */
#include "store/manager/StoreManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/ComponentRegistration.h"
#include "engine/system/DeviceClock.h"
#include "missions/Mission.h"
#include "missions/MissionsManager.h"
#include "settings/GameSettings.h"
#include "settings/MissionSettings.h"
#include "settings/StoreSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveGroupsByName.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveOfferMembers.h"
#include "storage/save/SaveStoreMembers.h"
#include "store/manager/StoreSectionRules.h"
#include "store/vip/SubscriptionHandler.h"

namespace wf::store {

namespace {

// Writes the type as a decimal number so that bundles can share the string-keyed lock tables with
// offers: a type with value 7 becomes "7". OnMissionCompleted turns the key back with std::stoi,
// so both places must change together.
std::string KeyOf(settings::IAPStoreBundleType type) {
    return std::to_string(static_cast<int>(type));
}

// Seconds from a to b.
double SecondsBetween(DateTime a, DateTime b) {
    // Negative when b is the earlier time; the limited pass relies on that to recognise a start
    // that is still ahead.
    return (b - a).TotalSeconds();
}

bool IsZero(float value) {
    return std::fabs(value) <= std::numeric_limits<float>::epsilon();
}

}  // namespace

// ---- start ----

void StoreManager::Init(const settings::GameSettings& gameSettings, storage::GameSaveData& gameSaveData) {
    // The settings pointer doubles as the initialized flag, so a second call changes nothing and
    // connects no handler twice.
    if (_gameSettings) return;
    _gameSettings = &gameSettings;
    _gameSaveData = &gameSaveData;
    // The handlers below capture this, so their connections are kept in members for OnDestroy to
    // cut. This one checks the save's flag itself, because the signal alone does not say that the
    // offer was shown.
    _vipOfferShown = StoreMembers(gameSaveData).VipOfferShown.Connect([this] {
        if (_gameSaveData && _gameSettings && StoreMembers(*_gameSaveData).WasVipOfferShown())
            StoreSpecialSectionRules::TryAddNewVipProduct(*_gameSettings, SubscriptionHandler::Instance(),
                                                          *_gameSaveData);
    });
    // The raid lock is tried before the passes run, so a lock recorded by this purchase is already
    // in the list that UpdateRaidLocks reads. The limited pass then drops the bought bundle's
    // record if it has one.
    _bundlePurchased =
        StoreMembers(gameSaveData).StoreBundleWasPurchase.Connect([this](settings::IAPStoreBundleType type) {
            if (!_gameSaveData || !_gameSettings) return;
            StoreSpecialSectionRules::TryLockRaidBundle(type, *_gameSettings, *_gameSaveData);
            UpdateRaidLocks();
            UpdateLimitedBundles();
        });
    // The handler must exist by now for this connection to be made, since Init does its work once.
    // When the subscription becomes active, the VIP product loses its new mark.
    if (SubscriptionHandler* handler = SubscriptionHandler::Instance())
        _subscriptionChanged = handler->SubscriptionStateChanged.Connect([this](SubscriptionHandler&,
                                                                                bool active) {
            if (active && _gameSaveData)
                StoreMembers(*_gameSaveData)
                    .RemoveNewProduct(storage::StoreSectionType::Special, StoreSpecialSectionRules::kVipId);
        });
    AttachMissions(missions::MissionsManager::Instance());

    // Has to follow the assignment of both pointers: BuildTables reads the level lists through the
    // settings and works out the first lock flags from the missions completed in the save.
    const settings::IAPSettings& iap = gameSettings.IapSettings();
    BuildTables(
        iap.IapStorePackLockConfigsInScreen(), [](const auto& config) { return KeyOf(config.Type()); },
        BundleTables());
    BuildTables(
        iap.IapOfferLockConfigsInScreen(), [](const auto& config) { return config.OfferId(); },
        OfferTables());
    UpdateRaidLocks();
    UpdateLimitedBundles();
}

void StoreManager::AttachMissions(missions::MissionsManager* missions) {
    // Cutting the old connections first means that attaching the same manager twice does not
    // handle a mission twice. A null manager just detaches.
    _missionStarted.Disconnect();
    _missionCompleted.Disconnect();
    if (!missions) return;
    _missionStarted = missions->MissionStarted.Connect(
        [this](missions::Mission& mission) { OnMissionStarted(mission.Id()); });
    _missionCompleted = missions->MissionCompleted.Connect(
        [this](missions::Mission& mission) { OnMissionCompleted(mission.Id()); });
}

void StoreManager::OnDestroy() {
    // Both routines and the handlers below run code on this object, so none of them may stay alive
    // after it.
    CancelRecheck(_lockBundlesCTS, _updateLockBundlesTask);
    CancelRecheck(_limitedBundlesCTS, _updateLimitedBundlesTask);
    _vipOfferShown.Disconnect();
    _bundlePurchased.Disconnect();
    _subscriptionChanged.Disconnect();
    _missionStarted.Disconnect();
    _missionCompleted.Disconnect();
}

// ---- mission locks ----

template <class Config, class Key>
void StoreManager::BuildTables(const std::vector<Config>& configs, Key keyOf, LockTables tables) {
    // LockTables is passed by value but holds references, so these calls empty the manager's own
    // maps.
    tables.places.clear();
    tables.linkedWithStarted.clear();
    tables.linkedWithCompleted.clear();
    tables.locked.clear();
    for (const std::string& level : _gameSettings->EnumerateLevelNames()) {
        const settings::MissionsList* list = _gameSettings->GetMissionsListFor(level);
        if (!list) continue;
        const std::vector<std::string>& missions = list->Missions();
        for (const Config& config : configs)
            for (const settings::IAPStoreBundleMissionLimits& limit : config.Limits())
                for (const auto& [mission, started] : {std::pair{&limit.StartHideMission(), true},
                                                       std::pair{&limit.EndHideMission(), false}}) {
                    // An empty id means that the limit is open on this side, so there is no
                    // mission to link.
                    if (mission->empty()) continue;
                    auto at = std::find(missions.begin(), missions.end(), *mission);
                    // The place is the level and the index in its list: the third mission gives
                    // index 2. If several levels list the same mission, the first level keeps it.
                    if (at != missions.end() && !tables.places.contains(*mission))
                        tables.places[*mission] = {level, static_cast<std::size_t>(at - missions.begin())};
                    // A start mission can only begin a lock and an end mission can only finish
                    // one, so each goes to the table that its own event looks up. The link is made
                    // even if this level does not list the mission.
                    auto& linked =
                        (started ? tables.linkedWithStarted : tables.linkedWithCompleted)[*mission];
                    const std::string key = keyOf(config);
                    // The configs are walked again for each level, so with three levels the same
                    // key comes by three times; the search keeps it in the list once.
                    if (std::find(linked.begin(), linked.end(), key) == linked.end()) linked.push_back(key);
                }
    }
    // Runs after the level loop because IsLocked needs the finished places table. When two configs
    // have the same key the first one counts, which matches the first hit that BundleLimits and
    // OfferLimits return.
    for (const Config& config : configs) {
        const std::string key = keyOf(config);
        if (!tables.locked.contains(key)) tables.locked[key] = IsLocked(config.Limits(), tables);
    }
}

// Counts the completed missions from the start of the level up to the first one not completed.
// With missions 0, 1 and 3 done the result is 2; with the whole list done it is the list's size.
// The result compares directly with the index stored in a mission's place.
std::size_t StoreManager::LevelProgress(const std::string& level) const {
    const settings::MissionsList* list = _gameSettings ? _gameSettings->GetMissionsListFor(level) : nullptr;
    if (!list || !_gameSaveData) return 0;
    const std::vector<std::string>& missions = list->Missions();
    for (std::size_t i = 0; i < missions.size(); ++i)
        if (!MissionMembers(*_gameSaveData).IsMissionCompleted(missions[i])) return i;
    return missions.size();
}

// A limit locks while progress lies between its two places, both included. With the start at index
// 2 and the end at index 5, progress 2 to 5 locks, while 1 and 6 do not. Each side is compared
// with the progress of its own mission's level, and an empty side sets no bound.
bool StoreManager::LimitLocks(const settings::IAPStoreBundleMissionLimits& limit,
                              const LockTables& tables) const {
    const std::string& start = limit.StartHideMission();
    const std::string& end = limit.EndHideMission();
    // Without this exit a limit with no missions would pass both checks below and lock
    // permanently.
    if (start.empty() && end.empty()) return false;
    // A mission no level lists has no place to compare with: its side of the limit does not hold, so a
    // misspelt id never hides a bundle for good.
    if (!start.empty()) {
        auto place = tables.places.find(start);
        if (place == tables.places.end() || LevelProgress(place->second.first) < place->second.second)
            return false;
    }
    if (!end.empty()) {
        auto place = tables.places.find(end);
        if (place == tables.places.end() || LevelProgress(place->second.first) > place->second.second)
            return false;
    }
    return true;
}

bool StoreManager::IsLocked(const std::vector<settings::IAPStoreBundleMissionLimits>& limits,
                            const LockTables& tables) const {
    // One matching limit is enough to lock, and an empty list never locks.
    return std::any_of(limits.begin(), limits.end(), [&](const settings::IAPStoreBundleMissionLimits& limit) {
        return LimitLocks(limit, tables);
    });
}

const std::vector<settings::IAPStoreBundleMissionLimits>* StoreManager::BundleLimits(
    const std::string& key) const {
    // Returns the config's own list, not a copy, or null for an unknown key. The settings pointer
    // is not checked here, so callers must have done that, as both mission handlers do.
    for (const auto& config : _gameSettings->IapSettings().IapStorePackLockConfigsInScreen())
        if (KeyOf(config.Type()) == key) return &config.Limits();
    return nullptr;
}

const std::vector<settings::IAPStoreBundleMissionLimits>* StoreManager::OfferLimits(
    const std::string& key) const {
    for (const auto& config : _gameSettings->IapSettings().IapOfferLockConfigsInScreen())
        if (config.OfferId() == key) return &config.Limits();
    return nullptr;
}

bool StoreManager::IsBundleLockedByMission(BundleType bundleType) const {
    // Uses find because operator[] would insert a key; a type with no lock config counts as
    // unlocked.
    auto it = _lockedBundlesByMissions.find(KeyOf(bundleType));
    return it != _lockedBundlesByMissions.end() && it->second;
}

bool StoreManager::IsOfferLockedByMission(const std::string& offerId) const {
    auto it = _lockedOffersByMissions.find(offerId);
    return it != _lockedOffersByMissions.end() && it->second;
}

// Marks new gem and raid bundles first, then sets locks. This handler never clears a lock; that is
// left to OnMissionCompleted.
void StoreManager::OnMissionStarted(const std::string& missionId) {
    if (!_gameSettings || !_gameSaveData) return;
    StoreSpecialSectionRules::TryAddNewGemsBundles(missionId, *_gameSettings, *_gameSaveData);
    StoreSpecialSectionRules::TryAddNewRaidBundles(missionId, *_gameSettings, *_gameSaveData);
    auto lockStarted = [&](LockTables tables, auto limitsOf) {
        auto linked = tables.linkedWithStarted.find(missionId);
        if (linked == tables.linkedWithStarted.end()) return;
        for (const std::string& key : linked->second) {
            bool& locked = tables.locked[key];
            if (locked) continue;
            // The event alone does not decide. With a limit from index 2 to index 5 and progress
            // already at 6, starting mission 2 again leaves the bundle open.
            if (const auto* limits = limitsOf(key); limits && IsLocked(*limits, tables)) locked = true;
        }
    };
    lockStarted(BundleTables(), [this](const std::string& key) { return BundleLimits(key); });
    lockStarted(OfferTables(), [this](const std::string& key) { return OfferLimits(key); });
}

// The save must already count the mission as completed when this runs, because progress is read
// from there. With the end at index 5, progress 5 still locks and 6 unlocks.
void StoreManager::OnMissionCompleted(const std::string& missionId) {
    if (!_gameSettings || !_gameSaveData) return;
    auto unlockCompleted = [&](LockTables tables, auto limitsOf, auto announce) {
        auto linked = tables.linkedWithCompleted.find(missionId);
        if (linked == tables.linkedWithCompleted.end()) return;
        for (const std::string& key : linked->second) {
            bool& locked = tables.locked[key];
            if (!locked) continue;
            const auto* limits = limitsOf(key);
            // Another limit of the same key may still hold, and then the lock stays.
            if (limits && IsLocked(*limits, tables)) continue;
            // Cleared before announce, which passes this manager to the section rules: a lock
            // query made from there gets the new answer.
            locked = false;
            announce(key);
        }
    };
    unlockCompleted(
        BundleTables(), [this](const std::string& key) { return BundleLimits(key); },
        [this](const std::string& key) {
            StorePacksSectionRules::TryAddNewPacksBundle(static_cast<BundleType>(std::stoi(key)), this,
                                                         *_gameSettings, *_gameSaveData);
        });
    unlockCompleted(
        OfferTables(), [this](const std::string& key) { return OfferLimits(key); },
        [this](const std::string& key) {
            StorePacksSectionRules::TryAddNewPacksOffer(key, this, *_gameSettings, *_gameSaveData);
        });
}

// ---- re-checks ----

Routine StoreManager::Recheck(double seconds, bool limited, CancellationToken token) {
    co_await WaitForSecondsRealtime{static_cast<float>(seconds)};
    if (token.IsCancellationRequested()) co_return;
    // Must stay the last step, because the pass begins by stopping the very routine that calls it.
    if (limited)
        UpdateLimitedBundles();
    else
        UpdateRaidLocks();
}

void StoreManager::CancelRecheck(CancellationTokenSource& source, RoutineHandle& task) {
    source.Cancel();
    StopRoutine(task);
}

RoutineHandle StoreManager::StartRecheck(double seconds, bool limited, CancellationTokenSource& source) {
    // A new source is needed because the passes cancel the old one before they get here, and a
    // token from a cancelled source would end the routine without running its pass.
    source = CancellationTokenSource();
    return StartRoutine(Recheck(seconds, limited, source.Token()));
}

// ---- raid locks ----

void StoreManager::UpdateRaidLocks() {
    // Done before the early returns, so a pass that finds nothing to wait for also leaves no
    // re-check behind.
    CancelRecheck(_lockBundlesCTS, _updateLockBundlesTask);
    _raidWait = -1.0;
    if (!_gameSettings || !_gameSaveData) return;
    // A reference to the save's own list, so the erase at the end of the pass changes the save.
    std::vector<BundleType>& lockedTypes = StoreMembers(*_gameSaveData).LockedBundleTypes();
    if (lockedTypes.empty()) return;
    _bundlesToRemove.clear();
    bool hasNext = false;
    double wait = std::numeric_limits<double>::max();
    const DateTime now = DeviceClock::UtcNow();
    for (BundleType type : lockedTypes) {
        if (OfferMembers(*_gameSaveData).IsIAPResourceOfferAvailable(type)) {
            StoreSpecialSectionRules::TryAddNewRaidBundle(type, *_gameSettings, *_gameSaveData);
            // Only noted here, since erasing from the list inside the loop would invalidate the
            // iteration.
            _bundlesToRemove.push_back(type);
            continue;
        }
        // Cooldown minus the time since the purchase: 3,600 seconds with 600 gone leaves 3,000.
        // The smallest remainder sets the wait, and the pass it triggers looks at the other types
        // again.
        const double remaining =
            _gameSettings->GetIAPResourceOfferCooldown(type) -
            SecondsBetween(OfferMembers(*_gameSaveData).GetIAPResourceOfferPurchaseTime(type), now);
        if (remaining < wait) {
            wait = remaining;
            hasNext = true;
        }
    }
    std::erase_if(lockedTypes, [this](BundleType type) {
        return std::find(_bundlesToRemove.begin(), _bundlesToRemove.end(), type) != _bundlesToRemove.end();
    });
    if (!hasNext) return;
    // Whole milliseconds, and at least one: the cooldown's end is then past when the pass runs again.
    _raidWait = std::max(0.001, std::ceil(wait * 1000.0) / 1000.0);
    _updateLockBundlesTask = StartRecheck(_raidWait, false, _lockBundlesCTS);
}

// ---- limited bundles ----

bool StoreManager::AddOutfitBundleOffer(BundleType bundleType, storage::GameSaveData& saveData,
                                        const settings::GameSettings& gameSettings) {
    // Leaves an existing record as it is, so a repeated call does not restart its delay or its
    // showings.
    if (OfferMembers(saveData).GetIAPTimeLimitedBundleData(bundleType) ||
        StoreMembers(saveData).IsStoreBundleTypeWasPurchased(bundleType) ||
        OfferMembers(saveData).IsIAPTimeLimitedBundleExpired(bundleType))
        return false;
    OfferMembers(saveData).AddIAPTimeLimitedOffer(bundleType);
    storage::IAPTimeLimitedBundleData* record =
        OfferMembers(saveData).GetIAPTimeLimitedBundleData(bundleType);
    // Index 0 is the first showing. A delay of 3,600 seconds puts the start one hour ahead; with
    // no window configured the start is now.
    const settings::IAPStoreLimitedBundleTime* first =
        gameSettings.GetIAPStoreLimitedBundleTime(bundleType, 0);
    record->startOfferTime = DeviceClock::UtcNow().AddSeconds(first ? first->Delay() : 0.0f);
    return true;
}

void StoreManager::AddOutfitBundleOffer(BundleType bundleType) {
    // The pointer checks come first because the static overload takes references.
    if (_gameSettings && _gameSaveData && AddOutfitBundleOffer(bundleType, *_gameSaveData, *_gameSettings))
        UpdateLimitedBundles();
}

void StoreManager::UpdateLimitedBundles() {
    CancelRecheck(_limitedBundlesCTS, _updateLimitedBundlesTask);
    _limitedWait = -1.0;
    if (!_gameSettings || !_gameSaveData) return;
    // A copy, so that changes to the save's offers during the pass, by this code or by a listener,
    // cannot disturb the loop.
    const std::vector<BundleType> types(OfferMembers(*_gameSaveData).GetLimitedOffers().begin(),
                                        OfferMembers(*_gameSaveData).GetLimitedOffers().end());
    if (types.empty()) return;
    _bundlesToAdd.clear();
    _bundlesToRemove.clear();
    bool hasNext = false;
    double wait = std::numeric_limits<double>::max();
    // Read once, so that the records are judged at the same moment.
    const DateTime now = DeviceClock::UtcNow();
    for (BundleType type : types) {
        storage::IAPTimeLimitedBundleData* record =
            OfferMembers(*_gameSaveData).GetIAPTimeLimitedBundleData(type);
        if (!record) continue;
        // Checked before the windows, so a bought bundle leaves even in the middle of a showing
        // and is not marked expired.
        if (StoreMembers(*_gameSaveData).IsStoreBundleTypeWasPurchased(type)) {
            _bundlesToRemove.push_back(type);
            LimitedOfferRemoved(*this, type);
            continue;
        }
        // offersCount is the number of showings already over and so also the index of the current
        // window.
        const settings::IAPStoreLimitedBundleTime* window =
            _gameSettings->GetIAPStoreLimitedBundleTime(type, record->offersCount);
        const double sinceStart = SecondsBetween(record->startOfferTime, now);
        const double duration = window ? window->Duration() : 0.0;
        // The start belongs to the window and the end does not: with a duration of 600, second 599
        // is inside and second 600 is outside.
        const bool available = window && sinceStart >= 0 && sinceStart < duration;
        // A waiting record whose whole window passed (the game was closed through it) has missed that
        // showing: it ends like a showing that is over, so it neither waits a negative time nor sticks.
        const bool missed = !record->isActive && window && sinceStart >= duration;
        double remaining = 0.0;
        if (!window) {
            // No window for the count it holds (the designer list changed): nothing more to show.
            OfferMembers(*_gameSaveData).SetIAPTimeLimitedBundleExpired(type);
            _bundlesToRemove.push_back(type);
            LimitedOfferRemoved(*this, type);
            continue;
        } else if (!record->isActive && available) {
            record->isActive = true;
            StoreSpecialSectionRules::TryAddNewOutfitBundle(type, *_gameSettings, *_gameSaveData);
            _bundlesToAdd.push_back(type);
            remaining = duration;
        } else if (!record->isActive && !missed) {
            // The start is still ahead here, so sinceStart is negative: -90 means 90 seconds to
            // wait.
            remaining = -sinceStart;
        } else if (record->isActive && available) {
            remaining = duration - sinceStart;
        } else {
            // Saved before isActive changes, because a record that moves on to another delay
            // reports a removal just when it was really on show.
            const bool wasShowing = record->isActive;
            record->offersCount += 1;
            const settings::IAPStoreLimitedBundleTime* next =
                _gameSettings->GetIAPStoreLimitedBundleTime(type, record->offersCount);
            if (!next) {
                // With no window left the type is marked expired, and AddOutfitBundleOffer will
                // then refuse to register it again.
                OfferMembers(*_gameSaveData).SetIAPTimeLimitedBundleExpired(type);
                _bundlesToRemove.push_back(type);
                LimitedOfferRemoved(*this, type);
                continue;
            }
            // With no delay the next showing follows directly, so the bundle stays in the store
            // and no removal is raised; it is reported as added again. Its start is now, not the
            // end of the last window, so time spent with the game closed does not shorten it.
            if (IsZero(next->Delay())) {
                record->isActive = true;
                record->startOfferTime = now;
                StoreSpecialSectionRules::TryAddNewOutfitBundle(type, *_gameSettings, *_gameSaveData);
                _bundlesToAdd.push_back(type);
                remaining = next->Duration();
            } else {
                record->isActive = false;
                record->startOfferTime = now.AddSeconds(next->Delay());
                remaining = next->Delay();
                if (wasShowing) LimitedOfferRemoved(*this, type);
            }
        }
        if (remaining < wait) {
            wait = remaining;
            hasNext = true;
        }
    }
    // Removal waits until the loop is done, so a LimitedOfferRemoved listener still finds the
    // record in the save.
    for (BundleType type : _bundlesToRemove) OfferMembers(*_gameSaveData).RemoveIAPTimeLimitedOffer(type);
    // Raised after the records are settled but before the next re-check starts, so a listener that
    // asks for the pending wait gets a negative number.
    if (!_bundlesToAdd.empty()) LimitedOffersAdded(*this, _bundlesToAdd);
    if (!hasNext) return;
    // The lower bound keeps a tiny remainder from giving a wait of almost nothing: 0.0002 seconds
    // becomes 0.001. If the pass still wakes a little early, it finds the rest of the time and
    // schedules itself again.
    _limitedWait = std::max(0.001, wait);
    _updateLimitedBundlesTask = StartRecheck(_limitedWait, true, _limitedBundlesCTS);
}

}  // namespace wf::store

WF_COMPONENT(wf::store::StoreManager, "StoreManager");
