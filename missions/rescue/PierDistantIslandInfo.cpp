/*
 * Waits for the missions manager to report a completion that leaves no mission incomplete, then
 * runs a delayed tween that places the arrow and moves the camera. Awake and Start both try to
 * subscribe, and the first to find a manager makes the connection. The tween carries an id made
 * from this component, by which OnDestroy kills it if it is still pending.
 */
#include "missions/rescue/PierDistantIslandInfo.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweening.h"
#include "missions/HintArrow.h"
#include "missions/MissionActions.h"
#include "missions/MissionsManager.h"

namespace wf::missions {

HintArrow* PierDistantIslandInfo::Arrow() const {
    return _hintArrow.Get();
}

void PierDistantIslandInfo::Setup(FocusCameraInfoAction* action, Transform* ship) {
    _focusCameraInfoAction.Reset(action);
    _ship.Reset(ship);
}

void PierDistantIslandInfo::Awake() {
    Listen();
}

void PierDistantIslandInfo::Start() {
    // The manager may come with a scene loaded after this one.
    Listen();
}

void PierDistantIslandInfo::Listen() {
    if (_missionCompleted.IsConnected()) return;
    if (MissionsManager* manager = MissionsManager::Instance())
        _missionCompleted =
            manager->MissionCompleted.Connect([this](Mission& mission) { OnMissionCompleted(mission); });
}

void PierDistantIslandInfo::OnDestroy() {
    _missionCompleted = EventConnection();
    Tweening::Kill(TweenId(this));
}

void PierDistantIslandInfo::OnMissionCompleted(Mission&) {
    MissionsManager* manager = MissionsManager::Instance();
    if (manager && manager->IncompleteMissionsCount() == 0) ShowHint();
}

void PierDistantIslandInfo::ShowHint() {
    if (_hintWasShown) return;
    // Set before the delay, not after it, so a second completion within the half second can't
    // queue another hint.
    _hintWasShown = true;
    std::weak_ptr<ObjectHandle> alive = Handle();
    Sequence sequence = Tweening::CreateSequence();
    sequence.AppendInterval(kHintDelay)
        .AppendCallback([this, alive] {
            auto handle = alive.lock();
            if (!handle || !handle->object) return;
            if (Transform* ship = GetShip())
                _hintArrow.Reset(
                    HintArrow::Create(ship->Position() + Vector3::up * kArrowHeight, HintArrowType::Default));
            if (FocusCameraInfoAction* action = _focusCameraInfoAction.Get()) {
                // The handle is checked again inside, so a call made after the component is gone
                // yields null instead of reading _ship.
                action->SetTarget([alive, this]() -> Transform* {
                    auto handle = alive.lock();
                    return handle && handle->object ? GetShip() : nullptr;
                });
                action->Execute();
            }
        })
        .SetId(TweenId(this))
        .SetUpdate(true);
}

}  // namespace wf::missions

WF_COMPONENT(wf::missions::PierDistantIslandInfo, "PierDistantIslandInfo");
