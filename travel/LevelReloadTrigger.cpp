/*
 * Turns a hero stepping into a trigger volume into a gate entry, and records in the save when the
 * princess's cave gate is entered. Both the direct path and the path that waits for content end in
 * EnterToGate, which raises Entered. PrincessCaveCompleteGate listens to that event.
 */
#include "travel/LevelReloadTrigger.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "storage/save/SaveFarmMembers.h"
#include "storage/save/SaveGroups.h"

namespace wf::session::travel {

void LevelReloadTrigger::OnBeginInteraction(PlayerCharacter& player) {
    if (_wasEntered) return;
    BaseGate* gate = _caveGate.Get();
    if (!gate) {
        Debug::LogError("LevelReloadTrigger '" + GetGameObject().Name() + "' has no gate.");
        return;
    }
    if (!gate->AutoDownload()) {
        EnterToGate(player);
        return;
    }
    // Blocks further entries during the wait. The callback clears it before entering, so a failed
    // download leaves the trigger usable and a later SetEntered from the gate sticks.
    _wasEntered = true;
    Ref<LevelReloadTrigger> self(this);
    Ref<PlayerCharacter> hero(&player);
    BaseGate::WaitForDownloadComplete(gate->TargetLevel(), [self, hero](bool available) {
        if (!self) return;
        self->_wasEntered = false;
        if (available && hero) self->EnterToGate(*hero);
    });
}

void LevelReloadTrigger::EnterToGate(PlayerCharacter& player) {
    BaseGate* gate = _caveGate.Get();
    if (!gate) return;
    const Vector3 position = _returnPose ? _returnPose->Position() : player.GetTransform().Position();
    // The gate may call back after this trigger is gone, so the Ref is tested first. Entered does
    // not wait for that callback.
    Ref<LevelReloadTrigger> self(this);
    gate->EnterToGate(&player, position, [self] {
        if (self) self->SetEntered();
    });
    Entered();
}

void LevelReloadTrigger::OnEndInteraction(PlayerCharacter& player) {
    if (BaseGate* gate = _caveGate.Get()) gate->LeaveGate(&player);
}

}  // namespace wf::session::travel

namespace wf::session::travel {

void PrincessCaveCompleteGate::Awake() {
    if (!_trigger) return;
    _entered = _trigger->Entered.Connect([] {
        // The save is looked up when the event fires, and without one nothing is marked.
        if (auto save = storage::SaveGroup<storage::SaveFarmMembers>()) save->SetPrincessCaveCompleted(true);
    });
}

}  // namespace wf::session::travel

WF_COMPONENT(wf::session::travel::LevelReloadTrigger, "LevelReloadTrigger");

WF_COMPONENT(wf::session::travel::PrincessCaveCompleteGate, "PrincessCaveCompleteGate");
