#pragma once
// The farm pass's badges: whether the running season holds a reward to claim and whether the pass missions
// hold something worth a look. The handler works both out whenever the pass's progress or missions change
// and hands them to whoever listens (the HUD's farm-pass button, the pass screen while open). Without a
// running farm-pass season nothing is reported and the badges keep their last state. Main thread only.

#include "app/core/Singleton.h"
#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"

namespace wf::storage {
class GameSaveData;
class SavePassMembers;
}  // namespace wf::storage

namespace wf::store {

// The pass missions as the badges read them; the passes' missions manager implements it.
class IPassMissions {
public:
    virtual ~IPassMissions() = default;
    // The pass's points changed.
    virtual Event<int>& PassProgressChanged() = 0;
    // New pass missions were given.
    virtual Event<>& MissionsWasUpdated() = 0;
    // A pass mission was completed.
    virtual Event<>& MissionWasCompleted() = 0;
    virtual bool HaveInterestingMissions() const = 0;
};

class FarmPassNotificationsHandler : public app::Singleton<FarmPassNotificationsHandler> {
public:
    // Keeps both and follows the missions' three events.
    void Init(storage::GameSaveData& gameSaveData, IPassMissions& passMissionsManager);
    // Recomputes the two flags and reports them when a season runs and someone listens.
    void UpdateFarmPassState();

    // (has unclaimed rewards, has interesting missions).
    Event<bool, bool> FarmPassStateChanged;

protected:
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    storage::SavePassMembers* _save = nullptr;
    IPassMissions* _missions = nullptr;
    EventConnection _progress;
    EventConnection _updated;
    EventConnection _completed;

public:
    WF_SERIALIZABLE(FarmPassNotificationsHandler)
};

}  // namespace wf::store
