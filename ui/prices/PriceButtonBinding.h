#pragma once
// What the resource buy buttons share while enabled: the click of their NimboButton (the one of their own
// object when none is set; without one the module logs "<its full type name> requires an any NimboButton
// to bind to." and stays unbound) and, when asked, the changes of "PlayerStorage".

#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "settings/SettingsEnums.h"
#include "ui/buttons/NimboButton.h"

namespace wf::storage {
class SaveStorageMembers;
}

namespace wf::ui {

class PriceButtonBinding {
public:
    // Binds the NimboButton of the owner's object when `button` is unset; whether one is bound.
    static bool Assign(const Component& owner, Ref<NimboButton>& button, const char* typeName);

    // Takes the click, and the storage's changes with followStorage.
    void Enable(NimboButton& button, std::function<void()> onClick, bool followStorage,
                std::function<void(settings::ResourceType)> onStorageChange);
    // Lets both go again.
    void Disable();

private:
    Ref<NimboButton> _button;
    SubscriptionId _click = 0;
    // The save subscribed to: a save swapped meanwhile (a cloud save taken) is not the one to leave.
    std::weak_ptr<storage::SaveStorageMembers> _storageSave;
    SubscriptionId _storage = 0;
};

}  // namespace wf::ui
