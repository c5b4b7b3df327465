#pragma once
// A joint between the body on its object and a connected body (none: a fixed point in the world), with an
// anchor on each side. The anchor is in this object's space; the connected anchor in the connected body's
// space (world space without one). With automatic configuration on, the connected anchor is wherever this
// anchor stands now, so it follows the pose; switched off, it holds the value it had at that moment, or the
// one set later. Headless, a joint keeps its anchors for whoever reads them: the simulation does not hold
// the bodies together by it.

#include "engine/core/MathTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"

namespace wf {

class Joint : public Component {
public:
    Rigidbody* ConnectedBody() const { return _connectedBody.Get(); }
    void SetConnectedBody(Rigidbody* body) { _connectedBody.Reset(body); }
    Vector3 Anchor() const { return _anchor; }
    void SetAnchor(Vector3 anchor) { _anchor = anchor; }
    Vector3 ConnectedAnchor() const;
    // Kept, but read only once automatic configuration is off.
    void SetConnectedAnchor(Vector3 anchor) { _connectedAnchor = anchor; }
    bool AutoConfigureConnectedAnchor() const { return _autoConfigureConnectedAnchor; }
    void SetAutoConfigureConnectedAnchor(bool value);

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    // Where this anchor stands now, in the connected body's space.
    Vector3 AnchorInConnectedSpace() const;

    Ref<Rigidbody> _connectedBody;
    Vector3 _anchor;
    bool _autoConfigureConnectedAnchor = true;
    Vector3 _connectedAnchor;

public:
    WF_SERIALIZABLE(Joint, WF_MEMBER("m_ConnectedBody", _connectedBody), WF_MEMBER("m_Anchor", _anchor),
                    WF_MEMBER("m_AutoConfigureConnectedAnchor", _autoConfigureConnectedAnchor),
                    WF_MEMBER("m_ConnectedAnchor", _connectedAnchor))
};

// The joint of a ragdoll's limbs.
class CharacterJoint : public Joint {
public:
    WF_SERIALIZABLE_BASES(CharacterJoint, Joint)
};

}  // namespace wf
