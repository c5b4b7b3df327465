/*
 * Checks asset reading and lookup on one small valid asset, the error texts on a table of
 * malformed ones, and how a value action behaves when a stick is moved through InputSystem. The
 * first and last tests parse the same JSON into assets of their own, so enabling actions in one
 * does not touch the other. The fixture resets InputSystem around each test, since its calls are
 * static and leftover input could otherwise carry over.
 */
#include "engine/input/InputActionAsset.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/input/InputSystem.h"
#include "engine/testing/EngineFixture.h"

namespace wf {
namespace {

// Player and its actions carry ids while UI and Point have none, which covers both kinds of entry.
// Point's binding lists two groups in one string.
constexpr const char* kAsset = R"({"name": "Test",
    "maps": [{"name": "Player", "id": "m1",
              "actions": [{"name": "Move", "type": "Value", "id": "a1", "expectedControlType": "Vector2",
                           "initialStateCheck": true},
                          {"name": "Jump", "type": "Button", "id": "a2"}],
              "bindings": [{"path": "<Gamepad>/leftStick", "groups": "Gamepad", "action": "Move"},
                           {"path": "<Keyboard>/space", "groups": "Mouse", "action": "Jump"}]},
             {"name": "UI", "actions": [{"name": "Point", "type": "PassThrough"}],
              "bindings": [{"path": "<Mouse>/position", "groups": "Mouse;Gamepad", "action": "Point"}]}],
    "controlSchemes": [{"name": "Gamepad", "bindingGroup": "Gamepad",
                        "devices": [{"devicePath": "<Gamepad>"},
                                    {"devicePath": "<VirtualMouse>", "isOptional": true}]}]})";

class InputActionAssetTest : public testing::EngineTest {
protected:
    // The base fixture is set up before InputSystem is reset, and teardown runs in the opposite
    // order, so both resets happen between the base's setup and teardown.
    void SetUp() override {
        EngineTest::SetUp();
        InputSystem::Reset();
    }
    void TearDown() override {
        InputSystem::Reset();
        EngineTest::TearDown();
    }
};

TEST_F(InputActionAssetTest, ReadsMapsActionsBindingsAndSchemesAndFindsThemByNameOrId) {
    auto asset = InputActionAsset::FromJson(kAsset);
    EXPECT_EQ(asset->Name(), "Test");
    ASSERT_EQ(asset->ActionMaps().size(), 2u);
    InputAction* move = asset->FindAction("Player/Move");
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(asset->FindAction("a1"), move);
    EXPECT_EQ(asset->FindAction("Move"), move);
    EXPECT_EQ(asset->FindActionMap("m1"), asset->FindActionMap("Player"));
    EXPECT_EQ(move->Type(), InputActionType::Value);
    EXPECT_EQ(move->ExpectedControlType(), "Vector2");
    EXPECT_TRUE(move->InitialStateCheck());
    EXPECT_EQ(move->actionMap(), asset->FindActionMap("Player"));
    EXPECT_EQ(asset->FindAction("Point")->Type(), InputActionType::PassThrough);
    EXPECT_EQ(asset->FindAction("UI/Point")->BindingDetails()[0].groups, "Mouse;Gamepad");
    // One binding each for Move, Jump and Point.
    EXPECT_EQ(asset->Bindings().size(), 3u);
    EXPECT_EQ(asset->FindAction("Nope"), nullptr);
    EXPECT_THROW(asset->FindAction("Player/Nope", true), std::out_of_range);
    // ASSERT rather than EXPECT, because scheme 0 is indexed below and an empty list would be read
    // out of bounds.
    ASSERT_EQ(asset->FindControlSchemeIndex("Gamepad"), 0);
    EXPECT_EQ(asset->FindControlSchemeIndex("Touch"), -1);
    EXPECT_TRUE(asset->ControlSchemes()[0].devices[1].isOptional);
    EXPECT_FALSE(asset->ControlSchemes()[0].devices[0].isOptional);

    asset->Enable();
    EXPECT_TRUE(move->enabled());
    asset->Disable();
    EXPECT_FALSE(asset->FindAction("Jump")->enabled());
}

TEST_F(InputActionAssetTest, AMalformedAssetNamesWhatIsWrong) {
    // The error is a fragment to be found anywhere in what(), so one text can appear twice to
    // check two parts of its message, as the 1e400 entry does.
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"{", "input action asset: text:"},
        // Any error of the JSON library is the asset's own, naming the member: a number no double holds,
        // nesting past the readers' limit.
        {R"({"name": "a", "maps": 1e400})", "input action asset: text: [json.exception.out_of_range.406]"},
        {R"({"name": "a", "maps": 1e400})", "(in 'maps')"},
        {"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
         "[[[[[[[["
         "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
         "[[[[[[["
         "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[",
         "nested deeper than 256 levels"},
        {R"({"maps": [{"actions": []}]})", "map: \"name\" is missing"},
        {R"({"maps": [{"name": "A"}, {"name": "A"}]})", "map \"A\": defined twice"},
        {R"({"maps": [{"name": "A", "actions": [{"name": "X", "type": "Axis"}]}]})",
         "map \"A\" action \"X\": unknown action type \"Axis\""},
        {R"({"maps": [{"name": "A", "bindings": [{"path": "<Keyboard>/a", "action": "X"}]}]})",
         "map \"A\" binding 0: its action \"X\" is not in the map"},
        {R"({"maps": [{"name": "A", "actions": [{"name": "X"}],
            "bindings": [{"name": "up", "path": "<Keyboard>/w", "action": "X", "isPartOfComposite": true}]}]})",
         "map \"A\" binding 0: a composite part without its composite"},
        {R"({"maps": [{"name": "A", "actions": [{"name": "X", "initialStateCheck": "yes"}]}]})",
         "\"initialStateCheck\" is not true or false"},
    };
    // Without ADD_FAILURE, a FromJson that returned normally would let the case pass. It does not
    // leave the loop, so the remaining cases still run, and SCOPED_TRACE shows which text failed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            InputActionAsset::FromJson(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const InputActionAssetError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
}

TEST_F(InputActionAssetTest, AValueActionStartsPerformsOnChangesAndCancelsAtZero) {
    auto asset = InputActionAsset::FromJson(kAsset);
    asset->Enable();
    InputAction& move = *asset->FindAction("Move");
    std::vector<std::string> seen;
    auto c1 = move.started.Connect([&](const InputActionCallbackContext&) { seen.push_back("started"); });
    // Records x alone, and std::to_string prints six decimals, so 0.5 reads 0.500000 and a stick
    // at {0, 1} reads 0.000000.
    auto c2 = move.performed.Connect([&](const InputActionCallbackContext& c) {
        seen.push_back("performed " + std::to_string(c.value.x));
    });
    auto c3 = move.canceled.Connect([&](const InputActionCallbackContext&) { seen.push_back("canceled"); });

    // Two changes arrive before a frame runs, and the expected list holds both: 0.5 gives started
    // and performed, 0.25 gives performed alone. Both numbers are exact in binary, so the float
    // comparison below can be strict.
    InputSystem::MoveStick("<Gamepad>/leftStick", {0.5f, 0});
    InputSystem::MoveStick("<Gamepad>/leftStick", {0.5f, 0});  // no change, nothing reported
    InputSystem::MoveStick("<Gamepad>/leftStick", {0.25f, 0});
    Frames(1);
    EXPECT_EQ(move.ReadVector2().x, 0.25f);
    // Back at zero the action is canceled, without a performed for the zero value.
    InputSystem::MoveStick("<Gamepad>/leftStick", {});
    Frames(1);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"started", "performed 0.500000", "performed 0.250000", "canceled"}));

    // Disabled, the stick reaches nobody; enabled again, it starts anew.
    seen.clear();
    move.Disable();
    InputSystem::MoveStick("<Gamepad>/leftStick", {1, 0});
    Frames(1);
    EXPECT_TRUE(seen.empty());
    move.Enable();
    // The stick goes from {1, 0} to {0, 1} without passing zero, yet started is expected: the tilt
    // made while disabled does not count as a start.
    InputSystem::MoveStick("<Gamepad>/leftStick", {0, 1});
    Frames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"started", "performed 0.000000"}));
}

}  // namespace
}  // namespace wf
