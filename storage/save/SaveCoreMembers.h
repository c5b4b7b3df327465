#pragma once
// The save's core group: identity, purchase tracking, cloud-save flags and metadata, island online times,
// trusted time.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/serialization/Describe.h"
#include "storage/save/IslandStepData.h"
#include "storage/save/PurchasesJournal.h"

namespace wf::storage {

class GameSaveData;

// Where the save's time query asks for the trusted server time when the game does not run on the device
// clock.
class IServerTimeSource {
public:
    using Callback = std::function<void(std::optional<DateTime>)>;
    virtual ~IServerTimeSource() = default;
    // Answers later, on the main thread: the server's UTC time, or no value when it cannot be reached.
    virtual void TryGetServerTime(Callback callback) = 0;
};

class SaveCoreMembers {
public:
    // Out of line, so that building and destroying the group's containers is compiled once.
    SaveCoreMembers();
    ~SaveCoreMembers();

    using TimeCallback = IServerTimeSource::Callback;

    // ---- identity and bookkeeping ----
    const std::string& PlayerName() const { return _playerName; }
    void SetPlayerName(std::string value) { _playerName = std::move(value); }
    std::int32_t LevelIndex() const { return _levelIndex; }
    // Storing a different index reports a level-up to analytics; the same index does nothing.
    void SetLevelIndex(std::int32_t value);
    std::int32_t LevelNumber() const { return _levelIndex + 1; }
    // Unix seconds until which the VIP subscription runs.
    std::int32_t SubscriptionTimestamp() const { return _subscriptionTimestamp; }
    void SetSubscriptionTimestamp(std::int32_t value) { _subscriptionTimestamp = value; }
    // Unix seconds of the last VIP daily ticket gift. Never asked before: stores and returns the earliest
    // 32-bit Unix time, so the first gift is due at once.
    std::int32_t LastDailyTicketsTimestamp();
    void SetLastDailyTicketsTimestamp(std::int32_t value) { _lastDailyTicketsTimestamp = value; }
    // The older tick-based record of the gift, as a save written before "dtts" holds it.
    void SetLastDailyTicketsGiftTime(std::int64_t ticks) { _lastDailyTicketsGiftTime = ticks; }
    bool HasReviewRequests() const { return _hasReviewRequests; }
    void SetHasReviewRequests(bool value) { _hasReviewRequests = value; }
    std::int32_t NoAdsOfferImpressions() const { return _noAdsOfferImpressions; }
    void SetNoAdsOfferImpressions(std::int32_t value) { _noAdsOfferImpressions = value; }

    // ---- cloud save ----
    bool IsCloudSaveActivated() const { return _isCloudSaveActivated; }
    void SetIsCloudSaveActivated(bool value) { _isCloudSaveActivated = value; }
    // The save's identity across devices: a lower-case hyphenated GUID made on first read and kept.
    const std::string& CloudSaveInstanceId();
    DateTime CloudSaveTime() const { return _cloudSaveTime; }
    void SetCloudSaveTime(DateTime value) { _cloudSaveTime = value; }
    bool IsCloudSaveFirstSyncRequired() const { return _isCloudSaveFirstSyncRequired; }
    void SetIsCloudSaveFirstSyncRequired(bool value) { _isCloudSaveFirstSyncRequired = value; }
    bool IsCloudSaveChangedManually() const { return _isCloudSaveChangedManually; }
    void SetIsCloudSaveChangedManually(bool value) { _isCloudSaveChangedManually = value; }
    bool CorvKitIsPremium() const { return _corvKitIsPremium; }
    void SetCorvKitIsPremium(bool value) { _corvKitIsPremium = value; }

    // ---- analytics records ----
    storage::IslandStepData& IslandStepData() { return _islandStepData; }
    storage::IslandQuestStepData& IslandInfoData() { return _islandInfoData; }
    storage::IslandQuestStepData& IslandQuestStepData() { return _islandQuestStepData; }
    void ClearIslandStepData() { _islandStepData = storage::IslandStepData(); }
    void ClearIslandQuestStepData() { _islandInfoData = storage::IslandQuestStepData(); }
    void ClearIslandQuestStepData2() { _islandQuestStepData = storage::IslandQuestStepData(); }

    // Made on first read from the successful purchase counts, then kept.
    storage::PurchasesJournal& PurchasesJournal();

    void TrackEquipmentUpgrade() { ++_equipmentUpgrades; }
    void TrackEquipmentDrop() { ++_equipmentFromDrop; }
    void TrackEquipmentBought() { ++_equipmentFromShop; }
    std::int32_t EquipmentUpgrades() const { return _equipmentUpgrades; }
    std::int32_t EquipmentFromDrop() const { return _equipmentFromDrop; }
    std::int32_t EquipmentFromShop() const { return _equipmentFromShop; }

    void TrackSuccessfulIAP(const std::string& id);
    bool HasSuccessfulIAP(const std::string& id) const { return _successfulIAPs.contains(id); }
    // Any of the ids has a purchase (false for none).
    bool HasSuccessfulIAPs(std::span<const std::string> ids) const;
    // Some purchased product id contains `id`.
    bool HasSuccessfulIAPWithMask(std::string_view id) const;
    const std::map<std::string, std::int32_t>& GetSuccessfulIAPs() const { return _successfulIAPs; }
    std::int32_t GetSuccessfulIAPCount(const std::string& id) const;
    std::int32_t TotalSuccessfulIAPs() const;

    // ---- island online times ----
    // Stores the device's UTC now as the last time the player was seen on the island.
    void UpdateLastIslandOnlineTime(const std::string& name);
    // Seconds since the island's stored time; 0 without one, or when that time is not in the past.
    float GetIslandOnlineTime(const std::string& name) const;
    const std::map<std::string, DateTime>& IslandOnlineTimes() const { return _localionOnlineTimes; }

    // ---- header counter flags: set when the counter first shows, never cleared ----
    bool ScrollsCounterEnabled() const { return _scrollsCounterEnabled; }
    void SetScrollsCounterEnabled(bool value) { _scrollsCounterEnabled = value; }
    bool GemsCounterEnabled() const { return _gemsCounterEnabled; }
    void SetGemsCounterEnabled(bool value) { _gemsCounterEnabled = value; }

    // ---- data versions (the migrations advance them; a new save is current) ----
    static constexpr std::int32_t StructureVersion = 17;
    std::int32_t DataVersion() const { return _dataVersion; }
    void SetDataVersion(std::int32_t value) { _dataVersion = value; }
    std::int32_t OriginalDataVersion() const { return _originalDataVersion; }
    void SetOriginalDataVersion(std::int32_t value) { _originalDataVersion = value; }
    std::int32_t SpecialMineDataVersion() const { return _specialMineDataVersion; }
    void SetSpecialMineDataVersion(std::int32_t value) { _specialMineDataVersion = value; }
    // Flags of the migrations: the fish conversion has run; show the game-update information screen
    // once; the player kept the special-mine settings of an older release (two generations of them).
    bool FishMigrationCompleted() const { return _fishMigrationCompleted; }
    void SetFishMigrationCompleted(bool value) { _fishMigrationCompleted = value; }
    bool ShowNew55IslandVersionMigrationScreen() const { return _showNew55IslandVersionMigrationScreen; }
    void SetShowNew55IslandVersionMigrationScreen(bool value) {
        _showNew55IslandVersionMigrationScreen = value;
    }
    bool IsUserWithOldSpecialMineSettings() const { return _isUserWithOldSpecialMineSettings; }
    void SetIsUserWithOldSpecialMineSettings(bool value) { _isUserWithOldSpecialMineSettings = value; }
    bool IsUserWithOldSpecialMineSettings2() const { return _isUserWithOldSpecialMineSettings2; }
    void SetIsUserWithOldSpecialMineSettings2(bool value) { _isUserWithOldSpecialMineSettings2 = value; }

    // ---- shortcuts ----
    std::int32_t GetMoney() const;
    std::int32_t GetTickets() const;
    // The player character's level for the stored player experience, and the enemies' level index.
    int PlayerXPLevel() const;
    int EnemyLevelIndex() const { return PlayerXPLevel() - 1; }

    // ---- trusted time ----
    // Calls back with the current UTC time. On the device clock (the settings' UseLocalTime) at once, on
    // the caller's stack, with the developer console's shift added in development builds; a throwing
    // callback reaches the caller. Otherwise with the server's answer, later on the main thread: a time,
    // or no value when the server cannot be reached; a throwing callback is logged there.
    static void TryGetTimeAsync(TimeCallback callback, bool showErrorAlert);
    // Replaces the server time source (null: the built-in one, which has no server to ask).
    static void SetServerTimeSource(std::shared_ptr<IServerTimeSource> source);

protected:
    // The whole save this group belongs to.
    GameSaveData& Self();
    const GameSaveData& Self() const;

private:
    std::string _playerName;
    std::int32_t _levelIndex = 0;
    std::int32_t _subscriptionTimestamp = 0;
    std::optional<std::int32_t> _lastDailyTicketsTimestamp;
    // The older record of the same gift, in DateTime ticks (UTC): read from saves that predate "dtts" and
    // turned into it on the first read, then dropped from the document.
    std::optional<std::int64_t> _lastDailyTicketsGiftTime;
    bool _hasReviewRequests = false;
    std::int32_t _noAdsOfferImpressions = 0;
    bool _isCloudSaveActivated = false;
    // Null until first read, as the document shows it.
    std::optional<std::string> _cloudSaveInstanceId;
    DateTime _cloudSaveTime;
    bool _isCloudSaveFirstSyncRequired = true;
    bool _isCloudSaveChangedManually = false;
    bool _corvKitIsPremium = false;
    storage::IslandStepData _islandStepData;
    storage::IslandQuestStepData _islandInfoData;
    storage::IslandQuestStepData _islandQuestStepData;
    std::shared_ptr<storage::PurchasesJournal> _purchasesJournal;
    std::int32_t _equipmentUpgrades = 0;
    std::int32_t _equipmentFromDrop = 0;
    std::int32_t _equipmentFromShop = 0;
    std::map<std::string, std::int32_t> _successfulIAPs;
    bool _scrollsCounterEnabled = false;
    bool _gemsCounterEnabled = false;
    std::map<std::string, DateTime> _localionOnlineTimes;
    std::int32_t _dataVersion = StructureVersion;
    std::int32_t _originalDataVersion = StructureVersion;
    std::int32_t _specialMineDataVersion = StructureVersion;
    bool _fishMigrationCompleted = false;
    bool _showNew55IslandVersionMigrationScreen = false;
    bool _isUserWithOldSpecialMineSettings = false;
    bool _isUserWithOldSpecialMineSettings2 = false;

    WF_SERIALIZABLE_OUT_OF_LINE(SaveCoreMembers)
};

// The metadata of a save in the cloud-save header.
struct GameSaveMetadata {
    std::string Id;  // the header's id, set by the cloud-save client; not stored
    std::string CloudSaveInstanceId;
    DateTime CloudSaveTime;
    std::string GameVersion;
    std::int32_t IslandLevel = 0;

    // The save's instance id (made when missing), the build's version text and the island level; the
    // uploader sets the id and the time.
    static GameSaveMetadata Create(GameSaveData& save);

    bool operator==(const GameSaveMetadata&) const = default;

    WF_SERIALIZABLE(GameSaveMetadata, WF_FIELD(CloudSaveInstanceId), WF_FIELD(CloudSaveTime),
                    WF_FIELD(GameVersion), WF_FIELD(IslandLevel))
};

}  // namespace wf::storage
