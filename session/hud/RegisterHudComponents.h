#pragma once

namespace wf::session {

// Registers the game HUD's component types for templates (idempotent).
void RegisterHudComponents();

}  // namespace wf::session
