#pragma once
// The game's cloud-save policy over the framework's cloud-save service: how the service is configured
// and when it is switched on, the sync that decides between the save on the device and the newest save
// in the cloud (keep the local one, ask the player, refuse a newer version's save, or apply the cloud
// save and restart the level), the upload of the current save, the game events that ask for an upload
// and the switches that turn cloud saving on (social sign-in plus publisher login) and off.
//
// The policy receives what it talks to (the service, the save, the designer settings, the selection
// screen, the version check, the level restart, the platform) through Collaborators; boot/ fills them
// with the running game's, tests with their own. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/DateTime.h"
#include "online/cloudsave/CloudSaveService.h"
#include "settings/CloudSaveSettings.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveGroups.h"

namespace wf::app {

// What the policy needs of the cloud-save service (the process's service in the game).
class ICloudSaveServiceControl {
public:
    virtual ~ICloudSaveServiceControl() = default;
    virtual bool CanUpload() const = 0;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool value) = 0;
    virtual void SetAutosyncEnabled(bool value) = 0;
    virtual void SetAutouploadAfterSync(bool value) = 0;
    virtual Task<bool> TryUploadGameSaveAsync(CancellationToken token) = 0;
    virtual Task<void> DeleteAllCloudSavesAsync(CancellationToken token) = 0;
    virtual void SubscribeSyncGameSaveCompleted(std::function<void(online::SyncGameSaveResult)> handler) = 0;
};

// The process's cloud-save service.
class CloudSaveServiceControl final : public ICloudSaveServiceControl {
public:
    explicit CloudSaveServiceControl(online::CloudSaveService& service) : _service(service) {}
    bool CanUpload() const override { return _service.CanUpload(); }
    bool Enabled() const override { return _service.Enabled(); }
    void SetEnabled(bool value) override { _service.SetEnabled(value); }
    void SetAutosyncEnabled(bool value) override { _service.SetAutosyncEnabled(value); }
    void SetAutouploadAfterSync(bool value) override { _service.SetAutouploadAfterSync(value); }
    Task<bool> TryUploadGameSaveAsync(CancellationToken token) override {
        return _service.TryUploadGameSaveAsync(std::move(token));
    }
    Task<void> DeleteAllCloudSavesAsync(CancellationToken token) override {
        return _service.DeleteAllCloudSavesAsync(std::move(token));
    }
    void SubscribeSyncGameSaveCompleted(std::function<void(online::SyncGameSaveResult)> handler) override {
        _service.SubscribeSyncGameSaveCompleted(std::move(handler));
    }

private:
    online::CloudSaveService& _service;
};

// One side of the save-selection screen.
struct SavePreviewData {
    std::int32_t IslandLevel = 0;
    DateTime Time;
    bool IsCloud = false;
};

// Shows the save-selection screen; `done` gets true when the player takes the cloud save.
class ISaveSelectionScreen {
public:
    virtual ~ISaveSelectionScreen() = default;
    virtual void Show(SavePreviewData cloud, SavePreviewData local,
                      std::function<void(bool useCloud)> done) = 0;
};

// Whether a cloud save made by the given version (a parsed version text without its "v") may be used;
// a refusal has told the player why.
class ICloudSaveVersionCheck {
public:
    virtual ~ICloudSaveVersionCheck() = default;
    virtual bool CheckGameVersion(const std::string& version) = 0;
};

class CloudSavesHelper {
public:
    static constexpr const char* kEventName = "cloud_save";
    static constexpr const char* kFailedToLoadHint = "Failed to load cloud save";
    static constexpr const char* kFailedToLoadKey = "failed_cloud_save_key";
    static constexpr const char* kDeleteAllFailed = "Failed to remove all game saves.\n";
    static constexpr const char* kUnreadableCloudSave =
        "The newest cloud save cannot be read; the local save takes its place: ";
    static constexpr std::int32_t kBlockSize = 524288;

    struct Collaborators {
        std::shared_ptr<ICloudSaveServiceControl> service;
        std::function<std::shared_ptr<storage::GameSaveData>()> save;
        std::function<const settings::CloudSaveSettings*()> settings;
        std::shared_ptr<ISaveSelectionScreen> selectionScreen;
        std::shared_ptr<ICloudSaveVersionCheck> versionCheck;
        // Makes the downloaded save the current one and writes it to disk at once.
        std::function<void(std::shared_ptr<storage::GameSaveData>)> storeSave;
        // The game manager's rebuild of the derived state and restart of the level.
        std::function<void()> reapplyAndRestartLevel;
        std::function<void(const std::string& message, const std::string& key)> showHint;
        std::function<bool()> internetReachable;
        std::function<Task<bool>(CancellationToken)> authenticateSocial;
        std::function<Task<bool>()> nakamaLogin;
        std::function<Task<bool>()> nakamaLogout;
        std::function<bool()> isPremium;
        std::function<DateTime()> utcNow;
        std::function<DateTime()> localNow;
        std::function<Task<void>(int milliseconds, CancellationToken)> delay;
        std::function<CancellationToken()> globalToken;
    };

    explicit CloudSavesHelper(Collaborators collaborators);
    ~CloudSavesHelper();
    CloudSavesHelper(const CloudSavesHelper&) = delete;
    CloudSavesHelper& operator=(const CloudSavesHelper&) = delete;

    // ---- synchronisation ----
    // The configure action of the service's host module. The subscription to the service's first sync
    // is made by SubscribeFirstSync once the service exists.
    void Configure(online::CloudSaveServiceConfig& config);
    bool ShouldEnableService() const;
    // The same rule for a caller without the policy (the game-server client's start-up mode).
    static bool ShouldEnableService(const settings::CloudSaveSettings* settings, storage::GameSaveData* save);
    // Switches the service's automatic sync on (once the first level has loaded).
    void Run();
    void OnFirstSyncAfterAppLaunch(online::SyncGameSaveResult result);
    // True while OnFirstSyncAfterAppLaunch still waits for a completed sync.
    bool WaitsForFirstSync() const { return _waitsForFirstSync; }
    Task<online::SyncGameSaveResult> SyncGameSaveFunc(std::shared_ptr<online::ICloudSaveClient> client,
                                                      CancellationToken token);
    bool ShouldShowSaveSelectionScreen(storage::GameSaveData& local,
                                       const storage::GameSaveMetadata& remote) const;
    Task<void> ApplyCloudSaveAsync(std::shared_ptr<online::ICloudSaveClient> client,
                                   std::shared_ptr<const online::CloudSaveHeader> header,
                                   storage::GameSaveMetadata metadata, CancellationToken token);

    // ---- uploads and triggers ----
    Task<void> UploadGameSaveFunc(std::shared_ptr<online::ICloudSaveClient> client, CancellationToken token);
    Task<void> UploadGameSaveAsync(int delayMilliseconds, CancellationToken token);
    Task<void> UploadGameSaveAsync(settings::CloudSaveTriggers trigger, int delayMilliseconds,
                                   CancellationToken token);
    // Starts the upload in the background when the filter lets the trigger through.
    void UploadGameSave(settings::CloudSaveTriggers trigger, int delayMilliseconds);
    // A purchase's upload, after the designers' _purchaseIapDelaySeconds (seconds).
    void UploadAfterPurchase();
    bool ShouldUploadGameSave(settings::CloudSaveTriggers trigger) const;
    void OnMissionCompleted(std::int32_t levelNumber, const std::string& levelName);

    // ---- switching ----
    Task<bool> EnableCloudSavesAsync(CancellationToken token);
    void EnableCloudSaves(std::function<void(bool)> callback = {});
    Task<void> DisableCloudSavesAsync(CancellationToken token);
    void DisableCloudSaves(std::function<void()> callback = {});
    Task<void> DeleteAllCloudSavesAsync(CancellationToken token);

    // Tests and watchers: whether a save-selection screen is open and waits for the player.
    bool SelectionPending() const { return _selection && !_selection->answer; }

private:
    // The player's answer outlives the sync that showed the screen: a sync cancelled while the screen is
    // open (the connection dropped) leaves it for the next sync, which shows no second screen.
    struct Selection {
        std::optional<bool> answer;
    };

    const settings::CloudSaveSettings& Settings() const;
    std::shared_ptr<storage::GameSaveData> Save() const;
    Task<online::SyncGameSaveResult> ApplyChoiceAsync(std::shared_ptr<online::ICloudSaveClient> client,
                                                      std::shared_ptr<const online::CloudSaveHeader> header,
                                                      storage::GameSaveMetadata metadata,
                                                      CancellationToken token);

    Collaborators _c;
    std::shared_ptr<Selection> _selection;
    bool _waitsForFirstSync = false;
    settings::CloudSaveSettings _defaultSettings;
};

}  // namespace wf::app
