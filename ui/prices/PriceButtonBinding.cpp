/*
 * Ties a buy button to its click and to the player's storage, and releases both again. Assign
 * makes sure there is a button, Enable subscribes and keeps each id beside the object it came
 * from, and Disable unsubscribes from those same objects. Enable overwrites the kept ids, so a
 * Disable belongs between two Enables.
 */
#include "ui/prices/PriceButtonBinding.h"

#include <string>

#include "engine/system/Log.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"
#include "ui/buttons/NimboButtonModule.h"
#include "ui/prices/PriceFormat.h"

namespace wf::ui {

bool PriceButtonBinding::Assign(const Component& owner, Ref<NimboButton>& button, const char* typeName) {
    if (button) return true;
    button.Reset(owner.GetComponent<NimboButton>());
    if (!button) Debug::LogError(std::string(typeName) + kButtonModuleBindErrorSuffix);
    return static_cast<bool>(button);
}

void PriceButtonBinding::Enable(NimboButton& button, std::function<void()> onClick, bool followStorage,
                                std::function<void(settings::ResourceType)> onStorageChange) {
    _click = button.AddOnClick(std::move(onClick));
    _button.Reset(&button);
    if (!followStorage) return;
    if (auto storage = storage::SaveGroup<storage::SaveStorageMembers>()) {
        // Only the changed type is passed on; the listener reads the amount itself.
        _storage = storage->SubscribeResourceUpdatedEvent(
            kPlayerStorage, [change = std::move(onStorageChange)](settings::ResourceType type, int, int,
                                                                  const std::string&) { change(type); });
        _storageSave = storage;
    }
}

void PriceButtonBinding::Disable() {
    if (NimboButton* button = _button.Get()) button->RemoveOnClick(_click);
    _button.Reset();
    _click = 0;
    // The weak pointer does not keep the save alive: once it is gone, there is nothing to leave.
    if (auto storage = _storageSave.lock())
        storage->UnsubscribeResourceUpdatedEvent(kPlayerStorage, _storage);
    _storageSave.reset();
    _storage = 0;
}

}  // namespace wf::ui
