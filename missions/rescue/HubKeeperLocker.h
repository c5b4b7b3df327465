#pragma once
// Keeps one scene object hidden until the keeper quest's designer start conditions hold (a mission done
// and a quest sequence completed), checked again whenever a sequence or a tutorial completes.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "missions/conditions/ConditionConnections.h"

namespace wf::missions {

class HubKeeperLocker : public Component {
public:
    void UpdateState();
    void SetObjectToLock(GameObject* object) { _objectToLock.Reset(object); }
    GameObject* ObjectToLock() const { return _objectToLock.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override { _connections.Clear(); }
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<GameObject> _objectToLock;
    ConditionConnections _connections;

public:
    WF_SERIALIZABLE(HubKeeperLocker, WF_FIELD(_objectToLock))
};

}  // namespace wf::missions
