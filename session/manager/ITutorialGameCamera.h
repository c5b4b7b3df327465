#pragma once
// The tutorial layer, above the session, as the game manager's start-up gives it the camera of the 3D
// world. Main thread only.

namespace wf {
class Camera;
}

namespace wf::session {

class ITutorialGameCamera {
public:
    virtual ~ITutorialGameCamera() = default;
    virtual void SetGameCamera(Camera* camera) = 0;
};

}  // namespace wf::session
