#pragma once
// The wardrobe building's tutorial, placed at the building in the level: once the wardrobe's unlock mission
// is completed, a purple hint arrow hangs over the building and, once, at a quiet moment of the level (a
// level-start session action, in turn with the level's other popups and camera moves), the gameplay
// camera flies to it. Both end for good when a home level is loaded after the unlock mission; the flight
// also ends once it has been shown.

#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"
#include "session/scheduler/GameSessionAction.h"

namespace wf::missions {
class HintArrow;
}

namespace wf::equipment {

class WardrobeController;

class WardrobeTutorialTrigger : public Component {
public:
    static constexpr float kStartDelay = 0.01f;
    static constexpr float kFocusTime = 1.0f;

    // Stops a running camera flight and starts it anew; `callback` runs when the flight is over.
    void StartTutorial(std::function<void()> callback);
    // The open-building or the show-building tutorial is due.
    bool IsTutorialEnabled() const;

    // For levels built in code; designers set these. The controller otherwise comes from the game manager.
    void SetTarget(Transform* target) { _target.Reset(target); }
    void SetWardrobeController(WardrobeController* controller) { _wardrobeController = controller; }
    missions::HintArrow* ShownHintArrow() const { return _hintArrow.Get(); }
    bool IsFlying() const { return _tutorialRoutine.IsRunning(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine TryStartTutorial();
    Routine TutorialRoutine(std::function<void()> callback);
    void StartStartRoutine();

    Ref<Transform> _target;
    Vector3 _hintOffset = Vector3::zero;
    WardrobeController* _wardrobeController = nullptr;
    RoutineHandle _startTutorialRoutine;
    RoutineHandle _tutorialRoutine;
    Ref<missions::HintArrow> _hintArrow;
    std::vector<EventConnection> _connections;

public:
    WF_SERIALIZABLE(WardrobeTutorialTrigger, WF_FIELD(_target), WF_FIELD(_hintOffset))
};

// The level-start action that flies the camera to the wardrobe building.
class WardrobeShowBuildingAction : public session::GameSessionAction {
public:
    explicit WardrobeShowBuildingAction(WardrobeTutorialTrigger& trigger);
    void Execute() override;

private:
    Ref<WardrobeTutorialTrigger> _trigger;
};

}  // namespace wf::equipment
