#pragma once
// Which wardrobe items, backpacks and building skins come only from a premium pass, an outfit bundle of the
// store or a game event, whether that source is available now, and how to open it for the player. The
// wardrobe and the building-skin screens list an item that has a source only when the player owns it or it
// is not locked, and a tap on a locked item opens its source.
//
// An item has at most one source, the first registered in the order passes (battle, then farm), outfit
// bundles, events; it is still listed under every source that gives it, so each of them can lock it.
// Offline every item that has a source is locked. Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "settings/SectionEnums.h"
#include "store/ui/PassLookups.h"

namespace wf::settings {
class GameSettings;
class IAPStoreBundleSettings;
}  // namespace wf::settings

namespace wf::store {

// What the lock rules read of the running game and the screens they open (the pass screens among them).
class IItemLockWorld : public IPassScreens {
public:
    virtual ~IItemLockWorld() = default;
    virtual bool IsNetworkReachable() const = 0;
    // The save holds a season of the pass that is active for the days.
    virtual bool IsPassSeasonActive(const std::string& passId, int days) const = 0;
    // The save holds an active time-limited record of the bundle type.
    virtual bool IsTimeLimitedBundleActive(settings::IAPStoreBundleType type) const = 0;
    // The active event of the game-events controller; none without a controller.
    virtual std::optional<std::string> ActiveEventId() const = 0;
    // The store bundle screen over the wardrobe (above the HUD header), from the player.
    virtual bool ShowBundleScreen(const settings::IAPStoreBundleSettings& bundle, const std::string& source,
                                  std::function<void()> closed) = 0;
    // The running event's screen; false when the controller opens none (no event, or one waiting to end).
    virtual bool OpenEventScreen(std::function<void()> closed) = 0;
};

class ItemsLockHelper;

// Where a locked item can be had; TryOpenSource calls back with whether a screen was shown and closed.
class ItemLockSource {
public:
    virtual ~ItemLockSource() = default;
    virtual void TryOpenSource(std::function<void(bool)> callback) = 0;
};

class ItemLockPremiumPass final : public ItemLockSource {
public:
    ItemLockPremiumPass(ItemsLockHelper& helper, std::string passId)
        : _helper(helper), passId(std::move(passId)) {}
    void TryOpenSource(std::function<void(bool)> callback) override;

private:
    ItemsLockHelper& _helper;

public:
    const std::string passId;
};

class ItemLockOffer final : public ItemLockSource {
public:
    static constexpr const char* kSource = "iap_item_from_bundle";
    ItemLockOffer(const settings::GameSettings& settings, IItemLockWorld& world,
                  settings::IAPStoreBundleType type)
        : _settings(settings), _world(world), bundleType(type) {}
    void TryOpenSource(std::function<void(bool)> callback) override;

private:
    const settings::GameSettings& _settings;
    IItemLockWorld& _world;

public:
    const settings::IAPStoreBundleType bundleType;
};

// Opens the current event's screen, whichever event the item came from.
class ItemLockEvent final : public ItemLockSource {
public:
    ItemLockEvent(IItemLockWorld& world, std::string eventId) : _world(world), eventId(std::move(eventId)) {}
    void TryOpenSource(std::function<void(bool)> callback) override;

private:
    IItemLockWorld& _world;

public:
    const std::string eventId;
};

class ItemsLockHelper {
public:
    static constexpr const char* kDuplicateSource =
        "An item with the same key has already been added to LockItemsSources. Key: ";

    ItemsLockHelper(const settings::GameSettings& settings, IItemLockWorld& world)
        : _settings(settings), _world(world) {}

    // Fills the item tables and the sources from the settings once; later calls do nothing.
    void SyncItems();
    // Recomputes LockedItems from the passes' seasons, the bundles' records and the running event.
    void UpdateLockedItems();

    const std::set<std::string>& LockedItems() const { return _lockedItems; }
    const std::map<std::string, std::unique_ptr<ItemLockSource>>& LockItemsSources() const {
        return _lockItemsSources;
    }
    const ItemLockSource* SourceOf(const std::string& itemId) const;

    // Opens the item's source and calls back once it reports back; at once for an item without a source.
    void TryOpenItemLockedSource(const std::string& itemId, std::function<void()> callback);
    // The battle-pass screen when a battle-pass set has the id, else the farm-pass screen when a farm-pass
    // set has it; callback(false) at once for an id no set has, or when no screen opens.
    void TryOpenPassScreen(const std::string& passId, std::function<void(bool)> callback);
    // Registers the item's source; an item that has one keeps it (logged).
    void AddLockItemsSource(const std::string& itemId, std::unique_ptr<ItemLockSource> source);

private:
    const settings::GameSettings& _settings;
    IItemLockWorld& _world;
    std::map<std::string, std::vector<std::string>> _passItems;
    std::map<settings::IAPStoreBundleType, std::vector<std::string>> _offerItems;
    std::map<std::string, std::vector<std::string>> _eventItems;
    std::set<std::string> _lockedItems;
    std::map<std::string, std::unique_ptr<ItemLockSource>> _lockItemsSources;
    bool _synced = false;
};

}  // namespace wf::store
