#pragma once

namespace wf::economy {

// Registers the pick-ups, their appear movements, factories, views and popups (idempotent).
void RegisterPickupComponents();

}  // namespace wf::economy
