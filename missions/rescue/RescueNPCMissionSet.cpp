/*
 * Checks on enable whether the save's current quest is this set's own, and hides the set if not.
 * StartMission requests the enemies and the captive, and the last kill leads to OnLastKilled. That
 * sends the camera to the NPC, then hides the set and raises Completed. The NPC's return to its
 * factory clears _npc and leaves the puff.
 */
#include "missions/rescue/RescueNPCMissionSet.h"

#include "creatures/npcs/AINPC.h"
#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "scene/effects/CustomVfx.h"
#include "session/camera/GameplayCamera.h"
#include "session/location/Location.h"
#include "settings/QuestSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveQuestMembers.h"

namespace wf::missions {

void RescueNPCMissionSet::SetFight(std::string id, std::vector<Ref<Transform>> spawnPoints,
                                   std::vector<settings::AIEnemyType> enemyTypes,
                                   economy::LimitedResourceReceiverBase* receiver) {
    _id = std::move(id);
    _enemySpawnPoints = std::move(spawnPoints);
    _enemyTypes = std::move(enemyTypes);
    _receiver.Reset(receiver);
}

void RescueNPCMissionSet::SetActive(bool value) {
    gameObject()->SetActive(value);
}

void RescueNPCMissionSet::OnEnable() {
    auto quests = storage::SaveGroup<storage::SaveQuestMembers>();
    settings::QuestMissionDescriptor quest;
    const session::Location* location = session::Location::Instance();
    // GetCurrentQuest fills quest, so it has to stay ahead of the operands that read it.
    if (quests && quests->GetCurrentQuest(quest) && quest.Type() == settings::QuestMissionType::RescueNPC &&
        location && quest.Location() == location->LevelName() && quest.Id() == _id &&
        quests->QuestState() < 1) {
        // A set whose price is not paid yet stays in view and waits for the next visit.
        if (economy::LimitedResourceReceiverBase* receiver = _receiver.Get(); receiver && !receiver->IsFull())
            return;
        StartMission(quest);
        return;
    }
    SetActive(false);
}

void RescueNPCMissionSet::StartMission(const settings::QuestMissionDescriptor& quest) {
    _enemies.Spawn(*this, _enemySpawnPoints, _enemyTypes, [this] { OnLastKilled(); });
    if (_npc) return;
    creatures::AINPC* npc = creatures::AINPC::Create(quest.NpcType(), GetTransform().Position(), true);
    if (!npc) return;
    _npc.Reset(npc);
    _npcReturned = npc->ReturnedToFactory.Connect([this](auto& product) {
        // Dropped on the first return, so a later use of the same pooled NPC doesn't reach this
        // set.
        _npcReturned = EventConnection();
        const Vector3 position = product.GetTransform().Position();
        _npc.Reset(nullptr);
        scene::CustomVfx::Create(scene::CustomVfxType::FxFirePoof, position);
    });
}

void RescueNPCMissionSet::OnLastKilled() {
    std::weak_ptr<ObjectHandle> alive = Handle();
    auto finish = [this, alive] {
        auto handle = alive.lock();
        if (!handle || !handle->object) return;
        // Hidden before the event goes out, so listeners find the set already inactive.
        SetActive(false);
        Completed.Invoke(_id);
    };
    creatures::AINPC* npc = _npc.Get();
    session::GameplayCamera* camera = session::GameplayCamera::Instance();
    // With no NPC or no camera there is nothing to show, so the rescue ends at once; an NPC that
    // is there still leaves after its delay.
    if (!npc || !camera) {
        if (npc) npc->DestroyWithDelay(kVanishDelay);
        finish();
        return;
    }
    // The arrival callback holds a Ref and asks it again, so an NPC destroyed during the camera
    // move is skipped.
    Ref<creatures::AINPC> watched(npc);
    camera->FocusTarget(
        &npc->GetTransform(), 0, kCameraFocusTime,
        [watched] {
            if (creatures::AINPC* arrived = watched.Get()) arrived->DestroyWithDelay(kVanishDelay);
        },
        finish);
}

}  // namespace wf::missions

WF_COMPONENT(wf::missions::RescueNPCMissionSet, "RescueNPCMissionSet");
