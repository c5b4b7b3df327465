// The ship level: its spawn points in turn, the giant tentacle's smash and the floating bodies.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "creatures/intro/IntroScript.h"
#include "creatures/intro/IntroTestSupport.h"
#include "economy/drops/EnemyDropControllers.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/Transform.h"
#include "session/player/IEquipmentPickups.h"
#include "session/player/PlayerCharacter.h"

namespace wf::creatures {
namespace {

using ShipIntroTest = testing::IntroTest;

// A ship script with n spawn points named Point0.. along the x axis.
std::string Ship(int points) {
    // The references go into the script's list, and the objects follow the ship, each with its own
    // leading comma. Point i lies at x = i, and its id equals its name, so a test can tell the
    // points apart by name.
    std::string refs;
    std::string objects;
    for (int i = 0; i < points; ++i) {
        const std::string name = "Point" + std::to_string(i);
        refs += std::string(i ? ", " : "") + R"({"$ref": ")" + name + R"("})";
        objects += R"(, {"name": ")" + name + R"(", "id": ")" + name + R"(", "position": [)" +
                   std::to_string(i) + ", 0, 0]}";
    }
    return R"({"name": "Ship", "components": [{"type": "IntroScript", "fields": {"_enemySpawnPoints": [)" +
           refs + "]}}]}" + objects;
}

// The index moves on before it is used. With three points that gives (0 + 1) % 3 = 1, then 2, 0
// and 1; with a single point it stays at 0.
TEST_F(ShipIntroTest, SpawnPointsAreUsedInTurnStartingWithTheSecond) {
    ASSERT_NE(BuildLevel(""), nullptr);
    struct Case {
        int points;
        std::vector<std::string> order;
    };
    for (const Case& c : {Case{1, {"Point0", "Point0", "Point0", "Point0"}},
                          Case{3, {"Point1", "Point2", "Point0", "Point1"}}}) {
        SCOPED_TRACE(c.points);
        GameObject* ship = Instantiate(Template::Parse(
            R"({"name": "ShipLevel", "root": {"name": "ShipLevel", "children": [)" + Ship(c.points) + "]}}",
            "ShipLevel"));
        ASSERT_NE(ship, nullptr);
        // Reached through the new object's first child and not by name: the ship of the first case
        // is still in the scene, and a search for "Ship" could return that one.
        auto* script = ship->GetTransform().GetChild(0)->GetGameObject().GetComponent<IntroScript>();
        ASSERT_NE(script, nullptr);
        std::vector<std::string> order;
        // Every call moves the turn on, so asking for a spawn point is not a plain read; four
        // calls show the wrap for both counts.
        for (int i = 0; i < 4; ++i) order.push_back(script->GetSpawnPoint()->GetGameObject().Name());
        EXPECT_EQ(order, c.order);
        EXPECT_EQ(script->CurrentStage(), IntroScript::Stage::Waiting)
            << "nothing spawns before the play runs";
        // A wave without enemies has no deaths to wait for. It must end by itself, or the stages
        // behind it would never come.
        const RoutineHandle empty = script->StartRoutine(script->SpawnWave({}));
        Frames(1);
        EXPECT_FALSE(empty.IsRunning()) << "an empty wave ends at once";
        EXPECT_EQ(script->AliveInWave(), 0);
    }
}

// The giant tentacle at x with its reach of radius 2, the ship's animator and its crush point.
std::string GiantTentacle(float x) {
    // The radius decides who counts as near: the hero starts at the origin, within reach of a
    // tentacle at x = 0 and far out of reach of one at x = 10.
    return R"({"name": "GiantTentacle", "position": [)" + std::to_string(x) + R"(, 0, 0],
       "components": [{"type": "SphereCollider", "fields": {"m_IsTrigger": true, "m_Radius": 2}},
                      {"type": "Animator", "id": "tentacle-animator"},
                      {"type": "IntroTentacle", "fields": {"_animator": {"$ref": "tentacle-animator"},
                        "_shipAnimator": {"$ref": "ship-animator"}, "_shipCrushPoint": {"$ref": "crush"}}}]},
     {"name": "ShipBody", "components": [{"type": "Animator", "id": "ship-animator"}]},
     {"name": "CrushPoint", "id": "crush", "position": [0, 0, 3]})";
}

TEST_F(ShipIntroTest, TheGiantTentacleHasAThousandHealthAndSmashesAHeroNearItAtOnceAndAnAwayHeroOnArrival) {
    struct Case {
        float x;
        bool smashedAtOnce;
    };
    for (const Case c : {Case{0, true}, Case{10, false}}) {
        SCOPED_TRACE(c.x);
        // Gives each case a fresh level. The framework has already called SetUp before the body
        // and calls TearDown after it, so this order keeps the calls in pairs.
        TearDown();
        SetUp();
        session::PlayerCharacter* hero = BuildLevel(GiantTentacle(c.x));
        ASSERT_NE(hero, nullptr);
        auto* tentacle = Get<IntroTentacle>("GiantTentacle");
        ASSERT_NE(tentacle, nullptr);
        EXPECT_FLOAT_EQ(tentacle->Health().Health(), 1000);
        EXPECT_FLOAT_EQ(tentacle->Health().InitialHealth(), 1000);
        EXPECT_EQ(tentacle->Health().Bar(), nullptr) << "no bar before it rises";
        const auto* animator = Get<Animator>("GiantTentacle");
        // The tentacle puts itself under water at its start, before Ready is called.
        EXPECT_TRUE(animator->IsTriggerSet(Animator::StringToHash(IntroTentacle::kUnderWater)));
        // Frames pass before Ready, so in the first case the hero is already standing in reach
        // when the tentacle is armed and makes no new entry.
        Frames(3);

        int smashes = 0;
        // Ready arms the tentacle and takes the callback for the smash; the count shows that it
        // comes once and not again while the hero stays in reach.
        tentacle->Ready([&] { ++smashes; });
        RunFor(0.4f);
        EXPECT_EQ(smashes, c.smashedAtOnce ? 1 : 0);
        EXPECT_EQ(Get<Animator>("ShipBody")->IsTriggerSet(Animator::StringToHash(IntroTentacle::kCrush)),
                  c.smashedAtOnce);
        if (!c.smashedAtOnce) {
            EXPECT_TRUE(tentacle->Armed());
            // Puts the hero 1 unit from the tentacle, at x = 9, inside the radius of 2. This is
            // the entry the armed tentacle has been waiting for.
            hero->GetTransform().SetPosition(Vector3(c.x - 1, 0, 0));
            RunFor(0.5f);
            EXPECT_EQ(smashes, 1) << "the hero walked up to it";
            EXPECT_FALSE(tentacle->Armed()) << "an entry disarms it";
        } else {
            EXPECT_TRUE(tentacle->Armed()) << "armed while the hero stood in reach: the flag stays";
        }
        // Both ways, at once and on arrival, must end in the same attack and a single effect.
        EXPECT_TRUE(animator->IsTriggerSet(Animator::StringToHash(IntroTentacle::kRiseUpAttack)));
        EXPECT_EQ(EffectsPlaying(scene::CustomVfxType::FxFirePoof), 1);
    }
}

// Equipment pick-ups as a test records them.
class RecordingPickups : public Component, public session::IEquipmentPickups {
public:
    // One text per pick-up asked for: the id, the x position cut to a whole number, and the
    // placement, as in "ranger_hood at 4 monument_island".
    std::vector<std::string> made;
    // Returns null after recording, so the drop under test has to cope with getting no pick-up
    // back.
    scene::IBaseResource* CreatePickup(const std::string& id, Vector3 at, const std::string& placement,
                                       scene::ResourceBehaviourType) override {
        made.push_back(id + " at " + std::to_string(static_cast<int>(at.x)) + " " + placement);
        return nullptr;
    }
    // Leaves no record: a drop that took this way would show up as a missing entry in the list.
    scene::IBaseResource* CreateItemPickup(const std::shared_ptr<storage::EquipmentItem>&, Vector3,
                                           const std::string&, scene::ResourceBehaviourType) override {
        return nullptr;
    }
};

// An enemy's item drop sits in the enemy's template, which cannot name its level's pick-ups: it drops
// through the level's enemy drops' pick-ups, or through the ones it names; with neither it says so and drops
// nothing.
TEST_F(ShipIntroTest, AnItemDropLeavesItsItemThroughTheLevelsEnemyDropsPickups) {
    ASSERT_NE(BuildLevel(""), nullptr);
    auto* levelPickups = GameObject::Create("LevelPickups")->AddComponent<RecordingPickups>();
    auto* ownPickups = GameObject::Create("OwnPickups")->AddComponent<RecordingPickups>();
    // The template sets only the item id, so the position in the record comes from the object and
    // the placement from the drop's own code.
    auto* drop = Instantiate(Template::Parse(R"({"name": "DeckTentacle", "root": {"name": "DeckTentacle",
        "position": [4, 0, 0], "components": [{"type": "InventoryItemDrop", "fields": {"_itemId": "ranger_hood"}}]}})",
                                             "DeckTentacle"))
                     ->GetComponent<InventoryItemDrop>();
    ASSERT_NE(drop, nullptr);
    {
        // The capture lives only in this block, around the one drop that has nowhere to go.
        LogCapture log;
        drop->Drop(settings::AIEnemyClass::Soldier);
        EXPECT_TRUE(log.Contains(
            "InventoryItemDrop: no equipment pick-ups are set; \"ranger_hood\" is not dropped."));
    }
    // Made after the drop object already exists, so the drop has to look for the level's
    // controller when it drops and not once at its start.
    auto* drops = GameObject::Create("Loot")->AddComponent<economy::ResourceEnemyDropController>();
    drops->SetEquipmentPickups(levelPickups);
    drop->Drop(settings::AIEnemyClass::Soldier);
    EXPECT_EQ(levelPickups->made, (std::vector<std::string>{"ranger_hood at 4 monument_island"}));
    // From here both sources are set. The level's list must stay at one entry while the drop's own
    // list gets the new one.
    drop->SetEquipmentPickups(ownPickups);
    drop->Drop(settings::AIEnemyClass::Soldier);
    EXPECT_EQ(ownPickups->made, (std::vector<std::string>{"ranger_hood at 4 monument_island"}));
    EXPECT_EQ(levelPickups->made.size(), 1u) << "the pick-ups it names come first";
}

// The values fit amplitude * (cos((time + 1 + body) / pi) - 1). At time -1 the cosine is 1 and the
// height 0; half a swing takes pi * pi, about 9.87 s, and ends at 0.2 * (-1 - 1) = -0.4.
TEST(IntroCorpsesBobbing, HeightsSwingBetweenTwiceTheAmplitudeBelowAndZeroShiftedASecondPerBody) {
    EXPECT_NEAR(IntroCorpsesPoint::BobHeight(0.2f, -1, 0), 0, 1e-6f) << "the top";
    const double bottom = std::numbers::pi * std::numbers::pi - 1;
    EXPECT_NEAR(IntroCorpsesPoint::BobHeight(0.2f, bottom, 0), -0.4f, 1e-5f);
    // One second less and one body more give the same phase, so the height is again the lowest.
    EXPECT_NEAR(IntroCorpsesPoint::BobHeight(0.2f, bottom - 1, 1), -0.4f, 1e-5f)
        << "the next body a second on";
}

TEST_F(ShipIntroTest, FloatingBodiesSettleAtThePointsHeightAndStayWithinTheSwing) {
    ASSERT_NE(BuildLevel(R"({"name": "Corpses", "components": [{"type": "IntroCorpsesPoint"}],
                             "children": [{"name": "Body0", "position": [1, 2, 0]}, {"name": "Body1", "position": [-1, -3, 2]}]})"),
              nullptr);
    auto* corpses = Get<IntroCorpsesPoint>("Corpses");
    corpses->MoveCorpses();
    // The bodies start at heights 2 and -3, both outside the swing. They need this time to settle,
    // or the extremes sampled below would include their starting places.
    RunFor(0.6f);
    EXPECT_NEAR(Named("Body0")->GetTransform().LocalPosition().x, 1, 1e-4f) << "bodies keep their places";
    EXPECT_NEAR(Named("Body1")->GetTransform().LocalPosition().z, 2, 1e-4f);
    // Each start value lies at or beyond the opposite end of the range, so the first samples
    // replace it: the lowest begins at the top and the highest below the bottom.
    float lowest = 0;
    float highest = -1;
    // 1500 frames at 60 a second are 25 s, more than a whole swing of about 19.7 s, so every body
    // passes its lowest point whatever its phase.
    for (int frame = 0; frame < 60 * 25; ++frame) {
        Frames(1);
        for (const char* body : {"Body0", "Body1"}) {
            const float y = Named(body)->GetTransform().LocalPosition().y;
            lowest = std::min(lowest, y);
            highest = std::max(highest, y);
        }
    }
    EXPECT_GE(lowest, -0.4f - 1e-4f);
    EXPECT_LE(highest, 1e-4f);
    // The upper and lower limits alone would also hold for bodies that do not move; this check
    // demands the movement.
    EXPECT_LT(lowest, -0.39f) << "a full swing in 25 s";
}

}  // namespace
}  // namespace wf::creatures
