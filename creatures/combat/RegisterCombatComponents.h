#pragma once

namespace wf::creatures {

// Registers the damage zones, projectiles, grenade views and attack feedbacks for scene documents;
// calling it again changes nothing.
void RegisterCombatComponents();

}  // namespace wf::creatures
