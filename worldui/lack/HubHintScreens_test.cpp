/*
 * Drives the glyphs and ascension spheres hint screens through the test screen fixture, then
 * checks the place lookup on objects built by hand. The screen tests share one path: show a screen
 * with a callback that stores the answer in an optional, step frames until a condition holds, act,
 * then wait for the optional to fill. An empty optional therefore means not answered yet, which
 * differs from an answer of None. The lookup tests open no hint screen; they depend on the save's
 * current location and on which marker or trigger components exist at that moment, so the order in
 * which objects are created and destroyed matters.
 */
#include "worldui/lack/HubHintScreens.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "caves/raids/GlyphSelectionScreenTrigger.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/TestSupport.h"
#include "session/manager/SessionTestSupport.h"
#include "storage/save/SaveLocationMembers.h"
#include "travel/RaidHubShipMarker.h"
#include "ui/hud/HudManager.h"
#include "ui/input/BackButtonPressedEventArgs.h"
#include "ui/screens/ScreenTestFixture.h"
#include "ui/screens/UIScreenLayout.h"
#include "worldui/triggers/RaidShopTriggers.h"
#include "worldui/triggers/SettlementTriggers.h"

namespace wf::worldui {
namespace {

// The sample content's hub hint screens.
class HubHintScreensTest : public ui::screentesting::ScreenFixture {
protected:
    // The base fixture comes up first, and the save is installed on the temporary directory before
    // the bundled screens are served. TearDown undoes it in reverse, removing the save while the
    // fixture still stands.
    void SetUp() override {
        ScreenFixture::SetUp();
        _save.Install(_data.Path());
        ServeBundledScreens();
    }
    void TearDown() override {
        _save.Uninstall();
        ScreenFixture::TearDown();
    }
    // Submits the button through its event handler, so no pointer position is involved. The
    // assertion on a null button returns from this helper alone; the calling test runs on, marked
    // as failed.
    static void Press(ui::NimboButton* button) {
        ASSERT_NE(button, nullptr);
        BaseEventData data;
        button->OnSubmit(data);
    }
    // Writes the location into the installed save. The place lookup depends on it, since the
    // fallback to the raid ship applies on "Level" and not elsewhere.
    static void SetLevel(const std::string& level) {
        session::testing::TestSave::SaveOf<storage::SaveLocationMembers>().SetCurrentLocation(level);
    }
    // Opens the glyphs hint and waits until its panel takes taps; the answer lands in `result`.
    HubResourceHintScreen* OpenGlyphsHint(std::optional<ResourceHintResult>& result) {
        // The callback keeps a reference to the caller's optional, so that optional has to live
        // until the screen has answered.
        GlyphsHintScreen::Show([&result](ResourceHintResult answer) { result = answer; });
        HubResourceHintScreen* screen = nullptr;
        // The outcome of the wait is not passed on; callers assert on the returned pointer, which
        // stays null when no screen was found. The lookup goes by the base type, so the pointer is
        // the glyphs screen seen as a HubResourceHintScreen.
        RunUntil([&] {
            screen = ui::UIScreenLayout::FindScreen<HubResourceHintScreen>();
            return screen && screen->PanelInteractable();
        });
        return screen;
    }

private:
    // Declared before the save and so destroyed after it: the directory outlasts the object that
    // was installed on its path.
    wf::testing::TempDir _data;
    session::testing::TestSave _save;
};

// Each way out of the screen and the answer it gives.
TEST_F(HubHintScreensTest, TheControlsGiveTheirPlaceAndTheOtherWaysOutGiveNone) {
    // The button is picked by a function because the screen does not exist yet when the table is
    // built. The lambdas capture nothing, which lets them convert to plain function pointers.
    struct Case {
        const char* name;
        ui::NimboButton* (*button)(HubResourceHintScreen&);
        ResourceHintResult expected;
    } cases[] = {
        {"raids portal row", [](HubResourceHintScreen& s) { return s.HintControls().at(0)->ActionButton(); },
         ResourceHintResult::ShowRaidsPortal},
        {"touch blocker", [](HubResourceHintScreen& s) { return s.TouchBlocker(); },
         ResourceHintResult::None},
        {"close button", [](HubResourceHintScreen& s) { return s.CloseButton(); }, ResourceHintResult::None},
    };
    // Closing uses a screen up, so each row opens its own and starts with an empty result.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<ResourceHintResult> result;
        HubResourceHintScreen* screen = OpenGlyphsHint(result);
        ASSERT_NE(screen, nullptr);
        // The glyphs scene holds exactly one hint control; the first row's at(0) relies on this
        // check having passed.
        ASSERT_EQ(screen->HintControls().size(), 1u);
        EXPECT_NEAR(screen->Shade()->GetAlpha(), HubResourceHintScreen::kShadeAlpha, 1e-3f);
        Press(c.button(*screen));
        // The answer comes some frames after the press, not from within it.
        ASSERT_TRUE(RunUntil([&] { return result.has_value(); }));
        EXPECT_EQ(*result, c.expected);
        // The screen must be gone by the time its answer arrives. Otherwise the next row's search
        // could find the old screen instead of the new one.
        EXPECT_EQ(ui::UIScreenLayout::FindScreen<HubResourceHintScreen>(), nullptr);
    }
}

// The shade fades in to its 0.6 over 0.3 s of real time as the panel pops in, so a paused game does not
// hold it; the panel takes taps once it has.
TEST_F(HubHintScreensTest, TheShadeFadesInOverAThirdOfASecondOfRealTime) {
    // A failed assertion leaves the test early, so the time scale is restored in a destructor;
    // otherwise later tests would inherit a stopped clock.
    struct RestoreTimeScale {
        ~RestoreTimeScale() { Time::SetTimeScale(1); }
    } restore;
    // Stops scaled time before the screen is shown. An animation running on it would stay at its
    // start, and the checks below would fail.
    Time::SetTimeScale(0);
    std::optional<ResourceHintResult> result;
    GlyphsHintScreen::Show([&result](ResourceHintResult answer) { result = answer; });
    HubResourceHintScreen* screen = nullptr;
    // Stops at the first frame in which the screen can be found, so the alpha is read near the
    // start of the fade.
    ASSERT_TRUE(RunUntil([&] { return (screen = ui::UIScreenLayout::FindScreen<HubResourceHintScreen>()); }));
    ASSERT_NE(screen->Shade(), nullptr);
    EXPECT_LT(screen->Shade()->GetAlpha(), 0.1f) << "the fade starts from clear";
    // Nine frames of 1/60 s are half of the 0.3 s. A linear fade would stand near 0.3 here; the
    // accepted range of 0.1 to 0.55 leaves room for easing and for a frame more or less.
    Frames(9);  // 0.15 s
    EXPECT_GT(screen->Shade()->GetAlpha(), 0.1f);
    EXPECT_LT(screen->Shade()->GetAlpha(), HubResourceHintScreen::kShadeAlpha - 0.05f);
    EXPECT_FALSE(screen->PanelInteractable());
    // Together with the nine before, 19 frames or about 0.317 s, just beyond the end of the fade.
    Frames(10);  // past 0.3 s
    EXPECT_NEAR(screen->Shade()->GetAlpha(), HubResourceHintScreen::kShadeAlpha, 1e-3f);
    EXPECT_TRUE(screen->PanelInteractable());
}

// A back press while the screen still pops in is held and closes nothing; once it has, back closes with
// None.
TEST_F(HubHintScreensTest, BackIsHeldDuringTheEntryAnimation) {
    std::optional<ResourceHintResult> result;
    AscensionSpheresHintScreen::Show([&](ResourceHintResult answer) { result = answer; });
    HubResourceHintScreen* screen = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (screen = ui::UIScreenLayout::FindScreen<HubResourceHintScreen>()); }));
    // Makes sure the early press below really falls within the entry animation; without it the
    // test could pass the wrong stage unnoticed.
    ASSERT_FALSE(screen->PanelInteractable());
    ui::BackButtonPressedEventArgs early;
    screen->OnBackButtonPressed(early);
    EXPECT_EQ(early.Result(), ui::BackButtonPressedEventResult::Suppress);
    EXPECT_FALSE(screen->IsClosing());
    ASSERT_TRUE(RunUntil([&] { return screen->PanelInteractable(); }));
    // A fresh argument object, so the Suppress left by the early press cannot carry over.
    ui::BackButtonPressedEventArgs late;
    screen->OnBackButtonPressed(late);
    // Closing begins within the call itself, while the answer has to be waited for.
    EXPECT_TRUE(screen->IsClosing());
    ASSERT_TRUE(RunUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, ResourceHintResult::None);
}

// Without an active battle-pass season the row stays hidden, and the popup is laid out once.
TEST_F(HubHintScreensTest, TheBattlePassRowStaysHiddenWithoutASeason) {
    std::optional<ResourceHintResult> result;
    HubResourceHintScreen* screen = OpenGlyphsHint(result);
    ASSERT_NE(screen, nullptr);
    // The lookup returned the common base, and the battle-pass row belongs to the class between it
    // and the glyphs screen.
    auto* withPass = dynamic_cast<HintWithBattlePassScreen*>(screen);
    ASSERT_NE(withPass, nullptr);
    ASSERT_NE(withPass->BattlePassControl(), nullptr);
    // Gives the save's answer and the delayed layout rebuild time to happen before the row is
    // judged hidden.
    Frames(3);
    EXPECT_FALSE(withPass->BattlePassControl()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(withPass->BattlePassControl()->HasSeason());
    // The one rebuild belongs to the row being hidden at the start. Had the row shown itself
    // later, that change would have asked for another.
    EXPECT_EQ(withPass->LayoutRebuilds(), 1);
}

// The place each result names, by what the level holds and which level it is.
TEST_F(HubHintScreensTest, TheTargetIsTheResultsZoneElseTheRaidShipOnTheMainIsland) {
    // The ship stays in place for the whole test, so a null result comes from the level or from
    // the requested place, not from a missing ship.
    GameObject* ship = GameObject::Create("RaidShip");
    ship->AddComponent<session::travel::RaidHubShipMarker>();
    Transform* shipTransform = &ship->GetTransform();
    // At most one of toPortal and toShip is set; with neither, null is expected. For example, the
    // hub trader on "Hub" gives null although the ship exists, while on "Level" the same request
    // gives the ship.
    struct Case {
        const char* name;
        const char* level;
        bool portal;
        ResourceHintResult result;
        bool toPortal;
        bool toShip;
    } cases[] = {
        {"hub trader on the main island", "Level", false, ResourceHintResult::ShowHubTrader, false, true},
        {"raids portal present", "Level", true, ResourceHintResult::ShowRaidsPortal, true, false},
        {"raids portal absent", "Level", false, ResourceHintResult::ShowRaidsPortal, false, true},
        {"hub trader elsewhere", "Hub", false, ResourceHintResult::ShowHubTrader, false, false},
        {"none", "Level", true, ResourceHintResult::None, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetLevel(c.level);
        GameObject* portal = nullptr;
        if (c.portal) {
            portal = GameObject::Create("Portal");
            portal->AddComponent<caves::GlyphSelectionScreenTrigger>();
        }
        // The portal is dereferenced only for rows with toPortal, and the one such row also
        // creates it.
        Transform* expected = c.toPortal ? &portal->GetTransform() : c.toShip ? shipTransform : nullptr;
        EXPECT_EQ(HubResourceHintScreen::GetTargetHintObject(c.result), expected);
        // Destroyed at once rather than later, because the next row, "raids portal absent", must
        // not find it.
        if (portal) Object::DestroyImmediate(portal);
    }
    // Sets the level anew so the checks below do not depend on which row came last.
    SetLevel("Level");
    GameObject* trader = GameObject::Create("SpheresStore");
    trader->AddComponent<SpheresStoreScreenTrigger>();
    EXPECT_EQ(HubResourceHintScreen::GetTargetHintObject(ResourceHintResult::ShowHubTrader),
              &trader->GetTransform())
        << "the hub trader's zone, where there is one";
    // The trader zone goes before the shards shop is asked for, which leaves the ship as the
    // expected answer.
    Object::DestroyImmediate(trader);
    EXPECT_EQ(HubResourceHintScreen::GetTargetHintObject(ResourceHintResult::ShowShardsStore), shipTransform)
        << "no shards shop in this level";
    GameObject* shards = GameObject::Create("RaidOrbsShardsShopZone");
    shards->AddComponent<RaidOrbsShardsShopScreenTrigger>();
    EXPECT_EQ(HubResourceHintScreen::GetTargetHintObject(ResourceHintResult::ShowShardsStore),
              &shards->GetTransform())
        << "the shards shop's zone, where there is one";
    Object::DestroyImmediate(shards);
}

// The reborn plate's zone opens the plate from its own button only (not from another building's), says the
// plate is open while it is, and is the place the reborn plate hint points to.
TEST_F(HubHintScreensTest, TheRebornPlateZoneOpensThePlateAndIsThePlateHintsPlace) {
    // No ship marker is created in this test, so the zone is the one place the plate hint can
    // name.
    SetLevel("Level");
    // The transit shadow the zone opens the plate behind.
    GameObject::Create("Hud")->AddComponent<ui::HudManager>();
    GameObject* object = GameObject::Create("SphereRebornZone");
    auto* zone = object->AddComponent<SphereRebornScreenTrigger>();
    // The type ties the zone to its building's button; ShowScreen below is tried with a different
    // type first and then with this one.
    zone->SetType(SettlementControlType::SpheresReborn);
    EXPECT_EQ(HubResourceHintScreen::GetTargetHintObject(ResourceHintResult::ShowRebornPlate),
              &object->GetTransform());

    zone->ShowScreen(SettlementControlType::SpheresMerge);
    // There is no event to wait for when nothing should happen, so a fixed 60 ticks give a wrongly
    // opened plate the chance to appear.
    for (int i = 0; i < 60; ++i) Engine::Tick();
    EXPECT_FALSE(zone->IsScreenOpened()) << "another building's button";

    zone->ShowScreen(SettlementControlType::SpheresReborn);
    ASSERT_TRUE(RunUntil([&] { return zone->IsScreenOpened(); }));
    auto* plate = ui::UIScreenLayout::FindScreen<screens::SphereRebornScreen>();
    ASSERT_NE(plate, nullptr);
    // Closes the plate directly, without a button; the zone has to notice by itself and report
    // that it is no longer open.
    plate->Close(ResourceHintResult::ShowRebornPlate);
    EXPECT_TRUE(RunUntil([&] { return !zone->IsScreenOpened(); }));
    Object::DestroyImmediate(object);
}

}  // namespace
}  // namespace wf::worldui
