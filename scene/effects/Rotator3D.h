#pragma once
// Spins a transform (its own by default) around an axis of the target's local space, on unscaled time so
// it turns while the game is paused, and can put the remembered default rotation back.

#include <optional>
#include <string_view>

#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"

namespace wf::scene {

class Rotator3D : public wf::Component {
public:
    // Sets the target and remembers its local rotation as the default.
    void SetTarget(Transform* target);
    void SetAsDefault();
    void ResetToDefault();
    // Nothing while a rotation runs.
    void StartRotation();
    void StopRotation(bool resetToDefault);
    bool IsRotating() const { return _rotationRoutine.has_value(); }

    void SetAxes(const Vector3& axes) { _axes = axes; }
    void SetAngularSpeed(float degreesPerSecond) { _angularSpeed = degreesPerSecond; }

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine Rotate();
    Transform* Target() const;

    Vector3 _axes = Vector3::up;
    float _angularSpeed = 45;
    Ref<Transform> _target;
    bool _isRotationSet = false;
    Quaternion _defaultRotation = Quaternion::identity;
    std::optional<RoutineHandle> _rotationRoutine;

public:
    WF_SERIALIZABLE(Rotator3D, WF_FIELD(_axes), WF_FIELD(_angularSpeed), WF_FIELD(_target))
};

}  // namespace wf::scene
