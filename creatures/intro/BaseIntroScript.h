#pragma once
// The script of one intro level. It clears the save's intro-passed flag, waits until the player starts
// playing, then plays the level's short scene: a camera move to a target, characters that walk off, a
// trigger that starts a cut-scene. The scripts of the chain are the small classes below; the wreck at sea
// and the ship fight have their own headers.

#include <string>

#include "app/core/Singleton.h"
#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "missions/quests/TaskCardIntro.h"

namespace wf::session {
class PlayerActionTrigger;
class PlayerCharacter;
}  // namespace wf::session

namespace wf::creatures {

class IntroNPCOctopulusWithEscort;
class IntroNPCOctopulusWithPrincess;

class BaseIntroScript : public app::Singleton<BaseIntroScript> {
public:
    static constexpr float kTutorialFocusTime = 1.0f;

    // The tip of the level's intro card: the camera shows the tutorial target for a second.
    void FocusTutorialTarget();
    // Focuses the camera on the target for the time and waits until it is back. Nothing happens without
    // a target or while a focus of this script runs; the focused callback is then dropped too.
    Routine FocusTargetRoutine(Ref<Transform> target, float focusTime, std::function<void()> focused = {});
    bool CameraInTransition() const { return _cameraInTransition; }
    // The level's start sequence has reached the level's own scene.
    bool ScriptStarted() const { return _scriptStarted; }

protected:
    void Awake() override;
    void Start() override;
    bool WantsFrameCallbacks() const override { return false; }
    // The level's own scene.
    virtual Routine ScriptRoutine() = 0;

private:
    Routine LevelStartRoutine();

    missions::TaskCardIntroData _taskCardIntroData;
    float _taskCardIntroShowDelay = 0;
    Ref<Transform> _tutorialTarget;
    bool _cameraInTransition = false;
    bool _scriptStarted = false;

public:
    WF_SERIALIZABLE(BaseIntroScript, WF_FIELD(_taskCardIntroData), WF_FIELD(_taskCardIntroShowDelay),
                    WF_FIELD(_tutorialTarget))
};

// The first level: 20 wood in the bag, the octopus man's escort walks off and the camera looks ahead.
class Intro1Script : public BaseIntroScript {
public:
    static constexpr int kWood = 20;
    static constexpr const char* kPlacement = "intro_1";
    static constexpr float kFocusTime = 3.0f;

protected:
    Routine ScriptRoutine() override;

private:
    Ref<Transform> _target;
    Ref<IntroNPCOctopulusWithEscort> _octopulusWithEscort;

public:
    WF_SERIALIZABLE_DERIVED(Intro1Script, BaseIntroScript, WF_FIELD(_target), WF_FIELD(_octopulusWithEscort))
};

// The second level: when the hero first steps into the trigger the octopus man carries the princess off.
class Intro2Script : public BaseIntroScript {
public:
    static constexpr float kFocusTime = 3.0f;

protected:
    void Awake() override;
    Routine ScriptRoutine() override;

private:
    void OnTriggered(session::PlayerCharacter& player);

    Ref<Transform> _target;
    Ref<session::PlayerActionTrigger> _actionTrigger;
    Ref<IntroNPCOctopulusWithPrincess> _octopulusWithPrincess;
    EventConnection _triggered;

public:
    WF_SERIALIZABLE_DERIVED(Intro2Script, BaseIntroScript, WF_FIELD(_target), WF_FIELD(_actionTrigger),
                            WF_FIELD(_octopulusWithPrincess))
};

// A level whose scene is one look at its target.
template <class TScript, int FocusMilliseconds>
class IntroFocusScript : public BaseIntroScript {
public:
    static constexpr float kFocusTime = FocusMilliseconds / 1000.0f;

protected:
    Routine ScriptRoutine() override { return FocusTargetRoutine(_target, kFocusTime); }

    Ref<Transform> _target;
};

class Intro3Script : public IntroFocusScript<Intro3Script, 1000> {
public:
    WF_SERIALIZABLE_DERIVED(Intro3Script, BaseIntroScript, WF_FIELD(_target))
};

class Intro4EnteringScript : public IntroFocusScript<Intro4EnteringScript, 1000> {
public:
    WF_SERIALIZABLE_DERIVED(Intro4EnteringScript, BaseIntroScript, WF_FIELD(_target))
};

class Intro4RoomScript : public IntroFocusScript<Intro4RoomScript, 1000> {
public:
    WF_SERIALIZABLE_DERIVED(Intro4RoomScript, BaseIntroScript, WF_FIELD(_target))
};

// The castle's exit: the camera looks at the target and, once there, the octopus man carries the princess
// off.
class Intro4ExitScript : public BaseIntroScript {
public:
    static constexpr float kFocusTime = 2.0f;

protected:
    Routine ScriptRoutine() override;

private:
    Ref<Transform> _target;
    Ref<IntroNPCOctopulusWithPrincess> _octopulusWithPrincess;

public:
    WF_SERIALIZABLE_DERIVED(Intro4ExitScript, BaseIntroScript, WF_FIELD(_target),
                            WF_FIELD(_octopulusWithPrincess))
};

}  // namespace wf::creatures
