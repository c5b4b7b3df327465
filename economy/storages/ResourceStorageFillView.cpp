#include "economy/storages/ResourceStorageFillView.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/scene/ComponentRegistration.h"

namespace wf::economy {
namespace {

// The engine's animator takes the parameter itself; another component takes it through
// IAnimatorParameters, evaluated at once when asked. False when the component is neither.
bool SetAnimatorFloat(Component* target, std::int32_t id, float value, bool evaluate) {
    if (auto* animator = dynamic_cast<Animator*>(target)) {
        animator->SetFloat(id, value);
        return true;
    }
    auto* parameters = dynamic_cast<IAnimatorParameters*>(target);
    if (!parameters) return false;
    parameters->SetFloat(id, value);
    if (evaluate) parameters->Update(0.0f);
    return true;
}

}  // namespace

void ResourceStorageFillView::OnEnable() {
    ResourceStorage* storage = _resourceStorage.Get();
    scene::EntityId* entityId = storage ? storage->EntityId() : nullptr;
    if (entityId && entityId->IsValid()) {
        SubscribeStorage();
        UpdateFilling();
        return;
    }
    if (entityId) {
        _watchedEntityId.Reset(entityId);
        _idChangedSubscription = entityId->IdChanged.Subscribe(
            [this](scene::EntityId& changed, const std::string& previousId, const std::string& id) {
                OnEntityIdChanged(changed, previousId, id);
            });
    }
}

void ResourceStorageFillView::OnDisable() {
    _storageUpdates.Unsubscribe();
    if (scene::EntityId* watched = _watchedEntityId.Get())
        watched->IdChanged.Unsubscribe(_idChangedSubscription);
    _watchedEntityId.Reset();
}

void ResourceStorageFillView::OnEntityIdChanged(scene::EntityId& entityId, const std::string& previousId,
                                                const std::string&) {
    // What was followed under the previous id is dropped with the subscription itself.
    if (!previousId.empty()) _storageUpdates.Unsubscribe();
    if (entityId.IsValid()) {
        SubscribeStorage();
        UpdateFilling();
    }
}

void ResourceStorageFillView::SubscribeStorage() {
    ResourceStorage* storage = _resourceStorage.Get();
    if (!storage) return;
    _storageUpdates.Subscribe(
        storage->Id(), [this](ResourceType type, int count, int previous, const std::string& placement) {
            UpdateFilling(type, count, previous, placement);
        });
}

void ResourceStorageFillView::UpdateFilling(ResourceType, int, int, const std::string&) {
    ResourceStorage* storage = _resourceStorage.Get();
    const int limit = storage ? storage->GetResourceLimit() : 0;
    const int total = storage ? storage->GetResourcesTotal() : 0;
    if (limit <= 0) return;
    const float filling = static_cast<float>(static_cast<double>(total) / static_cast<double>(limit));
    SetAnimatorFloat(_fillingAnimator.Get(), FillingValue, std::clamp(filling, 0.0f, MaxFilling), true);
    // Forced credits (store purchases, pick-ups that ignore capacity) can take a bag past its capacity,
    // which is full as well.
    UpdateBackpack(total >= limit);
    UpdateBatch();
}

void ResourceStorageFillView::UpdateBackpack(bool full) {
    if (!_fullBackpackAnimation || full == _fullBackpack) return;
    if (SetAnimatorFloat(_characterAnimator.Get(), FullBackpackId, full ? 1.0f : 0.0f, false))
        _fullBackpack = full;
}

void ResourceStorageFillView::UpdateBatch() {
    if (!dynamic_cast<IStaticBatch*>(_staticBatch.Get())) return;
    // Routines belong to an active object; an update that arrives while this view is off is not batched.
    if (!IsActiveAndEnabled()) return;
    StartRoutine(UpdateBatchRoutine());
}

Routine ResourceStorageFillView::UpdateBatchRoutine() {
    co_await NextFrame{};
    if (auto* batch = dynamic_cast<IStaticBatch*>(_staticBatch.Get())) batch->Batch();
}

}  // namespace wf::economy

WF_COMPONENT(wf::economy::ResourceStorageFillView, "ResourceStorageFillView");
