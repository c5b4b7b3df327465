// The intro levels: every script's start, the first level's wood and escort, the camera focus rules, the
// gates between the levels, and the wreck at sea that hands over to the first island.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "creatures/intro/BaseIntroScript.h"
#include "creatures/intro/Intro5Script.h"
#include "creatures/intro/IntroCastleGate.h"
#include "creatures/intro/IntroCharacters.h"
#include "creatures/intro/IntroTestSupport.h"
#include "creatures/intro/StartLogoScreen.h"
#include "economy/boat/PlayerBoat.h"
#include "economy/boat/PlayerBoatActionTrigger.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/Transform.h"
#include "engine/system/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "missions/quests/TaskCardIntro.h"
#include "platform/corvkit/testing/KitAnalyticsLog.h"
#include "session/player/PlayerCharacter.h"
#include "storage/save/SaveHomeMembers.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::creatures {
namespace {

using settings::ResourceType;
using testing::IntroTest;

// Compares whole messages, so a line that merely contains the text does not count. The wreck test
// relies on the exact number, first 0 and then 1, to show when the level start is logged and that
// it happens once.
int Count(const LogCapture& log, const std::string& line) {
    int count = 0;
    for (const std::string& message : log.Messages())
        if (message == line) ++count;
    return count;
}

// The type name is spliced into the JSON as it stands, so it must be a registered component name
// without quotes. The template's own name has to stay "Script", because the caller passes that
// same name to Template::Parse.
std::string ScriptTemplate(const std::string& type) {
    return R"({"name": "Script", "root": {"name": "Script", "components": [{"type": ")" + type + R"("}]}})";
}

// A missing object or a missing Animator also gives false. An expectation of false therefore says
// something only where the same object is expected to have a trigger at another point of the test.
bool TriggerSet(const std::string& object, const char* trigger) {
    const Animator* animator = IntroTest::Get<Animator>(object);
    return animator && animator->IsTriggerSet(Animator::StringToHash(trigger));
}

// All seven scripts are put into one level and stay there, so the second half can check that a
// single session start releases every one of them.
TEST_F(IntroTest, EveryScriptClearsTheIntroFlagAtItsStartAndWaitsForThePlayToRun) {
    ASSERT_NE(BuildLevel(""), nullptr);
    std::vector<BaseIntroScript*> scripts;
    for (const char* type : {"Intro1Script", "Intro2Script", "Intro3Script", "Intro4EnteringScript",
                             "Intro4RoomScript", "Intro4ExitScript", "Intro5Script"}) {
        SCOPED_TRACE(type);
        // Set to true again for each type, because the script before it has just cleared the flag.
        // Without this only the first script would be tested.
        storage::testing::Home(*_save).SetIntroWasPassed(true);
        GameObject* object = Instantiate(Template::Parse(ScriptTemplate(type), "Script"));
        ASSERT_NE(object, nullptr);
        // The new object needs frames for its start to run; the flag is cleared there, before any
        // play session exists.
        Frames(2);
        EXPECT_FALSE(storage::testing::Home(*_save).IntroWasPassed());
        auto* script = object->GetComponent<BaseIntroScript>();
        ASSERT_NE(script, nullptr);
        scripts.push_back(script);
    }
    // Half a second of frames at 60 a second without a session: time alone must not start a
    // script.
    Frames(30);
    for (BaseIntroScript* script : scripts)
        EXPECT_FALSE(script->ScriptStarted()) << "no play session runs yet";
    ASSERT_NE(RunSession(), nullptr);
    Frames(2);
    for (BaseIntroScript* script : scripts) EXPECT_TRUE(script->ScriptStarted());
}

// The first level: its escort of three walks to the gate 6 units east; the road block shows meanwhile.
constexpr const char* kFirstLevel = R"(
  {"name": "Script", "components": [{"type": "Intro1Script",
     "fields": {"_target": {"$ref": "look"}, "_octopulusWithEscort": {"$ref": "escort"}}}]},
  {"name": "Look", "id": "look", "position": [0, 0, 8]},
  {"name": "Escort", "components": [{"type": "IntroNPCOctopulusWithEscort", "id": "escort",
     "fields": {"_octopulusAnimator": {"$ref": "octopus"}, "_crabmanAnimator": {"$ref": "crab"},
                "_sharkmanAnimator": {"$ref": "shark"}, "_target": {"$ref": "gate"},
                "_objectToEnable": {"$ref": "open-gate"}, "_objectToDisable": {"$ref": "road-block"}}}],
   "children": [
     {"name": "Octopus", "components": [{"type": "Animator", "id": "octopus"}]},
     {"name": "Crab", "position": [0, 0, 1], "components": [{"type": "Animator", "id": "crab"}]},
     {"name": "Shark", "position": [0, 0, -1], "components": [{"type": "Animator", "id": "shark"}]}]},
  {"name": "Gate", "id": "gate", "position": [6, 0, 0]},
  {"name": "OpenGate", "id": "open-gate"},
  {"name": "RoadBlock", "id": "road-block", "active": false})";

// Times in this test count from the start of the session. Each step checks both what has happened
// by then and what has not, so changing a delay or the walking speed moves several expectations at
// once.
TEST_F(IntroTest, TheFirstLevelBagsTwentyWoodOnceThePlayRunsAndItsEscortWalksOff) {
    // Recording begins before the level is built, so an addition made while the level starts would
    // be caught too.
    auto& updates = Record("PlayerStorage");
    ASSERT_NE(BuildLevel(kFirstLevel), nullptr);
    // The level's text has these two the other way round, the open gate active and the road block
    // inactive. Both checks therefore prove that the escort sets them itself at its start.
    EXPECT_FALSE(Named("OpenGate")->ActiveSelf());
    EXPECT_TRUE(Named("RoadBlock")->ActiveSelf());
    // A full second without a session must leave the bag empty.
    RunFor(1);
    EXPECT_EQ(storage::testing::Storage(*_save).GetResource("PlayerStorage", ResourceType::Wood), 0);

    ASSERT_NE(RunSession(), nullptr);
    Frames(2);
    EXPECT_EQ(storage::testing::Storage(*_save).GetResource("PlayerStorage", ResourceType::Wood), 20);
    // Stops the test here if nothing was recorded, since the next line reads the first entry.
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].placement, "intro_1");
    EXPECT_TRUE(TriggerSet("Octopus", "Hero")) << "the octopus man's action plays at once";
    EXPECT_TRUE(Get<BaseIntroScript>("Script")->CameraInTransition());
    // The octopus man acts first and walks later: his walk trigger is still unset at the start and
    // set by 1.5 s.
    EXPECT_FALSE(TriggerSet("Octopus", IntroNPCOctopulusWithEscort::kWalkEmpty));

    RunFor(1.5f);
    EXPECT_TRUE(TriggerSet("Octopus", IntroNPCOctopulusWithEscort::kWalkEmpty));
    // The three leave one after another; at 1.5 s only the octopus man has started.
    EXPECT_FALSE(TriggerSet("Crab", IntroNPCOctopulusWithEscort::kWalkEmpty));
    RunFor(1.0f);  // 2.5 s: the octopus man walks at 3 units a second, half way now
    // The gate is 6 units away, a walk of 2 s at 3 units a second. Being at x = 3 after 2.5 s
    // means he set off at about 1.5 s, so he arrives at about 3.5 s, just before the next check.
    EXPECT_NEAR(Named("Octopus")->GetTransform().Position().x, 3, 0.1f);
    EXPECT_TRUE(TriggerSet("Shark", IntroNPCOctopulusWithEscort::kWalkEmpty));
    RunFor(1.1f);  // 3.6 s: arrived and gone
    EXPECT_FALSE(Named("Octopus")->ActiveSelf());
    EXPECT_FALSE(Named("RoadBlock")->ActiveSelf());
    // The gate does not open with the first arrival: the road block goes first, and the open gate
    // shows only by 4.6 s, when the shark man is gone as well.
    EXPECT_FALSE(Named("OpenGate")->ActiveSelf());
    RunFor(1.0f);  // 4.6 s
    EXPECT_TRUE(Named("OpenGate")->ActiveSelf());
    EXPECT_FALSE(Named("Shark")->ActiveSelf());
    EXPECT_TRUE(Get<BaseIntroScript>("Script")->CameraInTransition()) << "there, 3 s, and back";
    RunFor(1.0f);
    EXPECT_FALSE(Get<BaseIntroScript>("Script")->CameraInTransition());
    // Checked at the very end, so that the escort's walk and the camera's return are covered as
    // well.
    EXPECT_EQ(updates.size(), 1u) << "the wood is given once";
}

// Only one focus can run at a time. A request that comes too early is lost and not queued, so a
// caller must not count on its callback.
TEST_F(IntroTest, AFocusWhileTheScriptsFocusRunsAndAFocusWithoutTargetAreDroppedWithTheirCallbacks) {
    ASSERT_NE(
        BuildLevel(
            R"({"name": "Script", "components": [{"type": "Intro3Script", "fields": {"_target": {"$ref": "look"}}}]},
                            {"name": "Look", "id": "look", "position": [0, 0, 8]})"),
        nullptr);
    ASSERT_NE(RunSession(), nullptr);
    Frames(2);
    auto* script = Get<BaseIntroScript>("Script");
    // The precondition for the next step: the script's own focus has to be running still when the
    // second one is asked for.
    ASSERT_TRUE(script->CameraInTransition());
    int focused = 0;
    script->StartRoutine(
        script->FocusTargetRoutine(Ref<Transform>(&Named("Look")->GetTransform()), 1, [&] { ++focused; }));
    // Four seconds outlast the script's focus and would leave time for a queued one to begin, so a
    // count of 0 afterwards means the request was dropped.
    RunFor(4);
    EXPECT_FALSE(script->CameraInTransition());
    EXPECT_EQ(focused, 0) << "dropped with its callback";

    // An empty reference ends the routine inside StartRoutine itself, before a frame passes. It
    // must not leave the transition mark set either, or every later focus would be dropped.
    const RoutineHandle none =
        script->StartRoutine(script->FocusTargetRoutine(Ref<Transform>(), 1, [&] { ++focused; }));
    EXPECT_FALSE(none.IsRunning()) << "no target: nothing to wait for";
    EXPECT_FALSE(script->CameraInTransition());
    // The same target and callback as the dropped request, now with the camera free. This shows
    // that timing was the cause and not the arguments.
    script->StartRoutine(
        script->FocusTargetRoutine(Ref<Transform>(&Named("Look")->GetTransform()), 1, [&] { ++focused; }));
    EXPECT_TRUE(script->CameraInTransition());
    RunFor(4);
    EXPECT_EQ(focused, 1) << "a focus after the first one ran";
}

TEST_F(IntroTest, AnIntroGateLeadsToTheIntroLevelOfItsIndexAndPastTheListToTheFirstIsland) {
    ASSERT_NE(BuildLevel(""), nullptr);
    struct Case {
        int index;
        const char* level;
    };
    // The list has three levels, so 0 to 2 are its valid indexes; 3 is the first one past the end
    // and -1 lies before the start. Both fall back to "Level" and must not read outside the list.
    for (const Case c : {Case{0, "Intro_1"}, Case{1, "Intro_Ship"}, Case{2, "Intro_5"}, Case{3, "Level"},
                         Case{-1, "Level"}}) {
        SCOPED_TRACE(c.index);
        GameObject* gate = Instantiate(Template::Parse(
            R"({"name": "Gate", "root": {"name": "Gate", "components": [{"type": "IntroCastleGate", "fields": {"_index": )" +
                std::to_string(c.index) + "}}]}}",
            "Gate"));
        ASSERT_NE(gate, nullptr);
        const auto* intro = gate->GetComponent<IntroCastleGate>();
        EXPECT_EQ(intro->TargetLevel(), c.level);
        EXPECT_FALSE(intro->IsExit());
        // An intro gate has no waiting time and no placements for skipping it, so the general gate
        // code gets zero and empty texts here.
        EXPECT_EQ(intro->GetTimeToUpdate(), 0);
        EXPECT_EQ(intro->SkipPlacement(), "");
        EXPECT_EQ(intro->SkipTicketPlacement(), "");
    }
}

// The last level's sea: a boat 10 units north facing north, its boat trigger, the tentacles, the cracked
// boat, and the script.
std::string Sea(int tentacles) {
    // Two texts grow side by side: the references for the script's list and the objects they point
    // to. For two tentacles the list reads {"$ref": "Tentacle0"}, {"$ref": "Tentacle1"}.
    std::string list;
    std::string objects;
    for (int i = 0; i < tentacles; ++i) {
        const std::string name = "Tentacle" + std::to_string(i);
        // The comma goes before every entry but the first, so the list is valid JSON for any
        // count, zero included.
        list += std::string(i ? ", " : "") + R"({"$ref": ")" + name + R"("})";
        // Each object brings its own leading comma because it follows the script's object in the
        // level. The name doubles as the id of the Intro5Tentacle component, and its Animator gets
        // the suffix "-animator" to keep the ids apart.
        objects += R"(, {"name": ")" + name + R"(", "components": [{"type": "Animator", "id": ")" + name +
                   R"(-animator"}, {"type": "Intro5Tentacle", "id": ")" + name +
                   R"(", "fields": {"_animator": {"$ref": ")" + name + R"(-animator"}}}]})";
    }
    // The agent's speed of 4 is the base of the distance worked out in the drift test. The cracked
    // boat waits 50 units below the sea, so its move to the boat's place can be seen in its
    // height.
    return R"({"name": "Boat", "position": [0, 0, 10],
       "components": [{"type": "NavMeshAgent", "id": "boat-agent", "fields": {"m_Speed": 4}},
                      {"type": "PlayerBoat", "id": "boat", "fields": {"_agent": {"$ref": "boat-agent"}}}]},
     {"name": "BoatTrigger", "components": [{"type": "PlayerBoatActionTrigger", "id": "boat-trigger"}]},
     {"name": "CrackedBoat", "position": [0, -50, 0], "components": [{"type": "IntroCrackedBoat", "id": "cracked"}]},
     {"name": "Script", "components": [{"type": "Intro5Script", "fields": {
        "_intro5Tentacles": [)" +
           list + R"(], "_playerBoatActionTrigger": {"$ref": "boat-trigger"},
        "_crackedBoat": {"$ref": "cracked"}, "_boat": {"$ref": "boat"}}}]})" +
           objects;
}

class WreckTest : public IntroTest {
protected:
    // Order matters: the session has to run before the trigger is used. Returns null if the level
    // or the session could not be made, so callers assert on the result before they use it.
    economy::PlayerBoat* StartWreck(int tentacles) {
        hero = BuildLevel(Sea(tentacles));
        if (!hero || !RunSession()) return nullptr;
        // Gives the bag something to lose; with an empty bag the later check for a total of 0
        // would prove nothing.
        storage::testing::Storage(*_save).AddResource("PlayerStorage", ResourceType::Wood, 7, "test", true);
        auto* boat = Get<economy::PlayerBoat>("Boat");
        // The trigger is called directly with the boat, without walking the hero there, and starts
        // the drift in the same call. It is the zero point of the times in the wreck tests.
        Get<economy::PlayerBoatActionTrigger>("BoatTrigger")->Trigger(*boat);
        return boat;
    }
    session::PlayerCharacter* hero = nullptr;
};

// The run is cumulative: each RunFor continues from the one before, and the notes beside them give
// the total since the trigger. A changed delay early in the sequence shifts everything after it.
TEST_F(WreckTest, ThreeTentaclesRiseRightLeftRightTheLastAttacksAndTheFirstIslandFollowsTheLogo) {
    LogCapture log;
    economy::PlayerBoat* boat = StartWreck(3);
    ASSERT_NE(boat, nullptr);
    auto* script = Get<Intro5Script>("Script");
    EXPECT_TRUE(script->IsDrifting());
    struct Rise {
        float at;
        float x;
    };
    int index = 0;
    // "at" is the further time to run and "x" the side on which the tentacle comes up. The rises
    // fall at 1, 2 and 3 s; the extra 0.02 s in the first step keeps each check just behind its
    // rise.
    for (const Rise r : {Rise{1.02f, 3}, Rise{1.0f, -3}, Rise{1.0f, 3}}) {
        const std::string name = "Tentacle" + std::to_string(index++);
        SCOPED_TRACE(name);
        EXPECT_FALSE(TriggerSet(name, Intro5Tentacle::kRiseUp));
        RunFor(r.at);
        EXPECT_TRUE(TriggerSet(name, Intro5Tentacle::kRiseUp));
        const Transform& tentacle = Named(name)->GetTransform();
        // Read anew for each tentacle because the boat drifts on along z. Its x and y hold still,
        // and only these are compared.
        const Vector3 boatAt = boat->GetTransform().Position();
        EXPECT_NEAR(tentacle.Position().x, boatAt.x + r.x, 0.01f) << "3 units to the side";
        EXPECT_NEAR(tentacle.Position().y, boatAt.y - 1, 0.01f);
        // The tentacle's offset from the boat, made a unit vector, is the direction it must face.
        // For the right side (3, -1, 0) has the length 3.162, which gives about (0.95, -0.32, 0).
        const Vector3 away = Vector3(r.x, -1, 0).Normalized();
        EXPECT_NEAR(tentacle.Forward().x, away.x, 0.01f) << "facing away from the boat";
        EXPECT_NEAR(tentacle.Forward().y, away.y, 0.01f);
    }
    RunFor(0.62f);  // 3.64 s
    EXPECT_TRUE(TriggerSet("Tentacle2", Intro5Tentacle::kRiseUpAttack));
    // Only the last of the list attacks; the two before it stay risen.
    EXPECT_FALSE(TriggerSet("Tentacle0", Intro5Tentacle::kRiseUpAttack));
    EXPECT_FALSE(TriggerSet("Tentacle1", Intro5Tentacle::kRiseUpAttack));

    RunFor(0.65f);  // 4.29 s: the boat cracks
    EXPECT_FALSE(boat->gameObject()->ActiveSelf());
    EXPECT_FALSE(hero->gameObject()->ActiveSelf()) << "the hero dies on the boat";
    const Vector3 cracked = Named("CrackedBoat")->GetTransform().Position();
    EXPECT_NEAR(cracked.y, -0.02f, 0.05f) << "it took the boat's place and starts sinking";
    // The bag outlives the hero's death: it is still full when the boat cracks and is emptied
    // later, by 5.69 s.
    EXPECT_EQ(storage::testing::Storage(*_save).GetResource("PlayerStorage", ResourceType::Wood), 7);
    EXPECT_EQ(ui::UIScreenLayout::FindScreen<StartLogoScreen>(), nullptr);

    RunFor(1.4f);  // 5.69 s
    EXPECT_EQ(storage::testing::Storage(*_save).GetResourcesTotal("PlayerStorage"), 0)
        << "the bag is emptied";
    RunFor(0.3f);  // 5.99 s
    EXPECT_FALSE(script->IsDrifting());
    EXPECT_NE(ui::UIScreenLayout::FindScreen<StartLogoScreen>(), nullptr);
    // The logo screen comes first and the level change follows, so that the change happens behind
    // it.
    EXPECT_TRUE(Restarts().empty());
    EXPECT_EQ(Count(log, "<color=green>Start Level</color>"), 0);

    RunFor(0.5f);  // 6.49 s: 0.8 s after the logo screen began to load
    EXPECT_EQ(Restarts(), (std::vector<std::string>{"2/0/stay"})) << "no splash, default enemies, no jump";
    EXPECT_EQ(storage::testing::Locations(*_save).CurrentLocation(), "Level");
    EXPECT_EQ(Count(log, "<color=green>Start Level</color>"), 1);

    StartLogoScreen* logo = ui::UIScreenLayout::FindScreen<StartLogoScreen>();
    ASSERT_NE(logo, nullptr);
    EXPECT_FALSE(logo->IsClosing());
    // Loaded additively, so the wreck's scene and the logo screen stay while the screen's reaction
    // to the scene's name is tested.
    SceneManager::LoadSceneAsync("Elsewhere", LoadSceneMode::Additive);
    RunFor(0.2f);
    EXPECT_FALSE(logo->IsClosing()) << "another scene's load is not the first island's";
    SceneManager::LoadSceneAsync("Level", LoadSceneMode::Additive);
    RunFor(0.2f);
    EXPECT_TRUE(logo->IsClosing());
    RunFor(1.0f);
    // Looked up again and not read through the old pointer, since a closed screen may be
    // destroyed. With 0.2 s from the step before, 1.2 s have passed, more than the 0.8 s that
    // closing takes.
    EXPECT_EQ(ui::UIScreenLayout::FindScreen<StartLogoScreen>(), nullptr)
        << "0.3 s, a 0.5 s fade, and closed";
}

// The factor falls in a straight line, 1 - t / 8, until it meets the floor of 0.15 at 6.8 s. Six
// tentacles are needed for that: with three, the drift is over by 5.99 s and the floor is never
// reached.
TEST_F(WreckTest, TheDriftSlowsTheBoatToFifteenPercentAfterSixPointEightSecondsAndKeepsThatSpeed) {
    economy::PlayerBoat* boat = StartWreck(6);
    ASSERT_NE(boat, nullptr);
    auto* script = Get<Intro5Script>("Script");
    // Taken after the trigger and before any frame, so the distance covers exactly the drift.
    const float startZ = boat->GetTransform().Position().z;
    RunFor(4);
    EXPECT_NEAR(script->DriftFactor(), 0.5f, 0.01f);
    // The mean factor over the first 4 s is (1 + 0.5) / 2 = 0.75; at speed 4 for 4 s that makes 12
    // units.
    EXPECT_NEAR(boat->GetTransform().Position().z - startZ, 4 * (1 + 0.5f) / 2 * 4, 0.1f)
        << "forward at the boat's speed times the factor";
    RunFor(2.8f);
    EXPECT_NEAR(script->DriftFactor(), 0.15f, 0.005f);
    RunFor(1);
    // At 7.8 s the straight line would have gone down to 0.025, so an exact 0.15 shows that the
    // floor holds.
    EXPECT_FLOAT_EQ(script->DriftFactor(), 0.15f);
    EXPECT_TRUE(script->IsDrifting());
}

TEST_F(IntroTest, TheBoatUseOfTheLastLevelIsSentOncePerInstall) {
    ASSERT_NE(BuildLevel(Sea(1)), nullptr);
    auto* boat = Get<economy::PlayerBoat>("Boat");
    // The boat's event is raised by hand, with no session and no trigger. Building the level must
    // therefore be enough for the script to listen, and the second call must add nothing.
    boat->PlayerGotOnBoat.Invoke();
    boat->PlayerGotOnBoat.Invoke();
    EXPECT_EQ(platform::testing::TrackedEvents("intro_4_island_pier_boat_use").size(), 1u);
}

// An intro level's card: filled and hidden when the level is made, popped in once the play runs (after the
// script's delay), and its tip button shows the script's tutorial target.
TEST_F(IntroTest, TheIntroCardIsFilledHiddenShownOnceThePlayRunsAndItsTipShowsTheTarget) {
    // The card and the script hold no reference to each other in this text; the script has to find
    // the card by itself. The delay of 0.5 s is what the later steps are timed against.
    ASSERT_NE(BuildLevel(R"(
      {"name": "Card", "components": [
         {"type": "CanvasGroup", "id": "card-canvas"},
         {"type": "Button", "id": "card-tip"},
         {"type": "TaskCardIntro", "fields": {"_canvas": {"$ref": "card-canvas"}, "_tipButton": {"$ref": "card-tip"}}}]},
      {"name": "Script", "components": [{"type": "Intro3Script", "fields": {
         "_target": {"$ref": "look"}, "_tutorialTarget": {"$ref": "tutorial"}, "_taskCardIntroShowDelay": 0.5,
         "_taskCardIntroData": {"_active": true, "_descriptionKey": "intro_task_key", "_targetValue": 3}}}]},
      {"name": "Look", "id": "look", "position": [0, 0, 8]},
      {"name": "Tutorial", "id": "tutorial", "position": [4, 0, 0]})"),
              nullptr);
    auto* card = Get<missions::TaskCardIntro>("Card");
    auto* canvas = Get<CanvasGroup>("Card");
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->IsInitialized());
    EXPECT_EQ(card->TargetValue(), 3);
    EXPECT_EQ(card->CurrentValue(), 0);
    // Twice the script's delay without a session: the delay counts from the start of the play, not
    // from the making of the level.
    RunFor(1);
    EXPECT_EQ(canvas->Alpha(), 0.0f) << "hidden until the play runs";
    // Hidden in two ways, by alpha and by scale, and the pop-in has to undo both.
    EXPECT_EQ(canvas->GetTransform().LocalScale(), Vector3(0, 0, 0));

    ASSERT_NE(RunSession(), nullptr);
    RunFor(0.3f);
    EXPECT_EQ(canvas->Alpha(), 0.0f) << "within the script's delay";
    // Long enough for the rest of the delay, the pop-in and the level's own camera focus.
    RunFor(4);
    EXPECT_EQ(canvas->Alpha(), 1.0f);
    auto* script = Get<BaseIntroScript>("Script");
    // Must hold before the click: a focus asked for during another is dropped, and a transition
    // still running would make the last check pass without the tip.
    ASSERT_FALSE(script->CameraInTransition()) << "the level's own focus is over";
    Get<Button>("Card")->onClick.Invoke();
    EXPECT_TRUE(script->CameraInTransition()) << "the tip focuses the tutorial target";
}

}  // namespace
}  // namespace wf::creatures
