#pragma once
// The fight of the main chain's princess rescue on the main island: enemies at the set's points; the last
// kill completes the mission action "HUB_RescuePrincess", which fulfils the rescue mission's condition
// and ends the rescue.

#include <vector>

#include "app/core/Singleton.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "missions/rescue/RescueEnemies.h"
#include "settings/MissionTypes.h"

namespace wf::missions {

class RescuePrincessMissionSet : public app::Singleton<RescuePrincessMissionSet> {
public:
    static constexpr const char* kRescueId = "HUB_RescuePrincess";
    static constexpr const char* kMainLevel = "Level";
    static constexpr float kCameraDelay = 0.5f;
    static constexpr float kCameraFocusTime = 1.0f;

    // The princess escaped the kraken and waits on the main island: the save's location is "Level", her
    // rescue mission is started and its action not yet completed.
    static bool HasActiveMission();
    // With a set in the scene, the camera shows it after 0.5 s for 1 s.
    static void FocusCameraAction();

    void StartMission();
    int EnemyCount() const { return _enemies.Count(); }

    // For sets built in code; designers set the fields.
    void SetFight(std::vector<Ref<Transform>> spawnPoints, std::vector<settings::AIEnemyType> enemyTypes) {
        _enemySpawnPoints = std::move(spawnPoints);
        _enemyTypes = std::move(enemyTypes);
    }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    void CameraShowAction();

    std::vector<Ref<Transform>> _enemySpawnPoints;
    std::vector<settings::AIEnemyType> _enemyTypes;
    RescueEnemies _enemies;

public:
    WF_SERIALIZABLE(RescuePrincessMissionSet, WF_FIELD(_enemySpawnPoints),
                    WF_FIELD(_enemyTypes, ser::EnumAsName()))
};

}  // namespace wf::missions
