#pragma once
// A box in the level that limits where the play-field camera may go. When created it hands itself to the
// gameplay camera (which listens to Created); a later bound replaces an earlier one.

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"

namespace wf::scene {

class CameraBound : public wf::Component {
public:
    static Event<CameraBound&>& Created();

    // The collider's world-space bounds; an empty box at the object's position without a collider.
    Bounds GetBounds() const;
    void SetBoxCollider(BoxCollider* collider) { _boxCollider.Reset(collider); }

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<BoxCollider> _boxCollider;

public:
    WF_SERIALIZABLE(CameraBound, WF_FIELD(_boxCollider))
};

}  // namespace wf::scene
