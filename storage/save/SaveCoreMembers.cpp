/*
 * Holds the core group's logic beyond plain getters and setters: values filled in on first read,
 * purchase counts, island times, the current-time query and the cloud-save metadata. Several reads
 * store what they make, so they change the save and are not const. Money, tickets and the player
 * level belong to other groups and are fetched through Self() on each call. The time source is
 * shared by the whole process, not kept per save. The member list at the end ties the fields to
 * the document.
 */
#include "storage/save/SaveCoreMembers.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <utility>

#include "app/core/BuildInfo.h"
#include "app/save/NimboGameSaveData.h"
#include "engine/async/MainThread.h"
#include "engine/core/Format.h"
#include "engine/core/Guid.h"
#include "engine/serialization/DescribeOutOfLine.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Log.h"
#include "settings/GameSettings.h"
#include "storage/save/ISaveServices.h"
#include "storage/save/ResourcePairs.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::storage {

SaveCoreMembers::SaveCoreMembers() = default;
SaveCoreMembers::~SaveCoreMembers() = default;

namespace {

constexpr int kMoneyCurrency = 0;
constexpr int kTicketCurrency = 1;

// No game-server client exists in this build, so the server time is never known: every request is
// answered with no value, later on the main thread as a real answer would come.
class UnreachableServerTimeSource final : public IServerTimeSource {
public:
    // The callback is moved into the posted task and runs after this call has returned, so it must
    // not refer to the caller's locals.
    void TryGetServerTime(Callback callback) override {
        if (!callback) return;
        MainThreadContext::Post([callback = std::move(callback)] { callback(std::nullopt); });
    }
};

// Built on first use and returned by reference so that SetServerTimeSource can replace it. Both
// places that assign it supply a source when given none, so callers use it without a null check.
std::shared_ptr<IServerTimeSource>& ServerTimeSource() {
    static std::shared_ptr<IServerTimeSource> source = std::make_shared<UnreachableServerTimeSource>();
    return source;
}

void LogCallbackException(const std::exception_ptr& error) {
    Debug::LogError(Format("TryGetTime() callback exception: \n{0}", Debug::DescribeException(error)));
}

}  // namespace

// The new index is stored before LevelUp() runs, so code reached from there reads the new level. A
// lower index is reported like a higher one. The member list names the field itself, not this
// setter.
void SaveCoreMembers::SetLevelIndex(std::int32_t value) {
    if (_levelIndex == value) return;
    _levelIndex = value;
    if (auto* services = SaveServices()) services->LevelUp();
}

// A stored timestamp wins and the older tick record is then not looked at. Otherwise ticks become
// Unix seconds at 10,000,000 per second, with fractions cut: 15,000,000 ticks after the epoch give
// 1.
std::int32_t SaveCoreMembers::LastDailyTicketsTimestamp() {
    if (!_lastDailyTicketsTimestamp) {
        std::int32_t value = std::numeric_limits<std::int32_t>::min();
        if (_lastDailyTicketsGiftTime) {
            // Ticks outside what a 32-bit Unix time holds keep the earliest time: the gift is then simply
            // due.
            const std::int64_t seconds = (*_lastDailyTicketsGiftTime - DateTime::UnixEpochTicks) / 10'000'000;
            if (*_lastDailyTicketsGiftTime >= DateTime::MinTicks &&
                seconds >= std::numeric_limits<std::int32_t>::min() &&
                seconds <= std::numeric_limits<std::int32_t>::max())
                value = static_cast<std::int32_t>(seconds);
            // Dropped even when its value was out of range, so the old record is consulted once
            // and OmitNull keeps it out of the document.
            _lastDailyTicketsGiftTime.reset();
        }
        _lastDailyTicketsTimestamp = value;
    }
    return *_lastDailyTicketsTimestamp;
}

const std::string& SaveCoreMembers::CloudSaveInstanceId() {
    // An empty id counts as missing, so a document that stores one gets a new GUID here.
    if (!_cloudSaveInstanceId || _cloudSaveInstanceId->empty())
        _cloudSaveInstanceId = Guid::NewGuid().ToString("D");
    return *_cloudSaveInstanceId;
}

storage::PurchasesJournal& SaveCoreMembers::PurchasesJournal() {
    if (!_purchasesJournal) {
        // A save written before the journal existed gets one that matches its purchase counts.
        auto journal = std::make_shared<storage::PurchasesJournal>();
        for (const auto& [id, count] : _successfulIAPs) journal->GetProductData(id).ForceSetCount(count);
        // Assigned only once filled, so an exception while copying leaves no partial journal
        // behind. The counts are copied this one time; TrackSuccessfulIAP does not update the
        // journal.
        _purchasesJournal = std::move(journal);
    }
    return *_purchasesJournal;
}

// The first purchase inserts a count of 1 and later ones add 1. The count stops at the 32-bit
// maximum, since going past it would be signed overflow.
void SaveCoreMembers::TrackSuccessfulIAP(const std::string& id) {
    auto [it, inserted] = _successfulIAPs.try_emplace(id, 1);
    if (!inserted && it->second < std::numeric_limits<std::int32_t>::max()) ++it->second;
}

bool SaveCoreMembers::HasSuccessfulIAPs(std::span<const std::string> ids) const {
    return std::any_of(ids.begin(), ids.end(),
                       [&](const std::string& id) { return _successfulIAPs.contains(id); });
}

// A case-sensitive substring search over the stored ids: "gems" matches "pack_gems_5". An empty
// text matches whenever there is at least one entry.
bool SaveCoreMembers::HasSuccessfulIAPWithMask(std::string_view id) const {
    return std::any_of(_successfulIAPs.begin(), _successfulIAPs.end(),
                       [&](const auto& entry) { return entry.first.find(id) != std::string::npos; });
}

std::int32_t SaveCoreMembers::GetSuccessfulIAPCount(const std::string& id) const {
    auto it = _successfulIAPs.find(id);
    return it == _successfulIAPs.end() ? 0 : it->second;
}

// Summed in 64 bits and then clamped, so two counts of 2,000,000,000 return 2,147,483,647 instead
// of overflowing.
std::int32_t SaveCoreMembers::TotalSuccessfulIAPs() const {
    std::int64_t total = 0;
    for (const auto& [id, count] : _successfulIAPs) total += count;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(total, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

void SaveCoreMembers::UpdateLastIslandOnlineTime(const std::string& name) {
    _localionOnlineTimes[name] = ResourceMineContainer::GameClockNow();
}

float SaveCoreMembers::GetIslandOnlineTime(const std::string& name) const {
    auto it = _localionOnlineTimes.find(name);
    if (it == _localionOnlineTimes.end()) return 0.0f;
    // Every time stored here is UTC; one of unspecified kind from an edited document is taken as UTC too.
    const double seconds =
        (ResourceMineContainer::GameClockNow() - it->second.ToUniversalTime()).TotalSeconds();
    // A device clock set back makes the difference negative, which is reported as 0.
    return seconds > 0 ? static_cast<float>(seconds) : 0.0f;
}

std::int32_t SaveCoreMembers::GetMoney() const {
    return SaveGroup<app::NimboGameSaveData>(Self()).GetCurrency(kMoneyCurrency);
}
std::int32_t SaveCoreMembers::GetTickets() const {
    return SaveGroup<app::NimboGameSaveData>(Self()).GetCurrency(kTicketCurrency);
}

// Worked out from the stored experience on each call, so there is no second copy of the level to
// keep in step.
int SaveCoreMembers::PlayerXPLevel() const {
    return SaveExperienceMembers::GetPlayerLevelForXP(SaveGroup<SaveExperienceMembers>(Self()).PlayerXP());
}

void SaveCoreMembers::TryGetTimeAsync(TimeCallback callback, bool showErrorAlert) {
    if (!callback) return;
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    if (gameSettings && gameSettings->UseLocalTime()) {
        DateTime now = DeviceClock::UtcNow();
        if (gameSettings->IsDevelopmentBuild()) {
            // This method is static and has no Self(), so it looks the save up and applies no
            // shift when there is none. A shift of 1 day, 2 hours and 30 minutes adds 1440 + 120 +
            // 30 = 1590 minutes.
            if (auto save = SaveGroup<SaveStorageMembers>())
                now = now.AddMinutes(save->DaysToShift() * 1440.0 + save->HoursToShift() * 60.0 +
                                     save->MinutesToShift());
        }
        callback(now);
        return;
    }
    ServerTimeSource()->TryGetServerTime(
        [callback = std::move(callback), showErrorAlert](std::optional<DateTime> time) {
            // Catches everything, because the callback runs long after the caller's stack is gone
            // and nobody there could handle the exception.
            try {
                callback(time);
            } catch (...) {
                LogCallbackException(std::current_exception());
            }
            if (!time && showErrorAlert) {
                // The no-connection alert ("not_internet_connection_key", 0.8 s) belongs to the alerts
                // service, which is not built yet.
            }
        });
}

// Affects later requests only; one already handed to the previous source is not asked again.
void SaveCoreMembers::SetServerTimeSource(std::shared_ptr<IServerTimeSource> source) {
    ServerTimeSource() = source ? std::move(source) : std::make_shared<UnreachableServerTimeSource>();
}

// Takes a mutable save because reading the instance id may create and store it. IslandLevel comes
// from XPLevel(), not from the character level that PlayerXPLevel() returns.
GameSaveMetadata GameSaveMetadata::Create(GameSaveData& save) {
    GameSaveMetadata metadata;
    metadata.CloudSaveInstanceId = SaveGroup<SaveCoreMembers>(save).CloudSaveInstanceId();
    metadata.GameVersion = app::BuildInfo::FormatedVersion();
    metadata.IslandLevel = SaveGroup<SaveExperienceMembers>(save).XPLevel();
    return metadata;
}

// The member list, compiled here only: every other file reads and writes these members through it.
WF_MEMBERS_OUT_OF_LINE(
    SaveCoreMembers, WF_PROPERTY("PlayerName", PlayerName, SetPlayerName), WF_FIELD(_levelIndex),
    WF_PROPERTY("sbts", SubscriptionTimestamp, SetSubscriptionTimestamp),
    WF_MEMBER("dtts", _lastDailyTicketsTimestamp, ::wf::ser::OmitNull()),
    WF_MEMBER("LastDailyTicketsGiftTime", _lastDailyTicketsGiftTime, ::wf::ser::OmitNull()),
    WF_PROPERTY("IsRateAppShown", HasReviewRequests, SetHasReviewRequests),
    WF_PROPERTY("NoAdsOfferImpressions", NoAdsOfferImpressions, SetNoAdsOfferImpressions),
    WF_FIELD(_isCloudSaveActivated), WF_FIELD(_cloudSaveInstanceId),
    WF_PROPERTY("CloudSaveTime", CloudSaveTime, SetCloudSaveTime),
    WF_PROPERTY("IsCloudSaveFirstSyncRequired", IsCloudSaveFirstSyncRequired,
                SetIsCloudSaveFirstSyncRequired),
    WF_PROPERTY("IsCloudSaveChangedManually", IsCloudSaveChangedManually, SetIsCloudSaveChangedManually),
    WF_PROPERTY("CorvKitIsPremium", CorvKitIsPremium, SetCorvKitIsPremium), WF_FIELD(_islandStepData),
    WF_FIELD(_islandInfoData), WF_FIELD(_islandQuestStepData), WF_FIELD(_purchasesJournal),
    WF_FIELD(_equipmentUpgrades), WF_FIELD(_equipmentFromDrop), WF_FIELD(_equipmentFromShop),
    WF_FIELD(_successfulIAPs), WF_FIELD(_scrollsCounterEnabled), WF_FIELD(_gemsCounterEnabled),
    WF_FIELD(_localionOnlineTimes), WF_PROPERTY("DataVersion", DataVersion, SetDataVersion),
    WF_PROPERTY("OriginalDataVersion", OriginalDataVersion, SetOriginalDataVersion),
    WF_PROPERTY("SpecialMineDataVersion", SpecialMineDataVersion, SetSpecialMineDataVersion),
    WF_FIELD(_fishMigrationCompleted), WF_FIELD(_showNew55IslandVersionMigrationScreen),
    WF_FIELD(_isUserWithOldSpecialMineSettings), WF_FIELD(_isUserWithOldSpecialMineSettings2))

}  // namespace wf::storage
