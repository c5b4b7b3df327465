// The fat man who leaves once his product is paid, the portal stone drops, and the tentacle props.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "creatures/bosses/CthulhuTentacleSet.h"
#include "creatures/bosses/FatmanBoss.h"
#include "creatures/bosses/PortalStoneDrop.h"
#include "creatures/core/CharacterHealth.h"
#include "creatures/enemies/AIEnemy.h"
#include "creatures/intro/IntroTestSupport.h"
#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "scene/effects/CustomVfx.h"
#include "session/player/PlayerCharacter.h"
#include "storage/save/SaveFarmMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"

namespace wf::creatures {
namespace {

using settings::ResourceType;
using testing::IntroTest;

// The fat man sits on the sample site (25 wood); his figure stands apart from the boss component.
constexpr const char* kFatman = R"(
  {"name": "Site",
   "components": [
     {"type": "EntityId", "id": "site-id", "fields": {"_id": "Fatman_Site"}},
     {"type": "ResourceStorage", "id": "site-storage", "fields": {"_enityId": {"$ref": "site-id"}}},
     {"type": "LimitedResourceReceiver", "id": "site",
      "fields": {"_productId": "site", "_resourceStorage": {"$ref": "site-storage"}}}]},
  {"name": "Fatman", "position": [2, 0, 3], "components": [{"type": "Animator", "id": "fatman"}]},
  {"name": "Boss",
   "components": [{"type": "FatmanBoss", "fields": {"_receiver": {"$ref": "site"}, "_animator": {"$ref": "fatman"}}}]})";

// Build is a separate step rather than part of the setup, so that a test can write to the save
// before the level is loaded from it.
class FatmanTest : public IntroTest {
protected:
    void Build() {
        ASSERT_NE(BuildLevel(kFatman), nullptr);
        site = Get<economy::LimitedResourceReceiverBase>("Site");
        figure = Get<Animator>("Fatman");
        boss = Get<FatmanBoss>("Boss");
        ASSERT_TRUE(site && figure && boss);
    }
    // Asks whether a trigger is set on the figure; it changes nothing.
    bool Set(const char* trigger) const { return figure->IsTriggerSet(Animator::StringToHash(trigger)); }

    economy::LimitedResourceReceiverBase* site = nullptr;
    Animator* figure = nullptr;
    FatmanBoss* boss = nullptr;
};

TEST_F(FatmanTest, AFatmanWhoseProductWasPaidBeforeIsGoneAtOnceAndPlaysNothing) {
    // "Fatman_Site" is the entity id of the site's storage and 25 wood is its whole price, so the
    // receiver is already full when the level loads.
    storage::testing::Storage(*_save).AddResource("Fatman_Site", ResourceType::Wood, 25, "test", true);
    Build();
    ASSERT_TRUE(site->IsFull());
    EXPECT_FALSE(boss->Shown());
    // Raised by hand, to show that a boss who is already gone reacts to neither event.
    site->ResourceViewReceived.Invoke(ResourceType::Wood);
    site->Full.Invoke();
    // Longer than the 4 s before a puff, so a departure started by mistake would show its effect
    // by now.
    RunFor(5);
    EXPECT_FALSE(Set(FatmanBoss::kEating));
    EXPECT_FALSE(Set(FatmanBoss::kAway));
    EXPECT_FALSE(boss->Completed());
    EXPECT_EQ(EffectsPlaying(scene::CustomVfxType::FxCellUnlockPuff), 0);
}

TEST_F(FatmanTest, EachViewMakesHimEatAndThePaidProductSendsHimAwayWithAShakeAndAPuff) {
    Build();
    ASSERT_TRUE(boss->Shown());
    for (int view = 0; view < 3; ++view) {
        SCOPED_TRACE(view);
        // The trigger stays set until it is reset, so without this the second and third views
        // would prove nothing.
        figure->ResetTrigger(Animator::StringToHash(FatmanBoss::kEating));
        site->ResourceViewReceived.Invoke(ResourceType::Wood);
        EXPECT_TRUE(Set(FatmanBoss::kEating));
    }

    site->Full.Invoke();
    // Completion holds from the moment of payment, before the figure has started to leave.
    EXPECT_TRUE(boss->Completed());
    EXPECT_FALSE(Set(FatmanBoss::kEating)) << "leaving resets the eating";
    site->ResourceViewReceived.Invoke(ResourceType::Wood);
    EXPECT_FALSE(Set(FatmanBoss::kEating)) << "views after the payment play nothing";
    // The leaving animation is not triggered with the payment itself; it follows within the next
    // 0.12 s.
    EXPECT_FALSE(Set(FatmanBoss::kAway));

    const Transform& shake = Named("ShakeAnchor")->GetTransform();
    RunFor(0.12f);
    EXPECT_TRUE(Set(FatmanBoss::kAway));
    RunFor(0.05f);
    EXPECT_NE(shake.LocalPosition(), Vector3::zero) << "the camera shakes as he leaves";
    EXPECT_EQ(EffectsPlaying(scene::CustomVfxType::FxCellUnlockPuff), 0);
    EXPECT_TRUE(boss->Shown());

    // 0.12 + 0.05 + 3.85 = 4.02 s after the payment there is still no puff, and at 4.12 s there is
    // one. The 4 s therefore run from shortly after the payment, not from the payment itself.
    RunFor(3.85f);
    EXPECT_EQ(EffectsPlaying(scene::CustomVfxType::FxCellUnlockPuff), 0) << "the puff waits 4 s";
    RunFor(0.1f);
    EXPECT_EQ(EffectsPlaying(scene::CustomVfxType::FxCellUnlockPuff), 1);
    EXPECT_FALSE(boss->Shown());
    for (const auto& effect : scene::CustomVfxFactory::Instance()->ActiveProducts())
        if (effect && effect->Type() == scene::CustomVfxType::FxCellUnlockPuff) {
            // This is the figure's position. The boss component sits on another object that has no
            // position set, so the puff must follow the figure.
            EXPECT_EQ(effect->GetTransform().Position(), Vector3(2, 0, 3)) << "the puff is where he sat";
        }
}

// A guard holding a portal stone drop: the stone, how many, whether a found stone hides the guard.
std::string Guard(const std::string& stone, int count, bool deactivate) {
    // Joins the values into a JSON object, so the stone must be the type's name as text.
    // Guard("Wood", 1, true) gives "_resourceType": "Wood", "_count": 1 and "_deactivateIfUsed":
    // true.
    return R"({"name": "Guard", "components": [{"type": "PortalStoneDrop", "fields": {"_resourceType": ")" +
           stone + R"(", "_count": )" + std::to_string(count) +
           R"(, "_placement": "portal_stone", "_deactivateIfUsed": )" + (deactivate ? "true" : "false") +
           "}}]}";
}

using PortalStoneTest = IntroTest;

TEST_F(PortalStoneTest, ADropOfTwoIsOnePickupCollectedAtOnceAndSetsTheFlagOnce) {
    std::vector<ResourceType> found;
    // Subscribed before the level is built, so that an event raised while loading would be counted
    // too.
    storage::testing::Farms(*_save).PortalStoneWasFound.Subscribe(
        [&](ResourceType stone) { found.push_back(stone); });
    ASSERT_NE(BuildLevel(Guard("PortalStoneGreen", 2, true), false), nullptr);
    GameObject* guard = Named("Guard");
    ASSERT_TRUE(guard->ActiveSelf()) << "a stone not found yet is offered";

    guard->GetComponent<PortalStoneDrop>()->Drop(settings::AIEnemyClass::Boss);
    // One event although the count is 2: the drop announces the stone, not each piece.
    EXPECT_EQ(found, (std::vector<ResourceType>{ResourceType::PortalStoneGreen}));
    // Checked before any time has passed, so the flag comes from the drop and does not wait for
    // the hero to pick the stone up.
    EXPECT_TRUE(storage::testing::Farms(*_save).GreenPortalStoneWasFound());
    EXPECT_FALSE(storage::testing::Farms(*_save).RedPortalStoneWasFound());
    RunFor(2);
    EXPECT_EQ(storage::testing::Storage(*_save).GetResource("PlayerStorage", ResourceType::PortalStoneGreen),
              2)
        << "one pick-up of two, taken by the hero";
    GameObject* pickup = Named("GreenStone(Clone)");
    // Either outcome is accepted: no object by that name is found, or it is found inactive.
    EXPECT_TRUE(pickup == nullptr || !pickup->ActiveSelf()) << "the pick-up went back to its pool";
    // Collecting the pick-up must not announce the stone a second time.
    EXPECT_EQ(found.size(), 1u);
}

TEST_F(PortalStoneTest, TheDropObjectIsInactiveOnLoadOnlyWhenItsStoneWasFoundAndItAsksForThat) {
    // Set before any guard is made, since what is tested is the state a guard finds when it loads.
    storage::testing::Farms(*_save).SetRedPortalStoneWasFound(true);
    ASSERT_NE(BuildLevel(""), nullptr);
    struct Case {
        const char* stone;
        bool deactivate;
        bool active;
    };
    // Hiding needs both conditions: red is found and asks for it, red without the request stays,
    // blue was not found, and wood is no portal stone and so has no such flag to find.
    for (const Case c : {Case{"PortalStoneRed", true, false}, Case{"PortalStoneRed", false, true},
                         Case{"PortalStoneBlue", true, true}, Case{"Wood", true, true}}) {
        SCOPED_TRACE(std::string(c.stone) + (c.deactivate ? ", hidden when found" : ", always shown"));
        // Each case makes its own guard from a template. The earlier ones remain in the scene
        // under the same name, so the returned pointer is used instead of a search by name.
        GameObject* guard = Instantiate(Template::Parse(
            R"({"name": "Guard", "root": )" + Guard(c.stone, 1, c.deactivate) + "}", "Guard"));
        ASSERT_NE(guard, nullptr);
        EXPECT_EQ(guard->ActiveSelf(), c.active);
    }
}

// An enemy in the middle of three tentacles, and a tentacle prop that is switched off to start with.
constexpr const char* kTentacles = R"(
  {"name": "Cthulhu", "position": [0, 0, 6], "components": [
     {"type": "NavMeshAgent", "id": "cthulhu-agent"},
     {"type": "CapsuleCollider", "id": "cthulhu-body", "fields": {"m_Radius": 0.4, "m_Height": 1.6}},
     {"type": "EntityId", "id": "cthulhu-entity"},
     {"type": "CharacterHealth", "id": "cthulhu-health", "fields": {"_id": "Enemy", "_attackerId": "Goblin"}},
     {"type": "AIEnemy", "id": "cthulhu", "fields": {"_type": "Goblin", "_health": {"$ref": "cthulhu-health"},
        "_navMeshAgent": {"$ref": "cthulhu-agent"}, "_entityId": {"$ref": "cthulhu-entity"}, "_collider": {"$ref": "cthulhu-body"}}}]},
  {"name": "Tentacle0", "components": [{"type": "Animator", "id": "t0"}, {"type": "CharacterAnimator", "id": "c0", "fields": {"_animator": {"$ref": "t0"}}}]},
  {"name": "Tentacle1", "components": [{"type": "Animator", "id": "t1"}, {"type": "CharacterAnimator", "id": "c1", "fields": {"_animator": {"$ref": "t1"}}}]},
  {"name": "Tentacle2", "components": [{"type": "Animator", "id": "t2"}, {"type": "CharacterAnimator", "id": "c2", "fields": {"_animator": {"$ref": "t2"}}}]},
  {"name": "TentacleSet", "components": [{"type": "CthulhuTentacleSet",
     "fields": {"_cthulhu": {"$ref": "cthulhu"}, "_animators": [{"$ref": "c0"}, {"$ref": "c1"}, {"$ref": "c2"}]}}]},
  {"name": "Prop", "active": false, "components": [{"type": "Animator", "id": "prop"}, {"type": "Tentacle", "fields": {"_animator": {"$ref": "prop"}}}]})";

using TentaclePropsTest = IntroTest;

// Covers two props that share only their tentacle look: a set that dies with its enemy, and a
// single prop that plays its rise on being switched on.
TEST_F(TentaclePropsTest, KillingTheEnemyOfASetPlaysTheDeathOfAllItsTentaclesAndAPropRisesWheneverItShows) {
    ASSERT_NE(BuildLevel(kTentacles, false), nullptr);
    const int death = Animator::StringToHash("CharacterAction_Death");
    const int rise = Animator::StringToHash(Tentacle::kRiseUpDirect);
    // None may be set beforehand, or the check after the kill would not show that the kill caused
    // it.
    for (const char* tentacle : {"Tentacle0", "Tentacle1", "Tentacle2"})
        EXPECT_FALSE(Get<Animator>(tentacle)->IsTriggerSet(death));
    auto* cthulhu = Get<AIEnemy>("Cthulhu");
    ASSERT_NE(cthulhu, nullptr);
    cthulhu->Initialize(Vector3(0, 0, 6), Quaternion::identity, true);
    auto* health = Get<session::CharacterHealth>("Cthulhu");
    // The blow must take the enemy from alive to dead, so an enemy that starts with no health
    // would make the test meaningless.
    ASSERT_GT(health->Value(), 0);
    health->TakeDamage(nullptr, 10000);
    // All three are checked, since the set holds a list and must pass the death on to each entry.
    for (const char* tentacle : {"Tentacle0", "Tentacle1", "Tentacle2"}) {
        SCOPED_TRACE(tentacle);
        EXPECT_TRUE(Get<Animator>(tentacle)->IsTriggerSet(death));
    }

    GameObject* prop = Named("Prop");
    auto* propAnimator = prop->GetComponent<Animator>();
    // Two rounds, because the rise must play on every showing and not just on the first.
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time);
        // Cleared in each round, so that the trigger found below can only come from this showing.
        propAnimator->ResetTrigger(rise);
        prop->SetActive(true);
        // No frame runs in between, so the trigger has to be set during the activation itself.
        EXPECT_TRUE(propAnimator->IsTriggerSet(rise));
        prop->SetActive(false);
    }
}

}  // namespace
}  // namespace wf::creatures
