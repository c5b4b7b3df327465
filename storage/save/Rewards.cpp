/*
 * Holds the bundle's arrays and counts their entries on demand, keeping the sum until a read
 * replaces an array.
 */
#include "storage/save/Rewards.h"

namespace wf::storage {

Rewards::Rewards(Items<ResourceIntPair> resources, Items<EquipmentReward> equipments,
                 Items<std::string> backpacks, Items<std::string> wardrobeItems, Items<std::string> chests)
    : _resources(std::move(resources)),
      _equipments(std::move(equipments)),
      _backpacks(std::move(backpacks)),
      _wardrobeItems(std::move(wardrobeItems)),
      _chests(std::move(chests)) {}

int Rewards::Count() const {
    // A negative value means "not computed yet", so an empty bundle's 0 is kept like any other
    // result.
    if (_count < 0) _count = CalculateItemsCount();
    return _count;
}

int Rewards::CalculateItemsCount() const {
    std::size_t count = 0;
    auto add = [&count](const auto& items) {
        // An absent array and an empty one both add 0.
        if (items) count += items->size();
    };
    add(_resources);
    add(_equipments);
    add(_backpacks);
    add(_wardrobeItems);
    add(_chests);
    return static_cast<int>(count);
}

}  // namespace wf::storage
