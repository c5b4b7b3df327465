#pragma once
// What the hero asks of its attack. The attack fights enemies and lives with the combat code above the
// session, so the hero sees it only through this: the live attack values it pushes in, whether it stands
// still enough to strike, the stop and restart around a dodge roll, and the switch that keeps a fallen
// hero from striking.

namespace wf::session {

class IPlayerCharacterAttack {
public:
    virtual ~IPlayerCharacterAttack() = default;

    virtual void SetDamage(float damage) = 0;
    virtual void SetCriticalChance(float chance) = 0;
    virtual void SetCriticalValue(float value) = 0;
    // Written every physics step: true only while the hero has no move input and is not rolling.
    virtual void SetCanAttack(bool value) = 0;
    virtual void StopAttack() = 0;
    // Starts attacking when fighters are in range.
    virtual void TryStartAttack() = 0;
    // While disabled the attack strikes nobody (the hero lies in a death or knock-down pose).
    virtual void SetDisableAttack(bool disable) = 0;
};

}  // namespace wf::session
