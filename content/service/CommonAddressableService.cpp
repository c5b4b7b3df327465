/*
 * Starts the content system, tells whether content exists, is downloaded or could be fetched, and
 * downloads, loads and unloads it. Public calls wrap their key in a KeyForm, so that one private
 * method per operation serves the different key types; group and label calls first become a key
 * list through the registry. A load runs a downloaded check, a download where allowed, then the
 * engine step, reporting to one progress sink. Keys found downloaded are kept in a shared cache,
 * which a failed integrity check prunes. Configure comes first, then RunAsync, which creates the
 * cache and operations factory the other calls use.
 */
#include "content/service/CommonAddressableService.h"

#include <utility>
#include <variant>

#include "app/core/NetworkUtils.h"
#include "app/host/AppCancellationTokenSource.h"
#include "content/operations/AsyncOperationStateExtensions.h"
#include "content/service/AssetNotAvailableException.h"
#include "content/utilities/AddressableUtils.h"
#include "engine/core/Format.h"
#include "engine/system/Application.h"
#include "engine/system/Log.h"

namespace wf::content {

namespace {

// A null exception gives an empty text, so a log entry built from it is just its headline and a
// line break.
std::string DescribeException(const std::exception_ptr& e) {
    return e ? Debug::DescribeException(e) : std::string();
}

}  // namespace

// One of the four key forms of a call, with what the service does with it.
struct CommonAddressableService::KeyForm {
    enum class Kind { Object, Text, List, Reference };
    Kind kind;
    // Holds its own copy of the key, so a coroutine that takes a KeyForm by value does not depend
    // on the caller's argument. The alternative held has to agree with kind: What picks it with
    // std::get by kind, which throws std::bad_variant_access on a mismatch.
    std::variant<ContentKey, std::string, ContentKeyList, AssetReference> value;
    CachedKey cacheKey;

    static KeyForm Of(const ContentKey& key) {
        // A text key is cached under its plain text, so ContentKey("a") and the string "a" share
        // one cache entry. Other forms get a fresh list identity on each call, which means that an
        // answer remembered for one call is not found by the next.
        CachedKey cached = key.GetForm() == ContentKey::Form::Text ? CachedKey(key.Text())
                                                                   : DownloadedAssetsCache::NewListKey();
        return {Kind::Object, key, std::move(cached)};
    }
    static KeyForm Of(const std::string& key) { return {Kind::Text, key, CachedKey(key)}; }
    static KeyForm Of(const ContentKeyList& keys) {
        return {Kind::List, keys, DownloadedAssetsCache::NewListKey()};
    }
    static KeyForm Of(const AssetReference& reference) {
        return {Kind::Reference, reference, CachedKey(reference)};
    }

    // Applies fn to the typed key.
    template <class F>
    decltype(auto) Visit(F&& fn) const {
        // The callable has to accept each of the four key types and return the same type for them,
        // as std::visit demands; callers use generic lambdas, so overload resolution picks the
        // matching engine call.
        return std::visit(std::forward<F>(fn), value);
    }

    // Reduces the typed key to the one key type the engine loads by. The typed value is still
    // needed beside it, because the downloaded check, the size query and the download are called
    // with the original type.
    ContentKey EngineKey() const {
        return Visit([](const auto& key) { return ContentKey(key); });
    }

    std::string What(const char* message) const {
        if (kind == Kind::List)
            return AssetNotAvailableException::Compose(message, std::get<ContentKeyList>(value));
        // A ContentKey may itself wrap a list. It is then described like a real key list ("Keys:
        // a, b"), since the last line asks for a single text.
        if (kind == Kind::Object && std::get<ContentKey>(value).GetForm() == ContentKey::Form::List)
            return AssetNotAvailableException::Compose(message, std::get<ContentKey>(value).List());
        return AssetNotAvailableException::Compose(message, std::optional<std::string>(EngineKey().Text()));
    }
};

// ---- set-up ----

void CommonAddressableService::Configure(const AddressableServiceConfig& config) {
    // Status 1 means configured and 2, set at the end of RunAsync, means started. The logger has
    // to be in place before the Log call below, because Log drops messages while there is none.
    _enabled = config.Enabled;
    _registry = AddressableRegistry::LoadFromResources();
    _logger = app::LoggerUtils::GetLoggerWrapper(config.Loggers, false);
    _serviceStatus = 1;
    Log(app::LogLevel::Information, "Service configured.");
}

// Failures of the content system or of a catalog update are logged and do not stop the start: the
// service still reaches status 2, and loads and downloads then report the stored cause. The config
// is read again after suspensions, so it has to outlive the returned task.
Task<void> CommonAddressableService::RunAsync(const AddressableServiceConfig& config,
                                              CancellationToken token) {
    _defaultPolicy = config.DefaultPolicy;
    _operationsFactory =
        config.OperationsFactory ? config.OperationsFactory : std::make_shared<DefaultOperationsFactory>();
    // Each run starts with an empty memory of downloaded keys. The cache and the factory exist
    // only from here on, which is why methods that use them check for readiness first.
    _downloadedAssetsCache = std::make_unique<DownloadedAssetsCache>(kDownloadedCacheSize);
    // A disabled service skips the content system completely but still becomes ready, so its
    // queries can answer false or -1 instead of throwing.
    if (_enabled) {
        // Has to precede InitializeAsync: once the content system is initialized, a new remote
        // address is refused.
        if (config.RemoteContentUrl) UseRemoteContentUrl(*config.RemoteContentUrl);
        auto initialization = InitializeAsync();
        const bool initialized = co_await initialization;
        if (initialized && config.PerformCatalogUpdates) {
            auto updateCheck = CheckForCatalogUpdatesAsync();
            auto catalogs = co_await updateCheck;
            // No value means that the check failed, an empty list that nothing is outdated. Both
            // go on with the catalogs already in use.
            if (catalogs && !catalogs->empty()) {
                auto update = UpdateCatalogsAsync(std::move(*catalogs));
                co_await update;
            }
        }
    }
    // Extra start-up work of a variant runs while the status is still 1. If it throws, the service
    // does not become ready.
    auto variantRun = RunInternalAsync(config, token);
    co_await variantRun;
    _serviceStatus = 2;
    Log(app::LogLevel::Information, "Service ready.");
}

void CommonAddressableService::UseRemoteContentUrl(const std::string& url) {
    // A second start with the same address is silent; only a different one is worth the warning,
    // because the content then comes from elsewhere than the config says.
    if (ContentSystem::IsInitialized()) {
        // The catalogues in use came from the settings the content system had; they stay.
        if (ContentSystem::Settings().remoteUrl != url)
            Log(app::LogLevel::Warning,
                "The content system was initialized before the service; the remote content at '" + url +
                    "' is not used.");
        return;
    }
    // Changes one field on a copy of the current settings, so that the others keep their values
    // when the copy is handed back.
    ContentSettings settings = ContentSystem::Settings();
    settings.remoteUrl = url;
    ContentSystem::Configure(std::move(settings));
    Log(app::LogLevel::Information, url.empty()
                                        ? std::string("Remote content: none, the embedded content only.")
                                        : "Remote content: '" + url + "'.");
}

// Returns whether the content system came up and records the outcome in _initialized or
// _initializationException, from which CheckReadyEnabledInitialized later answers. Failure is read
// from the handle's status after its completion.
Task<bool> CommonAddressableService::InitializeAsync() {
    Log(app::LogLevel::Information, "Initializing the content system.");
    auto handle = ContentSystem::InitializeAsync(false);
    co_await handle.Completion();
    const bool succeeded = handle.Status() == ContentStatus::Succeeded;
    if (succeeded) {
        _initialized = true;
        Log(app::LogLevel::Information, "The content system is initialized.");
    } else {
        // Kept for the life of the service: later calls wrap it in their own exception, so a
        // caller sees why the start failed and not just that it did.
        _initializationException = handle.OperationException();
        Log(app::LogLevel::Error,
            Format("{0}\n{1}", "The content system failed to initialize; the service is disabled.",
                   DescribeException(_initializationException)));
    }
    // Released on both paths, and only after status and exception have been read from the handle.
    ContentSystem::Release(handle);
    co_return succeeded;
}

Task<std::optional<std::vector<std::string>>> CommonAddressableService::CheckForCatalogUpdatesAsync() {
    Log(app::LogLevel::Information, "Checking for catalog updates.");
    auto handle = ContentSystem::CheckForCatalogUpdatesAsync(false);
    co_await handle.Completion();
    std::optional<std::vector<std::string>> result;
    if (handle.Status() == ContentStatus::Succeeded) {
        Log(app::LogLevel::Information, "Checking for catalog updates successfully completed.");
        // Taken out of the handle before the release below. On failure the optional stays empty,
        // which RunAsync tells apart from an empty list of catalogs.
        result = handle.Result();
    } else {
        Log(app::LogLevel::Error, Format("{0}\n{1}", "Failed to check for catalog updates.",
                                         DescribeException(handle.OperationException())));
    }
    ContentSystem::Release(handle);
    co_return result;
}

// Takes the list by value, so the names live in the coroutine's frame. A failed update is only
// logged, and the start continues with the catalogs as they are.
Task<void> CommonAddressableService::UpdateCatalogsAsync(std::vector<std::string> catalogs) {
    Log(app::LogLevel::Information, "Updaing catalogs.");
    auto handle = ContentSystem::UpdateCatalogsAsync(std::move(catalogs), false);
    co_await handle.Completion();
    if (handle.Status() == ContentStatus::Succeeded)
        Log(app::LogLevel::Information, "Updaing catalogs successfully completed.");
    else
        Log(app::LogLevel::Error,
            Format("{0}\n{1}", "Failed to update catalogs.", DescribeException(handle.OperationException())));
    ContentSystem::Release(handle);
}

// The base variant has nothing to add to the start; it completes at once.
Task<void> CommonAddressableService::RunInternalAsync(const AddressableServiceConfig&, CancellationToken) {
    co_return;
}

// ---- gates and helpers ----

bool CommonAddressableService::IsInternetReachable() const {
    return IsInternetReachableInternal();
}

// Reports the platform's view of the network only. It does not contact the content server, so true
// means that a download may be tried, not that it will succeed.
bool CommonAddressableService::IsInternetReachableInternal() const {
    return Application::InternetReachability() != NetworkReachability::NotReachable;
}

Task<void> CommonAddressableService::WaitForInternetReachableAsync(std::optional<CancellationToken> token) {
    return app::NetworkUtils::WaitForInternetReachableAsync(EffectiveToken(token));
}

// A call without a token follows the application-wide one, so its work still ends with the
// application. A token that was passed replaces the global one; the two are not linked here.
CancellationToken CommonAddressableService::EffectiveToken(const std::optional<CancellationToken>& token) {
    return token ? *token : app::AppCancellationTokenSource::GlobalToken();
}

void CommonAddressableService::Log(app::LogLevel level, const std::string& message) const {
    if (_logger) _logger->Log(level, message);
}

void CommonAddressableService::ThrowIfNotReady() const {
    if (!IsReady()) throw app::InvalidOperationException(kServiceNotReady);
}

// The gate for downloads, loads and scene unloads. The order decides which error a caller sees:
// not ready, then disabled, then failed initialization with its stored cause. A disabled service
// never initializes in RunAsync, so testing _initialized first would blame the wrong thing.
void CommonAddressableService::CheckReadyEnabledInitialized() const {
    ThrowIfNotReady();
    if (!_enabled) throw app::InvalidOperationException(kServiceNotEnabled);
    if (!_initialized) throw AddressableNotInitializedException(_initializationException);
}

// Turns a missing registry into a clear exception before it is dereferenced. Group and label
// selections depend on this, while calls by key do not.
const AddressableRegistry& CommonAddressableService::RequireRegistry() const {
    if (!_registry) throw app::InvalidOperationException(kRegistryNotExists);
    return *_registry;
}

// Picks the registry overload from two flags: groupList for one group or several, labelList for
// one label or several. With groupList false, labelList false and labels {"x"}, it asks for the
// first group's keys with label "x"; with no labels it takes the whole group. Unless groupList is
// set, groups must not be empty, because front() is undefined on an empty vector.
ContentKeyList CommonAddressableService::GroupKeys(const GroupSelection& s) const {
    const AddressableRegistry& registry = RequireRegistry();
    AddressableRegistry::KeySetPtr keys;
    if (!s.groupList) {
        if (s.labelList)
            keys = registry.GetGroupAssetKeys(s.groups.front(), s.labels);
        else if (!s.labels.empty())
            keys = registry.GetGroupAssetKeys(s.groups.front(), s.labels.front());
        else
            keys = registry.GetGroupAssetKeys(s.groups.front());
    } else if (s.labelList) {
        keys = registry.GetGroupAssetKeys(s.groups, s.labels);
    } else if (!s.labels.empty()) {
        keys = registry.GetGroupAssetKeys(s.groups, s.labels.front());
    } else {
        keys = registry.GetGroupAssetKeys(s.groups);
    }
    // The registry may answer with a null set; callers get an empty list instead and need no null
    // test.
    return keys ? keys->Keys() : ContentKeyList{};
}

// Without the list flag only the first label counts, and labels must then hold at least one entry,
// since front() is called unchecked.
ContentKeyList CommonAddressableService::LabelKeys(const LabelSelection& s) const {
    const AddressableRegistry& registry = RequireRegistry();
    auto keys = s.list ? registry.GetLabelAssetKeys(s.labels) : registry.GetLabelAssetKeys(s.labels.front());
    return keys ? keys->Keys() : ContentKeyList{};
}

// ---- queries ----

bool CommonAddressableService::IsAssetExists(const ContentKey& key) {
    ThrowIfNotReady();
    // Locators are asked by text. A list key is looked up by its string form as one name; its
    // members are not looked up one by one.
    const std::string text = key.GetForm() == ContentKey::Form::List ? key.ToString() : key.Text();
    // One locator that knows the key is enough, and null entries are skipped. This asks the
    // catalogs only: a hit says that the content is known, not that it is on the device.
    for (const auto& locator : ContentSystem::Locators())
        if (locator && locator->Contains(text)) return true;
    return false;
}

bool CommonAddressableService::IsAssetExists(const std::string& key) {
    return IsAssetExists(ContentKey(key));
}

// The four key forms of a call (a key, its text, a key list, an asset reference), each naming its key
// `key`: RESULT NAME(key PARAMS) { BODY }, BODY being the rest of the arguments.
#define WF_PARAMS(...) __VA_ARGS__
// clang-format off
#define WF_FOR_EACH_KEY_FORM(RESULT, NAME, PARAMS, ...)                                  \
    RESULT CommonAddressableService::NAME(const ContentKey& key WF_PARAMS PARAMS) {       \
        __VA_ARGS__                                                                      \
    }                                                                                    \
    RESULT CommonAddressableService::NAME(const std::string& key WF_PARAMS PARAMS) {      \
        __VA_ARGS__                                                                      \
    }                                                                                    \
    RESULT CommonAddressableService::NAME(const ContentKeyList& key WF_PARAMS PARAMS) {   \
        __VA_ARGS__                                                                      \
    }                                                                                    \
    RESULT CommonAddressableService::NAME(const AssetReference& key WF_PARAMS PARAMS) {   \
        __VA_ARGS__                                                                      \
    }
// clang-format on

bool CommonAddressableService::IsDownloadedForm(const KeyForm& form) {
    // Readiness comes first because the cache does not exist before RunAsync. Only then may a
    // disabled service answer false.
    ThrowIfNotReady();
    if (!_enabled) return false;
    if (_downloadedAssetsCache->Contains(form.cacheKey)) return true;
    // The variant decides how to use the check it is handed. Capturing form by reference is enough
    // here, as the check is used during this call; the asynchronous version copies it.
    const bool downloaded = IsDownloadedInternal(form.EngineKey(), [&form] {
        return form.Visit([](const auto& key) { return AddressableUtils::IsDownloaded(key); });
    });
    // Only positive answers are remembered. Caching "not downloaded" would hide a download that
    // finishes later.
    if (downloaded) _downloadedAssetsCache->Add(form.cacheKey);
    return downloaded;
}

Task<bool> CommonAddressableService::IsDownloadedFormAsync(KeyForm form,
                                                           std::optional<CancellationToken> token) {
    ThrowIfNotReady();
    if (!_enabled) co_return false;
    if (_downloadedAssetsCache->Contains(form.cacheKey)) co_return true;
    // The callback owns a copy of the form, because the variant may keep it across suspensions.
    // EngineKey and EffectiveToken are resolved up front for the same call.
    auto internalTest = IsDownloadedInternalAsync(
        form.EngineKey(),
        [form](CancellationToken t) {
            return form.Visit([&t](const auto& key) { return AddressableUtils::IsDownloadedAsync(key, t); });
        },
        EffectiveToken(token));
    const bool downloaded = co_await internalTest;
    // The cache is touched again only after the await, so another call may have added the same key
    // in the meantime.
    if (downloaded) _downloadedAssetsCache->Add(form.cacheKey);
    co_return downloaded;
}

// The parenthesised second group is pasted behind the key parameter, which is why a non-empty one
// starts with a comma: (, DownloadOptions options) becomes "key, DownloadOptions options". Each
// use defines four overloads with the same body, and KeyForm::Of(key) selects the factory by the
// key's type.
WF_FOR_EACH_KEY_FORM(bool, IsDownloaded, (), return IsDownloadedForm(KeyForm::Of(key));)
WF_FOR_EACH_KEY_FORM(Task<bool>, IsDownloadedAsync, (, std::optional<CancellationToken> token),
                     return IsDownloadedFormAsync(KeyForm::Of(key), token);)

Task<bool> CommonAddressableService::IsGroupDownloadedAsync(const GroupSelection& selection,
                                                            std::optional<CancellationToken> token) {
    ContentKeyList keys;
    // A missing registry is reported through the returned task, like errors of the query itself,
    // so the caller has one place to handle both.
    try {
        keys = GroupKeys(selection);
    } catch (...) {
        return FromException<bool>(std::current_exception());
    }
    return IsDownloadedAsync(keys, token);
}

bool CommonAddressableService::IsGroupDownloaded(const GroupSelection& selection) {
    return IsDownloaded(GroupKeys(selection));
}

Task<bool> CommonAddressableService::IsLabelDownloadedAsync(const LabelSelection& selection,
                                                            std::optional<CancellationToken> token) {
    ContentKeyList keys;
    try {
        keys = LabelKeys(selection);
    } catch (...) {
        return FromException<bool>(std::current_exception());
    }
    return IsDownloadedAsync(keys, token);
}

bool CommonAddressableService::IsLabelDownloaded(const LabelSelection& selection) {
    const ContentKeyList keys = LabelKeys(selection);
    // A label that selects nothing counts as not downloaded, and neither the cache nor the engine
    // is asked.
    if (keys.empty()) return false;
    return IsDownloaded(keys);
}

// Reachable means on the device already, or obtainable because there is a network. The cheaper and
// firmer answer goes first: downloaded content stays reachable offline. A disabled service answers
// false even before it is ready, because that test precedes the readiness check.
bool CommonAddressableService::IsReachableForm(const KeyForm& form) {
    if (!_enabled) return false;
    if (IsDownloadedForm(form)) return true;
    return IsInternetReachableInternal();
}

Task<bool> CommonAddressableService::IsReachableFormAsync(KeyForm form,
                                                          std::optional<CancellationToken> token) {
    if (!_enabled) co_return false;
    Task<bool> test = IsDownloadedFormAsync(form, token);
    const bool downloaded = co_await test;
    if (downloaded) co_return true;
    // The network is looked at after the downloaded check has finished, so the answer reflects the
    // connection at that later moment.
    co_return IsInternetReachableInternal();
}

WF_FOR_EACH_KEY_FORM(bool, IsReachable, (), return IsReachableForm(KeyForm::Of(key));)
WF_FOR_EACH_KEY_FORM(Task<bool>, IsReachableAsync, (, std::optional<CancellationToken> token),
                     return IsReachableFormAsync(KeyForm::Of(key), token);)

Task<bool> CommonAddressableService::IsGroupReachableAsync(const GroupSelection& selection,
                                                           std::optional<CancellationToken> token) {
    // Comes before the registry look-up, so a disabled service without a registry answers false
    // and does not fail.
    if (!_enabled) return FromResult(false);
    ContentKeyList keys;
    try {
        keys = GroupKeys(selection);
    } catch (...) {
        return FromException<bool>(std::current_exception());
    }
    return IsReachableAsync(keys, token);
}

bool CommonAddressableService::IsGroupReachable(const GroupSelection& selection) {
    if (!_enabled) return false;
    return IsReachable(GroupKeys(selection));
}

Task<bool> CommonAddressableService::IsLabelReachableAsync(const LabelSelection& selection,
                                                           std::optional<CancellationToken> token) {
    if (!_enabled) return FromResult(false);
    ContentKeyList keys;
    try {
        keys = LabelKeys(selection);
    } catch (...) {
        return FromException<bool>(std::current_exception());
    }
    return IsReachableAsync(keys, token);
}

bool CommonAddressableService::IsLabelReachable(const LabelSelection& selection) {
    if (!_enabled) return false;
    return IsReachable(LabelKeys(selection));
}

std::int64_t CommonAddressableService::GetDownloadSizeForm(const KeyForm& form) {
    ThrowIfNotReady();
    // A real size cannot be negative, so -1 lets callers tell a disabled service from content of
    // size 0.
    if (!_enabled) return -1;
    return form.Visit([](const auto& key) { return AddressableUtils::GetDownloadSize(key); });
}

Task<std::int64_t> CommonAddressableService::GetDownloadSizeFormAsync(
    KeyForm form, std::optional<CancellationToken> token) {
    ThrowIfNotReady();  // at the call, not through the task
    if (!_enabled) return FromResult<std::int64_t>(-1);
    CancellationToken effective = EffectiveToken(token);
    // Not a coroutine: the visitor runs and returns the engine's task before this method ends, so
    // a reference to the local token is enough.
    return form.Visit(
        [&effective](const auto& key) { return AddressableUtils::GetDownloadSizeAsync(key, effective); });
}

WF_FOR_EACH_KEY_FORM(std::int64_t, GetDownloadSize, (), return GetDownloadSizeForm(KeyForm::Of(key));)
WF_FOR_EACH_KEY_FORM(Task<std::int64_t>, GetDownloadSizeAsync, (, std::optional<CancellationToken> token),
                     return GetDownloadSizeFormAsync(KeyForm::Of(key), token);)
Task<std::int64_t> CommonAddressableService::GetGroupDownloadSizeAsync(
    const GroupSelection& selection, std::optional<CancellationToken> token) {
    // The key list is resolved at the call, so a missing registry throws here and not through the
    // task, in line with the readiness check of the size query.
    return GetDownloadSizeAsync(GroupKeys(selection), token);
}
std::int64_t CommonAddressableService::GetGroupDownloadSize(const GroupSelection& selection) {
    return GetDownloadSize(GroupKeys(selection));
}
Task<std::int64_t> CommonAddressableService::GetLabelDownloadSizeAsync(
    const LabelSelection& selection, std::optional<CancellationToken> token) {
    return GetDownloadSizeAsync(LabelKeys(selection), token);
}
std::int64_t CommonAddressableService::GetLabelDownloadSize(const LabelSelection& selection) {
    return GetDownloadSize(LabelKeys(selection));
}

// ---- downloads ----

Task<bool> CommonAddressableService::DownloadForm(KeyForm form, bool raiseErrors, DownloadOptions options) {
    // Guards the factory used on the next step, which is set in RunAsync. The full gate follows in
    // DownloadRoutine.
    ThrowIfNotReady();
    auto operation = form.Visit([&](const auto& key) {
        return _operationsFactory->CreateDownloadOperation(key, options.tag, options.progress);
    });
    Task<bool> routine = DownloadRoutine(form.cacheKey, raiseErrors, std::move(operation), options.policy,
                                         options.cancellationToken);
    const bool downloaded = co_await routine;
    co_return downloaded;
}

// Runs a prepared operation and turns its outcome into true, false or an exception. raiseErrors
// governs failures of the download itself; the gate below stands outside the try block, so a
// TryDownloadAsync on a disabled service still ends in an exception.
Task<bool> CommonAddressableService::DownloadRoutine(CachedKey cacheKey, bool raiseErrors,
                                                     std::shared_ptr<IOperation> operation, PolicyPtr policy,
                                                     std::optional<CancellationToken> token) {
    CheckReadyEnabledInitialized();
    if (!policy) policy = _defaultPolicy;
    std::exception_ptr failure;
    // The exception is held and not passed on at once, so that the progress sink can be settled
    // before the failure is raised or turned into false.
    try {
        auto internalDownload =
            DownloadInternalAsync(operation, policy, &AddressableUtils::RunOperationAsync, token);
        co_await internalDownload;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (auto progress = operation->Progress()) {
            // Fills in only what the operation left open. A sink that already holds its own
            // exception keeps it, and a status other than None stays; one still at None would
            // otherwise look as if the download had not started.
            if (!progress->Exception()) progress->SetException(failure);
            if (progress->Status() == OperationStatus::None) progress->SetStatus(OperationStatus::Failed);
        }
        if (raiseErrors) std::rethrow_exception(failure);
        co_return false;
    }
    // Returning without an exception is not yet success; the operation's status decides. Only a
    // succeeded download enters the cache, so later checks for a text key or reference skip the
    // engine.
    if (operation->Status() == OperationStatus::Succeeded) {
        _downloadedAssetsCache->Add(cacheKey);
        co_return true;
    }
    if (raiseErrors) {
        if (auto exception = operation->Exception()) std::rethrow_exception(exception);
        // A download that failed without saying why must still fail: its caller would go on to content
        // that is not there.
        throw std::runtime_error(
            "Download failed (" +
            std::string(ser::EnumNames<OperationStatus>().NameOf(operation->Status()).value_or("unknown")) +
            ").");
    }
    co_return false;
}

// DownloadAsync has no result, so errors are its only sign of failure and are raised.
// TryDownloadAsync passes false and reports failure as its result.
WF_FOR_EACH_KEY_FORM(Task<void>, DownloadAsync, (, DownloadOptions options),
                     auto download = DownloadForm(KeyForm::Of(key), true, std::move(options));
                     co_await download;)
WF_FOR_EACH_KEY_FORM(Task<bool>, TryDownloadAsync, (, DownloadOptions options),
                     return DownloadForm(KeyForm::Of(key), false, std::move(options));)

#undef WF_FOR_EACH_KEY_FORM
#undef WF_PARAMS

Task<void> CommonAddressableService::DownloadGroupAsync(const GroupSelection& selection,
                                                        DownloadOptions options) {
    return DownloadAsync(GroupKeys(selection), std::move(options));
}

Task<void> CommonAddressableService::DownloadLabelAsync(const LabelSelection& selection,
                                                        DownloadOptions options) {
    return DownloadAsync(LabelKeys(selection), std::move(options));
}

// ---- loads and unloads ----

namespace {

// Rethrowing is the standard way to learn the type behind an exception_ptr. Null is sorted out
// first, because std::rethrow_exception must not be given a null pointer.
bool IsIntegrityFailure(const std::exception_ptr& error) {
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const ContentIntegrityException&) {
        return true;
    } catch (...) {
        return false;
    }
}

// Whether the remembered key still needs no download; a key the engine cannot answer for is not kept.
bool StillDownloaded(const CachedKey& key) {
    try {
        if (const auto* text = std::get_if<std::string>(&key)) return AddressableUtils::IsDownloaded(*text);
        if (const auto* reference = std::get_if<AssetReference>(&key))
            return AddressableUtils::IsDownloaded(*reference);
    } catch (...) {
        return false;
    }
    return false;  // a key list's identity: no later call can match it anyway
}

}  // namespace

// Acts only on a valid handle that failed with an integrity error; other failures leave the cache
// alone, since the files may be good. Returns true when keys were dropped, which the reference
// load uses to decide whether to release its handle.
bool CommonAddressableService::ForgetIfCorrupted(const CachedKey& key, const ContentHandle<>& handle) {
    if (!handle.IsValid() || handle.Status() != ContentStatus::Failed ||
        !IsIntegrityFailure(handle.OperationException()))
        return false;
    // Other remembered keys may rest on the same damaged content, so each one is asked again. If
    // "a" fails and "b" now needs a download too, both go, while a "c" that is still complete
    // stays. Without this, "b" would pass the downloaded check from memory and skip its download.
    _downloadedAssetsCache->RemoveIf(
        [&key](const CachedKey& held) { return held == key || !StillDownloaded(held); });
    Log(app::LogLevel::Warning,
        Format("{0}\n{1}", "Downloaded content failed its check; it will be downloaded again.",
               DescribeException(handle.OperationException())));
    return true;
}

// Brings the content onto the device before a load, or throws. It returns normally only if the key
// was found downloaded or the download succeeded, so the load step after it can start straight
// away.
Task<void> CommonAddressableService::EnsureDownloadedForLoad(KeyForm form, bool isScene,
                                                             std::optional<std::string> tag,
                                                             bool allowDownloading, ProgressPtr progress,
                                                             PolicyPtr policy, CancellationToken token) {
    Task<bool> test = IsDownloadedFormAsync(form, token);
    const bool downloaded = co_await test;
    if (!downloaded) {
        // The text is already complete with its keys, and Composed marks it as such; the other
        // constructors would append a second key line.
        if (!allowDownloading)
            throw AssetNotAvailableException(AssetNotAvailableException::Composed{
                form.What(isScene ? "Scene not downloaded." : "Asset not downloaded.")});
        // The options are given by position, so this order has to follow the members of
        // DownloadOptions. The same sink serves the download and later the load stage.
        DownloadOptions options{tag, progress, policy, token};
        Task<bool> download = DownloadForm(form, true, std::move(options));
        co_await download;
    }
    // Catches a cancellation that arrived during the check or the download, also when the key came
    // from the cache and nothing was awaited for long. No load is then started.
    token.ThrowIfCancellationRequested();
}

namespace {

// The load stage on the sink around an engine step, which writes the load's progress to the same sink
// (1 once it succeeded); a handle that ended failed fails the stage, so a progress view never shows
// success for content that did not load. The step starts after the stage, so the stage's start cannot
// overwrite what the step wrote.
template <class Handle, class StartStep>
Task<Handle> RunLoadStage(ProgressPtr progress, StartStep start) {
    // The sink is optional throughout; without one the step runs the same and only the reporting
    // falls away.
    if (progress) AsyncOperationStateExtensions::StartLoading(progress.get());
    Handle handle;
    try {
        // Starting the step lies inside the try block too, so an exception thrown while it is
        // being created also closes the stage as failed before it reaches the caller.
        Task<Handle> step = start(progress);
        handle = co_await step;
    } catch (...) {
        if (progress)
            AsyncOperationStateExtensions::CompleteLoading(progress.get(), OperationStatus::Failed,
                                                           std::current_exception());
        throw;
    }
    if (progress) {
        if (handle.IsValid() && handle.Status() == ContentStatus::Failed)
            AsyncOperationStateExtensions::CompleteLoading(progress.get(), OperationStatus::Failed,
                                                           handle.OperationException());
        else
            AsyncOperationStateExtensions::CompleteLoading(progress.get(), OperationStatus::Succeeded,
                                                           nullptr);
    }
    co_return handle;
}

}  // namespace

// Gate, download, load, then cache upkeep. An engine failure that is carried by the handle is
// returned and not thrown, so callers have to look at the handle's status; errors of the gate and
// the download do throw.
Task<ContentHandle<ContentAssetPtr>> CommonAddressableService::LoadAssetForm(KeyForm form,
                                                                             LoadOptions options) {
    CheckReadyEnabledInitialized();
    CancellationToken token = EffectiveToken(options.cancellationToken);
    auto downloadStep = EnsureDownloadedForLoad(form, false, options.tag, options.allowDownloading,
                                                options.progress, options.policy, token);
    co_await downloadStep;
    const ContentKey key = form.EngineKey();
    // The lambda refers to key and token in this coroutine's frame. That holds because the step is
    // awaited here, so the frame outlives it.
    auto step = RunLoadStage<ContentHandle<ContentAssetPtr>>(options.progress, [&](ProgressPtr progress) {
        return AddressableUtils::LoadAssetAsync(key, std::move(progress), token);
    });
    auto result = co_await step;
    // Runs on each result but changes something only after an integrity failure. The key then
    // leaves the cache, the next load's check asks the engine again, and the content can be
    // downloaded anew.
    ForgetIfCorrupted(form.cacheKey, result);
    co_return result;
}

Task<ContentHandle<ContentAssetPtr>> CommonAddressableService::LoadAssetAsync(const ContentKey& key,
                                                                              LoadOptions options) {
    return LoadAssetForm(KeyForm::Of(key), std::move(options));
}

Task<ContentHandle<ContentAssetPtr>> CommonAddressableService::LoadAssetAsync(const std::string& key,
                                                                              LoadOptions options) {
    return LoadAssetForm(KeyForm::Of(key), std::move(options));
}

// Follows the same path as LoadAssetForm but yields the asset itself. The load's handle stays with
// the reference, so failures are read from there and the load stage is written out here instead of
// going through RunLoadStage.
Task<ContentAssetPtr> CommonAddressableService::LoadAssetAsync(const AssetReference& referenceArg,
                                                               LoadOptions options) {
    // Coroutine: the argument may not outlive the first suspension.
    const AssetReference reference = referenceArg;
    CheckReadyEnabledInitialized();
    CancellationToken token = EffectiveToken(options.cancellationToken);
    auto downloadStep =
        EnsureDownloadedForLoad(KeyForm::Of(reference), false, options.tag, options.allowDownloading,
                                options.progress, options.policy, token);
    co_await downloadStep;
    if (options.progress) AsyncOperationStateExtensions::StartLoading(options.progress.get());
    ContentAssetPtr asset;
    try {
        auto referenceLoad = AddressableUtils::LoadAssetReferenceAsync(reference, options.progress, token);
        asset = co_await referenceLoad;
    } catch (...) {
        if (options.progress)
            AsyncOperationStateExtensions::CompleteLoading(options.progress.get(), OperationStatus::Failed,
                                                           std::current_exception());
        throw;
    }
    // A reference whose bundle failed its check lets go of its failed load, so that its next load
    // downloads again instead of answering with this failure.
    if (!asset && ForgetIfCorrupted(KeyForm::Of(reference).cacheKey, reference.OperationHandle())) {
        // The exception is read from the reference's handle before ReleaseAsset lets go of it; the
        // other way round the sink could lose the cause.
        if (options.progress)
            AsyncOperationStateExtensions::CompleteLoading(options.progress.get(), OperationStatus::Failed,
                                                           reference.OperationHandle().OperationException());
        reference.ReleaseAsset();
        co_return asset;
    }
    if (options.progress) {
        const ContentHandle<> handle = reference.OperationHandle();
        // A null asset with a failed handle is a failure other than an integrity error, as that
        // case has returned above. The reference keeps its handle here, so the caller can still
        // inspect it.
        if (!asset && handle.IsValid() && handle.Status() == ContentStatus::Failed) {
            AsyncOperationStateExtensions::CompleteLoading(options.progress.get(), OperationStatus::Failed,
                                                           handle.OperationException());
        } else {
            // A reference whose asset was already loaded waited for nothing: its load is complete too.
            if (asset) AsyncOperationStateExtensions::SetProgress(options.progress.get(), 1.0f);
            AsyncOperationStateExtensions::CompleteLoading(options.progress.get(), OperationStatus::Succeeded,
                                                           nullptr);
        }
    }
    co_return asset;
}

// The scene counterpart of LoadAssetForm. The token covers the check and the download; the
// engine's scene load takes none, so a cancellation after that point does not stop it.
Task<SceneHandle> CommonAddressableService::LoadSceneForm(KeyForm form, SceneLoadOptions options) {
    CheckReadyEnabledInitialized();
    CancellationToken token = EffectiveToken(options.cancellationToken);
    auto downloadStep = EnsureDownloadedForLoad(form, true, options.tag, options.allowDownloading,
                                                options.progress, options.policy, token);
    co_await downloadStep;
    const ContentKey key = form.EngineKey();
    auto step = RunLoadStage<SceneHandle>(options.progress, [&](ProgressPtr progress) {
        return AddressableUtils::LoadSceneAsync(key, options.loadSceneMode, options.localPhysicsMode,
                                                options.activateOnLoad, options.priority,
                                                std::move(progress));
    });
    auto result = co_await step;
    // As for assets, a scene that failed its integrity check is forgotten, and the failed handle
    // still goes back to the caller.
    ForgetIfCorrupted(form.cacheKey, result);
    co_return result;
}

void CommonAddressableService::ReadAhead(const std::string& key) {
    // Only a hint, so a service that is not enabled ignores it silently instead of throwing as a
    // load would.
    if (IsEnabled()) ContentSystem::ReadAhead(KeyForm::Of(key).EngineKey());
}

Task<SceneHandle> CommonAddressableService::LoadSceneAsync(const ContentKey& key, SceneLoadOptions options) {
    return LoadSceneForm(KeyForm::Of(key), std::move(options));
}

Task<SceneHandle> CommonAddressableService::LoadSceneAsync(const std::string& key, SceneLoadOptions options) {
    return LoadSceneForm(KeyForm::Of(key), std::move(options));
}

Task<SceneHandle> CommonAddressableService::LoadSceneAsync(const AssetReference& reference,
                                                           SceneLoadOptions options) {
    // Unlike the asset overload for references, this one loads by the engine key and hands the
    // caller the scene's handle.
    return LoadSceneForm(KeyForm::Of(reference), std::move(options));
}

namespace {

// Wraps an unload task in the sink's unloading stage. If awaiting it throws, the stage is closed
// as failed with that exception, which then goes on to the caller.
Task<SceneHandle> RunUnloadStage(ProgressPtr progress, Task<SceneHandle> step) {
    if (progress) AsyncOperationStateExtensions::StartUnloading(progress.get());
    SceneHandle handle;
    try {
        handle = co_await std::move(step);
    } catch (...) {
        if (progress)
            AsyncOperationStateExtensions::CompleteUnloading(progress.get(), OperationStatus::Failed,
                                                             std::current_exception());
        throw;
    }
    if (progress)
        AsyncOperationStateExtensions::CompleteUnloading(progress.get(), OperationStatus::Succeeded, nullptr);
    co_return handle;
}

}  // namespace

Task<SceneHandle> CommonAddressableService::UnloadSceneAsync(const SceneInstance& scene,
                                                             bool autoReleaseHandle, ProgressPtr progress) {
    // Unloading passes the same gate as loading, so it throws on a service that is disabled or
    // failed to initialize.
    CheckReadyEnabledInitialized();
    auto step =
        RunUnloadStage(progress, AddressableUtils::UnloadSceneAsync(scene, autoReleaseHandle, progress));
    auto result = co_await step;
    co_return result;
}

Task<SceneHandle> CommonAddressableService::UnloadSceneAsync(const ContentHandle<>& handle,
                                                             bool autoReleaseHandle, ProgressPtr progress) {
    CheckReadyEnabledInitialized();
    auto step =
        RunUnloadStage(progress, AddressableUtils::UnloadSceneAsync(handle, autoReleaseHandle, progress));
    auto result = co_await step;
    co_return result;
}

void CommonAddressableService::ReleaseOperationHandle(const ContentHandle<>& handle,
                                                      bool throwIfHasException) {
    // Has no gate, so a handle can be given back whatever state the service is in.
    AddressableUtils::ReleaseOperationHandle(handle, throwIfHasException);
}

// ---- the release variant ----

Task<bool> CommonAddressableService_Runtime::IsDownloadedInternalAsync(const ContentKey&,
                                                                       DownloadedCheckAsync check,
                                                                       CancellationToken token) {
    // This variant adds no rule of its own: it runs the check it was given and ignores the key.
    // The synchronous version below does the same.
    return check(std::move(token));
}

bool CommonAddressableService_Runtime::IsDownloadedInternal(const ContentKey&, const DownloadedCheck& check) {
    return check();
}

Task<void> CommonAddressableService_Runtime::DownloadInternalAsync(std::shared_ptr<IOperation> operation,
                                                                   std::shared_ptr<IOperationPolicy> policy,
                                                                   OperationRunStep run,
                                                                   std::optional<CancellationToken> token) {
    // The token is still optional up to here; an absent one becomes the application-wide token
    // just before the operation runs.
    return run(std::move(operation), std::move(policy), EffectiveToken(token));
}

}  // namespace wf::content
