#pragma once
// How the level's cameras show the world during a play that watches "camera": the fit of the level camera
// to the device's screen as a level comes up (its field of view and orthographic size, and the reference
// screen it was authored for), and whether each camera draws with the scene's fog, told when that changes.
// It only reads the cameras and the fog switch as each camera draws.

#include <map>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"

namespace wf {
class Camera;
}
namespace wf::scene {
class CameraFogModule;
class GameCamera;
}  // namespace wf::scene

namespace wf::tools {

class CameraWatch {
public:
    void SetEnabled(bool enabled) { _enabled = enabled; }
    // Called once a frame while a play runs.
    void Watch();
    void Clear();

private:
    void Drawn(Camera& camera);

    bool _enabled = false;
    Ref<scene::GameCamera> _fitted;
    Ref<scene::CameraFogModule> _fogModule;
    // Whether each camera, by name, last drew with fog.
    std::map<std::string, bool> _fog;
    EventConnection _preRender;
    bool _listening = false;
};

}  // namespace wf::tools
