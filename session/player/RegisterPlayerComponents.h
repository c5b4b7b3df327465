#pragma once
// Registers the level controller and the hero's component types under their scene-document names.

namespace wf::session {

void RegisterPlayerComponents();

}  // namespace wf::session
