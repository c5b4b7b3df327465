#pragma once
// The engine's downloadable-content system: catalogues of keyed scenes, templates and data documents,
// packed into bundle files. Content comes from two sources:
// - the embedded folder (data/content/ beside the built-in resources, by default), whose bundles count
//   as downloaded;
// - a remote endpoint (a base URL, optional): its catalogue and bundles are fetched over HTTP on a
//   transfer thread and kept in a cache folder under the persistent data directory. A bundle counts as
//   downloaded only once its bytes match the catalogue's size and SHA-256; nothing unverified loads.
// Keys resolve in the remote catalogue first (when one is loaded), then in the embedded one.
//
// Every operation returns a ContentHandle (see ContentHandle.h for the release rule). All calls are made
// on the main thread; operations end in a later frame's task pump, never blocking a frame.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/ContentAsset.h"
#include "engine/content/ContentErrors.h"
#include "engine/content/ContentHandle.h"
#include "engine/scene/Scene.h"

namespace wf {

// Whether a loaded scene gets a physics scene of its own (recorded; the headless engine has one world).
enum class LocalPhysicsMode { None, Physics3D };

// One loaded catalogue: its identifier and the keys it resolves (entry keys, then labels).
class ContentLocator {
public:
    ContentLocator(std::string id, std::vector<std::string> keys);
    const std::string& LocatorId() const { return _id; }
    // The locator's kind, for listings.
    const char* TypeName() const { return "ContentCatalogLocator"; }
    const std::vector<std::string>& Keys() const { return _keys; }
    bool Contains(const std::string& key) const;

private:
    std::string _id;
    std::vector<std::string> _keys;
};
using LocatorList = std::vector<std::shared_ptr<const ContentLocator>>;

namespace detail {
struct SceneInstanceAccess;
}

// A scene loaded through the content system. Copies are the same instance.
class SceneInstance {
public:
    SceneInstance() = default;
    // The scene while it is loaded; null before activation, after unloading, or for an empty instance.
    Scene* GetScene() const;
    // The content key the scene was loaded by, and the scene's name.
    const std::string& Key() const;
    const std::string& Name() const;
    LocalPhysicsMode PhysicsMode() const;
    bool IsValid() const { return _state != nullptr; }
    // For a load started with activateOnLoad false: builds the scene now (ends on a later frame). A
    // second call, or a call on an activated scene, returns the operation of the first.
    std::shared_ptr<AsyncOperation> ActivateAsync() const;

    friend bool operator==(const SceneInstance& a, const SceneInstance& b) { return a._state == b._state; }

    struct State;

private:
    friend struct detail::SceneInstanceAccess;
    explicit SceneInstance(std::shared_ptr<State> state) : _state(std::move(state)) {}
    std::shared_ptr<State> _state;
};

struct ContentSettings {
    // The embedded content folder; empty: "content" beside the built-in resources folder.
    std::filesystem::path embeddedFolder;
    // Base URL of the remote content ("http://host:port/path"); empty: embedded content only.
    std::string remoteUrl;
    // Where remote catalogues and bundles are kept; empty: "ContentCache" in the persistent data folder.
    std::filesystem::path cacheFolder;
    // Seconds to wait for a connection, and for the next byte of an answer, before the request fails.
    long connectTimeoutSeconds = 10;
    long stallTimeoutSeconds = 30;
};

// Counts of operations, for tests and diagnostics.
struct ContentDiagnostics {
    std::uint64_t started = 0;
    std::uint64_t released = 0;
    // Releases of handles that were not valid (already released, or empty).
    std::uint64_t invalidReleases = 0;
    // HTTP requests made (catalogues and bundles).
    std::uint64_t requests = 0;
    // Bundle files read and parsed. A bundle is parsed once while a loaded catalogue names it with the
    // same digest, however many loads it serves; a catalogue update that drops it lets it go.
    std::uint64_t bundleParses = 0;
    // Parsed bundles held now (and those being read).
    std::uint64_t heldBundles = 0;
    // Bundles read ahead of the loads that will ask for them: those a scene needs besides its own, and
    // those ReadAhead started (counted in bundleParses too).
    std::uint64_t preloads = 0;
    std::uint64_t Live() const { return started - released; }
};

class ContentSystem {
public:
    // Sets where content comes from; takes effect at the next InitializeAsync.
    static void Configure(ContentSettings settings);
    static const ContentSettings& Settings();
    // The embedded folder and cache folder in use (after defaults were applied).
    static std::filesystem::path EmbeddedFolder();
    static std::filesystem::path CacheFolder();

    // Loads the catalogues: the embedded one, and the remote one (the cached copy when there is one,
    // else fetched). Fails when a catalogue is malformed, or when no catalogue could be loaded at all; an
    // unreachable remote with an embedded catalogue is a warning. A second call ends like the first.
    static ContentHandle<LocatorList> InitializeAsync(bool autoRelease = true);
    static bool IsInitialized();

    // Fetches the remote catalogue and compares it with the loaded one: the result lists the ids of the
    // catalogues that changed (empty when up to date or without a remote).
    static ContentHandle<std::vector<std::string>> CheckForCatalogUpdatesAsync(bool autoRelease = true);
    // Replaces the listed catalogues with their fetched versions (fetched again when no check kept
    // them) and stores them in the cache. An empty list updates every changed catalogue.
    static ContentHandle<LocatorList> UpdateCatalogsAsync(std::vector<std::string> catalogIds = {},
                                                          bool autoRelease = true);

    // The loaded catalogues, in lookup order.
    static LocatorList Locators();

    // Bytes still to download for the key: the sizes of the bundles it needs (with their dependencies)
    // that are neither embedded nor verified in the cache. Ends at once.
    static ContentHandle<std::int64_t> GetDownloadSizeAsync(const ContentKey& key);
    // Downloads the bundles the key needs. Progress through GetDownloadState() as bytes arrive.
    static ContentHandle<> DownloadDependenciesAsync(const ContentKey& key, bool autoRelease = false);

    // Loads a template or data entry (downloading its bundles first when needed), viewed as T:
    // ContentAsset, Template or nlohmann::json. An entry of another kind fails the operation.
    template <class T = ContentAsset>
    static ContentHandle<std::shared_ptr<const T>> LoadAssetAsync(const ContentKey& key);

    // Loads a scene entry (downloading first when needed) through the SceneManager.
    static ContentHandle<SceneInstance> LoadSceneAsync(const ContentKey& key,
                                                       LoadSceneMode mode = LoadSceneMode::Single,
                                                       LocalPhysicsMode physics = LocalPhysicsMode::None,
                                                       bool activateOnLoad = true, int priority = 100);
    // Starts reading and checking, on the worker pool, the bundle the key's entry loads from, so that a
    // load asked for a little later (a level's, once the level before it is torn down) finds it read:
    // true when a read started. Nothing starts for a key no loaded catalogue holds, a bundle still to
    // download or one read already; a read that fails is not kept, and the load that asks for the bundle
    // reads it again and reports it. The load still ends on a later frame, as a read does.
    static bool ReadAhead(const ContentKey& key);
    // Unloads a scene loaded by LoadSceneAsync. With autoReleaseHandle, the load's handle is released
    // once the scene is gone. The result is the unloaded instance.
    static ContentHandle<SceneInstance> UnloadSceneAsync(const SceneInstance& scene,
                                                         bool autoReleaseHandle = true);
    static ContentHandle<SceneInstance> UnloadSceneAsync(const ContentHandle<>& loadHandle,
                                                         bool autoReleaseHandle = true);

    // Releases the operation; releasing a handle that is not valid logs an error and counts it.
    static void Release(const ContentHandle<>& handle);
    // Releases the operation once it has ended (at once when it has): for a handle nobody waits on.
    static void ReleaseWhenDone(const ContentHandle<>& handle);

    static ContentDiagnostics Diagnostics();

    // Tests: stops transfers, forgets catalogues, settings and counts.
    static void Reset();

private:
    static ContentHandle<ContentAssetPtr> LoadAssetOf(const ContentKey& key, const char* viewName,
                                                      std::any (*view)(const ContentAssetPtr&),
                                                      std::type_index resultType);
};

template <class T>
ContentHandle<std::shared_ptr<const T>> ContentSystem::LoadAssetAsync(const ContentKey& key) {
    auto handle = LoadAssetOf(
        key, ContentAssetView<T>::kName,
        [](const ContentAssetPtr& asset) -> std::any {
            auto view = ContentAssetView<T>::From(asset);
            if (!view) return {};
            return view;
        },
        std::type_index(typeid(std::shared_ptr<const T>)));
    return detail::ContentHandleAccess::Make<std::shared_ptr<const T>>(
        detail::ContentHandleAccess::State(handle));
}

template <class T>
ContentHandle<std::shared_ptr<const T>> AssetReference::LoadAssetAsync() const {
    if (_state->handle.IsValid()) return _state->handle.Convert<std::shared_ptr<const T>>();
    auto handle = ContentSystem::LoadAssetAsync<T>(*this);
    _state->handle = handle;
    return handle;
}

}  // namespace wf
