#pragma once
// The sample level's first axe: once the hero stands in the level and has no axe yet, the axe pick-up
// lies 6 m ahead of it along the world's forward axis, as the level controller places it in the game.

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace wf::tools {

class FirstAxeDrop : public Component {
public:
    static constexpr const char* kTypeName = "FirstAxeDrop";

protected:
    void Start() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine DropWhenSpawned();
};

void RegisterFirstAxeDrop();

}  // namespace wf::tools
