#pragma once
// Switches components on and off as its object comes into and goes out of the cameras' view.
//
// The object counts as seen while one of its own renderers is visible to an enabled camera
// (Renderer::IsVisible). The trigger looks once a frame, in the late update; on a change it sets
// Visible, raises VisibilityChanged with the new value, then enables or disables every target in list
// order. It starts unseen and raises nothing until the first time the object is seen.

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"

namespace wf::ui {

class VisibilityTrigger : public Component {
public:
    Event<bool> VisibilityChanged;

    bool Visible() const { return _visible; }

    // Designer data for objects built in code.
    void SetTargets(std::vector<Ref<Component>> targets) { _targets = std::move(targets); }

protected:
    void LateUpdate() override;

private:
    bool AnyRendererVisible() const;

    std::vector<Ref<Component>> _targets;
    bool _visible = false;

public:
    WF_SERIALIZABLE(VisibilityTrigger, WF_FIELD(_targets))
};

}  // namespace wf::ui
