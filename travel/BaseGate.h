#pragma once
// The gate family: a level change placed in a level scene (ship gates now; cave gates and the other gates
// derive from it the same way). A gate is started by its LevelReloadTrigger when the hero walks in, and
// every level change ends in BaseGate::EnterToGate: the current level name becomes the gate's target and
// the level restarts behind the gate's splash style.
//
// What a gate needs from outside the level (the content catalogue and downloads, the level restart, ads,
// the screens it opens) goes through IGateServices; the game's implementation is installed by default and
// tests put their own in with BaseGate::SetServices. Level ids reach content only as catalogue keys: an
// id the catalogue does not hold (a cloud save from a newer game, a hand-edited save) is refused with a
// logged error, never turned into a path or a scene name. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/text/Text.h"
#include "session/manager/GameSession.h"
#include "ui/splash/SplashTransition.h"

namespace wf::session {
class PlayerCharacter;
}  // namespace wf::session

namespace wf::session::travel {

struct IslandsMapResult;
struct TeleportScreenParameters {
    std::string Level;
    std::string Current;
};
struct TeleportScreenResult {
    // The chosen teleport's id; empty when the screen closed without a choice.
    std::string Selected;
};

class IGateServices {
public:
    virtual ~IGateServices() = default;
    // Whether the content catalogue holds the key at all.
    virtual bool IsContentKnown(const std::string& key) = 0;
    virtual bool IsContentDownloaded(const std::string& key) = 0;
    // Downloads the key through the downloading screen; done(true) once it is on the device.
    virtual void DownloadContent(const std::string& key, std::function<void(bool)> done) = 0;
    // GameManager::RestartLevel after the level name was set.
    virtual void RestartLevel(const GameSession::Parameters& parameters) = 0;
    // Shows an interstitial; done runs exactly once, also when no ad was shown.
    virtual void ShowInterstitial(const std::string& placement, std::function<void()> done) = 0;
    // Opens the islands map with the transit shadow. shown: once it is on screen; closing: when it
    // starts closing; result: with the chosen island or none.
    virtual void OpenIslandsMap(std::function<void()> shown, std::function<void()> closing,
                                std::function<void(const IslandsMapResult&)> result) = 0;
    virtual void OpenTeleportScreen(const TeleportScreenParameters& parameters,
                                    std::function<void(const TeleportScreenResult&)> result) = 0;
    // Closes the open teleport screen, if any (its result is then empty).
    virtual void CloseTeleportScreen() = 0;
};

// The zone beside a shut gate that offers to skip its cool-down (a ticket or a rewarded video): armed with
// what a skip does and its two placements, it shows its button on the hero's next enter; disarmed, it
// shows nothing. The world-space UI builds it; the gate's scene names it.
class ISkipTimerZone {
public:
    virtual ~ISkipTimerZone() = default;
    virtual void Initialize(std::function<void()> skipAction, const std::string& adsPlacement,
                            const std::string& ticketPlacement) = 0;
    virtual void Deinitialize() = 0;
};

// The countdown over a gate that is shut for a while: it counts down in real time, showing the time left in
// its text each frame, and at zero calls back and hides itself (at once, staying hidden, for no time left).
class CaveTimer : public Component {
public:
    void Initialize(float secondsLeft, std::function<void()> unlocked);
    float SecondsLeft() const;
    bool IsCounting() const { return _countdown.IsRunning(); }
    void Hide() { GetGameObject().SetActive(false); }
    // Writes the seconds as a timer text ("HH:MM:SS" from one hour on, else "MM:SS").
    void UpdateTimer(float seconds);
    Text* TimerText() const { return _timer.Get(); }
    void SetTimerText(Text* text) { _timer.Reset(text); }

protected:
    void OnEnable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine Countdown();

    Ref<Text> _timer;
    RoutineHandle _countdown;
    double _endsAt = 0;
    std::function<void()> _unlocked;

public:
    WF_SERIALIZABLE(CaveTimer, WF_FIELD(_timer))
};

class BaseGate : public Component {
public:
    using EnteredCallback = std::function<void()>;

    static constexpr const char* kStartLevelPrefix = "<color=green>Start ";
    static constexpr const char* kStartLevelSuffix = "</color>";

    // The enabled gates, in the order they were enabled.
    static const std::vector<BaseGate*>& Instances();

    // The services in use: the installed ones, else the game's.
    static IGateServices& Services();
    // Null puts the game's services back.
    static void SetServices(std::shared_ptr<IGateServices> services);

    // ---- what each gate says ----
    virtual bool SkipTimerEnable() const { return false; }
    virtual ui::SplashTransition::ViewStyle TransitionSplashStyle() const {
        return ui::SplashTransition::ViewStyle::Normal;
    }
    virtual std::string SkipPlacement() const { return {}; }
    virtual std::string SkipTicketPlacement() const { return {}; }
    virtual std::string TargetLevel() const = 0;
    virtual bool IsExit() const = 0;
    // False: the trigger enters at once and the gate waits for its content itself.
    virtual bool AutoDownload() const { return true; }
    // Seconds before the gate opens again.
    virtual float GetTimeToUpdate() const = 0;
    virtual void ResetUpdateTime() {}

    // ---- entering ----
    // The final step of every trip: entered(), the level name becomes TargetLevel, the start line is
    // logged and the level restarts with {Default, TransitionSplashStyle, false}.
    virtual void EnterToGate(PlayerCharacter* player, Vector3 position, EnteredCallback entered);
    virtual void LeaveGate(PlayerCharacter* /*player*/) {}
    // The hero (when given) goes back to its pool and, outside battle zones, the position is stored as the
    // hero's place in the level being left.
    void BeginEnterToGate(PlayerCharacter* player, Vector3 position);
    // The timer's end: the gate opens and no cool-down remains.
    virtual void OnGateTimerEnd();

    // true at once for an empty or downloaded key; false with a logged error for a key the catalogue does
    // not hold; otherwise the downloading screen's answer.
    static void WaitForDownloadComplete(const std::string& key, std::function<void(bool)> callback);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    bool WantsFrameCallbacks() const override { return false; }
    // The timer set-up of an enabled gate.
    virtual void SetCaveTime();

public:
    CaveTimer* GateTimer() const { return _gateTimer.Get(); }
    // The trigger's object shown (the gate opens) or hidden; nothing without one.
    void ShowTrigger(bool show) {
        if (_triggerObject) _triggerObject->SetActive(show);
    }
    void ShowTrigger() { ShowTrigger(true); }
    void HideTrigger() { ShowTrigger(false); }
    bool IsTriggerShown() const { return _triggerObject && _triggerObject->ActiveSelf(); }
    GameObject* TriggerObject() const { return _triggerObject.Get(); }
    void HideTimer() {
        if (_gateTimer) _gateTimer->Hide();
    }
    bool IsCaveEntering() const { return _isCaveEntering; }
    // Designer data for a gate built in code (before it enables).
    void SetGateTimer(CaveTimer* timer) { _gateTimer.Reset(timer); }
    void SetEnterToCave(bool value) { _isCaveEntering = value; }
    void SetTriggerObject(GameObject* trigger) { _triggerObject.Reset(trigger); }
    // The skip zone the scene names (a component implementing ISkipTimerZone), unless one is set here.
    void SetSkipZone(ISkipTimerZone* zone) { _skipZone = zone; }
    ISkipTimerZone* SkipZone() const;

private:
    // The countdown shown over the gate (may be empty), whether the gate leads into a cave (then its
    // trigger object is hidden while time is left) and that trigger object.
    Ref<CaveTimer> _gateTimer;
    bool _isCaveEntering = false;
    Ref<GameObject> _triggerObject;
    Ref<Component> _skipButtonHandler;
    ISkipTimerZone* _skipZone = nullptr;

public:
    WF_SERIALIZABLE(BaseGate, WF_FIELD(_gateTimer), WF_FIELD(_isCaveEntering), WF_FIELD(_triggerObject),
                    WF_FIELD(_skipButtonHandler))
};

}  // namespace wf::session::travel
