// The AI players: the manager's routes (alternating directions, two to four points of interest, the
// centre held by at most one living player), its rhythm while the place is full, the players' random
// looks, and the ability demonstrator that leaves for the exit once the player hits its dummy.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/core/NimboGameSettings.h"
#include "creatures/abilities/AbilityAttack.h"
#include "creatures/aiplayers/AIPlayerCharacter.h"
#include "creatures/aiplayers/AIPlayerManager.h"
#include "creatures/core/CharacterHealth.h"
#include "creatures/core/DamageSource.h"
#include "creatures/npcs/ModelParts.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/testing/TestSupport.h"
#include "storage/save/ResourceStorageTestSupport.h"

namespace wf::creatures::testing {

// The worn-equipment slots of a model, as the equipment's view keeps them: the id shown per type.
class TestModelEquipment : public IModelEquipment {
public:
    void EquipInventoryItem(settings::EquipmentItemType type, const std::string& id) override {
        shown[type] = id;
    }
    std::map<settings::EquipmentItemType, std::string> shown;

    WF_SERIALIZABLE(TestModelEquipment)
};

}  // namespace wf::creatures::testing

// Registered under this name so that the scene text in Place can put it on the visitor template.
WF_COMPONENT(wf::creatures::testing::TestModelEquipment, "TestModelEquipment");

namespace wf::creatures {
namespace {

using settings::EquipmentItemType;
using testing::TestModelEquipment;

// Only the helmet, the weapon and the backpack leave a choice of two here; the other item types
// have a single entry, so a test can name the exact id. The demo list holds Poison alone and
// staff_poison is the one weapon with that ability, which fixes what a demonstrator casts and
// carries.
constexpr const char* kSettings = R"({
  "_inventorySettings": {"_inventoryItemEconomyDescriptors": [
    {"_id": "helmet_iron", "_type": "Helmet"}, {"_id": "helmet_gold", "_type": "Helmet"},
    {"_id": "armor_leather", "_type": "Armor"}, {"_id": "shield_wood", "_type": "Shield"},
    {"_id": "sword_bronze", "_type": "Weapon"}, {"_id": "staff_poison", "_type": "Weapon"},
    {"_id": "cape_blue", "_type": "Cape"}, {"_id": "ring_ruby", "_type": "Artifact"}]},
  "_backpackSettings": {"_backpacks": [{"_id": "backpack_leather"}, {"_id": "backpack_fisher"}]},
  "_playerCharacterSettings": {
    "_weaponDescriptors": [{"_id": "sword_bronze"}, {"_id": "staff_poison", "_abilityAttackType": "Poison"}],
    "_abilityAttackDescriptors": [{"_type": "Poison", "_damage": 1, "_count": 1, "_time": 1}]},
  "_arenaSettings": {"_abilityDemoList": ["Poison"]}
})";

// A flat place with its entrance in the west, its exit in the east, the centre, five points of interest,
// the NPC factory holding the AI player's template, and the pool of the demonstrated ability.
std::string Place(int characters, bool withManager, bool withDemo) {
    // Objects refer to each other by "$ref" to an "id" in the same text. The templates are
    // inactive children of their factories. P1 to P5 give no "_type", so they keep the Default
    // kind and count as points of interest.
    std::string objects = R"(
      {"name": "Ground", "position": [0, -0.5, 0],
       "components": [{"type": "BoxCollider", "fields": {"m_Size": {"x": 90, "y": 1, "z": 90}}}]},
      {"name": "Surface", "components": [{"type": "NavMeshSurface"}]},
      {"name": "NPCs", "components": [{"type": "AINPCFactory", "fields": {"_templates": [{"$ref": "visitor"}]}}],
       "children": [{"name": "Visitor", "active": false, "components": [
         {"type": "NavMeshAgent", "id": "visitor-agent", "fields": {"m_Speed": 6, "m_Acceleration": 40}},
         {"type": "DamageSource", "id": "visitor-side", "fields": {"_id": "Player", "_attackerId": "ai_player"}},
         {"type": "CharacterBackpack", "id": "visitor-backpack", "fields": {"_backpacks": [
            {"_id": "backpack_leather", "_object": {"$ref": "bp1"}}, {"_id": "backpack_fisher", "_object": {"$ref": "bp2"}}]}},
         {"type": "TestModelEquipment", "id": "visitor-gear"},
         {"type": "AIPlayerCharacter", "id": "visitor", "fields": {"_type": "Player",
            "_navMeshAgent": {"$ref": "visitor-agent"}, "_inventory": {"$ref": "visitor-gear"},
            "_backpack": {"$ref": "visitor-backpack"}, "_damageSource": {"$ref": "visitor-side"}}}],
         "children": [{"name": "backpack_leather", "id": "bp1", "active": false},
                      {"name": "backpack_fisher", "id": "bp2", "active": false}]}]},
      {"name": "Abilities", "components": [{"type": "AbilityAttackFactory", "fields": {"_templates": [{"$ref": "poison"}]}}],
       "children": [{"name": "Poison", "active": false, "components": [
         {"type": "DamageSource", "id": "poison-side"},
         {"type": "DamageZoneAbilityAttack", "id": "poison", "fields": {"_type": "Poison", "_damageSource": {"$ref": "poison-side"}}}]}]},
      {"name": "Entrance", "position": [-30, 0, 0], "components": [{"type": "AIWaypoint", "id": "in", "fields": {"_type": "Entering"}}]},
      {"name": "Exit", "position": [30, 0, 0], "components": [{"type": "AIWaypoint", "id": "out", "fields": {"_type": "Exit"}}]},
      {"name": "Centre", "position": [0, 0, 0], "components": [{"type": "AIWaypoint", "id": "mid", "fields": {"_type": "Center"}}]},
      {"name": "P1", "position": [-15, 0, 12], "components": [{"type": "AIWaypoint", "id": "p1"}]},
      {"name": "P2", "position": [-5, 0, -14], "components": [{"type": "AIWaypoint", "id": "p2"}]},
      {"name": "P3", "position": [5, 0, 14], "components": [{"type": "AIWaypoint", "id": "p3"}]},
      {"name": "P4", "position": [15, 0, -12], "components": [{"type": "AIWaypoint", "id": "p4"}]},
      {"name": "P5", "position": [0, 0, 24], "components": [{"type": "AIWaypoint", "id": "p5"}]})";
    // The optional parts begin with a comma because they continue the JSON array opened above. The
    // waypoints are listed out of order on purpose of the lookup: the entrance, centre and exit
    // sit between ordinary points, so they can be found by their type only.
    if (withManager)
        objects += R"(,
      {"name": "Visitors", "components": [{"type": "AIPlayerManager", "fields": {"_characters": )" +
                   std::to_string(characters) +
                   R"(, "_waypoints": [{"$ref": "p1"}, {"$ref": "in"}, {"$ref": "p2"},
          {"$ref": "mid"}, {"$ref": "p3"}, {"$ref": "out"}, {"$ref": "p4"}, {"$ref": "p5"}]}}]})";
    // The marker stands 2 units from the dummy, and both refer to the same CharacterHealth, so a
    // blow on the dummy reaches the demonstrator.
    if (withDemo)
        objects += R"(,
      {"name": "Dummy", "position": [10, 0, -20], "components": [
         {"type": "CharacterHealth", "id": "dummy-health", "fields": {"_id": "Enemy", "_showDamageCounter": false}},
         {"type": "DummyEnemy", "fields": {"_characterHealth": {"$ref": "dummy-health"}}}]},
      {"name": "DemoSpot", "position": [8, 0, -20],
       "components": [{"type": "AIPlayerCharacterAbilityDemo", "fields": {"_dummyHealth": {"$ref": "dummy-health"}}}]})";
    return R"({"objects": [)" + objects + "]}";
}

class AIPlayersTest : public storage::testing::RegisteredSaveTest {
protected:
    void SetUp() override {
        RegisteredSaveTest::SetUp();
        // A fixed seed makes the random routes, waits and looks repeat from run to run; another
        // seed changes which draws the tests below see.
        Random::InitState(2026);
        // Settings kept from an earlier test are dropped, so that the next use reads the file
        // written here.
        app::NimboGameSettings<>::ResetForTests();
        std::ofstream(_resources.Path() / "GameSettings.json") << kSettings;
        // Resources are about to be read from the temporary folder alone, so the tag list has to
        // be copied there first.
        std::filesystem::copy_file(wf::testing::DataRoot() / "builtin" / "TagManager.json",
                                   _resources.Path() / "TagManager.json");
        Resources::SetRoot(_resources.Path());
    }
    void TearDown() override {
        app::NimboGameSettings<>::ResetForTests();
        Resources::Reset();
        RegisteredSaveTest::TearDown();
    }

    // The place, with one text of it replaced (a designer's slip) when asked.
    void Load(int characters, bool withManager, bool withDemo, const std::string& from = {},
              const std::string& to = {}) {
        std::string document = Place(characters, withManager, withDemo);
        // Only the first match is replaced. A text that does not occur makes find return npos, and
        // replace then throws std::out_of_range, so a pattern that no longer fits Place cannot
        // pass unnoticed.
        if (!from.empty()) document.replace(document.find(from), from.size(), to);
        _scene = SceneManager::CreateScene("place");
        SceneManager::SetActiveScene(_scene);
        SceneDocument::BuildScene(SceneDocument::Parse(document, "place"), *_scene, "place");
        // The surface is itself an object of the document, so this can only follow BuildScene.
        FindObjectOfType<NavMeshSurface>()->BuildNavMesh();
    }
    GameObject* Object(const std::string& name) const {
        // Searches root objects only: "Visitor" or "Poison", which are children, give null. Point
        // uses the result unchecked, so it needs the name of a root that carries an AIWaypoint.
        for (GameObject* root : _scene->GetRootGameObjects())
            if (root->Name() == name) return root;
        return nullptr;
    }
    AIWaypoint* Point(const std::string& name) const { return Object(name)->GetComponent<AIWaypoint>(); }
    // The AI players out in the place now.
    static std::vector<AIPlayerCharacter*> Living() {
        std::vector<AIPlayerCharacter*> living;
        // A product counts when it is an AIPlayerCharacter and its own object is active; the cast
        // also turns an empty reference into null, which the condition drops.
        for (const Ref<AINPC>& npc : AINPCFactory::Instance()->ActiveProducts())
            if (auto* character = dynamic_cast<AIPlayerCharacter*>(npc.Get());
                character && character->gameObject()->ActiveSelf())
                living.push_back(character);
        return living;
    }
    static bool Holds(const AIPlayerCharacter& character, const AIWaypoint* point) {
        for (const Ref<AIWaypoint>& p : character.Way())
            if (p.Get() == point) return true;
        return false;
    }

    wf::testing::TempDir _resources;
    Scene* _scene = nullptr;
};

// Follows the place for 36000 frames, ten minutes at 60 frames a second, comparing the living
// players of each frame with those of the frame before. A newcomer's route and looks are recorded
// at once; the routes are checked for order and content after the loop.
TEST_F(AIPlayersTest, RoutesAlternateDirectionsAndAtMostOneLivingPlayerHoldsTheCentre) {
    Load(10, true, false);
    AIPlayerManager* manager = AIPlayerManager::Instance();
    ASSERT_NE(manager, nullptr);
    const AIWaypoint* entrance = Point("Entrance");
    const AIWaypoint* exit = Point("Exit");
    const AIWaypoint* centre = Point("Centre");

    std::vector<AIWay> routes;
    std::set<AIPlayerCharacter*> before;
    int centreRoutes = 0;
    bool centreAgainAfterReturn = false;
    bool centreReturned = false;
    for (int frame = 0; frame < 60 * 600; ++frame) {
        Frames(1);
        const std::vector<AIPlayerCharacter*> living = Living();
        std::set<AIPlayerCharacter*> now(living.begin(), living.end());
        int holdingCentre = 0;
        for (AIPlayerCharacter* character : living) {
            if (Holds(*character, centre)) ++holdingCentre;
            // A character seen in the last frame was recorded already. A pooled character that
            // comes out again counts as new, because it was missing from the set in between.
            if (before.contains(character)) continue;
            // Sent this frame: its looks and its route.
            routes.push_back(character->Way());
            if (Holds(*character, centre)) {
                ++centreRoutes;
                // Set only for a centre route that begins after an earlier holder has left, which
                // shows that the centre is released and not just given out once.
                if (centreReturned) centreAgainAfterReturn = true;
            }
            const auto& gear = character->GetComponent<TestModelEquipment>()->shown;
            // The settings hold eight items of six types, and the map keeps one id per type, so
            // six entries mean that each type was equipped.
            EXPECT_EQ(gear.size(), 6u) << "helmet, armour, shield, weapon, cape and artifact";
            EXPECT_TRUE(gear.at(EquipmentItemType::Helmet).starts_with("helmet_"));
            EXPECT_EQ(gear.at(EquipmentItemType::Cape), "cape_blue");
            int backpacks = 0;
            for (const char* name : {"backpack_leather", "backpack_fisher"})
                if (character->GetTransform().Find(name)->gameObject()->ActiveSelf()) ++backpacks;
            // Both backpack objects start inactive in the template. A reused character must also
            // have hidden the one from its previous outing, or two would be active here.
            EXPECT_EQ(backpacks, 1);
        }
        // The character has gone back by now, so this relies on Way() still giving the route it
        // walked.
        for (AIPlayerCharacter* character : before)
            if (!now.contains(character) && Holds(*character, centre)) centreReturned = true;
        ASSERT_LE(holdingCentre, 1) << "at " << Time::TimeSinceStart() << " s";
        // Checked in each frame, so a missed or doubled count shows up at the moment it happens
        // and not just at the end.
        ASSERT_EQ(manager->CharacterCount(), static_cast<int>(living.size()));
        before = std::move(now);
    }
    ASSERT_GE(routes.size(), 20u);
    // Equal numbers mean that each send was seen as a newcomer, so the index of a route below is
    // also the manager's counter at the time it was made.
    EXPECT_EQ(manager->Counter(), static_cast<int>(routes.size()));
    EXPECT_GE(centreRoutes, 2);
    EXPECT_TRUE(centreAgainAfterReturn) << "the centre is drawn again once its holder has gone";
    for (std::size_t i = 0; i < routes.size(); ++i) {
        const AIWay& way = routes[i];
        // Two ends and at least two points of interest.
        ASSERT_GE(way.size(), 4u);
        // Route 0 was made with the counter at 0, which is even, and runs from the entrance to the
        // exit; route 1 runs the other way.
        const bool forward = i % 2 == 0;
        EXPECT_EQ(way.front().Get(), forward ? entrance : exit) << "route " << i;
        EXPECT_EQ(way.back().Get(), forward ? exit : entrance) << "route " << i;
        std::set<const AIWaypoint*> interest;
        // Skips both ends. Writing p + 1 < size avoids subtracting from an unsigned size. A route
        // of six with the centre in it has p from 1 to 4 and leaves three points of interest.
        for (std::size_t p = 1; p + 1 < way.size(); ++p)
            if (way[p].Get() != centre) interest.insert(way[p].Get());
        EXPECT_GE(interest.size(), 2u);
        EXPECT_LE(interest.size(), 4u);
        std::set<const AIWaypoint*> all;
        for (const Ref<AIWaypoint>& p : way) all.insert(p.Get());
        EXPECT_EQ(all.size(), way.size()) << "no point twice";
    }
}

// Records when the counter moves and when a full place loses a player, over 15 minutes at 60
// frames a second, and then measures the gaps between these times.
TEST_F(AIPlayersTest, AFullPlaceSendsNobodyButKeepsTheManagersRhythm) {
    Load(2, true, false);
    AIPlayerManager* manager = AIPlayerManager::Instance();
    std::vector<double> sends;
    std::vector<double> freed;  // a player went back while the place was full
    int counter = 0;
    int living = 0;
    for (int frame = 0; frame < 60 * 900; ++frame) {
        Frames(1);
        const double now = Time::TimeSinceStart();
        if (manager->Counter() != counter) sends.push_back(now);
        const int count = manager->CharacterCount();
        // The count must fall from the maximum of 2. A drop from 1 to 0 is left out, since a place
        // with room was not holding the manager back.
        if (count < living && living == manager->MaxCharacters()) freed.push_back(now);
        ASSERT_LE(count, 2);
        counter = manager->Counter();
        living = count;
    }
    ASSERT_GE(freed.size(), 3u);
    // The slack of 0.02 s is a little more than one frame, 1/60 s or about 0.017 s, because times
    // are read once a frame.
    for (std::size_t i = 1; i < sends.size(); ++i)
        EXPECT_GE(sends[i] - sends[i - 1], AIPlayerManager::kSendMinSeconds - 0.02) << "send " << i;
    // After a slot frees, the next send comes with the manager's next wake, within one wait, not at once.
    bool waited = false;
    for (double at : freed) {
        // The binary search needs sorted times, which sends has because they were added frame by
        // frame.
        const auto next = std::lower_bound(sends.begin(), sends.end(), at);
        ASSERT_NE(next, sends.end());
        // The longest wait is 3 + 6 = 9 s, so with the slack a send must follow within 9.02 s.
        EXPECT_LE(*next - at, AIPlayerManager::kSendMinSeconds + AIPlayerManager::kSendRangeSeconds + 0.02);
        // One gap above half a second is enough to show that a return does not itself trigger a
        // send.
        if (*next - at > 0.5) waited = true;
    }
    EXPECT_TRUE(waited);
}

TEST_F(AIPlayersTest, ADemonstratorHitByThePlayerWalksToTheExitLingersAndGoesBackToItsFactory) {
    // With a maximum of 0 the manager's test 0 < 0 fails and it sends nobody, so any living player
    // is the demonstrator. The manager is still needed in the scene for its list of waypoints.
    Load(0, true, true);
    // Gives the marker's Start its turn, which is what places the demonstrator.
    Frames(2);
    std::vector<AIPlayerCharacter*> living = Living();
    ASSERT_EQ(living.size(), 1u) << "the marker's demonstrator; the manager may send nobody";
    AIPlayerCharacter* demo = living.front();
    const Vector3 spot = Object("DemoSpot")->GetTransform().Position();
    EXPECT_TRUE(demo->IsAbilityDemo());
    EXPECT_EQ(demo->Ability(), settings::AbilityAttackType::Poison);
    EXPECT_EQ(demo->GetComponent<TestModelEquipment>()->shown.at(EquipmentItemType::Weapon), "staff_poison");

    // One cast 5 s in and then every 6 s (5 s of rest after the second the pose lasts), standing still.
    std::vector<double> casts;
    // The ability object being shown now. It is remembered so that one cast is not counted in each
    // frame it lasts, and forgotten once inactive, so the same pooled object counts again on the
    // next cast.
    GameObject* ability = nullptr;
    // 18 s hold the casts at about 5, 11 and 17 s; a fourth would come at about 23 s.
    for (int frame = 0; frame < 60 * 18; ++frame) {
        Frames(1);
        for (const Ref<AbilityAttack>& product : AbilityAttackFactory::Instance()->ActiveProducts())
            if (product && product->gameObject()->ActiveSelf() && product->gameObject() != ability) {
                ability = product->gameObject();
                casts.push_back(Time::TimeSinceStart());
            }
        if (ability && !ability->ActiveSelf()) ability = nullptr;
        ASSERT_LT(Vector3::Distance(demo->GetTransform().Position(), spot), 0.2f);
    }
    ASSERT_EQ(casts.size(), 3u);
    // Compared with the clock itself and not with a start time, so the test needs the clock to
    // begin near 0. The slack covers the two frames run before the loop.
    EXPECT_NEAR(casts[0], 5.0, 0.1);
    EXPECT_NEAR(casts[1] - casts[0], 6.0, 0.05);
    EXPECT_NEAR(casts[2] - casts[1], 6.0, 0.05);

    // The hero's source names no attacker (its killer name then falls back to a type name): its side's Id
    // tells its blows.
    auto* dummy = Object("Dummy")->GetComponent<session::CharacterHealth>();
    SceneDocument::BuildScene(SceneDocument::Parse(R"({"objects": [
        {"name": "Goblin", "components": [{"type": "DamageSource", "fields": {"_id": "Enemy", "_attackerId": "Goblin"}}]},
        {"name": "Hero", "components": [{"type": "DamageSource", "fields": {"_id": "Player"}}]}]})",
                                                   "hitters"),
                              *_scene, "hitters");
    dummy->TakeDamage(Object("Goblin")->GetComponent<session::DamageSource>(), 1);
    // A second for any late reaction to the goblin's blow to show.
    Frames(60);
    EXPECT_TRUE(demo->IsAbilityDemo()) << "only the player's blows count";

    // No frame runs between the blow and the checks, so the change from demonstrator to walker has
    // to happen within TakeDamage.
    dummy->TakeDamage(Object("Hero")->GetComponent<session::DamageSource>(), 1);
    EXPECT_FALSE(demo->IsAbilityDemo());
    const AIWaypoint* exit = Point("Exit");
    // The exit fills both entries, yet the time bounds at the end leave room for a single linger
    // there.
    ASSERT_EQ(demo->Way().size(), 2u);
    EXPECT_EQ(demo->Way()[0].Get(), exit);
    EXPECT_EQ(demo->Way()[1].Get(), exit);

    const Vector3 exitAt = exit->GetTransform().Position();
    double arrived = -1;
    double pooled = -1;
    // Ends as soon as the character is pooled, or after 40 s, in which case pooled stays at -1 and
    // the assertion below fails.
    for (int frame = 0; frame < 60 * 40 && pooled < 0; ++frame) {
        Frames(1);
        // Looked at before the position, so that a character already back in its pool cannot be
        // taken for one that has arrived.
        if (!demo->gameObject()->ActiveSelf()) {
            pooled = Time::TimeSinceStart();
            break;
        }
        const Vector3 at = demo->GetTransform().Position();
        // The height is ignored, and 2.6 is the stopping distance of 2 with some slack. The
        // demonstrator starts about 30 units from the exit, so standing still before it sets off
        // does not count as arriving.
        if (arrived < 0 && !demo->IsMoving() && Vector2(at.x - exitAt.x, at.z - exitAt.z).Magnitude() < 2.6f)
            arrived = Time::TimeSinceStart();
    }
    ASSERT_GT(arrived, 0) << "it walks to about 2 units from the exit";
    ASSERT_GT(pooled, 0) << "and goes back to its factory";
    // Lingering takes 5 + 10 x u seconds, so the stay has to fall between 5 and 15 s, give or take
    // 0.05.
    EXPECT_GE(pooled - arrived, AIPlayerCharacter::kLingerMinSeconds - 0.05);
    EXPECT_LE(pooled - arrived,
              AIPlayerCharacter::kLingerMinSeconds + AIPlayerCharacter::kLingerRangeSeconds + 0.05);
    EXPECT_TRUE(Living().empty());
}

// Each case spoils one text of the place and expects no player, a count of 0 and the matching
// error. The first leaves no Entering waypoint; the second keeps an NPC of type Player whose
// component is a plain AINPC.
TEST_F(AIPlayersTest, APlaceMissingItsEntranceOrItsPlayerTemplateSendsNobodyAndSaysWhy) {
    const struct {
        const char* from;
        const char* to;
        const char* error;
    } cases[] = {
        {R"("_type": "Entering")", R"("_type": "Default")", "no Entering or no Exit waypoint"},
        {R"("type": "AIPlayerCharacter")", R"("type": "AINPC")", "Player template is no AIPlayerCharacter"},
    };
    for (const auto& c : cases) {
        // Must exist before Load and the frames, since the errors are logged while these run.
        LogCapture log;
        Load(10, true, false, c.from, c.to);
        // 30 s cover several wakes of the manager, which come at most 9 s apart, so repeated
        // refusals are tested too.
        Frames(60 * 30);
        EXPECT_TRUE(Living().empty()) << c.error;
        EXPECT_EQ(AIPlayerManager::Instance()->CharacterCount(), 0) << c.error;
        EXPECT_TRUE(log.Contains(c.error)) << c.error;
        for (const Ref<AINPC>& npc : AINPCFactory::Instance()->ActiveProducts())
            EXPECT_FALSE(npc && npc->gameObject()->ActiveSelf()) << "a refused NPC goes back to its pool";
        // The next case builds the same place again, and the lookups through Instance() must then
        // find its manager and factory, not these. The two frames give the unloading time to
        // finish.
        SceneManager::UnloadSceneAsync(_scene);
        Frames(2);
    }
}

}  // namespace
}  // namespace wf::creatures
