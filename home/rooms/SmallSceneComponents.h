#pragma once
// Small components that scenes use beside the home: an object hidden while the home feature is switched
// off, and a world-space canvas bound to the gameplay camera. Main thread only.

#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"

namespace wf::home {

class UseHomeHandler : public Component {
public:
    void SetBase(GameObject* base) { _useHomeHandlerBase.Reset(base); }

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<GameObject> _useHomeHandlerBase;

public:
    WF_SERIALIZABLE(UseHomeHandler, WF_FIELD(_useHomeHandlerBase))
};

class WorldCanvas : public Component {
protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }
};

}  // namespace wf::home
