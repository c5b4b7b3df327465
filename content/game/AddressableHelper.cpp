/*
 * Feeds the content service its start-up configuration and wraps the service's downloads and scene
 * loads in the game's defaults. Three function-local statics hold the shared state: the endpoint,
 * the path prefix and the HUD; Configure turns the first two into the remote address, so both must
 * be set before it runs. Every call looks the service up afresh instead of caching it. Calls that
 * can do without a service go through RegisteredService and handle null, while those that need one
 * go through RequiredService, which throws. The background overloads differ in key type alone and
 * share two coroutine templates, which skip the download when the content is already present.
 */
#include "content/game/AddressableHelper.h"

#include <stdexcept>
#include <string_view>
#include <utility>

#include "app/core/Logging.h"
#include "app/core/NetworkUtils.h"
#include "app/host/AppHost.h"
#include "content/operations/IOperationsFactory.h"
#include "content/service/AddressableService.h"
#include "services/kit/CorvKitLogger.h"
#include "settings/KitConfiguration.h"

namespace wf::content {

namespace {

// Built on first use, so code that runs during static initialisation finds it constructed. The
// getter, the setter and ResetForTests all work on this one string through the returned reference.
std::string& EndpointValue() {
    static std::string endpoint = kDefaultEndpoint;
    return endpoint;
}

std::optional<std::string>& UrlPathPrefixValue() {
    static std::optional<std::string> prefix;
    return prefix;
}

// Holding a shared_ptr keeps the registered HUD alive until SetGameHud or ResetForTests replaces
// it.
std::shared_ptr<IGameHudSplashes>& HudValue() {
    static std::shared_ptr<IGameHudSplashes> hud;
    return hud;
}

// The content service of the running host; null without a host or without the content module.
std::shared_ptr<IAddressableService> RegisteredService() {
    if (app::AppHost::Instance() == nullptr) return nullptr;
    return AddressableService::Instance();
}

// Turns a missing service into a logic_error. Inside the background coroutines that error ends up
// in the returned task; in LoadLevelAsync, a plain function, it is thrown straight at the caller.
std::shared_ptr<IAddressableService> RequiredService() {
    auto service = RegisteredService();
    if (!service) throw std::logic_error(kContentServiceNotRegistered);
    return service;
}

// Rethrows the stored exception to find out its type, since an exception_ptr cannot be inspected
// directly. The null test must come first: rethrowing a null pointer is undefined behaviour.
// Anything not derived from std::exception gets the same fixed text as null.
std::string MessageOf(const std::exception_ptr& exception) {
    if (!exception) return kUndefinedErrorMessage;
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return kUndefinedErrorMessage;
    }
}

// The one place where download options are filled for this helper's coroutines, so the fallback to
// DefaultPolicy is the same for the splash and the background forms.
DownloadOptions OptionsOf(std::optional<std::string> tag, ProgressPtr progress, PolicyPtr policy,
                          std::optional<CancellationToken> token) {
    DownloadOptions options;
    options.tag = std::move(tag);
    options.progress = std::move(progress);
    // The explicit PolicyPtr gives both arms of the conditional the same type. A null policy from
    // the caller therefore becomes the shared default and does not reach the service as null.
    options.policy = policy ? std::move(policy) : PolicyPtr(AddressableHelper::DefaultPolicy());
    options.cancellationToken = std::move(token);
    return options;
}

// The key-text form downloads under the key itself when no tag is given; the other forms keep theirs.
std::optional<std::string> TagFor(const std::string& key, std::optional<std::string> tag) {
    // A caller's tag wins: key "FarKey" with tag "event-7" gives "event-7", and with no tag gives
    // "FarKey". An exact match on std::string makes the compiler prefer this overload to the
    // template below.
    return tag ? std::move(tag) : std::optional<std::string>(key);
}
template <class Key>
std::optional<std::string> TagFor(const Key&, std::optional<std::string> tag) {
    return tag;
}

// The parameters are owned copies: the routine suspends.
template <class Key>
Task<void> DownloadInBackgroundOf(Key key, std::optional<std::string> tag, ProgressPtr progress,
                                  PolicyPtr policy, std::optional<CancellationToken> token) {
    // The local shared_ptr lives in the coroutine frame and keeps the service object alive across
    // both suspensions, even if the registered instance changes meanwhile.
    std::shared_ptr<IAddressableService> service = RequiredService();
    // The key and the token are passed without std::move because both are needed again for the
    // download.
    Task<bool> check = service->IsDownloadedAsync(key, token);
    const bool downloaded = co_await check;
    if (downloaded) co_return;
    auto options = OptionsOf(TagFor(key, std::move(tag)), std::move(progress), std::move(policy), token);
    Task<void> download = service->DownloadAsync(key, std::move(options));
    co_await download;
}

template <class Key>
Task<bool> TryDownloadInBackgroundOf(Key key, std::optional<std::string> tag, ProgressPtr progress,
                                     PolicyPtr policy, std::optional<CancellationToken> token) {
    // A missing service raises here too: the false answer is reserved for a download that was
    // attempted and failed.
    std::shared_ptr<IAddressableService> service = RequiredService();
    Task<bool> check = service->IsDownloadedAsync(key, token);
    const bool downloaded = co_await check;
    if (downloaded) co_return true;
    auto options = OptionsOf(TagFor(key, std::move(tag)), std::move(progress), std::move(policy), token);
    // The service's Try form reports failure through its result, which is passed on unchanged.
    // This is the main difference from the template above, where the awaited task raises instead.
    Task<bool> download = service->TryDownloadAsync(key, std::move(options));
    const bool succeeded = co_await download;
    co_return succeeded;
}

}  // namespace

// The function-local static creates the policy once, on the first call, and each later call
// returns the same object. Callers can thus compare policies by pointer, and sharing the policy
// means a change to it would affect every download that uses it.
const std::shared_ptr<RepeatPolicy>& AddressableHelper::DefaultPolicy() {
    static const std::shared_ptr<RepeatPolicy> policy = RepeatPolicy::CreateDefaultPolicy();
    return policy;
}

const std::shared_ptr<RepeatPolicy>& AddressableHelper::DefaultInfinityPolicy() {
    static const std::shared_ptr<RepeatPolicy> policy = RepeatPolicy::CreateDefaultInfinityPolicy();
    return policy;
}

const std::string& AddressableHelper::Endpoint() {
    return EndpointValue();
}
// Affects later calls of RemoteContentUrl. An address that Configure has already written into a
// configuration is a finished string and does not follow the change.
void AddressableHelper::SetEndpoint(std::string endpoint) {
    EndpointValue() = std::move(endpoint);
}
const std::optional<std::string>& AddressableHelper::UrlPathPrefix() {
    return UrlPathPrefixValue();
}
void AddressableHelper::SetUrlPathPrefix(std::optional<std::string> prefix) {
    UrlPathPrefixValue() = std::move(prefix);
}

std::optional<std::string> AddressableHelper::RemoteContentUrl() {
    // Works on a copy, so trimming slashes leaves the stored endpoint exactly as it was set.
    std::string url = Endpoint();
    if (url.empty()) return std::nullopt;
    while (!url.empty() && url.back() == '/') url.pop_back();
    // Slashes are trimmed from both ends of the prefix so that exactly one joins the parts: an
    // endpoint ending in "/game/" with prefix "/v2/" ends in "/game/v2".
    if (const auto& prefix = UrlPathPrefix()) {
        std::string_view path = *prefix;
        while (!path.empty() && path.front() == '/') path.remove_prefix(1);
        while (!path.empty() && path.back() == '/') path.remove_suffix(1);
        // A prefix made up of slashes alone is empty by now and adds nothing, so the address gets
        // no trailing slash.
        if (!path.empty()) url += "/" + std::string(path);
    }
    return url;
}

void AddressableHelper::SetGameHud(std::shared_ptr<IGameHudSplashes> hud) {
    HudValue() = std::move(hud);
}
const std::shared_ptr<IGameHudSplashes>& AddressableHelper::GameHud() {
    return HudValue();
}

void AddressableHelper::Configure(AddressableServiceConfig& config) {
    config.Enabled = true;
    config.PerformCatalogUpdates = true;
    config.DefaultPolicy = DefaultPolicy();
    config.OperationsFactory = std::make_shared<CKOperationsFactory>();
    // Loggers are appended, not replaced, so running Configure twice on the same configuration
    // would leave two of each kind in it.
    config.Loggers.push_back(std::make_shared<app::ConsoleLogger>(app::LogLevel::Error));
    config.Loggers.push_back(
        std::make_shared<services::CorvKitLogger>(kContentServiceEventName, app::LogLevel::Information));
    // Without a bound kit there is no game configuration: the built-in endpoint stays.
    if (const settings::ICorvKit* kit = settings::CorvKitApp::Kit()) {
        // An empty kit address leaves the current endpoint alone, including one set earlier
        // through SetEndpoint.
        const std::string& endpoint = kit->GameConfig().CdnEndpoint;
        if (!endpoint.empty()) SetEndpoint(endpoint);
    }
    // Has to come after the kit's endpoint is stored, because RemoteContentUrl reads that shared
    // value; computed earlier, the configuration would carry the previous address.
    config.RemoteContentUrl = RemoteContentUrl();
}

LocalizedExceptionMessage AddressableHelper::GetLocalizedExceptionMessage(
    const std::exception_ptr& exception) {
    // Without a content service the device's own reachability stands in for the service's view.
    const auto service = RegisteredService();
    // Reachability is read when the text is requested, not when the operation failed. If the
    // network has come back in between, the user sees the exception's own message.
    const bool reachable =
        service ? service->IsInternetReachable() : app::NetworkUtils::IsInternetReachable();
    if (reachable) return {MessageOf(exception), std::nullopt};
    return {kInternetRequiredMessage, std::string(kInternetRequiredKey)};
}

void AddressableHelper::ReadLevelAhead(const std::string& levelId) {
    // Reading ahead is optional preparation, so a missing service is passed over here, whereas the
    // level load itself treats it as an error.
    if (std::shared_ptr<IAddressableService> service = RegisteredService()) service->ReadAhead(levelId);
}

// Not a coroutine: it fills the options at once and hands back the service's own task.
Task<SceneHandle> AddressableHelper::LoadLevelAsync(std::string levelId,
                                                    std::optional<CancellationToken> token) {
    std::shared_ptr<IAddressableService> service = RequiredService();
    SceneLoadOptions options;
    // Copied, not moved, since levelId is still needed as the scene key in the final call.
    options.tag = levelId;
    options.loadSceneMode = LoadSceneMode::Additive;
    options.localPhysicsMode = LocalPhysicsMode::None;
    options.activateOnLoad = true;
    options.priority = 100;
    options.allowDownloading = true;
    // With no HUD registered, options.progress keeps its default value.
    if (const auto& hud = GameHud()) options.progress = hud->LoadingSplash();
    options.policy = DefaultInfinityPolicy();
    options.cancellationToken = std::move(token);
    return service->LoadSceneAsync(levelId, std::move(options));
}

// Checks run from cheapest to most visible: service ready, content present, network up, then
// splash and download. Each early exit comes before the splash, so nothing flashes on screen when
// no download will follow.
Task<bool> AddressableHelper::TryDownloadAsync(std::string key, std::optional<std::string> tag,
                                               bool showLoadingSplash, ProgressPtr progress, PolicyPtr policy,
                                               std::optional<CancellationToken> token) {
    std::shared_ptr<IAddressableService> service = RegisteredService();
    // A service that is not ready gives false even for content already on the device, because
    // readiness is tested before IsDownloadedAsync is asked.
    if (!service || !service->IsReady()) co_return false;
    Task<bool> check = service->IsDownloadedAsync(key, token);
    const bool downloaded = co_await check;
    if (downloaded) co_return true;
    // Must follow the downloaded check, or content already on the device would be refused while
    // offline. It also answers at once where DefaultPolicy would wait for the network.
    if (!service->IsInternetReachable()) co_return false;

    // A splash someone else shows is theirs to hide; without a HUD there is no splash to show.
    std::shared_ptr<IGameHudSplashes> hud = GameHud();
    // From here on the parameter means "this call shows the splash and must hide it". Visibility
    // has to be read before showing, as afterwards it could not tell whose splash it is. The flag
    // also implies a non-null hud in both blocks that test it.
    if (showLoadingSplash && (!hud || hud->IsTransitionSplashVisible())) showLoadingSplash = false;
    if (showLoadingSplash) {
        Task<void> show = hud->ShowTransitionSplashAsync(SplashViewStyle::Normal, token);
        co_await show;
    }

    auto options = OptionsOf(TagFor(key, std::move(tag)), std::move(progress), std::move(policy), token);
    bool succeeded = false;
    // Carries the exception out of the handler, because C++ does not allow co_await inside a catch
    // block and the hide below has to be awaited.
    std::exception_ptr failure;
    try {
        Task<bool> download = service->TryDownloadAsync(key, std::move(options));
        succeeded = co_await download;
    } catch (...) {
        failure = std::current_exception();
    }
    // The splash this call showed comes down also when the service raised, so it never stays up.
    if (showLoadingSplash) {
        Task<void> hide = hud->HideTransitionSplashAsync(token);
        co_await hide;
    }
    // Rethrown once the splash is down, so the caller still receives the service's original
    // exception and not a plain false.
    if (failure) std::rethrow_exception(failure);
    co_return succeeded;
}

// The key type picks the TagFor overload inside the template: with a ContentKey or an
// AssetReference, a missing tag stays missing.
Task<void> AddressableHelper::DownloadInBackgroundAsync(ContentKey key, std::optional<std::string> tag,
                                                        ProgressPtr progress, PolicyPtr policy,
                                                        std::optional<CancellationToken> token) {
    return DownloadInBackgroundOf(std::move(key), std::move(tag), std::move(progress), std::move(policy),
                                  std::move(token));
}
// Instantiates the template with std::string, the one key type for which TagFor fills in a missing
// tag.
Task<void> AddressableHelper::DownloadInBackgroundAsync(std::string key, std::optional<std::string> tag,
                                                        ProgressPtr progress, PolicyPtr policy,
                                                        std::optional<CancellationToken> token) {
    return DownloadInBackgroundOf(std::move(key), std::move(tag), std::move(progress), std::move(policy),
                                  std::move(token));
}
Task<void> AddressableHelper::DownloadInBackgroundAsync(AssetReference reference,
                                                        std::optional<std::string> tag, ProgressPtr progress,
                                                        PolicyPtr policy,
                                                        std::optional<CancellationToken> token) {
    return DownloadInBackgroundOf(std::move(reference), std::move(tag), std::move(progress),
                                  std::move(policy), std::move(token));
}

// The three Try overloads mirror the three above: they move their arguments into the coroutine's
// own parameters, so nothing refers back to the caller while it is suspended.
Task<bool> AddressableHelper::TryDownloadInBackgroundAsync(ContentKey key, std::optional<std::string> tag,
                                                           ProgressPtr progress, PolicyPtr policy,
                                                           std::optional<CancellationToken> token) {
    return TryDownloadInBackgroundOf(std::move(key), std::move(tag), std::move(progress), std::move(policy),
                                     std::move(token));
}
Task<bool> AddressableHelper::TryDownloadInBackgroundAsync(std::string key, std::optional<std::string> tag,
                                                           ProgressPtr progress, PolicyPtr policy,
                                                           std::optional<CancellationToken> token) {
    return TryDownloadInBackgroundOf(std::move(key), std::move(tag), std::move(progress), std::move(policy),
                                     std::move(token));
}
Task<bool> AddressableHelper::TryDownloadInBackgroundAsync(AssetReference reference,
                                                           std::optional<std::string> tag,
                                                           ProgressPtr progress, PolicyPtr policy,
                                                           std::optional<CancellationToken> token) {
    return TryDownloadInBackgroundOf(std::move(reference), std::move(tag), std::move(progress),
                                     std::move(policy), std::move(token));
}

// The two shared policies are left as they are: they are constant statics, and their identity
// lasts for the whole process.
void AddressableHelper::ResetForTests() {
    EndpointValue() = kDefaultEndpoint;
    UrlPathPrefixValue().reset();
    HudValue().reset();
}

}  // namespace wf::content
