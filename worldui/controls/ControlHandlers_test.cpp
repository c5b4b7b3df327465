// The world control buttons, the popups anchored to the world and the zones that show them: pop-in and
// pop-out timing, one button per zone, the popup's close routes, the button coming back, the grow skip,
// the animal purchase, the dedicated zones, the settlement buttons and the factory set.
#include "worldui/controls/ControlHandlers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/RemoteConfigUtils.h"
#include "economy/receivers/ReceiverTestSupport.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"
#include "engine/ui/RectTransform.h"
#include "settings/GameSettings.h"

#include "storage/save/SaveFarmMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "ui/prices/PricesTestSupport.h"
#include "ui/rewards/RewardTimers.h"
#include "worldui/controls/AnimalControls.h"
#include "worldui/controls/DedicatedControls.h"
#include "worldui/controls/FactorySet.h"
#include "worldui/controls/MineUpgradeControlHandler.h"

namespace wf::worldui {
namespace {

using settings::UpgradeType;

// The trigger hooks, reached without physics.
class TestUpgradeZone final : public UpgradeControlHandler {
public:
    using UpgradeControlHandler::OnTriggerEnter;
    using UpgradeControlHandler::OnTriggerExit;
};
class TestGrowZone final : public GrowControlHandler {
public:
    using GrowControlHandler::OnTriggerEnter;
    using GrowControlHandler::OnTriggerExit;
};
class TestMineZone final : public MineUpgradeControlHandler {
public:
    using MineUpgradeControlHandler::OnTriggerEnter;
    using MineUpgradeControlHandler::OnTriggerExit;
};
class TestAnimalZone final : public AnimalControlHandler {
public:
    using AnimalControlHandler::OnTriggerEnter;
    using AnimalControlHandler::OnTriggerExit;
};

// The ticket-or-video stand-in, registered so that the pool's copies have one too.
class TestTicketButton final : public ui::testing::FakeTicketButton {};

// A registered save with the built-in designer settings, a HUD with the buttons' and the popup's
// factories (templates built in code), the hero's collector with two colliders, and a joystick.
class ControlsTest : public economy::testing::ReceiverTest {
protected:
    void SetUp() override {
        ReceiverTest::SetUp();
        InstallAds(false);
        hud = GameObject::Create("Hud");
        hud->AddComponent<RectTransform>();
        upgradeButtons =
            MakeFactory<UpgradeControlButtonFactory, UpgradeControlButton>("UpgradeButtons", true);
        growButtons = MakeFactory<GrowControlButtonFactory, GrowControlButton>("GrowButtons", false);
        popups = MakeFactory<UpgradePopupFactory, UpgradePopup>("UpgradePopups", true);
        joystick = GameObject::Create("Joystick")->AddComponent<session::Joystick>();

        // The hero is put together while inactive, so the collector and both colliders are in
        // place before any of them wakes. The single frame at the end lets the scene settle before
        // a test begins.
        GameObject* heroObject = Inactive("Hero");
        hero = heroObject->AddComponent<economy::ResourceCollector>();
        body = heroObject->AddComponent<BoxCollider>();
        feet = heroObject->AddComponent<BoxCollider>();
        heroObject->SetActive(true);
        Frames(1);
    }
    // The time scale is static and one test sets it to 0. Putting it back here covers a test that
    // an ASSERT ended early, which would otherwise leave later tests paused.
    void TearDown() override {
        Time::SetTimeScale(1);
        ReceiverTest::TearDown();
    }

    // A factory under the HUD whose template is an inactive child with a visual root and, when asked, a
    // plain button (the grow button gets the ticket-or-video stand-in instead).
    template <class TFactory, class TProduct>
    TFactory* MakeFactory(const std::string& name, bool withButton) {
        GameObject* object = GameObject::Create(name, &hud->GetTransform());
        object->AddComponent<RectTransform>();
        GameObject* templateObject = GameObject::Create(name + "Template", &object->GetTransform());
        // Switched off before any component is added, so the template does not wake half built.
        // GrowControlButton::Awake, for one, reads the module, which is set further down; the
        // copies made from the template wake with it in place.
        templateObject->SetActive(false);
        templateObject->AddComponent<RectTransform>();
        // The canvas group sits on this child rather than on the product's root, so the pop-in and
        // pop-out scale the face and leave the root's own scale alone.
        GameObject* face = GameObject::Create("Face", &templateObject->GetTransform());
        face->AddComponent<RectTransform>();
        auto* product = templateObject->AddComponent<TProduct>();
        product->SetGroup(face->AddComponent<CanvasGroup>());
        if (withButton) {
            // One plain button serves two roles: the pressed button of a control button, or the
            // close button of an upgrade popup. The branches are if constexpr because a product
            // type lacks the other's setter and the discarded call must not be compiled.
            auto* button = face->AddComponent<ui::NimboButton>();
            if constexpr (std::is_same_v<TProduct, UpgradeControlButton> ||
                          std::is_same_v<TProduct, AnimalControlButton> ||
                          std::is_same_v<TProduct, WorkerControlButton>)
                product->SetButton(button);
            if constexpr (std::is_same_v<TProduct, UpgradePopup>) product->SetCloseButton(button);
        }
        if constexpr (std::is_same_v<TProduct, GrowControlButton>)
            product->SetModule(face->AddComponent<TestTicketButton>());
        auto* factory = object->AddComponent<TFactory>();
        // The animal factory chooses a template by animal type, so it takes a list whose entries
        // carry their key; the other factories used with this helper take a single template.
        if constexpr (std::is_same_v<TProduct, AnimalControlButton>) {
            product->SetType(settings::AIAnimalType::Sheep);
            factory->SetTemplates({Ref<AnimalControlButton>(product)});
        } else {
            factory->SetTemplate(product);
        }
        return factory;
    }

    // The zone is already active when it is returned, so callers set its type, force flag or
    // anchor after it was enabled. That works because a zone reads them at an enter, not at its
    // start.
    template <class TZone>
    TZone* MakeZone() {
        GameObject* object = Inactive("Zone");
        auto* zone = object->AddComponent<TZone>();
        object->SetActive(true);
        return zone;
    }

    // Writes into the shared GameSettings instance, so a table test has to call it again for each
    // case to replace what the case before it set.
    static void Configure(const std::string& json) {
        app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(), json);
    }
    static storage::SaveProductMembers& Products() {
        return *storage::SaveGroup<storage::SaveProductMembers>();
    }
    // Turns seconds into frames at 60 per second: 0.35 gives 21 and 0.05 gives 3. The added 0.5
    // rounds to the nearest frame, so that a float product just below a whole number does not lose
    // one.
    static void Run(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    template <class TFactory>
    static std::size_t Shown(TFactory* factory) {
        return factory->ActiveProducts().size();
    }
    // Submits the button directly with an empty event, so no pointer, camera or raycast is needed.
    // Handlers run before this returns, which is why tests can check the outcome on the next line.
    static void Click(ui::NimboButton* button) {
        BaseEventData data;
        button->OnSubmit(data);
    }

    GameObject* hud = nullptr;
    UpgradeControlButtonFactory* upgradeButtons = nullptr;
    GrowControlButtonFactory* growButtons = nullptr;
    UpgradePopupFactory* popups = nullptr;
    session::Joystick* joystick = nullptr;
    economy::ResourceCollector* hero = nullptr;
    BoxCollider* body = nullptr;
    BoxCollider* feet = nullptr;
};

// Walks one button through show, hide and reuse while switching the time scale. The face pointer
// is taken once and stays good for the whole test, because the second Create hands back the same
// pooled object.
TEST_F(ControlsTest, AButtonPopsInOnGameTimeAndPopsOutOnRealTimeIntoThePool) {
    UpgradeControlButton* button = UpgradeControlButton::Create(nullptr);
    ASSERT_NE(button, nullptr);
    CanvasGroup* face = button->Group();
    Run(0.1f);
    EXPECT_NEAR(face->Alpha(), 0.0f, 1e-4) << "invisible for the first 0.15 s";
    // Brings the total to 0.35 s, just past the 0.30 s at which the pop-in is whole.
    Run(0.25f);
    EXPECT_NEAR(face->Alpha(), 1.0f, 1e-4);
    EXPECT_NEAR(face->GetTransform().LocalScale().x, 1.0f, 1e-4) << "whole at 0.30 s";

    // Paused: the pop-out still runs, and the button goes back to its pool.
    Time::SetTimeScale(0);
    // From here the checks fall at 0.05, 0.10 and 0.20 s of real time: first swollen above scale
    // 1, then still outside the pool, then invisible and returned.
    button->HideAndDestroy();
    EXPECT_TRUE(Tweening::IsTweening(TweenId(button))) << "the pop-out is tagged with the button";
    Run(0.05f);
    EXPECT_GT(face->GetTransform().LocalScale().x, 1.0f) << "InBack swells a little before it shrinks";
    Run(0.05f);
    EXPECT_TRUE(upgradeButtons->Pool().empty()) << "still hiding";
    Run(0.1f);
    EXPECT_NEAR(face->Alpha(), 0.0f, 1e-4);
    ASSERT_EQ(upgradeButtons->Pool().size(), 1u);

    // And the pop-in waits for game time.
    UpgradeControlButton* again = UpgradeControlButton::Create(nullptr);
    EXPECT_EQ(again, button) << "reused from the pool";
    // The time scale is still 0, so half a second of frames, longer than the whole pop-in, must
    // leave the face invisible.
    Run(0.5f);
    EXPECT_NEAR(face->Alpha(), 0.0f, 1e-4) << "the pop-in is on game time";
    Time::SetTimeScale(1);
    Run(0.35f);
    EXPECT_NEAR(face->Alpha(), 1.0f, 1e-4);
}

TEST_F(ControlsTest, AnUpgradeZoneIsAvailableByTypeModeListAndLevel) {
    struct Case {
        const char* name;
        UpgradeType type;  // each case its own, so that no level carries over
        bool newMode;
        bool listed;
        bool forceUse;
        bool raiseLevel;
        bool available;
    };
    // Each refused row fails on one condition alone. The row without a type has the mode, the list
    // and the force flag all on, so that only the check for None can turn it down; the last row is
    // forced and lacks nothing but a level.
    const Case cases[] = {
        {"no type", UpgradeType::None, true, true, true, false, false},
        {"listed in the new mode", UpgradeType::WoodFactoryCapacity, true, true, false, true, true},
        {"old mode", UpgradeType::IronFactoryCapacity, false, true, false, true, false},
        {"not listed", UpgradeType::StoneFactoryCapacity, true, false, false, true, false},
        {"forced in the old mode", UpgradeType::SakuraFactoryCapacity, false, false, true, true, true},
        {"forced at level 0", UpgradeType::BreadFactoryCapacity, false, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives the quoted name of the type, or nothing, so that the array in the JSON below
        // becomes either a one-entry list or an empty one.
        const std::string listed = c.listed ? "\"" + ser::NameOrNumber(c.type) + "\"" : "";
        Configure(std::string(R"({"_upgradeSettings": {"_newFactoryUpgradeMode": )") +
                  (c.newMode ? "true" : "false") + R"(, "_upgradeFactoryTypes": [)" + listed + "]}}");
        if (c.type != UpgradeType::None) {
            // The level lives in the save, not in the zone. A type that began above 0 would make
            // the row at level 0 pass or fail for the wrong reason, so the starting point is
            // asserted.
            ASSERT_EQ(Products().GetLevelInternal(c.type), 0);
        }
        if (c.raiseLevel && c.type != UpgradeType::None) Products().AddLevel(c.type);
        auto* zone = MakeZone<TestUpgradeZone>();
        zone->SetUpgradeType(c.type);
        zone->SetForceUse(c.forceUse);
        zone->OnTriggerEnter(*body);
        EXPECT_EQ(zone->Button() != nullptr, c.available);
        // The inside mark follows availability too: a refused enter returns before setting it, so
        // the zone does not count the hero as inside.
        EXPECT_EQ(zone->IsInteracted(), c.available);
        zone->OnTriggerExit(*body);
        // Lets the button's pop-out end and the button return to its pool before the zone is
        // destroyed and the next case begins.
        Run(0.2f);
        Object::DestroyImmediate(&zone->GetGameObject());
    }
}

TEST_F(ControlsTest, AZoneAtLevelZeroShowsNothingUntilARaisedLevelAndANewEnter) {
    auto* zone = MakeZone<TestUpgradeZone>();
    zone->SetUpgradeType(UpgradeType::StoneFactoryCapacity);
    // Forcing takes the mode and the list out of play, which leaves the level as the one condition
    // that can refuse the zone.
    zone->SetForceUse(true);
    zone->OnTriggerEnter(*body);
    EXPECT_EQ(zone->Button(), nullptr);
    Products().AddLevel(UpgradeType::StoneFactoryCapacity);
    Run(0.5f);
    EXPECT_EQ(Shown(upgradeButtons), 0u) << "nothing is tested again while the hero stays";
    zone->OnTriggerExit(*body);
    // IsAvailable is asked again at this enter and now finds a level above 0. The raise alone did
    // nothing, since no code in the zone listens for it.
    zone->OnTriggerEnter(*body);
    EXPECT_NE(zone->Button(), nullptr);
}

// Starts each test with a zone that is ready to offer its button: level raised, use forced, and an
// anchor of its own. The anchor matters for the popup, which gets the zone's set anchor and does
// not fall back to the zone itself as the button does.
class UpgradeFlowTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        Products().AddLevel(UpgradeType::StoneFactoryCapacity);
        anchor = GameObject::Create("Anchor");
        zone = MakeZone<TestUpgradeZone>();
        zone->SetUpgradeType(UpgradeType::StoneFactoryCapacity);
        zone->SetForceUse(true);
        zone->SetAnchor(&anchor->GetTransform());
    }
    // Enters, presses the button and lets the popup show.
    UpgradePopup* OpenPopup() {
        // Uses EXPECT and a null return because gtest's ASSERT macros work only in functions
        // returning void. Callers assert the result themselves.
        zone->OnTriggerEnter(*body);
        EXPECT_NE(zone->Button(), nullptr);
        if (!zone->Button()) return nullptr;
        Run(0.35f);
        // The first Button is the zone's control button, the second the clickable part on its
        // face. The runs of 0.35 s before and after outlast the button's 0.30 s pop-in and the
        // popup's 0.3 s show, so the popup is returned fully shown.
        Click(zone->Button()->Button());
        Run(0.35f);
        return zone->Popup();
    }

    GameObject* anchor = nullptr;
    TestUpgradeZone* zone = nullptr;
};

// Follows the swap from button to popup, checking that both float over the same anchor object.
TEST_F(UpgradeFlowTest, TwoCollidersMakeOneButtonAndPressingSwapsItForThePopup) {
    zone->OnTriggerEnter(*body);
    // The other collider of the same hero. With a button already held, ShowButton returns without
    // taking a second one from the factory.
    zone->OnTriggerEnter(*feet);
    EXPECT_EQ(Shown(upgradeButtons), 1u);
    EXPECT_EQ(zone->Button()->Anchor(), &anchor->GetTransform());
    Run(0.35f);
    Click(zone->Button()->Button());
    // The zone drops its reference during the click, while the button itself is still fading;
    // hence the run of 0.2 s below before the pool is checked.
    EXPECT_EQ(zone->Button(), nullptr);
    ASSERT_NE(zone->Popup(), nullptr);
    EXPECT_EQ(zone->Popup()->Anchor(), &anchor->GetTransform());
    Run(0.2f);
    EXPECT_EQ(Shown(upgradeButtons), 0u) << "the button hid back into its pool";
    EXPECT_EQ(Shown(popups), 1u);
    EXPECT_TRUE(zone->Popup()->Group()->Interactable()) << "interactable once shown";
}

// Checks what the popup hands to its timed reward. With a base of 100, a step of 20 and a period
// of 3, seven uses hold 7 / 3 = 2 whole periods, so the value is 100 + 2 * 20 = 140.
TEST_F(UpgradeFlowTest, ThePopupsTimedRewardGetsTheUpgradeScreensPlacementsAndTheProgressiveValue) {
    Configure(
        R"({"_upgradeSettings": {"_upgradeScreenMoneyUseProgression": true, "_upgradeScreenMoneyAmount": 100,
        "_upgradeScreenMoneyProgressionStep": 20, "_upgradeScreenMoneyProgressionPeriod": 3}})");
    Products().SetUpgradeScreenMoneyRewardUseCount(7);
    // The reward parts are added to the template before any popup is made, so that the popup taken
    // from the factory is copied with them.
    UpgradePopup* templatePopup = popups->TemplateObject();
    GameObject* face = templatePopup->Group()->gameObject();
    auto* reward = face->AddComponent<ui::TimerRewardedButton>();
    auto* module = face->AddComponent<TestTicketButton>();
    reward->SetViews(module, nullptr, nullptr, nullptr);
    templatePopup->SetRewardButton(reward);
    UpgradePopup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    // Looked up on the popup's own face: the module variable above belongs to the template, which
    // is not the object being shown.
    auto* shown = popup->Group()->gameObject()->GetComponent<TestTicketButton>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->placements.first, "ad_rewarded_timer_upgrade_screen");
    EXPECT_EQ(shown->placements.second, "UpgradeScreen");
    EXPECT_EQ(popup->Group()->gameObject()->GetComponent<ui::TimerRewardedButton>()->MoneyAmount(), 140);
}

// Times the handover from popup to button. The hide lasts 0.2 s and PopupClosed comes at its end,
// so the zone still has no button at 0.1 s and has one at 0.25 s.
TEST_F(UpgradeFlowTest, ClosingThePopupInsideBringsTheButtonBackAfterTheCloseAnimation) {
    UpgradePopup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    Click(popup->CloseButton());
    // Hide switches the group off before starting its tweens, so no time needs to pass for this.
    EXPECT_FALSE(popup->Group()->Interactable());
    Run(0.1f);
    EXPECT_EQ(zone->Button(), nullptr) << "not before the popup has closed";
    Run(0.15f);
    EXPECT_EQ(zone->Popup(), nullptr);
    EXPECT_EQ(Shown(popups), 0u);
    ASSERT_NE(zone->Button(), nullptr);
    // The new button is about 0.05 s old here and still in the invisible first 0.15 s of its
    // pop-in. The next run takes it to about 0.40 s, past the end at 0.30 s.
    EXPECT_NEAR(zone->Button()->Group()->Alpha(), 0.0f, 1e-4);
    Run(0.35f);
    EXPECT_NEAR(zone->Button()->Group()->Alpha(), 1.0f, 1e-4) << "then it pops in";
}

// Leaving must not look like an ordinary close. HidePopup disconnects from PopupClosed before
// hiding, and the exit has already cleared the inside mark, so the end of the fade brings no
// button back.
TEST_F(UpgradeFlowTest, WalkingOutHidesThePopupAndNoButtonReturnsUntilANewEnter) {
    UpgradePopup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    zone->OnTriggerExit(*body);
    // Already null with no frame run: the zone lets go of the popup first, and the popup fades out
    // on its own afterwards.
    EXPECT_EQ(zone->Popup(), nullptr);
    Run(0.3f);
    EXPECT_EQ(Shown(popups), 0u) << "hid in 0.2 s";
    EXPECT_EQ(Shown(upgradeButtons), 0u);
    zone->OnTriggerEnter(*body);
    EXPECT_EQ(Shown(upgradeButtons), 1u);
}

// Covers both kinds of hide. The first half shows that the running hide decides the outcome; the
// second that a hide without destroy raises no close and can be undone by Show.
TEST_F(UpgradeFlowTest, AHideWhileHidingIsIgnoredAndAHideWithoutDestroyKeepsThePopup) {
    UpgradePopup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    int closed = 0;
    EventConnection counting = popup->PopupClosed.Connect([&](UpgradePopup&) { ++closed; });
    // Hide without an argument is a closing hide. It sets the hiding flag, on which the two calls
    // below return at once, so the later false cannot turn this close into a mere fade.
    popup->Hide();
    Run(0.1f);
    // The joystick, the handler or the not-enough reaction while the close button's hide runs: the
    // closing hide still finishes, once.
    popup->Hide();
    popup->Hide(false);
    // With the 0.1 s before it this makes 0.4 s, twice the hide's length, so a second close would
    // have had time to show up in the count.
    Run(0.3f);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(popups->Pool().size(), 1u);

    // Stepping aside for the not-enough reaction leaves it alive, and Show brings it back.
    popup = UpgradePopup::Create(UpgradeType::StoneFactoryCapacity, nullptr);
    // Assigning over the old connection leaves one counter attached. That matters when the factory
    // hands back the very object that was just pooled.
    counting = popup->PopupClosed.Connect([&](UpgradePopup&) { ++closed; });
    Run(0.35f);
    popup->Hide(false);
    Run(0.3f);
    // Still the one close from the first half: the completed hide clears its flag and returns
    // before raising PopupClosed.
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(popup->GetGameObject().ActiveSelf());
    EXPECT_NEAR(popup->Group()->Alpha(), 0.0f, 1e-4);
    // Show works without a new Initialize, because the finished hide already cleared the hiding
    // flag and the popup kept its anchor setting.
    popup->Show();
    Run(0.35f);
    EXPECT_NEAR(popup->Group()->Alpha(), 1.0f, 1e-4);
    EXPECT_TRUE(popup->Group()->Interactable());
}

// Runs a release without a press, then a full press and release. OnEnable clears the pressed flag,
// so the first release finds it false and closes nothing; the second finds it set by the press and
// calls Hide.
TEST_F(UpgradeFlowTest, PressingAndReleasingTheStickClosesThePopupButNotAReleaseOfAnEarlierPress) {
    joystick->PointerDown.Invoke(true);  // held from before the popup
    UpgradePopup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    joystick->PointerDown.Invoke(false);
    // Longer than the 0.2 s hide, so a popup closed by mistake would be gone by the check below.
    Run(0.3f);
    EXPECT_EQ(zone->Popup(), popup) << "a release whose press began before the popup";
    joystick->PointerDown.Invoke(true);
    joystick->PointerDown.Invoke(false);
    Run(0.3f);
    EXPECT_EQ(zone->Popup(), nullptr);
    EXPECT_NE(zone->Button(), nullptr) << "closed while inside: the button is back";
}

// No frame runs between switching off and the checks: OnDisable destroys the held button directly
// instead of using HideAndDestroy, so no tween has to finish on behalf of a zone that is off.
TEST_F(UpgradeFlowTest, SwitchingTheZoneOffReturnsItsButtonAtOnce) {
    zone->OnTriggerEnter(*body);
    ASSERT_EQ(Shown(upgradeButtons), 1u);
    zone->GetGameObject().SetActive(false);
    EXPECT_EQ(upgradeButtons->Pool().size(), 1u) << "no hide animation";
    EXPECT_EQ(zone->Button(), nullptr);
}

TEST_F(ControlsTest, ThePopupsRewardGrowsByAStepPerWholePeriodOfUses) {
    struct Case {
        int period;
        int uses;
        int value;
    };
    // With base 100 and step 20: seven uses at period 3 make two whole periods, giving 140; a
    // period of 0 adds nothing, giving 100; two uses at period 3 complete no period, giving 100
    // again.
    for (const Case& c : {Case{3, 7, 140}, Case{0, 7, 100}, Case{3, 2, 100}}) {
        SCOPED_TRACE(std::to_string(c.period) + " " + std::to_string(c.uses));
        Configure(
            R"({"_upgradeSettings": {"_upgradeScreenMoneyAmount": 100, "_upgradeScreenMoneyProgressionStep": 20,
            "_upgradeScreenMoneyProgressionPeriod": )" +
            std::to_string(c.period) + "}}");
        Products().SetUpgradeScreenMoneyRewardUseCount(c.uses);
        EXPECT_EQ(UpgradePopupRewardValue(), c.value);
    }
}

// ---- the grow skip ----

class GrowSkipTest : public ControlsTest {
protected:
    // A planted plot of five minutes' growth, bound to a zone.
    void SetUp() override {
        ControlsTest::SetUp();
        app::RemoteConfigUtils::ApplyRemoteConfig(
            *settings::GameSettings::Instance(),
            R"({"_resourceEmitterParameters": {"_specialGrowingEmitterSettings": [{"_growingResourceType": "Wood",
                "_totalResourceAmountPerEmitter": 8, "_growingTimeMinutes": 5}]}})");
        site = MakeSite("site", "FarmPlot_WonderTree_01");
        site->GetGameObject().SetActive(true);
        zone = MakeZone<TestGrowZone>();
        // The plot is wired while inactive, since it binds itself to the zone when it starts and
        // needs its purchase, receiver, tree and zone by then.
        GameObject* object = Inactive("Plot");
        auto* purchase = object->AddComponent<economy::UnlockableByResource>();
        purchase->SetReceiver(site);
        auto* tree = Inactive("Tree")->AddComponent<economy::FarmTreeResourceEmitter>();
        tree->SetResourceType(settings::ResourceType::Wood);
        plot = object->AddComponent<economy::FarmGrowEmitter>();
        plot->SetLockingPurchase(purchase);
        plot->SetReceiver(site);
        plot->SetTree(tree);
        plot->SetSkipGrowButtonHandler(zone);
        object->SetActive(true);
        Frames(1);
        // The order counts: the frame before this lets the plot start and bind, the purchase then
        // sets it growing, and the frame after lets that take effect.
        site->ForcePurchase();
        Frames(1);
    }
    // Call this only while the zone holds a button. The cast holds because MakeFactory gives grow
    // buttons a TestTicketButton, which derives from FakeTicketButton.
    ui::testing::FakeTicketButton& Module() {
        return static_cast<ui::testing::FakeTicketButton&>(*zone->Button()->Module());
    }

    economy::testing::TestSite* site = nullptr;
    TestGrowZone* zone = nullptr;
    economy::FarmGrowEmitter* plot = nullptr;
};

TEST_F(GrowSkipTest, TheButtonSkipsTheTimerOnlyForASpentTicketOrAWatchedVideo) {
    ASSERT_EQ(zone->GrowEmitter(), plot) << "the plot bound itself when it started";
    struct Case {
        const char* name;
        bool ticket;
        bool watched;
        bool ready;
    };
    // The order of the cases matters. The closed video leaves the plot growing, which the second
    // case needs in order to be offered a skip at all; the watched video then makes it ready.
    for (const Case& c :
         {Case{"closed video", false, false, false}, Case{"watched video", false, true, true}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(plot->IsSkipTimeAvailable());
        zone->OnTriggerEnter(*body);
        ASSERT_NE(zone->Button(), nullptr);
        EXPECT_EQ(Module().placements.first, "ad_rewarded_skip_emitter_timer");
        EXPECT_EQ(Module().placements.second, "skip_emitter_timer_ticket");
        // Stands for the end of a video. The module's event reaches the button, which raises
        // Processed; the zone then hides the button and passes both flags to the plot's SkipTimer.
        Module().TicketAdUseCompleted.Invoke(c.ticket, c.watched);
        EXPECT_EQ(zone->Button(), nullptr) << "the button hides either way";
        EXPECT_EQ(plot->PlantIsReady(), c.ready);
        Run(0.2f);
        zone->OnTriggerExit(*body);
    }
    // Ready now: a new enter shows nothing.
    zone->OnTriggerEnter(*body);
    EXPECT_EQ(zone->Button(), nullptr);
}

// Takes the route that bypasses the button: the plot is told to skip directly, and the zone learns
// of it through HideButton while the hero is still inside.
TEST_F(GrowSkipTest, APlotThatBecomesReadyHidesTheButton) {
    zone->OnTriggerEnter(*body);
    ASSERT_NE(zone->Button(), nullptr);
    plot->SkipTimer(true, true);  // a ticket spent elsewhere
    EXPECT_EQ(zone->Button(), nullptr);
    Run(0.2f);
    EXPECT_EQ(Shown(growButtons), 0u);
}

// ---- the dedicated zones ----

class TestDedicatedZone final : public DedicatedUpgradeControlHandler {
public:
    using DedicatedUpgradeControlHandler::OnTriggerEnter;
    using DedicatedUpgradeControlHandler::OnTriggerExit;
};
class TestFactoryZone final : public DedicatedFactoryUpgradeControlHandler {
public:
    using DedicatedFactoryUpgradeControlHandler::OnTriggerEnter;
    using DedicatedFactoryUpgradeControlHandler::OnTriggerExit;
};

// Puts the same type and force flag on both zones, so that a row where they differ shows the
// farmer house at work. The test raises no level, so the offers here do not depend on one.
TEST_F(ControlsTest, TheDedicatedZonesAreAvailableByTypeAndModeAndTheFactoryOneOnceTheFarmerHouseIsBought) {
    struct Case {
        const char* name;
        UpgradeType type;
        bool forceUse;
        bool farmerHouse;
        bool building;  // the building's zone
        bool factory;   // the dedicated factory's zone
    };
    const Case cases[] = {
        // The farmer house stays bought from its first case on.
        {"listed, no farmer house", UpgradeType::WoodFactoryCapacity, false, false, true, false},
        {"no type", UpgradeType::None, true, true, false, false},
        {"not listed, not forced", UpgradeType::StoneFactoryCapacity, false, true, false, false},
        {"forced, farmer house bought", UpgradeType::StoneFactoryCapacity, true, true, true, true},
    };
    // Lists the wood type alone; the stone type therefore gets an offer through the force flag or
    // not at all.
    Configure(
        R"({"_upgradeSettings": {"_newFactoryUpgradeMode": true, "_upgradeFactoryTypes": ["WoodFactoryCapacity"]}})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.farmerHouse)
            Products().PurchaseProduct(DedicatedFactoryUpgradeControlHandler::kFarmerHouseProduct, true);
        auto* building = MakeZone<TestDedicatedZone>();
        building->Setup(nullptr, c.type, c.forceUse);
        auto* factory = MakeZone<TestFactoryZone>();
        factory->Setup("Farm_house_bakery", c.type, c.forceUse);
        building->OnTriggerEnter(*body);
        factory->OnTriggerEnter(*body);
        EXPECT_EQ(building->Button() != nullptr, c.building);
        EXPECT_EQ(factory->Button() != nullptr, c.factory);
        // Destroyed without an exit, so that each row starts with two new zones and no hero marked
        // inside.
        Object::DestroyImmediate(&building->GetGameObject());
        Object::DestroyImmediate(&factory->GetGameObject());
    }
}

TEST_F(ControlsTest, AFactoryPopupForAnUnsoldProductClosesAtOnceAndTheButtonComesBack) {
    // This local name hides the fixture's upgrade popup factory, so the count further down is of
    // factory popups.
    auto* popups = MakeFactory<DedicatedFactoryUpgradePopupFactory, DedicatedFactoryUpgradePopup>(
        "FactoryPopups", false);
    Products().PurchaseProduct(DedicatedFactoryUpgradeControlHandler::kFarmerHouseProduct, true);
    auto* zone = MakeZone<TestFactoryZone>();
    // The zone is forced and the farmer house bought, so the button is offered even though no
    // product goes by this name; the trouble shows when the popup is set up.
    zone->Setup("No_such_factory", UpgradeType::StoneFactoryCapacity, true);
    zone->OnTriggerEnter(*body);
    ASSERT_NE(zone->Button(), nullptr);
    Run(0.35f);
    Click(zone->Button()->Button());
    // A popup that closes during its setup does so before the zone can listen for it.
    // PopupControlZone therefore looks whether the new popup is inactive and runs the close step
    // itself, which shows the button again as the hero is inside.
    Run(0.3f);
    EXPECT_EQ(zone->Popup(), nullptr);
    EXPECT_EQ(Shown(popups), 0u);
    EXPECT_NE(zone->Button(), nullptr) << "still inside: the button is back";
}

// A gem mine's zone offers its button only when it names its gem; an exit takes the button away.
TEST_F(ControlsTest, AGemMineZoneOffersItsButtonOnlyWithAGem) {
    for (settings::ResourceType gem : {settings::ResourceType::None, settings::ResourceType::Crystal}) {
        SCOPED_TRACE(ser::NameOrNumber(gem));
        auto* zone = MakeZone<TestMineZone>();
        zone->SetResourceType(gem);
        zone->OnTriggerEnter(*body);
        EXPECT_EQ(zone->Button() != nullptr, gem != settings::ResourceType::None);
        EXPECT_EQ(zone->IsInteracted(), gem != settings::ResourceType::None);
        zone->OnTriggerExit(*body);
        EXPECT_EQ(zone->Button(), nullptr);
        // Gives the hidden button time to reach its pool, so the count after the loop sees none
        // left over from the crystal case.
        Run(0.5f);
    }
    EXPECT_EQ(Shown(upgradeButtons), 0u);
}

// ---- the settlement buttons and the factory set ----

TEST_F(ControlsTest, EachSettlementBuildingGetsItsOwnLookAndTheFactorySetTakesEveryProductBack) {
    GameObject* object = GameObject::Create("SettlementButtons", &hud->GetTransform());
    object->AddComponent<RectTransform>();
    std::vector<Ref<SettlementControlButton>> templates;
    // Two templates for two types; the museum is left out so that a request without a template can
    // be tried below.
    for (SettlementControlType type : {SettlementControlType::Library, SettlementControlType::ResearchLab}) {
        GameObject* templateObject = GameObject::Create(ser::NameOrNumber(type), &object->GetTransform());
        templateObject->SetActive(false);
        auto* product = templateObject->AddComponent<SettlementControlButton>();
        product->SetType(type);
        product->SetGroup(templateObject->AddComponent<CanvasGroup>());
        templates.emplace_back(product);
    }
    auto* factory = object->AddComponent<SettlementControlButtonFactory>();
    factory->SetTemplates(templates);
    auto* set = hud->AddComponent<FactorySet>();

    SettlementControlButton* lab =
        SettlementControlButton::Create(SettlementControlType::ResearchLab, nullptr);
    ASSERT_NE(lab, nullptr);
    EXPECT_EQ(lab->Type(), SettlementControlType::ResearchLab);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // and allows the copy's name to carry a suffix.
    EXPECT_EQ(lab->GetGameObject().Name().rfind("ResearchLab", 0), 0u) << "copied from the lab's template";
    EXPECT_EQ(SettlementControlButton::Create(SettlementControlType::Museum, nullptr), nullptr)
        << "no template for the museum: logged, none made";
    // The result is not needed. It puts a product of a second factory in use, so that returning
    // everything has to reach more than the settlement factory.
    UpgradeControlButton::Create(nullptr);

    // Three from the fixture (upgrade buttons, grow buttons and upgrade popups) and the settlement
    // one made here.
    EXPECT_EQ(set->Factories().size(), 4u) << "the HUD's four factories";
    set->ReturnAllProducts();
    EXPECT_EQ(Shown(factory), 0u);
    EXPECT_EQ(Shown(upgradeButtons), 0u);
    Object::DestroyImmediate(object);
    EXPECT_EQ(set->Factories().size(), 3u) << "a destroyed factory is left out";
    // Called again with one factory destroyed, to show that the set copes with a factory that has
    // gone.
    set->ReturnAllProducts();
}

TEST_F(ControlsTest, AWorkerButtonWithoutAWorkerShowsTheUnemployedIcon) {
    auto* factory = MakeFactory<WorkerControlButtonFactory, WorkerControlButton>("WorkerButtons", true);
    // The icons go on the template as children of its face, so the button taken from the factory
    // has its own pair.
    WorkerControlButton* templateButton = factory->TemplateObject();
    GameObject* face = templateButton->Group()->gameObject();
    GameObject* icon = GameObject::Create("Icon", &face->GetTransform());
    GameObject* unemployed = GameObject::Create("Unemployed", &face->GetTransform());
    templateButton->SetIcons(icon->AddComponent<Image>(), unemployed->AddComponent<Image>());
    // A null handler counts as unemployed: the resource icon goes off, the unemployed one goes on,
    // and no resource is looked up.
    WorkerControlButton* button = WorkerControlButton::Create(nullptr, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->Icon()->GetGameObject().ActiveSelf());
    EXPECT_TRUE(button->UnemployedIcon()->GetGameObject().ActiveSelf());
    int pressed = 0;
    EventConnection counting = button->Processed.Connect([&](WorkerControlButton&) { ++pressed; });
    Click(button->Button());
    EXPECT_EQ(pressed, 1);
}

// ---- the animal purchase ----

// A sheep farm of at most 3 animals at 10 Money each, paid from a bag with 100; its zone, and the popup
// and the button's factories.
class AnimalPurchaseTest : public ControlsTest {
protected:
    // Builds a farm with one price and a limit of three, then the factories and the popup's parts,
    // and binds the zone last. The farm id in the JSON has to match the site's product id, as the
    // settings are found by it.
    void SetUp() override {
        ControlsTest::SetUp();
        Configure(R"({"_farmSettings": {"_farmDescriptors": [{"_type": "Sheep", "_farmId": "Test_sheep_farm",
            "_prices": [{"_type": "Money", "_amount": 10}], "_maxCount": 3}]}})");
        Hold(settings::ResourceType::Money, 100);
        site = MakeSite("Test_sheep_farm", "Test_sheep_farm_storage");
        GameObject* farmObject = Inactive("SheepFarm");
        auto* farm = farmObject->AddComponent<creatures::Farm>();
        farm->Setup(settings::AIAnimalType::Sheep, {}, site, nullptr);
        farmObject->SetActive(true);

        buttons = MakeFactory<AnimalControlButtonFactory, AnimalControlButton>("AnimalButtons", true);
        // Made without the plain button: the popup buys through a resource button module, which is
        // added to the template's face by hand below.
        popups = MakeFactory<AnimalPurchasePopupFactory, AnimalPurchasePopup>("AnimalPopups", false);
        AnimalPurchasePopup* popupTemplate = popups->TemplateObject();
        GameObject& face = *popupTemplate->Group()->gameObject();
        auto* buy = face.AddComponent<ui::ResourceButtonModule>();
        buy->SetButton(face.AddComponent<ui::NimboButton>());
        popupTemplate->SetParts(
            face.AddComponent<Image>(), face.AddComponent<Text>(), nullptr, buy,
            {AnimalPurchasePopup::ViewSet{settings::AIAnimalType::Sheep, nullptr, "sheep_key"}});
        zone = MakeZone<TestAnimalZone>();
        zone->SetFarm(farm, settings::AIAnimalType::Sheep);
    }
    static void Hold(settings::ResourceType type, int amount) {
        auto storage = storage::SaveGroup<storage::SaveStorageMembers>();
        storage->AddResource("PlayerStorage", type, amount, "test", true);
    }
    static int Animals() {
        return storage::SaveGroup<storage::SaveFarmMembers>()->GetAnimalCount("Test_sheep_farm");
    }
    static void SetAnimals(int count) {
        storage::SaveGroup<storage::SaveFarmMembers>()->SetAnimalCount("Test_sheep_farm", count);
    }
    void Enter() { zone->OnTriggerEnter(*body); }

    economy::testing::TestSite* site = nullptr;
    AnimalControlButtonFactory* buttons = nullptr;
    AnimalPurchasePopupFactory* popups = nullptr;
    TestAnimalZone* zone = nullptr;
};

TEST_F(AnimalPurchaseTest, BuyingTheLastAnimalClosesThePopupAndNoButtonReturnsWhileTheFarmIsFull) {
    // One short of the limit of 3, so a single purchase fills the farm.
    SetAnimals(2);
    Enter();
    ASSERT_NE(zone->Button(), nullptr);
    Run(0.35f);
    Click(zone->Button()->Button());
    AnimalPurchasePopup* popup = zone->Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Counter()->GetText(), "2 / 3");
    EXPECT_EQ(popup->Price().Amount(), 10);
    EXPECT_EQ(popup->BuyButton()->Placement(), "Sheep");
    Run(0.35f);
    Click(popup->BuyButton()->Button());
    // The count and its text change during the click, while the popup is still open; closing takes
    // the run further down.
    EXPECT_EQ(Animals(), 3);
    EXPECT_EQ(popup->Counter()->GetText(), "3 / 3");
    const auto events = Events("farm_factory_upgrade");
    ASSERT_EQ(events.size(), 1u);
    // The event carries the count after the purchase, 3, rather than the 2 it started from.
    EXPECT_EQ(events[0]["eventParam1"], 3);
    EXPECT_EQ(events[0]["eventParam2"], "Test_sheep_farm");
    EXPECT_EQ(events[0]["eventParam3"], "None") << "no upgrade type";
    Run(0.5f);
    EXPECT_EQ(zone->Popup(), nullptr);
    EXPECT_EQ(Shown(popups), 0u);
    EXPECT_EQ(Shown(buttons), 0u) << "full: no button comes back";
    // The hero never left, so the missing button above comes from a refused offer at the popup's
    // close. Leaving and entering again asks once more and is refused too.
    zone->OnTriggerExit(*body);
    Enter();
    EXPECT_EQ(zone->Button(), nullptr);
}

// A farm the designers sell no animals for (no product id, or an id without farm settings) offers no
// button and says why once, however often the hero walks in.
TEST_F(AnimalPurchaseTest, AFarmWithoutAnIdOrSettingsOffersNothingAndSaysWhyOnce) {
    struct Case {
        const char* productId;
        const char* said;
    };
    for (const Case& c : {Case{"", "its farm has no product id"},
                          Case{"Unknown_farm", "no farm settings for 'Unknown_farm'"}}) {
        SCOPED_TRACE(c.said);
        GameObject* farmObject = Inactive("OtherFarm");
        auto* farm = farmObject->AddComponent<creatures::Farm>();
        // An empty id means no site at all: dereferencing the pointer reads its first character,
        // which is the terminator for an empty string.
        farm->Setup(settings::AIAnimalType::Sheep, {},
                    *c.productId ? MakeSite(c.productId, "other") : nullptr, nullptr);
        farmObject->SetActive(true);
        auto* other = MakeZone<TestAnimalZone>();
        other->SetFarm(farm, settings::AIAnimalType::Sheep);
        // Capturing starts after the farm and zone are set up and anew for each case, so the
        // single expected error can come only from the two enters.
        LogCapture log;
        for (int enter = 0; enter < 2; ++enter) {
            other->OnTriggerEnter(*body);
            EXPECT_EQ(other->Button(), nullptr);
            other->OnTriggerExit(*body);
        }
        const std::vector<std::string> errors = log.Messages(LogType::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.said), std::string::npos) << errors[0];
        EXPECT_EQ(Shown(buttons), 0u);
    }
}

}  // namespace
}  // namespace wf::worldui

// Placed outside the namespaces yet still able to name the class, since the unnamed namespace is
// visible throughout this source file.
WF_COMPONENT(wf::worldui::TestTicketButton, "ControlsTestTicketButton");
