// Healing the hero: the pick-up only while hurt, the fountain's timer and its ad button, the one-time zone.
#include "creatures/combat/Healing.h"

#include <gtest/gtest.h>

#include <string>

#include "app/core/RemoteConfigUtils.h"
#include "creatures/combat/CombatTestFixture.h"
#include "session/location/HeroLevelTestSupport.h"
#include "economy/resources/ResourceBehaviours.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDocument.h"
#include "session/location/Location.h"

namespace wf::creatures {
namespace {

// A collector the pick-ups fly to.
class Grabber : public scene::ResourceCollector {
public:
    // The tests hand this collector to Collect themselves, so it accepts nothing on its own and a
    // pick-up can reach it only through that call.
    bool IsValidTarget(scene::IBaseResource&) override { return false; }
    void OnBeginInteraction(scene::IBaseResource&) override {}
    void OnEndInteraction(scene::IBaseResource&) override {}
};

// Every test starts with a hurtable hero parked well away from the origin, where the zones are
// built. A test then sets the health, moves the hero in or out, and reads the health back.
class HealingTest : public testing::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        // A level whose hero has a health of 100 on a body that sensing volumes notice.
        if (!SceneManager::GetActiveScene()) SceneManager::SetActiveScene(SceneManager::CreateScene("Level"));
        hero = session::testing::SpawnHeroLevel();
        // A fatal failure here makes gtest skip the test body, so the tests use hero and health
        // without checking them.
        ASSERT_NE(hero, nullptr);
        health = hero->GetCharacterHealth();
        ASSERT_NE(health, nullptr);
        health->SetParameters(100);
        // 20 units is far outside the radius of 2 that the zones use, so nothing senses the hero
        // before a test brings it in.
        MoveHero({20, 0, 0});
    }

    // Triggers notice a new position only as frames run. The two frames let the enter or leave
    // take effect, so a caller can check the outcome straight away.
    void MoveHero(Vector3 at) {
        hero->GetTransform().SetPosition(at);
        Frames(2);
    }

    // The argument is pasted into the outer object unquoted, so it must itself be valid JSON, such
    // as an object in braces.
    static void Configure(const std::string& healing) {
        app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(),
                                                  R"({"_healingSettings": )" + healing + "}");
    }

    // A fountain of radius 2 for the hero's side at the position, with its timer.
    static HealingFountain* MakeFountain(Vector3 at) {
        GameObject* go = GameObject::Create("Fountain");
        // The object stays inactive while it is put together, so the fountain wakes with its
        // collider, target mask and timer already in place.
        go->SetActive(false);
        go->GetTransform().SetPosition(at);
        auto* sphere = go->AddComponent<SphereCollider>();
        sphere->SetIsTrigger(true);
        sphere->SetRadius(2);
        GameObject* timerObject = GameObject::Create("Timer");
        timerObject->GetTransform().SetParent(&go->GetTransform());
        auto* timer = timerObject->AddComponent<ui::ResourceReviveTimer>();
        auto* fountain = go->AddComponent<HealingFountain>();
        fountain->SetTargetMask("Player");
        fountain->SetTimer(timer);
        go->SetActive(true);
        return fountain;
    }

    session::PlayerCharacter* hero = nullptr;
    session::CharacterHealth* health = nullptr;
};

// The rows show a heal of 25 capped at the maximum of 100: 50 becomes 75, while 90 would reach 115
// and stops at 100. At 100 there is nothing to heal and the pick-up refuses to be collected.
TEST_F(HealingTest, APickupIsTakenOnlyByAHurtHeroAndHealsUpToTheFullHealth) {
    GameObject* templateObject = GameObject::Create("HealthPickup");
    templateObject->SetActive(false);
    auto* pickupTemplate = templateObject->AddComponent<HealthResource>();
    pickupTemplate->SetType(scene::FakeResourceType::Health);
    pickupTemplate->SetResourceBehaviour(templateObject->AddComponent<economy::DropDownResourceBehaviour>());
    GameObject::Create("Fakes")->AddComponent<scene::FakeResourceFactory>()->SetTemplates({pickupTemplate});
    auto* grabber = GameObject::Create("Grabber")->AddComponent<Grabber>();

    struct Case {
        float health;
        bool collectable;
        float after;
    };
    for (const Case c : {Case{100, false, 100}, Case{90, true, 100}, Case{50, true, 75}}) {
        SCOPED_TRACE(c.health);
        health->SetValue(c.health);
        // Each row takes a fresh pick-up and destroys it at the end, so no row sees the state of
        // the one before.
        HealthResource* pickup = HealthResource::Create({0, 0, 1});
        ASSERT_NE(pickup, nullptr);
        // This call alone does not make a pick-up collectable: with the hero at full health
        // IsReadyToCollect still answers false after it.
        pickup->SetReadyToCollect();
        EXPECT_EQ(pickup->IsReadyToCollect(), c.collectable);
        if (c.collectable) {
            pickup->Collect(*grabber);
            // The heal arrives with the pick-up, so its flight to the grabber needs time before
            // the health is read.
            RunFor(0.5f);
        }
        EXPECT_FLOAT_EQ(health->Value(), c.after);
        pickup->Destroy();
    }
}

// The waits bracket the timer: 1.5 seconds in the zone is too short to heal, and 0.6 more is
// enough. Had the first stay of 1.5 seconds counted, the second would have healed before its check
// at 1.5.
TEST_F(HealingTest, AFountainHealsAHurtHeroAfterItsTimerAndLeavingLosesTheProgress) {
    HealingFountain* fountain = MakeFountain({0, 0, 0});
    ASSERT_NE(fountain->Timer(), nullptr);
    MoveHero({0, 0, 0});
    // Longer than the timer takes, so a timer that ran for a healthy hero would have marked the
    // fountain used by now.
    RunFor(3);
    EXPECT_FALSE(fountain->Timer()->IsShown()) << "a healthy hero sees no timer";
    EXPECT_FALSE(fountain->Used());

    // The hero is hurt while already inside. The timer has to start from the change of health, as
    // no new entry happens.
    health->SetValue(40);
    RunFor(1.5f);
    EXPECT_TRUE(fountain->Timer()->IsShown());
    MoveHero({20, 0, 0});
    EXPECT_FALSE(fountain->Timer()->IsShown());
    // Together with the 1.5 seconds before, this passes the timer's length, so a heal that went on
    // after the exit would show.
    RunFor(2);
    EXPECT_FLOAT_EQ(health->Value(), 40) << "leaving cancels the heal";

    MoveHero({0, 0, 0});
    RunFor(1.5f);
    EXPECT_FLOAT_EQ(health->Value(), 40) << "a return starts the timer from 0";
    RunFor(0.6f);
    EXPECT_FLOAT_EQ(health->Value(), 100);
    EXPECT_TRUE(fountain->Used());
    // The use is also recorded on the location, not just on the fountain itself.
    EXPECT_TRUE(session::Location::Instance()->HealingFountainUsed());

    // The hero still stands inside and is hurt again, which is the very situation that started the
    // timer before.
    health->SetValue(10);
    RunFor(3);
    EXPECT_FLOAT_EQ(health->Value(), 10) << "a used fountain never heals again";
}

// UseRewarderVideo answers false until the free heal has been spent and true from then on. The
// same steps, a hurt hero walking in and waiting, therefore end differently at the two fountains.
TEST_F(HealingTest, WithAdsTheFirstFountainIsFreeAndLaterOnesHealForAWatchedVideo) {
    // Applied before any fountain exists, so both are built under these settings.
    Configure(R"({"_healingFountainForVideo": true, "_firstHealingFountainForFree": true})");
    GameObject* buttonTemplate = GameObject::Create("HealButton");
    buttonTemplate->SetActive(false);
    auto* module = buttonTemplate->AddComponent<session::travel::TicketRewardedVideoButtonModule>();
    auto* button = buttonTemplate->AddComponent<HealingFountainButton>();
    button->SetTicketModule(module);
    GameObject::Create("HealButtons")->AddComponent<HealingFountainButtonFactory>()->SetTemplate(button);

    EXPECT_FALSE(HealingFountain::UseRewarderVideo());
    HealingFountain* first = MakeFountain({0, 0, 0});
    health->SetValue(50);
    MoveHero({0, 0, 0});
    RunFor(2.2f);
    EXPECT_FLOAT_EQ(health->Value(), 100) << "the first fountain heals by its timer";
    EXPECT_EQ(first->Button(), nullptr);
    EXPECT_TRUE(HealingFountain::UseRewarderVideo());

    // The centres are 10 units apart and each radius is 2, so the hero can never be in both
    // fountains at once.
    HealingFountain* second = MakeFountain({10, 0, 0});
    health->SetValue(50);
    MoveHero({10, 0, 0});
    // The first fountain healed within 2.2 seconds, so 3 seconds without a heal shows that no
    // timer is at work here.
    RunFor(3);
    EXPECT_FLOAT_EQ(health->Value(), 50) << "a later fountain waits for its button";
    HealingFountainButton* shown = second->Button();
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->TicketModule(), nullptr);
    EXPECT_EQ(shown->TicketModule()->AdsPlacement(), "ad_rewarded_healing_fountain_button");
    EXPECT_EQ(shown->TicketModule()->TicketPlacement(), "HealingFountain");
    // The test plays the video's outcome by raising the event itself. Only the second argument
    // differs between the two calls, and it decides whether the heal is paid. A skipped video
    // leaves the button in place, so the second call can still reach it.
    shown->TicketModule()->TicketAdUseCompleted.Invoke(false, false);
    EXPECT_FLOAT_EQ(health->Value(), 50) << "a skipped video pays nothing";
    shown->TicketModule()->TicketAdUseCompleted.Invoke(false, true);
    EXPECT_FLOAT_EQ(health->Value(), 100);
    EXPECT_TRUE(second->Used());
    EXPECT_EQ(second->Button(), nullptr);
}

// The zone has no timer: the two frames inside MoveHero are enough for the heal. Its state object
// goes dark together with the zone.
TEST_F(HealingTest, ARestoreZoneHealsToFullOnceAndThenStaysInert) {
    GameObject* go = GameObject::Create("RestoreZone");
    go->SetActive(false);
    auto* sphere = go->AddComponent<SphereCollider>();
    sphere->SetIsTrigger(true);
    sphere->SetRadius(2);
    GameObject* state = GameObject::Create("Glow");
    state->GetTransform().SetParent(&go->GetTransform());
    auto* zone = go->AddComponent<HealthRestoreZone>();
    zone->SetState(state);
    go->SetActive(true);

    health->SetValue(30);
    MoveHero({0, 0, 0});
    EXPECT_FLOAT_EQ(health->Value(), 100);
    EXPECT_FALSE(zone->Active());
    EXPECT_FALSE(state->ActiveSelf());
    // Leaving and coming back gives the zone a genuine second entry by a hurt hero. Without the
    // exit, the unchanged health would prove nothing.
    MoveHero({20, 0, 0});
    health->SetValue(30);
    MoveHero({0, 0, 0});
    EXPECT_FLOAT_EQ(health->Value(), 30);
}

}  // namespace
}  // namespace wf::creatures
