/*
 * Each change of the save's current quest runs UpdateCurrentQuest, which compares the saved
 * descriptor with the running mission's and then either keeps that mission or queues it for
 * destruction and builds another. DestroyQueueRoutine empties the queue later, so a replaced
 * mission lives on, unlinked, for a while. Initialize has to run before change notices arrive. The
 * session's questions are passed on to the giver triggers, the missions manager and the quests
 * button.
 */
#include "missions/quests/QuestMissionsManager.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "missions/IslandMissionsSet.h"
#include "missions/MissionCondition.h"
#include "missions/MissionsManager.h"
#include "missions/quests/AvailableQuestsButton.h"
#include "missions/quests/QuestMission.h"
#include "missions/quests/QuestMissionTrigger.h"
#include "session/camera/GameplayCamera.h"
#include "session/manager/GameSession.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveQuestMembers.h"

namespace wf::missions {

bool QuestMissionsManager::IsQuestGiverRegistered(const std::string& owner) const {
    return QuestMissionTrigger::TryGetTrigger(owner) != nullptr;
}

bool QuestMissionsManager::HasIncompleteMissions() const {
    const MissionsManager* missions = MissionsManager::Instance();
    return missions && missions->HasIncompleteMissions();
}

void QuestMissionsManager::ShowAvailableQuests() {
    AvailableQuestsButton::ShowAvailableQuests();
}

void QuestMissionsManager::Initialize() {
    // Dropping the old connection first keeps a repeated call from following the save twice.
    _questChanged.Disconnect();
    if (auto save = storage::SaveGroup<storage::SaveQuestMembers>())
        _questChanged = save->CurrentQuestChanged.Connect([this] { UpdateCurrentQuest(); });
    UpdateCurrentQuest();
}

void QuestMissionsManager::UpdateCurrentQuest() {
    settings::QuestMissionDescriptor descriptor;
    auto save = storage::SaveGroup<storage::SaveQuestMembers>();
    if (save) save->GetCurrentQuest(descriptor);
    if (QuestMission* quest = _currentQuest.Get()) {
        // The mission is unlinked even when its quest is unchanged; UpdateLink and StartMission
        // below then take it up again.
        quest->Unlink();
        if (!SameQuestDescriptor(quest->Descriptor(), descriptor)) {
            _questsToDestroy.push_back(_currentQuest);
            _currentQuest.Reset();
            // The queue is a member, so stopping the routine loses no waiting entry; the new one
            // starts its wait afresh and drains the queue alone.
            StopRoutine(_destroyRoutine);
            if (GetGameObject().ActiveInHierarchy()) _destroyRoutine = StartRoutine(DestroyQueueRoutine());
        }
    }
    if (!_currentQuest && descriptor.Type() != settings::QuestMissionType::Empty) {
        // The bring-resources condition finds its giver through the island's missions set. A giver placed
        // before the set in the scene is enabled while the set cannot be found yet and so cannot hand the
        // registry over; the manager does before it builds the quest.
        if (IslandMissionsSet* set = IslandMissionsSet::Instance())
            set->MutableSources().questGivers = QuestMissionTrigger::Registry();
        _currentQuest.Reset(QuestMission::Create(descriptor, &GetTransform()));
    }
    if (QuestMission* quest = _currentQuest.Get()) {
        quest->UpdateLink();
        quest->StartMission(save && save->IsSideQuestInFocus());
    }
}

Routine QuestMissionsManager::DestroyQueueRoutine() {
    auto busy = [] {
        session::GameplayCamera* camera = session::GameplayCamera::Instance();
        session::GameSession* session = session::GameSession::Instance();
        return (camera && camera->FocusActionActive()) || (session && session->HasGameSessionActions());
    };
    while (busy()) co_await NextFrame{};
    // The wait above guards only the start of the drain. With two missions queued, the first goes
    // in the frame the wait ends and the second in the next. An entry leaves the queue before its
    // object is destroyed, and a mission already gone is skipped.
    while (!_questsToDestroy.empty()) {
        Ref<QuestMission> next = _questsToDestroy.front();
        _questsToDestroy.erase(_questsToDestroy.begin());
        if (QuestMission* quest = next.Get()) Object::Destroy(&quest->GetGameObject());
        co_await NextFrame{};
    }
}

// Does nothing without a running quest, before its condition is initialized or once it has been
// performed.
void QuestMissionsManager::CompleteQuest_DEBUG() {
    if (QuestMission* quest = _currentQuest.Get())
        if (MissionCondition* condition = quest->Condition();
            condition && condition->Initialized() && !condition->WasPerformed())
            condition->ForceComplete();
}

void QuestMissionsManager::OnDestroy() {
    _questChanged.Disconnect();
}

}  // namespace wf::missions

WF_COMPONENT(wf::missions::QuestMissionsManager, "QuestMissionsManager");
