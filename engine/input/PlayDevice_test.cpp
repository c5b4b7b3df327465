#include "engine/input/PlayDevice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Log.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UITestSupport.h"
#include "engine/ui/events/EventSystem.h"

namespace wf {
namespace {

// Records the pointer events that reach its object, with the frame they arrive in.
class PointerProbe : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IDragHandler,
                     public IPointerClickHandler {
public:
    std::vector<std::string> seen;
    void OnPointerDown(PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("up", e); }
    void OnDrag(PointerEventData& e) override { Note("drag", e); }
    void OnPointerClick(PointerEventData& e) override { Note("click", e); }

private:
    void Note(const char* what, const PointerEventData& e) {
        seen.push_back(std::string(what) + "@" + std::to_string(Time::FrameCount()) + " " +
                       std::to_string(int(e.position.x)) + "," + std::to_string(int(e.position.y)));
    }
};

// Notes what the application says while a play sends the game away, with the clock's reading.
class PauseProbe : public Component {
public:
    std::vector<std::string> heard;
    void OnApplicationPause(bool paused) override {
        heard.push_back(std::string(paused ? "paused " : "resumed ") +
                        std::to_string(DeviceClock::UtcNowTicks()));
    }
};

class PlayDeviceTest : public testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        InputSystem::Reset();
        Canvas* canvas = MakeCanvas("Canvas");
        // 200 × 200 boxes centred at (340, 960) and (740, 960) on the 1080 × 1920 screen.
        stick = MakeImage("Stick", canvas->gameObject(), {200, 200}, {-200, 0})
                    ->gameObject()
                    ->AddComponent<PointerProbe>();
        button = MakeImage("Button", canvas->gameObject(), {200, 200}, {200, 0})
                     ->gameObject()
                     ->AddComponent<PointerProbe>();
    }
    void TearDown() override {
        InputSystem::Reset();
        UiTest::TearDown();
    }
    static PlayFile Play(const std::string& steps) {
        return PlayFile::Parse(R"({"stick": {"area": "Stick", "radius": 50}, "steps": )" + steps + "}");
    }
    PointerProbe* stick = nullptr;
    PointerProbe* button = nullptr;
};

TEST_F(PlayDeviceTest, StepsArriveInTheInputPhaseOfTheFrameTheirTimeFallsIn) {
    // At 60 frames a second, frame 6 is the first at 0.1 s or later; frame 30 reaches 0.5 s.
    PlayDevice device(Play(R"([{"at": 0.1, "do": "tap", "name": "Button"},
                               {"at": 0.5, "do": "stick", "direction": [1, 0]},
                               {"at": 0.5, "do": "stick", "direction": [0, -1]},
                               {"at": 0.55, "do": "release"}])"));
    device.Start();
    LogCapture log;
    Frames(5);
    EXPECT_TRUE(button->seen.empty());
    Frames(1);
    EXPECT_EQ(button->seen, (std::vector<std::string>{"down@6 740,960", "up@6 740,960", "click@6 740,960"}));
    Frames(24);
    // Pressed at the area's centre, dragged a radius to the right, then a radius down, in frame 30.
    EXPECT_EQ(stick->seen,
              (std::vector<std::string>{"down@30 340,960", "drag@30 390,960", "drag@30 340,910"}));
    Frames(3);
    ASSERT_EQ(stick->seen.size(), 5u);
    EXPECT_EQ(stick->seen[3], "up@33 340,910");
    EXPECT_TRUE(device.Finished());
    EXPECT_FALSE(device.Failed());
    EXPECT_TRUE(log.Contains("Play 0.100 s: step 1 (tap \"Button\" at 0.1 s)"));
    EXPECT_TRUE(log.Contains("Play 0.550 s: step 4 (release at 0.55 s)"));
}

// A tap presses what is on top at the object's centre, as a finger does; the log says when that is not the
// object named (a cover over it), and says nothing when it is the object or something inside it.
TEST_F(PlayDeviceTest, ATapOnACoveredObjectSaysWhatItLandsOn) {
    MakeImage("Label", button->gameObject(), {50, 50});  // inside the button: the tap still meant it
    PlayDevice device(Play(R"([{"at": 0, "do": "tap", "name": "Button"},
                               {"at": 0.1, "do": "tap", "name": "Button"}])"));
    device.Start();
    LogCapture log;
    Frames(2);
    EXPECT_TRUE(log.Messages(LogType::Warning).empty());
    EXPECT_EQ(button->seen.size(), 3u);
    Canvas* cover = MakeCanvas("Splash", 100);
    MakeImage("Picture", cover->gameObject(), {1080, 1920});
    Frames(6);
    EXPECT_EQ(log.Messages(LogType::Warning),
              (std::vector<std::string>{
                  "Play 0.100 s: the tap on \"Button\" lands on \"Picture\", which covers it"}));
    EXPECT_EQ(button->seen.size(), 3u) << "the cover took the tap";
    EXPECT_FALSE(device.Failed());
}

// A drag presses at its start, moves once a frame along the line at even speed and lets go at its end; a
// point off the screen fails the step.
TEST_F(PlayDeviceTest, ADragMovesTheFingerFrameByFrameAndLiftsItAtTheEnd) {
    // From the button's centre 120 pixels up over 0.05 s from the step's time: at 60 frames a second the
    // finger goes down in frame 1 (1/60 s), is 2/3 of the way in frame 2 and lifts in frame 3 (0.05 s).
    PlayDevice device(
        Play(R"([{"at": 0, "do": "drag", "from": [740, 960], "to": [740, 1080], "seconds": 0.05},
                               {"at": 0.2, "do": "drag", "from": [740, 960], "to": [740, 2000], "seconds": 1}])"));
    device.Start();
    Frames(4);
    EXPECT_EQ(button->seen, (std::vector<std::string>{"down@1 740,960", "drag@2 740,1040", "drag@3 740,1080",
                                                      "up@3 740,1080"}));
    EXPECT_FALSE(device.Finished()) << "the second drag is still to come";
    LogCapture log;
    Frames(10);
    EXPECT_TRUE(device.Failed());
    EXPECT_TRUE(log.Contains("(740, 2000) is off the 1080 x 1920 screen")) << device.Error();
}

// "type" types into the named object's text field as a user does (the field's validation sees every
// character); "pick" picks an option of its dropdown, which reports the pick.
TEST_F(PlayDeviceTest, TypeAndPickStepsEditTheNamedFieldAndDropdown) {
    GameObject* canvas = stick->gameObject()->GetTransform().Parent()->gameObject();
    auto* field = MakeImage("Field", canvas, {100, 40}, {0, 300})->gameObject()->AddComponent<InputField>();
    std::string validated;
    field->onValidateInput = [&](const std::string&, int, char added) {
        validated += added;
        return added == 'x' ? '\0' : added;
    };
    auto* dropdown = MakeImage("List", canvas, {100, 40}, {0, -300})->gameObject()->AddComponent<Dropdown>();
    auto options = std::make_shared<Dropdown::OptionList>();
    for (const char* text : {"a", "b", "c"})
        options->push_back(std::make_shared<Dropdown::OptionData>(Dropdown::OptionData{text, nullptr}));
    dropdown->SetOptions(options);
    Image* listTemplate = MakeImage("Template", dropdown->gameObject(), {100, 120}, {0, -80});
    listTemplate->gameObject()->SetActive(false);
    dropdown->SetTemplate(listTemplate->gameObject()->GetComponent<RectTransform>());
    std::vector<int> picked;
    auto connection = dropdown->onValueChanged.Connect([&](int index) { picked.push_back(index); });

    PlayDevice device(Play(R"([{"at": 0, "do": "type", "name": "Field", "text": "5x7"},
                               {"at": 0.1, "do": "pick", "name": "List", "index": 2},
                               {"at": 0.2, "do": "pick", "name": "List", "index": 5}])"));
    device.Start();
    LogCapture log;
    Frames(30);
    EXPECT_EQ(field->Text(), "57");
    EXPECT_EQ(validated, "5x7");
    EXPECT_EQ(picked, (std::vector<int>{2}));
    EXPECT_EQ(dropdown->List(), nullptr) << "the list closes with the pick";
    EXPECT_TRUE(device.Failed());
    EXPECT_EQ(device.Error(),
              "play step 3 (pick option 5 of \"List\" at 0.2 s): the dropdown of \"List\" has 3 options");
}

TEST_F(PlayDeviceTest, ANameNoLiveObjectCarriesFailsThePlayAtItsStepAndStopsIt) {
    PlayDevice device(Play(R"([{"at": 0, "do": "tap", "name": "Button"},
                               {"at": 0.2, "do": "tap", "name": "Button"},
                               {"at": 0.3, "do": "tap", "name": "Button"}])"));
    device.Start();
    Frames(2);
    button->gameObject()->SetActive(false);  // gone before its second tap
    LogCapture log;
    Frames(30);
    EXPECT_TRUE(device.Failed());
    EXPECT_EQ(device.Error(), "play step 2 (tap \"Button\" at 0.2 s): no live object is named \"Button\"");
    EXPECT_TRUE(log.Contains(device.Error()));
    EXPECT_EQ(device.Delivered(), 1u);
    EXPECT_FALSE(device.Finished());

    PlayDevice noArea(Play(R"([{"at": 0, "do": "stick", "direction": [1, 0], "area": "Nowhere"}])"));
    noArea.Start();
    Frames(1);
    EXPECT_EQ(
        noArea.Error(),
        "play step 1 (stick (1, 0) on \"Nowhere\" at 0 s): no live object is named \"Nowhere\" (the stick's "
        "area)");
}

TEST_F(PlayDeviceTest, KeysBackAndTheGamepadReachTheBoundActionsInTheSameFrame) {
    auto asset = InputActionAsset::FromJson(R"({"name": "T", "maps": [{"name": "Player",
        "actions": [{"name": "Move", "type": "Value", "expectedControlType": "Vector2"},
                    {"name": "Back", "type": "Button"}],
        "bindings": [{"name": "Keys", "path": "2DVector", "action": "Move", "isComposite": true},
                     {"name": "up", "path": "<Keyboard>/upArrow", "action": "Move", "isPartOfComposite": true},
                     {"name": "right", "path": "<Keyboard>/rightArrow", "action": "Move", "isPartOfComposite": true},
                     {"path": "<Gamepad>/leftStick", "action": "Move"},
                     {"path": "<Keyboard>/escape", "action": "Back"},
                     {"path": "<Gamepad>/buttonEast", "action": "Back"}]}]})");
    asset->Enable();
    InputAction& move = *asset->FindAction("Player/Move");
    InputAction& back = *asset->FindAction("Back");
    std::vector<std::string> seen;
    auto note = [&](const char* what) {
        return [&seen, what](const InputActionCallbackContext& c) {
            seen.push_back(std::string(what) + "@" + std::to_string(Time::FrameCount()) + " " +
                           std::to_string(c.value.x).substr(0, 4) + "," +
                           std::to_string(c.value.y).substr(0, 4));
        };
    };
    auto c1 = move.started.Connect(note("started"));
    auto c2 = move.performed.Connect(note("performed"));
    auto c3 = move.canceled.Connect(note("canceled"));
    auto c4 = back.performed.Connect(note("back"));

    PlayDevice device(Play(R"([{"at": 0, "do": "gamepad", "tilt": [0.5, 0]},
                               {"at": 0.05, "do": "gamepad", "tilt": [0, 0]},
                               {"at": 0.1, "do": "back"},
                               {"at": 0.2, "do": "key", "key": "upArrow", "hold": 0.1},
                               {"at": 0.25, "do": "key", "key": "rightArrow", "hold": 0.2},
                               {"at": 0.6, "do": "gamepad", "control": "buttonEast"}])"));
    device.Start();
    Frames(60);
    EXPECT_EQ(seen,
              (std::vector<std::string>{
                  "started@1 0.50,0.00", "performed@1 0.50,0.00", "canceled@3 0.00,0.00", "back@6 0.00,0.00",
                  // Up held at 0.2 s, right joins at 0.25 s (a diagonal of length 1), up goes at 0.3 s,
                  // right at 0.45 s.
                  "started@12 0.00,1.00", "performed@12 0.00,1.00", "performed@15 0.70,0.70",
                  "performed@18 1.00,0.00", "canceled@27 0.00,0.00", "back@36 0.00,0.00"}));
    EXPECT_TRUE(device.Finished());
}

TEST_F(PlayDeviceTest, AnAwayStepSendsTheGameAwayWhileTheClockRunsOnAndBringsItBack) {
    GameObject* object = GameObject::Create("Probe");
    auto* probe = object->AddComponent<PauseProbe>();
    PlayDevice device(Play(R"([{"at": 0.1, "do": "away", "seconds": 600}])"));
    device.Start();
    const double realtime = Time::RealtimeSinceStartup();
    const std::int64_t before = DeviceClock::UtcNowTicks();
    Frames(12);
    ASSERT_EQ(probe->heard.size(), 2u);
    EXPECT_EQ(probe->heard[0].rfind("paused ", 0), 0u);
    EXPECT_EQ(probe->heard[1].rfind("resumed ", 0), 0u);
    const std::int64_t paused = std::stoll(probe->heard[0].substr(7));
    const std::int64_t resumed = std::stoll(probe->heard[1].substr(8));
    EXPECT_EQ(resumed - paused, 600 * DeviceClock::TicksPerSecond);
    // Only the clock jumped: the frames went on at their pace.
    EXPECT_NEAR(Time::RealtimeSinceStartup() - realtime, 12.0 / 60, 1e-6);
    EXPECT_GE(DeviceClock::UtcNowTicks() - before, 600 * DeviceClock::TicksPerSecond);
    EXPECT_TRUE(device.Finished());
}

}  // namespace
}  // namespace wf
