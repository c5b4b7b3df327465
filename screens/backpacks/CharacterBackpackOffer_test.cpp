/*
 * Drives the backpack offer and its two timed-offer controllers through simulated frames and
 * checks what the player's save, the analytics file and the HUD show afterwards. A test feeds a
 * rotation into the settings, builds a level, lets frames pass, then reports a popup result or
 * accepts a timed offer directly, without opening a popup. Sixty frames stand for one second, so
 * waits are written as 60 times the seconds. The controllers keep state in process-wide
 * containers, which the fixture clears before and after a test. Most expectations depend on
 * earlier steps of the same test, so the order of calls matters.
 */
#include "screens/backpacks/CharacterBackpackOffer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/core/RemoteConfigUtils.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "nlohmann/json.hpp"
#include "platform/corvkit/CorvKit.h"
#include "screens/backpacks/CharacterBackpackOfferControllers.h"
#include "session/location/HeroLevelTestSupport.h"
#include "session/markers/TimerIcons.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveBackpackMembers.h"
#include "storage/save/SaveGroups.h"
#include "ui/prices/PricesTestSupport.h"

namespace wf::screens {
namespace {

// A level whose hero spawns, and a backpack offer in it over the ads rotation given.
class CharacterBackpackOfferTest : public ui::testing::PricesTest {
protected:
    // The argument is spliced in as raw JSON text, so it has to be a complete array such as
    // ["bagA"] or []; the two braces appended after it close _backpackSettings and the root
    // object. The tests rely on the other numbers here: a 120 s cooldown, a first step of 5 places
    // and a second of 10.
    void SetUpRotation(const std::string& adsOrder) {
        app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(),
                                                  R"({"_backpackSettings": {
            "_backpacks": [{"_id": "bag_home", "_capacityBonus": 1}, {"_id": "bagA", "_capacityBonus": 3},
                           {"_id": "bagB", "_capacityBonus": 4}],
            "_defaultBackpack": "bag_home", "_cooldownTime": 120,
            "_extendedCapacityLevels": [{"_level": 0, "_capacity": 5}, {"_level": 1, "_capacity": 10}],
            "_adsOrder": )" + adsOrder + "}}");
    }
    // Returns the offer already switched on; the caller still has to run frames before its state
    // is worth checking. The rotation should be applied first, as every test here does, because
    // the offer starts against the settings in force.
    CharacterBackpackOffer* BuildLevel() {
        Scene* scene = SceneManager::CreateScene("Isle");
        SceneManager::SetActiveScene(scene);
        session::testing::BuildHeroLevel(*scene);
        GameObject* offerObject = GameObject::Create("BackpackOffer");
        GameObject* root = GameObject::Create("Root");
        root->GetTransform().SetParent(&offerObject->GetTransform(), false);
        // The object is off while the component is added and given its parts, so when it is
        // switched on the offer already has its root.
        offerObject->SetActive(false);
        auto* offer = offerObject->AddComponent<CharacterBackpackOffer>();
        offer->SetParts(nullptr, root);
        offerObject->SetActive(true);
        return offer;
    }
    void SetUp() override {
        PricesTest::SetUp();
        ResetProcessContainers();
    }
    void TearDown() override {
        ResetProcessContainers();
        PricesTest::TearDown();
    }
    // The containers are static and outlive the controllers' objects. Without this an offer or
    // cooldown left by one test would still count in the next, where HasActiveOffer is expected to
    // start out false.
    static void ResetProcessContainers() {
        CharacterBackpackOfferController::ResetProcessContainers();
        CharacterBackpackActiveOfferController::ResetProcessContainers();
    }
    // The level's two timed-offer controllers.
    static std::pair<CharacterBackpackOfferController*, CharacterBackpackActiveOfferController*>
    Controllers() {
        // Both controllers sit on one object, and the braced list is evaluated left to right, so
        // the offer controller is added before the one for accepted offers.
        GameObject* object = GameObject::Create("BackpackOffers");
        return {object->AddComponent<CharacterBackpackOfferController>(),
                object->AddComponent<CharacterBackpackActiveOfferController>()};
    }
    // The parameters of the analytics events tracked under the name.
    static std::vector<nlohmann::json> Events(const std::string& name) {
        // Reads the whole file again on each call and returns the matches in file order. A file
        // that cannot be opened gives an empty list, which then fails the comparison in the test
        // instead of throwing.
        std::vector<nlohmann::json> events;
        std::ifstream file(platform::CorvKit::AnalyticsFilePath());
        for (std::string line; std::getline(file, line);) {
            // With exceptions turned off, a line that does not parse becomes a discarded value.
            // The is_object test must come first: it drops such lines, and value() throws on
            // anything but an object. A matching call needs a "params" key, since operator[] on a
            // const json does not add one.
            const nlohmann::json call = nlohmann::json::parse(line, nullptr, false);
            if (call.is_object() && call.value("call", "") == "trackEvent" && call.value("name", "") == name)
                events.push_back(call["params"]);
        }
        return events;
    }
    static std::shared_ptr<storage::SaveBackpackMembers> Bags() {
        return storage::SaveGroup<storage::SaveBackpackMembers>();
    }
};

// Reports two results for the same offer: a closed popup, which must change nothing, then a
// purchase, whose effects on ownership, capacity, rotation and worn backpack are checked before
// another frame runs.
TEST_F(CharacterBackpackOfferTest, TakingTheOfferGivesTheBackpackTheNextStepAndShowsTheNextAfterTheCooldown) {
    SetUpRotation(R"(["bagA", "bagB"])");
    CharacterBackpackOffer* offer = BuildLevel();
    Frames(10);
    ASSERT_TRUE(offer->BackpackActive());
    EXPECT_EQ(offer->BackpackId(), "bagA");
    EXPECT_TRUE(Bags()->IsBackpackSeen("bagA"));
    // The space already earned is kept as a baseline, so the later check measures just what the
    // take adds: the level 0 step of 5.
    const int earned = Bags()->PlayerBackpackEarnSpace();

    offer->OnPopupResult(PurchaseScreenResult::None);  // closed: nothing taken
    EXPECT_FALSE(Bags()->IsBackpackOwned("bagA"));
    EXPECT_TRUE(offer->BackpackActive());

    offer->OnPopupResult(PurchaseScreenResult::Purchased);
    EXPECT_TRUE(Bags()->IsBackpackOwned("bagA"));
    EXPECT_EQ(Bags()->PlayerBackpackCapacityBonusAdsCount(), 1);
    EXPECT_EQ(Bags()->PlayerBackpackEarnSpace(), earned + 5);
    // The rotation moves on in the save at once, although the offer itself stays hidden until the
    // cooldown is over.
    EXPECT_EQ(*Bags()->CurrentAdsOfferBackpack(), "bagB");
    EXPECT_EQ(Bags()->GetActivePlayerBackpack(), "bagA");
    EXPECT_EQ(Events("backpack_was_changed"),
              (std::vector<nlohmann::json>{
                  {{"eventParam1", 1}, {"eventParam2", "bag_home"}, {"eventParam3", "bagA"}}}))
        << "worn at once, sent as automatic";

    // Hidden through the cooldown, then the rotation's next backpack.
    Frames(2);
    EXPECT_FALSE(offer->BackpackActive());
    // With the 2 frames before it this makes 7142 frames, about 119.03 s, still short of the 120 s
    // cooldown. The next 120 frames bring it to about 121.03 s, so the two checks enclose the
    // moment the offer returns.
    Frames(60 * 119);
    EXPECT_FALSE(offer->BackpackActive());
    Frames(60 * 2);
    EXPECT_TRUE(offer->BackpackActive());
    EXPECT_EQ(offer->BackpackId(), "bagB");
}

// With one backpack in the rotation it returns after every cooldown; each take still adds the next step,
// and taking it again, already owned, leaves the worn backpack alone.
TEST_F(CharacterBackpackOfferTest, OneBackpackInTheRotationStillAddsTheNextStepOnEachTake) {
    SetUpRotation(R"(["bagA"])");
    CharacterBackpackOffer* offer = BuildLevel();
    Frames(10);
    const int earned = Bags()->PlayerBackpackEarnSpace();
    offer->OnPopupResult(PurchaseScreenResult::Purchased);
    // Puts the default backpack back on, so that a second take which wrongly changed the worn
    // backpack would show up in the last check of this block.
    Bags()->SetActivePlayerBackpack("bag_home");
    // 121 s, one second more than the configured cooldown.
    Frames(60 * 121);
    ASSERT_TRUE(offer->BackpackActive());
    EXPECT_EQ(offer->BackpackId(), "bagA");
    offer->OnPopupResult(PurchaseScreenResult::Purchased);
    EXPECT_EQ(Bags()->PlayerBackpackCapacityBonusAdsCount(), 2);
    // The first take adds the level 0 step and the second the level 1 step, 5 + 10 = 15 over the
    // baseline.
    EXPECT_EQ(Bags()->PlayerBackpackEarnSpace(), earned + 5 + 10);
    EXPECT_EQ(Bags()->GetActivePlayerBackpack(), "bag_home");

    // Switching the object off and on again skips the cooldown.
    offer->GetGameObject().SetActive(false);
    offer->GetGameObject().SetActive(true);
    // Two frames are far less than the 120 s cooldown the second take would otherwise impose, so
    // the offer can be back only because the switch restarted it.
    Frames(2);
    EXPECT_TRUE(offer->BackpackActive());
}

// BuildLevel leaves the object switched on, so finding it off afterwards shows that the offer
// turned its own object off rather than merely hiding its content.
TEST_F(CharacterBackpackOfferTest, AnEmptyRotationSwitchesTheOfferOff) {
    SetUpRotation("[]");
    CharacterBackpackOffer* offer = BuildLevel();
    Frames(10);
    EXPECT_FALSE(offer->GetGameObject().ActiveSelf());
}

// An accepted timed offer, a running one and the cooldown after it each keep the world offer shut; once
// the cooldown is over it may open again. The countdowns run on game time.
TEST_F(CharacterBackpackOfferTest, TimedOffersAndTheirCooldownKeepTheWorldOfferShut) {
    SetUpRotation(R"(["bagA"])");
    CharacterBackpackOffer* offer = BuildLevel();
    auto [offers, accepted] = Controllers();
    Frames(10);
    // The starting point: with no timed offer accepted, running or cooling down, nothing holds the
    // world offer back.
    EXPECT_FALSE(offer->HasActiveOffer());

    const BackpackOfferId bagB{"bagB"};
    accepted->CreateOffer(bagB);
    EXPECT_TRUE(offer->HasActiveOffer()) << "accepted";
    std::vector<BackpackOfferId> created, expired;
    offers->OfferCreated.Subscribe([&](BackpackOfferId id, float) { created.push_back(id); });
    offers->OfferExpired.Subscribe([&](BackpackOfferId id) { expired.push_back(id); });
    // Applying the bonus hands the offer over: it leaves the accepted controller and is created in
    // the other one, which is why the OfferCreated listener has to be subscribed before this call.
    accepted->ApplyOfferBonus(bagB, true);
    EXPECT_FALSE(accepted->HasActive());
    EXPECT_EQ(created, std::vector<BackpackOfferId>{bagB});
    // Read before any frame runs, so the full 60 s are still there.
    EXPECT_FLOAT_EQ(offers->GetOfferTime(bagB), 60.0f);
    EXPECT_TRUE(offer->HasActiveOffer()) << "running";

    // The offer runs out at 60 s, leaving about one second of cooldown behind at these checks. The
    // 121 s that follow put the cooldown at about 122 s.
    Frames(60 * 61);
    EXPECT_EQ(expired, std::vector<BackpackOfferId>{bagB});
    EXPECT_FALSE(offers->HasActive());
    EXPECT_TRUE(offers->HasActiveCooldown(bagB));
    EXPECT_TRUE(offer->HasActiveOffer()) << "cooling down";

    Frames(60 * 121);
    EXPECT_TRUE(offers->CanCreate());
    EXPECT_FALSE(offer->HasActiveOffer());
}

// A running offer shows the backpack's timer icon on the HUD; an offer made without one, or by a
// controller that uses none, shows nothing; clearing the offers takes the icon down.
TEST_F(CharacterBackpackOfferTest, ARunningOfferCountsDownOnTheHudsBackpackTimerIcon) {
    SetUpRotation(R"(["bagA"])");
    BuildLevel();
    GameObject* hud = GameObject::Create("TimerIcons");
    hud->AddComponent<RectTransform>();
    auto* factory = hud->AddComponent<session::TimerIconFactory>();
    GameObject* templateObject = GameObject::Create("BackpackTimerIcon", &hud->GetTransform());
    // The template is switched off before its components are added; it serves as the pattern for
    // the factory and is not itself the icon under test.
    templateObject->SetActive(false);
    templateObject->AddComponent<RectTransform>();
    auto* templateIcon = templateObject->AddComponent<session::TimerIcon>();
    templateIcon->SetType(session::TimerIconType::Backpack);
    templateIcon->Setup(templateObject->AddComponent<CanvasGroup>(), nullptr,
                        templateObject->AddComponent<session::TimerRing>(), true);
    factory->SetTemplates({Ref<session::TimerIcon>(templateIcon)});
    auto [offers, accepted] = Controllers();

    // The second argument says whether an icon is wanted. The offer is removed again below so that
    // the icon checked next can come from the accepted offer alone.
    offers->Create({"bagA"}, false);
    EXPECT_EQ(offers->LastTimerIcon(), nullptr) << "asked for no icon";
    offers->RemoveAllOffers();

    accepted->CreateOffer({"bagB"});
    accepted->ApplyOfferBonus({"bagB"}, true);
    session::TimerIcon* icon = offers->LastTimerIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Type(), session::TimerIconType::Backpack);
    // One second of frames takes the icon from 60 to about 59; the 0.1 tolerance leaves room for
    // roughly six frames either way.
    Frames(60);
    EXPECT_NEAR(icon->CurrentTime(), 59.0f, 0.1f) << "counts the offer's 60 s down";
    EXPECT_EQ(factory->ActiveProducts().size(), 1u);

    offers->RemoveAllOffers();
    EXPECT_EQ(offers->LastTimerIcon(), nullptr);
    // The controller lets go of the icon at once, but the factory's list is checked after a
    // further second, which gives the icon time to be returned.
    Frames(60);
    EXPECT_TRUE(factory->ActiveProducts().empty()) << "the icon went back to its factory";

    offers->SetUseIcon(false);
    // Asks for an icon on purpose, so that the missing one can be put down to SetUseIcon(false)
    // and not to the argument.
    offers->Create({"bagA"}, true);
    EXPECT_EQ(offers->LastTimerIcon(), nullptr) << "the controller uses no icons";
}

// The hero wears the backpack of a running offer and, once it runs out, the last one the player owns.
TEST_F(CharacterBackpackOfferTest, TheHeroWearsTheOfferedBackpackWhileItsOfferRuns) {
    SetUpRotation(R"(["bagA"])");
    // The controllers exist before the level is built here, unlike in the tests above.
    auto [offers, accepted] = Controllers();
    BuildLevel();
    Frames(10);
    const std::string owned = Bags()->LastOwnedBackpack();
    // If the player already owned "bagB" last, wearing it during the offer and falling back
    // afterwards would look the same and the test would prove nothing.
    ASSERT_NE(owned, "bagB");

    accepted->CreateOffer({"bagB"});
    accepted->ApplyOfferBonus({"bagB"}, false);
    EXPECT_EQ(Bags()->GetActivePlayerBackpack(), "bagB");
    EXPECT_EQ(Bags()->LastOwnedBackpack(), owned) << "an offered backpack is not owned";
    // 61 s outlast the 60 s offer, so the worn backpack must have fallen back to the owned one.
    Frames(60 * 61);
    EXPECT_EQ(Bags()->GetActivePlayerBackpack(), owned) << "the offer ran out";
}

}  // namespace
}  // namespace wf::screens
