#pragma once
// The sample world's enemy camp. Its goblin comes from the camp's spawn point; the hero's template has
// no fighting parts yet, so the camp gives the spawned hero its health, its attack range and its attack
// once it stands in the level (each said with "Camp:").

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"

namespace wf::tools {

class SampleCamp : public Component {
public:
    static constexpr float kHeroHealth = 100;
    static constexpr float kHeroDamage = 12;
    static constexpr float kHeroRange = 1.8f;

protected:
    void Start() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine ArmHero();

public:
    WF_SERIALIZABLE(SampleCamp)
};

}  // namespace wf::tools
