#pragma once
// Switches a component off and on again after frame counts: off when created (at once for an interval
// below 1, else after `_deactivateInterval` frames), on again `_deactivateInterval` + `_reactivateInterval`
// frames after start. The intervals are counted in frames ("frames" is their unit when edited).

#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"

namespace wf::lark {

class ComponentReactivator : public Component {
public:
    static constexpr std::string_view Postfix = "frames";

    void Activate();
    void Deactivate();

    void SetTarget(Component* component) { _component.Reset(component); }
    Component* Target() const { return _component.Get(); }
    void SetDeactivateInterval(int frames) { _deactivateInterval = frames; }
    void SetReactivateInterval(int frames) { _reactivateInterval = frames; }

protected:
    void Awake() override;
    void Start() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Component> _component;
    int _deactivateInterval = 0;
    int _reactivateInterval = 1;

public:
    WF_SERIALIZABLE(ComponentReactivator, WF_FIELD(_component), WF_FIELD(_deactivateInterval),
                    WF_FIELD(_reactivateInterval))
};

}  // namespace wf::lark
