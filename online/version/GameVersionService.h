#pragma once
// The game-version lock: the publisher's metadata of the game (the newest version, an optional minimum
// version, the platforms concerned and an optional mission) fetched from the publisher-services server,
// the last good answer kept under "NT_GameMetaData" in the preferences store, and the decision whether
// this build must be updated. The game shows or closes its lock screen through IGameVersionLockView and
// answers which missions are complete through the same interface. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/core/BuildInfoData.h"
#include "app/host/IAppHost.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "online/client/INakamaClient.h"

namespace wf::online {

// The game's side of the lock.
class IGameVersionLockView {
public:
    virtual ~IGameVersionLockView() = default;
    virtual bool IsMissionCompleted(const std::string& missionId) const = 0;
    // The lock screen with the newest version as its text; closed again by HideVersionLockScreen.
    virtual void ShowVersionLockScreen(const std::string& actualVersion) = 0;
    virtual void HideVersionLockScreen() = 0;
    // Calls `completed` after every mission the player completes, until the view goes.
    virtual void SubscribeMissionCompleted(std::function<void()> completed) = 0;
};

class GameVersionService : public std::enable_shared_from_this<GameVersionService> {
public:
    static constexpr const char* GameMetaDataKey = "NT_GameMetaData";
    static constexpr const char* kMetaDataPath = "/v1/game_custom_configs/gameMetaData";
    static constexpr const char* kNoMetadataWarning = "There is no metadata for this game.";
    static constexpr const char* kParseFailedMessage = "Failed to parse game metadata.";
    static constexpr int kStartupWaitMilliseconds = 3000;
    static constexpr int kFirstRetryMilliseconds = 1000;
    static constexpr int kLongestRetryMilliseconds = 300000;
    // The platform this build runs as.
    static constexpr const char* kPlatform = "android";

    struct Metadata {
        std::optional<app::VersionNumber> ActualVersion;
        std::optional<app::VersionNumber> MinVersion;
        std::optional<std::string> MissionId;
        std::optional<std::string> Platforms;
    };

    // Made shared: its routines keep it alive while they run. Without a client the metadata is asked at
    // `publisherBaseUrl` (the publisher's address with "/api/" and the application key): the request
    // needs no session, so a build that cannot sign in is still told to update. Neither: every request
    // fails as a client that is not ready.
    GameVersionService(std::shared_ptr<INakamaClient> client, std::shared_ptr<IGameVersionLockView> view,
                       std::optional<app::VersionNumber> appVersion, std::string publisherBaseUrl = {});

    // The host's start: when enabled, the start-up routine runs in the background on `token` and every
    // completed mission takes the decision again. Ready in every case.
    void Run(bool enabled, CancellationToken token);
    bool IsEnabled() const { return _enabled; }
    bool IsReady() const { return _ready; }

    // Loads the saved metadata; then starts fetching, and decides once fresh metadata arrives or, when
    // metadata was saved, at the latest after 3 s.
    Task<void> RunInBackgroundAsync(CancellationToken token);
    // A completed mission may be the one the lock waits for.
    void OnMissionComplete() { ProcessGameMetaData(_metadata); }

    // The metadata text read; none for anything unreadable (a ParseError names why).
    static Metadata ParseMetadata(const std::string& json);
    std::optional<Metadata> TryLoadMetadata() const;
    static void SaveMetadata(const std::optional<std::string>& json);

    // Fetches until an answer comes: failed requests are logged and retried after 1 s doubling to 300 s.
    Task<void> RequestGameMetaDataCycleAsync(CancellationToken token);
    // The body of a successful answer ("null" and empty: none). A request that could not be made or whose
    // answer is not a success fails: an error page is no metadata.
    Task<std::optional<std::string>> RequestGameMetaDataJsonAsync(CancellationToken token);

    bool ShouldEnableVersionLock(const std::optional<Metadata>& metadata) const;
    // -1 when a is higher, 1 when b is, 0 when major, minor and build are equal (an absent build is below
    // any given one; the revision is ignored).
    static int CompareVersions(const app::VersionNumber& a, const app::VersionNumber& b);
    static bool IsPlatformMatched(const std::optional<std::string>& platforms);
    void ProcessGameMetaData(const std::optional<Metadata>& metadata);

    const std::optional<Metadata>& CurrentMetadata() const { return _metadata; }
    bool IsVersionLockEnabled() const { return _enableVersionLock; }

private:
    std::shared_ptr<INakamaClient> _client;
    std::shared_ptr<IGameVersionLockView> _view;
    std::optional<app::VersionNumber> _appVersion;
    std::string _publisherBaseUrl;
    std::optional<Metadata> _metadata;
    bool _enableVersionLock = false;
    bool _enabled = false;
    bool _ready = false;
    std::optional<Task<void>> _startup;
};

struct GameVersionServiceConfig {
    bool Enabled = true;
};

// Starts the game-version service on the common services: its configure action makes the configuration
// (enabled), lets the game's action change it and, when enabled, makes the service over the host's
// game-server client (none: the publisher's address) and the game's lock view; its run action starts it.
class GameVersionServiceModule final : public app::IAppHostModule,
                                       public std::enable_shared_from_this<GameVersionServiceModule> {
public:
    static constexpr const char* kConfigureActionName =
        "Nimbo.GameVersion.GameVersionServiceModule.Configure";
    static constexpr const char* kRunActionName = "Nimbo.GameVersion.GameVersionServiceModule.Run";

    using ConfigAction = std::function<void(GameVersionServiceConfig&)>;
    GameVersionServiceModule(ConfigAction action, std::shared_ptr<IGameVersionLockView> view,
                             std::string publisherBaseUrl);

    void AttachToAppHostBuilder(app::IAppHostBuilder& builder) override;
    std::string TypeName() const override { return "Nimbo.GameVersion.GameVersionServiceModule"; }
    void Configure(app::IAppHost& host);
    void Run(app::IAppHost& host);

    // Made by Configure; none while disabled or before.
    const std::shared_ptr<GameVersionService>& Service() const { return _service; }

private:
    ConfigAction _action;
    std::shared_ptr<IGameVersionLockView> _view;
    std::string _publisherBaseUrl;
    GameVersionServiceConfig _config;
    std::shared_ptr<GameVersionService> _service;
};

namespace GameVersionServiceExtensions {
// Adds the module with the game's configure action, its lock view and the publisher's base address.
std::shared_ptr<GameVersionServiceModule> AddGameVersionService(app::IAppHostBuilder& builder,
                                                                GameVersionServiceModule::ConfigAction action,
                                                                std::shared_ptr<IGameVersionLockView> view,
                                                                std::string publisherBaseUrl = {});
}  // namespace GameVersionServiceExtensions

}  // namespace wf::online
