/*
 * Connects the game events controller to the running game by implementing the interfaces it works
 * through: clock, host, content loader, store services and mission events. A maker checks that
 * settings and a registered save exist, then builds one owner object that holds these
 * collaborators together with the controller. The owner joins the controller and the store
 * services after both exist, and from then on forwards the session's event calls to the
 * controller. Content arrives through task continuations, which turn a failed load into an error
 * text for the caller or into a log line before a screen is shown without its chest object.
 */
#include "events/GameEventsWiring.h"

#include <exception>
#include <optional>
#include <string>
#include "events/GameEventChestInfoScreen.h"

#include "app/host/TaskExtensions.h"
#include "content/game/AddressableHelper.h"
#include "content/service/AddressableService.h"
#include "engine/core/Time.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Application.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "equipment/wardrobe/WardrobeController.h"
#include "events/GameEventChestInfoScreen.h"
#include "events/GameEventHudSource.h"
#include "events/GameEventInfoScreens.h"
#include "events/GameEventScreen.h"
#include "events/GameEventStorePreviewScreen.h"
#include "events/GameEventsController.h"
#include "home/skins/BuildingsViewController.h"
#include "home/skins/BuildingsViewWiring.h"
#include "mailoffers/offers/OffersServiceHelper.h"
#include "screens/wardrobe/BuyWardrobeOutfitScreen.h"
#include "services/ads/AdsBanner.h"
#include "services/ads/AdsService.h"
#include "session/location/Location.h"
#include "session/player/PlayerCharacter.h"
#include "settings/BackpackSettings.h"
#include "settings/GameSettings.h"
#include "settings/InventorySettings.h"
#include "storage/save/EquipmentItem.h"
#include "storage/save/ResourcePairs.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveMissionMembers.h"
#include "store/purchase/IapService.h"

namespace wf::events {

namespace {

// An exception_ptr can only be inspected by rethrowing it, hence the throw inside the try. A task
// that ended without success but carries no exception passes null and gets the fixed text, as does
// a thrown value that is not a std::exception.
std::string FailureText(std::exception_ptr fault) {
    if (!fault) return "Undefined error.";
    try {
        std::rethrow_exception(fault);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "Undefined error.";
    }
}

class GameClock final : public IGameEventsClock {
public:
    // The game's trusted clock: the time manager's once the run has a server, the device clock offline.
    std::optional<DateTime> TrustedNow() override { return storage::ResourceMineContainer::GameClockNow(); }
    double RealtimeSinceStartup() override { return Time::RealtimeSinceStartup(); }
    // Anything other than NotReachable counts, so true means that a network is there, not that a
    // server answers.
    bool IsNetworkReachable() override {
        return Application::InternetReachability() != NetworkReachability::NotReachable;
    }
};

// The parameters are taken by value because the coroutine is resumed after its caller has
// returned; references to the caller's variables would dangle by then.
Routine AfterRealtime(double seconds, std::function<void()> then) {
    WaitForSecondsRealtime wait{static_cast<float>(seconds)};
    co_await wait;
    then();
}

// The condition moves into the wait, which lives in the coroutine frame, so whatever the condition
// captures must stay valid until it turns true.
Routine WhenTrue(std::function<bool()> condition, std::function<void()> then) {
    WaitUntil wait(std::move(condition));
    co_await std::move(wait);
    then();
}

// Runs the controller's waits as routines on the game manager. It holds the manager by reference,
// so the manager must outlive it.
class GameManagerHost final : public IGameEventsHost {
public:
    explicit GameManagerHost(session::GameManager& manager) : _manager(manager) {}

    // A missing session and one that is not running give the same answer.
    bool IsSessionRunning() override {
        session::GameSession* session = _manager.CurrentSession();
        return session && session->IsRunning();
    }
    // The session takes over the action as a shared pointer. With no current session the action is
    // destroyed when this call ends, and the caller is not told.
    void AddSessionAction(std::unique_ptr<session::GameSessionAction> action) override {
        if (session::GameSession* session = _manager.CurrentSession())
            session->AddAction(std::shared_ptr<session::GameSessionAction>(std::move(action)));
    }
    // The routine's handle is not kept, so this host offers no way to cancel the wait; what the
    // callback captures has to last until it runs.
    void RunAfter(double seconds, std::function<void()> then) override {
        _manager.StartRoutine(AfterRealtime(seconds, std::move(then)));
    }
    void RunWhen(WaitKind kind, std::function<bool()> condition, std::function<void()> then) override {
        // A condition that already holds runs the callback inside this call and starts no routine,
        // so a caller must finish its own state changes before calling.
        if (condition()) {
            then();
            return;
        }
        RoutineHandle handle = _manager.StartRoutine(WhenTrue(std::move(condition), std::move(then)));
        // A new reachability wait replaces the one before it, so repeated requests do not pile up
        // and fire together once the network returns. Waits of other kinds run side by side.
        if (kind == WaitKind::Reachability) {
            _manager.StopRoutine(_reachability);
            _reachability = handle;
        }
    }
    Event<>& LevelLoaded() override { return _manager.OnLevelLoaded; }
    // Missing settings count as a release build.
    bool IsDevelopmentBuild() override {
        const settings::GameSettings* settings = settings::GameSettings::Instance();
        return settings && settings->IsDevelopmentBuild();
    }
    // The main scene and the level; every open screen adds a scene. Not counted: the objects kept across
    // loads, and the engine's own fallback scene ("Untitled", where objects made before any scene was
    // active live), which are scenes of their own here.
    bool IsScreenOpen() override {
        std::size_t scenes = 0;
        for (Scene* scene : SceneManager::LoadedScenes())
            if (scene && scene->Name() != "DontDestroyOnLoad" && scene->Name() != "Untitled") ++scenes;
        // The main scene and the level make 2, which is not over the limit; one screen on top
        // makes 3 and answers true. The limit assumes that the level is loaded: the main scene and
        // a screen alone also make 2.
        return scenes > 2;
    }

private:
    session::GameManager& _manager;
    // The latest reachability wait, kept so that the next one can stop it.
    RoutineHandle _reachability;
};

// Loads a content asset and reads its data into a new T. The returned task ends once the
// continuation is attached, not when the content arrives, so the outcome is told through done
// alone: an error text, an empty result or the content.
template <class T>
Task<void> LoadContentAsync(std::string reference, std::string tag,
                            std::function<void(IGameEventContentLoader::Result<T>)> done) {
    std::shared_ptr<content::IAddressableService> service = content::AddressableService::Instance();
    if (!service) {
        done({nullptr, std::string("Service is not ready.")});
        co_return;
    }
    content::LoadOptions options;
    options.tag = std::move(tag);
    Task<ContentAssetPtr> load = service->LoadAssetAsync(AssetReference(std::move(reference)), options);
    Task<void> answered =
        app::ContinueInContextWith<ContentAssetPtr>(load, [done](const Task<ContentAssetPtr>& ended) {
            if (!ended.IsCompletedSuccessfully()) {
                done({nullptr, FailureText(ended.Exception())});
                return;
            }
            const ContentAssetPtr asset = ended.Result();
            const nlohmann::json* data = asset ? asset->AsData() : nullptr;
            // An asset without data is answered with neither content nor error. The caller must
            // therefore test the content as well as the error.
            if (!data) {
                done({});
                return;
            }
            auto content = std::make_shared<T>();
            // Unreadable data is caught here so that the caller gets an answer with the error
            // text; an exception leaving the continuation would skip done. The partly filled
            // object is dropped.
            try {
                ser::FromJson(*data, *content);
            } catch (const std::exception& error) {
                done({nullptr, std::string(error.what())});
                return;
            }
            done({std::move(content), std::nullopt});
        });
    // Load and parse failures have become answers by now, so what is left for this logger is an
    // exception thrown by the continuation itself, for instance from done.
    app::ApplyTaskExceptionLogger(answered);
    co_return;
}

// Keeps no state and remembers no assets: each call starts its own task, and reuse of loaded
// content is left to GameEventViewSettings.
class RemoteContentLoader final : public IGameEventContentLoader {
public:
    void DownloadScene(const std::string& key, const std::string& tag,
                       std::function<void(std::optional<std::string>)> done) override {
        // Nothing is handed over on success: an empty optional means the download is complete, and
        // a text says why it failed.
        Task<void> download = content::AddressableHelper::DownloadInBackgroundAsync(key, tag);
        app::ApplyTaskExceptionLogger(
            app::ContinueInContextWith<void>(download, [done](const Task<void>& ended) {
                done(ended.IsCompletedSuccessfully()
                         ? std::nullopt
                         : std::optional<std::string>(FailureText(ended.Exception())));
            }));
    }
    // The reference and tag are copied into the coroutine's own parameters, so the caller's
    // strings may go away as soon as this returns.
    void LoadViewContent(const std::string& reference, const std::string& tag,
                         std::function<void(Result<GameEventViewContent>)> done) override {
        app::ApplyTaskExceptionLogger(
            LoadContentAsync<GameEventViewContent>(reference, tag, std::move(done)));
    }
    void LoadPropsContent(const std::string& reference, const std::string& tag,
                          std::function<void(Result<GameEventPropsContent>)> done) override {
        app::ApplyTaskExceptionLogger(
            LoadContentAsync<GameEventPropsContent>(reference, tag, std::move(done)));
    }
};

// The built-in view library; none when the resources hold none (a broken one is logged).
std::unique_ptr<GameEventsViewLibrary> LoadViewLibrary() {
    std::optional<nlohmann::json> json = Resources::LoadJson(GameEventsViewLibrary::kResourceName);
    // A missing resource returns null without a log line, so the controller can be built with no
    // library.
    if (!json) return nullptr;
    auto library = std::make_unique<GameEventsViewLibrary>();
    // A read that fails halfway would leave a partly filled library, so the whole object is given
    // up and null is returned.
    try {
        ser::FromJson(*json, *library);
    } catch (const std::exception& error) {
        Debug::LogError(std::string("GameEventsViewLibrary cannot be read: ") + error.what());
        return nullptr;
    }
    return library;
}

// What the event store sells and reveals through in the game.
class GameStoreServices final : public IGameEventStoreServices {
public:
    // The controller is not passed in because it is built after this object; SetController
    // supplies it.
    GameStoreServices(std::shared_ptr<storage::GameSaveData> save, session::GameManager& manager)
        : _save(std::move(save)), _manager(manager) {}

    // Builds an item at the lowest rarity its descriptor allows and clears its new mark. An id
    // without a descriptor, or missing settings, gives null.
    std::shared_ptr<storage::EquipmentItem> NewEquipmentItem(const std::string& id) override {
        const settings::GameSettings* settings = settings::GameSettings::Instance();
        const settings::InventoryItemEconomyDescriptor* descriptor =
            settings ? settings->GetEquipmentDescriptor(id) : nullptr;
        if (!descriptor) return nullptr;
        auto item = std::make_shared<storage::EquipmentItem>(id, descriptor->MinRarity(), 1);
        item->SetIsNew(false);
        return item;
    }
    // Null when the settings are missing or do not know the backpack, so the caller must check
    // before using the product.
    std::shared_ptr<screens::IProduct> BackpackProduct(const std::string& id) override {
        const settings::GameSettings* settings = settings::GameSettings::Instance();
        const settings::BackpackDescriptor* backpack =
            settings ? settings->Backpacks().GetDescriptor(id) : nullptr;
        if (!backpack) return nullptr;
        return std::make_shared<screens::BackpackProduct>(*backpack);
    }
    // Unlike the backpack and skin products, this one is made for any id. The cast gives null when
    // the manager has no wardrobe controller or one of another type, and the product is then built
    // with that null.
    std::shared_ptr<screens::IProduct> OutfitProduct(const std::string& id) override {
        auto* wardrobe = dynamic_cast<equipment::WardrobeController*>(_manager.WardrobeController());
        return std::make_shared<screens::OutfitProduct>(id, wardrobe);
    }
    // Event rewards select the skin they grant.
    bool IsBuildingSkinsAvailable() override {
        home::BuildingsViewController* skins = home::FindBuildingsViewController(_manager);
        return skins && skins->IsAvailable();
    }
    // Depends only on the skins controller being there, not on its content being available;
    // IsBuildingSkinsAvailable answers that separately.
    std::shared_ptr<screens::IProduct> BuildingSkinProduct(const std::string& id) override {
        home::BuildingsViewController* skins = home::FindBuildingsViewController(_manager);
        if (!skins) return nullptr;
        return std::make_shared<home::BuildingSkinProduct>(id, true, *skins);
    }
    std::shared_ptr<const Template> BuildingSkinPreview(const std::string& id) override {
        home::BuildingsViewController* skins = home::FindBuildingsViewController(_manager);
        return skins ? skins->GetBuildingViewSkinPreview3DObject(id) : nullptr;
    }
    // Null without a location or without a character in it. The transform belongs to the
    // character, so the pointer should be fetched again and not stored.
    Transform* PlayerTransform() override {
        if (session::Location* location = session::Location::Instance())
            if (session::PlayerCharacter* character = location->GetPlayerCharacter())
                return &character->GetTransform();
        return nullptr;
    }
    // No spawner is offered here, so callers must cope with null.
    store::IPickupSpawner* PickupSpawner() override { return nullptr; }
    // A chest is previewed from its template object in the event's content: it is loaded first, and a
    // chest whose object cannot be loaded shows by its name.
    void ShowReveal(GameEventStorePreviewParameters parameters, std::function<void()> closed) override {
        // Shared by the direct path and the one that waits for the chest. The closed callback is
        // optional, so it is tested before the call.
        auto show = [closed = std::move(closed)](GameEventStorePreviewParameters shown) {
            GameEventStorePreviewScreen::Show(std::move(shown), [closed](ui::NoValue) {
                if (closed) closed();
            });
        };
        std::shared_ptr<content::IAddressableService> service = content::AddressableService::Instance();
        // Copied out first because the parameters are moved into the continuation, where the key
        // is still needed for the log text.
        const std::string key = parameters.LootChestTemplate;
        if (!service || key.empty()) {
            show(std::move(parameters));
            return;
        }
        content::LoadOptions options;
        // The same tag that GameEventViewSettings uses for screen content: an active event with
        // the id x gives ev_ui_x. Without a controller only the prefix is left.
        options.tag = "ev_ui_" + (_controller ? _controller->ActiveEventId() : std::string());
        Task<ContentAssetPtr> load = service->LoadAssetAsync(AssetReference(key), options);
        // The lambda is mutable because it stores the loaded chest in its own copy of the
        // parameters and then moves them on.
        app::ApplyTaskExceptionLogger(app::ContinueInContextWith<ContentAssetPtr>(
            load,
            [parameters = std::move(parameters), key, show](const Task<ContentAssetPtr>& ended) mutable {
                if (ended.IsCompletedSuccessfully())
                    parameters.LootChestObject = ContentAssetView<Template>::From(ended.Result());
                else
                    Debug::LogError("GameEventStorePreviewScreen: the chest '" + key +
                                    "' cannot be loaded: " + FailureText(ended.Exception()));
                // Reached after success and failure alike, so a failed chest load does not cost
                // the player the reveal, nor the caller its closed callback.
                show(std::move(parameters));
            }));
    }
    // Without a fulfilment the call does nothing and reports nothing.
    void OpenProductContent(const std::string& productId) override {
        if (store::IPurchaseFulfilment* fulfilment = store::IapService::Instance().Fulfilment())
            fulfilment->OpenProductContentSafety(productId, store::IapOperationType::Purchase);
    }
    void AddPurchase(const std::string& productId, const ProductList& products) override {
        // Journalled with what the products add, and the offers synchronised after it.
        std::vector<const screens::IProduct*> rewards;
        // The raw pointers are borrowed from the products list, which keeps the objects alive for
        // the length of this call.
        for (const std::shared_ptr<screens::IProduct>& product : products) rewards.push_back(product.get());
        mailoffers::OffersServiceHelper::AddPurchase(productId, rewards);
    }
    // With no event screen found the answer is false, the same as for a screen that was opened by
    // hand.
    bool IsEventScreenAutoOpen() override {
        const GameEventScreenBase* screen = ui::UIScreenLayout::FindScreen<GameEventScreenBase>();
        return screen && screen->IsAutoOpen();
    }
    // Gathers what the screen needs and picks its scene. The two callbacks are separate: shown
    // runs when the screen is handed back, closed when it ends, and either may be empty.
    void ShowEventScreen(settings::GameEventScreenType type, GameEventScreenOptions options,
                         std::function<void()> shown, std::function<void()> closed) override {
        GameEventScreenParameters parameters;
        parameters.Controller = _controller;
        parameters.ShowInfo = options.ShowInfo;
        parameters.IsAutoOpen = options.IsAutoOpen;
        parameters.OnPageOpenAction = std::move(options.OnPageOpenAction);
        parameters.Ads = services::AdsService::Instance().get();
        parameters.IsBannerActive = services::AdsBanner::IsActive();
        // Only Short has a scene of its own here; every other type falls to the full screen.
        const std::string scene =
            type == settings::GameEventScreenType::Short ? "GameEventScreenShort" : "GameEventScreenFull";
        GameEventScreenBase::Show(
            scene, std::move(parameters),
            [closed = std::move(closed)](ui::NoValue) {
                if (closed) closed();
            },
            false, {},
            [shown = std::move(shown)](GameEventScreenBase&) {
                if (shown) shown();
            });
    }
    void ShowEventInfoScreen(const GameEventViewContent& content) override {
        GameEventInfoScreen::Show(GameEventInfoScreenParameters{content});
    }
    void ShowEventEndedScreen(std::function<void()> closed) override {
        GameEventEndedScreen::Show(GameEventEndedScreenParameters{_controller},
                                   [closed = std::move(closed)](ui::NoValue) {
                                       if (closed) closed();
                                   });
    }
    // The chest's template object comes from the content; a chest without one still shows, as a bare
    // object of its name.
    void ShowChestInfoScreen(GameEventChestInfoScreenParameters parameters) override {
        // The same steps as ShowReveal, but the key comes from the chest's view settings. With no
        // service or an empty key the screen opens at once, without waiting for a load.
        std::shared_ptr<content::IAddressableService> service = content::AddressableService::Instance();
        const std::string key = parameters.ChestViewSettings.chestPreview;
        if (!service || key.empty()) {
            GameEventChestInfoScreen::Show(std::move(parameters));
            return;
        }
        content::LoadOptions options;
        options.tag = "ev_ui_" + (_controller ? _controller->ActiveEventId() : std::string());
        Task<ContentAssetPtr> load = service->LoadAssetAsync(AssetReference(key), options);
        app::ApplyTaskExceptionLogger(app::ContinueInContextWith<ContentAssetPtr>(
            load, [parameters = std::move(parameters), key](const Task<ContentAssetPtr>& ended) mutable {
                if (ended.IsCompletedSuccessfully())
                    parameters.ChestPreview = ContentAssetView<Template>::From(ended.Result());
                else
                    Debug::LogError("GameEventChestInfoScreen: the chest '" + key +
                                    "' cannot be loaded: " + FailureText(ended.Exception()));
                // Outside the branches on purpose: a chest that failed to load is logged above and
                // its screen still opens.
                GameEventChestInfoScreen::Show(std::move(parameters));
            }));
    }
    // Has to be called before the event screens are shown, since they receive this pointer as
    // their controller.
    void SetController(GameEventsController* controller) { _controller = controller; }

private:
    std::shared_ptr<storage::GameSaveData> _save;
    session::GameManager& _manager;
    // Not owned; OwnedGameEventsController holds both this object and the controller.
    GameEventsController* _controller = nullptr;
};

// The player's mission completions: the level's missions manager completes a mission through the save,
// which outlives every level (the controller is made before the first one loads).
class GameMissionsManager final : public IGameEventsMissionsManager {
public:
    explicit GameMissionsManager(std::shared_ptr<storage::GameSaveData> save) : _save(std::move(save)) {}
    Event<const std::string&>& MissionCompleted() override {
        return storage::SaveGroup<storage::SaveMissionMembers>(*_save).MissionCompleted;
    }

private:
    // Shared ownership keeps the save alive for as long as this object gives access to its event.
    std::shared_ptr<storage::GameSaveData> _save;
};

// The controller with the collaborators it was built over.
class OwnedGameEventsController final : public session::IGameEventResources {
public:
    OwnedGameEventsController(std::shared_ptr<storage::GameSaveData> save,
                              const settings::GameSettings& settings, session::GameManager& manager)
        : _host(manager), _missions(save), _library(LoadViewLibrary()), _store(save, manager) {
        // The save can be moved here because the initializer list has already given copies to the
        // missions and the store. The other arguments are plain pointers or references to members,
        // and the library pointer may be null.
        _controller =
            std::make_unique<GameEventsController>(std::move(save), settings.GameEventsSettings(),
                                                   _library.get(), _host, _clock, _content, &_missions);
        // The store and the controller need each other, so neither can get the other while being
        // constructed. The link is closed in both directions once both exist.
        _store.SetController(_controller.get());
        _controller->SetStoreServices(&_store);
        _hudSource = std::make_unique<GameEventHudSource>(*_controller);
        // The building-skin rewards held back wait for the skins' content.
        if (home::BuildingsViewController* skins = home::FindBuildingsViewController(manager))
            _skinsLoaded = skins->ContentLoaded.Connect([this](home::BuildingsViewController& loaded) {
                // Loaded content may still be unavailable, in which case the rewards stay held
                // back. The handler captures this, so the connection is kept as a member.
                if (loaded.IsAvailable()) _controller->OnBuildingSkinsLoaded();
            });
    }

    ui::IGameEventHudSource* HudSource() override { return _hudSource.get(); }

    // Never null after construction, which is why this and the forwarding methods below use the
    // pointer without a test.
    GameEventsController& Controller() { return *_controller; }

    std::vector<settings::ResourceType> GetEventResources(
        settings::GameEventResourceSource source, int resourceTier,
        std::optional<settings::ResourceType> linkedResourceType,
        std::optional<settings::AIEnemyClass> enemyClass) override {
        return _controller->GetEventResources(source, resourceTier, linkedResourceType, enemyClass);
    }
    void AddActiveEventRewards(const std::function<void(settings::ResourceType)>& add) override {
        _controller->AddActiveEventRewards(add);
    }
    void RemoveInactiveEventRewards(const std::function<void(settings::ResourceType)>& remove) override {
        _controller->RemoveInactiveEventRewards(remove);
    }
    const settings::GameEventResourceCondition* GetEventResourceCondition(
        int resourceTier, settings::GameEventResourceSource source) const override {
        return _controller->GetEventResourceCondition(resourceTier, source);
    }
    storage::GameEventResourceConditionData* GetEventResourceConditionData(
        int resourceTier, settings::GameEventResourceSource source) override {
        return _controller->GetEventResourceConditionData(resourceTier, source);
    }
    bool IsEventActive() const override { return _controller->IsEventActive(); }
    void UpdateEvents() override { _controller->UpdateEvents(); }
    bool IsEventsEnabled() const override { return _controller->IsEventsEnabled(); }
    const std::string& ActiveEventId() const override { return _controller->ActiveEventId(); }
    std::string ActiveEventMusic() const override { return _controller->ActiveEventMusic(); }
    // The connection is passed on to the caller, who decides how long to keep it.
    EventConnection OnEventStarted(std::function<void(const std::string&)> handler) override {
        return _controller->OnEventStarted(std::move(handler));
    }
    EventConnection OnEventCompleted(std::function<void(const std::string&)> handler) override {
        return _controller->OnEventCompleted(std::move(handler));
    }

private:
    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse. The controller points at the host, missions, clock, content, library and store, so
    // it must stay below them.
    GameManagerHost _host;
    GameMissionsManager _missions;
    GameClock _clock;
    RemoteContentLoader _content;
    std::unique_ptr<GameEventsViewLibrary> _library;
    GameStoreServices _store;
    std::unique_ptr<GameEventsController> _controller;
    // Built over the controller, so it is declared after it and destroyed before it.
    std::unique_ptr<GameEventHudSource> _hudSource;
    // Declared last so that it is destroyed first, while the controller its handler uses still
    // exists.
    EventConnection _skinsLoaded;
};

class Maker final : public session::IGameEventsControllerMaker {
public:
    std::unique_ptr<session::IGameEventResources> Make(session::GameManager& manager) override {
        const settings::GameSettings* settings = settings::GameSettings::Instance();
        std::shared_ptr<storage::GameSaveData> save = storage::RegisteredSave();
        // Settings and save must both be in place before the manager asks for its events.
        // Otherwise the reason is logged and the caller gets null instead of a half-working
        // controller.
        if (!settings || !save) {
            Debug::LogError("GameEventsController: no settings or save; the game events do not run.");
            return nullptr;
        }
        return std::make_unique<OwnedGameEventsController>(std::move(save), *settings, manager);
    }
};

}  // namespace

// The concrete maker is local to this source, so this function is how other code obtains one.
std::shared_ptr<session::IGameEventsControllerMaker> MakeGameEventsControllerMaker() {
    return std::make_shared<Maker>();
}

// The cast gives null when the manager has no event resources or ones of another type. The
// controller stays owned by those resources, so the pointer must not be kept beyond them.
GameEventsController* FindGameEventsController(const session::GameManager& manager) {
    auto* owned = dynamic_cast<OwnedGameEventsController*>(manager.GameEventResources());
    return owned ? &owned->Controller() : nullptr;
}

}  // namespace wf::events
