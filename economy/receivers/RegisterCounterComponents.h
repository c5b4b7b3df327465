#pragma once

namespace wf::economy {

// Registers the resource indicators and counters, the purchase progress views and the multi-stage
// buildings with their parts and actions, and installs the building sites' counter and progress-card
// makers (idempotent).
void RegisterCounterComponents();

}  // namespace wf::economy
