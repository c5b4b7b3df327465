#pragma once
// The sample world's enemy camp. Its goblin comes from the camp's spawn point; the hero's template
// carries its health, attack range and attack, and the camp says what the hero fights with once it stands
// in the level ("Camp:"). It only watches: the numbers are the hero's own.

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"

namespace wf::tools {

class SampleCamp : public Component {
protected:
    void Start() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine TellHerosArms();

public:
    WF_SERIALIZABLE(SampleCamp)
};

}  // namespace wf::tools
