#pragma once

namespace wf::scene {

// Makes the pick-up components, their factories and the blueprint lock indicator available to scene
// documents under their class names; safe to call more than once.
void RegisterResourceComponents();

}  // namespace wf::scene
