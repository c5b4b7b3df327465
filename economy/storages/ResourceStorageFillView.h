#pragma once
// Shows how full a storage is: an animator's "Value" follows total / capacity (never quite 1), and the
// hero's "FullBackpack" pose turns on while the storage is full. A storage whose entity id is not valid
// yet is followed from the moment its id becomes valid.

#include <cstdint>
#include <string>

#include "economy/storages/ResourceStorage.h"
#include "economy/storages/StorageViewTargets.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"

namespace wf::economy {

class ResourceStorageFillView : public Component {
public:
    static constexpr std::int32_t FullBackpackId = IAnimatorParameters::StringToHash("FullBackpack");
    static constexpr std::int32_t FillingValue = IAnimatorParameters::StringToHash("Value");
    // The filling value stays below 1, so that a full storage does not loop the filling animation's end.
    static constexpr float MaxFilling = 0.999f;

    // Reads the storage's capacity and total and updates the animators and the static batch; nothing
    // without a storage or with a capacity of 0 or less. The arguments are not read.
    void UpdateFilling(ResourceType type = ResourceType::None, int count = 0, int previous = 0,
                       const std::string& placement = {});
    void UpdateBackpack(bool full);
    // Rebuilds the static batch one frame later.
    void UpdateBatch();
    void OnEntityIdChanged(scene::EntityId& entityId, const std::string& previousId, const std::string& id);

    bool FullBackpack() const { return _fullBackpack; }

    // Designer data for objects built in code; the animators are the engine's Animators or components
    // implementing IAnimatorParameters, the batch a component implementing IStaticBatch.
    void SetResourceStorage(ResourceStorage* storage) { _resourceStorage.Reset(storage); }
    void SetFillingAnimator(Component* animator) { _fillingAnimator.Reset(animator); }
    void SetCharacterAnimator(Component* animator) { _characterAnimator.Reset(animator); }
    void SetStaticBatch(Component* batch) { _staticBatch.Reset(batch); }
    void SetFullBackpackAnimation(bool value) { _fullBackpackAnimation = value; }
    Component* FillingAnimator() const { return _fillingAnimator.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void SubscribeStorage();
    Routine UpdateBatchRoutine();

    Ref<ResourceStorage> _resourceStorage;
    Ref<Component> _staticBatch;
    Ref<Component> _fillingAnimator;
    Ref<Component> _characterAnimator;
    bool _fullBackpackAnimation = true;
    bool _fullBackpack = false;

    StorageUpdatesSubscription _storageUpdates;
    Ref<scene::EntityId> _watchedEntityId;
    SubscriptionId _idChangedSubscription{};

public:
    WF_SERIALIZABLE(ResourceStorageFillView, WF_FIELD(_resourceStorage), WF_FIELD(_staticBatch),
                    WF_FIELD(_fillingAnimator), WF_FIELD(_characterAnimator),
                    WF_FIELD(_fullBackpackAnimation))
};

}  // namespace wf::economy
