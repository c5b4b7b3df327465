/*
 * Carries out the effects a mission step can trigger: camera moves with arrows and silhouettes,
 * ship arrivals, message bubbles and dropped offer items. A camera move goes through two stages:
 * Execute wraps the component in a queued session action, and when that action runs,
 * ExecuteExternal finds the target, places the hints and hands the move to the gameplay camera.
 * The queued action calls SetCompleted from the finish callback, so each route through
 * ExecuteExternal has to reach that callback. Camera callbacks and the arrow timer can outlive the
 * component, so they check its shared _alive flag before touching it.
 */
#include "missions/MissionActions.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "economy/pickups/IWorldOfferItems.h"
#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "economy/receivers/ReceiverVariants.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/system/Log.h"
#include "engine/ui/RectTransform.h"
#include "missions/DesignerSettings.h"
#include "missions/HintArrow.h"
#include "missions/MissionTarget.h"
#include "missions/quests/ObjectSilhouette.h"
#include "scene/effects/CustomVfx.h"
#include "scene/layers/NavMeshLayer.h"
#include "session/camera/GameplayCamera.h"
#include "session/fog/FogOfWar.h"
#include "session/location/Location.h"
#include "session/manager/GameManager.h"
#include "session/manager/GameSession.h"
#include "session/markers/Message.h"
#include "session/player/PlayerCharacter.h"
#include "storage/save/OfferResource.h"
#include "travel/RaidHubShipMarker.h"
#include "travel/ShipGate.h"

namespace wf::missions {

namespace {

void AddToSession(session::GameSessionActionScheduler::ActionPtr action) {
    session::GameSession* gameSession = session::GameSession::Instance();
    if (!gameSession) {
        // No play session to queue on: run the move at once rather than lose its callbacks.
        action->Execute();
        return;
    }
    gameSession->AddAction(std::move(action));
}

// The first building site among the target's children, else among its parents.
economy::UnlockableByResource* FindUnlockable(Transform& target) {
    GameObject& object = target.GetGameObject();
    if (auto* found = object.GetComponentInChildren<economy::UnlockableByResource>(true)) return found;
    return object.GetComponentInParent<economy::UnlockableByResource>(true);
}

// The flag is taken by value, so the coroutine holds its own share of it and can read it after the
// component is gone. The raw action pointer may be followed only once that check has passed.
Routine RemoveUIArrowAfter(FocusCameraMissionAction* action, std::shared_ptr<bool> alive, float seconds) {
    co_await WaitForSecondsRealtime{seconds};
    if (*alive) action->RemoveHintUI();
}

}  // namespace

// ---- FocusCameraMissionAction ----

FocusCameraMissionAction::~FocusCameraMissionAction() {
    *_alive = false;
}

// Clearing the flag tells pending camera callbacks and the arrow timer to leave this component
// alone. The hints are separate objects and have to be destroyed here explicitly.
void FocusCameraMissionAction::OnDestroy() {
    *_alive = false;
    RemoveHints();
}

// getCameraFocus is kept and called again at each target lookup, with cameraFocus as its argument,
// so whatever it captures must stay valid as long as this action can run. cameraFocusUI is used
// when no world target is found.
void FocusCameraMissionAction::SetTarget(Transform* cameraFocus, TargetFunction getCameraFocus,
                                         RectTransform* cameraFocusUI) {
    _cameraFocus.Reset(cameraFocus);
    _target = std::move(getCameraFocus);
    _cameraFocusUI.Reset(cameraFocusUI);
}

// The target is not resolved here but when the queued action runs, so a SetTarget made in between
// still takes effect.
void FocusCameraMissionAction::Execute(Callback focusCallback, Callback finishCallback, bool useDelay) {
    AddToSession(std::make_shared<FocusCameraMissionGameSessionAction>(this, std::move(focusCallback),
                                                                       std::move(finishCallback), useDelay));
}

void FocusCameraMissionAction::Execute(bool useDelay) {
    AddToSession(std::make_shared<FocusCameraSimpleGameSessionAction>(this, useDelay));
}

Transform* FocusCameraMissionAction::GetCameraTarget() {
    // The function's answer replaces the plain focus even when it is null. A null from either
    // source then goes to the MissionTarget fallback, unless the template disabled it, in which
    // case callers must handle null.
    Transform* target = _target ? _target(_cameraFocus.Get()) : _cameraFocus.Get();
    if (!target && !_disableCameraFallback) target = MissionTarget::GetFallBackCameraTarget();
    return target;
}

// Both callbacks run on each route, focus before finish. Without a target or a camera they run at
// once, so a mission waiting on them goes on instead of stalling.
void FocusCameraMissionAction::ExecuteExternal(Callback focusCallback, Callback finishCallback,
                                               bool useDelay) {
    Transform* target = GetCameraTarget();
    session::GameplayCamera* camera = session::GameplayCamera::Instance();
    if (!target || !camera) {
        _isActive = false;
        if (focusCallback) focusCallback();
        if (finishCallback) finishCallback();
        // The UI arrow stands in for a missing world target; a missing camera alone does not bring
        // it up. An arrow already shown is kept, and a UI element that is not visible gets none.
        if (!target && _showArrowUI && !_hintArrowUI && _cameraFocusUI &&
            _cameraFocusUI->GetGameObject().ActiveInHierarchy())
            ShowHintsUI(*_cameraFocusUI);
        return;
    }
    // The home's way out is shown by the camera alone, without an arrow.
    const session::Location* location = session::Location::Instance();
    // target is not null at this point, so a location without an exit pose cannot match by
    // accident.
    const bool homeExit = location && target == location->HomeExitPose();
    if (_showArrow && !homeExit) ShowHints(*target);
    _isActive = true;
    const settings::GameSettings& settings = DesignerSettings();
    // useDelay false drops the template's additional delay too, while the additional focus time is
    // added either way. With a base delay of 0.5 and an extra 1.0, the move waits 1.5 s with
    // useDelay and 0 s without.
    const float delay = useDelay ? settings.TutorialCameraDelayTime() + _additionalDelayTime : 0.0f;
    const float time = settings.TutorialCameraFocusTime() + _additionalFocusTime;
    // The focus callback captures a Ref and a copy of the effect type instead of this, because the
    // target and the component may both be destroyed while the camera is travelling.
    Ref<Transform> targetRef(target);
    std::shared_ptr<bool> alive = _alive;
    const scene::CustomVfxType vfx = _vfx;
    camera->FocusTarget(
        target, delay, time,
        [targetRef, vfx, focusCallback] {
            // A target destroyed on the way loses its fog reveal and its effect, but the focus
            // callback still runs.
            if (Transform* reached = targetRef.Get()) {
                if (session::FogOfWar* fog = session::FogOfWar::Instance()) fog->DrawPoint(*reached);
                if (vfx != scene::CustomVfxType::None) scene::CustomVfx::Create(vfx, reached->Position());
            }
            if (focusCallback) focusCallback();
        },
        [this, alive, finishCallback] {
            // Only the write to _isActive depends on the component being alive. finishCallback
            // stays outside the check because it completes the queued action, which must happen
            // even after the component was destroyed.
            if (*alive) _isActive = false;
            if (finishCallback) finishCallback();
        });
}

void FocusCameraMissionAction::ShowHints(Transform& target) {
    _hintArrow.Reset(HintArrow::Create(target.Position() + _arrowOffset, HintArrowType::Default));
    economy::UnlockableByResource* unlockable = FindUnlockable(target);
    if (!unlockable) return;
    GameObject* building = unlockable->Object();
    economy::LimitedResourceReceiverBase* receiver = unlockable->Receiver();
    // The silhouette marks a building that is not active yet and whose receiver counts on the
    // floor. An active building, a missing receiver or another counter type leaves just the arrow.
    if (building && !building->ActiveInHierarchy() && receiver &&
        receiver->CounterType() == economy::ResourceIndicatorType::Floor)
        _silhouette.Reset(ObjectSilhouette::Create(*unlockable));
}

void FocusCameraMissionAction::ShowHintsUI(RectTransform& target) {
    _hintArrowUI.Reset(HintArrowUI::Create(target.GetTransform().Position() + _arrowOffsetUI));
    StartRoutine(RemoveUIArrowAfter(this, _alive, 2.0f));
}

// Shows the world hints without moving the camera. It does nothing while an arrow is up, so it can
// be called repeatedly.
void FocusCameraMissionAction::TryShowHints() {
    if (!_showArrow || _hintArrow) return;
    if (Transform* target = GetCameraTarget()) ShowHints(*target);
}

// Get is checked before each Destroy because a hint may already be gone by itself. Resetting the
// handles makes a second call harmless and lets TryShowHints place a new arrow.
void FocusCameraMissionAction::RemoveHints() {
    if (HintArrow* arrow = _hintArrow.Get()) arrow->Destroy();
    _hintArrow.Reset();
    if (ObjectSilhouette* silhouette = _silhouette.Get()) silhouette->Destroy();
    _silhouette.Reset();
    RemoveHintUI();
}

void FocusCameraMissionAction::RemoveHintUI() {
    if (HintArrowUI* arrow = _hintArrowUI.Get()) arrow->Destroy();
    _hintArrowUI.Reset();
}

// ---- ShipIncomingAction ----

bool ShipIncomingAction::TryGetShipGate() {
    // Looked up afresh at each Execute. A missing marker, or a marker whose object has no
    // ShipGate, clears the gate, and GetCameraTarget then uses the base class's target.
    auto* marker = FindObjectOfType<session::travel::RaidHubShipMarker>();
    _shipGate.Reset(marker ? marker->GetGameObject().GetComponent<session::travel::ShipGate>() : nullptr);
    return static_cast<bool>(_shipGate);
}

Transform* ShipIncomingAction::GetCameraTarget() {
    if (session::travel::ShipGate* gate = _shipGate.Get()) return &gate->GetTransform();
    return FocusCameraMissionAction::GetCameraTarget();
}

// The gate must be found before queuing, because without a session the move runs inside the base
// Execute and needs its target there. PlayArrive is called right after queuing and does not wait
// for the camera move to start.
void ShipIncomingAction::Execute(Callback focusCallback, Callback finishCallback, bool useDelay) {
    TryGetShipGate();
    FocusCameraMissionAction::Execute(std::move(focusCallback), std::move(finishCallback), useDelay);
    if (session::travel::ShipGate* gate = _shipGate.Get()) gate->PlayArrive(kArriveDelay);
}

// ---- FocusCameraInfoAction ----

void FocusCameraInfoAction::Execute() {
    AddToSession(std::make_shared<FocusCameraInfoGameSessionAction>(this));
}

// A plainer move than the mission one: no start delay, no fallback target, no arrow and no fog
// reveal. The single callback runs when the move ends, or at once when there is nothing to focus.
void FocusCameraInfoAction::ExecuteExternal(Callback callback) {
    Transform* target = _target ? _target() : nullptr;
    session::GameplayCamera* camera = session::GameplayCamera::Instance();
    if (!target || !camera) {
        _isActive = false;
        if (callback) callback();
        return;
    }
    _isActive = true;
    std::shared_ptr<bool> alive = _alive;
    camera->FocusTarget(target, 0.0f, DesignerSettings().TutorialCameraFocusTime() + _additionalFocusTime, {},
                        [this, alive, callback] {
                            if (*alive) _isActive = false;
                            if (callback) callback();
                        });
}

// ---- the queued camera moves ----

FocusCameraMissionGameSessionAction::FocusCameraMissionGameSessionAction(FocusCameraMissionAction* action,
                                                                         IslandMissionAction::Callback focus,
                                                                         IslandMissionAction::Callback finish,
                                                                         bool useDelay)
    : GameSessionAction(session::GameSessionActionType::FocusCameraMission),
      _action(action),
      _focusCallback(std::move(focus)),
      _finishCallback(std::move(finish)),
      _useDelay(useDelay) {}

void FocusCameraMissionGameSessionAction::Execute() {
    FocusCameraMissionAction* action = _action.Get();
    // The component may be destroyed while the move waits in the queue. Running both callbacks and
    // completing keeps the mission's steps and the queue going.
    if (!action) {
        if (_focusCallback) _focusCallback();
        if (_finishCallback) _finishCallback();
        SetCompleted();
        return;
    }
    action->ExecuteExternal(
        _focusCallback,
        [this] {
            // The mission's own finish callback runs first, so its follow-up work is done before
            // this action is marked completed.
            if (_finishCallback) _finishCallback();
            SetCompleted();
        },
        _useDelay);
}

FocusCameraSimpleGameSessionAction::FocusCameraSimpleGameSessionAction(FocusCameraMissionAction* action,
                                                                       bool useDelay)
    : GameSessionAction(session::GameSessionActionType::FocusCameraSimple),
      _action(action),
      _useDelay(useDelay) {}

void FocusCameraSimpleGameSessionAction::Execute() {
    FocusCameraMissionAction* action = _action.Get();
    // No callbacks are owed here, so a vanished component just completes the action.
    if (!action) {
        SetCompleted();
        return;
    }
    action->ExecuteExternal(
        {}, [this] { SetCompleted(); }, _useDelay);
}

FocusCameraInfoGameSessionAction::FocusCameraInfoGameSessionAction(FocusCameraInfoAction* action)
    : GameSessionAction(session::GameSessionActionType::FocusCameraInfo), _action(action) {}

void FocusCameraInfoGameSessionAction::Execute() {
    FocusCameraInfoAction* action = _action.Get();
    if (!action) {
        SetCompleted();
        return;
    }
    action->ExecuteExternal([this] { SetCompleted(); });
}

// ---- the small effects ----

namespace {

// A floating bubble of the level's bubble factory; gone once hidden.
class FloatingBubble final : public IWorldMessage {
public:
    explicit FloatingBubble(session::Message* message) : _message(message) {}
    // Dropping the reference makes Shown false at once, and a second call does nothing.
    void HideAndDestroy() override {
        if (session::Message* message = _message.Get()) message->HideAndDestroy();
        _message.Reset(nullptr);
    }
    bool Shown() const { return static_cast<bool>(_message); }

private:
    Ref<session::Message> _message;
};

// Keeps each bubble's handle while the bubble is up, so the show action's weak handle reads expired after.
class FloatingBubbles final : public IWorldMessages {
public:
    std::shared_ptr<IWorldMessage> Create(Transform& anchor, const std::string& text) override {
        // Handles of hidden bubbles are released here, on the next Create, not at the moment of
        // hiding. If bubble A is hidden and B is then created, A's handle goes just before B is
        // added, which keeps the list from growing.
        std::erase_if(_shown, [](const std::shared_ptr<FloatingBubble>& bubble) { return !bubble->Shown(); });
        session::Message* message = session::Message::Create(&anchor, text);
        if (!message) return nullptr;
        auto bubble = std::make_shared<FloatingBubble>(message);
        _shown.push_back(bubble);
        return bubble;
    }

private:
    std::vector<std::shared_ptr<FloatingBubble>> _shown;
};

// Returned by reference so that SetMessages can replace the shared instance. The default one is
// built on first use.
std::shared_ptr<IWorldMessages>& Messages() {
    static std::shared_ptr<IWorldMessages> messages = std::make_shared<FloatingBubbles>();
    return messages;
}

}  // namespace

// Null brings back the default floating bubbles, so the shared instance is not left empty.
void ShowMessageMissionAction::SetMessages(std::shared_ptr<IWorldMessages> messages) {
    Messages() = messages ? std::move(messages) : std::make_shared<FloatingBubbles>();
}

void ShowMessageMissionAction::Execute() {
    // The previous bubble goes first, so running the action again replaces its message instead of
    // stacking a second one. The handle is cleared before the anchor check, so a missing anchor
    // leaves no stale handle behind.
    if (std::shared_ptr<IWorldMessage> shown = Message()) shown->HideAndDestroy();
    _shownMessage.reset();
    Transform* anchor = _anchor.Get();
    if (!anchor) {
        Debug::LogError("ShowMessageMissionAction on '" + GetGameObject().Name() +
                        "' has no anchor: its message \"" + _message + "\" is not shown.");
        return;
    }
    // The action keeps just a weak handle. An implementation passed to SetMessages must hold the
    // returned message itself while it is shown, or HideMessageMissionAction will find nothing to
    // hide.
    if (const std::shared_ptr<IWorldMessages>& messages = Messages())
        _shownMessage = messages->Create(*anchor, _message);
}

void HideMessageMissionAction::Execute() {
    ShowMessageMissionAction* show = _showAction.Get();
    if (!show) return;
    if (std::shared_ptr<IWorldMessage> shown = show->Message()) shown->HideAndDestroy();
}

void ForceCreateToolOfferMissionAction::Execute() {
    // The flag is shared state, not tied to this mission: it remains set after the mission is gone
    // until other code clears it.
    storage::OfferResource::ForceCreateTool = true;
}

// ---- SpawnOfferResourceMissionAction ----

Vector3 SpawnOfferResourceMissionAction::OfferPosition(const Vector3& heroPosition, float x, float z) {
    // Scales the direction to length 1 so the drop lands kDistance from the hero whatever the
    // random values: x 0.3 and z 0.4 have length 0.5 and become 0.6 and 0.8. A zero direction
    // skips the division and leaves the candidate at the hero. If no walkable point lies within
    // kNavMeshReach, the hero's own position is used.
    Vector3 direction(x, 0.0f, z);
    const float length = std::sqrt(x * x + z * z);
    if (length > 0) direction = direction * (1.0f / length);
    const Vector3 candidate = heroPosition + direction * kDistance;
    NavMeshHit hit;
    if (NavMesh::SamplePosition(candidate, hit, kNavMeshReach, scene::NavMeshLayerMask::Walkable()))
        return hit.position;
    return heroPosition;
}

Vector3 SpawnOfferResourceMissionAction::ChoosePosition() const {
    // A pose set on the template is taken as it is, without the navigation mesh lookup.
    if (Transform* pose = _pose.Get()) return pose->Position();
    session::Location* location = session::Location::Instance();
    const bool home = location && location->IsHome();
    const float x = Random::Range(-0.5f, 0.5f);
    // Items drop towards positive z in the home and towards negative z elsewhere. Since z is at
    // least 0.5 in size and x at most 0.5, the direction is never zero and stays within 45 degrees
    // of the z axis.
    const float z = home ? Random::Range(0.5f, 1.0f) : Random::Range(-1.0f, -0.5f);
    Vector3 hero;
    if (location)
        if (session::PlayerCharacter* player = location->GetPlayerCharacter())
            hero = player->GetTransform().Position();
    return OfferPosition(hero, x, z);
}

namespace {

// Runs on the game manager: the mission object may be gone by the time the camera move is over.
Routine SpawnOfferResourceRoutine(float delay, settings::OfferResourceType kind,
                                  settings::UpgradeType upgradeType, Vector3 position) {
    // The level may be changing when the delay ends, so the routine then waits for a location to
    // exist before looking for its offer items.
    co_await WaitForSeconds{delay};
    WaitUntil ready{[] { return session::Location::Instance() != nullptr; }};
    co_await std::move(ready);
    if (economy::IWorldOfferItems* offers = economy::IWorldOfferItems::Find())
        offers->CreateOffer(kind, upgradeType, position, SpawnOfferResourceMissionAction::kPlacement);
    else
        Debug::LogError("SpawnOfferResourceMissionAction: the level has no offer items; nothing is dropped.");
}

}  // namespace

void SpawnOfferResourceMissionAction::Execute() {
    // The position is fixed now, before the delay, so the item drops near where the hero stood
    // when the action ran, even if the hero has moved on.
    const Vector3 position = ChoosePosition();
    const settings::GameSettings& settings = DesignerSettings();
    // With a camera delay of 0.5 s and a focus time of 1.5 s, the item drops after 4 s. The
    // additional times set on a camera action are not counted, so a template that lengthens its
    // camera move does not postpone the drop.
    const float delay = settings.TutorialCameraDelayTime() + 2.0f + settings.TutorialCameraFocusTime();
    session::GameManager* manager = session::GameManager::Instance();
    if (!manager) {
        Debug::LogError("SpawnOfferResourceMissionAction: no game manager; the offer item is not dropped.");
        return;
    }
    manager->StartRoutine(SpawnOfferResourceRoutine(delay, _offerResourceType, _upgradeType, position));
}

}  // namespace wf::missions

// The registered name is a string of its own, so renaming the class does not change it.
WF_COMPONENT(wf::missions::FocusCameraMissionAction, "FocusCameraMissionAction");

WF_COMPONENT(wf::missions::FocusCameraInfoAction, "FocusCameraInfoAction");

WF_COMPONENT(wf::missions::SpawnOfferResourceMissionAction, "SpawnOfferResourceMissionAction");

WF_COMPONENT(wf::missions::ShipIncomingAction, "ShipIncomingAction");

WF_COMPONENT(wf::missions::ShowMessageMissionAction, "ShowMessageMissionAction");

WF_COMPONENT(wf::missions::HideMessageMissionAction, "HideMessageMissionAction");

WF_COMPONENT(wf::missions::ForceCreateToolOfferMissionAction, "ForceCreateToolOfferMissionAction");
