#pragma once
// How the missions answer the layers below them: a level's start and end, the current mission level for the
// analytics and the save, the ship gate's leave-island mission, the level story screen and a restart's
// purchase-based island progress. Installed once by the composition root (boot/GameWiring.cpp).

namespace wf::missions {

void WireMissionHooks();

}  // namespace wf::missions
