/*
 * Both strip attacks run the same fill routine and differ only in the step that aims the strip
 * before each fill. The routine works on its own copies of the references, not on the component
 * that started it. It tests the line on each frame, so a vanished strip is skipped while the
 * wind-up still takes its full time.
 */
#include "creatures/combat/EnemyAimLine.h"

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Transform.h"

namespace wf::creatures {

namespace {

// Fills the strip over time seconds; stretch (may be empty) aims it first on each frame.
template <class Stretch>
Routine FillRoutine(Ref<BaseAimLine> line, float time, Stretch stretch) {
    if (line) line->Enable(true);
    float t = 0;
    while (true) {
        co_await NextFrame{};
        t += Time::DeltaTime() / time;
        if (line) {
            stretch(*line);
            line->UpdateFill(t);
        }
        // Tested after the fill, so the strip is drawn full before it is hidden.
        if (t >= 1) break;
    }
    if (line) line->Enable(false);
}

}  // namespace

Routine EnemyAimLine::BeginAttack(float time) {
    Ref<AIHealthTrigger> trigger = _trigger;
    // With nobody in the trigger the strip keeps its last aim.
    return FillRoutine(_aimLine, time, [trigger](BaseAimLine& line) {
        if (trigger && !trigger->Targets.empty())
            line.UpdateAim(trigger->Targets.front()->GetTransform().Position());
    });
}

Routine EnemyAttackLine::BeginAttack(float time) {
    return FillRoutine(_aimLine, time, [](BaseAimLine&) {});
}

}  // namespace wf::creatures

WF_COMPONENT(wf::creatures::EnemyAimLine, "EnemyAimLine");

WF_COMPONENT(wf::creatures::EnemyAttackLine, "EnemyAttackLine");
