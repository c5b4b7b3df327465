#pragma once
// Sound, effect, camera shake and vibration of an attack: BeginAttack at the start of its wind-up,
// Attack at its hit.

#include "engine/scene/Component.h"

namespace wf::creatures {

class CharacterAttackFeedback : public Component {
public:
    virtual void BeginAttack() = 0;
    virtual void Attack() = 0;

protected:
    CharacterAttackFeedback() = default;
};

}  // namespace wf::creatures
