#pragma once
// The cloud-save service: owns one cloud-save client and decides when the game's save is synchronised
// with the cloud and when it is uploaded, through the two functions the game gives it (sync and upload);
// it knows nothing of the save itself. Four switches (enabled, upload allowed, periodic upload, automatic
// sync) and the client's connection drive two cycles: an automatic sync after every (re)connection,
// retried after 1 s doubling to 600 s, and a periodic upload one period after the cycle starts and a
// period after every attempt or sync. One sync or upload runs at a time; another asked for meanwhile fails
// with "Service is busy with another operation.". Everything runs on the main thread.
//
// The host module (CloudSaveServiceModule) starts it on CommonServices with the game-server client of the
// host's container: the publisher-services client gets the storage-keys variant, any other the
// storage-object one.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/Logging.h"
#include "app/host/IAppHost.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/TimeSpan.h"
#include "online/cloudsave/CloudSaveClient.h"

namespace wf::online {

enum class SyncGameSaveResult : std::int32_t {
    Failed = 0,
    NoData = 1,
    InvalidData = 2,
    KeepLocalSave = 3,
    ApplyLocalSave = 4,
    ApplyCloudSave = 5,
};
std::string SyncGameSaveResultName(SyncGameSaveResult result);

using UploadGameSaveFunction =
    std::function<Task<void>(std::shared_ptr<ICloudSaveClient>, CancellationToken)>;
using SyncGameSaveFunction =
    std::function<Task<SyncGameSaveResult>(std::shared_ptr<ICloudSaveClient>, CancellationToken)>;

inline constexpr const char* kCloudServiceNotReadyMessage = "Service is not ready.";
inline constexpr const char* kCloudServiceDisabledMessage = "Service is disabled.";
inline constexpr const char* kCloudServiceNotConnectedMessage = "Service not connected.";
inline constexpr const char* kFirstSyncRequiredMessage = "First sync required.";
inline constexpr const char* kCloudServiceBusyMessage = "Service is busy with another operation.";
inline constexpr const char* kAutouploadPeriodTooShortMessage =
    "Autoupload period is too short. Using 3 minutes instead.";

struct CloudSaveServiceConfig {
    static constexpr std::int32_t DefaultBlockSize = kDefaultCloudSaveBlockSize;
    bool Enabled = true;
    bool AutouploadEnabled = false;
    bool AutosyncEnabled = false;
    bool AutouploadAfterSync = true;
    std::int32_t BlockSize = DefaultBlockSize;
    online::CompressionMethod CompressionMethod = online::CompressionMethod::Uncompressed;
    bool PurgeAfterSave = true;
    TimeSpan AutouploadPeriod = TimeSpan::FromMinutes(10);
    // None: every save but the newest is purged.
    CloudSavePurgeFilter PurgeFilter;
    UploadGameSaveFunction UploadGameSaveFunc;
    SyncGameSaveFunction SyncGameSaveFunc;
    std::vector<std::shared_ptr<app::ILogger>> Loggers;
};

class CloudSaveService final : public std::enable_shared_from_this<CloudSaveService> {
public:
    // The process's service, inert until its host module runs it.
    static CloudSaveService& Instance();

    // Called once by the host module. A missing client or function: ArgumentNullException naming
    // "client", "UploadGameSaveFunc" or "SyncGameSaveFunc", and the service stays not ready.
    void Run(std::shared_ptr<INakamaClient> client, const CloudSaveServiceConfig& config);

    bool IsReady() const { return _isReady; }
    bool Connected() const { return _client && _client->Connected(); }
    bool CanSync() const { return _enabled && Connected() && !_inProgress; }
    bool CanUpload() const { return _enabled && Connected() && _uploadAllowed && !_inProgress; }
    bool InProgress() const { return _inProgress; }

    // The setters throw "Service is not ready." before Run; an unchanged value does nothing.
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool value);
    bool AutouploadEnabled() const { return _autouploadEnabled; }
    void SetAutouploadEnabled(bool value);
    bool AutosyncEnabled() const { return _autosyncEnabled; }
    void SetAutosyncEnabled(bool value);
    bool AutouploadAfterSync() const { return _autouploadAfterSync; }
    void SetAutouploadAfterSync(bool value) { _autouploadAfterSync = value; }
    TimeSpan AutouploadPeriod() const { return _autouploadPeriod; }
    // The client Run made; null before.
    const std::shared_ptr<CloudSaveClientBase>& Client() const { return _client; }

    std::uint64_t SubscribeConnectionStatusChanged(std::function<void(bool)> handler);
    void UnsubscribeConnectionStatusChanged(std::uint64_t id);
    std::uint64_t SubscribeSyncGameSaveCompleted(std::function<void(SyncGameSaveResult)> handler);
    void UnsubscribeSyncGameSaveCompleted(std::uint64_t id);

    Task<SyncGameSaveResult> SyncGameSaveAsync(CancellationToken token = {});
    // Any failure gives Failed.
    Task<SyncGameSaveResult> TrySyncGameSaveAsync(CancellationToken token = {});
    Task<void> UploadGameSaveAsync(CancellationToken token = {});
    // False on any failure.
    Task<bool> TryUploadGameSaveAsync(CancellationToken token = {});
    // These throw "Service is not ready." at once before Run.
    Task<void> DeleteAllCloudSavesAsync(CancellationToken token = {});
    Task<void> PurgeCloudSavesAsync(CancellationToken token = {});
    Task<void> PurgeCloudSavesAsync(CloudSavePurgeFilter filter, CancellationToken token = {});

private:
    void UpdateState();
    void OnConnectionStatusChanged(bool connected);
    void StartAutouploadCycle();
    void StopAutouploadCycle();
    Task<void> AutouploadCycleAsync(CancellationToken token);
    void ChangeAutouploadTimestamp(double intervalSeconds);
    void StartAutosyncGameSaveAsync();
    void StopAutosyncGameSaveAsync();
    Task<void> AutosyncCycleAsync(std::shared_ptr<CancellationTokenSource> source);
    void RaiseSyncGameSaveCompleted(SyncGameSaveResult result);
    void AssertServiceReady() const;
    void AssertServiceEnabled() const;
    void AssertServiceConnected() const;
    void AssertUploadAllowed() const;
    void AssertNotInProgress() const;
    void Log(app::LogLevel level, const std::string& message) const;
    void Log(app::LogLevel level, const std::string& message, const std::exception_ptr& error) const;

    std::shared_ptr<CloudSaveClientBase> _client;
    std::shared_ptr<app::ILogger> _logger;
    bool _enabled = true;
    bool _uploadAllowed = false;
    bool _firstSyncComplete = false;
    bool _autouploadEnabled = false;
    TimeSpan _autouploadPeriod = TimeSpan::FromMinutes(10);
    bool _autosyncEnabled = false;
    bool _inProgress = false;
    bool _canAutoupload = false;
    bool _canAutosync = false;
    bool _autouploadAfterSync = true;
    bool _isReady = false;
    UploadGameSaveFunction _uploadGameSaveFunc;
    SyncGameSaveFunction _syncGameSaveFunc;
    std::shared_ptr<CancellationTokenSource> _autouploadCts;
    double _nextUploadTimestamp = 0;
    std::shared_ptr<CancellationTokenSource> _autosyncCts;
    std::uint64_t _clientSubscription = 0;
    std::vector<std::pair<std::uint64_t, std::function<void(bool)>>> _connectionHandlers;
    std::vector<std::pair<std::uint64_t, std::function<void(SyncGameSaveResult)>>> _syncHandlers;
    std::uint64_t _nextHandlerId = 1;
};

// Starts the process's service among the common services with the host's game-server client.
class CloudSaveServiceModule final : public app::IAppHostModule,
                                     public std::enable_shared_from_this<CloudSaveServiceModule> {
public:
    static constexpr const char* kRunActionName = "Nimbo.CloudSave.CloudSaveServiceModule.Run";
    CloudSaveServiceModule(std::optional<CloudSaveServiceConfig> config,
                           std::function<void(CloudSaveServiceConfig&)> configAction,
                           CloudSaveService* service = nullptr);
    void AttachToAppHostBuilder(app::IAppHostBuilder& builder) override;
    std::string TypeName() const override { return "Nimbo.CloudSave.CloudSaveServiceModule"; }
    void Run(app::IAppHost& host);

private:
    std::optional<CloudSaveServiceConfig> _config;
    std::function<void(CloudSaveServiceConfig&)> _configAction;
    CloudSaveService* _service;
};

namespace CloudSaveServiceModuleExtensions {
app::IAppHostBuilder& AddCloudSaveService(app::IAppHostBuilder& builder, CloudSaveServiceConfig config,
                                          std::function<void(CloudSaveServiceConfig&)> action);
app::IAppHostBuilder& AddCloudSaveService(app::IAppHostBuilder& builder,
                                          std::function<void(CloudSaveServiceConfig&)> action);
app::IAppHostBuilder& AddCloudSaveService(app::IAppHostBuilder& builder, CloudSaveServiceConfig config);
}  // namespace CloudSaveServiceModuleExtensions

}  // namespace wf::online
