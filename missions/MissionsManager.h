#pragma once
// Runs the main chain of missions of the current level: loads the level's list of mission ids from the
// designer settings, sets the island's mission links to match the save, keeps the ids still to do, shows
// exactly one mission at a time (the first incomplete one), destroys it once it completed and shows the
// next, and keeps the island's progress percentage in the save. A scene singleton; the level controller
// starts it once a level has loaded. Main thread only.

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/core/Singleton.h"
#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneDocument.h"

namespace wf::missions {

class Mission;

class MissionsManager : public app::Singleton<MissionsManager> {
public:
    // The words of dynamic mission ids.
    static constexpr const char* Dynamic = "Dynamic";
    static constexpr const char* CollectResource = "CollectResource";
    static constexpr const char* PurchaseCell = "PurchaseCell";
    // The main island, whose chain continues wherever the player is once a level's own list is done.
    static constexpr const char* MainLevel = "Level";

    MissionsManager();
    ~MissionsManager() override;

    // The template component T of "Missions/<level>/<name>" in the built-in resources, or null. The
    // parsed template is kept (inactive) for the process; Instantiate copies it.
    template <class T>
    static T* GetMissionAsset(const std::string& level, const std::string& name) {
        GameObject* asset = GetMissionTemplateObject(level, name);
        return asset ? asset->GetComponent<T>() : nullptr;
    }
    static GameObject* GetMissionTemplateObject(const std::string& level, const std::string& name);
    // Forgets the kept templates (tests that change the built-in resources).
    static void ClearMissionAssets();

    // At an island's start: its own list, or the main island's when its own is missing or done.
    void LoadMissionsForCurrentLevel();
    // At the start of a level that is not an island: keep the list and the current mission, bind them to
    // the new level's links. A manager with no list yet takes up the one the player's island runs.
    void LinkExistedMissionsToTheCurrentLevel();
    void LoadMissionsFor(const std::string& loadedLevel);
    void TryToShowMission(bool showTarget);
    bool IsMissionCompleted(const std::string& missionId, bool emptyStringMeansCompleted) const;
    // Whether the level's folder holds a template of that id; asked once per id.
    bool HasMissionTemplate(const std::string& missionLevel, const std::string& missionID);
    Mission* CreateMission(const std::string& loadedLevel, const std::string& missionID, int index);
    void ShowMission(Mission& mission, bool showTarget);
    void StartMissionShow();
    void SetupMissionLinks(bool addIncompleteMission);
    void Clear();
    void DestroyCurrentMission();
    void UnlinkCurrentMission();
    void UpdateLinkCurrentMission();
    void CalculateIslandProgress();
    void OnMissionCompleted(Mission& mission);

    int IncompleteMissionsCount() const { return static_cast<int>(_incompleteMissions.size()); }
    bool HasIncompleteMissions() const { return !_incompleteMissions.empty(); }
    const std::vector<std::string>& IncompleteMissions() const { return _incompleteMissions; }
    const std::vector<std::string>& Missions() const { return _missions; }
    Mission* CurrentMission() const { return _currentMission.Get(); }
    const std::string& MissionLevel() const { return _missionLevel; }
    bool PurchaseBasedProgress() const { return _purchaseBasedProgress; }
    // The current mission is to leave the island (the ship gate then sails home).
    bool CurrentMissionLeavesIsland() const;
    // Finished missions still waiting for the camera and the session's actions to be idle.
    std::size_t MissionsToDestroyCount() const { return _missionsToDestroy.size(); }

    Event<> MissionsLoaded;
    Event<Mission&> MissionStarted;
    Event<Mission&> MissionCompleted;

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine DestroyOldMissionsRoutine();
    void SubscribeCompleted(Mission& mission);
    // The level whose list applies here: the island set's, else the level controller's scene name.
    std::string CurrentLevelName() const;
    // Whether the level's list has ids still to do; PurchaseBasedProgress is set from the list (true
    // without one).
    bool HasOpenMissions(const std::string& level);
    // A manager that comes with the scene of a level that is not an island has loaded nothing: the list
    // the player's island runs goes on here (that island's own while it has missions to do, else the main
    // island's chain), unless the level has a list of its own with missions to do.
    void TakeUpRunningList();
    // The offers set-up hears of every missions load (through the game manager's IMissionOffers).
    static void TellOffersMissionsLoaded();

    std::vector<std::string> _missions;
    std::vector<std::string> _incompleteMissions;
    std::deque<Ref<Mission>> _missionsToDestroy;
    std::map<std::string, bool> _missionTemplatesExistance;
    std::string _missionLevel;
    Ref<Mission> _currentMission;
    bool _purchaseBasedProgress = false;
    RoutineHandle _destroyOldMissionsRoutine;
    std::map<const Mission*, SubscriptionId> _completedSubscriptions;
    // Development builds: the cheat map's mission key (with the options key held) force-completes the
    // running missions' conditions.
    Routine SubscribeDebugKeysRoutine();
    void CompleteMissions_DEBUG();
    RoutineHandle _debugKeysRoutine;
    EventConnection _missionKeyConnection;
    EventConnection _questKeyConnection;
};

}  // namespace wf::missions
