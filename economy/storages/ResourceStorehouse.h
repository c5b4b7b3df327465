#pragma once
// A storehouse: a storage whose capacity follows the level's common storage upgrade, with one counter
// per type it shows and a placeholder with the capacity while none of them is shown. The counters follow
// their amounts themselves; the storehouse only switches them on and off.

#include <string>
#include <vector>

#include "economy/storages/PlaceholderStorehouse.h"
#include "economy/storages/ResourceStorage.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "settings/MissionTypes.h"
#include "settings/SettingsEnums.h"

namespace wf::session {
class GameplayData;
}

namespace wf::economy {

class ResourceStorehouse : public Component {
public:
    // Every counter of the type is shown when count is not 0 and hidden when it is; then the placeholder
    // is shown exactly when no counter is.
    void OnResourceUpdated(ResourceType type, int count, int previous, const std::string& placement);
    // The placeholder's text becomes "0 / {limit}".
    void UpdatePlaceholdeText(int limit);
    // The upgrade's value, truncated, becomes the storage's capacity and the placeholder's text.
    void PlayerStorageValueChanged(float value);

    settings::UpgradeType CommonStorageUpgradeType() const { return _commonStorageUpgradeType; }

    // Designer data for objects built in code. Counters are components that follow one type
    // (IResourceTypeView); others are ignored.
    void SetResourceStorage(ResourceStorage* storage) { _resourceStorage.Reset(storage); }
    void SetCounters(std::vector<Ref<Component>> counters) { _counters = std::move(counters); }
    void SetPlaceholder(PlaceholderStorehouse* placeholder) { _placeholder.Reset(placeholder); }
    void SetCommonStorageUpgradeType(settings::UpgradeType type) { _commonStorageUpgradeType = type; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void UnsubscribeUpgradeValue();

    Ref<ResourceStorage> _resourceStorage;
    std::vector<Ref<Component>> _counters;
    Ref<PlaceholderStorehouse> _placeholder;
    // Taken from the level at enable; a scene without a level controller keeps this designer value.
    settings::UpgradeType _commonStorageUpgradeType = settings::UpgradeType::PlayerStorageCapacity;

    Ref<session::GameplayData> _gameplayData;
    SubscriptionId _upgradeValueSubscription{};
    bool _upgradeValueSubscribed = false;
    StorageUpdatesSubscription _storageUpdates;

public:
    WF_SERIALIZABLE(ResourceStorehouse, WF_FIELD(_resourceStorage), WF_FIELD(_counters),
                    WF_FIELD(_placeholder), WF_FIELD(_commonStorageUpgradeType, ser::EnumAsName()))
};

}  // namespace wf::economy
