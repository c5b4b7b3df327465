#pragma once
// Makes the island's mission registry, its mission links and the hint arrows available to scene documents.

namespace wf::missions {

void RegisterIslandMissionComponents();

}  // namespace wf::missions
