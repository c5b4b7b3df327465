/*
 * Runs two kinds of factory on coroutines, one clocked by save records and one by frame time. In
 * the pipeline kind, `AddAnimal` puts a unit into a free pen and resets its record, and `Convert`
 * waits on that record before it swaps the input for the output. The unit stays in the input
 * storage until then, which lets `Restart` pick up an interrupted pen after an enable or a return
 * from the background. In the parallel kind, a polling routine starts one `Convert` per waiting
 * unit, and the buffer storage holds the units in progress.
 */
#include "economy/production/PipelineFactories.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/tween/Tweening.h"
#include "settings/GameSettings.h"
#include "settings/ResourceFactoryAndMineSettings.h"
#include "storage/save/SaveFarmMembers.h"
#include "storage/save/SaveGroups.h"
#include "ui/animation/UIAnimationExtensions.h"

namespace wf::economy {

namespace {

// 60 / the output's rate per minute, or the fallback when the settings have no rate for it.
float IntervalOf(ResourceType type, float fallback) {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    const settings::ResourceMineSettings* mine = settings ? settings->GetResourceMineSettings(type) : nullptr;
    // A missing or non-positive rate must not reach the division below. A rate of 12 a minute
    // gives 60 / 12 = 5 s.
    if (!mine || mine->ResourcesPerMinute() <= 0) return fallback;
    return 60.0f / mine->ResourcesPerMinute();
}

}  // namespace

// ---- PipelineProcessingFactoryPack ----

void PipelineProcessingFactoryPack::Initialize() {
    // Sets the fields directly instead of calling `ShowProgress(false)`, which would return early
    // when nothing is shown and would otherwise fade. Here the bar has to vanish at once, whatever
    // state it was in.
    _showProress = false;
    _progress = 0.0f;
    if (ui::UIProgressBar* bar = _progressBar.Get())
        if (CanvasGroup* group = bar->Canvas())
            ui::UIAnimationExtensions::HideCanvasGroup(*group, 0, 0.2f, false);
}

// Ends a fade that is still running on the bar, so that it does not go on changing the group after
// the factory is disabled.
void PipelineProcessingFactoryPack::Deinitialize() {
    if (ui::UIProgressBar* bar = _progressBar.Get())
        if (CanvasGroup* group = bar->Canvas()) Tweening::Kill(TweenId(group));
}

// A missing storage counts as empty. A finished pen whose outputs have not been taken is not empty
// and gets no new unit.
bool PipelineProcessingFactoryPack::IsEmpty() const {
    ResourceStorage* from = _from.Get();
    ResourceStorage* to = _to.Get();
    return (!from || from->GetResourcesTotal() == 0) && (!to || to->GetResourcesTotal() == 0);
}

void PipelineProcessingFactoryPack::ShowProgress(bool value) {
    // A repeated call with the same value neither resets the progress nor starts the fade again.
    if (value == _showProress) return;
    _progress = 0.0f;
    if (ui::UIProgressBar* bar = _progressBar.Get()) {
        bar->Initialize(0, 100);
        if (CanvasGroup* group = bar->Canvas()) {
            if (value)
                ui::UIAnimationExtensions::ShowCanvasGroup(*group, 0, 0.2f);
            else
                ui::UIAnimationExtensions::HideCanvasGroup(*group, 0, 0.2f);
        }
    }
    _showProress = value;
}

void PipelineProcessingFactoryPack::UpdateProgress(float fillProgress, bool animated) {
    // Kept even when the slot has no bar, so `Progress()` works without one.
    _progress = fillProgress;
    if (ui::UIProgressBar* bar = _progressBar.Get()) bar->UpdateProgress(fillProgress, animated);
}

// ---- PipelineProcessingFactory ----

void PipelineProcessingFactory::OnEnable() {
    // The current value is its own fallback: with no rate in the settings, the serialized interval
    // stays in force.
    _interval = IntervalOf(_to, _interval);
    auto save = storage::SaveGroup<storage::SaveFarmMembers>();
    // The map is rebuilt on each enable, so a pen taken out of the list leaves no stale entry
    // behind.
    _containers.clear();
    for (const Ref<PipelineProcessingFactoryPack>& ref : _packs) {
        PipelineProcessingFactoryPack* pack = ref.Get();
        if (!pack) continue;
        pack->Initialize();
        // One unit at a time is what `Convert` counts on, since it removes exactly one input per
        // run.
        if (ResourceStorage* from = pack->From()) from->SetResourceLimit(kInputLimit);
        if (ResourceStorage* to = pack->To()) to->SetResourceLimit(kOutputLimit);
        // The record goes by the input storage's id. A pen without an entry here has no clock, and
        // `Convert` finishes its unit without waiting.
        if (save && pack->From()) _containers[pack] = &save->GetResourceMineContainer(pack->From()->Id());
    }
    // Comes last because the conversions it starts look up their records in the map filled above.
    Restart();
}

void PipelineProcessingFactory::OnDisable() {
    for (const Ref<PipelineProcessingFactoryPack>& ref : _packs)
        if (PipelineProcessingFactoryPack* pack = ref.Get()) pack->Deinitialize();
}

void PipelineProcessingFactory::OnApplicationPause(bool paused) {
    // The elapsed time lives in the record and not in the routine, so starting the routine again
    // loses no progress.
    if (!paused && IsActiveAndEnabled()) Restart();
}

void PipelineProcessingFactory::Restart() {
    for (const Ref<PipelineProcessingFactoryPack>& ref : _packs) {
        PipelineProcessingFactoryPack* pack = ref.Get();
        if (!pack) continue;
        // The old routine must end first. Two running for one pen would each remove an input and
        // add an output.
        if (auto it = _convertingRoutines.find(pack); it != _convertingRoutines.end())
            StopRoutine(it->second);
        // The record is not reset here, so the unit goes on from its saved time. With an interval
        // of 5 s, a record at 3 s needs 2 s more, and one at 8 s skips the wait and completes at
        // once.
        if (pack->From() && pack->From()->GetResourcesTotal() > 0) StartConversion(*pack);
    }
}

storage::ResourceMineContainer* PipelineProcessingFactory::ContainerOf(PipelineProcessingFactoryPack& pack) {
    // Uses `find` because `operator[]` would insert a null record for an unknown pen.
    auto it = _containers.find(&pack);
    return it == _containers.end() ? nullptr : it->second;
}

void PipelineProcessingFactory::StartConversion(PipelineProcessingFactoryPack& pack) {
    // Overwrites the stored handle without stopping the routine behind it. Callers must see to
    // that first: `Restart` stops it, and `AddAnimal` picks only pens that hold nothing.
    _convertingRoutines[&pack] = StartRoutine(Convert(&pack));
}

int PipelineProcessingFactory::GetResourceCount() {
    int total = 0;
    for (const Ref<PipelineProcessingFactoryPack>& ref : _packs)
        if (PipelineProcessingFactoryPack* pack = ref.Get(); pack && pack->From())
            total += pack->From()->GetResourcesTotal();
    return total;
}

bool PipelineProcessingFactory::CanBeFilled() {
    return GetAvailablePlace() > 0;
}

int PipelineProcessingFactory::GetAvailablePlace() {
    int empty = 0;
    for (const Ref<PipelineProcessingFactoryPack>& ref : _packs)
        if (PipelineProcessingFactoryPack* pack = ref.Get(); pack && pack->IsEmpty()) ++empty;
    return empty;
}

void PipelineProcessingFactory::AddAnimal() {
    std::vector<PipelineProcessingFactoryPack*> empty;
    // `IsEmpty` also accepts a pen without an input storage, so `From()` is checked as well before
    // the unit is placed there.
    for (const Ref<PipelineProcessingFactoryPack>& ref : _packs)
        if (PipelineProcessingFactoryPack* pack = ref.Get(); pack && pack->IsEmpty() && pack->From())
            empty.push_back(pack);
    if (empty.empty()) return;
    PipelineProcessingFactoryPack* pack =
        empty[static_cast<std::size_t>(Random::Range(0, static_cast<int>(empty.size())))];
    pack->From()->AddResource(_from, 1);
    // Has to come before the conversion starts. The record kept running while the pen stood empty,
    // so after 40 idle seconds a 5 s conversion would otherwise finish at once.
    if (storage::ResourceMineContainer* container = ContainerOf(*pack)) container->UpdateLastIterationTime(0);
    StartConversion(*pack);
}

Routine PipelineProcessingFactory::Convert(PipelineProcessingFactoryPack* pack) {
    pack->ShowProgress(true);
    InvokeStartProcess();
    storage::ResourceMineContainer* container = ContainerOf(*pack);
    if (container) {
        while (container->Timer() < _interval) {
            // The clamp keeps the bar's fraction within 0 to 1 even if the clock reads below 0.
            pack->UpdateProgress(std::clamp(container->Timer() / _interval, 0.0f, 1.0f), true);
            co_await NextFrame{};
        }
        container->UpdateLastIterationTime(_interval - container->Timer());
    }
    // The input is given up only now, when the output is due. A conversion cut short before this
    // point still has its unit in the storage, where `Restart` finds it.
    if (ResourceStorage* from = pack->From()) from->RemoveResource(_from, 1);
    session::GameplayData* gameplay = session::GameplayData::Instance();
    const int bonus = gameplay ? gameplay->GetFactoryProduceBonus(_to) : 0;
    // The bonus adds to the one regular unit, so a bonus of 2 yields 3 outputs for one input.
    if (ResourceStorage* to = pack->To()) to->AddResource(_to, bonus + 1);
    InvokeFinishedProcess();
    pack->ShowProgress(false);
}

// ---- ResourceSimultaniousProcessingFactory ----

void ResourceSimultaniousProcessingFactory::SetStorages(ResourceType from, ResourceStorage* fromStorage,
                                                        ResourceType to, ResourceStorage* toStorage,
                                                        ResourceStorage* bufferStorage) {
    _from = from;
    _fromStorage.Reset(fromStorage);
    _to = to;
    _toStorage.Reset(toStorage);
    _bufferStorage.Reset(bufferStorage);
}

int ResourceSimultaniousProcessingFactory::GetAvailablePlace() {
    ResourceStorage* buffer = _bufferStorage.Get();
    // Only units in progress take up room here; those still waiting in the input storage do not
    // count. Without a buffer the whole limit is reported.
    return _limit - (buffer ? buffer->GetResourcesTotal() : 0);
}

void ResourceSimultaniousProcessingFactory::OnEnable() {
    _interval = IntervalOf(_to, _interval);
    if (ResourceStorage* buffer = _bufferStorage.Get()) buffer->SetResourceLimit(_limit);
    if (ResourceStorage* to = _toStorage.Get()) to->SetResourceLimit(kOutputLimit);
    // The earlier polling loop is stopped first, because two loops would both start conversions
    // for the same waiting units.
    StopRoutine(_convertingRoutine);
    _convertingRoutine = StartRoutine(ConvertingRoutine());
}

Routine ResourceSimultaniousProcessingFactory::ConvertingRoutine() {
    ResourceStorage* from = _fromStorage.Get();
    ResourceStorage* buffer = _bufferStorage.Get();
    ResourceStorage* to = _toStorage.Get();
    // `Convert` uses the input and buffer storages without checking them, so this test is what
    // protects it from a null pointer.
    if (!from || !buffer || !to) {
        Debug::LogError("Parallel factory '" + GetGameObject().Name() +
                        "' lacks a storage; it does not produce.");
        co_return;
    }
    // Units of conversions cut short go back to the input.
    if (const int held = buffer->GetResource(_from); held > 0) {
        from->AddResource(_from, held, std::nullopt, true);
        buffer->RemoveResource(_from, held);
    }
    while (true) {
        if (const int total = from->GetResourcesTotal(); total > 0)
            Debug::Log("From storage has " + std::to_string(total) + " resources!");
        const int waiting = from->GetResource(_from);
        // A batch starts whole or not at all. With 4 units waiting and room for 3 outputs, nothing
        // starts until a fourth place is free.
        if (waiting > 0 && to->GetAvailablePlace(_to) >= waiting)
            for (int i = 0; i < waiting; ++i) StartRoutine(Convert());
        // `Convert` moves its unit out of the input before its first wait, so the next poll does
        // not count that unit again.
        co_await WaitForSeconds{0.1f};
    }
}

Routine ResourceSimultaniousProcessingFactory::Convert() {
    OnStartProcess.Invoke();
    Debug::Log("making in pack!");
    ResourceStorage* from = _fromStorage.Get();
    ResourceStorage* buffer = _bufferStorage.Get();
    from->RemoveResource(_from, 1);
    buffer->AddResource(_from, 1, std::nullopt, true);
    // The two waits add up to the longer of the intervals. An interval of 5 s with 1 s of
    // processing waits 4 + 1, while 0.5 s with 1 s waits 0 + 1.
    co_await WaitForSeconds{std::max(0.0f, _interval - _processingInterval)};
    co_await WaitForSeconds{_processingInterval};
    // The unit leaves the buffer only when its conversion ends. Whatever is still there at the
    // next start is therefore unfinished, and `ConvertingRoutine` returns it to the input.
    buffer->RemoveResource(_from, 1);
    if (ResourceStorage* to = _toStorage.Get()) to->AddResource(_to, 1);
    OnProcessed.Invoke();
}

}  // namespace wf::economy

WF_COMPONENT(wf::economy::PipelineProcessingFactoryPack, "PipelineProcessingFactoryPack");
WF_COMPONENT(wf::economy::PipelineProcessingFactory, "PipelineProcessingFactory");
WF_COMPONENT(wf::economy::ResourceSimultaniousProcessingFactory, "ResourceSimultaniousProcessingFactory");
