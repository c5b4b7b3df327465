#include "engine/content/ContentSystem.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/async/ThreadPool.h"
#include "engine/content/ContentCatalog.h"
#include "engine/content/HttpTransfer.h"
#include "engine/content/Sha256.h"
#include "engine/scene/SharedSceneLoad.h"
#include "engine/system/Application.h"
#include "engine/system/Files.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"

namespace wf {

namespace detail {

class ContentOperationState {
public:
    std::uint64_t id = 0;
    std::string name;
    std::type_index resultType{typeid(void)};
    bool autoRelease = false;
    bool released = false;
    bool done = false;
    ContentStatus status = ContentStatus::None;
    std::exception_ptr error;
    std::any result;
    ContentAssetPtr asset;
    // Bytes of the download part: what it needs, what finished bundles brought, the bundle in flight.
    std::int64_t totalBytes = 0;
    std::int64_t completedBytes = 0;
    std::shared_ptr<HttpTransferControl> transfer;
    TaskCompletionSource<void> completion;
};

std::shared_ptr<ContentOperationState> CheckedState(const std::shared_ptr<ContentOperationState>& state) {
    if (!state || state->released) throw InvalidContentHandleException();
    return state;
}

const std::any& ResultOf(const ContentOperationState& state) {
    return state.result;
}

std::type_index ResultTypeOf(const ContentOperationState& state) {
    return state.resultType;
}

ContentAssetPtr LoadedAssetOf(const ContentHandle<>& handle) {
    auto& state = ContentHandleAccess::State(handle);
    if (!state || state->released || state->status != ContentStatus::Succeeded) return nullptr;
    return state->asset;
}

struct SceneInstanceAccess {
    static SceneInstance Make(std::shared_ptr<SceneInstance::State> state) {
        return SceneInstance(std::move(state));
    }
    static const std::shared_ptr<SceneInstance::State>& State(const SceneInstance& scene) {
        return scene._state;
    }
};

}  // namespace detail

using detail::ContentOperationState;
using OpPtr = std::shared_ptr<ContentOperationState>;

struct SceneInstance::State {
    std::string key;
    std::string name;
    LocalPhysicsMode physics = LocalPhysicsMode::None;
    LoadSceneMode mode = LoadSceneMode::Additive;
    Scene* scene = nullptr;
    int sceneHandle = 0;
    // The scene's document, shared with its parsed bundle (kept alive by it) rather than copied.
    std::shared_ptr<const nlohmann::json> pendingDocument;
    std::shared_ptr<AsyncOperation> activation;
    std::weak_ptr<ContentOperationState> loadOperation;
};

namespace {

// Takes the scene from the activation the moment it completes: the activation's own scene pointer is not
// read later, since it dangles once the scene is unloaded.
void TrackActivation(const std::shared_ptr<SceneInstance::State>& state,
                     std::shared_ptr<AsyncOperation> activation) {
    state->activation = std::move(activation);
    auto adopt = [weak = std::weak_ptr<SceneInstance::State>(state)](AsyncOperation& done) {
        auto instance = weak.lock();
        if (!instance || !done.GetScene()) return;
        instance->scene = done.GetScene();
        instance->sceneHandle = instance->scene->Handle();
    };
    if (state->activation->IsDone())
        adopt(*state->activation);
    else
        state->activation->Completed.Subscribe(std::move(adopt));
}

}  // namespace

// ---- handles ----

bool ContentHandle<void>::IsValid() const noexcept {
    return _state && !_state->released;
}

bool ContentHandle<void>::IsDone() const {
    return detail::CheckedState(_state)->done;
}

ContentStatus ContentHandle<void>::Status() const {
    return detail::CheckedState(_state)->status;
}

DownloadState ContentHandle<void>::GetDownloadState() const {
    auto state = detail::CheckedState(_state);
    DownloadState download;
    download.totalBytes = state->totalBytes;
    download.downloadedBytes =
        state->completedBytes + (state->transfer ? state->transfer->received.load() : 0);
    download.downloadedBytes = std::min(download.downloadedBytes, download.totalBytes);
    download.isDone = state->done;
    return download;
}

float ContentHandle<void>::PercentComplete() const {
    auto state = detail::CheckedState(_state);
    if (state->done) return 1.0f;
    if (state->totalBytes <= 0) return 0.0f;
    return GetDownloadState().Fraction();
}

std::exception_ptr ContentHandle<void>::OperationException() const {
    return detail::CheckedState(_state)->error;
}

Task<void> ContentHandle<void>::Completion() const {
    return detail::CheckedState(_state)->completion.Task();
}

bool ContentHandle<void>::WaitForCompletion() const {
    return detail::CheckedState(_state)->done;
}

std::string ContentHandle<void>::DebugName() const {
    return detail::CheckedState(_state)->name;
}

std::uint64_t ContentHandle<void>::Id() const {
    return detail::CheckedState(_state)->id;
}

// ---- locators and scene instances ----

ContentLocator::ContentLocator(std::string id, std::vector<std::string> keys)
    : _id(std::move(id)), _keys(std::move(keys)) {}

bool ContentLocator::Contains(const std::string& key) const {
    return std::find(_keys.begin(), _keys.end(), key) != _keys.end();
}

Scene* SceneInstance::GetScene() const {
    if (!_state || !_state->scene) return nullptr;
    // The scene may have gone by other means (a single-mode load): only a loaded one with the same
    // handle is still this instance's.
    for (Scene* scene : SceneManager::LoadedScenes())
        if (scene == _state->scene && scene->Handle() == _state->sceneHandle && scene->IsLoaded())
            return scene;
    return nullptr;
}

const std::string& SceneInstance::Key() const {
    static const std::string empty;
    return _state ? _state->key : empty;
}

const std::string& SceneInstance::Name() const {
    static const std::string empty;
    return _state ? _state->name : empty;
}

LocalPhysicsMode SceneInstance::PhysicsMode() const {
    return _state ? _state->physics : LocalPhysicsMode::None;
}

std::shared_ptr<AsyncOperation> SceneInstance::ActivateAsync() const {
    if (!_state) return nullptr;
    if (!_state->activation && _state->pendingDocument) {
        TrackActivation(_state,
                        LoadSharedSceneAsync(_state->name, std::move(_state->pendingDocument), _state->mode));
        _state->pendingDocument.reset();
    }
    return _state->activation;
}

// ---- the system's state ----

namespace {

using nlohmann::json;

struct LoadedCatalog {
    ContentCatalog catalog;
    std::shared_ptr<const ContentLocator> locator;
    bool remote = false;
};

// A bundle a request needs, copied out of its catalogue so that a catalogue update cannot pull it away.
struct BundleRef {
    ContentBundleInfo info;
    bool remote = false;
    std::filesystem::path path;  // the embedded file, or the cache file of a remote bundle
    std::string url;             // remote only
};

struct EntryRef {
    ContentEntryInfo info;
    BundleRef bundle;
    std::vector<BundleRef> needs;  // its own bundle and, transitively, its dependencies
};

struct InFlight {
    std::shared_ptr<HttpTransferControl> control;
    Task<HttpTransferResult> task;
};

struct SystemState {
    ContentSettings settings;
    std::uint64_t generation = 1;
    OpPtr initOperation;
    bool initialized = false;
    std::optional<LoadedCatalog> remote;
    std::optional<LoadedCatalog> embedded;
    // A remote catalogue fetched by an update check, kept for the update.
    std::optional<std::string> fetchedRemoteText;
    std::map<std::string, InFlight> inFlight;  // by cache file
    std::set<std::string> verified;            // cache files whose bytes were checked this session
    // Bundles read this session, each parsed once and shared read-only by every load from it, by file
    // and digest (see ParsedBundleKey): a load of another catalogue version never takes this one's.
    // Main thread only: a worker reads and parses, and its result comes back through the task.
    std::map<std::string, Task<std::shared_ptr<const ContentBundle>>> parsedBundles;
    std::map<std::uint64_t, std::weak_ptr<ContentOperationState>> live;
    ContentDiagnostics diagnostics;
    std::uint64_t requestsBefore = 0;  // requests made before the last reset
    std::uint64_t nextId = 1;
};

SystemState& S() {
    static SystemState state;
    return state;
}

const char* kRemoteCatalogFile = "catalog.json";

std::string RemoteCatalogUrl() {
    auto url = S().settings.remoteUrl;
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url + "/" + kRemoteCatalogFile;
}

std::string RemoteFileUrl(const std::string& file) {
    auto url = S().settings.remoteUrl;
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url + "/" + file;
}

// Each remote endpoint gets a cache folder of its own, so content of another endpoint is never taken
// for this one's.
std::filesystem::path RemoteCacheFolder() {
    return ContentSystem::CacheFolder() / ("remote-" + Sha256::Hex(S().settings.remoteUrl).substr(0, 16));
}

std::filesystem::path CachedBundlePath(const ContentBundleInfo& bundle) {
    return RemoteCacheFolder() / "bundles" / (bundle.sha256 + ".bundle");
}

OpPtr NewOperation(std::string name, std::type_index resultType, bool autoRelease) {
    auto& s = S();
    auto op = std::make_shared<ContentOperationState>();
    op->id = s.nextId++;
    op->name = std::move(name);
    op->resultType = resultType;
    op->autoRelease = autoRelease;
    s.live.emplace(op->id, op);
    ++s.diagnostics.started;
    return op;
}

void ReleaseState(const OpPtr& op) {
    auto& s = S();
    op->released = true;
    op->result.reset();
    op->asset.reset();
    s.live.erase(op->id);
    ++s.diagnostics.released;
}

void End(const OpPtr& op, ContentStatus status, std::any result, std::exception_ptr error) {
    if (op->done) return;
    op->status = status;
    op->error = std::move(error);
    if (!op->released) op->result = std::move(result);
    op->transfer.reset();
    op->done = true;
    op->completion.TrySetResult();
    if (op->autoRelease && !op->released) ReleaseState(op);
}

void Succeed(const OpPtr& op, std::any result = {}) {
    End(op, ContentStatus::Succeeded, std::move(result), nullptr);
}

void FailWith(const OpPtr& op, std::exception_ptr error) {
    End(op, ContentStatus::Failed, {}, std::move(error));
}

template <class E>
std::exception_ptr Error(const std::string& text) {
    return std::make_exception_ptr(E(text));
}

template <class T = void>
ContentHandle<T> HandleOf(const OpPtr& op) {
    return detail::ContentHandleAccess::Make<T>(op);
}

// ---- key resolution ----

// embeddedFolder: ContentSystem::EmbeddedFolder(), taken once by a caller that makes several (it is
// built from the settings or the resources' root at each call); empty to take it here.
BundleRef MakeBundleRef(const LoadedCatalog& loaded, const ContentBundleInfo& info,
                        const std::filesystem::path& embeddedFolder = {}) {
    BundleRef ref;
    ref.info = info;
    ref.remote = loaded.remote;
    if (loaded.remote) {
        ref.path = CachedBundlePath(info);
        ref.url = RemoteFileUrl(info.file);
    } else {
        ref.path = (embeddedFolder.empty() ? ContentSystem::EmbeddedFolder() : embeddedFolder) / info.file;
    }
    return ref;
}

struct Resolved {
    std::vector<EntryRef> entries;
    std::vector<BundleRef> bundles;  // every bundle the entries need, each once
};

std::vector<std::pair<const LoadedCatalog*, const ContentEntryInfo*>> ResolveText(const std::string& key) {
    auto& s = S();
    if (key.empty()) throw InvalidContentKeyException("The content key is empty.");
    for (const auto* loaded : {s.remote ? &*s.remote : nullptr, s.embedded ? &*s.embedded : nullptr}) {
        if (!loaded) continue;
        auto found = loaded->catalog.Resolve(key);
        if (found.empty()) continue;
        std::vector<std::pair<const LoadedCatalog*, const ContentEntryInfo*>> result;
        for (auto* entry : found) result.emplace_back(loaded, entry);
        return result;
    }
    throw InvalidContentKeyException("No loaded content catalogue holds the key '" + key + "'.");
}

Resolved Resolve(const ContentKey& key) {
    if (!S().initialized) throw ContentException("The content system is not initialized.");
    std::vector<std::pair<const LoadedCatalog*, const ContentEntryInfo*>> found;
    if (key.GetForm() != ContentKey::Form::List) {
        found = ResolveText(key.Text());
    } else if (!key.List().empty()) {
        if (key.Merge() == MergeMode::None) {
            found = ResolveText(key.List().front());
        } else {
            for (std::size_t i = 0; i < key.List().size(); ++i) {
                auto part = ResolveText(key.List()[i]);
                if (key.Merge() == MergeMode::Union || i == 0) {
                    for (auto& item : part)
                        if (std::find(found.begin(), found.end(), item) == found.end()) found.push_back(item);
                } else {
                    std::erase_if(found, [&](auto& item) {
                        return std::find(part.begin(), part.end(), item) == part.end();
                    });
                }
            }
        }
    }
    Resolved resolved;
    std::set<std::pair<const LoadedCatalog*, std::string>> seen;
    const std::filesystem::path embeddedFolder = ContentSystem::EmbeddedFolder();
    for (auto& [loaded, entry] : found) {
        auto* own = loaded->catalog.FindBundle(entry->bundle);
        EntryRef ref{*entry, MakeBundleRef(*loaded, *own, embeddedFolder), {}};
        for (auto* bundle : loaded->catalog.BundlesFor({entry})) {
            ref.needs.push_back(MakeBundleRef(*loaded, *bundle, embeddedFolder));
            if (seen.emplace(loaded, bundle->name).second) resolved.bundles.push_back(ref.needs.back());
        }
        resolved.entries.push_back(std::move(ref));
    }
    return resolved;
}

bool IsDownloaded(const BundleRef& bundle) {
    if (!bundle.remote) return true;
    auto& s = S();
    auto key = bundle.path.string();
    if (s.verified.count(key)) return true;
    // A cache file is only ever put in place after it verified; its size is checked again here, its
    // digest when it is loaded.
    std::error_code ec;
    auto size = std::filesystem::file_size(bundle.path, ec);
    return !ec && static_cast<std::int64_t>(size) == bundle.info.size;
}

std::int64_t MissingBytes(const std::vector<BundleRef>& bundles) {
    std::int64_t bytes = 0;
    for (auto& bundle : bundles)
        if (!IsDownloaded(bundle)) bytes += bundle.info.size;
    return bytes;
}

bool NetworkDown() {
    return Application::InternetReachability() == NetworkReachability::NotReachable;
}

HttpTransferRequest RequestFor(std::string url) {
    HttpTransferRequest request;
    request.url = std::move(url);
    request.connectTimeoutSeconds = S().settings.connectTimeoutSeconds;
    request.stallTimeoutSeconds = S().settings.stallTimeoutSeconds;
    return request;
}

// Thrown inside a routine whose system state was reset under it.
struct Abandoned : ContentException {
    Abandoned() : ContentException("The content system was reset while the operation ran.") {}
};

void CheckGeneration(std::uint64_t generation) {
    if (S().generation != generation) throw Abandoned();
}

// Downloads every bundle of the list that is not downloaded yet, one after the other, counting bytes
// on the operation.
Task<void> EnsureBundles(OpPtr op, std::vector<BundleRef> bundles, std::uint64_t generation) {
    std::vector<BundleRef> missing;
    for (auto& bundle : bundles)
        if (!IsDownloaded(bundle)) missing.push_back(bundle);
    op->totalBytes = 0;
    for (auto& bundle : missing) op->totalBytes += bundle.info.size;
    for (auto& bundle : missing) {
        CheckGeneration(generation);
        if (IsDownloaded(bundle)) {  // another request brought it meanwhile
            op->completedBytes += bundle.info.size;
            continue;
        }
        if (NetworkDown())
            throw ContentDownloadException("Bundle '" + bundle.info.name +
                                           "' cannot be downloaded: there is no network connection.");
        auto& s = S();
        auto key = bundle.path.string();
        auto it = s.inFlight.find(key);
        if (it == s.inFlight.end()) {
            auto request = RequestFor(bundle.url);
            request.target = bundle.path;
            request.expectedSize = bundle.info.size;
            request.expectedSha256 = bundle.info.sha256;
            auto control = std::make_shared<HttpTransferControl>();
            it = s.inFlight.emplace(key, InFlight{control, HttpTransfer::Fetch(std::move(request), control)})
                     .first;
        }
        auto flight = it->second;
        op->transfer = flight.control;
        auto result = co_await flight.task;
        CheckGeneration(generation);
        op->transfer.reset();
        if (auto again = S().inFlight.find(key);
            again != S().inFlight.end() && again->second.task == flight.task)
            S().inFlight.erase(again);
        if (!result.ok)
            throw ContentDownloadException("Bundle '" + bundle.info.name + "' could not be downloaded. " +
                                           result.error);
        S().verified.insert(key);
        op->completedBytes += bundle.info.size;
    }
}

using SharedBundle = std::shared_ptr<const ContentBundle>;

// Reads a bundle on the worker pool, checking it against the catalogue first unless it was checked this
// session. A cache file that no longer matches is removed, so that the next download fetches it again.
// With a scene's key, that scene's entry is parsed there too, before anyone else can ask the bundle for
// it (a scene's entry that is no valid JSON is left for the load to report). (A plain function: the
// work is built outside any coroutine frame.)
Task<SharedBundle> ReadBundleOnPool(BundleRef bundle, bool checked, std::string scene) {
    return RunOnPool([bundle = std::move(bundle), checked, scene = std::move(scene)]() -> SharedBundle {
        const auto parsedAhead = [&scene](SharedBundle parsed) {
            if (!scene.empty()) {
                try {
                    parsed->FindScene(scene);
                } catch (const std::exception&) {
                }
            }
            return parsed;
        };
        std::string error;
        auto bytes = Files::ReadAll(bundle.path, &error);
        if (!bytes) throw ContentException("Bundle '" + bundle.info.name + "' cannot be read: " + error);
        if (checked)
            return parsedAhead(std::make_shared<const ContentBundle>(
                ContentBundle::Parse(std::move(*bytes), bundle.path.string())));
        const auto refuse = [&bundle](const std::string& problem) {
            if (bundle.remote) Files::Delete(bundle.path);
            throw ContentIntegrityException("Bundle '" + bundle.info.name + "' at '" + bundle.path.string() +
                                            "' does not match its catalogue: " + problem + "." +
                                            (bundle.remote
                                                 ? " The cached copy was removed."
                                                 : " Rebuild the catalogue of the content folder."));
        };
        if (static_cast<std::int64_t>(bytes->size()) != bundle.info.size)
            refuse("it has " + std::to_string(bytes->size()) + " bytes where the catalogue says " +
                   std::to_string(bundle.info.size));
        // The digest is taken before the text is scanned; the bundle comes back only once it matched.
        return parsedAhead(std::make_shared<const ContentBundle>(
            ContentBundle::Parse(std::move(*bytes), bundle.path.string(), [&](std::string_view text) {
                if (auto digest = Sha256::Hex(text); digest != bundle.info.sha256)
                    refuse("its SHA-256 is " + digest + " where the catalogue says " + bundle.info.sha256);
            })));
    });
}

std::string ParsedBundleKey(const std::filesystem::path& path, const std::string& sha256) {
    return path.string() + '\n' + sha256;
}

std::string ParsedBundleKey(const BundleRef& bundle) {
    return ParsedBundleKey(bundle.path, bundle.info.sha256);
}

// Completes in the next task pump, as a worker's result does: a load served from a bundle parsed before
// ends in the same frame as one that read it.
Task<void> NextPump() {
    TaskCompletionSource<void> source;
    auto task = source.Task();
    MainThreadContext::Post([source]() mutable { source.TrySetResult(); });
    return task;
}

// The parsed bundle: read and parsed on the pool the first time it is asked for this session (a second
// request meanwhile waits for the same read), then shared. A read that fails is not kept, so the next
// request reads the file again (a damaged cache copy is downloaded again first).
Task<SharedBundle> ReadBundle(BundleRef bundle, std::uint64_t generation, std::string scene = {}) {
    auto& s = S();
    const auto key = ParsedBundleKey(bundle);
    if (auto it = s.parsedBundles.find(key); it != s.parsedBundles.end()) {
        auto parsed = it->second;
        if (parsed.IsCompleted()) co_await NextPump();
        co_return co_await parsed;
    }
    const auto file = bundle.path.string();
    auto parsed = ReadBundleOnPool(std::move(bundle), s.verified.count(file) > 0, std::move(scene));
    ++s.diagnostics.bundleParses;
    s.parsedBundles.emplace(key, parsed);
    try {
        auto result = co_await parsed;
        CheckGeneration(generation);
        S().verified.insert(file);
        co_return result;
    } catch (const Abandoned&) {
        throw;
    } catch (...) {
        CheckGeneration(generation);
        auto& table = S().parsedBundles;
        if (auto it = table.find(key); it != table.end() && it->second == parsed) table.erase(it);
        throw;
    }
}

// Lets go of the parsed bundles no loaded catalogue names with the same digest any more.
void ReleaseUnnamedBundles() {
    auto& s = S();
    std::set<std::string> named;
    for (const auto* loaded : {s.remote ? &*s.remote : nullptr, s.embedded ? &*s.embedded : nullptr}) {
        if (!loaded) continue;
        const std::filesystem::path embeddedFolder = ContentSystem::EmbeddedFolder();
        for (const auto& info : loaded->catalog.Bundles())
            named.insert(ParsedBundleKey(MakeBundleRef(*loaded, info, embeddedFolder)));
    }
    std::erase_if(s.parsedBundles, [&](const auto& item) { return !named.count(item.first); });
}

// Reads a bundle ahead of the load that will ask for it, so that its read and check run on the pool
// while the main thread builds what was asked for first. A failure is dropped here: the read was not
// kept (see ReadBundle), and the load that asks for the bundle reads it again and reports it.
Task<void> Preload(BundleRef bundle, std::uint64_t generation, std::string scene = {}) {
    try {
        co_await ReadBundle(std::move(bundle), generation, std::move(scene));
    } catch (...) {
    }
}

// Starts reading the bundles a scene's entries need besides its own that no load has read yet, once its
// own is read: the read runs while the main thread builds the scene (a simulated run waits for the pool
// after each frame, so one started before would only be waited for sooner). The level's screens, for
// one, are asked for in the frame after the level is built.
void PreloadDependencies(const std::vector<BundleRef>& needs, const BundleRef& own,
                         std::uint64_t generation) {
    for (const auto& bundle : needs) {
        if (bundle.path == own.path || S().parsedBundles.count(ParsedBundleKey(bundle))) continue;
        ++S().diagnostics.preloads;
        Preload(bundle, generation);
    }
}

// ---- routines ----

Task<void> DownloadRoutine(OpPtr op, std::vector<BundleRef> bundles, std::uint64_t generation) {
    try {
        co_await Yield();
        co_await EnsureBundles(op, std::move(bundles), generation);
        Succeed(op);
    } catch (...) {
        FailWith(op, std::current_exception());
    }
}

Task<void> AssetRoutine(OpPtr op, EntryRef entry, std::vector<BundleRef> bundles, std::string viewName,
                        std::any (*view)(const ContentAssetPtr&), std::uint64_t generation) {
    try {
        co_await Yield();
        co_await EnsureBundles(op, std::move(bundles), generation);
        auto bundle = co_await ReadBundle(entry.bundle, generation);
        CheckGeneration(generation);
        ContentAssetPtr asset;
        if (entry.info.kind == ContentKind::Template) {
            auto* document = bundle->FindTemplate(entry.info.key);
            if (!document)
                throw ContentException("Bundle '" + entry.bundle.info.name +
                                       "' does not hold the template '" + entry.info.key + "'.");
            auto root = document->find("root");
            if (root == document->end() || !root->is_object())
                throw ContentException("The template '" + entry.info.key + "' in bundle '" +
                                       entry.bundle.info.name + "' has no root object.");
            // The template shares the parsed entry (and keeps the bundle that holds it) rather than
            // copying its tree.
            asset = std::make_shared<const ContentAsset>(
                entry.info.key, Template(entry.info.key, std::shared_ptr<const json>(bundle, &*root)));
        } else {
            auto* document = bundle->FindData(entry.info.key);
            if (!document)
                throw ContentException("Bundle '" + entry.bundle.info.name + "' does not hold the data '" +
                                       entry.info.key + "'.");
            asset = std::make_shared<const ContentAsset>(entry.info.key, *document);
        }
        auto result = view(asset);
        if (!result.has_value())
            throw InvalidContentKeyException("The content key '" + entry.info.key + "' holds " +
                                             ContentKindName(entry.info.kind) +
                                             " content, which cannot load as " + viewName + ".");
        op->asset = op->released ? nullptr : asset;
        Succeed(op, std::move(result));
    } catch (...) {
        FailWith(op, std::current_exception());
    }
}

Task<void> SceneRoutine(OpPtr op, EntryRef entry, std::vector<BundleRef> bundles, LoadSceneMode mode,
                        LocalPhysicsMode physics, bool activate, std::uint64_t generation) {
    try {
        co_await Yield();
        co_await EnsureBundles(op, bundles, generation);
        auto bundle = co_await ReadBundle(entry.bundle, generation);
        CheckGeneration(generation);
        PreloadDependencies(bundles, entry.bundle, generation);
        auto* document = bundle->FindScene(entry.info.key);
        if (!document)
            throw ContentException("Bundle '" + entry.bundle.info.name + "' does not hold the scene '" +
                                   entry.info.key + "'.");
        auto instance = std::make_shared<SceneInstance::State>();
        instance->key = entry.info.key;
        instance->name = entry.info.key;
        instance->physics = physics;
        instance->mode = mode;
        instance->loadOperation = op;
        // Not copied: the pointer shares the parsed bundle's ownership, which keeps the document alive
        // while the scene waits for its activation or builds.
        std::shared_ptr<const json> shared(bundle, document);
        if (!activate) {
            instance->pendingDocument = std::move(shared);
            Succeed(op, detail::SceneInstanceAccess::Make(instance));
            co_return;
        }
        auto loading = LoadSharedSceneAsync(instance->name, std::move(shared), mode);
        TrackActivation(instance, loading);
        while (!loading->IsDone()) co_await Yield();
        CheckGeneration(generation);
        if (loading->Failed() || !instance->scene)
            throw ContentException("The scene '" + entry.info.key +
                                   "' could not be built: " + loading->Error());
        Succeed(op, detail::SceneInstanceAccess::Make(instance));
    } catch (...) {
        FailWith(op, std::current_exception());
    }
}

Task<void> UnloadRoutine(OpPtr op, SceneInstance instance, bool autoReleaseHandle, std::uint64_t generation) {
    try {
        co_await Yield();
        auto& state = detail::SceneInstanceAccess::State(instance);
        Scene* scene = instance.GetScene();
        if (!scene) throw ContentException("The scene '" + instance.Key() + "' is not loaded.");
        auto unloading = SceneManager::UnloadSceneAsync(scene);
        while (!unloading->IsDone()) co_await Yield();
        CheckGeneration(generation);
        if (unloading->Failed())
            throw ContentException("The scene '" + instance.Key() +
                                   "' could not be unloaded: " + unloading->Error());
        state->scene = nullptr;
        if (autoReleaseHandle)
            if (auto load = state->loadOperation.lock(); load && !load->released) ReleaseState(load);
        Succeed(op, instance);
    } catch (...) {
        FailWith(op, std::current_exception());
    }
}

LocatorList CurrentLocators() {
    LocatorList list;
    auto& s = S();
    if (s.remote) list.push_back(s.remote->locator);
    if (s.embedded) list.push_back(s.embedded->locator);
    return list;
}

LoadedCatalog MakeLoaded(ContentCatalog catalog, std::string locatorId, bool remote) {
    LoadedCatalog loaded{std::move(catalog), nullptr, remote};
    loaded.locator = std::make_shared<const ContentLocator>(std::move(locatorId), loaded.catalog.Keys());
    return loaded;
}

Task<HttpTransferResult> FetchRemoteCatalog() {
    auto request = RequestFor(RemoteCatalogUrl());
    return HttpTransfer::Fetch(std::move(request), nullptr);
}

Task<void> InitRoutine(OpPtr op, std::uint64_t generation) {
    try {
        co_await Yield();
        auto& s = S();
        auto embeddedFile = ContentSystem::EmbeddedFolder() / ContentCatalog::kFileName;
        std::optional<LoadedCatalog> embedded;
        if (Files::Exists(embeddedFile)) {
            std::string error;
            auto text = Files::ReadAll(embeddedFile, &error);
            if (!text) throw ContentException("The content catalogue cannot be read: " + error);
            embedded =
                MakeLoaded(ContentCatalog::Parse(*text, embeddedFile.string()), embeddedFile.string(), false);
        }
        std::optional<LoadedCatalog> remote;
        if (!s.settings.remoteUrl.empty()) {
            auto cached = RemoteCacheFolder() / kRemoteCatalogFile;
            std::optional<std::string> text;
            if (Files::Exists(cached)) {
                text = Files::ReadAll(cached);
                if (text) {
                    try {
                        remote = MakeLoaded(ContentCatalog::Parse(*text, cached.string()), RemoteCatalogUrl(),
                                            true);
                    } catch (const ContentException& e) {
                        // A damaged cache copy is set aside and fetched again.
                        Debug::LogWarning(std::string(e.what()) + " The cached copy is removed.");
                        Files::Delete(cached);
                        text.reset();
                    }
                }
            }
            if (!remote) {
                auto fetched = co_await FetchRemoteCatalog();
                CheckGeneration(generation);
                if (fetched.ok) {
                    remote = MakeLoaded(ContentCatalog::Parse(fetched.body, RemoteCatalogUrl()),
                                        RemoteCatalogUrl(), true);
                    std::string error;
                    if (!Files::CreateDirectories(RemoteCacheFolder(), &error) ||
                        !Files::WriteAtomic(cached, fetched.body, &error))
                        Debug::LogWarning("The remote content catalogue could not be cached: " + error);
                } else if (embedded) {
                    Debug::LogWarning(
                        "The remote content catalogue is not available; only embedded content "
                        "is offered until a catalogue update. " +
                        fetched.error);
                } else {
                    throw ContentDownloadException("No content catalogue could be loaded. " + fetched.error);
                }
            }
        }
        if (!embedded && !remote)
            throw ContentException("No content catalogue found: '" + embeddedFile.string() +
                                   "' does not exist and no remote content is configured.");
        CheckGeneration(generation);
        s.embedded = std::move(embedded);
        s.remote = std::move(remote);
        s.initialized = true;
        Succeed(op, CurrentLocators());
    } catch (...) {
        FailWith(op, std::current_exception());
    }
}

Task<void> FollowRoutine(OpPtr op, OpPtr first) {
    co_await first->completion.Task();
    End(op, first->status,
        first->status == ContentStatus::Succeeded ? std::any(CurrentLocators()) : std::any(), first->error);
}

Task<void> CheckRoutine(OpPtr op, std::uint64_t generation) {
    try {
        co_await Yield();
        auto& s = S();
        if (!s.initialized) throw ContentException("The content system is not initialized.");
        std::vector<std::string> changed;
        if (!s.settings.remoteUrl.empty()) {
            if (NetworkDown())
                throw ContentDownloadException(
                    "The content catalogue cannot be checked: there is no network connection.");
            auto fetched = co_await FetchRemoteCatalog();
            CheckGeneration(generation);
            if (!fetched.ok)
                throw ContentDownloadException("The content catalogue could not be checked. " +
                                               fetched.error);
            // Parse now, so that a malformed answer fails the check rather than the update.
            ContentCatalog::Parse(fetched.body, RemoteCatalogUrl());
            if (!s.remote || s.remote->catalog.Hash() != Sha256::Hex(fetched.body)) {
                changed.push_back(RemoteCatalogUrl());
                s.fetchedRemoteText = std::move(fetched.body);
            }
        }
        Succeed(op, changed);
    } catch (...) {
        FailWith(op, std::current_exception());
    }
}

Task<void> UpdateRoutine(OpPtr op, std::vector<std::string> ids, std::uint64_t generation) {
    try {
        co_await Yield();
        auto& s = S();
        if (!s.initialized) throw ContentException("The content system is not initialized.");
        for (auto& id : ids)
            if (s.settings.remoteUrl.empty() || id != RemoteCatalogUrl())
                throw ContentException("There is no remote content catalogue '" + id + "' to update.");
        LocatorList updated;
        if (!s.settings.remoteUrl.empty()) {
            std::string text;
            if (s.fetchedRemoteText) {
                text = std::move(*s.fetchedRemoteText);
                s.fetchedRemoteText.reset();
            } else {
                if (NetworkDown())
                    throw ContentDownloadException(
                        "The content catalogue cannot be updated: there is no network connection.");
                auto fetched = co_await FetchRemoteCatalog();
                CheckGeneration(generation);
                if (!fetched.ok)
                    throw ContentDownloadException("The content catalogue could not be updated. " +
                                                   fetched.error);
                text = std::move(fetched.body);
            }
            if (!s.remote || s.remote->catalog.Hash() != Sha256::Hex(text)) {
                auto loaded =
                    MakeLoaded(ContentCatalog::Parse(text, RemoteCatalogUrl()), RemoteCatalogUrl(), true);
                std::string error;
                if (!Files::CreateDirectories(RemoteCacheFolder(), &error) ||
                    !Files::WriteAtomic(RemoteCacheFolder() / kRemoteCatalogFile, text, &error))
                    Debug::LogWarning("The remote content catalogue could not be cached: " + error);
                s.remote = std::move(loaded);
                ReleaseUnnamedBundles();
                updated.push_back(s.remote->locator);
            }
        }
        Succeed(op, updated);
    } catch (...) {
        FailWith(op, std::current_exception());
    }
}

// Starts an operation whose key could not be resolved: it fails on the next frame, like any other.
Task<void> FailLater(OpPtr op, std::exception_ptr error) {
    co_await Yield();
    FailWith(op, std::move(error));
}

}  // namespace

// ---- the system ----

void ContentSystem::Configure(ContentSettings settings) {
    S().settings = std::move(settings);
}

const ContentSettings& ContentSystem::Settings() {
    return S().settings;
}

std::filesystem::path ContentSystem::EmbeddedFolder() {
    auto& s = S();
    if (!s.settings.embeddedFolder.empty()) return s.settings.embeddedFolder;
    auto root = Resources::Root();
    if (root.empty()) return {};
    return root.parent_path() / "content";
}

std::filesystem::path ContentSystem::CacheFolder() {
    auto& s = S();
    if (!s.settings.cacheFolder.empty()) return s.settings.cacheFolder;
    return Application::PersistentDataPath() / "ContentCache";
}

ContentHandle<LocatorList> ContentSystem::InitializeAsync(bool autoRelease) {
    auto& s = S();
    auto op = NewOperation("Initialize", typeid(LocatorList), autoRelease);
    if (s.initOperation) {
        FollowRoutine(op, s.initOperation);
    } else {
        // The system keeps the first initialisation's state to answer later calls, apart from the handle.
        s.initOperation = op;
        InitRoutine(op, s.generation);
    }
    return HandleOf<LocatorList>(op);
}

bool ContentSystem::IsInitialized() {
    return S().initialized;
}

ContentHandle<std::vector<std::string>> ContentSystem::CheckForCatalogUpdatesAsync(bool autoRelease) {
    auto op = NewOperation("CheckForCatalogUpdates", typeid(std::vector<std::string>), autoRelease);
    CheckRoutine(op, S().generation);
    return HandleOf<std::vector<std::string>>(op);
}

ContentHandle<LocatorList> ContentSystem::UpdateCatalogsAsync(std::vector<std::string> catalogIds,
                                                              bool autoRelease) {
    auto op = NewOperation("UpdateCatalogs", typeid(LocatorList), autoRelease);
    UpdateRoutine(op, std::move(catalogIds), S().generation);
    return HandleOf<LocatorList>(op);
}

LocatorList ContentSystem::Locators() {
    return CurrentLocators();
}

ContentHandle<std::int64_t> ContentSystem::GetDownloadSizeAsync(const ContentKey& key) {
    auto op = NewOperation("GetDownloadSize(" + key.ToString() + ")", typeid(std::int64_t), false);
    try {
        auto resolved = Resolve(key);
        Succeed(op, MissingBytes(resolved.bundles));
    } catch (...) {
        FailWith(op, std::current_exception());
    }
    return HandleOf<std::int64_t>(op);
}

ContentHandle<> ContentSystem::DownloadDependenciesAsync(const ContentKey& key, bool autoRelease) {
    auto op = NewOperation("Download(" + key.ToString() + ")", typeid(void), autoRelease);
    try {
        auto resolved = Resolve(key);
        op->totalBytes = MissingBytes(resolved.bundles);
        DownloadRoutine(op, std::move(resolved.bundles), S().generation);
    } catch (...) {
        FailLater(op, std::current_exception());
    }
    return HandleOf(op);
}

ContentHandle<ContentAssetPtr> ContentSystem::LoadAssetOf(const ContentKey& key, const char* viewName,
                                                          std::any (*view)(const ContentAssetPtr&),
                                                          std::type_index resultType) {
    auto op =
        NewOperation("LoadAsset<" + std::string(viewName) + ">(" + key.ToString() + ")", resultType, false);
    try {
        auto resolved = Resolve(key);
        if (resolved.entries.empty())
            throw InvalidContentKeyException("The content key " + key.ToString() + " names no entry.");
        auto& entry = resolved.entries.front();
        if (entry.info.kind == ContentKind::Scene)
            throw InvalidContentKeyException("The content key '" + entry.info.key +
                                             "' names a scene; scenes load with LoadSceneAsync.");
        // Only the entry's bundle and what it depends on are needed, not those of other matches.
        op->totalBytes = MissingBytes(entry.needs);
        AssetRoutine(op, entry, entry.needs, viewName, view, S().generation);
    } catch (...) {
        FailLater(op, std::current_exception());
    }
    return HandleOf<ContentAssetPtr>(op);
}

ContentHandle<SceneInstance> ContentSystem::LoadSceneAsync(const ContentKey& key, LoadSceneMode mode,
                                                           LocalPhysicsMode physics, bool activateOnLoad,
                                                           int) {
    auto op = NewOperation("LoadScene(" + key.ToString() + ")", typeid(SceneInstance), false);
    try {
        auto resolved = Resolve(key);
        if (resolved.entries.empty())
            throw InvalidContentKeyException("The content key " + key.ToString() + " names no entry.");
        auto& entry = resolved.entries.front();
        if (entry.info.kind != ContentKind::Scene)
            throw InvalidContentKeyException("The content key '" + entry.info.key + "' names " +
                                             ContentKindName(entry.info.kind) + " content, not a scene.");
        op->totalBytes = MissingBytes(entry.needs);
        SceneRoutine(op, entry, entry.needs, mode, physics, activateOnLoad, S().generation);
    } catch (...) {
        FailLater(op, std::current_exception());
    }
    return HandleOf<SceneInstance>(op);
}

bool ContentSystem::ReadAhead(const ContentKey& key) {
    auto& s = S();
    if (!s.initialized) return false;
    Resolved resolved;
    try {
        resolved = Resolve(key);
    } catch (const std::exception&) {
        return false;  // the load that asks for the key reports it
    }
    if (resolved.entries.empty()) return false;
    const EntryRef& entry = resolved.entries.front();
    const BundleRef& own = entry.bundle;
    if (!IsDownloaded(own) || s.parsedBundles.count(ParsedBundleKey(own))) return false;
    ++s.diagnostics.preloads;
    // A scene's entry is parsed on the worker too: the largest part of its load after the read.
    Preload(own, s.generation, entry.info.kind == ContentKind::Scene ? entry.info.key : std::string());
    return true;
}

ContentHandle<SceneInstance> ContentSystem::UnloadSceneAsync(const SceneInstance& scene,
                                                             bool autoReleaseHandle) {
    auto op = NewOperation("UnloadScene(" + scene.Key() + ")", typeid(SceneInstance), false);
    if (!scene.IsValid())
        FailLater(op, Error<ContentException>("There is no scene to unload."));
    else
        UnloadRoutine(op, scene, autoReleaseHandle, S().generation);
    return HandleOf<SceneInstance>(op);
}

ContentHandle<SceneInstance> ContentSystem::UnloadSceneAsync(const ContentHandle<>& loadHandle,
                                                             bool autoReleaseHandle) {
    auto& state = detail::ContentHandleAccess::State(loadHandle);
    if (!loadHandle.IsValid() || state->resultType != std::type_index(typeid(SceneInstance))) {
        auto op = NewOperation("UnloadScene()", typeid(SceneInstance), false);
        FailLater(op, loadHandle.IsValid() ? Error<ContentException>("The handle '" + loadHandle.DebugName() +
                                                                     "' is not a scene load.")
                                           : std::make_exception_ptr(InvalidContentHandleException()));
        return HandleOf<SceneInstance>(op);
    }
    return UnloadSceneAsync(loadHandle.Convert<SceneInstance>().Result(), autoReleaseHandle);
}

void ContentSystem::Release(const ContentHandle<>& handle) {
    auto& state = detail::ContentHandleAccess::State(handle);
    if (!state || state->released) {
        ++S().diagnostics.invalidReleases;
        Debug::LogError("A content operation handle was released that is not valid (" +
                        std::string(state ? "already released: " + state->name : "empty") + ").");
        return;
    }
    ReleaseState(state);
}

void ContentSystem::ReleaseWhenDone(const ContentHandle<>& handle) {
    auto& state = detail::ContentHandleAccess::State(handle);
    if (!state || state->released || state->done) {
        Release(handle);
        return;
    }
    // The operation releases itself as it ends, as one started with automatic release does; nothing
    // waits on its completion for this, so nothing keeps the operation alive once its work is gone.
    state->autoRelease = true;
}

ContentDiagnostics ContentSystem::Diagnostics() {
    auto diagnostics = S().diagnostics;
    diagnostics.requests = HttpTransfer::RequestCount() - S().requestsBefore;
    diagnostics.heldBundles = S().parsedBundles.size();
    return diagnostics;
}

void ContentSystem::Reset() {
    HttpTransfer::AbortAll();
    auto& s = S();
    auto generation = s.generation + 1;
    s = SystemState{};
    s.generation = generation;
    s.requestsBefore = HttpTransfer::RequestCount();
}

}  // namespace wf
