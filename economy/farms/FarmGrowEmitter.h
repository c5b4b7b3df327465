#pragma once
// A timed farm plot: paying its planting purchase starts a growth timer kept in the save (so it runs on
// while the game is closed); a bar, the time left and the growth stages show it growing, and once the timer
// completes the farm tree is shown and can be harvested. Cutting the tree to the end un-buys the purchase,
// so the plot must be paid and planted again.

#include <string>
#include <vector>

#include "economy/farms/IGrowSkipControl.h"
#include "economy/harvest/EmitterVariants.h"
#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "economy/receivers/ReceiverVariants.h"
#include "engine/core/Event.h"
#include "engine/core/TimeSpan.h"
#include "engine/render/Renderer.h"
#include "engine/ui/text/Text.h"
#include "scene/registries/ZoneElement.h"
#include "ui/hud/ResourceReviveTimer.h"

namespace wf::storage {
class ResourceMineContainer;
}

namespace wf::economy {

class FarmGrowEmitter : public scene::ZoneElement<FarmGrowEmitter> {
public:
    static constexpr const char* kDefaultContainerId = "WonderTree_01";
    static constexpr const char* kSettingsNotFound = "<color=cyan> Settings not found ! </color>";
    static constexpr float kDefaultGrowingSeconds = 300.0f;
    static constexpr float kStageStepSeconds = 0.15f;
    static constexpr float kPlantGrowSeconds = 0.33f;
    static constexpr float kHarvestResetDelay = 0.1f;

    // Raised when a plot is planted by the player (not by a plot that starts ready).
    static Event<FarmGrowEmitter&>& OnPlantedReady();
    // Raised when a tracked growth completes.
    static Event<FarmGrowEmitter&>& OnEmitterReady();

    FarmTreeResourceEmitter* MainResourceEmitter() const { return _unlockOnTimerComplete.Get(); }
    bool IsLockerEmpty() const;
    bool IsTimerReady() const;
    bool PlantIsReady() const { return IsTimerReady() && !IsLockerEmpty(); }
    bool IsSkipTimeAvailable() const { return !IsTimerReady() && !IsLockerEmpty(); }
    TimeSpan TimeLeft() const;
    // The growth stage shown (-1 before the first).
    int PrevState() const { return _prevState; }
    // The growth stage of a progress over n stages: (n - 1) x p, halves to the even neighbour.
    static int StageOf(float progress, int stages);

    // Completes the timer when a ticket was used or a rewarded video watched; otherwise nothing.
    void SkipTimer(bool isTicketUsed, bool isRewardedVideoWatched);

    // Designer data for objects built in code (before they enable).
    void SetContainerId(std::string id) { _resourceMineContainerId = std::move(id); }
    void SetIsStartReady(bool value) { _isStartReady = value; }
    void SetLockingPurchase(UnlockableByResource* purchase) { _lockingPurchase.Reset(purchase); }
    void SetReceiver(LimitedResourceReceiver* receiver) { _lockingPurchaseResourceReceiver.Reset(receiver); }
    // The planting purchase: full means planted.
    LimitedResourceReceiver* Receiver() const { return _lockingPurchaseResourceReceiver.Get(); }
    void SetTree(FarmTreeResourceEmitter* tree) { _unlockOnTimerComplete.Reset(tree); }
    void SetRoots(GameObject* plant, GameObject* growing, GameObject* seedBasement, GameObject* timerCanvas);
    void SetGrowingStates(std::vector<Renderer*> states);
    void SetTimer(ui::ResourceReviveTimer* timer, Text* text);
    // The zone offering the skip (a component implementing IGrowSkipControl; anything else is ignored).
    void SetSkipGrowButtonHandler(Component* handler) { _skipGrowButtonHandler.Reset(handler); }
    IGrowSkipControl* SkipGrowButtonHandler() const;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    storage::ResourceMineContainer* Container() const;
    void InitializeFarm();
    void ResetGrowingStates();
    void OnPlanted();
    void OnCollected();
    void StartGrowing();
    void StopGrowing();
    Routine GrowRoutine();
    void UpdateGrowingState(float progress);
    void MakeReady(bool tracked);
    void UpdateVisibility();
    static void Show(GameObject* object, bool active);

    std::string _resourceMineContainerId = kDefaultContainerId;
    bool _isStartReady = false;
    Ref<UnlockableByResource> _lockingPurchase;
    Ref<LimitedResourceReceiver> _lockingPurchaseResourceReceiver;
    Ref<FarmTreeResourceEmitter> _unlockOnTimerComplete;
    Ref<GameObject> _plantRoot;
    Ref<GameObject> _growingRoot;
    std::vector<Ref<Renderer>> _growingStates;
    Ref<ui::ResourceReviveTimer> _reviveTimer;
    Ref<Text> _reviveTimerText;
    Ref<GameObject> _seedBasement;
    Ref<GameObject> _timerCanvasRoot;
    Ref<Component> _skipGrowButtonHandler;

    RoutineHandle _grothRoutine;
    int _prevState = -1;
    bool _isFirstRunPurchase = false;
    bool _started = false;
    EventConnection _collected;
    EventConnection _full;
    EventConnection _empty;

public:
    WF_SERIALIZABLE_DERIVED(FarmGrowEmitter, scene::ZoneElement<FarmGrowEmitter>,
                            WF_FIELD(_resourceMineContainerId), WF_FIELD(_isStartReady),
                            WF_FIELD(_lockingPurchase), WF_FIELD(_lockingPurchaseResourceReceiver),
                            WF_FIELD(_unlockOnTimerComplete), WF_FIELD(_plantRoot), WF_FIELD(_growingRoot),
                            WF_FIELD(_growingStates), WF_FIELD(_reviveTimer), WF_FIELD(_reviveTimerText),
                            WF_FIELD(_seedBasement), WF_FIELD(_timerCanvasRoot),
                            WF_FIELD(_skipGrowButtonHandler))
};

}  // namespace wf::economy
