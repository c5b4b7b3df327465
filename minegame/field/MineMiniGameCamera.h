#pragma once
// The mine view's camera shake: the shake anchor moves in _shakeCount steps of time / _shakeCount seconds
// each towards random horizontal points at the amplitude's distance, the last step back to zero, on real
// time. Starting a shake stops the one running and puts the anchor back to zero first.

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"

namespace wf::minegame {

class MineMiniGameCamera : public Component {
public:
    void StartShake(float time, float amplitude);
    // Stops a running shake; the anchor is back at local position zero.
    void StopShake();
    bool IsShaking() const { return _shakeRoutine.IsRunning(); }

    Transform* ShakeAnchor() const { return _shakeAnchor.Get(); }
    void SetShakeAnchor(Transform* anchor) { _shakeAnchor.Reset(anchor); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine Shake(float time, float amplitude);

    Ref<Transform> _shakeAnchor;
    int _shakeCount = 30;
    RoutineHandle _shakeRoutine;

public:
    WF_SERIALIZABLE(MineMiniGameCamera, WF_FIELD(_shakeAnchor), WF_FIELD(_shakeCount))
};

}  // namespace wf::minegame
