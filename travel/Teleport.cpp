/*
 * Moves collectors between the enabled teleports of a level. OnEnable and OnDisable keep a shared
 * list whose size picks the behaviour on entry: a lone teleport does nothing, a pair sends at once
 * through GetTarget, and three or more open the selection screen. Both ways end in
 * TeleportRoutine, which waits, moves the collector and makes the arrival teleport inert until
 * OnEndInteraction there. TeleportTarget remembers the last source, so the way back is known.
 */
#include "travel/Teleport.h"

#include <algorithm>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/ComponentRegistration.h"
#include "services/analytics/AnalyticsHelper.h"
#include "session/location/Location.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SavePatrolMembers.h"
#include "travel/BaseGate.h"

namespace wf::session::travel {

namespace {

// Built on first use, so it exists whenever a teleport is enabled. The pointers own nothing and
// are valid only because OnDisable removes them.
std::vector<Teleport*>& Registry() {
    static std::vector<Teleport*> teleports;
    return teleports;
}

}  // namespace

const std::vector<Teleport*>& Teleport::Instances() {
    return Registry();
}

Teleport* Teleport::GetInstance(const std::string& id) {
    for (Teleport* teleport : Registry())
        if (teleport->_id == id) return teleport;
    return nullptr;
}

void Teleport::Awake() {
    // The target shows as soon as its building site is complete, also when it was completed before.
    economy::LimitedResourceReceiver* receiver = _resourceReceiver.Get();
    if (!receiver) return;
    // Connected before the check below, so completion cannot slip between the two. Showing the
    // target twice does no harm.
    _receiverFull = receiver->Full.Connect([this] { Purchased(); });
    if (receiver->IsFull()) Purchased();
}

void Teleport::OnEnable() {
    auto& teleports = Registry();
    // A double entry would raise Count and turn a pair into the screen case.
    if (std::find(teleports.begin(), teleports.end(), this) == teleports.end()) teleports.push_back(this);
    ResourceCollectorTrigger::OnEnable();
}

void Teleport::OnDisable() {
    auto& teleports = Registry();
    teleports.erase(std::remove(teleports.begin(), teleports.end(), this), teleports.end());
    ResourceCollectorTrigger::OnDisable();
}

void Teleport::Purchased() {
    if (TeleportTarget* target = TeleportTarget::Instance()) target->Show();
}

// Not a plain getter: on a source it also records this teleport at the target. If A sends to
// target T, T remembers A and later sends back to it; without a remembered source, T takes the
// first other enabled teleport.
Teleport* Teleport::GetTarget() {
    TeleportTarget* target = TeleportTarget::Instance();
    if (_isTarget) {
        if (target && target->LastSource()) return target->LastSource();
        for (Teleport* teleport : Registry())
            if (teleport != this) return teleport;
        return nullptr;
    }
    if (!target) return nullptr;
    target->Activate(*this);
    return target->GetTeleport();
}

void Teleport::OnBeginInteraction(economy::ResourceCollector& collector) {
    if (!_active) return;
    const int count = Count();
    if (count > 2) {
        TeleportScreenParameters parameters;
        Location* location = Location::Instance();
        Scene* scene = GetGameObject().GetScene();
        parameters.Level = location ? location->LevelName() : scene ? scene->Name() : std::string();
        parameters.Current = _id;
        // The screen answers later, when either object may be gone, so both are held as references
        // that can be tested.
        Ref<Teleport> self(this);
        Ref<economy::ResourceCollector> traveller(&collector);
        BaseGate::Services().OpenTeleportScreen(parameters, [self,
                                                             traveller](const TeleportScreenResult& result) {
            if (!self || !traveller || result.Selected.empty()) return;
            self->StartRoutine(self->TeleportRoutine(traveller, Ref<Teleport>(GetInstance(result.Selected))));
        });
        return;
    }
    if (count == 2) {
        auto it = _interactions.find(&collector);
        // Entering again starts the delay from the beginning instead of running two sends side by
        // side.
        if (it != _interactions.end() && it->second.IsRunning()) StopRoutine(it->second);
        RoutineHandle routine = StartRoutine(
            TeleportRoutine(Ref<economy::ResourceCollector>(&collector), Ref<Teleport>(GetTarget())));
        if (routine.IsRunning()) _interactions[&collector] = routine;
    }
}

void Teleport::OnEndInteraction(economy::ResourceCollector& collector) {
    if (Count() > 2) {
        BaseGate::Services().CloseTeleportScreen();
    } else if (auto it = _interactions.find(&collector); it != _interactions.end()) {
        // Leaving before the delay is over cancels the send.
        if (it->second.IsRunning()) StopRoutine(it->second);
        _interactions.erase(it);
        if (_vfx) _vfx->Stop();
    }
    _active = true;
}

Routine Teleport::TeleportRoutine(Ref<economy::ResourceCollector> collector, Ref<Teleport> target) {
    if (!target || !collector) co_return;
    auto settings = settings::GameSettings::Instance();
    co_await WaitForSeconds{settings ? settings->TeleportDelay() : 0.0f};
    if (_vfx) _vfx->Play();
    co_await NextFrame{};
    co_await WaitForFixedUpdate{};
    if (!target || !collector) co_return;
    // Must precede the move, or the arrival would start a send straight back.
    target->_active = false;
    if (target->_vfx) target->_vfx->Play();
    if (auto save = storage::SaveGroup<storage::SavePatrolMembers>()) save->TrackFastTravelUsed();
    services::AnalyticsHelper::TeleportUseEvent(_id, target->_id);
    const Vector3 destination = target->GetTransform().Position();
    collector->GetTransform().SetPosition(destination);
    if (auto* agent = collector->GetComponent<NavMeshAgent>()) agent->Warp(destination);
    // Erased before the collector is switched off: an end of interaction raised by that finds no
    // entry and cannot stop this routine, which still has to switch the collector on again.
    _interactions.erase(collector.Get());
    collector->GetGameObject().SetActive(false);
    co_await WaitForSeconds{0.1f};
    if (collector) collector->GetGameObject().SetActive(true);
}

void TeleportTarget::Show() {
    if (_view) _view->SetActive(true);
}

void TeleportTarget::Activate(Teleport& source) {
    _lastSource.Reset(&source);
    if (_idleVfx) _idleVfx->Play();
}

}  // namespace wf::session::travel

WF_COMPONENT(wf::session::travel::Teleport, "Teleport");

WF_COMPONENT(wf::session::travel::TeleportTarget, "TeleportTarget");
