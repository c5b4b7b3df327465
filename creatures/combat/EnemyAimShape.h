#pragma once
// A ground marking that warns the player during an enemy's wind-up: hidden until BeginAttack, which shows
// the danger area for the given seconds and fills it up until the hit.

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace wf::creatures {

class EnemyAimShape : public Component {
public:
    // Run to its end by the attack's wind-up; the warning lasts time seconds.
    virtual Routine BeginAttack(float time) = 0;
    virtual void Enable(bool value) = 0;

protected:
    EnemyAimShape() = default;
};

}  // namespace wf::creatures
