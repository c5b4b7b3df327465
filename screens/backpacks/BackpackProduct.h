#pragma once
// A backpack as a product: granting it collects the backpack in the player state (marked new), adds its
// capacity bonus to the earned bag space, updates the hero's bag limit and sends "backpack_purchase". Every
// grant does all of it, also of a backpack owned already: each grant was paid for (the fulfilment grants no
// store transaction twice, a restore grants no backpack, and a consumable's duplicate is a failure).

#include <string>

#include "engine/scene/Transform.h"

namespace wf::settings {
class BackpackDescriptor;
}
namespace wf::storage {
class PurchaseJournalProductData;
}

namespace wf::screens {

// A grantable thing: a purchase, a reward or a video hands it to the player.
class IProduct {
public:
    virtual ~IProduct() = default;
    virtual int Amount() const = 0;
    // Gives it to the player; rewardSource is where an in-game spawn starts (the hero), rewardPlacement goes
    // to analytics.
    virtual void Give(Transform* rewardSource, const std::string& rewardPlacement, bool inGameSpawn) = 0;
    // Adds what it grants to the purchases journal's record of the purchase; a backpack, an outfit or an
    // item adds nothing.
    virtual void AddToPurchasesJournal(storage::PurchaseJournalProductData& /*data*/) const {}
};

class BackpackProduct final : public IProduct {
public:
    BackpackProduct() = default;
    explicit BackpackProduct(const settings::BackpackDescriptor& backpack);

    const std::string& BackpackId() const { return _backpackId; }
    int Amount() const override { return _amount; }
    // "+" and the capacity bonus.
    std::string Text() const { return "+" + std::to_string(_amount); }
    // True when the backpack was new to the player; false when it was owned (its bag places added still) or
    // there is no player save.
    bool Grant(const std::string& placement);
    void Give(Transform* source, const std::string& placement, bool inGameSpawn) override;

private:
    std::string _backpackId;
    int _amount = 0;
};

}  // namespace wf::screens
