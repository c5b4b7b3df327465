#pragma once
// What the equipment installs in the layers below it at start-up: the game manager's wardrobe controller
// maker, whose controller opens the given wardrobe screen (may be null: no screen) and asks the store that
// makeStore makes for each controller (may be empty: no item is locked). Called by the composition root
// (app::WireGame).

#include <functional>
#include <memory>

namespace wf::equipment {

class IWardrobeScreen;
class IWardrobeStore;

using WardrobeStoreMaker = std::function<std::shared_ptr<IWardrobeStore>()>;

void WireEquipmentHooks(std::shared_ptr<IWardrobeScreen> wardrobeScreen = {},
                        WardrobeStoreMaker makeStore = {});

}  // namespace wf::equipment
