/*
 * Builds item tables from the settings once, then works out from them which items are locked at
 * the moment. Two views are filled side by side: a map from each item to the one source that opens
 * it, and lists from each pass, bundle type or event to the items it gives. Updating the locks
 * reads the lists, while opening a locked item reads the map. The sources keep references to the
 * helper, the settings or the world, which must outlive them.
 */
#include "store/ui/ItemLocks.h"

#include <utility>

#include "engine/system/Log.h"
#include "settings/GameEventsSettings.h"
#include "settings/GameSettings.h"
#include "settings/PassSettings.h"
#include "settings/StoreSettings.h"

namespace wf::store {

namespace {

using settings::RewardType;

// Other reward types in a bundle or event never enter the tables, so they cannot be locked.
bool IsLockable(RewardType type) {
    return type == RewardType::Bag || type == RewardType::Outfit || type == RewardType::BuildingSkin;
}

// The target is a set, so an item listed by two unavailable sources is stored once.
void LockAll(std::set<std::string>& locked, const std::vector<std::string>& items) {
    locked.insert(items.begin(), items.end());
}

}  // namespace

// ---- the sources ----

void ItemLockPremiumPass::TryOpenSource(std::function<void(bool)> callback) {
    _helper.TryOpenPassScreen(passId, std::move(callback));
}

void ItemLockOffer::TryOpenSource(std::function<void(bool)> callback) {
    const settings::IAPStoreBundleSettings* bundle =
        _settings.IAPStoreSettings().GetBundleSettings(bundleType);
    if (!bundle) {
        Debug::LogError("ItemLockOffer: no bundle settings of the item's bundle; nothing opens.");
        if (callback) callback(false);
        return;
    }
    // Both the closing lambda and the false branch need the callback, and a moved function could
    // serve only one of them. The pointer is never null, but the function inside may be empty,
    // hence the test on *shared.
    auto shared = std::make_shared<std::function<void(bool)>>(std::move(callback));
    if (!_world.ShowBundleScreen(*bundle, kSource, [shared] {
            if (*shared) (*shared)(true);
        }))
        if (*shared) (*shared)(false);
}

void ItemLockEvent::TryOpenSource(std::function<void(bool)> callback) {
    auto shared = std::make_shared<std::function<void(bool)>>(std::move(callback));
    // A controller that opens no screen (an event waiting to end) reports so, so the caller does not wait.
    if (!_world.OpenEventScreen([shared] {
            if (*shared) (*shared)(true);
        }))
        if (*shared) (*shared)(false);
}

// ---- the helper ----

void ItemsLockHelper::AddLockItemsSource(const std::string& itemId, std::unique_ptr<ItemLockSource> source) {
    // The first source wins, and the rejected one is destroyed on return. SyncItems still adds the
    // item to the second source's list.
    if (_lockItemsSources.contains(itemId)) {
        Debug::LogError(std::string(kDuplicateSource) + itemId);
        return;
    }
    _lockItemsSources.emplace(itemId, std::move(source));
}

// Null means the item has no registered source; otherwise the helper keeps ownership.
const ItemLockSource* ItemsLockHelper::SourceOf(const std::string& itemId) const {
    auto it = _lockItemsSources.find(itemId);
    return it == _lockItemsSources.end() ? nullptr : it->second.get();
}

void ItemsLockHelper::SyncItems() {
    // A second pass would double the lists and log a duplicate for each item already registered.
    if (_synced) return;
    // Generic because battle and farm sets are different types read through the same calls.
    // Running it before bundles and events gives passes precedence.
    auto passes = [this](const auto& sets) {
        for (const auto& set : sets) {
            const std::string& passId = set.PassID();
            for (const settings::PremiumPassEntry& entry : set.Entries())
                for (const settings::PremiumPassEntryCell& cell : entry.Cells()) {
                    // The list is created before the ids are checked, so a cell with no items
                    // leaves an empty list, which locks nothing.
                    std::vector<std::string>& items = _passItems[passId];
                    for (const std::string* id : {&cell.Backpack(), &cell.WardrobeItem()}) {
                        if (id->empty()) continue;
                        AddLockItemsSource(*id, std::make_unique<ItemLockPremiumPass>(*this, passId));
                        items.push_back(*id);
                    }
                }
        }
    };
    passes(_settings.BattlePasses());
    passes(_settings.FarmPasses());
    for (const settings::IAPStoreBundleSettings& bundle : _settings.IAPStoreSettings().BundlesOutfit())
        for (const settings::StoreScreenRewardSettings& reward : bundle.Rewards()) {
            if (!IsLockable(reward.RewardType)) continue;
            std::vector<std::string>& items = _offerItems[bundle.BundleType()];
            if (reward.Id.empty()) continue;
            AddLockItemsSource(reward.Id,
                               std::make_unique<ItemLockOffer>(_settings, _world, bundle.BundleType()));
            items.push_back(reward.Id);
        }
    for (const settings::GameEventSettings& event : _settings.GameEventsSettings().Events())
        for (const settings::GameEventProduct& product : event.EventProducts())
            for (const settings::GameEventProductReward& reward : product.Rewards()) {
                if (!IsLockable(reward.RewardType())) continue;
                std::vector<std::string>& items = _eventItems[event.ID()];
                if (reward.ID().empty()) continue;
                AddLockItemsSource(reward.ID(), std::make_unique<ItemLockEvent>(_world, event.ID()));
                items.push_back(reward.ID());
            }
    _synced = true;
}

// One unavailable source is enough to lock an item. If a bag comes from an active pass and an
// inactive bundle, the pass loop skips it but the bundle loop adds it, so it ends up locked.
void ItemsLockHelper::UpdateLockedItems() {
    SyncItems();
    // Starting from empty is what unlocks items whose source has become available again.
    _lockedItems.clear();
    if (!_world.IsNetworkReachable()) {
        // Passes and events share a loop because both tables have string keys; offers are keyed by
        // bundle type and need their own.
        for (const auto* table : {&_passItems, &_eventItems})
            for (const auto& [id, items] : *table) LockAll(_lockedItems, items);
        for (const auto& [type, items] : _offerItems) LockAll(_lockedItems, items);
        return;
    }
    auto passes = [this](const auto& sets) {
        for (const auto& set : sets) {
            if (_world.IsPassSeasonActive(set.PassID(), set.Days())) continue;
            // Uses find so that a set without items does not gain an empty entry.
            if (auto it = _passItems.find(set.PassID()); it != _passItems.end())
                LockAll(_lockedItems, it->second);
        }
    };
    passes(_settings.BattlePasses());
    passes(_settings.FarmPasses());
    for (const settings::IAPStoreBundleSettings& bundle : _settings.IAPStoreSettings().BundlesOutfit()) {
        if (_world.IsTimeLimitedBundleActive(bundle.BundleType())) continue;
        if (auto it = _offerItems.find(bundle.BundleType()); it != _offerItems.end())
            LockAll(_lockedItems, it->second);
    }
    const std::optional<std::string> active = _world.ActiveEventId();
    for (const settings::GameEventSettings& event : _settings.GameEventsSettings().Events()) {
        // With "e2" active, the items of "e1" and "e3" are locked; with no active event, those of
        // all three are.
        if (active && *active == event.ID()) continue;
        if (auto it = _eventItems.find(event.ID()); it != _eventItems.end())
            LockAll(_lockedItems, it->second);
    }
}

void ItemsLockHelper::TryOpenItemLockedSource(const std::string& itemId, std::function<void()> callback) {
    auto it = _lockItemsSources.find(itemId);
    // Until SyncItems has run, items it would register also take this path.
    if (it == _lockItemsSources.end()) {
        if (callback) callback();
        return;
    }
    // The flag is dropped, so callback runs whether or not a screen was shown.
    it->second->TryOpenSource([callback = std::move(callback)](bool) {
        if (callback) callback();
    });
}

void ItemsLockHelper::TryOpenPassScreen(const std::string& passId, std::function<void(bool)> callback) {
    PremiumPassHelper(_settings).TryOpenScreen(_world, passId, std::move(callback));
}

}  // namespace wf::store
