#pragma once
// A zone that hurts every fighter inside it once per second while it is switched on. With
// _damageOnEnter the fighters inside when it switches on are hit at once, else the first hit comes a
// second later; the clock runs whether anybody is inside or not, so a late entrant waits for the next tick.

#include <string_view>
#include <vector>

#include "creatures/combat/BaseDamageZone.h"
#include "engine/navigation/NavMeshObstacle.h"

namespace wf::creatures {

class DamageZone : public BaseDamageZone {
public:
    float Damage() const override { return _damagePerSecond; }
    void SetDamage(float value) override { _damagePerSecond = value; }
    void Activate(bool value) override;
    bool IsActive() const { return _damageRoutine.IsRunning(); }

    // Designer data for zones built in code.
    void SetDamageOnEnter(bool value) { _damageOnEnter = value; }
    void SetPlayFeedback(bool value) { _playFeedback = value; }
    void SetObstacle(NavMeshObstacle* obstacle) { _obstacle.Reset(obstacle); }

protected:
    void OnDisable() override;
    void OnBeginInteraction(session::CharacterHealth& health) override;
    void OnEndInteraction(session::CharacterHealth& health) override;

private:
    Routine DamageRoutine();
    Routine FeedbackRoutine();
    void StopRoutines();

    float _damagePerSecond = 1;
    Ref<NavMeshObstacle> _obstacle;
    bool _playFeedback = false;
    bool _damageOnEnter = false;
    RoutineHandle _damageRoutine;
    RoutineHandle _feedbackRoutine;
    std::vector<Ref<session::CharacterHealth>> _targets;

public:
    WF_SERIALIZABLE_DERIVED(DamageZone, BaseDamageZone, WF_FIELD(_damagePerSecond), WF_FIELD(_obstacle),
                            WF_FIELD(_playFeedback), WF_FIELD(_damageOnEnter))
};

}  // namespace wf::creatures
