// Wild animals: what a kill drops, the queue of hits they flee from, the zig-zag and the stuck nudge, and
// the threat trigger's shown object.
#include "creatures/animals/AIAnimal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/core/RemoteConfigUtils.h"
#include "creatures/animals/AnimalFarms.h"
#include "creatures/animals/AnimalTestSupport.h"
#include "creatures/animals/AnimalThreat.h"
#include "creatures/npcs/ModelParts.h"
#include "economy/receivers/ReceiverTestSupport.h"
#include "economy/resources/PickupTestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Log.h"
#include "session/gameplay/testing/PlainGameplaySources.h"

namespace wf::creatures {
namespace {

using settings::AIAnimalType;
using settings::ResourceType;

class AIAnimalTest : public economy::testing::ReceiverTest {
protected:
    void SetUp() override {
        ReceiverTest::SetUp();
        app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(),
                                                  R"({"_animalSettings": {
            "_animals": [{"_type": "Boar", "_walkingSpeed": 1, "_runingSpeed": 3, "_arealRadius": 2, "_health": 40}]}})");
        auto* factory = GameObject::Create("Pickups")->AddComponent<economy::ResourceFactory>();
        factory->SetTemplates({economy::testing::MakePickupTemplate(ResourceType::Meat)});
    }

    session::GameplayData* MakeGameplay(float huntTool) {
        return testing::MakeHuntGameplay(sources, huntTool);
    }

    static AIAnimal* MakeBoar(ResourceType hunt) {
        GameObject* object = Inactive("Boar");
        auto* health = object->AddComponent<session::CharacterHealth>();
        auto* animal = object->AddComponent<AIAnimal>();
        animal->SetType(AIAnimalType::Boar);
        animal->SetHealth(health);
        animal->Setup(nullptr, hunt);
        object->SetActive(true);
        return animal;
    }

    static int DroppedMeat() {
        int amount = 0;
        for (economy::Resource* resource : FindObjectsOfType<economy::Resource>())
            if (resource->Type() == ResourceType::Meat) {
                EXPECT_EQ(resource->Placement(), "animal_hunt");
                amount += resource->Amount();
            }
        return amount;
    }

    std::shared_ptr<session::PlainGameplaySources> sources;
};

// A kill drops the hunt resource truncated from the hunt tool's value; an animal hunted for nothing
// drops nothing.
TEST_F(AIAnimalTest, AKillDropsTheHuntResourceByTheHuntTool) {
    session::GameplayData* gameplay = MakeGameplay(2.7f);
    ASSERT_FLOAT_EQ(gameplay->HuntTool().Value(), 2.7f);
    struct Case {
        ResourceType hunt;
        int meat;
    };
    for (const Case c : {Case{ResourceType::None, 0}, Case{ResourceType::Meat, 2}}) {
        SCOPED_TRACE(static_cast<int>(c.hunt));
        for (economy::Resource* resource : FindObjectsOfType<economy::Resource>())
            GameObject::DestroyImmediate(resource->gameObject());
        AIAnimal* boar = MakeBoar(c.hunt);
        EXPECT_FLOAT_EQ(boar->Health()->Value(), 40.0f) << "the record's health";
        int killed = 0;
        EventConnection connection = boar->Killed.Connect([&](AIBaseAnimal&) { ++killed; });
        boar->Health()->TakeDamage(nullptr, session::CharacterHealth::KillValue);
        EXPECT_EQ(killed, 1);
        EXPECT_EQ(DroppedMeat(), c.meat);
    }
}

// Each hit before the animal reacts is queued: it flees once per hit.
TEST_F(AIAnimalTest, HitsAreQueuedOnePerAttacker) {
    LogCapture log;
    AIAnimal* boar = MakeBoar(ResourceType::Meat);
    auto* attacker = GameObject::Create("Hero")->AddComponent<session::DamageSource>();
    boar->Health()->TakeDamage(attacker, 1);
    boar->Health()->TakeDamage(attacker, 1);
    EXPECT_EQ(boar->QueuedThreats(), 2u);
    const std::vector<std::string> messages = log.Messages();
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "Attacked!"), 2);
}

TEST(AIAnimalMotion, TheZigZagSideFlipsEveryFiveSeconds) {
    struct Case {
        double t;
        float side;
    };
    const Case cases[] = {{0, 1}, {4.9, 1}, {5.1, -1}, {9.9, -1}, {10.1, 1}};
    for (const Case& c : cases) EXPECT_EQ(AIAnimal::ZigZagSide(c.t), c.side) << c.t;
}

TEST(AIAnimalMotion, FlightsAndNudgesHaveTheirDirections) {
    EXPECT_EQ(AIAnimal::DirectionFrom(Vector3(1, 0, 1), Vector3(1, 0, 1)), Vector3::zero)
        << "an attacker on the animal gives no direction";
    const Vector3 away = AIAnimal::DirectionFrom(Vector3(0, 0, 0), Vector3(0, 0, 2));
    EXPECT_FLOAT_EQ(away.z, 1.0f);
    const Vector3 right = AIAnimal::Nudge(Vector3(0, 0, 2), true);
    const Vector3 left = AIAnimal::Nudge(Vector3(0, 0, 2), false);
    EXPECT_FLOAT_EQ(right.x, 5.0f);
    EXPECT_FLOAT_EQ(left.x, -5.0f);
    EXPECT_FLOAT_EQ(right.z, 0.0f);
}

// A boar on open ground that runs at the given speed, hit twice from just behind before it reacts.
constexpr const char* kGroundedBoar = R"({
  "name": "Boar",
  "root": {
    "name": "Boar",
    "components": [
      {"type": "NavMeshAgent", "id": "agent", "fields": {"m_Acceleration": 100}},
      {"type": "CharacterHealth", "id": "health"},
      {"type": "AIAnimal", "fields": {"_type": "WildBoar", "_health": {"$ref": "health"},
                                      "_navMeshAgent": {"$ref": "agent"}, "_resourceForHunt": "Meat"}}
    ]
  }
})";

class AnimalFlightTest : public AIAnimalTest {
protected:
    void SetUp() override {
        AIAnimalTest::SetUp();
        GameObject* ground = GameObject::Create("Ground");
        ground->GetTransform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
        GameObject::Create("Surface")->AddComponent<NavMeshSurface>()->BuildNavMesh();
    }

    // A grounded wild boar running at the speed, with two hits queued from an attacker just behind it.
    AIAnimal* HitBoarTwice(float runningSpeed) {
        app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(),
                                                  R"({"_animalSettings": {"_animals": [{"_type": "WildBoar",
            "_walkingSpeed": 1, "_runingSpeed": )" + std::to_string(runningSpeed) +
                                                      R"(, "_arealRadius": 2, "_health": 40}]}})");
        auto* boar = Instantiate(Template::Parse(kGroundedBoar, "Boar"))->GetComponent<AIAnimal>();
        auto* attacker = GameObject::Create("Hero")->AddComponent<session::DamageSource>();
        attacker->GetTransform().SetPosition(Vector3(0, 0, -1));
        boar->Health()->TakeDamage(attacker, 1);
        boar->Health()->TakeDamage(attacker, 1);
        return boar;
    }

    struct Move {
        Vector3 from;
        Vector3 to;
    };
    // The first `count` destinations the boar's agent is sent to, with where it stood each time.
    static std::vector<Move> Destinations(AIAnimal& boar, std::size_t count, int frames) {
        std::vector<Move> moves;
        Vector3 last = boar.Agent()->destination();
        for (int frame = 0; frame < frames && moves.size() < count; ++frame) {
            Frames(1);
            const Vector3 now = boar.Agent()->destination();
            if (Vector3::Distance(now, last) > 1e-3f) moves.push_back({boar.GetTransform().Position(), now});
            last = now;
        }
        return moves;
    }
};

// Each queued hit is one flight of 3 units straight away from the attacker, in the order of the hits.
TEST_F(AnimalFlightTest, TwoQueuedHitsGiveTwoFlightsOfThreeUnits) {
    AIAnimal* boar = HitBoarTwice(3);
    const std::vector<Move> flights = Destinations(*boar, 2, 60 * 5);
    ASSERT_EQ(flights.size(), 2u);
    for (const Move& flight : flights) {
        const Vector3 run = flight.to - flight.from;
        EXPECT_NEAR(run.z, 3.0f, 0.15f) << "away from the attacker";
        EXPECT_NEAR(run.x, 0.0f, 0.05f);
    }
    EXPECT_GT(flights[1].from.z, 2.5f) << "the second flight starts where the first ended";
    EXPECT_EQ(boar->QueuedThreats(), 0u);
}

// A boar held in the middle of a flight (it cannot run) gets a move of 5 units turned a quarter from it.
TEST_F(AnimalFlightTest, AStuckFlightGetsAFiveUnitSidewaysMove) {
    AIAnimal* boar = HitBoarTwice(0);
    const std::vector<Move> moves = Destinations(*boar, 2, 60 * 2);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_NEAR(moves[0].to.z, 3.0f, 0.05f) << "the flight";
    const Vector3 nudge = moves[1].to - moves[1].from;
    EXPECT_NEAR(std::abs(nudge.x), 5.0f, 0.05f);
    EXPECT_NEAR(nudge.z, 0.0f, 0.05f);
}

// A farm animal's voice is on only when it has fright sounds that the clip registry knows.
TEST_F(AnimalFlightTest, AFarmAnimalWithoutFrightSoundsStaysSilent) {
    AudioClips::Register("Audio/Animals/Bleat", 0.5f);
    struct Case {
        const char* clips;
        bool voice;
    };
    for (const Case c : {Case{R"(["Audio/Animals/Bleat"])", true}, Case{"[]", false},
                         Case{R"(["Audio/Animals/Missing"])", false}}) {
        SCOPED_TRACE(c.clips);
        GameObject* alpaca =
            Instantiate(Template::Parse(std::string(R"({"name": "Alpaca", "root": {"name": "Alpaca",
            "components": [
              {"type": "NavMeshAgent", "id": "agent"},
              {"type": "AudioSource", "id": "voice"},
              {"type": "AIFarmAnimal", "fields": {"_type": "Alpaca", "_navMeshAgent": {"$ref": "agent"},
                                                  "_audioSource": {"$ref": "voice"}, "_threatClips": )") +
                                            c.clips + "}}]}}",
                                        "Alpaca"));
        Frames(3);
        EXPECT_EQ(alpaca->GetComponent<AudioSource>()->IsEnabled(), c.voice);
        Object::DestroyImmediate(alpaca);
    }
    AudioClips::Clear();
}

// An enemy's sight sets the radius of its sphere and of its ring on the ground, whose diameter it is.
TEST_F(AIAnimalTest, TheThreatTriggerSizesItsSphereAndItsRing) {
    GameObject* sight = Instantiate(Template::Parse(R"({"name": "Sight", "root": {"name": "Sight",
        "components": [
          {"type": "SphereCollider", "id": "sphere", "fields": {"m_IsTrigger": true}},
          {"type": "AIAnimalThreatTrigger", "fields": {"_trigger": {"$ref": "sphere"}, "_triggerBound": {"$ref": "ring"}}}],
        "children": [{"name": "Ring", "components": [{"type": "TriggerBound", "id": "ring"}]}]}})",
                                                    "Sight"));
    auto* trigger = sight->GetComponent<AIAnimalThreatTrigger>();
    trigger->SetRadius(4);
    EXPECT_FLOAT_EQ(sight->GetComponent<SphereCollider>()->Radius(), 4.0f);
    Transform* ring = sight->GetTransform().Find("Ring");
    EXPECT_FLOAT_EQ(ring->LocalScale().x, 8.0f);
    trigger->ShowTriggerBound(false);
    EXPECT_FALSE(ring->gameObject()->ActiveSelf());
    trigger->ShowTriggerBound(true);
    EXPECT_TRUE(ring->gameObject()->ActiveSelf());
}

class RecordingThreat final : public AIAnimalThreat {
public:
    std::vector<bool> hunts;
    void PrepareToHunt(std::string_view equipment, bool value) override {
        EXPECT_EQ(equipment, "hunting_bow");
        hunts.push_back(value);
    }
};

// The shown object hides as soon as one threat leaves, even while another stays; a hunting trigger tells
// each threat on entry and exit.
TEST_F(AIAnimalTest, TheThreatTriggerShowsItsObjectUntilAThreatLeaves) {
    GameObject* shown = GameObject::Create("Ring");
    GameObject* object = Inactive("Sight");
    auto* trigger = object->AddComponent<AIAnimalThreatTrigger>();
    trigger->Setup(nullptr, shown, true, "hunting_bow");
    object->SetActive(true);
    EXPECT_FALSE(shown->ActiveSelf());
    auto* a = GameObject::Create("A")->AddComponent<RecordingThreat>();
    auto* b = GameObject::Create("B")->AddComponent<RecordingThreat>();
    trigger->OnBeginInteraction(*a);
    trigger->OnBeginInteraction(*b);
    EXPECT_TRUE(shown->ActiveSelf());
    trigger->OnEndInteraction(*a);
    EXPECT_FALSE(shown->ActiveSelf());
    EXPECT_EQ(a->hunts, (std::vector<bool>{true, false}));
}

// Records what the hero is told to wear.
class RecordingEquipment final : public IModelEquipment {
public:
    std::vector<std::pair<settings::EquipmentItemType, std::string>> equipped;
    void EquipInventoryItem(settings::EquipmentItemType type, const std::string& id) override {
        equipped.emplace_back(type, id);
    }
};

// Entering a hunting zone, the hero takes up the bow or the trident it asks for once that tool's level is
// above 0; leaving, another tool or a tool not yet owned changes nothing.
TEST_F(AIAnimalTest, TheHeroTakesUpTheHuntingToolItsZoneAsksForOnceItOwnsIt) {
    session::GameplayData* gameplay = MakeGameplay(0.0f);
    auto* threat = GameObject::Create("Hero")->AddComponent<PlayerCharacterAnimalThreat>();
    auto* equipment = GameObject::Create("Worn")->AddComponent<RecordingEquipment>();
    threat->SetCharacterInventory(equipment);
    using Worn = std::vector<std::pair<settings::EquipmentItemType, std::string>>;

    threat->PrepareToHunt("hunting_bow", true);
    threat->PrepareToHunt("trident_tool", true);
    EXPECT_EQ(equipment->equipped, Worn{}) << "neither tool owned";

    gameplay->HuntTool().SetValue(1.0f);
    gameplay->Trident().SetValue(2.0f);
    threat->PrepareToHunt("hunting_bow", false);
    threat->PrepareToHunt("fishing_rod", true);
    EXPECT_EQ(equipment->equipped, Worn{}) << "leaving, or another tool";
    threat->PrepareToHunt("hunting_bow", true);
    threat->PrepareToHunt("trident_tool", true);
    EXPECT_EQ(equipment->equipped, (Worn{{settings::EquipmentItemType::Weapon, "hunting_bow"},
                                         {settings::EquipmentItemType::Weapon, "trident_tool"}}));
}

// Animals read how fast the hero moves: its threat answers the hero's speed factor (0 for a hero standing
// still), and only without a hero its own factor.
TEST_F(AIAnimalTest, TheHerosThreatMovesAtTheHerosSpeedFactor) {
    auto* threat = GameObject::Create("Threat")->AddComponent<PlayerCharacterAnimalThreat>();
    EXPECT_FLOAT_EQ(threat->SpeedFactor(), 1.0f) << "no hero: the threat's own factor";
    auto* hero = GameObject::Create("Hero")->AddComponent<session::PlayerCharacter>();
    threat->SetPlayerCharacter(hero);
    EXPECT_FLOAT_EQ(threat->SpeedFactor(), hero->SpeedFactor());
    EXPECT_FLOAT_EQ(threat->SpeedFactor(), 0.0f) << "the hero stands still";
}

}  // namespace
}  // namespace wf::creatures
