// What a killed enemy drops where: the loot of the drop controllers in a level.
#include "creatures/enemies/AIEnemyDrop.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "creatures/enemies/AIEnemyTestSupport.h"
#include "economy/drops/EnemyDropControllers.h"
#include "economy/resources/Resource.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Serialization.h"
#include "session/location/Location.h"
#include "session/manager/GameSession.h"

namespace wf::creatures {
namespace {

using testing::AIEnemyTest;

TEST_F(AIEnemyTest, InAnArenaOnlyASpecialRaidBossDropsResourcesAndThatIsOneToken) {
    struct Case {
        const char* name;
        bool arena;
        settings::EnemyLevelMode mode;
        settings::AIEnemyClass enemyClass;
        // The totals the boss controller has to report; an empty map also covers a controller that
        // reports nothing.
        std::map<settings::ResourceType, int> boss;
        // How many times ContentsDropped is raised, not the amount dropped.
        int ordinary;
    };
    // The arena soldier runs in the special-raid mode, so its row shows that the mode alone does
    // not bring the token: the class has to be Boss as well.
    const Case cases[] = {
        {"special-raid boss",
         true,
         settings::EnemyLevelMode::SpecialRaid,
         settings::AIEnemyClass::Boss,
         {{settings::ResourceType::Token, 1}},
         0},
        {"arena boss", true, settings::EnemyLevelMode::Default, settings::AIEnemyClass::Boss, {}, 0},
        {"arena soldier",
         true,
         settings::EnemyLevelMode::SpecialRaid,
         settings::AIEnemyClass::Soldier,
         {},
         0},
        {"island soldier", false, settings::EnemyLevelMode::Default, settings::AIEnemyClass::Soldier, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* level = GameObject::Create("Level");
        // The level stays inactive until its location, session and controllers are in place, so
        // they become active together with the case's values already set.
        level->SetActive(false);
        auto* location = level->AddComponent<session::Location>();
        // Gives the text {"_isArena": true} for an arena case; Drop later reads the flag through
        // Location::Instance().
        ser::FromJsonText(std::string("{\"_isArena\": ") + (c.arena ? "true" : "false") + "}", *location);
        auto* session = level->AddComponent<session::GameSession>();
        session::GameSession::Parameters parameters;
        parameters.EnemyLevelMode = c.mode;
        session->SetSessionParameters(parameters);
        auto* drops = level->AddComponent<economy::ResourceEnemyDropController>();
        auto* bossDrops = level->AddComponent<economy::BossEnemyDropController>();
        level->SetActive(true);
        // Both results are new for each case, so one case's drop cannot pass for the next one's.
        std::map<settings::ResourceType, int> boss;
        int ordinary = 0;
        auto bossConnection = bossDrops->OnResourcesDropped.Connect(
            [&](const std::map<settings::ResourceType, int>& totals) { boss = totals; });
        auto dropConnection =
            drops->ContentsDropped.Connect([&](settings::ResourceType, int, const std::string& placement) {
                // The ordinary controller must only see the enemy placement; a boss drop sent this
                // way would fail here.
                EXPECT_EQ(placement, AIEnemyDrop::EnemyPlacement);
                ++ordinary;
            });
        // The pick-ups of every type the settings' enemy loot and the raid boss name.
        auto* pickups = level->AddComponent<economy::ResourceFactory>();
        std::vector<Ref<economy::Resource>> templates;
        for (settings::ResourceType type :
             {settings::ResourceType::Money, settings::ResourceType::Meat, settings::ResourceType::Token}) {
            // The templates are children of the level, so they go away with it, and they stay
            // inactive because they serve only as patterns for the pick-ups.
            GameObject* pickup = GameObject::Create("Pickup", &level->GetTransform());
            pickup->SetActive(false);
            auto* resource = pickup->AddComponent<economy::Resource>();
            resource->SetType(type);
            templates.emplace_back(resource);
        }
        pickups->SetTemplates(templates);
        // The dropping object stands outside the level, with no enemy around it: Drop needs only a
        // transform and the class.
        auto* drop = GameObject::Create("Drop")->AddComponent<AIEnemyDrop>();
        drop->Drop(c.enemyClass);
        // Gives the controllers time to raise their events before the results are compared.
        Frames(30);
        EXPECT_EQ(boss, c.boss);
        EXPECT_EQ(ordinary, c.ordinary);
        // Drop finds the level through static instances, so the old level has to be gone before
        // the next case builds its own. The dropping object is not its child and needs its own
        // Destroy.
        Object::Destroy(level);
        Object::Destroy(drop->gameObject());
        Frames(1);
    }
}

}  // namespace
}  // namespace wf::creatures
