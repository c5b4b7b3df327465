#pragma once
// Keeps one quest mission in step with the save's current quest: on every change notice it unlinks the
// running quest mission, replaces it when the quest's descriptor changed (the old one is destroyed only
// once camera focuses and the session's queued actions are over, one per frame) and starts the current
// one. One per level scene; it also answers the session's available-quests hint. Main thread only.

#include <string>
#include <vector>

#include "app/core/Singleton.h"
#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "session/manager/IAvailableQuests.h"

namespace wf::missions {

class QuestMission;

class QuestMissionsManager : public app::Singleton<QuestMissionsManager>, public session::IAvailableQuests {
public:
    bool IsQuestGiverRegistered(const std::string& owner) const override;
    bool HasIncompleteMissions() const override;
    void ShowAvailableQuests() override;

    // (Re)subscribes to the save's quest changes and follows the current quest once.
    void Initialize();
    void UpdateCurrentQuest();
    QuestMission* CurrentQuest() const { return _currentQuest.Get(); }
    int PendingDestroys() const { return static_cast<int>(_questsToDestroy.size()); }
    // Force-completes the running quest's condition (the developer's quest key).
    void CompleteQuest_DEBUG();

protected:
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine DestroyQueueRoutine();

    Ref<QuestMission> _currentQuest;
    std::vector<Ref<QuestMission>> _questsToDestroy;
    RoutineHandle _destroyRoutine;
    EventConnection _questChanged;
};

}  // namespace wf::missions
