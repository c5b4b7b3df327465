#pragma once
// The world's trigger zones that open the progression screens while the hero stands in them: the upgrade
// zone (the island's upgrade types), the market and black-market zones (the sell shop; the market only
// once the save's multi-converter switch is on, unless the zone forces it), the gem exchange zone, the
// shell exchange zone (its resource types and caption; also behind the multi-converter switch) and the
// resource exchanger's zone with its floating button, the trade port's upgrade zone and the equipment
// upgrade zone (the merge screen). Each closes its
// screen when the hero walks out. A screen's scene loads over frames, during which the screen is not open
// yet: a second enter then starts no second copy, and walking out closes the screen as soon as it has
// opened. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "economy/harvest/ResourceCollector.h"
#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"
#include "scene/triggers/BehaviourTrigger.h"
#include "session/player/PlayerCharacter.h"
#include "session/scheduler/GameSessionAction.h"
#include "settings/SettingsEnums.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::progression {
class ResourceExchangerButton;
class TradePortUpgradeScreen;
}  // namespace wf::progression

namespace wf::screens {
class ItemsUpgradeScreen;
}

namespace wf::worldui {

// The screen one zone opens: whether its copy is loading, and whether the hero left meanwhile. The state
// is shared with the screen's callbacks, which may run after the zone is gone.
class ZoneScreen {
public:
    // Shows the screen unless this zone's copy is loading or (unless evenWhenOpen) one is open; an enter
    // while it loads takes back a leave.
    template <class TScreen>
    void Open(typename TScreen::Parameters parameters, bool evenWhenOpen = false);
    // Closes the open screen, and the loading one as soon as it has opened.
    template <class TScreen>
    void Close();
    bool Loading() const { return _state->loading; }

private:
    struct State {
        bool loading = false;
        bool closeWhenShown = false;
    };
    std::shared_ptr<State> _state = std::make_shared<State>();
};

template <class TScreen>
void ZoneScreen::Open(typename TScreen::Parameters parameters, bool evenWhenOpen) {
    if (_state->loading) {
        _state->closeWhenShown = false;
        return;
    }
    if (!evenWhenOpen && ui::UIScreenLayout::FindScreen<TScreen>()) return;
    _state->loading = true;
    std::shared_ptr<State> state = _state;
    TScreen::Show(
        std::move(parameters),
        [state](typename TScreen::Result) {
            // Closed, or its scene failed to load: the zone may open it again.
            state->loading = false;
            state->closeWhenShown = false;
        },
        false, {},
        [state](TScreen& screen) {
            state->loading = false;
            if (state->closeWhenShown) {
                state->closeWhenShown = false;
                screen.Close();
            }
        });
}

template <class TScreen>
void ZoneScreen::Close() {
    if (TScreen* screen = ui::UIScreenLayout::FindScreen<TScreen>()) screen->Close();
    if (_state->loading) _state->closeWhenShown = true;
}

class UpgradeScreenTrigger : public scene::BehaviourTrigger<session::PlayerCharacter> {
protected:
    void OnBeginInteraction(session::PlayerCharacter& hero) override;
    void OnEndInteraction(session::PlayerCharacter& hero) override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    ZoneScreen _screen;

public:
    WF_SERIALIZABLE(UpgradeScreenTrigger)
};

class ShopScreenTrigger : public scene::BehaviourTrigger<session::PlayerCharacter> {
protected:
    void OnBeginInteraction(session::PlayerCharacter& hero) override;
    void OnEndInteraction(session::PlayerCharacter& hero) override;
    bool WantsFrameCallbacks() const override { return false; }
    virtual bool IsBlackMarket() const { return false; }

    bool _forceMultyConverter = false;

private:
    ZoneScreen _screen;

public:
    WF_SERIALIZABLE(ShopScreenTrigger, WF_FIELD(_forceMultyConverter))
};

class BlackMarketScreenTrigger : public ShopScreenTrigger {
protected:
    bool IsBlackMarket() const override { return true; }

public:
    WF_SERIALIZABLE_DERIVED(BlackMarketScreenTrigger, ShopScreenTrigger)
};

class ExchangeScreenTrigger : public scene::BehaviourTrigger<session::PlayerCharacter> {
protected:
    void OnBeginInteraction(session::PlayerCharacter& hero) override;
    void OnEndInteraction(session::PlayerCharacter& hero) override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::vector<settings::ResourceType> _resourceTypes;
    settings::ResourceType _resourceTypeToConvert = settings::ResourceType::None;
    ZoneScreen _screen;

public:
    WF_SERIALIZABLE(ExchangeScreenTrigger, WF_FIELD(_resourceTypes), WF_FIELD(_resourceTypeToConvert))
};

class ChangeScreenTrigger : public scene::BehaviourTrigger<session::PlayerCharacter> {
protected:
    void OnBeginInteraction(session::PlayerCharacter& hero) override;
    void OnEndInteraction(session::PlayerCharacter& hero) override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::vector<settings::ResourceType> _resourceTypes{settings::ResourceType::Shell};
    settings::ResourceType _resourceTypeToConvert = settings::ResourceType::None;
    std::string _captionText = "change_shells_key";
    bool _forceMultyConverter = false;
    ZoneScreen _screen;

public:
    WF_SERIALIZABLE(ChangeScreenTrigger, WF_FIELD(_resourceTypes), WF_FIELD(_resourceTypeToConvert),
                    WF_FIELD(_captionText), WF_FIELD(_forceMultyConverter))
};

// A zone that shows its screen with the screen's default parameters while the hero stands in it.
template <class TScreen>
class DefaultScreenZoneTrigger : public scene::BehaviourTrigger<session::PlayerCharacter> {
protected:
    void OnBeginInteraction(session::PlayerCharacter& hero) override;
    void OnEndInteraction(session::PlayerCharacter& hero) override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    ZoneScreen _screen;
};

// The trade port's upgrade zone: the ships' screen while the hero stands in it.
class TradePortUpgradeScreenTrigger : public DefaultScreenZoneTrigger<progression::TradePortUpgradeScreen> {
public:
    WF_SERIALIZABLE(TradePortUpgradeScreenTrigger)
};

// The equipment upgrade zone: the merge screen while the hero stands in it.
class UpgradeEquipmentScreenTrigger : public DefaultScreenZoneTrigger<screens::ItemsUpgradeScreen> {
public:
    WF_SERIALIZABLE(UpgradeEquipmentScreenTrigger)
};

// The home's upgrade corner: a zone with no behaviour of its own, which the home's designers place.
class UpgradeHomeScteenTrigger : public economy::ResourceCollectorTrigger {
protected:
    bool WantsFrameCallbacks() const override { return false; }

public:
    WF_SERIALIZABLE_BASES(UpgradeHomeScteenTrigger, economy::ResourceCollectorTrigger)
};

// The exchanger's zone: while the exchanger is available (enabled, its mission done) the hero walking in
// opens the screen and gets the floating button over the anchor; walking out closes both.
//
// The first time the exchanger is available (when play starts, or when its mission is completed during
// play) the trader arrives in a cut-scene queued on the level-start queue: the HUD hides, the trader walks
// from the start to the end walk point ("WaterWalk") while the camera follows, speaks three chat lines,
// shows up again at his stand and gives the start gift of the universal resource (forced past the bag's
// capacity, under "ResourceExchangerOpened"). The opened flag is saved, so later loads show the stand at
// once.
class ResourceExchangerTrigger : public scene::BehaviourTrigger<session::PlayerCharacter> {
public:
    static constexpr float kSchedulerOffDelay = 5.0f;
    static constexpr float kWalkSpeed = 1.2f;
    static constexpr const char* kGiftPlacement = "ResourceExchangerOpened";

    bool IsResourceExchangeAvailable() const;
    static bool IsOpened();
    progression::ResourceExchangerButton* Button() const;
    bool IsStandShown() const { return _standShown; }
    bool IsCutScenePlaying() const { return _cutSceneRoutine.IsRunning(); }

    // Queues the arrival cut-scene on the play session.
    void ExecuteCutsceneAction();
    // Plays the arrival cut-scene; the callback runs at its end.
    void ShowCutScene(std::function<void()> callback);
    void SetExchangerIsActive(bool isActive);
    void AddKtulhuCoinStartCount();
    void OnMissionCompleted(const std::string& missionId);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnBeginInteraction(session::PlayerCharacter& hero) override;
    void OnEndInteraction(session::PlayerCharacter& hero) override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine CutScene(std::function<void()> callback);
    void OnRunning();
    void ShowUI(float value);
    void GiveCameraBack();

    Ref<Transform> _anchor;
    Ref<Transform> _viewBase;
    Ref<Transform> _triggerRing;
    Ref<Collider> _collider;
    Ref<GameObject> _navMeshObstacle;
    Ref<Transform> _character;
    Ref<Animator> _characterAnimator;
    Ref<Transform> _startWalkPoint;
    Ref<Transform> _endWalkPoint;
    Ref<Component> _walkCameraTarget;
    Ref<Component> _finalCameraTarget;

    Ref<Component> _resourceExchangerButton;
    ZoneScreen _screen;
    Ref<Component> _originCameraTarget;
    RoutineHandle _cutSceneRoutine;
    bool _standShown = true;
    EventConnection _missionCompleted;
    EventConnection _running;

public:
    WF_SERIALIZABLE(ResourceExchangerTrigger, WF_FIELD(_anchor), WF_FIELD(_viewBase), WF_FIELD(_triggerRing),
                    WF_FIELD(_collider), WF_FIELD(_navMeshObstacle), WF_FIELD(_character),
                    WF_FIELD(_characterAnimator), WF_FIELD(_startWalkPoint), WF_FIELD(_endWalkPoint),
                    WF_FIELD(_walkCameraTarget), WF_FIELD(_finalCameraTarget))
};

// The exchanger trader's arrival, waiting in the level-start queue; at most one waits. A trader gone before
// its turn completes the action at once.
class ResourceExchangerCutsceneAction : public session::GameSessionAction {
public:
    explicit ResourceExchangerCutsceneAction(ResourceExchangerTrigger& trigger);
    session::GameSessionActionType Type() const override {
        return session::GameSessionActionType::ResourceExchangerCutscene;
    }
    void Execute() override;

private:
    Ref<ResourceExchangerTrigger> _trigger;
    // The cut-scene may outlive the queue that ran this action: its end must not reach a gone action.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace wf::worldui
