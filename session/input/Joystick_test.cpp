/*
 * Drives a Joystick with injected touches, gamepad tilts and key presses and compares the events
 * it raises with the expected ones. The fixture builds the input actions, the canvas and the
 * stick, then subscribes to the joystick's events; each handler appends a line of text to one
 * list, so a test checks order, values and surplus events together. Frames last a sixtieth of a
 * second, from which the expected press times follow. The hint's tests also build a level from a
 * JSON document, because the hint waits for a spawned hero.
 */
#include "session/input/Joystick.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDocument.h"
#include "engine/ui/UITestSupport.h"
#include "session/input/GameInputActions.h"
#include "session/location/Location.h"
#include "session/manager/GameManager.h"
#include "settings/GameSettings.h"

namespace wf::session {
namespace {

// A joystick on an overlay canvas in screen pixels: the touch area fills the lower half of the screen,
// the base is 200 wide and the knob 80, so the knob travels 60 pixels.
class JoystickTest : public wf::testing::UiTest {
public:
    void SetUp() override {
        UiTest::SetUp();
        InputSystem::Reset();
        seen.clear();
        manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
        // The actions must exist before the joystick wakes: Awake looks its action up once, and
        // without it the stick would answer touches but no gamepad or key.
        manager->CreateInputActions();
        Canvas* canvas = MakeCanvas("Hud");
        RectTransform& area = MakeRect("Touch", canvas->gameObject(), {0, 0}, {1, 0.5f}, {0, 0});
        area.GetGameObject().AddComponent<Image>();
        RectTransform& base =
            MakeRect("Stick", &area.GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200});
        RectTransform& knob = MakeRect("Knob", &base.GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {80, 80});
        // While the object is off, adding the component does not wake it, so SetRects can come
        // first. Awake takes the knob's travel from the rects; without them it would stay 0 and
        // every reported direction would be zero.
        area.GetGameObject().SetActive(false);
        joystick = area.GetGameObject().AddComponent<Joystick>();
        joystick->SetRects(&area, &base, &knob);
        area.GetGameObject().SetActive(true);
        connections.push_back(joystick->Moved.Connect([this] { seen.push_back("Moved"); }));
        connections.push_back(joystick->DirectionUpdated.Connect([this](Vector2 d) {
            seen.push_back("Direction " + Text(d) + " length " + Text(d.Magnitude()));
        }));
        connections.push_back(joystick->PointerDown.Connect(
            [this](bool down) { seen.push_back(std::string("PointerDown ") + (down ? "true" : "false")); }));
        connections.push_back(joystick->PointerSwipe.Connect([this](Vector2 d, float seconds) {
            seen.push_back("Swipe " + Text(d) + " after " + Text(seconds));
        }));
    }
    // The table tests call this and SetUp again for each case on the same fixture, so the
    // connections must be emptied here or those of earlier cases would pile up in the vector.
    void TearDown() override {
        connections.clear();
        InputSystem::Reset();
        // The spawned hero reads the designer settings; the next test loads its own.
        settings::GameSettings::DestroyInstance();
        UiTest::TearDown();
    }
    // A level controller with a hero factory, run until its hero exists.
    void SpawnHero(bool hideTutorial) {
        // The flag is spliced in as a JSON literal between two raw strings. The hero in the
        // document is inactive and serves as the factory's template.
        std::string document = R"({"objects": [{"name": "Location",
            "components": [{"type": "Location", "fields": {"_playerCharacterSpawnPoint": {"$ref": "spawn"},
                                                           "_hideTutorial": )" +
                               std::string(hideTutorial ? "true" : "false") + R"(}}],
            "children": [
              {"name": "PlayerSpawnPoint", "components": [{"type": "PlayerCharacterSpawnPoint", "id": "spawn"}]},
              {"name": "PlayerCharacterFactory",
               "components": [{"type": "PlayerCharacterFactory", "fields": {"template": {"$ref": "hero"}}}],
               "children": [{"name": "Hero", "active": false,
                 "components": [{"type": "PlayerCharacter", "id": "hero"}]}]}]}]})";
        SceneDocument::BuildScene(SceneDocument::Parse(document, "hint level"),
                                  *SceneManager::GetActiveScene(), "hint level");
        for (int frame = 0; frame < 5 && !Location::WasPlayerSpawned(); ++frame) Frames(1);
        // A failed ASSERT returns from this helper only; the calling test runs on.
        ASSERT_TRUE(Location::WasPlayerSpawned());
    }
    // Three decimals hide float rounding. Values smaller than 0.0005 become plain zero first,
    // since -0.0001 would otherwise print as -0.000 and fail the text comparison.
    static std::string Text(float v) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.3f", std::abs(v) < 5e-4f ? 0.0f : v);
        return buffer;
    }
    static std::string Text(Vector2 v) { return "(" + Text(v.x) + ", " + Text(v.y) + ")"; }
    // The lower half's centre on the screen, where these tests press.
    static constexpr Vector2 kCentre{540, 480};

    GameManager* manager = nullptr;
    Joystick* joystick = nullptr;
    std::vector<EventConnection> connections;
    // The events' texts in the order they were raised. Tests clear it after their preparation, so
    // that only the step under test is compared.
    std::vector<std::string> seen;
};

// (200 - 80) / 2 = 60.
TEST_F(JoystickTest, TheKnobTravelsHalfTheDifferenceOfTheBaseAndKnobWidths) {
    EXPECT_FLOAT_EQ(joystick->MaxStickTilt(), 60);
}

TEST_F(JoystickTest, TouchAndDeviceSticksReportAsThePlayerSeesThem) {
    struct Case {
        const char* name;
        std::function<void(JoystickTest&)> act;
        // Compared with the whole list, so a surplus or misplaced event fails the case as a
        // missing one does.
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"a drag far outside the base reports length exactly 1",
         [](JoystickTest&) {
             // The offset (400, 300) is 500 long, so it is scaled by 60 / 500 = 0.12 to (48, 36);
             // divided by the travel of 60 that is (0.8, 0.6).
             EventSystem::InjectPointerDown(kCentre);
             EventSystem::InjectPointerMove({kCentre.x + 400, kCentre.y + 300});
         },
         {"PointerDown true", "Direction (0.800, 0.600) length 1.000", "Moved"}},
        {"releasing a stick never dragged: zero direction, released, no swipe and no Moved",
         [](JoystickTest&) {
             // Release publishes the zero direction through UpdateDirection, bypassing
             // UpdateStickPosition and its Moved. The knob was at the centre, so there is no swipe
             // either.
             EventSystem::InjectPointerDown(kCentre);
             EventSystem::InjectPointerUp(kCentre);
         },
         {"PointerDown true", "Direction (0.000, 0.000) length 0.000", "PointerDown false"}},
        {"a flick within 0.5 s is a swipe with the edge direction and the time it took",
         [](JoystickTest& t) {
             // The 90 pixels are cut to the travel of 60, and 18 frames make 0.3 s. Release reads
             // the knob before centring it, so the swipe still carries the edge direction although
             // the zero direction is reported first.
             EventSystem::InjectPointerDown(kCentre);
             t.Frames(12);  // 0.2 s
             EventSystem::InjectPointerMove({kCentre.x, kCentre.y - 90});
             t.Frames(6);  // 0.1 s
             EventSystem::InjectPointerUp({kCentre.x, kCentre.y - 90});
         },
         {"PointerDown true", "Direction (0.000, -1.000) length 1.000", "Moved",
          "Direction (0.000, 0.000) length 0.000", "Swipe (0.000, -1.000) after 0.300", "PointerDown false"}},
        {"a gamepad stick at half tilt reports 0.5; let go, zero and a swipe timed from the last touch press",
         [](JoystickTest& t) {
             // The tap sets the press timer to 0, which the start of the device stick does not do.
             // Thirty idle frames and one tilted frame give 31 / 60 = 0.517 s when the stick is
             // let go.
             EventSystem::InjectPointerDown(kCentre);
             EventSystem::InjectPointerUp(kCentre);
             t.seen.clear();
             t.Frames(30);
             InputSystem::MoveStick("<Gamepad>/leftStick", {0.5f, 0});
             t.Frames(1);
             InputSystem::MoveStick("<Gamepad>/leftStick", {});
             t.Frames(1);
         },
         {"PointerDown true", "Direction (0.500, 0.000) length 0.500", "Moved",
          "Direction (0.000, 0.000) length 0.000", "Swipe (0.500, 0.000) after 0.517", "PointerDown false"}},
        {"the arrow keys feed the stick as one normalised direction",
         [](JoystickTest& t) {
             // Each key reports by itself: up alone gives (0, 1), then both give (-0.707, 0.707).
             // PointerDown comes once, because the action has already started when the second key
             // arrives.
             InputSystem::PressDown("<Keyboard>/upArrow");
             InputSystem::PressDown("<Keyboard>/leftArrow");
             t.Frames(1);
         },
         {"PointerDown true", "Direction (0.000, 1.000) length 1.000", "Moved",
          "Direction (-0.707, 0.707) length 1.000", "Moved"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest has already run SetUp, so each case first tears down what stands and then
        // builds its own; the last one is left for the framework's TearDown.
        TearDown();
        SetUp();
        c.act(*this);
        EXPECT_EQ(seen, c.expected);
    }
}

TEST_F(JoystickTest, DisablingMidPressStopsTheHeroAndSwitchesTheDeviceStickOff) {
    EventSystem::InjectPointerDown(kCentre);
    EventSystem::InjectPointerMove({kCentre.x + 30, kCentre.y});
    seen.clear();
    // OnDisable does not go through Release, so no swipe is reported although the knob stood 30
    // pixels off the centre.
    joystick->SetEnabled(false);
    EXPECT_EQ(seen, (std::vector<std::string>{"Direction (0.000, 0.000) length 0.000", "PointerDown false"}));
    EXPECT_FALSE(manager->InputActions()->Player().Joystick().enabled());
    seen.clear();
    // With the action still enabled, this full tilt would report a direction of (1, 0).
    InputSystem::MoveStick("<Gamepad>/leftStick", {1, 0});
    Frames(1);
    EXPECT_TRUE(seen.empty());
    joystick->SetEnabled(true);
    EXPECT_TRUE(manager->InputActions()->Player().Joystick().enabled());
}

// Switched off, the stick lets go only of what held it: a released report of an idle stick makes the hero
// draw a new pose for a press that never was.
TEST_F(JoystickTest, SwitchingOffReportsAReleaseOnlyWhenTheStickWasHeld) {
    struct Case {
        const char* name;
        std::function<void(JoystickTest&)> hold;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"never touched", [](JoystickTest&) {}, {"Direction (0.000, 0.000) length 0.000"}},
        {"touched and let go before",
         [](JoystickTest&) {
             EventSystem::InjectPointerDown(kCentre);
             EventSystem::InjectPointerUp(kCentre);
         },
         {"Direction (0.000, 0.000) length 0.000"}},
        {"a finger on it",
         [](JoystickTest&) { EventSystem::InjectPointerDown(kCentre); },
         {"Direction (0.000, 0.000) length 0.000", "PointerDown false"}},
        {"the gamepad stick tilted",
         [](JoystickTest& t) {
             // A device hold sets _deviceHeld and leaves _pressed false, so this case depends on
             // the second half of OnDisable's condition.
             InputSystem::MoveStick("<Gamepad>/leftStick", {0.5f, 0});
             t.Frames(1);
         },
         {"Direction (0.000, 0.000) length 0.000", "PointerDown false"}},
        {"the gamepad stick tilted and let go",
         [](JoystickTest& t) {
             InputSystem::MoveStick("<Gamepad>/leftStick", {0.5f, 0});
             t.Frames(1);
             InputSystem::MoveStick("<Gamepad>/leftStick", {});
             t.Frames(1);
         },
         {"Direction (0.000, 0.000) length 0.000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.hold(*this);
        // Drops the events of the hold itself. OnDisable raises the zero direction
        // unconditionally, so it is expected in every case; only the release depends on what was
        // held.
        seen.clear();
        joystick->SetEnabled(false);
        EXPECT_EQ(seen, c.expected);
    }
}

// A camera flight switches the joystick off and on again; a finger that held the stick all along steers
// again at once, from where it is now, and its press counts the whole time it lasted. A finger lifted
// during the flight leaves nothing held.
TEST_F(JoystickTest, AStickHeldThroughAFlightSteersAgainOnceItIsBackWithoutANewPress) {
    EventSystem::InjectPointerDown(kCentre);
    EventSystem::InjectPointerMove({kCentre.x + 30, kCentre.y});
    joystick->SetEnabled(false);
    // Update does not count while the joystick is disabled. This second reaches the press timer
    // through OnEnable, which adds the time since the switch-off.
    Frames(60);
    EventSystem::InjectPointerMove({kCentre.x, kCentre.y + 60});
    seen.clear();
    // The pointer still presses this object, so ResumePress takes its present place, (0, 60) from
    // the base's centre. That is exactly the travel, so it is not scaled and gives (0, 1).
    joystick->SetEnabled(true);
    EXPECT_EQ(seen, (std::vector<std::string>{"PointerDown true", "Direction (0.000, 1.000) length 1.000",
                                              "Moved"}));
    EXPECT_TRUE(joystick->IsPressed());
    // One second switched off and 6 / 60 s after it make the 1.100 s of the swipe: resuming does
    // not reset the timer.
    Frames(6);
    seen.clear();
    EventSystem::InjectPointerUp({kCentre.x, kCentre.y + 60});
    EXPECT_EQ(seen, (std::vector<std::string>{"Direction (0.000, 0.000) length 0.000",
                                              "Swipe (0.000, 1.000) after 1.100", "PointerDown false"}));

    EventSystem::InjectPointerDown(kCentre);
    EventSystem::InjectPointerMove({kCentre.x + 30, kCentre.y});
    joystick->SetEnabled(false);
    // Lifted now, the pointer no longer presses the joystick when it comes back. ResumePress then
    // clears _pressed and centres the knob without an event, as listeners heard of the release at
    // the switch-off.
    EventSystem::InjectPointerUp({kCentre.x + 30, kCentre.y});
    seen.clear();
    joystick->SetEnabled(true);
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(joystick->IsPressed());
    // The next press starts from the centre: a tap is no swipe.
    EventSystem::InjectPointerDown(kCentre);
    EventSystem::InjectPointerUp(kCentre);
    EXPECT_EQ(seen, (std::vector<std::string>{"PointerDown true", "Direction (0.000, 0.000) length 0.000",
                                              "PointerDown false"}));
}

TEST_F(JoystickTest, TheHintWaitsForTheHeroThenSwingsTheKnobUntilTheFirstMoveWithoutReportingADirection) {
    Transform& knob = joystick->GetGameObject().GetTransform().Find("Stick")->Find("Knob")->GetTransform();
    // The hint's routine is suspended until the hero has spawned, so the knob stays where it was
    // built.
    Frames(30);
    EXPECT_EQ(knob.LocalPosition(), Vector3::zero) << "no hint before the level's hero exists";
    SpawnHero(false);
    // The knob swings out to the upper right edge of its travel (60 / √2 on each axis) and back to the
    // centre, where it rests for half of each period of 2π/3 s.
    float highest = 0;
    bool restedAgain = false;
    // The swing follows the sine of a phase that grows by 3 / 60 = 0.05 a frame. Seventy frames
    // reach 3.5, past the peak at π/2 and the return to the centre at π.
    for (int frame = 0; frame < 70; ++frame) {
        Frames(1);
        EXPECT_NEAR(knob.LocalPosition().x, knob.LocalPosition().y, 1e-3);
        highest = std::max(highest, knob.LocalPosition().x);
        // Negative sines are clamped to 0, so the exact comparison holds. Asking for a peak above
        // 40 first, of 42.4 possible, keeps the knob's start at the centre from counting as its
        // return.
        restedAgain = restedAgain || (highest > 40 && knob.LocalPosition().x == 0);
    }
    // Steps of 0.05 miss the peak by at most 0.025 in phase, about 0.013 pixels, well within the
    // tolerance.
    EXPECT_NEAR(highest, 60 / Joystick::kHintDivisor, 0.2);
    EXPECT_TRUE(restedAgain);
    // The hint sets the knob directly and not through UpdateStickPosition, so it neither raises
    // events nor counts as a move.
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(joystick->HasMoved());
    // A tap while the knob swings out holds it at the centre and releases there: no swipe.
    while (knob.LocalPosition().x < 20) Frames(1);
    EventSystem::InjectPointerDown(kCentre);
    EXPECT_EQ(knob.LocalPosition(), Vector3::zero);
    // The hint's routine still wakes on these frames but leaves both the knob and its own phase
    // alone while _pressed is set.
    Frames(3);
    EXPECT_EQ(knob.LocalPosition(), Vector3::zero) << "the finger holds the knob";
    EventSystem::InjectPointerUp(kCentre);
    EXPECT_EQ(seen, (std::vector<std::string>{"PointerDown true", "Direction (0.000, 0.000) length 0.000",
                                              "PointerDown false"}));
    seen.clear();
    EventSystem::InjectPointerDown(kCentre);
    EventSystem::InjectPointerMove({kCentre.x + 30, kCentre.y});
    EXPECT_TRUE(joystick->HasMoved());
    Frames(10);
    EXPECT_NEAR(knob.LocalPosition().x, 30, 1e-3) << "the hint has ended";
    EXPECT_NEAR(knob.LocalPosition().y, 0, 1e-3);
}

TEST_F(JoystickTest, ALevelThatHidesTheHintHidesTheStickAndRaisesMovedOnceItsHeroExists) {
    Frames(5);
    EXPECT_TRUE(seen.empty());
    SpawnHero(true);
    Frames(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"Moved"}));
    EXPECT_TRUE(joystick->HasMoved());
    // Only the base and its knob are hidden. The touch area stays active, so a later press can
    // show the stick again.
    EXPECT_FALSE(joystick->GetGameObject().GetTransform().Find("Stick")->GetGameObject().ActiveSelf());
    // The routine ended after raising Moved; another second shows that it is not repeated.
    Frames(60);
    EXPECT_EQ(seen.size(), 1u);
}

}  // namespace
}  // namespace wf::session
