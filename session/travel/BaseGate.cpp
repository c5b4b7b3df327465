/*
 * Keeps a list of the enabled gates and takes a player through a gate to another level. Gates
 * reach the game through IGateServices: the object given to SetServices, or else a built-in one
 * that forwards to content, ads, screens and the game manager. WaitForDownloadComplete settles
 * whether the content is there, BeginEnterToGate removes the player and stores a position, and
 * EnterToGate records the target level and restarts. These three do not call one another, so the
 * caller sets their order.
 */
#include "session/travel/BaseGate.h"

#include <algorithm>

#include "app/host/AppHost.h"
#include "content/service/AddressableService.h"
#include "engine/system/Log.h"
#include "services/ads/AdsService.h"
#include "session/location/Location.h"
#include "session/manager/GameManager.h"
#include "session/travel/TravelScreens.h"
#include "storage/save/GameSaveData.h"

namespace wf::session::travel {

namespace {

// The list holds plain pointers and owns no gate; OnEnable adds a gate and OnDisable takes it out.
// As a static inside a function, it is built on first use, whichever source file asks first.
std::vector<BaseGate*>& Registry() {
    static std::vector<BaseGate*> gates;
    return gates;
}

// Without an AppHost the result is null, and both content queries below then answer false.
std::shared_ptr<content::IAddressableService> ContentService() {
    return app::AppHost::Instance() ? content::AddressableService::Instance() : nullptr;
}

// The running game's side of the gates.
class GameGateServices final : public IGateServices {
public:
    // An exception from the content service is logged and turned into false, so
    // WaitForDownloadComplete refuses the trip instead of passing the exception on to the gate.
    bool IsContentKnown(const std::string& key) override {
        auto service = ContentService();
        if (!service) return false;
        try {
            return service->IsAssetExists(key);
        } catch (const std::exception& e) {
            Debug::LogError(std::string("Gate: the content service cannot answer for \"") + key +
                            "\": " + e.what());
            return false;
        }
    }
    bool IsContentDownloaded(const std::string& key) override {
        auto service = ContentService();
        if (!service) return false;
        try {
            return service->IsDownloaded(key);
        } catch (const std::exception& e) {
            Debug::LogError(std::string("Gate: the content service cannot answer for \"") + key +
                            "\": " + e.what());
            return false;
        }
    }
    void DownloadContent(const std::string& key, std::function<void(bool)> done) override {
        DownloadingScreen::Show(DownloadingScreen::Parameters{key},
                                [done = std::move(done)](DownloadingScreen::Result result) {
                                    if (done) done(result.IsDownloaded);
                                });
    }
    void RestartLevel(const GameSession::Parameters& parameters) override {
        if (GameManager* manager = GameManager::Instance()) {
            manager->RestartLevel(parameters);
            return;
        }
        Debug::LogError("Gate: no game manager runs; the level is not restarted.");
    }
    void ShowInterstitial(const std::string& placement, std::function<void()> done) override {
        std::shared_ptr<services::IAdsService> ads =
            app::AppHost::Instance() ? services::AdsService::Instance() : nullptr;
        // Without an ads service, done still runs, at once, so whatever the caller does after the
        // ad goes ahead. The impression's result is likewise ignored below.
        if (!ads) {
            if (done) done();
            return;
        }
        ads->ShowInterstitial(placement, [done = std::move(done)](const services::IAdsImpressionResult&) {
            if (done) done();
        });
    }
    void OpenIslandsMap(std::function<void()> shown, std::function<void()> closing,
                        std::function<void(const IslandsMapResult&)> result) override {
        OpenIslandsMapScreen(std::move(shown), std::move(closing), std::move(result));
    }
    void OpenTeleportScreen(const TeleportScreenParameters& parameters,
                            std::function<void(const TeleportScreenResult&)> result) override {
        TeleportScreen::Show(parameters, [result = std::move(result)](TeleportScreenResult chosen) {
            if (result) result(chosen);
        });
    }
    void CloseTeleportScreen() override { TeleportScreen::CloseOpenScreen(); }
};

std::shared_ptr<IGateServices>& InstalledServices() {
    static std::shared_ptr<IGateServices> services;
    return services;
}

}  // namespace

// This is the live list, not a copy: a gate that is enabled or disabled during a loop over it
// changes the vector and can invalidate the loop's iterators.
const std::vector<BaseGate*>& BaseGate::Instances() {
    return Registry();
}

// An installed object wins over the built-in one. Use the reference within the current call and do
// not store it, because a later SetServices can destroy the object behind it.
IGateServices& BaseGate::Services() {
    static GameGateServices game;
    if (const auto& installed = InstalledServices()) return *installed;
    return game;
}

// Passing null brings back the built-in services.
void BaseGate::SetServices(std::shared_ptr<IGateServices> services) {
    InstalledServices() = std::move(services);
}

void BaseGate::OnEnable() {
    auto& gates = Registry();
    // The search keeps a gate from being listed twice if OnEnable runs again without an OnDisable
    // in between.
    if (std::find(gates.begin(), gates.end(), this) == gates.end()) gates.push_back(this);
    // Waits for the caves' gate timer (CaveTimer) and skip zone: an exit gate hides its timer.
    if (!IsExit()) SetCaveTime();
}

void BaseGate::OnDisable() {
    auto& gates = Registry();
    gates.erase(std::remove(gates.begin(), gates.end(), this), gates.end());
}

void BaseGate::OnApplicationFocus(bool focused) {
    if (!focused || !IsActiveAndEnabled()) return;
    // Regaining focus runs the disable and enable steps again, which refreshes the cave time of a
    // gate that is not an exit. It also moves the gate to the end of Instances(), so that order is
    // not fixed.
    OnDisable();
    OnEnable();
}

void BaseGate::OnApplicationPause(bool paused) {
    if (paused || !IsActiveAndEnabled()) return;
    OnDisable();
    OnEnable();
}

void BaseGate::SetCaveTime() {
    // Without a timer on the gate the time left does not hold it shut; the timer ends at once.
    // Waits for the caves' gate timer (CaveTimer): a cave-entering gate counts GetTimeToUpdate() down
    // with its trigger hidden and arms the skip zone (SkipButtonHandler) while time is left.
}

void BaseGate::OnGateTimerEnd() {
    ResetUpdateTime();
}

void BaseGate::BeginEnterToGate(PlayerCharacter* player, Vector3 position) {
    if (player) player->Destroy();
    // The island event "island_exit" goes to the analytics context, which sends nothing for it.
    Location* location = Location::Instance();
    // A running location takes the position unless it is a battle zone, where nothing is stored,
    // not even in the save. The save is written directly just when no location exists.
    if (location) {
        if (!location->IsBattleZone()) location->SetStoredPlayerCurrentPosition(position);
    } else if (auto save = storage::GameSaveData::Instance()) {
        save->SetCurrentPosition(position);
    }
}

void BaseGate::EnterToGate(PlayerCharacter* /*player*/, Vector3 /*position*/, EnteredCallback entered) {
    // The callback runs before the level name changes, so code in it still sees the old current
    // level.
    if (entered) entered();
    const std::string target = TargetLevel();
    // The restart parameters carry no level name, so the target has to be recorded before
    // RestartLevel is called. The game manager takes it if there is one, otherwise the save does.
    if (GameManager* manager = GameManager::Instance()) {
        manager->SetCurrentLevelName(target);
    } else if (auto save = storage::GameSaveData::Instance()) {
        save->SetCurrentLocation(target);
    }
    Debug::Log(std::string(kStartLevelPrefix) + target + kStartLevelSuffix);
    GameSession::Parameters parameters;
    parameters.EnemyLevelMode = settings::EnemyLevelMode::Default;
    parameters.TransitionStyle = TransitionSplashStyle();
    parameters.GoToLevelIfNotDownloaded = false;
    Services().RestartLevel(parameters);
}

// Checks from cheapest to slowest: an empty key means nothing to fetch and gives true, an unknown
// key gives false, content already downloaded gives true, and the rest goes to DownloadContent. In
// the first three cases the callback runs before this method returns, so callers must be ready for
// that.
void BaseGate::WaitForDownloadComplete(const std::string& key, std::function<void(bool)> callback) {
    if (key.empty()) {
        if (callback) callback(true);
        return;
    }
    IGateServices& services = Services();
    if (!services.IsContentKnown(key)) {
        Debug::LogError("Gate: no content is known as \"" + key + "\"; the trip is refused.");
        if (callback) callback(false);
        return;
    }
    if (services.IsContentDownloaded(key)) {
        if (callback) callback(true);
        return;
    }
    services.DownloadContent(key, std::move(callback));
}

}  // namespace wf::session::travel
