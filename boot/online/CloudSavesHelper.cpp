/*
 * Decides when the save is uploaded, when a cloud save replaces it and when the player is asked to
 * choose. Configure gives the cloud-save service its switches and two callbacks into this object,
 * Run starts the automatic sync, and the service then calls back with a client to sync or upload.
 * Game events enter through the trigger methods, which weigh them against the settings and the
 * save. Lasting flags live in the save itself; this object remembers an open selection and whether
 * the first sync is still awaited. Everything outside is reached through collaborators, many of
 * which may be unset.
 */
#include "boot/online/CloudSavesHelper.h"

#include <exception>
#include <utility>

#include "app/core/BuildInfoData.h"
#include "app/core/DateTimeUtils.h"
#include "app/core/Logging.h"
#include "app/host/TaskExtensions.h"
#include "engine/system/Log.h"
#include "services/kit/CorvKitLogger.h"
#include "storage/save/GameSaveData.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveMissionMembers.h"

namespace wf::app {

namespace {

using online::SyncGameSaveResult;
using settings::CloudSaveTriggers;

// A tick is 100 nanoseconds, so a minute is 60 times 10,000,000 ticks.
constexpr std::int64_t kTicksPerMinute = 600000000;

// Returns a reference into the save, so the caller must hold its shared pointer for as long as it
// uses the group.
storage::SaveCoreMembers& Core(storage::GameSaveData& save) {
    return storage::SaveGroup<storage::SaveCoreMembers>(save);
}

// The cloud save's version text without its one leading lowercase "v".
std::string WithoutV(std::string version) {
    // "v1.2.3" becomes "1.2.3", "vv1" becomes "v1", and "V1" or an empty text stays as it is.
    if (!version.empty() && version.front() == 'v') version.erase(0, 1);
    return version;
}

// Runs a background operation; a failure reaches the engine's console.
void Start(const Task<void>& task) {
    ApplyTaskExceptionLogger(task);
}

}  // namespace

CloudSavesHelper::CloudSavesHelper(Collaborators collaborators) : _c(std::move(collaborators)) {}
CloudSavesHelper::~CloudSavesHelper() = default;

// The settings are asked for again at each call, so a later change is seen. Without any, the
// reference is to a member of this object, so callers need no null check.
const settings::CloudSaveSettings& CloudSavesHelper::Settings() const {
    const settings::CloudSaveSettings* settings = _c.settings ? _c.settings() : nullptr;
    return settings ? *settings : _defaultSettings;
}

std::shared_ptr<storage::GameSaveData> CloudSavesHelper::Save() const {
    return _c.save ? _c.save() : nullptr;
}

// ---- synchronisation ----

bool CloudSavesHelper::ShouldEnableService(const settings::CloudSaveSettings* settings,
                                           storage::GameSaveData* save) {
    if (!settings || !settings->IsEnabled() || !save) return false;
    // A first sync still outstanding enables the service although cloud saves are not activated
    // yet, because that sync is what settles whether they will be.
    return Core(*save).IsCloudSaveActivated() || Core(*save).IsCloudSaveFirstSyncRequired();
}

bool CloudSavesHelper::ShouldEnableService() const {
    auto save = Save();
    return ShouldEnableService(&Settings(), save.get());
}

void CloudSavesHelper::Configure(online::CloudSaveServiceConfig& config) {
    const settings::CloudSaveSettings& settings = Settings();
    auto save = Save();
    config.Enabled = ShouldEnableService();
    config.BlockSize = kBlockSize;
    config.CompressionMethod = settings.CompressionEnabled() ? online::CompressionMethod::GzipBase64
                                                             : online::CompressionMethod::Uncompressed;
    // Off until Run is called, since a sync may replace the save and restart the level, which
    // needs the game to be up.
    config.AutosyncEnabled = false;
    config.PurgeAfterSave = true;
    // With PurgeAfterSave, each upload is followed by a purge limited to one save, so old uploads
    // do not pile up.
    config.PurgeFilter = online::CloudSavePurgeFilters::CreateCountLimiter(1);
    // Held back while a first sync is outstanding and turned on by OnFirstSyncAfterAppLaunch. With
    // no save at all, the value is true.
    config.AutouploadAfterSync = !(save && Core(*save).IsCloudSaveFirstSyncRequired());
    config.AutouploadEnabled = settings.IsTriggerEnabled(CloudSaveTriggers::Timer);
    config.AutouploadPeriod = TimeSpan::FromMinutes(settings.Timer());
    // Both callbacks capture this object by plain pointer, so it must outlive the service's use of
    // them.
    config.SyncGameSaveFunc = [this](std::shared_ptr<online::ICloudSaveClient> client,
                                     CancellationToken token) {
        return SyncGameSaveFunc(std::move(client), std::move(token));
    };
    config.UploadGameSaveFunc = [this](std::shared_ptr<online::ICloudSaveClient> client,
                                       CancellationToken token) {
        return UploadGameSaveFunc(std::move(client), std::move(token));
    };
    config.Loggers.push_back(std::make_shared<ConsoleLogger>(LogLevel::Error));
    config.Loggers.push_back(std::make_shared<services::CorvKitLogger>(kEventName, LogLevel::Information));
    // The flag guards the subscription: configuring again while the first sync is still awaited
    // adds no second handler.
    if (!_waitsForFirstSync && _c.service)
        _c.service->SubscribeSyncGameSaveCompleted(
            [this](SyncGameSaveResult result) { OnFirstSyncAfterAppLaunch(result); });
    _waitsForFirstSync = true;
}

void CloudSavesHelper::Run() {
    if (_c.service) _c.service->SetAutosyncEnabled(true);
}

void CloudSavesHelper::OnFirstSyncAfterAppLaunch(SyncGameSaveResult result) {
    // A failed sync leaves the flag set, so the next one gets its turn. After the first sync that
    // did not fail, the handler stays subscribed but returns here.
    if (!_waitsForFirstSync || result == SyncGameSaveResult::Failed) return;
    _waitsForFirstSync = false;
    if (_c.service) _c.service->SetAutouploadAfterSync(true);
    auto save = Save();
    // When no first sync was outstanding, turning on the upload after a sync is all there is to
    // do. The rest decides whether cloud saves stay on.
    if (!save || !Core(*save).IsCloudSaveFirstSyncRequired()) return;
    Core(*save).SetIsCloudSaveFirstSyncRequired(false);
    switch (result) {
        // These results mean that a usable cloud save was found, so cloud saves become activated.
        // Marking them as changed manually also stops OnMissionCompleted from switching them on by
        // itself and lifts the completed-missions condition in ShouldUploadGameSave.
        case SyncGameSaveResult::KeepLocalSave:
        case SyncGameSaveResult::ApplyLocalSave:
        case SyncGameSaveResult::ApplyCloudSave:
            Core(*save).SetIsCloudSaveActivated(true);
            Core(*save).SetIsCloudSaveChangedManually(true);
            break;
        default:
            // Other results, such as NoData, switch the service off and leave the activated flag
            // as it was.
            if (_c.service) _c.service->SetEnabled(false);
            break;
    }
}

// Reads the last header, weeds out what cannot be used, asks the player if needed and applies the
// answer. NoData stands for no header or an unreadable one; InvalidData for a header without
// metadata or one refused by the version check.
Task<SyncGameSaveResult> CloudSavesHelper::SyncGameSaveFunc(std::shared_ptr<online::ICloudSaveClient> client,
                                                            CancellationToken token) {
    online::CloudSaveHeaderPtr header;
    // A header that cannot be read heads a save no version of the game can use: it is treated as no save,
    // so the local save is uploaded in its place (and the purge removes it) instead of failing every sync
    // and keeping uploads locked for good. A request that failed still fails the sync.
    std::string unreadable;
    try {
        Task<online::CloudSaveHeaderPtr> last = client->GetLastCloudSaveHeaderAsync(token);
        header = co_await last;
    } catch (const online::CloudSaveHeaderUnreadableException& e) {
        unreadable = e.what();
    }
    if (!unreadable.empty()) {
        Debug::LogError(kUnreadableCloudSave + unreadable);
        co_return SyncGameSaveResult::NoData;
    }
    if (!header) co_return SyncGameSaveResult::NoData;
    if (header->metadata.is_null()) co_return SyncGameSaveResult::InvalidData;

    storage::GameSaveMetadata metadata;
    try {
        metadata = online::MetadataOf<storage::GameSaveMetadata>(*header);
    } catch (const std::exception& e) {
        unreadable = std::string("its metadata does not read: ") + e.what();
    }
    const std::string version = WithoutV(metadata.GameVersion);
    // An empty game version is no error: it skips this test and the version check. Otherwise the
    // text is tested without its "v", while the message quotes it in full.
    if (unreadable.empty() && !metadata.GameVersion.empty() && !VersionNumber::TryParse(version))
        unreadable = "its game version '" + metadata.GameVersion + "' is not a version number";
    if (!unreadable.empty()) {
        Debug::LogError(kUnreadableCloudSave + unreadable);
        co_return SyncGameSaveResult::NoData;
    }
    // A version that reads but is refused is kept apart from NoData, which would have the local
    // save uploaded in place of a cloud save that is still usable.
    if (!metadata.GameVersion.empty() && _c.versionCheck && !_c.versionCheck->CheckGameVersion(version))
        co_return SyncGameSaveResult::InvalidData;

    auto save = Save();
    if (!save) throw std::runtime_error("There is no game save to compare with the cloud save.");
    // A selection still open from a sync that was cancelled is answered once, for the sync that follows.
    if (!_selection) {
        if (!ShouldShowSaveSelectionScreen(*save, metadata)) co_return SyncGameSaveResult::KeepLocalSave;
        // Shared with the screen's callback, so an answer given after this sync was cancelled is
        // still recorded and the next sync finds it through _selection.
        auto selection = std::make_shared<Selection>();
        _selection = selection;
        SavePreviewData cloud{metadata.IslandLevel, metadata.CloudSaveTime, true};
        SavePreviewData local{storage::SaveGroup<storage::SaveExperienceMembers>(*save).XPLevel(),
                              _c.localNow ? _c.localNow() : DateTime(), false};
        if (_c.selectionScreen)
            _c.selectionScreen->Show(cloud, local,
                                     [selection](bool useCloud) { selection->answer = useCloud; });
        else
            selection->answer = false;
    }
    const std::shared_ptr<Selection> selection = _selection;
    while (!selection->answer) {
        // Throwing here leaves _selection set, and that is what lets the next sync wait on the
        // same open screen and not show another.
        token.ThrowIfCancellationRequested();
        co_await Yield();
    }
    // Cleared before the choice is applied, so if applying fails, the next sync compares the saves
    // again and can ask anew.
    _selection.reset();
    if (!*selection->answer) co_return SyncGameSaveResult::ApplyLocalSave;
    Task<SyncGameSaveResult> apply = ApplyChoiceAsync(std::move(client), header, metadata, token);
    co_return co_await apply;
}

Task<SyncGameSaveResult> CloudSavesHelper::ApplyChoiceAsync(
    std::shared_ptr<online::ICloudSaveClient> client, std::shared_ptr<const online::CloudSaveHeader> header,
    storage::GameSaveMetadata metadata, CancellationToken token) {
    std::exception_ptr failure;
    try {
        Task<void> apply = ApplyCloudSaveAsync(std::move(client), header, std::move(metadata), token);
        co_await apply;
        // Runs only after the cloud save has been stored, so the level restarts on the new data. A
        // failure here also counts as a failed sync.
        if (_c.reapplyAndRestartLevel) _c.reapplyAndRestartLevel();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (_c.showHint) _c.showHint(kFailedToLoadHint, kFailedToLoadKey);
        // Rethrown after the hint, so the player is told and the service still sees the sync fail.
        std::rethrow_exception(failure);
    }
    co_return SyncGameSaveResult::ApplyCloudSave;
}

bool CloudSavesHelper::ShouldShowSaveSelectionScreen(storage::GameSaveData& local,
                                                     const storage::GameSaveMetadata& remote) const {
    // Different instance ids mean the times cannot be compared as two states of one save, so the
    // player is asked whatever they say.
    if (Core(local).CloudSaveInstanceId() != remote.CloudSaveInstanceId) return true;
    DateTime localTime = Core(local).CloudSaveTime().ToUniversalTime();
    DateTime remoteTime = remote.CloudSaveTime;
    // Moves the cloud time back to allow for small differences; a delta below 1 leaves it alone.
    if (Settings().SyncDeltaSeconds() >= 1)
        remoteTime = remoteTime.AddSeconds(-Settings().SyncDeltaSeconds());
    // Seconds are cut off on both sides. With a delta of 30, a cloud time of 10:05:20 becomes
    // 10:04:50 and trims to 10:04; a local time of 10:04:10 trims to the same minute, so nobody is
    // asked. A cloud time of 10:06:10 trims to 10:05 and brings up the screen.
    localTime = DateTimeUtils::Trim(localTime, kTicksPerMinute);
    remoteTime = DateTimeUtils::Trim(remoteTime, kTicksPerMinute);
    return localTime < remoteTime;
}

Task<void> CloudSavesHelper::ApplyCloudSaveAsync(std::shared_ptr<online::ICloudSaveClient> client,
                                                 std::shared_ptr<const online::CloudSaveHeader> header,
                                                 storage::GameSaveMetadata metadata,
                                                 CancellationToken token) {
    Task<std::shared_ptr<storage::GameSaveData>> download =
        online::DownloadCloudSaveObjectAsync<storage::GameSaveData>(client, header->id, token);
    std::shared_ptr<storage::GameSaveData> save = co_await download;
    save->OnAfterLoad();
    // The downloaded flags date from the moment of upload. They are overwritten because this
    // device has now done its first sync and is using cloud saves.
    Core(*save).SetIsCloudSaveFirstSyncRequired(false);
    Core(*save).SetIsCloudSaveActivated(true);
    // Takes the cloud save's own time, so the next comparison does not find the same upload newer
    // than the local save.
    Core(*save).SetCloudSaveTime(metadata.CloudSaveTime);
    if (!_c.storeSave) throw std::runtime_error("There is no save storage to keep the cloud save in.");
    _c.storeSave(std::move(save));
}

// ---- uploads and triggers ----

Task<void> CloudSavesHelper::UploadGameSaveFunc(std::shared_ptr<online::ICloudSaveClient> client,
                                                CancellationToken token) {
    auto save = Save();
    if (!save) throw std::runtime_error("There is no game save to upload.");
    // Refreshed before the upload so that the copy sent carries the current premium state.
    Core(*save).SetCorvKitIsPremium(_c.isPremium && _c.isPremium());
    storage::GameSaveMetadata metadata = storage::GameSaveMetadata::Create(*save);
    metadata.CloudSaveTime = _c.utcNow ? _c.utcNow() : DateTime::UnixEpoch();
    Task<std::optional<std::string>> upload =
        online::UploadCloudSaveObjectAsync(*client, *save, &metadata, std::move(token));
    co_await upload;
    // The local save gets the new time only after the upload has succeeded. A failed upload throws
    // above and leaves the old time, so the save does not claim to be in the cloud. Both sides
    // then hold the same stamp.
    Core(*save).SetCloudSaveTime(metadata.CloudSaveTime);
}

Task<void> CloudSavesHelper::UploadGameSaveAsync(int delayMilliseconds, CancellationToken token) {
    if (delayMilliseconds > 0) {
        Task<void> wait = _c.delay ? _c.delay(delayMilliseconds, token) : Delay(delayMilliseconds, token);
        co_await wait;
    }
    // Asked after the wait, because the service may have been switched off or locked during the
    // delay.
    if (!_c.service || !_c.service->CanUpload()) co_return;
    Task<bool> upload = _c.service->TryUploadGameSaveAsync(token);
    co_await upload;
}

Task<void> CloudSavesHelper::UploadGameSaveAsync(CloudSaveTriggers trigger, int delayMilliseconds,
                                                 CancellationToken token) {
    // Not a coroutine itself, so the trigger is judged at the moment of the call; a level that
    // changes during the delay does not alter the decision.
    if (!ShouldUploadGameSave(trigger)) return CompletedTask();
    return UploadGameSaveAsync(delayMilliseconds, std::move(token));
}

void CloudSavesHelper::UploadGameSave(CloudSaveTriggers trigger, int delayMilliseconds) {
    if (!ShouldUploadGameSave(trigger)) return;
    // Nobody awaits this task. Start takes care of logging its failure, and the global token
    // bounds its life.
    Start(UploadGameSaveAsync(delayMilliseconds, _c.globalToken ? _c.globalToken() : CancellationToken()));
}

// A setting of 3 gives a delay of 3000; zero uploads without waiting.
void CloudSavesHelper::UploadAfterPurchase() {
    // The designers' value counts seconds, as its name says; the upload's delay counts milliseconds.
    UploadGameSave(CloudSaveTriggers::PurchaseIap, Settings().PurchaseIapDelaySeconds() * 1000);
}

bool CloudSavesHelper::ShouldUploadGameSave(CloudSaveTriggers trigger) const {
    const settings::CloudSaveSettings& settings = Settings();
    if (!settings.IsTriggerEnabled(trigger)) return false;
    if (!_c.service || !_c.service->CanUpload()) return false;
    auto save = Save();
    if (!save) return false;
    // Unless cloud saves were changed manually, uploads wait for enough completed missions. With
    // AutoLoginAfterLevel at 5, four missions refuse and five allow; a negative setting drops the
    // condition.
    if (!Core(*save).IsCloudSaveChangedManually() && settings.AutoLoginAfterLevel() >= 0 &&
        storage::SaveGroup<storage::SaveMissionMembers>(*save).CompletedMissionsCount() <
            settings.AutoLoginAfterLevel())
        return false;
    std::int32_t level = 0, step = 0;
    const auto& experience = storage::SaveGroup<storage::SaveExperienceMembers>(*save);
    if (trigger == CloudSaveTriggers::IncreaseUserLevel) {
        // The player level is worked out from PlayerXP, while the island level below is XPLevel.
        // Triggers other than these two need no step and pass at once.
        level = storage::SaveExperienceMembers::GetPlayerLevelForXP(experience.PlayerXP());
        step = settings.UserLevelStep();
    } else if (trigger == CloudSaveTriggers::IncreaseIslandLevel) {
        level = experience.XPLevel();
        step = settings.IslandLevelStep();
    } else {
        return true;
    }
    // Zero is handled apart because a remainder by zero is undefined; then only level 0 passes.
    // With a step of 5, levels 5 and 10 upload and level 7 does not.
    if (step == 0) return level == 0;
    return level % step == 0;
}

void CloudSavesHelper::OnMissionCompleted(std::int32_t levelNumber, const std::string& levelName) {
    const settings::CloudSaveSettings& settings = Settings();
    auto save = Save();
    // Automatic switch-on is for saves whose cloud state is still untouched: one changed manually,
    // already activated or with the service enabled is left alone.
    if (!settings.IsEnabled() || !save || Core(*save).IsCloudSaveChangedManually() ||
        (_c.service && _c.service->Enabled()) || Core(*save).IsCloudSaveActivated())
        return;
    // Here the mission's own level number is compared, not the count of completed missions, and
    // the name must be exactly "Level". With a setting of 10, level 9 does nothing and level 10 or
    // higher tries; if the attempt fails, a later mission may try again.
    if (settings.AutoLoginAfterLevel() >= 0 && levelNumber >= settings.AutoLoginAfterLevel() &&
        levelName == "Level")
        EnableCloudSaves();
}

// ---- switching ----

Task<bool> CloudSavesHelper::EnableCloudSavesAsync(CancellationToken token) {
    // Being offline returns early and leaves the save and the service as they are, unlike a failed
    // sign-in, which switches both off below. An unset collaborator counts as offline.
    if (!_c.internetReachable || !_c.internetReachable()) co_return false;
    bool result = false;
    Task<bool> social = _c.authenticateSocial ? _c.authenticateSocial(token) : FromResult(false);
    if (co_await social) {
        Task<bool> login = _c.nakamaLogin ? _c.nakamaLogin() : FromResult(false);
        if (co_await login) {
            // With this flag cleared, a first sync that finds an empty cloud no longer makes
            // OnFirstSyncAfterAppLaunch switch the service off again.
            if (auto save = Save()) Core(*save).SetIsCloudSaveFirstSyncRequired(false);
            result = true;
        }
    }
    // The save is looked up afresh, since it may have been replaced while the sign-in was awaited.
    if (auto save = Save()) Core(*save).SetIsCloudSaveActivated(result);
    if (_c.service) _c.service->SetEnabled(result);
    co_return result;
}

void CloudSavesHelper::EnableCloudSaves(std::function<void(bool)> callback) {
    // The lambda captures nothing and takes what it needs as parameters: those are copied into the
    // coroutine's frame, while captures would vanish with the temporary lambda at its first
    // suspension. The self pointer is plain, so this object must outlive the operation.
    Start([](CloudSavesHelper* self, std::function<void(bool)> done, CancellationToken token) -> Task<void> {
        // The caller (a button behind its loading overlay) hears an answer whatever fails on the way.
        bool result = false;
        try {
            Task<bool> enable = self->EnableCloudSavesAsync(std::move(token));
            result = co_await enable;
        } catch (const std::exception& e) {
            Debug::LogError(std::string("Cloud saves cannot be switched on: ") + e.what());
        }
        if (done) done(result);
    }(this, std::move(callback), _c.globalToken ? _c.globalToken() : CancellationToken()));
}

Task<void> CloudSavesHelper::DisableCloudSavesAsync(CancellationToken token) {
    (void)token;
    // The service is stopped before the flag is cleared and before any logout, so cloud saves are
    // off whatever the logout brings.
    if (_c.service) _c.service->SetEnabled(false);
    if (auto save = Save()) Core(*save).SetIsCloudSaveActivated(false);
    if (Settings().AffectNakamaConnection() && _c.nakamaLogout) {
        Task<bool> logout = _c.nakamaLogout();
        // The answer is dropped, because a failed logout does not turn cloud saves back on.
        co_await logout;
    }
}

void CloudSavesHelper::DisableCloudSaves(std::function<void()> callback) {
    Start([](CloudSavesHelper* self, std::function<void()> done, CancellationToken token) -> Task<void> {
        try {
            Task<void> disable = self->DisableCloudSavesAsync(std::move(token));
            co_await disable;
        } catch (const std::exception& e) {
            Debug::LogError(std::string("Cloud saves cannot be switched off: ") + e.what());
        }
        // Called after a logged failure too, so a caller waiting behind an overlay is released; it
        // is not told which of the two happened.
        if (done) done();
    }(this, std::move(callback), _c.globalToken ? _c.globalToken() : CancellationToken()));
}

Task<void> CloudSavesHelper::DeleteAllCloudSavesAsync(CancellationToken token) {
    std::string failure;
    try {
        if (_c.service) {
            Task<void> remove = _c.service->DeleteAllCloudSavesAsync(std::move(token));
            co_await remove;
        }
    } catch (const std::exception& e) {
        failure = e.what();
    }
    // The failure ends in the log, so awaiting this task completes normally after one. Without a
    // service there is nothing to delete and nothing is logged.
    if (!failure.empty()) Debug::LogError(std::string(kDeleteAllFailed) + failure);
}

}  // namespace wf::app
