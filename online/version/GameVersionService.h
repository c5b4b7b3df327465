#pragma once
// The game-version lock: the publisher's metadata of the game (the newest version, an optional minimum
// version, the platforms concerned and an optional mission) fetched from the publisher-services server,
// the last good answer kept under "NT_GameMetaData" in the preferences store, and the decision whether
// this build must be updated. The game shows or closes its lock screen through IGameVersionLockView and
// answers which missions are complete through the same interface. Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "app/core/BuildInfoData.h"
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

    // Made shared: its routines keep it alive while they run.
    GameVersionService(std::shared_ptr<INakamaClient> client, std::shared_ptr<IGameVersionLockView> view,
                       std::optional<app::VersionNumber> appVersion);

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
    std::optional<Metadata> _metadata;
    bool _enableVersionLock = false;
};

}  // namespace wf::online
