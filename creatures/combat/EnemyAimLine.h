#pragma once
// Strip warnings of a line attack: EnemyAimLine stretches its strip to the first fighter in its trigger
// while it fills over the wind-up; EnemyAttackLine is a fixed strip that fills.

#include <string_view>

#include "creatures/combat/BaseAimLine.h"
#include "creatures/combat/EnemyAimShape.h"
#include "creatures/enemies/AIHealthTrigger.h"
#include "engine/serialization/Describe.h"

namespace wf::creatures {

class EnemyAimLine : public EnemyAimShape {
public:
    Routine BeginAttack(float time) override;
    void Enable(bool value) override {
        if (_aimLine) _aimLine->Enable(value);
    }
    void SetParts(BaseAimLine* line, AIHealthTrigger* trigger) {
        _aimLine.Reset(line);
        _trigger.Reset(trigger);
    }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<BaseAimLine> _aimLine;
    Ref<AIHealthTrigger> _trigger;

public:
    WF_SERIALIZABLE(EnemyAimLine, WF_FIELD(_aimLine), WF_FIELD(_trigger))
};

class EnemyAttackLine : public EnemyAimShape {
public:
    Routine BeginAttack(float time) override;
    void Enable(bool value) override {
        if (_aimLine) _aimLine->Enable(value);
    }
    void SetAimLine(BaseAimLine* line) { _aimLine.Reset(line); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<BaseAimLine> _aimLine;

public:
    WF_SERIALIZABLE(EnemyAttackLine, WF_FIELD(_aimLine))
};

}  // namespace wf::creatures
