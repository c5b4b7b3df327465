/*
 * Tests the input queue, the list of enabled actions and the keyboard state by injecting input and
 * then running engine frames. Handlers write what they receive into local lists or counters, so
 * the checks cover the order of events as well as their number. The fixture clears the
 * process-wide input state around each test, because actions, presses and handlers would otherwise
 * carry over.
 */
#include "engine/input/InputSystem.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"

namespace wf {
namespace {

// Local actions are destroyed when a test body ends, before TearDown, so the final Reset mainly
// drops queued input, held controls and handlers.
class InputSystemTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Runs after the base has set up, since Reset also takes the input hook out of the engine;
        // TearDown goes the other way round for the same reason.
        InputSystem::Reset();
    }
    void TearDown() override {
        InputSystem::Reset();
        EngineTest::TearDown();
    }
    static bool IsListed(InputAction& action) {
        auto enabled = InputSystem::ListEnabledActions();
        // Compares addresses, so two actions with the same name are not confused.
        return std::find(enabled.begin(), enabled.end(), &action) != enabled.end();
    }
};

TEST_F(InputSystemTest, PressesArriveInTheNextInputPhaseAndOnlyForEnabledActions) {
    InputAction back("Back", {"<Keyboard>/escape", "<Gamepad>/back"});
    InputAction jump("Jump", {"<Keyboard>/space"});
    InputAction alsoBack("AlsoBack", {"<Keyboard>/escape"});
    back.Enable();
    alsoBack.Enable();
    std::vector<std::string> seen;
    auto c1 = back.performed.Connect([&](const InputActionCallbackContext& ctx) {
        seen.push_back(ctx.action->Name() + ":" + ctx.control);
    });
    auto c2 = jump.performed.Connect([&](const InputActionCallbackContext&) { seen.push_back("Jump"); });
    auto c3 =
        alsoBack.performed.Connect([&](const InputActionCallbackContext&) { seen.push_back("AlsoBack"); });

    InputSystem::PressKey(Key::Escape);
    InputSystem::PressKey(Key::Space);  // jump is disabled
    EXPECT_TRUE(seen.empty()) << "delivery waits for the input phase";
    Frames(1);
    // One key press reaches both actions bound to it, in creation order, and the context names the
    // control that was pressed, not the first binding.
    EXPECT_EQ(seen, (std::vector<std::string>{"Back:<Keyboard>/escape", "AlsoBack"}));

    seen.clear();
    InputSystem::PressControl("<Gamepad>/back");
    // A direct trigger does not bypass the enabled check, so the disabled jump adds nothing.
    InputSystem::Trigger(jump);
    Frames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"Back:<Gamepad>/back"}));

    // An action disabled between the injection and the input phase is not performed.
    seen.clear();
    InputSystem::Trigger(back);
    back.Disable();
    Frames(2);
    EXPECT_TRUE(seen.empty());
    // The press was taken from the queue and dropped; it does not wait for the action to be
    // enabled again.
    EXPECT_EQ(InputSystem::QueuedCount(), 0u);
}

// A usage binding reaches every control of that use: enter and the gamepad's south button submit,
// escape and its east button cancel; other controls reach neither.
TEST_F(InputSystemTest, AUsageBindingIsPerformedByEachControlOfItsUse) {
    InputAction submit("Submit", {"*/{Submit}"});
    InputAction cancel("Cancel", {"*/{Cancel}"});
    submit.Enable();
    cancel.Enable();
    std::vector<std::string> seen;
    auto record = [&](const InputActionCallbackContext& ctx) {
        seen.push_back(ctx.action->Name() + ":" + ctx.control);
    };
    auto c1 = submit.performed.Connect(record);
    auto c2 = cancel.performed.Connect(record);
    for (const char* control : {"<Keyboard>/enter", "<Gamepad>/buttonSouth", "<Keyboard>/escape",
                                "<Gamepad>/buttonEast", "<Keyboard>/space", "<Gamepad>/buttonNorth"}) {
        // One control per frame, so the order of the results follows the order of this list. Space
        // and buttonNorth must add nothing.
        InputSystem::PressControl(control);
        Frames(1);
    }
    // The context carries the concrete control, not the usage pattern the action was bound with.
    EXPECT_EQ(seen, (std::vector<std::string>{"Submit:<Keyboard>/enter", "Submit:<Gamepad>/buttonSouth",
                                              "Cancel:<Keyboard>/escape", "Cancel:<Gamepad>/buttonEast"}));
    InputSystem::PressDown("<Gamepad>/buttonSouth");
    Frames(1);
    // The held state is recorded under the concrete path, and an action with a usage binding must
    // still find it.
    EXPECT_TRUE(submit.IsPressed());
    EXPECT_FALSE(cancel.IsPressed());
    // No frame follows, so this release is not delivered; TearDown drops it.
    InputSystem::Release("<Gamepad>/buttonSouth");
}

TEST_F(InputSystemTest, TheEnabledListFollowsEnableDisableMapsAndDestruction) {
    InputAction free("Free");
    InputActionMap map("Player");
    InputAction& move = map.AddAction("Move", {"<Keyboard>/w"});
    InputAction& fire = map.AddAction("Fire");
    EXPECT_EQ(&move, map.FindAction("Move"));
    EXPECT_EQ(move.actionMap(), &map);
    EXPECT_EQ(map.FindAction("Nope"), nullptr);
    EXPECT_TRUE(InputSystem::ListEnabledActions().empty());

    map.Enable();
    free.Enable();
    EXPECT_TRUE(map.enabled());
    // The map was enabled first, yet free leads the list: the order is that of creation, not of
    // enabling.
    EXPECT_EQ(InputSystem::ListEnabledActions(), (std::vector<InputAction*>{&free, &move, &fire}));
    fire.Disable();
    EXPECT_FALSE(IsListed(fire));
    // Disabling one action leaves the map itself enabled.
    EXPECT_TRUE(map.enabled());
    {
        InputAction temporary("Temporary");
        // Left enabled on purpose: destruction alone must take it off the list, which leaves free
        // and move, two entries.
        temporary.Enable();
        EXPECT_TRUE(IsListed(temporary));
    }
    EXPECT_EQ(InputSystem::ListEnabledActions().size(), 2u);
    map.Disable();
    EXPECT_FALSE(map.enabled());
    // Disabling the map reaches its own actions and leaves the free-standing one alone.
    EXPECT_EQ(InputSystem::ListEnabledActions(), (std::vector<InputAction*>{&free}));
}

TEST_F(InputSystemTest, KeyboardSeesAPressOnlyInTheDeliveringFrame) {
    InputSystem::PressKey(Key::Escape);
    // Queued but not delivered, so the key does not yet count as pressed.
    EXPECT_FALSE(Keyboard::WasPressedThisFrame(Key::Escape));
    Frames(1);
    EXPECT_TRUE(Keyboard::WasPressedThisFrame(Key::Escape));
    EXPECT_FALSE(Keyboard::WasPressedThisFrame(Key::Space));
    // Nothing clears the key here. The frame count moves on and no longer equals the recorded
    // frame.
    Frames(1);
    EXPECT_FALSE(Keyboard::WasPressedThisFrame(Key::Escape));
    EXPECT_EQ(Keyboard::FromBindingPath(Keyboard::BindingPath(Key::Escape)), Key::Escape);
    // A valid path of another device is not a key.
    EXPECT_EQ(Keyboard::FromBindingPath("<Gamepad>/back"), Key::None);
}

TEST_F(InputSystemTest, APerformerMayDestroyALaterBoundActionAndFailuresAreLogged) {
    InputAction first("First", {"<Keyboard>/escape"});
    // Held by pointer so that a performer can destroy it in the middle of a delivery.
    auto victim = std::make_unique<InputAction>("Victim", std::vector<std::string>{"<Keyboard>/escape"});
    InputAction third("Third", {"<Keyboard>/escape"});
    first.Enable();
    victim->Enable();
    third.Enable();
    int victimCalls = 0, thirdCalls = 0;
    auto cf = first.performed.Connect([&](const InputActionCallbackContext&) {
        // Delivery goes first, victim, third. The victim is already in the list of bound actions
        // when it dies, so its reference must turn up empty, and the exception thrown next must
        // not stop the third.
        victim.reset();
        throw std::runtime_error("performer failed");
    });
    auto cv = victim->performed.Connect([&](const InputActionCallbackContext&) { ++victimCalls; });
    auto ct = third.performed.Connect([&](const InputActionCallbackContext&) { ++thirdCalls; });

    LogCapture log;
    InputSystem::PressKey(Key::Escape);
    Frames(1);
    EXPECT_EQ(victimCalls, 0);
    EXPECT_TRUE(log.Contains("performer failed"));
    // A failing performer keeps the press from no other action.
    EXPECT_EQ(thirdCalls, 1);
}

TEST_F(InputSystemTest, PressesQueuedBeforeAnEngineResetAreDropped) {
    InputAction back("Back", {"<Keyboard>/escape"});
    back.Enable();
    int calls = 0;
    auto c = back.performed.Connect([&](const InputActionCallbackContext&) { ++calls; });
    // Moves the frame count forward, so that the engine reset below makes it go back, which is how
    // stale input is recognised.
    Frames(3);
    InputSystem::PressKey(Key::Escape);
    Engine::Reset();
    Engine::Init();
    Frames(1);
    // Adding this press reads the state at a lower frame than before, which clears the old Escape
    // press first. The action stays registered and enabled across the reset, so the one call comes
    // from this trigger.
    InputSystem::Trigger(back);
    Frames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(InputSystemTest, AHeldControlStartsThenCancelsAndSticksAreReadAtOnce) {
    InputAction accept("Accept", {"<Gamepad>/buttonSouth"});
    InputAction navigate("NavigateUI", {"<Gamepad>/rightStick"});
    accept.Enable();
    std::vector<std::string> seen;
    auto c1 = accept.started.Connect([&](const InputActionCallbackContext&) { seen.push_back("started"); });
    auto c2 =
        accept.performed.Connect([&](const InputActionCallbackContext&) { seen.push_back("performed"); });
    auto c3 = accept.canceled.Connect([&](const InputActionCallbackContext&) { seen.push_back("canceled"); });
    int updates = 0;
    // Runs after the queued input of the same phase, so it sees the state the events have just
    // produced.
    int handler = InputSystem::AddAfterUpdateHandler([&] {
        ++updates;
        seen.push_back(accept.IsPressed() ? "held" : "free");
    });

    InputSystem::PressDown("<Gamepad>/buttonSouth");
    EXPECT_FALSE(accept.IsPressed()) << "delivered in the next input phase";
    Engine::Tick();
    // Nothing is queued for this tick; the handler still runs because a registered handler keeps
    // the delivery hook installed.
    Engine::Tick();
    InputSystem::Release("<Gamepad>/buttonSouth");
    Engine::Tick();
    // By tick: "started", "performed", "held"; then "held" alone; then "canceled", "free".
    EXPECT_EQ(seen, (std::vector<std::string>{"started", "performed", "held", "held", "canceled", "free"}));
    EXPECT_EQ(updates, 3);
    InputSystem::RemoveAfterUpdateHandler(handler);
    Engine::Tick();
    EXPECT_EQ(updates, 3);

    // Needs no frame: the value can be read at once, but only through an enabled action.
    InputSystem::SetVector2("<Gamepad>/rightStick", {0.5f, -1});
    EXPECT_EQ(navigate.ReadVector2(), (Vector2{})) << "a disabled action reads nothing";
    navigate.Enable();
    EXPECT_EQ(navigate.ReadVector2(), (Vector2{0.5f, -1}));
}

}  // namespace
}  // namespace wf
