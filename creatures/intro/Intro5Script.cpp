/*
 * Plays the last intro level as a chain of events wired in Awake. The first trigger sends the pair
 * off, the second sends the pirate ship away and marks the boat with an arrow, and boarding the
 * boat removes the arrow. The boat's own trigger starts WreckRoutine, which times the tentacles,
 * the hit and the logo screen while BoatDrift moves the boat in parallel. The logo screen's
 * callback then leads to RestartLater, which changes the level. References are looked up again
 * after each wait, since their objects may be gone by then.
 */
#include "creatures/intro/Intro5Script.h"

#include <string>

#include "creatures/intro/IntroCharacters.h"
#include "creatures/intro/StartLogoScreen.h"
#include "economy/boat/PlayerBoat.h"
#include "economy/boat/PlayerBoatActionTrigger.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/system/Log.h"
#include "missions/HintArrow.h"
#include "scene/effects/CustomVfx.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "services/analytics/AnalyticsHelper.h"
#include "session/camera/GameplayCamera.h"
#include "session/manager/GameManager.h"
#include "session/player/PlayerActionTrigger.h"
#include "settings/LevelSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "travel/BaseGate.h"

namespace wf::creatures {

namespace {

// Takes the getter as a member pointer, so callers just name the feedback and the test for a
// missing library stays in one place.
void PlayFeedback(const scene::FeedbacksLibrary::Feedback* (scene::FeedbacksLibrary::*which)() const) {
    if (scene::FeedbacksLibrary* feedbacks = scene::FeedbacksLibrary::Instance())
        (feedbacks->*which)()->Play();
}

}  // namespace

void Intro5Script::Awake() {
    BaseIntroScript::Awake();
    if (session::PlayerActionTrigger* trigger = _playerActionTrigger.Get())
        _playerTriggered = trigger->Triggered.Connect([this](session::PlayerCharacter&) {
            if (IntroNPCOctopulusWithPrincess* pair = _octopulusWithPrincess.Get()) pair->Go();
            Intro5PirateShip* ship = _pirateShip.Get();
            // Without a ship the empty reference makes the focus routine end at once; the pair has
            // set off by then in either case.
            StartRoutine(FocusTargetRoutine(ship ? Ref<Transform>(&ship->GetTransform()) : Ref<Transform>(),
                                            kPirateShipFocusTime));
        });
    if (session::PlayerActionTrigger* trigger = _playerToShipActionTrigger.Get())
        _toShipTriggered = trigger->Triggered.Connect([this](session::PlayerCharacter&) {
            if (Intro5PirateShip* ship = _pirateShip.Get()) ship->SetDestination(_pirateShipTarget.Get());
            if (economy::PlayerBoat* boat = _boat.Get())
                _hintArrow.Reset(missions::HintArrow::Create(boat->GetTransform().Position(),
                                                             missions::HintArrowType::Default));
        });
    if (economy::PlayerBoat* boat = _boat.Get())
        _boatUsed = boat->PlayerGotOnBoat.Connect([this] { OnPlayerBoatUse(); });
    if (economy::PlayerBoatActionTrigger* trigger = _playerBoatActionTrigger.Get())
        _boatTriggered = trigger->Triggered.Connect([this](economy::PlayerBoat& boat) {
            StartRoutine(WreckRoutine(Ref<economy::PlayerBoat>(&boat)));
        });
}

// Nothing is played at the start, because the triggers connected in Awake drive the whole level.
Routine Intro5Script::ScriptRoutine() {
    co_return;
}

// Clearing the reference makes a later boarding skip the arrow, but the boarding is still tracked
// each time.
void Intro5Script::OnPlayerBoatUse() {
    if (missions::HintArrow* arrow = _hintArrow.Get()) arrow->Destroy();
    _hintArrow.Reset(nullptr);
    services::AnalyticsHelper::TrackIntroBoatUse();
}

// The waits add up. With three tentacles, for example, they rise at 1, 2 and 3 s, the last attacks
// at 3.6, the hit is felt at 3.8, the splash comes at 3.9, the boat cracks at 4.25, the logo shows
// at 5.65 and the drift stops at 5.95.
Routine Intro5Script::WreckRoutine(Ref<economy::PlayerBoat> boat) {
    // A drift left from an earlier run is stopped first, since two at once would move the boat
    // twice per frame.
    if (_drift.IsRunning()) StopRoutine(_drift);
    _drift = StartRoutine(BoatDrift(boat));
    float side = 1;
    Ref<Intro5Tentacle> last;
    for (const Ref<Intro5Tentacle>& tentacle : _intro5Tentacles) {
        co_await WaitForSeconds{kTentacleInterval};
        economy::PlayerBoat* sailing = boat.Get();
        Intro5Tentacle* rising = tentacle.Get();
        if (sailing && rising) ShowTentacle(*sailing, *rising, side);
        // The side changes even when an entry is empty, so a gap in the list does not shift the
        // sides of the tentacles after it. The last entry is the attacker; if it is empty there is
        // no attack, but the wreck goes on.
        side = -side;
        last = tentacle;
    }
    co_await WaitForSeconds{kAttackDelay};
    if (Intro5Tentacle* attacker = last.Get()) attacker->RiseUp_Attack();
    co_await WaitForSeconds{kHitDelay};
    PlayFeedback(&scene::FeedbacksLibrary::OctopusTentacleHit);
    co_await WaitForSeconds{kSplashDelay};
    if (economy::PlayerBoat* sailing = boat.Get())
        scene::CustomVfx::Create(scene::CustomVfxType::FxWaterSplash,
                                 sailing->GetTransform().Position() - Vector3(0, kSplashDepth, 0));
    co_await WaitForSeconds{kCrackDelay};
    if (economy::PlayerBoat* sailing = boat.Get()) {
        // The cracked boat takes over the position before the real one is hidden. The drift runs
        // on this script and not on the boat, so hiding the boat does not end it.
        if (IntroCrackedBoat* cracked = _crackedBoat.Get()) cracked->Move(sailing->GetTransform().Position());
        if (session::GameplayCamera* camera = session::GameplayCamera::Instance()) camera->SetTarget(sailing);
        sailing->gameObject()->SetActive(false);
    }
    co_await WaitForSeconds{kLogoDelay};
    if (auto storages = storage::SaveGroup<storage::SaveStorageMembers>())
        storages->ClearStorage("PlayerStorage");
    Ref<Intro5Script> self(this);
    // The restart starts from the screen's callback as a routine of its own, so this routine can
    // go on to stop the drift. The reference covers a script that is gone by the time the callback
    // comes.
    StartLogoScreen::Show(StartLogoScreen::ResultCallback{}, false, [self] {
        if (Intro5Script* script = self.Get()) script->StartRoutine(script->RestartLater());
    });
    co_await WaitForSeconds{kDriftStopDelay};
    if (_drift.IsRunning()) StopRoutine(_drift);
    _drift = RoutineHandle();
}

Routine Intro5Script::RestartLater() {
    co_await WaitForSeconds{kRestartDelay};
    const std::string level = settings::LevelSettings::BaseLevelName;
    // The save is written directly only when there is no game manager to take the level name.
    if (session::GameManager* manager = session::GameManager::Instance())
        manager->SetCurrentLevelName(level);
    else if (auto save = storage::SaveGroup<storage::SaveLocationMembers>())
        save->SetCurrentLocation(level);
    Debug::Log(std::string(session::travel::BaseGate::kStartLevelPrefix) + level +
               session::travel::BaseGate::kStartLevelSuffix);
    session::GameSession::Parameters parameters;
    parameters.EnemyLevelMode = settings::EnemyLevelMode::Default;
    parameters.TransitionStyle = ui::SplashTransition::ViewStyle::None;
    parameters.GoToLevelIfNotDownloaded = false;
    // The level change goes the way every gate's does.
    session::travel::BaseGate::Services().RestartLevel(parameters);
}

// With the boat at the origin, its right along x and side -1, the tentacle is put at (-3, -1, 0).
// It looks along the line from the boat to itself, about (-0.95, -0.32, 0), so it faces outwards
// and slightly down.
void Intro5Script::ShowTentacle(economy::PlayerBoat& boat, Intro5Tentacle& tentacle, float side) {
    const Transform& boatTransform = boat.GetTransform();
    const Vector3 boatPosition = boatTransform.Position();
    const Vector3 position =
        boatPosition + boatTransform.Right() * kTentacleSideOffset * side - Vector3(0, kTentacleDepth, 0);
    Transform& transform = tentacle.GetTransform();
    transform.SetPosition(position);
    const Vector3 away = position - boatPosition;
    // A direction of no length cannot be turned into a rotation, so in that case the tentacle
    // keeps the one it has.
    const Vector3 look = away.Magnitude() < Vector3::kEpsilon ? Vector3::zero : away.Normalized();
    if (look.Magnitude() > 0) transform.SetRotation(Quaternion::LookRotation(look));
    tentacle.RiseUp();
    tentacle.StartRoutine(TentacleRise(Ref<Intro5Tentacle>(&tentacle)));
}

// The sound and the shake come 0.15 s after the rise begins, the splash at 0.3 s.
Routine Intro5Script::TentacleRise(Ref<Intro5Tentacle> tentacle) {
    co_await WaitForSeconds{kTentacleFeedbackDelay};
    PlayFeedback(&scene::FeedbacksLibrary::OctopusTentacleRise);
    if (session::GameplayCamera* camera = session::GameplayCamera::Instance())
        camera->DoShake(session::GameplayCamera::ShakeType::Default, 1);
    co_await WaitForSeconds{kTentacleFeedbackDelay};
    if (Intro5Tentacle* rising = tentacle.Get())
        scene::CustomVfx::Create(scene::CustomVfxType::FxWaterSplash, rising->GetTransform().Position());
}

// Stops the boat's own movement and carries it forward by hand, one step per frame. It has no end
// of its own: it runs until the boat is gone or the routine is stopped.
Routine Intro5Script::BoatDrift(Ref<economy::PlayerBoat> boat) {
    if (economy::PlayerBoat* sailing = boat.Get()) sailing->Stop();
    _driftFactor = 1;
    for (;;) {
        co_await NextFrame{};
        economy::PlayerBoat* sailing = boat.Get();
        if (!sailing) co_return;
        const float dt = Time::DeltaTime();
        // The factor falls in a straight line from 1: it is 0.75 after 2 s and would reach the
        // floor of 0.15 after 6.8 s.
        _driftFactor = std::max(_driftFactor - kDriftSlowdown * dt, kDriftFloor);
        const Vector3 step = sailing->GetTransform().Forward() * sailing->Speed() * _driftFactor * dt;
        NavMeshAgent* agent = sailing->Agent();
        // An agent on the mesh is moved through its own call, which keeps it on the mesh;
        // otherwise the transform is shifted, so the drift does not stall.
        if (agent && agent->IsActiveAndEnabled() && agent->isOnNavMesh())
            agent->Move(step);
        else
            sailing->GetTransform().SetPosition(sailing->GetTransform().Position() + step);
    }
}

}  // namespace wf::creatures

WF_COMPONENT(wf::creatures::Intro5Script, "Intro5Script");
