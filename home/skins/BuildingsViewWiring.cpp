/*
 * Connects the building skins' controller to the running game. The maker takes the settings and
 * the save groups and builds one owner object, which holds the controller together with the
 * loader, the services and the event skins it works with. The game manager keeps that owner, and
 * the lookups at the end get it back from the manager by a cast. A download runs as a coroutine
 * that ends by handing its result to the controller's callback. The owner also lends the
 * controller to the reward cards as their icon source, and takes it back when it is destroyed.
 */
#include "home/skins/BuildingsViewWiring.h"

#include <exception>
#include <optional>
#include <utility>

#include "app/host/AppCancellationTokenSource.h"
#include "app/host/TaskExtensions.h"
#include "content/game/AddressableHelper.h"
#include "content/service/AddressableService.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"
#include "events/GameEventsController.h"
#include "events/GameEventsWiring.h"
#include "home/skins/BuildingViewSwitchScreen.h"
#include "home/skins/BuildingsViewController.h"
#include "home/skins/ObjectView.h"
#include "screens/hero/RewardCards.h"
#include "services/analytics/AnalyticsHelper.h"
#include "session/hud/BuildingViewSwtichButton.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SavePetMembers.h"
#include "store/ui/ItemLocks.h"
#include "store/ui/WardrobeStore.h"

namespace wf::home {

namespace {

// Rethrowing is the standard way to read what an exception_ptr holds. An exception not derived
// from std::exception gives an empty text, which LoadAsync still passes on as a set error, so the
// attempt counts as failed.
std::string FailureText(std::exception_ptr fault) {
    if (!fault) return {};
    try {
        std::rethrow_exception(fault);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return {};
    }
}

using Result = IBuildingsViewContentLoader::Result;

// The strings and the callback are taken by value because the coroutine goes on after its caller
// has returned; references would dangle after the first suspension. Each way out calls done once,
// since the controller waits for that answer before it tries again.
Task<void> LoadAsync(std::string sceneKey, std::string contentKey, std::function<void(Result)> done) {
    const CancellationToken token = app::AppCancellationTokenSource::GlobalToken();
    std::exception_ptr failure;
    ContentAssetPtr asset;
    try {
        // Whether the scene came is not asked: the screen's own load reports a missing scene.
        Task<bool> download = content::AddressableHelper::TryDownloadAsync(sceneKey, std::nullopt, false,
                                                                           nullptr, nullptr, token);
        (void)co_await download;
        std::shared_ptr<content::IAddressableService> service = content::AddressableService::Instance();
        if (!service) throw std::runtime_error("Service is not ready.");
        content::LoadOptions options;
        Task<ContentAssetPtr> load = service->LoadAssetAsync(AssetReference(contentKey), options);
        asset = co_await load;
    } catch (...) {
        failure = std::current_exception();
    }
    // Answered outside the try block, so an exception thrown by the callback is not mistaken for a
    // failed load and answered a second time.
    if (failure) {
        done({nullptr, FailureText(failure)});
        co_return;
    }
    // A missing asset, or one without data, is not an error: the empty result has neither content
    // nor error text, and a later trigger may try again.
    const nlohmann::json* data = asset ? asset->AsData() : nullptr;
    if (!data) {
        done({});
        co_return;
    }
    // Parsing fills a new object that is handed over only when complete; if it throws halfway, the
    // partly filled content is dropped and the error's text is the answer.
    auto content = std::make_shared<BuildingsViewContent>();
    try {
        ser::FromJson(*data, *content);
    } catch (const std::exception& error) {
        done({nullptr, std::string(error.what())});
        co_return;
    }
    done({std::move(content), std::nullopt});
}

class RemoteContentLoader final : public IBuildingsViewContentLoader {
public:
    void Load(const std::string& sceneKey, const std::string& contentKey,
              std::function<void(Result)> done) override {
        app::ApplyTaskExceptionLogger(LoadAsync(sceneKey, contentKey, std::move(done)));
    }
};

class GameServices final : public IBuildingsViewServices {
public:
    // _world is declared before _locks and is therefore built first; in the other order _locks
    // would be given an object not yet constructed.
    explicit GameServices(const settings::GameSettings& settings) : _locks(settings, _world) {
        _locks.SyncItems();
    }
    // The controller takes these services in its constructor, so its address can only be set
    // afterwards. Until then the switch screen would be shown with a null controller.
    void SetController(BuildingsViewController* controller) { _controller = controller; }

    bool HasLockSource(const std::string& skinId) const override {
        return _locks.SourceOf(skinId) != nullptr;
    }
    bool IsInLockedItems(const std::string& skinId) const override {
        return _locks.LockedItems().contains(skinId);
    }
    void UpdateLockedItems() override { _locks.UpdateLockedItems(); }
    void TryOpenLockedSource(const std::string& skinId) override {
        _locks.TryOpenItemLockedSource(skinId, [] {});
    }
    void TrackBuildingSkinSelected(const std::string& buildingId, const std::string& skinId) override {
        services::AnalyticsHelper::TrackBuildingSkinSelected(buildingId, skinId);
    }
    void ShowSwitchScreen() override {
        BuildingViewSwitchScreenParameters parameters;
        parameters.Controller = _controller;
        BuildingViewSwitchScreen::Show(parameters);
    }

private:
    store::GameItemLockWorld _world;
    store::ItemsLockHelper _locks;
    BuildingsViewController* _controller = nullptr;
};

// The running event's props as the object views ask for them.
class EventSkins final : public IObjectViewEventSkins {
public:
    // Keeps the manager and looks up the events controller at each call, so one that is created
    // later is still found. While there is none, no props are available and the skins are null.
    explicit EventSkins(const session::GameManager& manager) : _manager(manager) {}
    bool IsEventPropsAvailable() const override {
        const events::GameEventsController* events = Events();
        return events && events->IsEventPropsAvailable();
    }
    const std::vector<ObjectViewSkinSettings>* GetObjectViewSkinSettings(
        const std::string& id) const override {
        const events::GameEventsController* events = Events();
        return events ? events->GetObjectViewSkinSettings(id) : nullptr;
    }
    EventConnection OnEventPropsContentLoaded(std::function<void()> handler) override {
        events::GameEventsController* events = Events();
        // Without an events controller the handler is stored nowhere and the connection is empty.
        // A caller has to connect again once the events controller exists.
        if (!events) return {};
        return events->EventPropsContentLoaded.Connect(
            [handler = std::move(handler)](events::GameEventsController&, const std::string&) { handler(); });
    }
    EventConnection OnEventRemoved(std::function<void()> handler) override {
        events::GameEventsController* events = Events();
        if (!events) return {};
        return events->EventRemoved.Connect(
            [handler = std::move(handler)](events::GameEventsController&, const std::string&) { handler(); });
    }

private:
    events::GameEventsController* Events() const { return events::FindGameEventsController(_manager); }
    const session::GameManager& _manager;
};

// Holds a plain reference to the controller, so it must not be used once the owner has gone.
class SkinIcons final : public screens::IBuildingSkinIcons {
public:
    explicit SkinIcons(const BuildingsViewController& controller) : _controller(controller) {}
    std::optional<std::string> GetBuildingViewSkinIcon(const std::string& skinId) const override {
        return _controller.GetBuildingViewSkinIcon(skinId);
    }

private:
    const BuildingsViewController& _controller;
};

class OwnedBuildingsView final : public session::IBuildingsViewControllerBase,
                                 public IObjectViewSources,
                                 public session::IBuildingsViewHud {
public:
    // The save's groups are held: the record the controller writes stays valid as long as it.
    OwnedBuildingsView(std::shared_ptr<storage::SavePetMembers> pets, const settings::GameSettings& settings,
                       session::GameManager& manager, std::shared_ptr<storage::SaveMissionMembers> missions)
        : _pets(std::move(pets)), _missions(std::move(missions)), _services(settings), _events(manager) {
        BuildingsViewController::Triggers triggers;
        triggers.levelLoaded = &manager.OnLevelLoaded;
        // Uses the member because the parameter was moved from in the initializer list. Holding
        // the group also keeps alive the event that the controller is connected to.
        triggers.missionCompleted = &_missions->MissionCompleted;
        _controller = std::make_unique<BuildingsViewController>(_pets->BuildingsViewData().Buildings(),
                                                                settings.BuildingsViewSettings(), triggers,
                                                                _loader, _services);
        _services.SetController(_controller.get());
        screens::BuildingSkinCard::SetIcons(std::make_shared<SkinIcons>(*_controller));
    }
    // The body runs before the members are destroyed, so the cards let go of the icons while the
    // controller they refer to still exists.
    ~OwnedBuildingsView() override { screens::BuildingSkinCard::SetIcons(nullptr); }

    BuildingsViewController* BuildingsView() override { return _controller.get(); }
    bool IsAvailable() const override { return _controller->IsAvailable(); }
    bool IsAnyNewSkin() const override { return _controller->IsAnyNewSkin(); }
    void OpenSwitchScreen() override { _controller->OpenBuildingViewSwitchScreen(); }
    EventConnection OnContentLoaded(std::function<void()> handler) override {
        return _controller->ContentLoaded.Connect(
            [handler = std::move(handler)](BuildingsViewController&) { handler(); });
    }
    EventConnection OnSkinPreviewed(std::function<void()> handler) override {
        return _controller->BuildingViewSkinPreviewed.Connect(
            [handler = std::move(handler)](BuildingsViewController&, const std::string&, const std::string&) {
                handler();
            });
    }
    IObjectViewEventSkins* EventSkins() override { return &_events; }
    BuildingsViewController& Controller() { return *_controller; }

private:
    // The order matters: members are destroyed from last to first, so the controller goes before
    // the services, the loader and the save groups it refers to.
    std::shared_ptr<storage::SavePetMembers> _pets;
    std::shared_ptr<storage::SaveMissionMembers> _missions;
    RemoteContentLoader _loader;
    GameServices _services;
    // The word class is required, because the member function EventSkins hides the type's name in
    // this scope.
    class EventSkins _events;
    std::unique_ptr<BuildingsViewController> _controller;
};

class Maker final : public session::IBuildingsViewControllerMaker {
public:
    std::unique_ptr<session::IBuildingsViewControllerBase> Make(session::GameManager& manager) override {
        const settings::GameSettings* settings = settings::GameSettings::Instance();
        auto pets = storage::SaveGroup<storage::SavePetMembers>();
        auto missions = storage::SaveGroup<storage::SaveMissionMembers>();
        // All three are needed; if one is missing the result is null, and the lookups below then
        // give null as well.
        if (!settings || !pets || !missions) {
            Debug::LogError("BuildingsViewController: no settings or save; buildings keep their own look.");
            return nullptr;
        }
        return std::make_unique<OwnedBuildingsView>(std::move(pets), *settings, manager, std::move(missions));
    }
};

}  // namespace

std::shared_ptr<session::IBuildingsViewControllerMaker> MakeBuildingsViewControllerMaker() {
    return std::make_shared<Maker>();
}

BuildingsViewController* FindBuildingsViewController(const session::GameManager& manager) {
    // A dynamic_cast of null gives null, so a manager without an owner and one that keeps another
    // type end in the same answer.
    auto* owned = dynamic_cast<OwnedBuildingsView*>(manager.BuildingsViewController());
    return owned ? &owned->Controller() : nullptr;
}

// Defined here because OwnedBuildingsView can be named only in this file. The result is null
// without a game manager or without the owner.
IObjectViewSources* ObjectView::GameSources() {
    session::GameManager* manager = session::GameManager::Instance();
    return manager ? dynamic_cast<OwnedBuildingsView*>(manager->BuildingsViewController()) : nullptr;
}

// The source, the placement and the spawn flag play no part in the grant. Giving the same product
// twice grants twice, which leaves two new marks on the skin unless it is selected.
void BuildingSkinProduct::Give(Transform*, const std::string&, bool) {
    _controller.PurchaseBuildingViewSkin(_skinId, _selectPurchasedSkin);
}

}  // namespace wf::home
