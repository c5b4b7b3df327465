/*
 * Runs the start of an intro level and the short scenes of the chain's levels. Awake gives the
 * intro card its data, and Start launches a routine that clears the save's flag, waits for a
 * running session, shows the card and then plays the subclass's ScriptRoutine. The scenes and the
 * card's tip share one camera focus, guarded by _cameraInTransition, so a request made during
 * another ends at once.
 */
#include "creatures/intro/BaseIntroScript.h"

#include <memory>

#include "creatures/intro/IntroCharacters.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Transform.h"
#include "session/camera/GameplayCamera.h"
#include "session/manager/GameSession.h"
#include "session/player/PlayerActionTrigger.h"
#include "settings/SettingsEnums.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveHomeMembers.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::creatures {

void BaseIntroScript::Awake() {
    if (!_taskCardIntroData.Active()) return;
    // The card keeps this action and may call it later, so it holds a reference it can test and
    // not a bare pointer.
    Ref<BaseIntroScript> self(this);
    _taskCardIntroData.TipAction = [self] {
        if (self) self->FocusTutorialTarget();
    };
    if (missions::TaskCardIntro* card = missions::TaskCardIntro::Instance())
        card->Initialize(_taskCardIntroData);
}

void BaseIntroScript::Start() {
    StartRoutine(LevelStartRoutine());
}

Routine BaseIntroScript::LevelStartRoutine() {
    if (auto home = storage::SaveGroup<storage::SaveHomeMembers>()) home->SetIntroWasPassed(false);
    // The session is looked up again on each test because it may not exist yet when the level
    // starts.
    co_await WaitUntil{[] {
        const session::GameSession* session = session::GameSession::Instance();
        return session && session->IsRunning();
    }};
    if (_taskCardIntroData.Active())
        if (missions::TaskCardIntro* card = missions::TaskCardIntro::Instance())
            card->ShowCard(_taskCardIntroShowDelay);
    _scriptStarted = true;
    co_await ScriptRoutine();
}

void BaseIntroScript::FocusTutorialTarget() {
    StartRoutine(FocusTargetRoutine(_tutorialTarget, kTutorialFocusTime));
}

Routine BaseIntroScript::FocusTargetRoutine(Ref<Transform> target, float focusTime,
                                            std::function<void()> focused) {
    session::GameplayCamera* camera = session::GameplayCamera::Instance();
    if (!target || _cameraInTransition || !camera) co_return;
    // The flag goes up before the camera is asked to move, so that the callback that lowers it
    // cannot come first and leave the wait below hanging.
    _cameraInTransition = true;
    camera->FocusTarget(target.Get(), 0, focusTime, std::move(focused),
                        [this] { _cameraInTransition = false; });
    co_await WaitWhile{[this] { return _cameraInTransition; }};
}

// ---- the chain ----

Routine Intro1Script::ScriptRoutine() {
    if (auto storages = storage::SaveGroup<storage::SaveStorageMembers>())
        storages->AddResource("PlayerStorage", settings::ResourceType::Wood, kWood, kPlacement, false);
    if (IntroNPCOctopulusWithEscort* escort = _octopulusWithEscort.Get()) escort->Go();
    Routine focus = FocusTargetRoutine(_target, kFocusTime);
    co_await std::move(focus);
}

void Intro2Script::Awake() {
    BaseIntroScript::Awake();
    if (session::PlayerActionTrigger* trigger = _actionTrigger.Get())
        _triggered =
            trigger->Triggered.Connect([this](session::PlayerCharacter& player) { OnTriggered(player); });
}

// The scene hangs on the trigger connected in Awake, so there is nothing to play at the start.
Routine Intro2Script::ScriptRoutine() {
    co_return;
}

void Intro2Script::OnTriggered(session::PlayerCharacter&) {
    // The pair sets off before the focus is asked for, so it walks even when the focus is refused.
    if (IntroNPCOctopulusWithPrincess* pair = _octopulusWithPrincess.Get()) pair->Go();
    StartRoutine(FocusTargetRoutine(_target, kFocusTime));
}

Routine Intro4ExitScript::ScriptRoutine() {
    Ref<IntroNPCOctopulusWithPrincess> pair = _octopulusWithPrincess;
    // Here the walk depends on the focus: if it is refused for want of a target or camera, the
    // pair stays where it is.
    Routine focus = FocusTargetRoutine(_target, kFocusTime, [pair] {
        if (IntroNPCOctopulusWithPrincess* walker = pair.Get()) walker->Go();
    });
    co_await std::move(focus);
}

}  // namespace wf::creatures

WF_COMPONENT(wf::creatures::Intro1Script, "Intro1Script");
WF_COMPONENT(wf::creatures::Intro2Script, "Intro2Script");
WF_COMPONENT(wf::creatures::Intro3Script, "Intro3Script");
WF_COMPONENT(wf::creatures::Intro4EnteringScript, "Intro4EnteringScript");
WF_COMPONENT(wf::creatures::Intro4RoomScript, "Intro4RoomScript");
WF_COMPONENT(wf::creatures::Intro4ExitScript, "Intro4ExitScript");
