#pragma once

namespace wf::missions {

// Makes the missions' component types available to scene documents under their class names and installs
// what lower layers ask of the missions manager (the level controller's start and stop, the mission level
// for analytics and the save); safe to call more than once.
void RegisterMissionsComponents();

}  // namespace wf::missions
