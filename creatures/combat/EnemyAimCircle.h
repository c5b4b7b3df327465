#pragma once
// The warning of an area attack: a circle as wide as the attack's reach with a dot that grows to fill it
// during the wind-up. Hidden whenever it is enabled and after each attack.

#include <string_view>

#include "creatures/combat/EnemyAimShape.h"
#include "creatures/enemies/AIHealthTrigger.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"

namespace wf::creatures {

class EnemyAimCircle : public EnemyAimShape {
public:
    Routine BeginAttack(float time) override;
    // On: the shape takes the attack trigger's radius as its scale; the indicator shows exactly when on.
    void Enable(bool value) override;
    // The circle is on the ground (between a wind-up's start and its hit).
    bool Shown() const {
        return _explosionIndicator && _explosionIndicator->gameObject()->ActiveInHierarchy();
    }

    void SetParts(Transform* indicator, Transform* dot, AIHealthTrigger* attackTrigger) {
        _explosionIndicator.Reset(indicator);
        _explosionIndicatorDot.Reset(dot);
        _attackTrigger.Reset(attackTrigger);
    }

protected:
    void OnEnable() override { Enable(false); }
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Transform> _explosionIndicator;
    Ref<Transform> _explosionIndicatorDot;
    Ref<AIHealthTrigger> _attackTrigger;

public:
    WF_SERIALIZABLE(EnemyAimCircle, WF_FIELD(_explosionIndicator), WF_FIELD(_explosionIndicatorDot),
                    WF_FIELD(_attackTrigger))
};

}  // namespace wf::creatures
