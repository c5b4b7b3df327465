/*
 * Keeps the chest's animator and screen in step with the save, the container upgrade and the hero.
 * Between OnEnable and OnDisable two subscriptions lead to Redraw: one for the upgrade value,
 * which first sets the storage's limit, and one for the stored resources. The interaction
 * callbacks open and close the screen and set the lid triggers.
 */
#include "economy/storages/PlayerContainer.h"

#include <algorithm>
#include <string>

#include "engine/scene/ComponentRegistration.h"
#include "session/gameplay/GameplayData.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"

WF_COMPONENT(wf::economy::PlayerContainer, "PlayerContainer");

namespace wf::economy {

void PlayerContainer::OnEnable() {
    ResourceCollectorTrigger::OnEnable();
    if (session::GameplayData* data = session::GameplayData::Instance()) {
        // Subscribing also delivers the current value, so the limit is set from the start; the
        // cast cuts fractions, 200.7 giving 200.
        _capacitySubscription = data->PlayerContainer().Subscribe([this](float value) {
            if (_resourceStorage) _resourceStorage->SetResourceLimit(static_cast<int>(value));
            Redraw();
        });
        _capacitySubscribed = true;
    }
    if (auto save = storage::SaveGroup<storage::SaveStorageMembers>()) {
        _resourcesSubscription = save->SubscribeResourceUpdatedEvent(
            std::string(ResourceStorage::ContainerStorageName),
            [this](settings::ResourceType, int, int, const std::string&) { Redraw(); });
        _resourcesSubscribed = true;
    }
    // Draws the chest also when neither subscription has called back.
    Redraw();
}

void PlayerContainer::OnDisable() {
    ResourceCollectorTrigger::OnDisable();
    if (_capacitySubscribed)
        if (session::GameplayData* data = session::GameplayData::Instance())
            data->PlayerContainer().Unsubscribe(_capacitySubscription);
    _capacitySubscribed = false;
    if (_resourcesSubscribed)
        if (auto save = storage::SaveGroup<storage::SaveStorageMembers>())
            save->UnsubscribeResourceUpdatedEvent(std::string(ResourceStorage::ContainerStorageName),
                                                  _resourcesSubscription);
    _resourcesSubscribed = false;
}

void PlayerContainer::Redraw() {
    if (!_resourceStorage || !_animator) return;
    const int limit = _resourceStorage->GetResourceLimit();
    // Avoids dividing by zero and leaves the animator's last value standing.
    if (limit <= 0) return;
    const float fill = static_cast<float>(_resourceStorage->GetResourcesTotal()) / static_cast<float>(limit);
    // 50 of 100 gives 0.5; 100 of 100 gives 1 and is cut to 0.999.
    _animator->SetFloat(FillingValue, std::clamp(fill, 0.0f, kMaxFill));
}

std::shared_ptr<IPlayerContainerScreen>& PlayerContainer::DefaultScreen() {
    static std::shared_ptr<IPlayerContainerScreen> screen;
    return screen;
}

void PlayerContainer::OnBeginInteraction(ResourceCollector&) {
    IPlayerContainerScreen* screen = Screen();
    if (screen && screen->IsOpen()) return;
    if (screen) {
        // The screen keeps this callback until it closes, so the Ref is tested before use.
        Ref<PlayerContainer> self(this);
        screen->Open([self] {
            if (self) self->CloseLid();
        });
    }
    if (_animator) _animator->SetTrigger(OpenValue);
}

void PlayerContainer::OnEndInteraction(ResourceCollector&) {
    IPlayerContainerScreen* screen = Screen();
    if (screen && screen->IsOpen()) screen->Close();
    // Needed when there is no screen or it had already closed; otherwise the closed callback has
    // set the same trigger already.
    CloseLid();
}

void PlayerContainer::CloseLid() {
    if (_animator) _animator->SetTrigger(CloseValue);
}

}  // namespace wf::economy
