#pragma once
// Spins a projectile's visual: each frame the angle grows by _speed degrees per second and the local
// rotation becomes that angle around _axis.

#include <string_view>

#include "engine/core/MathTypes.h"
#include "engine/core/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"

namespace wf::creatures {

class LocalRotation : public Component {
public:
    void SetSpeed(float degreesPerSecond) { _speed = degreesPerSecond; }

protected:
    void Update() override {
        _angle += _speed * Time::DeltaTime();
        GetTransform().SetLocalRotation(Quaternion::AngleAxis(_angle, _axis));
    }

private:
    Vector3 _axis{0, 0, 1};
    float _speed = 0;
    float _angle = 0;

public:
    WF_SERIALIZABLE(LocalRotation, WF_FIELD(_axis), WF_FIELD(_speed), WF_FIELD(_angle))
};

}  // namespace wf::creatures
