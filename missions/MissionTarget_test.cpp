/*
 * Builds small level scenes from nothing and checks which object each camera and arrow lookup
 * picks, told apart by object name. The fixture makes the scene, the location with the hero's
 * spawn point and, on request, an island set. The tests then fill the set's lists with links,
 * emitters, factories or caves, or create live ships, and call the static lookups. Those answer
 * from the active scene, so a test that visits several levels clears one before it makes the next.
 * The later tests reach the same choices through the camera focus of mission conditions.
 */
#include "missions/MissionTarget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/harvest/ResourceCollector.h"
#include "economy/harvest/ResourceEmitter.h"
#include "economy/production/ProcessingFactories.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineFixture.h"
#include "missions/ICaveGate.h"
#include "missions/IslandMissionsSet.h"
#include "missions/conditions/CaveMissionConditions.h"
#include "missions/conditions/CollectResourceMissionCondition.h"
#include "missions/conditions/KillEnemiesMissionConditions.h"
#include "session/location/Location.h"
#include "session/player/PlayerCharacter.h"
#include "travel/ShipGate.h"

namespace wf::missions {
namespace {

using session::travel::ShipGate;

// A cave's gate as the caves make one: open or shut by its cooldown, leading in or out.
class TestCaveGate : public session::travel::BaseGate, public ICaveGate {
public:
    std::string TargetLevel() const override { return "Cave"; }
    bool IsExit() const override { return false; }
    // Openness is derived from the time left: open gives 0, and 0 <= 0 reads as opened; shut gives
    // 60, which stands for any positive wait.
    float GetTimeToUpdate() const override { return open ? 0.0f : 60.0f; }
    bool Opened() const override { return GetTimeToUpdate() <= 0; }
    bool open = true;
};

// Holds the builders the tests share. Positions are chosen relative to the origin, where the hero
// stands, so a coordinate on one axis is also the distance to the hero.
class MissionTargetTest : public wf::testing::EngineTest {
protected:
    // A level scene with its controller and, unless told otherwise, an island set with a link of each name.
    IslandMissionsSet* MakeLevel(const std::string& level, const std::vector<std::string>& links,
                                 bool withSet = true) {
        // The scene's name is the level name the lookups compare, so it has to be the active scene
        // before any of them is called.
        SceneManager::SetActiveScene(SceneManager::CreateScene(level));
        auto* location = GameObject::Create("Location")->AddComponent<session::Location>();
        location->SetIntroScene(true);
        // The hero stands at the origin.
        location->SetSpawnPoint(
            GameObject::Create("Spawn")->AddComponent<session::PlayerCharacterSpawnPoint>());
        // Without a set the links are not made either, and the caller gets null, so such a level
        // is only good for checking the lookups themselves.
        if (!withSet) return nullptr;
        auto* set = GameObject::Create("IslandMissionsSet")->AddComponent<IslandMissionsSet>();
        for (const std::string& name : links) {
            auto* link = GameObject::Create(name)->AddComponent<IslandMissionLink>();
            // The focus is a separate object with its own name, so an expected "GateToHub focus"
            // proves that the lookup answered the link's camera focus and not the link's own
            // transform.
            link->SetCameraFocus(&GameObject::Create(name + " focus")->GetTransform());
            set->MissionLinks().emplace_back(link);
        }
        return set;
    }
    // Turns a missing target into the word "none", so found and missing targets compare as text
    // and a failure prints names instead of addresses.
    static std::string Named(Transform* target) { return target ? target->gameObject()->Name() : "none"; }
    // The object is inactive while the gate is added and its raid flag set, so the gate is already
    // of the right kind when it first goes live.
    ShipGate* MakeShip(const std::string& name, bool raid) {
        GameObject* object = GameObject::Create(name);
        object->SetActive(false);
        auto* ship = object->AddComponent<ShipGate>();
        ship->SetRaidShip(raid);
        object->SetActive(true);
        return ship;
    }
};

TEST_F(MissionTargetTest, PortalsAndTheSphereByLevel) {
    // With every link present on a level, an answer of "none" can only come from the rule for that
    // level and not from a link that was left out.
    const std::vector<std::string> allLinks = {"GateToHub",      "GateToLevel",      "GateToUndergroundLevel",
                                               "HUB_PortalGate", "HUB_SphereReborn", "HUB_SpecialPortalGate"};
    struct Case {
        std::string level;
        std::vector<std::string> links;
        const char* portal;
        const char* hub;
        const char* specialHub;
        const char* sphere;
    };
    const Case cases[] = {
        {"Level", allLinks, "GateToUndergroundLevel focus", "GateToHub focus", "GateToHub focus",
         "GateToHub focus"},
        {"UndergroundLevel", allLinks, "GateToLevel focus", "none", "none", "none"},
        {"Hub", allLinks, "none", "HUB_PortalGate focus", "HUB_SpecialPortalGate focus",
         "HUB_SphereReborn focus"},
        // No special portal on this hub: no fall back to the normal one.
        {"Hub", {"HUB_PortalGate"}, "none", "HUB_PortalGate focus", "none", "none"},
        {"DistantIsland_3", allLinks, "none", "none", "none", "none"},
    };
    for (const Case& test : cases) {
        IslandMissionsSet* set = MakeLevel(test.level, test.links);
        EXPECT_EQ(Named(MissionTarget::GetLevelPortal()), test.portal) << test.level;
        EXPECT_EQ(Named(MissionTarget::HubPortalGate(false)), test.hub) << test.level;
        EXPECT_EQ(Named(MissionTarget::HubPortalGate(true)), test.specialHub) << test.level;
        EXPECT_EQ(Named(MissionTarget::SphereReborn()), test.sphere) << test.level;
        // No frame runs between the cases, so the old level is destroyed at once; otherwise its
        // set and location would still be there beside the next level's.
        for (GameObject* root : set->GetGameObject().GetScene()->GetRootGameObjects())
            Object::DestroyImmediate(root);
    }
    // The loop has destroyed the last case's set, so there is really none here. The link names
    // passed in are not used, as MakeLevel returns before it creates links.
    MakeLevel("Level", allLinks, false);
    EXPECT_EQ(MissionTarget::HubPortalGate(false), nullptr) << "no island set, nothing";
    EXPECT_EQ(MissionTarget::TryGetLink("GateToHub"), nullptr);
}

TEST_F(MissionTargetTest, TheShipIsTheFirstLiveNonRaidShipElseARaidShip) {
    MakeLevel("DistantIsland_1", {});
    EXPECT_EQ(MissionTarget::GetShip(), nullptr);
    // The raid ship is created first on purpose: when an ordinary ship appears later, it must win
    // by its kind and not by its place in the order.
    ShipGate* raid = MakeShip("Raid ship", true);
    EXPECT_EQ(MissionTarget::GetShip(), &raid->GetTransform()) << "only a raid ship is alive";
    ShipGate* ship = MakeShip("Ship", false);
    // A second ordinary ship tells the first match from the last one.
    MakeShip("Second ship", false);
    EXPECT_EQ(MissionTarget::GetShip(), &ship->GetTransform());
    EXPECT_EQ(MissionTarget::GetFallBackCameraTarget(), &ship->GetTransform()) << "away from the main island";
    // With the first ship inactive, the choice moves to the other ordinary ship and still not to
    // the older raid ship.
    ship->GetGameObject().SetActive(false);
    EXPECT_EQ(Named(MissionTarget::GetShip()), "Second ship") << "only live gates count";
}

TEST_F(MissionTargetTest, TheFallbackPointsTheWayOffTheLevel) {
    IslandMissionsSet* set = MakeLevel("UndergroundLevel", {"GateToLevel"});
    // A ship is present as well, so the answer shows that the underground prefers its portal to a
    // live ship.
    MakeShip("Ship", false);
    EXPECT_EQ(Named(MissionTarget::GetFallBackCameraTarget()), "GateToLevel focus") << "the way back up";
    for (GameObject* root : set->GetGameObject().GetScene()->GetRootGameObjects())
        Object::DestroyImmediate(root);
    MakeLevel("Level", {"GateToUndergroundLevel"});
    // Both ways off the island exist here, the portal link and the ship, so the result depends
    // only on which level the loaded mission list belongs to.
    MakeShip("Ship", false);
    EXPECT_EQ(Named(MissionTarget::GetFallBackCameraTarget()), "Ship") << "no list of the underground loaded";
}

TEST_F(MissionTargetTest, AResourceSourceIsTheNearestEmitterOfTheTypeActiveOnesFirst) {
    IslandMissionsSet* set = MakeLevel("DistantIsland_1", {});
    // Makes an emitter that has its place and type before it goes live, and lists it in the island
    // set, which is where the lookup searches.
    auto emitter = [set](const std::string& name, settings::ResourceType type, Vector3 position,
                         bool active) {
        GameObject* object = GameObject::Create(name);
        object->SetActive(false);
        object->GetTransform().SetPosition(position);
        auto* component = object->AddComponent<economy::ResourceEmitter>();
        component->SetResourceType(type);
        object->SetActive(active);
        set->MutableResourceEmitters().emplace_back(component);
        return component;
    };
    EXPECT_EQ(MissionTarget::GetResourceSource(settings::ResourceType::Wood), nullptr);
    // The farther stump is listed first, so taking the first entry instead of the nearest would
    // fail: 30 against 3.
    emitter("Far stump", settings::ResourceType::Wood, {0, 0, 30}, false);
    emitter("Near stump", settings::ResourceType::Wood, {0, 0, 3}, false);
    EXPECT_EQ(Named(MissionTarget::GetResourceSource(settings::ResourceType::Wood)), "Near stump")
        << "with no active one, the nearest of all";
    // An active emitter closer than all the others, but of another type; it would win at distance
    // 1 if the type were not checked.
    emitter("Near rock", settings::ResourceType::Stone, {0, 0, 1}, true);
    emitter("Far tree", settings::ResourceType::Wood, {0, 0, 20}, true);
    // Both trees are 20 away from the hero, on opposite sides. The one listed first is kept, so an
    // equal distance must not replace the current best.
    emitter("Other far tree", settings::ResourceType::Wood, {0, 0, -20}, true);
    EXPECT_EQ(Named(MissionTarget::GetResourceSource(settings::ResourceType::Wood)), "Far tree")
        << "an active one before nearer inactive ones; the first of equal distances";
}

TEST_F(MissionTargetTest, AProcessingFactoryOfTheTypeComesBeforeTheEmittersActiveOnesFirst) {
    IslandMissionsSet* set = MakeLevel("DistantIsland_2", {});
    // This emitter yields the same resource as the sawmills below and is active throughout, so
    // each factory answer shows that factories go first.
    auto* tree = GameObject::Create("Tree")->AddComponent<economy::ResourceEmitter>();
    tree->SetResourceType(settings::ResourceType::WoodenPlank);
    set->MutableResourceEmitters().emplace_back(tree);
    auto factory = [set](const std::string& name, settings::ResourceType type, Vector3 position,
                         bool active) {
        GameObject* object = GameObject::Create(name);
        object->SetActive(false);
        object->GetTransform().SetPosition(position);
        auto* component = object->AddComponent<economy::ResourceProcessingFactory>();
        // The first resource is Wood for every factory, so only the output type, the third
        // argument, separates a sawmill from the smelter.
        component->SetStorages(settings::ResourceType::Wood, nullptr, type, nullptr, nullptr);
        // The focus object differs from the factory's own object, which shows that the factory's
        // camera target is answered.
        component->SetCameraTarget(&GameObject::Create(name + " focus")->GetTransform());
        object->SetActive(active);
        set->MutableFactories().emplace_back(component);
        return component;
    };
    EXPECT_EQ(Named(MissionTarget::GetResourceSource(settings::ResourceType::WoodenPlank)), "Tree");
    factory("Idle sawmill", settings::ResourceType::WoodenPlank, {0, 0, 2}, false);
    EXPECT_EQ(Named(MissionTarget::GetResourceSource(settings::ResourceType::WoodenPlank)),
              "Idle sawmill focus")
        << "an inactive factory still comes before the emitters";
    // The idle sawmill was just found as a resource source, yet a search limited to active
    // factories must not return it.
    EXPECT_EQ(MissionTarget::NearestFactory(settings::ResourceType::WoodenPlank, false), nullptr);
    factory("Smelter", settings::ResourceType::GoldBar, {0, 0, 1}, true);
    // The smelter at 1 is active but makes something else, and the idle sawmill at 2 is inactive,
    // so the active sawmill wins from 40 away.
    factory("Far sawmill", settings::ResourceType::WoodenPlank, {0, 0, 40}, true);
    EXPECT_EQ(Named(MissionTarget::GetResourceSource(settings::ResourceType::WoodenPlank)),
              "Far sawmill focus")
        << "an active one before nearer inactive ones";
}

// A collect mission's camera: a default target without an emitter stays; otherwise the default target's
// emitter while it is up, else the island's nearest ready emitter of the type. The focused emitter's
// depletion moves the hint arrow on. Orb shards point at the hub's portal.
TEST_F(MissionTargetTest, ACollectMissionFocusesTheNearestReadyEmitterOfItsType) {
    IslandMissionsSet* set = MakeLevel("DistantIsland_1", {});
    // These emitters are all active, so health alone decides which are ready: 0 means depleted,
    // 100 means up.
    auto emitter = [set](const std::string& name, Vector3 position, float health) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform().SetPosition(position);
        auto* component = object->AddComponent<economy::ResourceEmitter>();
        component->SetResourceType(settings::ResourceType::Wood);
        component->SetHealth(health);
        set->MutableResourceEmitters().emplace_back(component);
        return component;
    };
    // The nearest emitter is the depleted one, so the expected order of choice is the tree at 6
    // and then the far tree at 12, never the stump at 2.
    economy::ResourceEmitter* stump = emitter("Stump", {0, 0, 2}, 0);
    economy::ResourceEmitter* tree = emitter("Tree", {0, 0, 6}, 100);
    economy::ResourceEmitter* farTree = emitter("Far tree", {0, 0, 12}, 100);
    // Each check gets a condition of its own, because a condition holds on to the emitter it
    // focused and would carry it into the next check.
    auto condition = [](settings::ResourceType type) {
        auto* made = GameObject::Create("Condition")->AddComponent<CollectResourceMissionCondition>();
        made->SetResourceType(type);
        return made;
    };

    CollectResourceMissionCondition* wood = condition(settings::ResourceType::Wood);
    Transform* sign = &GameObject::Create("Sign")->GetTransform();
    EXPECT_EQ(wood->GetCameraFocus(sign), sign) << "a default target that is no emitter stays";

    CollectResourceMissionCondition* search = condition(settings::ResourceType::Wood);
    EXPECT_EQ(Named(search->GetCameraFocus(nullptr)), "Tree") << "the depleted stump is passed over";
    int updates = 0;
    search->ShouldUpdateHintArrow.Subscribe([&] { ++updates; });
    auto* hero = GameObject::Create("Hero")->AddComponent<economy::ResourceCollector>();
    // The event is raised by hand. The condition has the tree in focus, so news from the stump
    // must not move the arrow.
    stump->Collected.Invoke(*stump, *hero);
    EXPECT_EQ(updates, 0) << "only the focused emitter counts";
    tree->Collected.Invoke(*tree, *hero);
    EXPECT_EQ(updates, 1);
    // A repeat from the same tree no longer counts, so the condition must have stopped listening
    // after the first one.
    tree->Collected.Invoke(*tree, *hero);
    EXPECT_EQ(updates, 1) << "a depleted emitter is let go";

    CollectResourceMissionCondition* onTree = condition(settings::ResourceType::Wood);
    // The far tree at 12 beats the tree at 6 because it is the default target itself and has
    // health left; distance is not compared then.
    EXPECT_EQ(Named(onTree->GetCameraFocus(&farTree->GetTransform())), "Far tree")
        << "the default target's own emitter while it is up";
    CollectResourceMissionCondition* onStump = condition(settings::ResourceType::Wood);
    // The default target is an emitter but has no health, so the search over the island runs and
    // finds the tree. Raising its event above did not deplete it.
    EXPECT_EQ(Named(onStump->GetCameraFocus(&stump->GetTransform())), "Tree");
}

TEST_F(MissionTargetTest, OrbShardsPointAtTheHubsPortal) {
    // Both portal links exist and no emitter is listed, so the answer shows that shards lead to
    // the ordinary portal, not the special one.
    MakeLevel("Hub", {"HUB_PortalGate", "HUB_SpecialPortalGate"});
    auto* shards = GameObject::Create("Condition")->AddComponent<CollectResourceMissionCondition>();
    shards->SetResourceType(settings::ResourceType::OrbsShards);
    EXPECT_EQ(Named(shards->GetCameraFocus(nullptr)), "HUB_PortalGate focus");
}

// The island's cave gates: the nearest open and live one for a source, the nearest live one (open or not)
// for the kill and cave missions, the nearest open one (live or not) for the kill-types mission; a listed
// gate that is not a cave's is passed over.
TEST_F(MissionTargetTest, CaveTargetsTakeTheIslandsCaveGatesByOpennessAndLife) {
    IslandMissionsSet* set = MakeLevel("Level", {});
    // Openness and being active are set independently, since the three lookups combine them
    // differently.
    auto cave = [&](const char* name, float x, bool open, bool active) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform().SetPosition({x, 0, 0});
        auto* gate = object->AddComponent<TestCaveGate>();
        gate->open = open;
        object->SetActive(active);
        set->MutableCaves().emplace_back(gate);
        return gate;
    };
    GameObject* shipObject = GameObject::Create("Ship listed as a cave");
    shipObject->GetTransform().SetPosition({0.5f, 0, 0});
    // At 0.5 this gate is closer than every cave, so any lookup that failed to skip gates of
    // another kind would answer it.
    set->MutableCaves().emplace_back(shipObject->AddComponent<ShipGate>());
    cave("Shut cave", 1, false, true);
    cave("Sleeping open cave", 2, true, false);
    Transform& source = GameObject::Create("Source")->GetTransform();
    // The shut cave at 1 is live but not open, the sleeping one at 2 is open but not live, so
    // neither meets both demands.
    EXPECT_EQ(Named(MissionTarget::GetNearestCave(source)), "none") << "no cave both open and live";
    cave("Open cave", 6, true, true);
    cave("Farther open cave", 9, true, true);

    // Three lookups over the same list give three rules: open and live takes the cave at 6, live
    // alone the one at 1, open alone the one at 2.
    EXPECT_EQ(Named(MissionTarget::GetNearestCave(source)), "Open cave");
    EXPECT_EQ(Named(MissionTarget::NearestCave()), "Shut cave");
    EXPECT_EQ(Named(MissionTarget::NearestOpenCave({0, 0, 0})), "Sleeping open cave");

    auto* complete = GameObject::Create("Complete caves")->AddComponent<CompleteCaveMissionCondition>();
    EXPECT_EQ(Named(complete->GetCameraFocus(nullptr)), "Shut cave");
    EXPECT_EQ(Named(complete->GetCameraFocus(&source)), "Source") << "a default target comes first";
    auto* kills = GameObject::Create("Kills")->AddComponent<KillEnemiesMissionCondition>();
    // The same default target that the cave mission kept is passed over here, so the two
    // conditions rank it in opposite order.
    EXPECT_EQ(Named(kills->GetCameraFocus(&source)), "Shut cave") << "a cave comes before the default target";
    auto* kinds = GameObject::Create("Kinds")->AddComponent<KillEnemyTypesMissionCondition>();
    // This condition follows the rule that ignores whether the cave is live, so it picks the cave
    // at 2 although the shut one is nearer.
    EXPECT_EQ(Named(kinds->GetCameraFocus(nullptr)), "Sleeping open cave");
}

}  // namespace
}  // namespace wf::missions
