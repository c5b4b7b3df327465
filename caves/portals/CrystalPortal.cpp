/*
 * Turns signals from receivers, the save and trigger contact into the state of two world objects,
 * without per-frame work. A stone receiver that fills while the portal is enabled leads through
 * OnReceiverFull to a camera flight, whose two callbacks start and end the effects. The barrier
 * keeps no lock flag of its own: TryUnlock works the answer out from the save and stores it in the
 * obstacle's enabled state, which Locked reads back. Both objects drop their connections when
 * disabled, so each enable has to read the current state again.
 */
#include "caves/portals/CrystalPortal.h"

#include <exception>

#include "app/host/AppHost.h"
#include "economy/harvest/ResourceCollector.h"
#include "economy/storages/ResourceStorage.h"
#include "economy/tips/MessageInfoHandlers.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "services/haptics/IHapticService.h"
#include "session/camera/GameplayCamera.h"
#include "session/gameplay/GameplayData.h"
#include "session/hud/GameHudManager.h"
#include "session/input/Joystick.h"
#include "session/manager/GameSession.h"

#include "storage/save/SaveGroups.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveProductMembers.h"

namespace wf::caves {

namespace {

// One haptic tick. Without an app host it does nothing, and a standard exception becomes a
// warning, so PulseRoutine carries on with its next tick.
void LightImpact() {
    if (!app::AppHost::Instance()) return;
    try {
        if (const auto& haptics = services::HapticService::Instance())
            haptics->DoFeedback(services::HapticFeedbackType::LightImpact);
    } catch (const std::exception& e) {
        Debug::LogWarning(std::string("CrystalPortal: no haptics: ") + e.what());
    }
}

}  // namespace

// ---- the crystal portal ----

void CrystalPortal::OnEnable() {
    // Each handler captures this Ref and tests it before use, so a callback that comes after the
    // component is gone does nothing.
    Ref<CrystalPortal> self(this);
    if (economy::LimitedResourceReceiver* bridge = _bridgeReceiver.Get())
        _bridgeFull = bridge->Full.Connect([self] {
            if (self) self->OnBridgeReceiverFull();
        });
    if (economy::LimitedResourceReceiver* receiver = _receiver.Get()) {
        _viewReceived = receiver->ResourceViewReceived.Connect([self](settings::ResourceType type) {
            if (self) self->OnResourceViewReceived(type);
        });
        if (receiver->IsFull()) {
            if (Animator* animator = _animator.Get()) animator->SetTrigger(kFastOpenTrigger);
        } else {
            // Connected only while the receiver still has room. On a portal that opened by the
            // fast path, a late Full therefore cannot start the cinematic.
            _full = receiver->Full.Connect([self] {
                if (self) self->OnReceiverFull();
            });
        }
    }
    UpdateStones();
}

void CrystalPortal::OnDisable() {
    _full.Disconnect();
    _bridgeFull.Disconnect();
    _viewReceived.Disconnect();
}

// Sets every stone both ways, hiding as well as showing. With 1 Wood and no Stone stored, only the
// wood stone shows. A full receiver shows them all whatever the storage holds, since the product
// can be bought without stones lying in it.
void CrystalPortal::UpdateStones() {
    economy::LimitedResourceReceiver* receiver = _receiver.Get();
    const bool full = receiver && receiver->IsFull();
    economy::ResourceStorage* storage = receiver ? receiver->GetResourceStorage() : nullptr;
    for (const PortalStone& stone : _portalStones) {
        const bool held = storage && storage->GetResource(stone._resourceType) > 0;
        if (GameObject* object = stone._object.Get()) object->SetActive(full || held);
    }
}

void CrystalPortal::PlaySfx(const AudioClipPtr& clip) {
    scene::FeedbacksLibrary::PlaySfx(clip, services::DuckType::None);
}

void CrystalPortal::PlaySfx(const std::string& path) {
    if (path.empty()) return;
    if (AudioClipPtr clip = AudioClips::Find(path)) PlaySfx(clip);
}

void CrystalPortal::ShowUI(float value) {
    if (session::GameHudManager* hud = session::GameHudManager::Instance())
        hud->ShowGameGroup(value, kHudFadeTime);
    if (session::GameSession* session = session::GameSession::Instance())
        session->SetCanvasGroupsAlpha(value, kHudFadeTime);
    if (session::Joystick* joystick = session::Joystick::Instance()) joystick->SetEnabled(value > 0);
}

void CrystalPortal::OnReceiverFull() {
    // Dropped first, so a repeated Full cannot start a second flight during this enable.
    _full.Disconnect();
    _cinematic = true;
    ShowUI(0);
    Ref<CrystalPortal> self(this);
    session::GameplayCamera* camera = session::GameplayCamera::Instance();
    if (!camera) {
        // No camera to fly: the portal opens in place and control comes back at once.
        Debug::LogWarning("CrystalPortal: no gameplay camera; the portal opens without its flight.");
        // Both halves run within this call: the pulse starts and is stopped again, while
        // SoundRoutine keeps running and plays its second clip after the door time.
        OnCameraArrived();
        OnCameraReturned();
        return;
    }
    camera->FocusTarget(
        &GetTransform(), 0, kFocusTime,
        [self] {
            if (self) self->OnCameraArrived();
        },
        [self] {
            if (self) self->OnCameraReturned();
        });
}

void CrystalPortal::OnCameraArrived() {
    if (scene::Vfx* vfx = _activationVfx.Get()) vfx->Play();
    if (session::GameplayCamera* camera = session::GameplayCamera::Instance())
        camera->DoShake(session::GameplayCamera::ShakeType::CrystalPortal, 1);
    // An earlier pulse must end before its handle is overwritten; otherwise that endless loop
    // could no longer be stopped through _pulse.
    if (_pulse.IsRunning()) StopRoutine(_pulse);
    // The flight can outlast the object's active state, so routines start only if it is still
    // active in the hierarchy.
    if (GetGameObject().ActiveInHierarchy()) {
        _pulse = StartRoutine(PulseRoutine());
        StartRoutine(SoundRoutine());
    }
    if (Animator* animator = _animator.Get()) animator->SetTrigger(kOpenTrigger);
}

void CrystalPortal::OnCameraReturned() {
    if (_pulse.IsRunning()) StopRoutine(_pulse);
    _pulse = RoutineHandle();
    ShowUI(1);
    if (scene::Vfx* vfx = _activationVfx.Get()) vfx->Stop();
    _cinematic = false;
}

// Never ends by itself; OnCameraReturned stops it through _pulse.
Routine CrystalPortal::PulseRoutine() {
    for (;;) {
        LightImpact();
        co_await WaitForSeconds{kPulsePeriod};
    }
}

Routine CrystalPortal::SoundRoutine() {
    PlaySfx(_earthShakeSfx);
    co_await WaitForSeconds{_doorOpenTime};
    PlaySfx(_stoneMoveSfx);
}

// Shows the first stone configured for the type and leaves any later one of the same type as it
// is.
void CrystalPortal::OnResourceViewReceived(settings::ResourceType type) {
    PlaySfx(_stoneInsert);
    for (const PortalStone& stone : _portalStones) {
        if (stone._resourceType != type) continue;
        if (GameObject* object = stone._object.Get()) object->SetActive(true);
        break;
    }
}

void CrystalPortal::OnBridgeReceiverFull() {
    session::GameplayCamera* camera = session::GameplayCamera::Instance();
    // Passes no callbacks and leaves the HUD and joystick alone, unlike the opening flight.
    if (camera) camera->FocusTarget(&GetTransform(), kBridgeLookDelay, kBridgeLookTime);
}

// ---- the barrier ----

bool CthulhuBound::Locked() const {
    const NavMeshObstacle* obstacle = _obstacle.Get();
    return obstacle && obstacle->IsEnabled();
}

void CthulhuBound::SetLocked(bool value) {
    if (NavMeshObstacle* obstacle = _obstacle.Get()) obstacle->SetEnabled(value);
}

// Reads the save afresh on each call, so it can lock again as well as unlock. Trident level 1 with
// the mission not started gives !(true && false), which is locked. Without a registered save the
// barrier stays locked.
void CthulhuBound::TryUnlock() {
    std::shared_ptr<storage::GameSaveData> save = storage::RegisteredSave();
    if (!save) {
        SetLocked(true);
        return;
    }
    const bool trident = storage::SaveGroup<storage::SaveProductMembers>(*save).GetLevel(kTrident) >= 1;
    const bool started =
        storage::SaveGroup<storage::SaveMissionMembers>(*save).IsMissionStarted(kBossMission);
    SetLocked(!(trident && started));
}

void CthulhuBound::OnEnable() {
    BehaviourTrigger::OnEnable();
    Ref<CthulhuBound> self(this);
    if (session::GameplayData* gameplay = session::GameplayData::Instance()) {
        _tridentSubscription = gameplay->Trident().Subscribe([self](float) {
            if (self) self->TryUnlock();
        });
        // Marks the id as coming from a real Subscribe, so OnDisable does not unsubscribe a
        // default id when there was no gameplay data.
        _tridentSubscribed = true;
    }
    if (std::shared_ptr<storage::SaveMissionMembers> missions =
            storage::SaveGroup<storage::SaveMissionMembers>())
        _missionChanged = missions->CurrentMissionChanged.Connect([self](const std::string&) {
            if (self) self->TryUnlock();
        });
    // Changes made while disabled reached no handler, so the lock is brought up to date here.
    TryUnlock();
}

void CthulhuBound::OnDisable() {
    BehaviourTrigger::OnDisable();
    if (_tridentSubscribed) {
        _tridentSubscribed = false;
        if (session::GameplayData* gameplay = session::GameplayData::Instance())
            gameplay->Trident().Unsubscribe(_tridentSubscription);
    }
    _missionChanged.Disconnect();
}

void CthulhuBound::OnBeginInteraction(session::PlayerCharacter& player) {
    if (Locked()) SetTipShown(true, player);
}

void CthulhuBound::OnEndInteraction(session::PlayerCharacter& player) {
    if (Locked()) SetTipShown(false, player);
}

void CthulhuBound::SetTipShown(bool shown, session::PlayerCharacter& player) {
    // Repeated calls with the same state stop here, so the message is not shown or hidden twice.
    if (_tipShown == shown) return;
    _tipShown = shown;
    // The cast gives null for a missing collector or one of another type, and then no message is
    // touched.
    auto* collector = dynamic_cast<economy::ResourceCollector*>(player.ResourceCollector());
    economy::MessageInfoHandlerResource* tip = collector ? collector->MessageTip() : nullptr;
    if (!tip) return;
    if (shown)
        tip->ShowMessage(settings::UpgradeType::TridentTool, 1);
    else
        tip->HideMessage();
}

}  // namespace wf::caves

// The quoted name is the component type that scene documents refer to, so renaming it breaks the
// data that uses it.
WF_COMPONENT(wf::caves::CrystalPortal, "CrystalPortal");

WF_COMPONENT(wf::caves::CthulhuBound, "CthulhuBound");
