#pragma once
// The store as the wardrobe asks it: the item locks over the running game (the save's pass seasons and
// time-limited bundles, the running game event, the network), the screens of the locks' sources, and the
// outfit bundle offers the wardrobe starts. Main thread only.

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "equipment/wardrobe/WardrobeController.h"
#include "screens/backpacks/BackpackSources.h"
#include "screens/wardrobe/WardrobeOfferButtons.h"
#include "store/ui/ItemLocks.h"

namespace wf::store {

// The live game behind the item locks.
class GameItemLockWorld final : public IItemLockWorld {
public:
    bool IsNetworkReachable() const override;
    bool IsPassSeasonActive(const std::string& passId, int days) const override;
    bool IsTimeLimitedBundleActive(settings::IAPStoreBundleType type) const override;
    std::optional<std::string> ActiveEventId() const override;
    bool ShowBattlePass(std::function<void()> closed) override;
    bool ShowFarmPass(std::function<void()> closed) override;
    bool ShowBundleScreen(const settings::IAPStoreBundleSettings& bundle, const std::string& source,
                          std::function<void()> closed) override;
    bool OpenEventScreen(std::function<void()> closed) override;
};

class StoreManager;

// The wardrobe's locks rebuild whenever a time-limited bundle starts or ends in the store manager, since an
// outfit of such a bundle is locked exactly while its bundle is on offer.
class WardrobeStore final : public equipment::IWardrobeStore {
public:
    // `manager` may be null (no store in the scene): the locks then rebuild only when asked.
    WardrobeStore(const settings::GameSettings& settings, std::unique_ptr<IItemLockWorld> world,
                  StoreManager* manager = nullptr);

    void UpdateLockedItems() override { _locks.UpdateLockedItems(); }
    bool IsItemLocked(const std::string& itemId) const override {
        return _locks.LockedItems().contains(itemId);
    }
    bool HasLockSource(const std::string& itemId) const override {
        return _locks.SourceOf(itemId) != nullptr;
    }
    bool IsBundleOfferSource(const std::string& itemId) const override;
    void TryOpenItemLockedSource(const std::string& itemId) override;
    // Adds the bundle as a limited offer unless the save holds one of it, or it was bought or expired.
    void AddOutfitBundleOffer(settings::IAPStoreBundleType bundle) override;
    void MarkBackpacksSeen(settings::IAPStoreBundleType bundle) override;

    ItemsLockHelper& Locks() { return _locks; }

private:
    const settings::GameSettings& _settings;
    std::unique_ptr<IItemLockWorld> _world;
    ItemsLockHelper _locks;
    Ref<StoreManager> _manager;
    std::vector<EventConnection> _connections;
};

// The wardrobe's store over the live game, its locks following the scene's store manager; none without
// settings.
std::shared_ptr<equipment::IWardrobeStore> MakeWardrobeStore();

// The store as the backpack collection asks it: the passes' states once the trusted time is known, a
// pass's screen (the battle pass's, else the farm pass's of that id), and the store manager's
// time-limited bundles starting and ending.
class BackpackStore final : public screens::IBackpackStore {
public:
    // `manager` may be null: the cards then keep the bundle state they were given.
    BackpackStore(const settings::GameSettings& settings, std::unique_ptr<IItemLockWorld> world,
                  StoreManager* manager = nullptr);

    // No answer reaches a screen without a trusted time: the pass cards stay shut.
    void GetPassStates(const std::vector<std::string>& passIds,
                       std::function<void(const screens::PassStates&)> answered) override;
    // Answers true once the opened pass screen closes, false at once when no pass has the id or its
    // screen cannot open.
    void TryOpenPassScreen(const std::string& passId, std::function<void(bool)> opened) override;

private:
    const settings::GameSettings& _settings;
    std::unique_ptr<IItemLockWorld> _world;
    std::vector<EventConnection> _connections;
};

// The backpack collection's store over the live game and the scene's store manager; none without settings.
std::shared_ptr<screens::IBackpackStore> MakeBackpackStore();

// The wardrobe screen's offer buttons over the store manager: they show and hide as its time-limited
// bundles start and end, and open the bundle screen above the HUD header.
class WardrobeOffersStore final : public screens::IWardrobeOffersStore {
public:
    // `manager` may be null: the buttons then keep the state they were given when the screen opened.
    explicit WardrobeOffersStore(StoreManager* manager);

    int HeaderOnTopSorting() const override;
    void ShowStoreBundleScreen(const settings::IAPStoreBundleSettings& bundle, const std::string& source,
                               storage::ActionInitiator initiator,
                               std::function<void(ui::IUIScreen&)> shown) override;

private:
    std::vector<EventConnection> _connections;
};

}  // namespace wf::store
