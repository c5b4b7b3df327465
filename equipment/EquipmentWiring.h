#pragma once
// What the equipment installs in the layers below it at start-up: the game manager's wardrobe controller
// maker, whose controller opens the given wardrobe screen (may be null: no screen). Called by the
// composition root (app::WireGame).

#include <memory>

namespace wf::equipment {

class IWardrobeScreen;

void WireEquipmentHooks(std::shared_ptr<IWardrobeScreen> wardrobeScreen = {});

}  // namespace wf::equipment
