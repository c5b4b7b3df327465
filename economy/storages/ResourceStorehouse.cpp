/*
 * Keeps a storage's capacity equal to an upgrade value and shows either the counters of the stored
 * types or a placeholder. Enabling subscribes to the upgrade value and to the storage's updates,
 * then draws the current state; disabling drops both subscriptions. Upgrade changes reach the
 * capacity and the placeholder text, while amount changes only switch objects on and off.
 */
#include "economy/storages/ResourceStorehouse.h"

#include <cmath>
#include <limits>

#include "economy/storages/StorageViewTargets.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "session/gameplay/GameplayData.h"

namespace wf::economy {

namespace {

// An empty reference and a component without the interface both give null, so callers must check
// the result and skip it.
IResourceTypeView* CounterView(const Ref<Component>& counter) {
    return dynamic_cast<IResourceTypeView*>(counter.Get());
}

// Toward zero, held inside the int range (a broken upgrade value must not wrap the capacity).
int TruncateToInt(float value) {
    // NaN fails both comparisons below and would reach the cast, where converting it to int is
    // undefined.
    if (std::isnan(value)) return 0;
    // The literal rounds to 2147483648 as a float. The next lower float is 2147483520, so whatever
    // passes this test fits an int.
    if (value >= 2147483647.0f) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace

void ResourceStorehouse::OnEnable() {
    // The level's type is taken first, because it selects which upgrade value is subscribed to
    // below.
    if (IStorehouseLevel* level = IStorehouseLevel::Current())
        _commonStorageUpgradeType = level->CommonStorageUpgradeType();

    UnsubscribeUpgradeValue();
    if (session::GameplayData* gameplay = session::GameplayData::Instance()) {
        _gameplayData.Reset(gameplay);
        // Calls back at once with the current value.
        _upgradeValueSubscription =
            gameplay->GetSrorageUpgradeValue(_commonStorageUpgradeType).Subscribe([this](float value) {
                PlayerStorageValueChanged(value);
            });
        _upgradeValueSubscribed = true;
    } else {
        Debug::LogWarning("ResourceStorehouse on '" + GetGameObject().Name() +
                          "': no gameplay values, the storage keeps its saved capacity.");
    }

    ResourceStorage* storage = _resourceStorage.Get();
    if (!storage) {
        Debug::LogError("ResourceStorehouse on '" + GetGameObject().Name() + "' has no storage.");
        return;
    }
    _storageUpdates.Subscribe(
        storage->Id(), [this](ResourceType type, int count, int previous, const std::string& placement) {
            OnResourceUpdated(type, count, previous, placement);
        });
    // Updates report changes only, so the amounts already stored, including those changed while
    // disabled, are applied here by hand.
    for (const Ref<Component>& counter : _counters) {
        if (IResourceTypeView* view = CounterView(counter)) {
            ResourceType type = view->ResourceType();
            OnResourceUpdated(type, storage->GetResource(type), 0, {});
        }
    }
    // Read after the upgrade subscription, whose immediate call has already set the capacity;
    // without gameplay values this is the saved one.
    UpdatePlaceholdeText(storage->GetResourceLimit());
}

void ResourceStorehouse::OnDisable() {
    UnsubscribeUpgradeValue();
    _storageUpdates.Unsubscribe();
}

void ResourceStorehouse::UnsubscribeUpgradeValue() {
    // The flag makes repeated calls harmless, as both enabling and disabling come through here.
    if (!_upgradeValueSubscribed) return;
    _upgradeValueSubscribed = false;
    // The containers go with the gameplay values that own them.
    if (session::GameplayData* gameplay = _gameplayData.Get())
        gameplay->GetSrorageUpgradeValue(_commonStorageUpgradeType).Unsubscribe(_upgradeValueSubscription);
    _gameplayData.Reset();
}

void ResourceStorehouse::OnResourceUpdated(ResourceType type, int count, int, const std::string&) {
    bool anyShown = false;
    for (const Ref<Component>& counter : _counters) {
        IResourceTypeView* view = CounterView(counter);
        if (!view) continue;
        GameObject& object = counter->GetGameObject();
        if (view->ResourceType() == type) {
            bool shown = count != 0;
            if (object.ActiveSelf() != shown) object.SetActive(shown);
        }
        // Runs for counters of other types too, and after the switch above. When Wood drops to 0
        // while Stone is still shown, anyShown stays true and the placeholder stays hidden.
        anyShown = anyShown || object.ActiveSelf();
    }
    if (PlaceholderStorehouse* placeholder = _placeholder.Get()) {
        GameObject& object = placeholder->GetGameObject();
        // The placeholder must be the opposite of anyShown, so equal values mean that it has to be
        // switched.
        if (object.ActiveSelf() == anyShown) object.SetActive(!anyShown);
    }
}

void ResourceStorehouse::UpdatePlaceholdeText(int limit) {
    PlaceholderStorehouse* placeholder = _placeholder.Get();
    if (!placeholder) return;
    if (wf::Text* text = placeholder->Text()) text->SetText("0 / " + std::to_string(limit));
}

void ResourceStorehouse::PlayerStorageValueChanged(float value) {
    const int capacity = TruncateToInt(value);
    // A value of 12.9 sets a capacity of 12. The text below is updated even without a storage.
    if (ResourceStorage* storage = _resourceStorage.Get()) storage->SetResourceLimit(capacity);
    UpdatePlaceholdeText(capacity);
}

}  // namespace wf::economy

WF_COMPONENT(wf::economy::ResourceStorehouse, "ResourceStorehouse");
