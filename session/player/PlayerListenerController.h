#pragma once
// Hears the level from the hero's side: while enabled the sound manager's own listener is off, so the
// listener on this object takes over; disabled, the sound manager's listener is on again. Every frame the
// object's forward axis is turned to a fixed world orientation, so the listener moves with the hero but
// never turns with it.

#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"

namespace wf::session {

class PlayerListenerController : public Component {
public:
    Vector3 WorldOrientation() const { return _worldOrientation; }
    void SetWorldOrientation(Vector3 orientation) { _worldOrientation = orientation; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    static void SetSoundManagerListener(bool enabled);

    Vector3 _worldOrientation{0, 0, 1};

public:
    WF_SERIALIZABLE(PlayerListenerController, WF_FIELD(_worldOrientation))
};

}  // namespace wf::session
