/*
 * Runs a farm plot from planting to harvest on a timer kept in the save. Filling the locking
 * receiver leads to OnPlanted, which zeroes the timer and starts GrowRoutine; each frame the
 * routine updates the bar, the text and the growth stage until the timer reaches the interval, and
 * then MakeReady shows the plant. Collecting the crop gives the purchase back after a delay, which
 * frees the plot for the next planting. Start has to set the interval before any of this, so
 * OnPlanted ignores calls until _started is set.
 */
#include "economy/farms/FarmGrowEmitter.h"

#include <algorithm>
#include <cmath>

#include "app/lark/TimeSpanExtensions.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "settings/GameSettings.h"
#include "settings/ResourceEmitterParameters.h"
#include "storage/save/ResourcePairs.h"
#include "storage/save/SaveFarmMembers.h"
#include "storage/save/SaveGroups.h"

namespace wf::economy {

// One event serves all plots and is created on first use; listeners tell the plots apart by the
// argument.
Event<FarmGrowEmitter&>& FarmGrowEmitter::OnPlantedReady() {
    static Event<FarmGrowEmitter&> event;
    return event;
}

Event<FarmGrowEmitter&>& FarmGrowEmitter::OnEmitterReady() {
    static Event<FarmGrowEmitter&> event;
    return event;
}

void FarmGrowEmitter::SetRoots(GameObject* plant, GameObject* growing, GameObject* seedBasement,
                               GameObject* timerCanvas) {
    _plantRoot.Reset(plant);
    _growingRoot.Reset(growing);
    _seedBasement.Reset(seedBasement);
    _timerCanvasRoot.Reset(timerCanvas);
}

// The order given is the order of growth, as StageOf yields an index into this list. _prevState
// indexes it too and is not reset here, so set the states before growth begins.
void FarmGrowEmitter::SetGrowingStates(std::vector<Renderer*> states) {
    _growingStates.clear();
    for (Renderer* state : states) _growingStates.emplace_back(state);
}

void FarmGrowEmitter::SetTimer(ui::ResourceReviveTimer* timer, Text* text) {
    _reviveTimer.Reset(timer);
    _reviveTimerText.Reset(text);
}

// Null without a save, so callers check it. The methods here ask for the container again when they
// need it instead of storing the pointer in a field.
storage::ResourceMineContainer* FarmGrowEmitter::Container() const {
    auto save = storage::SaveGroup<storage::SaveFarmMembers>();
    if (!save) return nullptr;
    return &save->GetResourceMineContainer(_resourceMineContainerId);
}

// A plot without a receiver counts as empty, so InitializeFarm does not resume growth on it.
bool FarmGrowEmitter::IsLockerEmpty() const {
    LimitedResourceReceiver* receiver = _lockingPurchaseResourceReceiver.Get();
    return !receiver || !receiver->IsFull();
}

// The timer counts up to the interval. With both still at zero this would already be true, which
// is why Start sets the interval before InitializeFarm asks.
bool FarmGrowEmitter::IsTimerReady() const {
    const storage::ResourceMineContainer* container = Container();
    return container && container->Timer() >= container->Interval();
}

// Both values are in seconds: an interval of 300 with the timer at 120 leaves 180. Past the
// interval the result is negative.
TimeSpan FarmGrowEmitter::TimeLeft() const {
    const storage::ResourceMineContainer* container = Container();
    if (!container) return TimeSpan();
    return TimeSpan::FromSeconds(static_cast<double>(container->Interval() - container->Timer()));
}

// Spreads the progress over the stage indices. With 4 stages, 0.4 gives 1.2 and so stage 1, and
// 0.9 gives 2.7 and so stage 3. With 6 stages, 0.5 gives 2.5, which goes to 2 and not 3. The first
// and last stages therefore cover about half as much progress as the others.
int FarmGrowEmitter::StageOf(float progress, int stages) {
    if (stages <= 0) return 0;
    const float value = static_cast<float>(stages - 1) * progress;
    float rounded = std::round(value);
    // Halves go to the even neighbour.
    if (std::fabs(value - std::trunc(value)) == 0.5f) rounded = 2.0f * std::round(value / 2.0f);
    return std::clamp(static_cast<int>(rounded), 0, stages - 1);
}

IGrowSkipControl* FarmGrowEmitter::SkipGrowButtonHandler() const {
    return dynamic_cast<IGrowSkipControl*>(_skipGrowButtonHandler.Get());
}

void FarmGrowEmitter::Start() {
    FarmTreeResourceEmitter* tree = MainResourceEmitter();
    const settings::SpecialResourceEmitterSettings* record = nullptr;
    if (const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
        gameSettings && tree)
        for (const settings::SpecialResourceEmitterSettings& candidate :
             gameSettings->GetSpecialResourceEmitterSettings())
            if (candidate.ResourceType() == tree->ResourceType()) {
                // The first record for the tree's resource type wins; record stays null without
                // settings, a tree or a match, and the default growing time then applies.
                record = &candidate;
                break;
            }
    if (record)
        tree->ApplySettings(record);
    else
        Debug::Log(kSettingsNotFound);
    if (IGrowSkipControl* skip = SkipGrowButtonHandler()) skip->Initialize(this);

    storage::ResourceMineContainer* container = Container();
    if (!container) {
        Debug::LogError("Farm plot '" + GetGameObject().Name() + "' has no save for its timer");
        return;
    }
    bool fresh = false;
    // An interval that was never set marks a plot new to this save, whose purchase is cleared
    // before it begins.
    if (container->Interval() <= 0) {
        if (LimitedResourceReceiver* receiver = _lockingPurchaseResourceReceiver.Get())
            receiver->UnPurchase();
        fresh = true;
    }
    // Written on each start, so a changed growing time also reaches existing saves: 5 minutes
    // become 300 seconds.
    container->SetInterval(record ? static_cast<float>(record->GrowingTimeMinutes()) * 60.0f
                                  : kDefaultGrowingSeconds);
    _started = true;
    InitializeFarm();

    // A new plot marked as ready from the start is bought and ripened at once, with neither static
    // event raised by this code.
    if (fresh && _isStartReady) {
        _isFirstRunPurchase = true;
        if (LimitedResourceReceiver* receiver = _lockingPurchaseResourceReceiver.Get())
            receiver->ForcePurchase();
        container = Container();
        // Must follow the purchase, because OnPlanted sets the timer back to zero when the
        // receiver reports full.
        container->UpdateLastIterationTime(container->Interval());
        // OnPlanted clears the flag as well; clearing it here covers a purchase that did not reach
        // it.
        _isFirstRunPurchase = false;
        MakeReady(false);
    }
}

void FarmGrowEmitter::OnEnable() {
    ZoneElement::OnEnable();
    if (FarmTreeResourceEmitter* tree = MainResourceEmitter())
        _collected =
            tree->Collected.Connect([this](BaseResourceEmitter&, ResourceCollector&) { OnCollected(); });
    if (LimitedResourceReceiver* receiver = _lockingPurchaseResourceReceiver.Get()) {
        _full = receiver->Full.Connect([this] { OnPlanted(); });
        // An emptied purchase changes nothing here: the harvest has already shown the empty plot.
        _empty = receiver->Empty.Connect([] {});
    }
}

void FarmGrowEmitter::OnDisable() {
    ZoneElement::OnDisable();
    _collected = {};
    _full = {};
    _empty = {};
}

// The stage and harvest sequences carry this transform as their id, so one call ends them. The
// harvest callback captures this and must not run after the plot is gone.
void FarmGrowEmitter::OnDestroy() {
    StopAllRoutines();
    Tweening::Kill(&GetTransform());
}

// Restores the plot from the save: a planted crop with time left grows on, and a ripe one is made
// ready and announced. Otherwise the plot stays as it is, with its stages and timer hidden.
void FarmGrowEmitter::InitializeFarm() {
    ResetGrowingStates();
    Show(_timerCanvasRoot.Get(), false);
    if (!IsTimerReady() && !IsLockerEmpty()) {
        StartGrowing();
        UpdateVisibility();
    } else if (PlantIsReady()) {
        StopGrowing();
        MakeReady(true);
    }
}

void FarmGrowEmitter::ResetGrowingStates() {
    for (const Ref<Renderer>& state : _growingStates)
        if (Renderer* renderer = state.Get()) renderer->GetTransform().SetLocalScale(Vector3::zero);
    // -1 stands for no stage shown, so the next update grows a stage in without shrinking another.
    _prevState = -1;
}

void FarmGrowEmitter::OnPlanted() {
    if (!_started) return;
    ResetGrowingStates();
    // The timer goes back to zero before the routine starts, or a leftover full timer would end
    // the new growth at once.
    if (storage::ResourceMineContainer* container = Container()) container->UpdateLastIterationTime(0);
    StartGrowing();
    UpdateVisibility();
    if (!_isFirstRunPurchase) OnPlantedReady().Invoke(*this);
    _isFirstRunPurchase = false;
}

void FarmGrowEmitter::StartGrowing() {
    // Ends any earlier routine first, so two never drive the same bar and stages.
    StopGrowing();
    _grothRoutine = StartRoutine(GrowRoutine());
}

void FarmGrowEmitter::StopGrowing() {
    if (_grothRoutine.IsRunning()) StopRoutine(_grothRoutine);
    _grothRoutine = {};
}

Routine FarmGrowEmitter::GrowRoutine() {
    Show(_timerCanvasRoot.Get(), true);
    while (true) {
        const storage::ResourceMineContainer* container = Container();
        if (!container) co_return;
        const float interval = container->Interval();
        const float timer = container->Timer();
        if (timer >= interval) {
            // The routine ends here, so making ready must not stop it from inside.
            _grothRoutine = {};
            MakeReady(true);
            co_return;
        }
        const TimeSpan left = TimeLeft();
        // With an interval of 300 and 75 seconds left this is 225 / 300 = 0.75. The zero case has
        // already left through the ready check, so the division holds.
        const float progress =
            std::clamp((interval - static_cast<float>(left.TotalSeconds())) / interval, 0.0f, 1.0f);
        if (ui::ResourceReviveTimer* bar = _reviveTimer.Get()) bar->SetProgress(progress);
        if (Text* text = _reviveTimerText.Get()) text->SetText(lark::ToMMSS(left));
        UpdateGrowingState(progress);
        co_await NextFrame{};
    }
}

void FarmGrowEmitter::UpdateGrowingState(float progress) {
    const int stages = static_cast<int>(_growingStates.size());
    if (stages == 0) return;
    const int stage = StageOf(progress, stages);
    // This runs every frame, so the sequence is built only when the stage changes.
    if (stage == _prevState) return;
    // The steps run one after another: the old stage swells and vanishes before the new one pops
    // up. A change takes six steps of kStageStepSeconds, the very first stage only three.
    Sequence sequence = Tweening::CreateSequence();
    sequence.SetId(&GetTransform()).SetUpdate(true);
    if (_prevState >= 0)
        if (Renderer* previous = _growingStates[static_cast<std::size_t>(_prevState)].Get()) {
            Transform& t = previous->GetTransform();
            sequence.Append(DOScale(t, 0.85f, kStageStepSeconds))
                .Append(DOScale(t, 1.1f, kStageStepSeconds))
                .Append(DOScale(t, 0.0f, kStageStepSeconds));
        }
    if (Renderer* next = _growingStates[static_cast<std::size_t>(stage)].Get()) {
        Transform& t = next->GetTransform();
        sequence.Append(DOScale(t, 1.1f, kStageStepSeconds))
            .Append(DOScale(t, 0.85f, kStageStepSeconds))
            .Append(DOScale(t, 1.0f, kStageStepSeconds));
    }
    _prevState = stage;
}

// Hides the growing interface and stops the routine before listeners hear of the crop. Pass false
// for tracked to skip the event, as Start does for a plot that begins ripe.
void FarmGrowEmitter::MakeReady(bool tracked) {
    if (IGrowSkipControl* skip = SkipGrowButtonHandler()) skip->HideButton();
    Show(_timerCanvasRoot.Get(), false);
    StopGrowing();
    if (tracked) OnEmitterReady().Invoke(*this);
    UpdateVisibility();
}

void FarmGrowEmitter::UpdateVisibility() {
    const bool ready = PlantIsReady();
    if (GameObject* plant = _plantRoot.Get()) {
        // Starting from half size makes a ready plant grow in on each call, also when it was
        // already showing.
        plant->GetTransform().SetLocalScale(Vector3::one * 0.5f);
        plant->SetActive(ready);
        if (ready) DOScale(plant->GetTransform(), 1.0f, kPlantGrowSeconds);
    }
    // The growing parts are the plant's opposite, so they show on an empty plot too.
    Show(_growingRoot.Get(), !ready);
    Show(_seedBasement.Get(), !ready);
}

void FarmGrowEmitter::SkipTimer(bool isTicketUsed, bool isRewardedVideoWatched) {
    if (!isTicketUsed && !isRewardedVideoWatched) return;
    storage::ResourceMineContainer* container = Container();
    if (!container) return;
    // Fills the timer before MakeReady, so the saved state already says ripe when listeners and
    // UpdateVisibility look at it.
    container->UpdateLastIterationTime(container->Interval());
    MakeReady(true);
}

void FarmGrowEmitter::OnCollected() {
    Tweening::CreateSequence()
        .AppendInterval(kHarvestResetDelay)
        .AppendCallback([this] {
            // The purchase is given back before the visibility is worked out, so the refresh sees
            // the emptied plot.
            if (UnlockableByResource* purchase = _lockingPurchase.Get()) purchase->Unpurchase();
            UpdateVisibility();
        })
        .SetId(&GetTransform())
        .SetUpdate(true);
}

void FarmGrowEmitter::Show(GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace wf::economy

WF_COMPONENT(wf::economy::FarmGrowEmitter, "FarmGrowEmitter");
