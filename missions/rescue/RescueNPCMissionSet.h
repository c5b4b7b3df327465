#pragma once
// The fight of a side quest of the rescue kind: enemies around a captive NPC, scared until rescued. When
// the last enemy falls the camera shows the NPC vanishing in a puff, the set hides and Completed(_id)
// tells the quest's condition.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "missions/rescue/RescueEnemies.h"
#include "settings/MissionTypes.h"

namespace wf::settings {
class QuestMissionDescriptor;
}
namespace wf::economy {
class LimitedResourceReceiverBase;
}
namespace wf::creatures {
class AINPC;
}

namespace wf::missions {

class RescueNPCMissionSet : public Component {
public:
    static constexpr float kCameraFocusTime = 1.0f;
    // How long after the camera reaches the NPC it goes back to its pool.
    static constexpr float kVanishDelay = 0.75f;

    // Raised with the set's id once its rescue is done.
    static inline Event<const std::string&> Completed;

    const std::string& Id() const { return _id; }
    void StartMission(const settings::QuestMissionDescriptor& quest);
    void SetActive(bool value);
    int EnemyCount() const { return _enemies.Count(); }
    creatures::AINPC* NPC() const { return _npc.Get(); }

    // For sets built in code; designers set the fields.
    void SetFight(std::string id, std::vector<Ref<Transform>> spawnPoints,
                  std::vector<settings::AIEnemyType> enemyTypes,
                  economy::LimitedResourceReceiverBase* receiver);

protected:
    void OnEnable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void OnLastKilled();

    std::string _id;
    std::vector<Ref<Transform>> _enemySpawnPoints;
    std::vector<settings::AIEnemyType> _enemyTypes;
    Ref<economy::LimitedResourceReceiverBase> _receiver;
    RescueEnemies _enemies;
    Ref<creatures::AINPC> _npc;
    EventConnection _npcReturned;

public:
    WF_SERIALIZABLE(RescueNPCMissionSet, WF_FIELD(_id), WF_FIELD(_enemySpawnPoints),
                    WF_FIELD(_enemyTypes, ser::EnumAsName()), WF_FIELD(_receiver))
};

}  // namespace wf::missions
