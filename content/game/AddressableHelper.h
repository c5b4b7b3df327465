#pragma once
// The game's side of the content service: fills the service's configuration at start-up, holds the
// content-delivery endpoint and the game's two shared retry policies, loads level scenes and offers the
// download calls of the game's features (with or without the transition splash, failing or answering
// whether the content is there), with the text shown when a download fails.
//
// The HUD's loading and transition splashes are reached through IGameHudSplashes, which the running game
// manager registers with SetGameHud; without one, level loads report no progress and downloads never
// show a splash. Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "content/game/SplashViewStyle.h"
#include "content/operations/RepeatPolicy.h"
#include "content/service/IAddressableService.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"

namespace wf::content {

// The splashes of the game HUD that content access drives.
class IGameHudSplashes {
public:
    virtual ~IGameHudSplashes() = default;
    // The progress sink of level loads.
    virtual ProgressPtr LoadingSplash() = 0;
    virtual bool IsTransitionSplashVisible() const = 0;
    virtual Task<void> ShowTransitionSplashAsync(SplashViewStyle viewStyle,
                                                 std::optional<CancellationToken> token) = 0;
    virtual Task<void> HideTransitionSplashAsync(std::optional<CancellationToken> token) = 0;
};

// The text to show for a failed content operation: with a key, the key's localized text with Message as
// its fallback; without one, Message as it is.
struct LocalizedExceptionMessage {
    std::string Message;
    std::optional<std::string> LocalizationKey;
};

inline constexpr const char* kInternetRequiredMessage = "Internet connection required.";
inline constexpr const char* kInternetRequiredKey = "no_internet_connection";
inline constexpr const char* kUndefinedErrorMessage = "Undefined error.";
// The error of the background forms when no content service is registered.
inline constexpr const char* kContentServiceNotRegistered = "The content service is not registered.";
// The event name of the content service's lines sent to the publisher kit.
inline constexpr const char* kContentServiceEventName = "addressable_service";
// Where remote content lives unless the kit's game configuration names another address. The game has
// no content server of its own: without the kit's address it plays on its embedded content alone.
inline constexpr const char* kDefaultEndpoint = "";

class AddressableHelper {
public:
    AddressableHelper() = delete;

    // 3 attempts, 5 s apart, waiting for the network: downloads whose caller passes no policy, and the
    // service's default policy. One object for the life of the process.
    static const std::shared_ptr<RepeatPolicy>& DefaultPolicy();
    // No attempt limit, 5 s apart, waiting for the network: level loads and callers that must not give up.
    static const std::shared_ptr<RepeatPolicy>& DefaultInfinityPolicy();

    // The base address of remote content; must hold its final value before the content service starts.
    static const std::string& Endpoint();
    static void SetEndpoint(std::string endpoint);
    // The path prefix of remote content; the game never sets one.
    static const std::optional<std::string>& UrlPathPrefix();
    static void SetUrlPathPrefix(std::optional<std::string> prefix);
    // The base address the content system fetches catalogues and bundles from: the endpoint, then the
    // prefix, joined by one '/'; none while the endpoint is empty (embedded content only).
    static std::optional<std::string> RemoteContentUrl();

    // The HUD splashes of the running game manager; null while none runs.
    static void SetGameHud(std::shared_ptr<IGameHudSplashes> hud);
    static const std::shared_ptr<IGameHudSplashes>& GameHud();

    // The content module's configuration action: enabled with catalogue updates, DefaultPolicy, the kit's
    // operations factory, a console logger for errors and a kit logger for information, the kit's
    // endpoint when its game configuration has one, and the remote content address made from it.
    static void Configure(AddressableServiceConfig& config);

    // Offline: the fixed text with its key, whatever the failure; online: the failure's own message
    // ("Undefined error." without one) and no key.
    static LocalizedExceptionMessage GetLocalizedExceptionMessage(const std::exception_ptr& exception);

    // Starts reading the level's bundle ahead of its load, while the level before it is still torn
    // down (see IAddressableService::ReadAhead); without a content service nothing starts.
    static void ReadLevelAhead(const std::string& levelId);
    // The level scene loaded additively, downloaded first under DefaultInfinityPolicy with the HUD's
    // loading splash as progress sink: it ends with the scene, a cancellation or a service error.
    static Task<SceneHandle> LoadLevelAsync(std::string levelId,
                                            std::optional<CancellationToken> token = std::nullopt);

    // Whether the key's content is on the device afterwards. False at once when the service is not ready
    // or, for content not yet downloaded, when the network is down. With showLoadingSplash the transition
    // splash covers the download unless it is already shown. tag none: the key; policy none: DefaultPolicy.
    static Task<bool> TryDownloadAsync(std::string key, std::optional<std::string> tag = std::nullopt,
                                       bool showLoadingSplash = false, ProgressPtr progress = nullptr,
                                       PolicyPtr policy = nullptr,
                                       std::optional<CancellationToken> token = std::nullopt);

    // Downloads the content unless it is already on the device; fails when the download fails or the
    // service refuses. The key-text form uses the key as tag when none is given.
    static Task<void> DownloadInBackgroundAsync(ContentKey key, std::optional<std::string> tag = std::nullopt,
                                                ProgressPtr progress = nullptr, PolicyPtr policy = nullptr,
                                                std::optional<CancellationToken> token = std::nullopt);
    static Task<void> DownloadInBackgroundAsync(std::string key,
                                                std::optional<std::string> tag = std::nullopt,
                                                ProgressPtr progress = nullptr, PolicyPtr policy = nullptr,
                                                std::optional<CancellationToken> token = std::nullopt);
    static Task<void> DownloadInBackgroundAsync(AssetReference reference,
                                                std::optional<std::string> tag = std::nullopt,
                                                ProgressPtr progress = nullptr, PolicyPtr policy = nullptr,
                                                std::optional<CancellationToken> token = std::nullopt);
    static Task<void> DownloadInBackgroundAsync(const char* key,
                                                std::optional<std::string> tag = std::nullopt,
                                                ProgressPtr progress = nullptr, PolicyPtr policy = nullptr,
                                                std::optional<CancellationToken> token = std::nullopt) {
        return DownloadInBackgroundAsync(std::string(key ? key : ""), std::move(tag), std::move(progress),
                                         std::move(policy), std::move(token));
    }

    // As DownloadInBackgroundAsync, but a failed download answers false; true when already downloaded.
    static Task<bool> TryDownloadInBackgroundAsync(ContentKey key,
                                                   std::optional<std::string> tag = std::nullopt,
                                                   ProgressPtr progress = nullptr, PolicyPtr policy = nullptr,
                                                   std::optional<CancellationToken> token = std::nullopt);
    static Task<bool> TryDownloadInBackgroundAsync(std::string key,
                                                   std::optional<std::string> tag = std::nullopt,
                                                   ProgressPtr progress = nullptr, PolicyPtr policy = nullptr,
                                                   std::optional<CancellationToken> token = std::nullopt);
    static Task<bool> TryDownloadInBackgroundAsync(AssetReference reference,
                                                   std::optional<std::string> tag = std::nullopt,
                                                   ProgressPtr progress = nullptr, PolicyPtr policy = nullptr,
                                                   std::optional<CancellationToken> token = std::nullopt);
    static Task<bool> TryDownloadInBackgroundAsync(const char* key,
                                                   std::optional<std::string> tag = std::nullopt,
                                                   ProgressPtr progress = nullptr, PolicyPtr policy = nullptr,
                                                   std::optional<CancellationToken> token = std::nullopt) {
        return TryDownloadInBackgroundAsync(std::string(key ? key : ""), std::move(tag), std::move(progress),
                                            std::move(policy), std::move(token));
    }

    // Restores the built-in endpoint, no prefix and no HUD.
    static void ResetForTests();
};

}  // namespace wf::content
