/*
 * Replaces the hero's attack in tests: the setters keep the last value given, StopAttack and
 * TryStartAttack count their calls, and tests read the results from the public fields.
 */
#pragma once
// An attack that records what the hero asks of it, for the hero's tests.

#include "engine/scene/Component.h"
#include "session/player/IPlayerCharacterAttack.h"

namespace wf::session::testing {

class RecordingAttack : public Component, public IPlayerCharacterAttack {
public:
    void SetDamage(float value) override { damage = value; }
    void SetCriticalChance(float value) override { criticalChance = value; }
    void SetCriticalValue(float value) override { criticalValue = value; }
    void SetCanAttack(bool value) override { canAttack = value; }
    void StopAttack() override { ++stops; }
    void TryStartAttack() override { ++starts; }
    void SetDisableAttack(bool value) override { disabled = value; }

    // The -1 tells a value that was never pushed from a pushed 0.
    float damage = -1;
    float criticalChance = -1;
    float criticalValue = -1;
    // Starts true, so the hero's SetCanAttack(false) shows as a change.
    bool canAttack = true;
    int stops = 0;
    int starts = 0;
    bool disabled = false;

protected:
    bool WantsFrameCallbacks() const override { return false; }
};

}  // namespace wf::session::testing
