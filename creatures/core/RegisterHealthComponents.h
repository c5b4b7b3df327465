#pragma once

namespace wf::session {

// Registers the fighters' health, regeneration and health-bar components under their scene names.
void RegisterHealthComponents();

}  // namespace wf::session
