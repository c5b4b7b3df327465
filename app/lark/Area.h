#pragma once
// A box of random points: centred `_center` away from the object's position, `_size` across. The bounds
// are taken once, when the component is created; rotation and scale play no part and later moves of the
// object are not followed.

#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"

namespace wf::lark {

class Area : public Component {
public:
    // A point drawn per axis (x first) between the local bounds: the offset from the object.
    Vector3 GetLocalPosition() const;
    // The same between the world bounds.
    Vector3 GetGlobalPosition() const;

    Vector3 WorldCenter() const { return _worldCenter; }
    Vector3 LocalMin() const { return _localMin; }
    Vector3 LocalMax() const { return _localMax; }
    Vector3 GlobalMin() const { return _globalMin; }
    Vector3 GlobalMax() const { return _globalMax; }

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Vector3 _center{0, 0, 0};
    Vector3 _size{0, 0, 0};
    Vector3 _worldCenter{0, 0, 0};
    Vector3 _localMin{0, 0, 0};
    Vector3 _localMax{0, 0, 0};
    Vector3 _globalMin{0, 0, 0};
    Vector3 _globalMax{0, 0, 0};

public:
    WF_SERIALIZABLE(Area, WF_FIELD(_center), WF_FIELD(_size))
};

}  // namespace wf::lark
