/*
 * Runs the hero's boat from boarding to landing. BoatEnterTrigger offers a button, or boards at
 * once in the intro scene, and calls PlayerBoat::Enter, which takes the collector aboard and
 * connects the joystick. Stick reports set a direction that FixedUpdate turns into speed, heading
 * and roll. BoatExitTrigger keeps the sands within reach and passes the nearest one to
 * PlayerBoat::Exit, whose routine waits for the stick to be released before it puts the rider
 * ashore. Both triggers first give an advertisement its chance, so their steps check again what
 * still holds.
 */
#include "economy/boat/PlayerBoat.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/ui/Selectable.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "services/ads/AdsService.h"
#include "services/ads/CorvKitAdsPlacement.h"
#include "services/haptics/HapticServiceExtensions.h"
#include "session/camera/GameplayCamera.h"
#include "session/input/Joystick.h"
#include "session/location/Location.h"
#include "session/player/PlayerCharacter.h"
#include "ui/buttons/ButtonServices.h"

namespace wf::economy {

namespace {

// May be null; the callers check, and the boat then moves without vibration.
std::shared_ptr<services::IHapticService> Haptics() {
    return ui::detail::ServiceOrNull<services::HapticService, services::IHapticService>();
}

// With no location loaded the answer is false, so boarding asks for a tap and landing is allowed.
bool InIntroScene() {
    const session::Location* location = session::Location::Instance();
    return location && location->IsIntroScene();
}

// Gives the ads service its chance at an interstitial, then runs the step (whatever the outcome); without
// an ads service the step runs at once. Nothing runs once the asking component is gone.
void AfterInterstitial(Component& asker, const char* placement, std::function<void()> step) {
    const std::shared_ptr<services::IAdsService>& ads = services::AdsService::Instance();
    if (!ads) {
        step();
        return;
    }
    // The callback may come after the asker was destroyed. It therefore holds the shared handle
    // and reads the object pointer from it, instead of using a reference that could dangle.
    std::shared_ptr<ObjectHandle> alive = asker.Handle();
    ads->ShowInterstitial(placement, [alive, step = std::move(step)](const services::IAdsImpressionResult&) {
        if (alive->object) step();
    });
}

}  // namespace

// ---- the boat ----

PlayerBoat* PlayerBoat::Create(Transform* parent) {
    PlayerBoatFactory* factory = PlayerBoatFactory::Instance();
    if (!factory) {
        Debug::LogError("PlayerBoat: the level has no PlayerBoatFactory.");
        return nullptr;
    }
    PlayerBoat* boat = nullptr;
    try {
        // Only std::invalid_argument is turned into a log entry and null; other exceptions pass on
        // to the caller.
        boat = factory->Create(parent);
    } catch (const std::invalid_argument& error) {
        Debug::LogError(std::string("PlayerBoat: the boat factory cannot make a boat: ") + error.what());
        return nullptr;
    }
    Transform& transform = boat->GetTransform();
    transform.SetLocalPosition(Vector3::zero);
    transform.SetLocalRotation(Quaternion::identity);
    // The agent is warped to the parent's point too; without a parent there is no such point and
    // it is left alone.
    if (NavMeshAgent* agent = boat->_agent.Get(); agent && parent) agent->Warp(parent->Position());
    return boat;
}

void PlayerBoat::OnEnable() {
    FactoryProduct::OnEnable();
    BaseFishingTarget::OnEnable();
    ShowFisher(false);
    if (session::GameplayData* gameplay = session::GameplayData::Instance()) {
        _rodValue = &gameplay->FishingRod();
        // _rodValue is a bare pointer into the gameplay data, so its owner is remembered beside
        // it. OnDisable unsubscribes only if that owner is still there.
        _rodOwner.Reset(gameplay);
        _rodSubscription = _rodValue->Subscribe([this](float value) { FishingToolUpdated(value); });
    }
    // With a rod (its value just read) the boat fishes from the start.
    BeginFishing();
}

void PlayerBoat::OnDisable() {
    FactoryProduct::OnDisable();
    BaseFishingTarget::OnDisable();
    _directionConnection.Disconnect();
    StopHaptic();
    if (_rodValue && _rodOwner) _rodValue->Unsubscribe(_rodSubscription);
    _rodValue = nullptr;
    _rodOwner.Reset(nullptr);
}

void PlayerBoat::EndFishing() {
    BaseFishingTarget::EndFishing();
    // Puts the fisher back into the sitting pose once the base class has ended the fishing.
    if (scene::CharacterAnimator* animator = _fisherAnimator.Get())
        animator->DoCharacterAction(settings::CharacterAction::BoatSit);
}

void PlayerBoat::ShowFisher(bool show) {
    if (GameObject* fisher = _fisher.Get()) fisher->SetActive(show);
    if (!show) return;
    if (scene::CharacterAnimator* animator = _fisherAnimator.Get())
        animator->DoCharacterAction(settings::CharacterAction::BoatSit);
    // Clears the tool only when no fishing is under way, so that a rod in use is not taken out of
    // the hand.
    if (!FishingStarted)
        if (session::CharacterToolController* tools = _toolController.Get())
            tools->SelectTool(settings::CharacterAction::None);
}

// The visible fisher doubles as the sign that somebody is aboard: Enter shows it, the exit routine
// hides it, and without a fisher object the boat counts as inactive.
bool PlayerBoat::Active() const {
    const GameObject* fisher = _fisher.Get();
    return fisher && fisher->ActiveSelf();
}

void PlayerBoat::Enter(ResourceCollector& collector) {
    // False from the moment a rider lands until the cooldown has passed; boarding in that time
    // does nothing.
    if (!_ready) return;
    PlayerGotOnBoat.Invoke();
    _collector.Reset(&collector);
    collector.OnEnterToBoat();
    ShowFisher(true);
    ConnectJoystick();
    if (session::GameplayCamera* camera = session::GameplayCamera::Instance()) camera->SetTarget(this);
    // Landing stops the agent, and FixedUpdate returns early while it is stopped, so the boat
    // would not move without this.
    if (NavMeshAgent* agent = _agent.Get()) agent->SetIsStopped(false);
}

void PlayerBoat::ConnectJoystick() {
    session::Joystick* joystick = session::Joystick::Instance();
    if (!joystick) return;
    _directionConnection =
        joystick->DirectionUpdated.Connect([this](Vector2 stick) { OnDirectionUpdated(stick); });
}

void PlayerBoat::OnDirectionUpdated(Vector2 stick) {
    if (session::GameplayCamera* camera = session::GameplayCamera::Instance()) {
        _moveDirection = camera->GetTransform().TransformDirection(Vector3(stick.x, 0, stick.y));
        // A released stick leaves _lastMoveDirection alone, so the boat coasts on along its last
        // course instead of losing its heading.
        if (_moveDirection.Magnitude() > 0)
            _lastMoveDirection =
                _moveDirection.Magnitude() <= 1e-5f ? Vector3::zero : _moveDirection.Normalized();
    }
    // Set by any report, a centred stick included; ExitRoutine waits for it first.
    _moved = true;
}

void PlayerBoat::FixedUpdate() {
    NavMeshAgent* agent = _agent.Get();
    // With the agent stopped or off the mesh, the rocking further down stands still as well.
    if (!agent || !agent->isOnNavMesh() || agent->isStopped()) return;
    const float dt = Time::FixedDeltaTime();
    const float step = agent->acceleration() * dt;
    Transform& transform = GetTransform();
    bool moving = true;
    if (_moveDirection.Magnitude() > 0) {
        // Speed grows by one step up to a limit scaled by the stick. With acceleration 4, dt 0.02
        // and speed 5, it gains 0.08 per step, and half a stick caps it at 2.5. Easing from full
        // to half stick drops it to 2.5 at once, while a released stick takes off 0.08 per step.
        _currentSpeed = std::min(_currentSpeed + step, agent->speed() * _moveDirection.Magnitude());
    } else {
        _currentSpeed -= step;
        if (_currentSpeed <= 0) {
            _currentSpeed = 0;
            StopHaptic();
            moving = false;
        }
    }
    if (moving) {
        // Below this speed the boat neither turns nor moves, though the speed goes on building up.
        if (_currentSpeed > kMinMoveSpeed) {
            // Stored before the rotation, so the angle measured below is the turn made in this
            // step.
            _previousDirection = transform.Forward();
            if (_lastMoveDirection.Magnitude() > 0)
                transform.SetRotation(Quaternion::RotateTowards(transform.Rotation(),
                                                                Quaternion::LookRotation(_lastMoveDirection),
                                                                agent->angularSpeed() * dt));
            // Moves along the bow, not along the stick, so the boat swings round in an arc.
            agent->Move(transform.Forward() * _currentSpeed * dt);
            StartHaptic();
        } else {
            StopHaptic();
        }
    }
    const Vector3 heading = transform.Forward();
    // A direction of no length has no angle, so the turn is then taken as 0.
    const float turn = heading.Magnitude() < 1e-5f || _previousDirection.Magnitude() < 1e-5f
                           ? 0.0f
                           : Vector3::SignedAngle(heading, _previousDirection, Vector3::up);
    // Closes part of the gap to the wanted roll. With a turn of 3, a factor of 2 and dt times
    // acceleration at 0.1, the target is 6 and the roll goes 0, 0.6, 1.14. The clamp keeps a long
    // step from overshooting.
    _roll += (turn * _rollFactor - _roll) * std::clamp(dt * _rollAcceleration, 0.0f, 1.0f);
    // The seconds serve as radians, so one wave lasts about 6.28 seconds. Cosine tilts the root
    // and sine the mesh, a quarter wave apart, so the two do not peak together.
    const float s = static_cast<float>(Time::TimeSinceLevelLoad());
    if (Transform* meshRoot = _meshRoot.Get())
        meshRoot->SetLocalRotation(Quaternion::AngleAxis(std::cos(s) * _waveRollFactor, Vector3::right));
    if (Transform* mesh = _mesh.Get())
        mesh->SetLocalRotation(
            Quaternion::AngleAxis(_roll + std::sin(s) * _waveRollFactor, Vector3::forward));
}

void PlayerBoat::StartHaptic() {
    // FixedUpdate calls this on every moving step; the flag lets only the first one start the
    // feedback.
    if (_isHapticActive) return;
    _isHapticActive = true;
    if (auto haptics = Haptics())
        services::HapticServiceExtensions::StartContinuousFeedback(*haptics, kHapticAmplitude,
                                                                   kHapticFrequency, kHapticDuration);
}

void PlayerBoat::StopHaptic() {
    if (!_isHapticActive) return;
    _isHapticActive = false;
    if (auto haptics = Haptics()) haptics->StopContinuousFeedback();
}

void PlayerBoat::Exit(Sand& sand) {
    // A landing already under way keeps its sand. To land elsewhere, StopExit has to come first,
    // as the exit trigger does when a sand is left.
    if (_exitRoutine.IsRunning()) return;
    _exitRoutine = StartRoutine(ExitRoutine(Ref<Sand>(&sand)));
}

void PlayerBoat::StopExit() {
    if (_exitRoutine.IsRunning()) StopRoutine(_exitRoutine);
    _exitRoutine = {};
}

Routine PlayerBoat::ExitRoutine(Ref<Sand> sand) {
    // _moveDirection is zero after a landing, so the second wait alone would put a rider who
    // boards at the shore straight back on land. This one asks for a stick report first, and
    // _moved is cleared again at the end.
    co_await WaitUntil([this] { return _moved; });
    co_await WaitUntil([this] { return _moveDirection == Vector3::zero; });
    StopHaptic();
    ResourceCollector* rider = _collector.Get();
    if (!rider) {
        _exitRoutine = {};
        co_return;
    }
    // Comes before the rider is set down, so that landing inside the boarding zone cannot take him
    // aboard again at once.
    _ready = false;
    _directionConnection.Disconnect();
    ShowFisher(false);
    // The sand may have been destroyed during the waits; the boat's own position then serves as
    // the landing point.
    const Vector3 landing = sand ? sand->GetExit(GetTransform().Position()) : GetTransform().Position();
    rider->OnExitFromBoat(landing);
    _collector.Reset(nullptr);
    _moveDirection = Vector3::zero;
    Stop();
    PlayerGotOffBoat.Invoke(landing);
    co_await WaitForSeconds(kExitCooldown);
    _ready = true;
    _moved = false;
    _exitRoutine = {};
}

void PlayerBoat::Stop() {
    if (NavMeshAgent* agent = _agent.Get()) agent->SetIsStopped(true);
}

float PlayerBoat::Distance() const {
    const session::Location* location = session::Location::Instance();
    return location ? location->BoatCameraDistance() : session::PlayerCharacter::kDefaultCameraDistance;
}

Vector3 PlayerBoat::Position() const {
    return GetTransform().Position();
}

float PlayerBoat::Speed() const {
    const NavMeshAgent* agent = _agent.Get();
    return agent ? agent->speed() : 0.0f;
}

// ---- the spawn point ----

PlayerBoat* PlayerBoatSpawnPoint::GetPlayerBoat() {
    // Makes the boat on first request. If creation failed or the boat is gone, the next call tries
    // again.
    if (!_playerBoat) _playerBoat.Reset(PlayerBoat::Create(&GetTransform()));
    return _playerBoat.Get();
}

// ---- boarding ----

void BoatEnterTrigger::OnBeginInteraction(ResourceCollector& collector) {
    // Kept as a Ref because the collector may be destroyed while the advertisement shows.
    Ref<ResourceCollector> waiting(&collector);
    AfterInterstitial(*this, services::CorvKitAdsPlacement::BoatInInterstitial, [this, waiting] {
        if (scene::FeedbacksLibrary* library = scene::FeedbacksLibrary::Instance()) library->InBoat()->Play();
        ResourceCollector* collector = waiting.Get();
        // A collector that walked off while the advertisement showed is no longer waiting to board.
        if (!collector || std::find(Targets.begin(), Targets.end(), collector) == Targets.end()) return;
        if (InIntroScene())
            GetOnBoat(*collector);
        else
            ShowButton(*collector);
    });
}

void BoatEnterTrigger::OnEndInteraction(ResourceCollector& /*collector*/) {
    HideButton();
    _collector.Reset(nullptr);
}

void BoatEnterTrigger::ShowButton(ResourceCollector& collector) {
    // Comes before the check, so a button already on screen will board the latest collector.
    _collector.Reset(&collector);
    if (_buttonShown) return;
    auto* buttons = FindObjectOfType<IBoardingButtons>();
    if (!buttons) {
        Debug::LogError(gameObject()->Name() +
                        ": no boarding-button factory is in the level; no button shows.");
        return;
    }
    Component* button = buttons->ShowBoardingButton(*this, GetTransform());
    if (!button) return;
    _button.Reset(button);
    _buttonShown = true;
}

void BoatEnterTrigger::HideButton() {
    if (!_buttonShown) return;
    _buttonShown = false;
    Component* button = _button.Get();
    _button.Reset(nullptr);
    if (!button) return;
    // The factory is looked up again; if it has gone, there is nobody to give the button back to.
    if (auto* buttons = FindObjectOfType<IBoardingButtons>()) buttons->HideBoardingButton(*button);
}

void BoatEnterTrigger::GetOnBoat() {
    ResourceCollector* collector = _collector.Get();
    // A tap may come after the collector was destroyed; the button then just goes away.
    if (collector)
        GetOnBoat(*collector);
    else
        HideButton();
}

void BoatEnterTrigger::GetOnBoat(ResourceCollector& collector) {
    HideButton();
    _collector.Reset(nullptr);
    if (PlayerBoat* boat = _boat.Get()) boat->Enter(collector);
    // The boat may already touch a sand when it is boarded, and no new contact would report it, so
    // the exit trigger is asked here.
    if (BoatExitTrigger* exit = _exitTrigger.Get()) exit->Exit();
}

void BoatEnterTrigger::OnDestroy() {
    // A button still shown belongs to its factory's pool, which takes it back with the level.
    _button.Reset(nullptr);
    _buttonShown = false;
}

// ---- landing ----

void BoatExitTrigger::OnBeginInteraction(Sand& sand) {
    _awailableSand.emplace_back(&sand);
    Exit();
}

void BoatExitTrigger::OnEndInteraction(Sand& sand) {
    // A destroyed sand reads as null and does not match here; GetNearestSand skips such entries.
    std::erase_if(_awailableSand, [&sand](const Ref<Sand>& listed) { return listed.Get() == &sand; });
    if (PlayerBoat* boat = _boat.Get()) boat->StopExit();
    // Another sand may still be in reach, so the landing starts over with the ones left.
    Exit();
}

void BoatExitTrigger::Exit() {
    if (InIntroScene() || !HasSandToExit()) return;
    AfterInterstitial(*this, services::CorvKitAdsPlacement::BoatOutInterstitial, [this] {
        // Chosen after the advertisement, since the boat or the list may have changed meanwhile.
        Sand* sand = GetNearestSand();
        PlayerBoat* boat = _boat.Get();
        if (sand && boat) boat->Exit(*sand);
    });
}

Sand* BoatExitTrigger::GetNearestSand() const {
    const Vector3 position = GetTransform().Position();
    Sand* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const Ref<Sand>& listed : _awailableSand) {
        Sand* sand = listed.Get();
        if (!sand) continue;
        // Measures to the point where the rider would land, not to the sand's own position. With
        // distances 3, 2 and 2 the second sand wins, as an equal distance does not replace it.
        const float distance = (sand->GetExit(position) - position).Magnitude();
        if (distance < best) {
            best = distance;
            nearest = sand;
        }
    }
    return nearest;
}

}  // namespace wf::economy

WF_COMPONENT(wf::economy::PlayerBoat, "PlayerBoat");
WF_COMPONENT(wf::economy::PlayerBoatFactory, "PlayerBoatFactory");
WF_COMPONENT(wf::economy::PlayerBoatSpawnPoint, "PlayerBoatSpawnPoint");
WF_COMPONENT(wf::economy::BoatEnterTrigger, "BoatEnterTrigger");
WF_COMPONENT(wf::economy::BoatExitTrigger, "BoatExitTrigger");
