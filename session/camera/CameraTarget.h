#pragma once
// A scene marker the play-field camera can follow: its object's position at a designer-set distance.

#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "session/camera/ICameraTarget.h"

namespace wf::session {

class CameraTarget : public wf::Component, public ICameraTarget {
public:
    float Distance() const override { return _distance; }
    Vector3 Position() const override;
    void SetDistance(float distance) { _distance = distance; }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    float _distance = 24;

public:
    WF_SERIALIZABLE(CameraTarget, WF_FIELD(_distance))
};

// Turns its object every frame so that its front faces the play-field camera.
class Billboard : public wf::Component {
public:
protected:
    void Update() override;
};

}  // namespace wf::session
