#pragma once
// A cost shown as counters of the owned amount against the required one ("1.5K/2K"), the owned part in the
// palette's counter red while it falls short: the item information screen's level-up price. Each counter
// follows its storage, so the text changes as the player gains or spends. Main thread only.

#include <vector>

#include "app/lark/TemplateInstanceList.h"
#include "economy/receivers/ResourceCounter.h"
#include "engine/serialization/Describe.h"
#include "settings/ShopTypes.h"

namespace wf::scene {
class EntityId;
}

namespace wf::equipment {

class CraftResourceCounter : public economy::ResourceCounter {
public:
    int RequiredAmount() const { return _requiredAmount; }
    void SetRequiredAmount(int value);
    // Follows the type in the storage the entity id names and shows its amount against the required one.
    void Show(settings::ResourceType type, int requiredAmount, scene::EntityId* storage);

    std::string GetCounterText() const override;

private:
    int _requiredAmount = 0;

public:
    WF_SERIALIZABLE_DERIVED(CraftResourceCounter, economy::ResourceCounter)
};

// One counter per price entry, in the price's order.
class CraftCostList : public lark::TemplateInstanceList<CraftResourceCounter> {
public:
    void Show(const std::vector<settings::ResourcePrice>& price, scene::EntityId* storage);

    WF_SERIALIZABLE_BASES(CraftCostList, lark::TemplateInstanceList<CraftResourceCounter>)
};

}  // namespace wf::equipment
