#pragma once
// The appear movement of a pick-up (a component on the pick-up, set by the designer). The resource economy
// provides the movements; the pick-up only starts one and listens for readiness. The base keeps the model
// that turns and its rest rotation, and the idle turning some movements end with.

#include <functional>

#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RefSerializer.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"

namespace wf::scene {

class ResourceBehaviour : public Component {
public:
    // Reports readyToCollect(false) at once, resets the model's rotation, starts the movement as a routine
    // of this component and returns it; the movement reports readyToCollect(true) when the pick-up may be
    // collected.
    virtual RoutineHandle Initialize(Vector3 position, std::function<void(bool)> readyToCollect) = 0;
    // Whether the movement makes the pick-up ready by itself, in time; false for one that something else
    // must make ready (a fish that has to be caught).
    virtual bool BecomesReadyByItself() const { return true; }

    Transform* Mesh() const { return _mesh ? &_mesh->GetTransform() : nullptr; }
    void SetMesh(GameObject* mesh) { _mesh.Reset(mesh); }
    // The model's rotation at rest: the angle about the axis.
    Quaternion RestRotation() const { return Quaternion::AngleAxis(_meshRotationAngle, _meshRotationAxis); }
    void SetMeshRotation(Vector3 axis, float angle) {
        _meshRotationAxis = axis;
        _meshRotationAngle = angle;
    }

protected:
    ResourceBehaviour() = default;

    // The idle turning: the behaviour's own rotation eases towards t × 180° about up, t the time since
    // it began; it never ends by itself.
    virtual Routine RotateAroundRoutine();

    // The model (the designer names its object: copies keep references to objects, not to transforms).
    Ref<GameObject> _mesh;
    Vector3 _meshRotationAxis = Vector3::up;
    float _meshRotationAngle = 0.0f;

public:
    WF_SERIALIZABLE(ResourceBehaviour, WF_FIELD(_mesh), WF_FIELD(_meshRotationAxis),
                    WF_FIELD(_meshRotationAngle))
};

}  // namespace wf::scene
