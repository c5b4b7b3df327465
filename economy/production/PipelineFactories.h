#pragma once
// Two factories that convert one unit at a time. A pipeline factory is a row of slots (pens): a slot
// takes one unit when it is completely empty, converts it over one interval measured on the trusted clock
// by the slot's own save record (so a unit delivered before the game closed completes at once at the next
// start) and keeps its outputs, at most six, until they are taken. A parallel factory converts every unit
// of its input storage at once, each on its own timer in frame time; a unit whose conversion was cut short
// goes back to the input storage when the factory next starts, and nothing is caught up for the time away.

#include <map>
#include <vector>

#include "economy/production/ProcessingFactories.h"
#include "ui/progress/UIProgressBar.h"

namespace wf::economy {

// One slot of a pipeline factory: its input storage (limit 1) and output storage (limit 6).
class PipelineProcessingFactoryPack : public Component {
public:
    ResourceStorage* From() const { return _from.Get(); }
    ResourceStorage* To() const { return _to.Get(); }
    void Initialize();
    void Deinitialize();
    // Both storages hold nothing.
    bool IsEmpty() const;
    void ShowProgress(bool value);
    bool ShowsProgress() const { return _showProress; }
    void UpdateProgress(float fillProgress, bool animated);
    float Progress() const { return _progress; }

    void SetStorages(ResourceStorage* from, ResourceStorage* to) {
        _from.Reset(from);
        _to.Reset(to);
    }
    void SetProgressBar(ui::UIProgressBar* bar) { _progressBar.Reset(bar); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<ResourceStorage> _from;
    Ref<ResourceStorage> _to;
    // The slot's bar: shown while its unit is processed.
    Ref<ui::UIProgressBar> _progressBar;
    bool _showProress = false;
    float _progress = 0.0f;

public:
    WF_SERIALIZABLE(PipelineProcessingFactoryPack, WF_FIELD(_progressBar), WF_FIELD(_from), WF_FIELD(_to))
};

class PipelineProcessingFactory : public BaseProcessingFactory, public IFillable {
public:
    static constexpr int kInputLimit = 1;
    static constexpr int kOutputLimit = 6;

    std::vector<ResourceType> SourceResourceTypes() const override { return {_from}; }
    ResourceType TargetResourceType() const override { return _to; }
    // A slot's record already measures the time away.
    void ProcessOfflineResources(bool) override {}
    int GetResourceCount() override;
    // Some slot is empty.
    bool CanBeFilled() override;
    // The number of empty slots.
    int GetAvailablePlace() override;
    // One unit into a random empty slot (none: nothing), whose conversion starts with its timer at 0.
    void AddAnimal();
    float Interval() const { return _interval; }

    void SetTypes(ResourceType from, ResourceType to) {
        _from = from;
        _to = to;
    }
    std::vector<Ref<PipelineProcessingFactoryPack>>& Packs() { return _packs; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

private:
    void Restart();
    void StartConversion(PipelineProcessingFactoryPack& pack);
    Routine Convert(PipelineProcessingFactoryPack* pack);
    storage::ResourceMineContainer* ContainerOf(PipelineProcessingFactoryPack& pack);

    ResourceType _from = ResourceType::None;
    ResourceType _to = ResourceType::None;
    std::vector<Ref<PipelineProcessingFactoryPack>> _packs;
    float _interval = 5.0f;
    std::map<PipelineProcessingFactoryPack*, storage::ResourceMineContainer*> _containers;
    std::map<PipelineProcessingFactoryPack*, RoutineHandle> _convertingRoutines;

public:
    WF_SERIALIZABLE_DERIVED(PipelineProcessingFactory, BaseProcessingFactory,
                            WF_FIELD(_from, ser::EnumAsName()), WF_FIELD(_to, ser::EnumAsName()),
                            WF_FIELD(_packs), WF_FIELD(_interval))
};

class ResourceSimultaniousProcessingFactory : public Component, public IFillable {
public:
    static constexpr int kOutputLimit = 10;

    // Buffer limit - buffer total > 0.
    bool CanBeFilled() override { return GetAvailablePlace() > 0; }
    int GetAvailablePlace() override;
    float Interval() const { return _interval; }

    void SetStorages(ResourceType from, ResourceStorage* fromStorage, ResourceType to,
                     ResourceStorage* toStorage, ResourceStorage* bufferStorage);
    void SetLimit(int value) { _limit = value; }
    ResourceType From() const { return _from; }
    ResourceType To() const { return _to; }
    ResourceStorage* FromStorage() const { return _fromStorage.Get(); }
    ResourceStorage* ToStorage() const { return _toStorage.Get(); }
    ResourceStorage* BufferStorage() const { return _bufferStorage.Get(); }

    Event<> OnStartProcess;
    Event<> OnProcessed;

protected:
    void OnEnable() override;

private:
    Routine ConvertingRoutine();
    Routine Convert();

    ResourceType _from = ResourceType::Wood;
    Ref<ResourceStorage> _fromStorage;
    ResourceType _to = ResourceType::WoodenPlank;
    Ref<ResourceStorage> _toStorage;
    Ref<ResourceStorage> _bufferStorage;
    float _interval = 1.0f;
    float _processingInterval = 1.0f;
    int _limit = 0;
    RoutineHandle _convertingRoutine;

public:
    WF_SERIALIZABLE(ResourceSimultaniousProcessingFactory, WF_FIELD(_from, ser::EnumAsName()),
                    WF_FIELD(_fromStorage), WF_FIELD(_to, ser::EnumAsName()), WF_FIELD(_toStorage),
                    WF_FIELD(_bufferStorage), WF_FIELD(_interval), WF_FIELD(_processingInterval),
                    WF_FIELD(_limit))
};

}  // namespace wf::economy
