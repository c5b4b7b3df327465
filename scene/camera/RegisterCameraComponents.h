#pragma once

namespace wf::scene {

// Makes the screen-fitting camera, the per-camera fog switch and the camera bound available to documents.
void RegisterCameraComponents();

}  // namespace wf::scene
