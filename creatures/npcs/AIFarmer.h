#pragma once
// A field worker placed in the scene: it walks to a random one of its poses, turns into the pose's
// orientation in about a quarter of a second, and waits 4 to 5 s before the next.

#include <vector>

#include "creatures/core/AICharacter.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"

namespace wf::creatures {

class AIFarmer : public session::AICharacter<AIFarmer, int> {
    using Character = session::AICharacter<AIFarmer, int>;

public:
    // The turn's progress per second of frame time.
    static constexpr float kTurnSpeed = 4.0f;
    static constexpr float kWaitMinSeconds = 4.0f;
    static constexpr float kWaitMaxSeconds = 5.0f;

    // For farmers set up in code; designers set "_points".
    void SetPoints(std::vector<Ref<Transform>> points) { _points = std::move(points); }

protected:
    Routine BehaviourRoutine() override;

private:
    Routine TurnTo(Quaternion pose);

    std::vector<Ref<Transform>> _points;

public:
    WF_SERIALIZABLE_DERIVED(AIFarmer, Character, WF_FIELD(_points))
};

}  // namespace wf::creatures
