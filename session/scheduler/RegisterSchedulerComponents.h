#pragma once

namespace wf::session {

// Registers the level-start scheduler's component type for templates (idempotent).
void RegisterSchedulerComponents();

}  // namespace wf::session
