#pragma once
// Shared by the enemy tests: a registered save over a flat navigable ground, melee enemies built from a
// designer record and fighters of the other side. Building an enemy adds a dozen component types and
// reading its record or a level's location instantiates a whole serializer, so these are compiled once
// (AIEnemyTestSupport.cc, AIEnemyRecordTestSupport.cc, AIEnemyLocationTestSupport.cc) rather than in
// every enemy test.

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "creatures/enemies/AIEnemyDrop.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Serialization.h"
#include "settings/MissionTypes.h"
#include "storage/save/ResourceStorageTestSupport.h"

namespace wf {
class GameObject;
}
namespace wf::session {
class CharacterHealth;
class Location;
}  // namespace wf::session
namespace wf::settings {
class EnemyDescriptor;
}

namespace wf::creatures {
class AIDefaultAttack;
class AIEnemy;
class AIHealthTrigger;
class ProjectilesFactory;
}  // namespace wf::creatures

// The tests set a level's location up from text; its serializer is instantiated once, in
// AIEnemyLocationTestSupport.cc.
extern template void wf::ser::FromJsonText<wf::session::Location>(std::string_view, wf::session::Location&,
                                                                  wf::ser::ReadContext*);

namespace wf::creatures::testing {

// The layer of the enemies' sight and reach volumes, which sight rays pass through.
constexpr int kIgnoreRaycastLayer = 2;

// A melee enemy record; attack fields may be replaced per test.
nlohmann::json EnemyRecord(float startTime = 0.25f, float jammingTime = 0.5f, float period = 2.0f);

class AIEnemyTest : public storage::testing::RegisteredSaveTest {
protected:
    AIEnemyTest();
    ~AIEnemyTest() override;
    void SetUp() override;
    void TearDown() override;

    const settings::EnemyDescriptor* Record(const nlohmann::json& json);

    static AIHealthTrigger* MakeTrigger(const char* name, GameObject& owner, session::CharacterHealth& side);

    // A melee enemy at position facing +z, with its record, sight and reach volumes, a default attack, a
    // follow and the given selector kind (default: weighted); prepare (when given) adds parts before the
    // enemy first wakes.
    AIEnemy* MakeEnemy(Vector3 position, const nlohmann::json& record = EnemyRecord(), bool twoRange = false,
                       const std::function<void(AIEnemy&)>& prepare = {});

    // A fighter of the other side standing at position: a body of height 2 on a kinematic rigid body.
    session::CharacterHealth* MakeFighter(Vector3 position, float health = 100);

    static AIDefaultAttack* MeleeOf(AIEnemy& enemy);
    // A projectile factory whose only template is an arrow (the record's "Shot" fires arrows).
    static ProjectilesFactory* MakeArrowFactory();

    std::vector<std::unique_ptr<settings::EnemyDescriptor>> _records;

private:
    std::filesystem::path _previousRoot;
};

// Runs one routine on a helper object and tells how long it took.
class RoutineClock : public Component {
public:
    float Run(Routine routine);
    float ended = -1;

private:
    Routine Wrap(Routine routine);
};

// Records the loot calls instead of dropping.
class RecordingDrop : public AIEnemyDropBase {
public:
    std::vector<settings::AIEnemyClass> drops;
    void Drop(settings::AIEnemyClass enemyClass) override;
};

}  // namespace wf::creatures::testing
