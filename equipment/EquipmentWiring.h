#pragma once
// What the equipment installs in the layers below it at start-up: the game manager's wardrobe controller
// maker. Called by the composition root (app::WireGame).

namespace wf::equipment {

void WireEquipmentHooks();

}  // namespace wf::equipment
