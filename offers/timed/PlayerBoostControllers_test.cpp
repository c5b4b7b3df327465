/*
 * Runs the boost controllers, the offer screen's answer and the golden tool stand through
 * simulated frames and checks what they report. The base fixture fixes the durations at 60 s of
 * boost, 120 s of cooldown and 60 s of open offer, and the waits in the tests are chosen around
 * those figures. State that lives for the process is reset before and after each test, and a
 * restart is played by destroying the controllers, resetting that state and building new ones. The
 * stand's fixture adds a stand with a separate model object on top of the same controllers.
 */
#include "offers/timed/PlayerBoostControllers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/RemoteConfigUtils.h"
#include "engine/scene/GameObject.h"
#include "offers/timed/OfferScreen.h"
#include "offers/timed/StaticToolOffer.h"
#include "settings/GameSettings.h"
#include "ui/prices/PricesTestSupport.h"

namespace wf::offers {
namespace {

using settings::UpgradeType;

// A registered save with the built-in designer settings, the offer flags set as the settings record's
// defaults (boosts kept for the process only, cooldowns saved), and the level's two boost controllers.
class PlayerBoostTest : public ui::testing::PricesTest {
protected:
    void SetUp() override {
        PricesTest::SetUp();
        Configure(R"({"_offerSettings": {"_boostTime": 60, "_boostCooldownTime": 120, "_offerTime": 60,
            "_saveBoostActivityTime": false, "_saveBoostCooldownTime": true, "_saveActiveOfferTime": false}})");
        // The process containers outlast a single test, so they are reset before the controllers
        // first read them and again in TearDown. Otherwise one test's boost would still hold back
        // CanCreate in the next.
        NewProcess();
        MakeControllers();
    }
    void TearDown() override {
        NewProcess();
        PricesTest::TearDown();
    }
    static void Configure(const std::string& json) {
        app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(), json);
    }
    static void NewProcess() {
        PlayerBoostController::ResetProcessContainers();
        PlayerActiveBoostController::ResetProcessContainers();
    }
    void MakeControllers() {
        _controllers = GameObject::Create("BoostOffers");
        boosts = _controllers->AddComponent<PlayerBoostController>();
        boosts->SetUseIcon(false);
        active = _controllers->AddComponent<PlayerActiveBoostController>();
    }
    // Leaves the process containers as they are; a test that means a restart has to call
    // NewProcess itself. The pointers are nulled so that a use before MakeControllers fails at
    // once.
    void DestroyControllers() {
        Object::DestroyImmediate(_controllers);
        _controllers = nullptr;
        boosts = nullptr;
        active = nullptr;
    }
    // Every event of the boost controller, in order.
    void Record() {
        // Binds to the controller that exists now, so it has to run after MakeControllers and
        // again for a rebuilt controller. Seconds are cut to whole numbers, which keeps the
        // expected strings free of fractions.
        _recorded.push_back(boosts->OfferCreated.Connect([this](UpgradeType type, float seconds) {
            events.push_back("created " + std::to_string(int(type)) + " " + std::to_string(int(seconds)));
        }));
        _recorded.push_back(boosts->OfferExpired.Connect(
            [this](UpgradeType type) { events.push_back("expired " + std::to_string(int(type))); }));
        _recorded.push_back(boosts->CooldownStarted.Connect([this](UpgradeType type, float seconds) {
            events.push_back("cooldown " + std::to_string(int(type)) + " " + std::to_string(int(seconds)));
        }));
        _recorded.push_back(boosts->CooldownCompleted.Connect(
            [this](UpgradeType type) { events.push_back("completed " + std::to_string(int(type))); }));
    }
    // Counts sixty frames to the second and cuts to whole frames: 61 s become 3660 frames.
    static void Seconds(float seconds) { Frames(int(seconds * 60)); }

    PlayerBoostController* boosts = nullptr;
    PlayerActiveBoostController* active = nullptr;
    std::vector<std::string> events;

private:
    GameObject* _controllers = nullptr;
    std::vector<EventConnection> _recorded;
};

// The events carry the enum's number, so the expected text is built from the enum and does not
// depend on its value.
const std::string Axe = std::to_string(int(UpgradeType::Axe));

TEST_F(PlayerBoostTest, ABoostRunsItsMinuteThenItsCooldownAndNoneCanStartMeanwhile) {
    Record();
    boosts->Create(UpgradeType::Axe, true);
    EXPECT_EQ(events, (std::vector<std::string>{"created " + Axe + " 60"}));
    EXPECT_TRUE(boosts->ToolBoosts().IsToolBoostActive(UpgradeType::Axe));
    EXPECT_FALSE(boosts->ToolBoosts().IsToolBoostActive(UpgradeType::Pickaxe));
    // CanCreate takes no type: one running boost or cooldown makes it false for all tools. It is a
    // question for the caller and does not bind Create, as the tests that start two boosts side by
    // side show.
    EXPECT_FALSE(boosts->CanCreate()) << "a boost of another tool holds back every new one";

    // The two waits add up to 60.2 s, so they fall 0.2 s on either side of the boost's end and a
    // frame of rounding does not matter.
    Seconds(59.8f);
    EXPECT_TRUE(boosts->HasActive(UpgradeType::Axe));
    Seconds(0.4f);
    EXPECT_FALSE(boosts->HasActive(UpgradeType::Axe));
    // The cooldown is announced before the end, as the stand and the tools rely on.
    EXPECT_EQ(events, (std::vector<std::string>{"created " + Axe + " 60", "cooldown " + Axe + " 120",
                                                "expired " + Axe}));
    EXPECT_FALSE(boosts->CanCreate());
    // The cooldown began about 0.2 s ago, so roughly 119.8 of its 120 s are left.
    EXPECT_GT(boosts->GetActiveCooldown(UpgradeType::Axe), 119.0f);

    // Together with the 0.2 s already gone this makes 119.7 s, just inside the cooldown; the next
    // 0.7 s carry it to 120.4 s.
    Seconds(119.5f);
    EXPECT_TRUE(boosts->HasActiveCooldown(UpgradeType::Axe));
    Seconds(0.7f);
    EXPECT_FALSE(boosts->HasActiveCooldown(UpgradeType::Axe));
    EXPECT_EQ(events.back(), "completed " + Axe);
    EXPECT_TRUE(boosts->CanCreate());
}

TEST_F(PlayerBoostTest, RemovingEndsABoostSilentlyAndWithoutACooldown) {
    Record();
    boosts->Create(UpgradeType::Pickaxe, false);
    boosts->Remove(UpgradeType::Pickaxe);
    boosts->Create(UpgradeType::Axe, false);
    boosts->RemoveAllOffers();
    // Waits past the 60 s a boost would have lasted. A removed boost that still ran in secret
    // would by now have added its cooldown and expiry events, and the count below would exceed
    // two.
    Seconds(61);
    EXPECT_TRUE(boosts->CanCreate());
    EXPECT_EQ(events.size(), 2u) << "only the two starts";
}

// With the default flags a restart loses the running boost but keeps the cooldown with its seconds left.
TEST_F(PlayerBoostTest, ARestartLosesTheRunningBoostAndKeepsTheCooldown) {
    boosts->Create(UpgradeType::Pickaxe, false);
    boosts->Create(UpgradeType::Axe, false);
    Seconds(61);  // the pickaxe and the axe cool down
    // Starts although the pickaxe's own cooldown is running, which gives the restart both a live
    // boost to lose and an axe cooldown to keep.
    boosts->Create(UpgradeType::Pickaxe, false);
    Seconds(10);
    // About 109 s: 120 less the 1 s past the boost's end and the 10 s just waited. The check above
    // 100 makes sure the later comparison is not between two zeros.
    const float cooldownLeft = boosts->GetActiveCooldown(UpgradeType::Axe);
    ASSERT_GT(cooldownLeft, 100.0f);

    // The order copies a real restart: the old controllers go while their containers still exist,
    // then the process state is dropped, then new controllers read what the save kept.
    DestroyControllers();
    NewProcess();
    MakeControllers();
    EXPECT_FALSE(boosts->HasActive(UpgradeType::Pickaxe));
    EXPECT_FLOAT_EQ(boosts->GetActiveCooldown(UpgradeType::Axe), cooldownLeft);
}

TEST_F(PlayerBoostTest, AnOpenBoostOfferIsTakenIntoABoostOrLapsesWithoutOne) {
    active->CreateOffer(UpgradeType::Axe);
    EXPECT_TRUE(active->HasActive(UpgradeType::Axe));
    Seconds(61);
    EXPECT_FALSE(active->HasActive());
    EXPECT_TRUE(boosts->CanCreate()) << "a lapsed offer starts nothing";

    active->ApplyOfferBonus(UpgradeType::Pickaxe, true);  // taken without an open offer
    EXPECT_TRUE(boosts->HasActive(UpgradeType::Pickaxe));
    EXPECT_FALSE(active->HasActive(UpgradeType::Pickaxe));
}

// ---- the offer screen's answer ----

TEST_F(PlayerBoostTest, TheOfferScreensAnswerStartsTheBoostOrLeavesTheOfferOpen) {
    auto* screens = GameObject::Create("Offers")->AddComponent<OfferScreenConroller>();
    // A refusal opens the offer, and the later acceptance turns that same offer into a boost and
    // closes it, so the two answers have to come in this order.
    screens->OnOfferScreenAnswered(UpgradeType::Axe, false);
    EXPECT_TRUE(active->HasActive(UpgradeType::Axe));
    EXPECT_FALSE(boosts->HasActive());
    screens->OnOfferScreenAnswered(UpgradeType::Axe, true);
    EXPECT_TRUE(boosts->HasActive(UpgradeType::Axe));
    EXPECT_FALSE(active->HasActive(UpgradeType::Axe));
}

// Unlike StaticToolOfferPopup::TextKeys, which turns down a tool without golden texts, TitleKey
// falls back to the axe's key. The shovel stands for such a tool in both tests.
TEST(OfferScreenTest, ThePickaxesTitleIsForBothPickaxesAndTheAxesForEveryOtherTool) {
    const struct {
        UpgradeType type;
        const char* key;
    } cases[] = {{UpgradeType::Axe, "golden_axe_name_key"},
                 {UpgradeType::NewAxe, "golden_axe_name_key"},
                 {UpgradeType::Pickaxe, "golden_pickaxe_name_key"},
                 {UpgradeType::NewPickaxe, "golden_pickaxe_name_key"},
                 {UpgradeType::Shovel, "golden_axe_name_key"}};
    for (const auto& c : cases) EXPECT_STREQ(OfferScreen::TitleKey(c.type), c.key) << int(c.type);
}

// ---- the golden tool stand ----

class StaticToolOfferTest : public PlayerBoostTest {
protected:
    StaticToolOffer* MakeStand(UpgradeType type) {
        GameObject* object = GameObject::Create("Stand");
        // Kept inactive while it is put together, because the stand's Start reads the upgrade type
        // and the view to switch the model and to decide whether it shows.
        object->SetActive(false);
        GameObject* model = GameObject::Create("Model");
        // The model needs an object of its own: the view hides by deactivating the object it sits
        // on, and on the stand's object that would switch off the trigger too.
        model->GetTransform().SetParent(&object->GetTransform(), false);
        auto* stand = object->AddComponent<StaticToolOffer>();
        stand->SetUpgradeType(type);
        stand->SetView(model->AddComponent<StaticToolOfferView>());
        object->SetActive(true);
        Frames(1);  // its set-up runs once the level's objects all exist
        return stand;
    }
    static bool ModelShown(StaticToolOffer& stand) { return stand.View()->GetGameObject().ActiveSelf(); }
};

TEST_F(StaticToolOfferTest, TheModelHidesThroughTheStandsOwnBoostAndCooldownOnly) {
    StaticToolOffer* stand = MakeStand(UpgradeType::Axe);
    EXPECT_TRUE(ModelShown(*stand));
    boosts->Create(UpgradeType::Pickaxe, false);
    EXPECT_TRUE(ModelShown(*stand)) << "another tool's boost";

    // Takes the offer directly, past the trigger and the popup. No popup is open, so the HidePopup
    // at its end has nothing to do.
    stand->GetOffer();
    EXPECT_TRUE(boosts->HasActive(UpgradeType::Axe)) << "beside the running pickaxe boost";
    EXPECT_FALSE(ModelShown(*stand));
    // One second into the cooldown. The 121 s that follow outlast the 119 s still left of it.
    Seconds(61);
    EXPECT_FALSE(ModelShown(*stand)) << "its cooldown";
    Seconds(121);
    EXPECT_TRUE(ModelShown(*stand));

    // A stand set up during its tool's cooldown starts hidden.
    stand->GetOffer();
    // Past the 60 s boost and inside the 120 s cooldown, so the new stand can be hidden just by
    // the cooldown it reads at Start; the event that hid the first stand came before it existed.
    Seconds(61);
    EXPECT_FALSE(ModelShown(*MakeStand(UpgradeType::Axe)));
}

TEST_F(StaticToolOfferTest, StandsAreSwitchedOffByTheSettings) {
    // Set before the stand is made, since the flag is read once, in Start.
    Configure(R"({"_offerSettings": {"_disableStaticOffers": true}})");
    StaticToolOffer* stand = MakeStand(UpgradeType::Axe);
    EXPECT_FALSE(stand->GetGameObject().ActiveSelf());
}

TEST_F(StaticToolOfferTest, ThePopupsTextsFollowTheToolAndItsMinutesTheBoostTime) {
    const struct {
        UpgradeType type;
        bool golden;
        const char* title;
        const char* description;
    } cases[] = {{UpgradeType::Axe, true, "golden_axe_name_key", "golden_axe_info_key"},
                 {UpgradeType::NewAxe, true, "golden_axe_name_key", "golden_axe_info_key"},
                 {UpgradeType::Pickaxe, true, "golden_pickaxe_name_key", "golden_pickaxe_info_key"},
                 {UpgradeType::NewPickaxe, true, "golden_pickaxe_name_key", "golden_pickaxe_info_key"},
                 {UpgradeType::Shovel, false, "", ""}};
    for (const auto& c : cases) {
        // Declared inside the loop so that each case begins empty. TextKeys leaves both strings
        // untouched when it returns false, and the shovel's empty expectations rest on that.
        std::string title;
        std::string description;
        EXPECT_EQ(StaticToolOfferPopup::TextKeys(c.type, title, description), c.golden) << int(c.type);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(description, c.description);
    }
    // 90 s are 1.5 minutes, which are cut to 1 and not rounded up.
    Configure(R"({"_offerSettings": {"_boostTime": 90}})");
    EXPECT_EQ(StaticToolOfferPopup::BoostMinutes(), 1);
}

}  // namespace
}  // namespace wf::offers
