#pragma once

namespace wf::scene {

// Makes the character animator available to documents.
void RegisterAnimationComponents();

}  // namespace wf::scene
