#pragma once
// A row of scene objects switched on one per stored unit of one resource type (animals in a pen, logs on
// a pile), with an optional bounce on the shown ones. A full building site shows the whole row.

#include <string>
#include <vector>

#include "economy/storages/ResourceStorage.h"
#include "economy/storages/StorageViewTargets.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Describe.h"

namespace wf::economy {

class ResourceStorageDiscreteFillView : public Component {
public:
    // Shows every view.
    void FillCompletely();
    // View i is shown while i is below the stored amount of the type; feedback plays the effects of a
    // change rather than of a first show.
    void UpdateFilling(bool feedback);
    // Any storage update, whatever its type.
    void UpdateFilling(ResourceType type, int count, int previous, const std::string& placement);

    settings::ResourceType ResourceType() const { return _resourceType; }
    const std::vector<Ref<GameObject>>& Views() const { return _views; }

    // Designer data for objects built in code; the receiver and the batch are components implementing
    // IFillableReceiver and IStaticBatch.
    void SetReceiver(Component* receiver) { _receiver.Reset(receiver); }
    void SetResourceStorage(ResourceStorage* storage) { _resourceStorage.Reset(storage); }
    void SetResourceType(settings::ResourceType type) { _resourceType = type; }
    void SetStaticBatch(Component* batch) { _staticBatch.Reset(batch); }
    void SetViews(std::vector<Ref<GameObject>> views) { _views = std::move(views); }
    void SetSwapWithPoof(bool value) { _swapWithPoof = value; }
    void SetSwapWithBounce(bool value) { _swapWithBounce = value; }
    void SetSwapWithSound(bool value) { _swapWithSound = value; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void Bounce(GameObject& view);

    Ref<Component> _receiver;
    Ref<ResourceStorage> _resourceStorage;
    settings::ResourceType _resourceType = settings::ResourceType::None;
    Ref<Component> _staticBatch;
    std::vector<Ref<GameObject>> _views;
    bool _swapWithPoof = false;
    bool _swapWithBounce = false;
    bool _swapWithSound = false;

    StorageUpdatesSubscription _storageUpdates;

public:
    WF_SERIALIZABLE(ResourceStorageDiscreteFillView, WF_FIELD(_receiver), WF_FIELD(_resourceStorage),
                    WF_FIELD(_resourceType, ser::EnumAsName()), WF_FIELD(_staticBatch), WF_FIELD(_views),
                    WF_FIELD(_swapWithPoof), WF_FIELD(_swapWithBounce), WF_FIELD(_swapWithSound))
};

}  // namespace wf::economy
