// The breakable props: one hit breaks them into pieces that go back to their pool after 5 s, they drop
// the crate loot or a scroll, and a cave remembers them broken unless the designers keep them always
// active; the intro scene drops and records nothing.
#include "caves/EnemyResourceEmitter.h"

#include <gtest/gtest.h>

#include "caves/CaveLevelTestSupport.h"

#include <string>
#include <vector>

#include "app/core/RemoteConfigUtils.h"
#include "creatures/enemies/AIEnemyTestSupport.h"
#include "economy/drops/EnemyDropControllers.h"
#include "economy/resources/PickupTestSupport.h"
#include "economy/resources/Resource.h"
#include "engine/scene/GameObject.h"
#include "missions/conditions/CollectResourceMissionCondition.h"
#include "session/location/Location.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveWorldMembers.h"

namespace wf::caves {
namespace {

using creatures::testing::AIEnemyTest;
using settings::ResourceType;

class CrateTest : public AIEnemyTest {
protected:
    void SetUp() override {
        AIEnemyTest::SetUp();
        pickups = GameObject::Create("Pickups")->AddComponent<economy::ResourceFactory>();
        pickups->SetTemplates(
            {Ref<economy::Resource>(economy::testing::MakePickupTemplate(ResourceType::Money)),
             Ref<economy::Resource>(economy::testing::MakePickupTemplate(ResourceType::Meat)),
             Ref<economy::Resource>(economy::testing::MakePickupTemplate(ResourceType::Scroll))});
        drops = GameObject::Create("Loot")->AddComponent<economy::ResourceEnemyDropController>();
        GameObject* templates = GameObject::Create("BrokenTemplates");
        templates->SetActive(false);
        auto* broken = GameObject::Create("BrokenCrate", &templates->GetTransform())
                           ->AddComponent<EnemyResourceEmitterBroken>();
        broken->SetType(EnemyResourceEmitterType::Decore_Crate);
        std::vector<Rigidbody*> parts;
        for (int i = 0; i < 3; ++i) {
            GameObject* piece = GameObject::Create("Piece", &broken->GetTransform());
            piece->GetTransform().SetLocalPosition({0.2f * float(i), 0.1f, 0});
            parts.push_back(piece->AddComponent<Rigidbody>());
        }
        broken->SetParts(parts);
        brokenFactory = GameObject::Create("BrokenProps")->AddComponent<EnemyResourceEmitterBrokenFactory>();
        brokenFactory->SetTemplates({Ref<EnemyResourceEmitterBroken>(broken)});
    }

    // A crate at the place (the same name and place give the same id on the next visit).
    EnemyResourceEmitter* MakeCrate(Vector3 position = {5, 0, 3}) {
        GameObject* object = GameObject::Create("Crate");
        object->SetActive(false);
        object->GetTransform().SetPosition(position);
        auto* health = object->AddComponent<session::CharacterHealth>();
        health->SetId("Enemy");
        auto* crate = object->AddComponent<EnemyResourceEmitter>();
        crate->SetType(EnemyResourceEmitterType::Decore_Crate);
        crate->SetHealth(health);
        object->SetActive(true);
        return crate;
    }

    std::vector<economy::Resource*> Lying() const {
        std::vector<economy::Resource*> lying;
        for (const auto& pickup : pickups->ActiveProducts())
            if (pickup) lying.push_back(pickup.Get());
        return lying;
    }
    int ActiveBroken() const {
        int count = 0;
        for (const auto& broken : brokenFactory->ActiveProducts())
            if (broken && broken->gameObject()->ActiveSelf()) ++count;
        return count;
    }

    economy::ResourceFactory* pickups = nullptr;
    economy::ResourceEnemyDropController* drops = nullptr;
    EnemyResourceEmitterBrokenFactory* brokenFactory = nullptr;
};

// One hit breaks it: the broken version stands in its place with its pieces flying, and goes back to its
// pool after 5 s; the loot drops with the prop's placement.
TEST_F(CrateTest, OneHitBreaksACrateWhosePiecesGoBackAfterFiveSeconds) {
    testing::MakeCaveLocation(false);
    EnemyResourceEmitter* crate = MakeCrate();
    int killed = 0;
    crate->Killed.Subscribe([&](EnemyResourceEmitter&) { ++killed; });
    EXPECT_FLOAT_EQ(crate->Health()->Value(), 1);
    crate->Health()->TakeDamage(nullptr, 1);
    EXPECT_EQ(killed, 1);
    ASSERT_EQ(ActiveBroken(), 1);
    const EnemyResourceEmitterBroken* broken = brokenFactory->ActiveProducts().front().Get();
    EXPECT_EQ(broken->GetTransform().Position(), (Vector3{5, 0, 3}));
    for (const auto& part : broken->Parts()) EXPECT_NEAR(part->Velocity().Magnitude(), 5.0f, 1e-3f);
    const std::vector<economy::Resource*> lying = Lying();
    ASSERT_FALSE(lying.empty());
    for (economy::Resource* pickup : lying) EXPECT_EQ(pickup->Placement(), "enemy_resource_emitter");
    Frames(4 * 60 + 50);
    EXPECT_EQ(ActiveBroken(), 1);
    Frames(20);
    EXPECT_EQ(ActiveBroken(), 0);
}

// A crate asked for a scroll drops one scroll pick-up that stays (DontDestroy) instead of the loot.
TEST_F(CrateTest, ACrateAskedForAScrollDropsOneScroll) {
    testing::MakeCaveLocation(false);
    EnemyResourceEmitter* crate = MakeCrate();
    crate->SetDropScroll(true);
    crate->Health()->TakeDamage(nullptr, 12);
    const std::vector<economy::Resource*> lying = Lying();
    ASSERT_EQ(lying.size(), 1u);
    EXPECT_EQ(lying[0]->Type(), ResourceType::Scroll);
    EXPECT_EQ(lying[0]->Amount(), 1);
    EXPECT_EQ(lying[0]->Placement(), "enemy_resource_emitter");
    Frames(11 * 60);
    EXPECT_TRUE(lying[0]->gameObject()->ActiveSelf()) << "still there after the hide delay";
}

// A mission for a scroll points at the nearest prop and tells it to drop the scroll; once that prop breaks
// the hint arrow hides and the next request points at the next prop.
TEST_F(CrateTest, AScrollMissionPointsAtTheNearestPropUntilItBreaks) {
    testing::MakeCaveLocation(false);
    EnemyResourceEmitter* far = MakeCrate({20, 0, 0});
    EnemyResourceEmitter* near = MakeCrate({5, 0, 3});
    auto* condition =
        GameObject::Create("Condition")->AddComponent<missions::CollectResourceMissionCondition>();
    condition->SetResourceType(ResourceType::Scroll);
    int hidden = 0;
    condition->ShouldHideHintArrow.Subscribe([&] { ++hidden; });
    EXPECT_EQ(condition->GetCameraFocus(nullptr), &near->GetTransform());
    EXPECT_TRUE(near->DropScroll());
    EXPECT_FALSE(far->DropScroll());
    EXPECT_EQ(condition->GetCameraFocus(nullptr), &near->GetTransform()) << "kept while it stands";

    near->Health()->TakeDamage(nullptr, 1);
    EXPECT_EQ(hidden, 1);
    const std::vector<economy::Resource*> lying = Lying();
    ASSERT_EQ(lying.size(), 1u);
    EXPECT_EQ(lying[0]->Type(), ResourceType::Scroll);
    EXPECT_EQ(condition->GetCameraFocus(nullptr), &far->GetTransform());
    EXPECT_TRUE(far->DropScroll());

    // A focused prop switched off gives the default target (here none).
    far->GetGameObject().SetActive(false);
    EXPECT_EQ(condition->GetCameraFocus(nullptr), nullptr);
}

// Broken in a cave, a crate is gone on the next visit; with the designers' always-active switch, or in an
// arena, it comes back; in the intro scene it drops nothing and is not recorded.
TEST_F(CrateTest, ACaveRemembersBrokenCratesUnlessTheyAreAlwaysActive) {
    struct Case {
        const char* name;
        bool arena;
        bool intro;
        bool alwaysActive;
        bool recorded;
        bool drops;
    };
    const Case cases[] = {{"cave", false, false, false, true, true},
                          {"always active", false, false, true, false, true},
                          {"arena", true, false, false, false, true},
                          {"intro", false, true, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app::RemoteConfigUtils::ApplyRemoteConfig(
            *settings::GameSettings::Instance(),
            std::string(R"({"_zoneSetting": {"_enemyResourceEmittersAlwaysActive": )") +
                (c.alwaysActive ? "true" : "false") + "}}");
        session::Location* location = testing::MakeCaveLocation(c.arena, c.intro);
        EnemyResourceEmitter* crate = MakeCrate();
        const std::string id = crate->StaticObjectId();
        crate->Health()->TakeDamage(nullptr, 12);
        EXPECT_EQ(ActiveBroken(), 1) << "the pieces show everywhere";
        EXPECT_EQ(SaveOf<storage::SaveWorldMembers>().WasCaveObjectCollected(location->LevelName(), id),
                  c.recorded);
        EXPECT_EQ(!Lying().empty(), c.drops);

        // The next visit: the same crate, in the same place and order, once the first is gone.
        GameObject::DestroyImmediate(crate->gameObject());
        EnemyResourceEmitter* again = MakeCrate();
        EXPECT_EQ(again->StaticObjectId(), id);
        EXPECT_EQ(again->gameObject()->ActiveSelf(), !c.recorded);

        SaveOf<storage::SaveWorldMembers>().ClearCollectCaveObjects(location->LevelName());
        for (economy::Resource* pickup : Lying()) pickup->Destroy();
        for (const auto& broken :
             std::vector<Ref<EnemyResourceEmitterBroken>>(brokenFactory->ActiveProducts()))
            if (broken) broken->Destroy();
        GameObject::DestroyImmediate(location->gameObject());
        GameObject::DestroyImmediate(again->gameObject());
    }
}

}  // namespace
}  // namespace wf::caves
