/*
 * Keeps a gate working inside its level: while enabled it stands in a shared registry and may be
 * shut behind a countdown, and at the end of a trip it switches the level name and restarts the
 * level. Enabling an entrance hands the remaining seconds to CaveTimer, whose end, or a skip,
 * comes back through OnGateTimerEnd to open the trigger. Calls that leave the level go through
 * Services(), which picks the installed services or else the ones built over the running game.
 * WaitForDownloadComplete settles whether content is on the device; EnterToGate does not ask that
 * itself.
 */
#include "travel/BaseGate.h"

#include <algorithm>

#include "app/host/AppHost.h"
#include "content/service/AddressableService.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "scene/helpers/Helpers.h"
#include "services/ads/AdsService.h"
#include "session/location/Location.h"
#include "session/manager/GameManager.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveLocationMembers.h"
#include "travel/TeleportScreen.h"
#include "travel/TravelScreens.h"

namespace wf::session::travel {

namespace {

// Holds plain pointers without owning them: OnEnable adds a gate and OnDisable must take it out
// before it dies. Being a function static, the list exists by its first use, whatever the start-up
// order.
std::vector<BaseGate*>& Registry() {
    static std::vector<BaseGate*> gates;
    return gates;
}

// The host is asked first, so without a running host the content singleton is not touched and the
// caller gets null.
std::shared_ptr<content::IAddressableService> ContentService() {
    return app::AppHost::Instance() ? content::AddressableService::Instance() : nullptr;
}

// The running game's side of the gates.
class GameGateServices final : public IGateServices {
public:
    bool IsContentKnown(const std::string& key) override {
        return Ask(key, [&key](content::IAddressableService& service) { return service.IsAssetExists(key); });
    }
    bool IsContentDownloaded(const std::string& key) override {
        return Ask(key, [&key](content::IAddressableService& service) { return service.IsDownloaded(key); });
    }
    void DownloadContent(const std::string& key, std::function<void(bool)> done) override {
        DownloadingScreen::Show(DownloadingScreen::Parameters{key, std::nullopt},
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
    // The trip goes on whatever became of the ad: its result is dropped, and without an ads
    // service done runs at once, inside this call.
    void ShowInterstitial(const std::string& placement, std::function<void()> done) override {
        std::shared_ptr<services::IAdsService> ads =
            app::AppHost::Instance() ? services::AdsService::Instance() : nullptr;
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

private:
    // A question to the content service; no (logged when it fails) without a running service.
    static bool Ask(const std::string& key,
                    const std::function<bool(content::IAddressableService&)>& question) {
        // The shared pointer is held in a local, so the service stays alive while the question
        // runs.
        auto service = ContentService();
        if (!service) return false;
        try {
            return question(*service);
        } catch (const std::exception& e) {
            Debug::LogError("Gate: the content service cannot answer for \"" + key + "\": " + e.what());
            return false;
        }
    }
};

std::shared_ptr<IGateServices>& InstalledServices() {
    static std::shared_ptr<IGateServices> services;
    return services;
}

}  // namespace

// This is the live list, not a copy: enabling or disabling a gate while looping over it
// invalidates the loop's iterators, so copy it first if the loop can do that.
const std::vector<BaseGate*>& BaseGate::Instances() {
    return Registry();
}

// The reference may point into the installed object, so do not keep it across a SetServices call,
// which can destroy that object.
IGateServices& BaseGate::Services() {
    static GameGateServices game;
    if (const auto& installed = InstalledServices()) return *installed;
    return game;
}

void BaseGate::SetServices(std::shared_ptr<IGateServices> services) {
    InstalledServices() = std::move(services);
}

void BaseGate::OnEnable() {
    auto& gates = Registry();
    // The search keeps a gate from being listed twice when OnEnable runs again without an
    // OnDisable between.
    if (std::find(gates.begin(), gates.end(), this) == gates.end()) gates.push_back(this);
    // An exit has no cool-down: its timer is hidden, and neither its trigger nor its update time
    // is touched.
    if (IsExit()) {
        if (_gateTimer) _gateTimer->Hide();
        return;
    }
    SetCaveTime();
}

void BaseGate::OnDisable() {
    auto& gates = Registry();
    gates.erase(std::remove(gates.begin(), gates.end(), this), gates.end());
}

// Coming back to the game re-runs the enabling, so the time left is read afresh from
// GetTimeToUpdate instead of trusting the old countdown. Both calls are virtual, so a derived
// gate's overrides run too. As a side effect the gate moves to the end of Instances().
void BaseGate::OnApplicationFocus(bool focused) {
    if (!focused || !IsActiveAndEnabled()) return;
    OnDisable();
    OnEnable();
}

void BaseGate::OnApplicationPause(bool paused) {
    if (paused || !IsActiveAndEnabled()) return;
    OnDisable();
    OnEnable();
}

void BaseGate::SetCaveTime() {
    if (!_gateTimer) return;
    // Only a gate leading into a cave can be shut, and a time already past counts as none: -5
    // becomes 0, while 90 hides the trigger and starts a 90-second countdown.
    const float seconds = _isCaveEntering ? std::max(0.0f, GetTimeToUpdate()) : 0.0f;
    if (_isCaveEntering && seconds > 0) HideTrigger();
    // The callbacks below can outlive the gate, so they hold a Ref and check it instead of using
    // this.
    Ref<BaseGate> self(this);
    if (ISkipTimerZone* zone = SkipZone(); zone && SkipTimerEnable()) {
        // A skip ends the timer as its running out would.
        if (seconds > 0)
            zone->Initialize(
                [self] {
                    if (self) self->OnGateTimerEnd();
                },
                SkipPlacement(), SkipTicketPlacement());
        else
            zone->Deinitialize();
    }
    // Comes last because with 0 seconds it calls OnGateTimerEnd before returning, which shows the
    // trigger, resets the update time and hides the timer. The zone must already be set up by
    // then, since that call also disarms it.
    _gateTimer->Initialize(seconds, [self] {
        if (self) self->OnGateTimerEnd();
    });
}

ISkipTimerZone* BaseGate::SkipZone() const {
    // A zone set in code wins over the one named by the scene. It is a raw pointer that the gate
    // does not own.
    if (_skipZone) return _skipZone;
    return ComponentAs<ISkipTimerZone>(_skipButtonHandler.Get());
}

// Reached from the timer's end, from a skip and straight from SetCaveTime when no time is left, so
// each part is checked for presence and must stand being run on a gate that is already open.
void BaseGate::OnGateTimerEnd() {
    if (ISkipTimerZone* zone = SkipZone()) zone->Deinitialize();
    if (_triggerObject) _triggerObject->SetActive(true);
    ResetUpdateTime();
    if (_gateTimer) _gateTimer->Hide();
}

// ---- the countdown ----

void CaveTimer::Initialize(float secondsLeft, std::function<void()> unlocked) {
    // A running countdown is stopped first, so a second Initialize replaces the first and the
    // earlier callback is dropped without being called.
    if (_countdown.IsRunning()) StopRoutine(_countdown);
    _countdown = RoutineHandle();
    _unlocked = nullptr;
    // The end is kept as a point in real time, not as a remainder. Started at 100 s with 30 left
    // it ends at 130, and time spent inactive counts as well.
    _endsAt = Time::RealtimeSinceStartup();
    if (secondsLeft <= 0) {
        if (unlocked) unlocked();
        return;
    }
    _endsAt += secondsLeft;
    _unlocked = std::move(unlocked);
    GetGameObject().SetActive(true);
    // Counting starts once the timer is in an active hierarchy (its gate may be enabling it just now).
    if (GetGameObject().ActiveInHierarchy()) OnEnable();
}

void CaveTimer::OnEnable() {
    // A pending callback is the mark of unfinished counting, so enabling an idle timer starts
    // nothing.
    if (!_unlocked || _countdown.IsRunning()) return;
    _countdown = StartRoutine(Countdown());
}

float CaveTimer::SecondsLeft() const {
    return static_cast<float>(std::max(0.0, _endsAt - Time::RealtimeSinceStartup()));
}

void CaveTimer::UpdateTimer(float seconds) {
    if (Text* text = _timer.Get()) scene::Helpers::SetTimerText(*text, TimeSpan::FromSeconds(seconds));
}

Routine CaveTimer::Countdown() {
    while (Time::RealtimeSinceStartup() < _endsAt) {
        UpdateTimer(SecondsLeft());
        co_await NextFrame{};
    }
    // The handle and callback are cleared before the call, so the callback may Initialize this
    // timer again without stopping the routine it is running in. The Ref then tells whether the
    // timer survived the callback.
    _countdown = RoutineHandle();
    std::function<void()> unlocked = std::move(_unlocked);
    _unlocked = nullptr;
    Ref<CaveTimer> self(this);
    if (unlocked) unlocked();
    if (self) Hide();
}

void BaseGate::BeginEnterToGate(PlayerCharacter* player, Vector3 position) {
    if (player) player->Destroy();
    // The island event "island_exit" goes to the analytics context, which sends nothing for it.
    Location* location = Location::Instance();
    // In a battle zone nothing is stored, not even through the save: that branch serves only when
    // no Location exists.
    if (location) {
        if (!location->IsBattleZone()) location->SetStoredPlayerCurrentPosition(position);
    } else if (auto save = storage::SaveGroup<storage::SaveLocationMembers>()) {
        save->SetCurrentPosition(position);
    }
}

void BaseGate::EnterToGate(PlayerCharacter* /*player*/, Vector3 /*position*/, EnteredCallback entered) {
    // Runs before the target is read and the restart begins, so the caller's work is done while
    // the old level is still current.
    if (entered) entered();
    const std::string target = TargetLevel();
    // The name has to be in place before RestartLevel. Without a manager it goes to the save, and
    // the game's own services then log an error instead of restarting.
    if (GameManager* manager = GameManager::Instance()) {
        manager->SetCurrentLevelName(target);
    } else if (auto save = storage::SaveGroup<storage::SaveLocationMembers>()) {
        save->SetCurrentLocation(target);
    }
    Debug::Log(std::string(kStartLevelPrefix) + target + kStartLevelSuffix);
    GameSession::Parameters parameters;
    parameters.EnemyLevelMode = settings::EnemyLevelMode::Default;
    parameters.TransitionStyle = TransitionSplashStyle();
    parameters.GoToLevelIfNotDownloaded = false;
    Services().RestartLevel(parameters);
}

void BaseGate::WaitForDownloadComplete(const std::string& key, std::function<void(bool)> callback) {
    if (key.empty()) {
        if (callback) callback(true);
        return;
    }
    // The order matters: an unknown key is refused before any download is tried. Since the game's
    // services answer no when content cannot be asked, a missing content service also ends here
    // with false.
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

WF_COMPONENT(wf::session::travel::CaveTimer, "CaveTimer");
