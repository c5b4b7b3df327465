#pragma once
// The store as the wardrobe asks it: the item locks over the running game (the save's pass seasons and
// time-limited bundles, the running game event, the network), the screens of the locks' sources, and the
// outfit bundle offers the wardrobe starts. Main thread only.

#include <memory>

#include "equipment/wardrobe/WardrobeController.h"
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

class WardrobeStore final : public equipment::IWardrobeStore {
public:
    WardrobeStore(const settings::GameSettings& settings, std::unique_ptr<IItemLockWorld> world);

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
};

// The wardrobe's store over the live game; none without settings.
std::shared_ptr<equipment::IWardrobeStore> MakeWardrobeStore();

}  // namespace wf::store
