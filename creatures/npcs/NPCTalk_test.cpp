// The talk triggers (played once, never while a screen is open, a talk without lines completing at
// once), their follow-ups (an object shown, resources handed to the hero pick-up by pick-up) and the
// house's door points.
#include "creatures/npcs/NPCTalk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/core/IUIScreenManager.h"
#include "app/core/NimboGameSettings.h"
#include "creatures/npcs/House.h"
#include "economy/harvest/ResourceCollector.h"
#include "economy/resources/Resource.h"
#include "engine/core/Time.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/testing/TestSupport.h"
#include "session/location/Location.h"
#include "session/player/PlayerCharacter.h"
#include "storage/save/ResourceStorageTestSupport.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "ui/screens/IUIScreen.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::creatures {
namespace {

using settings::ResourceType;

// A pick-up template of the type, as the level's factory holds them.
std::string PickupTemplate(const std::string& type) {
    // One id scheme ties the template together: the type itself is the id of the Resource
    // component, and the suffixes name its parts, so "Wood" gives Wood, Wood-collider, Wood-fall
    // and Wood-mesh. Level lists the factory's templates by the bare type, so that id must stay on
    // the Resource, and the type in the ids keeps two templates in one document apart.
    return R"({"name": ")" + type + R"(Pickup", "active": false, "components": [
        {"type": "SphereCollider", "id": ")" +
           type + R"(-collider", "fields": {"m_IsTrigger": true, "m_Radius": 0.3}},
        {"type": "Resource", "id": ")" +
           type + R"(", "fields": {"_type": ")" + type + R"(",
           "_resourceBehaviour": {"$ref": ")" +
           type + R"(-fall"}, "_meshRoot": {"$ref": ")" + type + R"(-mesh"},
           "_collider": {"$ref": ")" +
           type + R"(-collider"}}},
        {"type": "DropDownResourceBehaviour", "id": ")" +
           type + R"(-fall", "fields": {"_mesh": {"$ref": ")" + type + R"(-mesh"}}}],
      "children": [{"name": "Mesh", "id": ")" +
           type + R"(-mesh"}]})";
}

// A level whose hero stands at the origin with its bag and collector, the pick-ups of wood and stone,
// and a talker 30 units east: its talk, a gift it shows and the resources it hands out, with one object
// of each side of the talk.
std::string Level(const std::string& talkId) {
    // The talker's box is 3 wide around x = 30, so it spans 28.5 to 31.5 and cannot touch the hero
    // at the origin until a test moves it. The counts lie on both sides of the cap of five
    // pick-ups per set: 10 wood is above it, 2 stone is below. Each talk id a test passes lands in
    // the trigger's _talkId, which decides whether the settings have lines for it.
    return R"({"objects": [
      {"name": "Location", "components": [{"type": "Location", "fields": {
          "_playerCharacterSpawnPoint": {"$ref": "spawn"}, "_hideTutorial": true}}],
       "children": [
         {"name": "PlayerSpawnPoint", "components": [{"type": "PlayerCharacterSpawnPoint", "id": "spawn"}]},
         {"name": "PlayerCharacterFactory",
          "components": [{"type": "PlayerCharacterFactory", "fields": {"template": {"$ref": "hero"}}}],
          "children": [{"name": "Hero", "active": false, "components": [
            {"type": "PlayerCharacter", "id": "hero", "fields": {"_characterHealth": {"$ref": "health"},
                                                                "_resourceCollector": {"$ref": "collector"}}},
            {"type": "SphereCollider"}, {"type": "Rigidbody", "fields": {"m_IsKinematic": true}},
            {"type": "CharacterHealth", "id": "health", "fields": {"_id": "Player"}},
            {"type": "EntityId", "id": "bag-id", "fields": {"_id": "PlayerStorage"}},
            {"type": "ResourceStorage", "id": "bag", "fields": {"_enityId": {"$ref": "bag-id"},
                                                               "_placementId": "collect_drop"}},
            {"type": "ResourceCollector", "id": "collector",
             "fields": {"_resourceStorage": {"$ref": "bag"}, "_id": "Player"}}]}]}]},
      {"name": "Pickups", "components": [{"type": "ResourceFactory",
          "fields": {"_templates": [{"$ref": "Wood"}, {"$ref": "Stone"}]}}],
       "children": [)" +
           PickupTemplate("Wood") + "," + PickupTemplate("Stone") + R"(]},
      {"name": "Gift", "id": "gift", "active": false},
      {"name": "BeforeTalk", "id": "before"},
      {"name": "AfterTalk", "id": "after"},
      {"name": "Talker", "position": [30, 0, 0], "components": [
        {"type": "BoxCollider", "fields": {"m_IsTrigger": true, "m_Size": {"x": 3, "y": 3, "z": 3}}},
        {"type": "NPCTalkTrigger", "fields": {"_talkId": ")" +
           talkId + R"(", "_hideIfPerformed": [{"$ref": "before"}],
                                              "_hideIfNotPerformed": [{"$ref": "after"}]}},
        {"type": "NPCTalkActivatorAction", "fields": {"_objectToActivate": {"$ref": "gift"}}},
        {"type": "NPCTalkDropResourcesAction", "fields": {"_delay": 1.5,
           "_resources": [{"_type": "Wood", "_count": 10}, {"_type": "Stone", "_count": 2}]}}]}
    ]})";
}

// A screen that is open for as long as it is registered.
class OpenScreen final : public ui::IUIScreen {
public:
    int Order() const override { return 0; }
    void SetOrder(int) override {}
    float PlaneDistance() const override { return 0; }
    void SetPlaneDistance(float) override {}
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs&) override {}
};

// The screens' scenes, asked for and never loaded.
class RecordingScreens final : public app::IUIScreenManager {
public:
    std::vector<std::string> loads;
    // The callback is dropped without being called, so a chat that was asked for neither arrives
    // nor closes. That holds the trigger in its showing state for as long as a test needs.
    void Load(const std::string& name, std::function<void(std::shared_ptr<app::IUIScreenHandle>)>) override {
        loads.push_back(name);
    }
    // The completion callback is dropped here too.
    void Unload(std::shared_ptr<app::IUIScreenHandle>, std::function<void()>) override {}
};

// Runs the talk level over a registered save, a settings file in a temporary folder and a screen
// manager that merely records. A test prepares the save first, then calls LoadLevel, then moves
// the talker.
class NPCTalkTest : public storage::testing::RegisteredSaveTest {
protected:
    // The settings know a single talk, smuggler_hello, with one line. Any other id, such as
    // talk_nobody_wrote, is therefore a talk without lines. All of this must be in place before
    // LoadLevel, because the level's components read it once they run.
    void SetUp() override {
        RegisteredSaveTest::SetUp();
        app::NimboGameSettings<>::ResetForTests();
        // The stream is a temporary, so it is closed and its text written out at the end of this
        // statement, before the resource root is pointed at the folder.
        std::ofstream(_resources.Path() / "GameSettings.json")
            << R"({"_missionSettings": {"_missionNPCTalks": [
            {"_talkId": "smuggler_hello", "_talk": [{"_text": "smuggler_hello_1_key", "_npcType": "Smuggler"}]}]}})";
        Resources::SetRoot(_resources.Path());
        ui::UIScreenLayout::SetScreenManager(screens);
    }
    // Undoes SetUp, the base last, so that neither the screen manager nor the settings of one test
    // are left for the next.
    void TearDown() override {
        ui::UIScreenLayout::ResetForTests();
        app::NimboGameSettings<>::ResetForTests();
        Resources::Reset();
        RegisteredSaveTest::TearDown();
    }

    // Whatever the level decides at its start, such as which side's objects to hide, is decided in
    // here, so saved state has to be written before the call. A failed ASSERT leaves this helper
    // and marks the test failed, but does not by itself stop the calling test.
    void LoadLevel(const std::string& talkId) {
        Scene* scene = SceneManager::CreateScene("talk level");
        SceneManager::SetActiveScene(scene);
        SceneDocument::BuildScene(SceneDocument::Parse(Level(talkId), "talk level"), *scene, "talk level");
        // Runs frames one at a time and stops as soon as the hero exists, giving up after five.
        for (int frame = 0; frame < 5 && !session::Location::WasPlayerSpawned(); ++frame) Frames(1);
        ASSERT_TRUE(session::Location::WasPlayerSpawned());
    }
    // Looks through root objects alone, so the hero and the pick-up templates, which are children,
    // are not found by name. The callers use the result unchecked: the name must be that of a root
    // such as Talker or Gift.
    static GameObject* Object(const std::string& name) {
        for (GameObject* root : SceneManager::GetActiveScene()->GetRootGameObjects())
            if (root->Name() == name) return root;
        return nullptr;
    }
    static NPCTalkTrigger* Trigger() { return Object("Talker")->GetComponent<NPCTalkTrigger>(); }
    // The talker walks onto the hero and back.
    static void WalkUp() {
        // Moving the talker instead of the hero leaves the hero where it spawned. The frames
        // afterwards give the trigger time to notice the overlap.
        Object("Talker")->GetTransform().SetPosition(Vector3::zero);
        Frames(3);
    }
    static void WalkAway() {
        Object("Talker")->GetTransform().SetPosition({30, 0, 0});
        Frames(3);
    }
    // Asks the save itself and not the trigger, so it proves that the talk was recorded.
    bool Held(const std::string& talkId) {
        return SaveOf<storage::SaveMissionMembers>().IsMissionActionCompleted(talkId);
    }

    std::vector<std::string> Errors() const { return _log.Messages(LogType::Error); }

    wf::testing::TempDir _resources;
    LogCapture _log;
    // Kept by the fixture as well as handed to the layout, so that tests can read the recorded
    // loads.
    std::shared_ptr<RecordingScreens> screens = std::make_shared<RecordingScreens>();
};

TEST_F(NPCTalkTest, ATalkWithoutLinesLogsCompletesAtOnceAndRunsItsFollowUps) {
    LoadLevel("talk_nobody_wrote");
    EXPECT_TRUE(Object("BeforeTalk")->ActiveSelf()) << "the talk is not held yet";
    EXPECT_FALSE(Object("AfterTalk")->ActiveSelf());
    WalkUp();
    EXPECT_TRUE(Held("talk_nobody_wrote"));
    const std::vector<std::string> errors = Errors();
    // The whole message is compared: kMissingTalkPrefix, the id and kMissingTalkSuffix, joined
    // with no space added between them.
    EXPECT_NE(
        std::find(errors.begin(), errors.end(), "Has no messages for talk_nobody_wrote mission dialog."),
        errors.end());
    EXPECT_TRUE(Object("Gift")->ActiveSelf());
    EXPECT_TRUE(screens->loads.empty()) << "no chat is shown";
    // The few frames of WalkUp fall well short of the 1.5 s delay, so the hand-out has begun but
    // is still waiting.
    EXPECT_TRUE(Object("Talker")->GetComponent<NPCTalkDropResourcesAction>()->IsDropping());
}

TEST_F(NPCTalkTest, TheTalksResourcesReachTheHeroOnePickUpAfterTheOtherWhereverItStands) {
    LoadLevel("talk_nobody_wrote");
    WalkUp();
    // Puts the talker back 30 units from the hero, so the pick-ups are made far away from it and a
    // collector that needed nearness would miss them.
    WalkAway();
    auto* collector = dynamic_cast<economy::ResourceCollector*>(
        session::Location::Instance()->GetPlayerCharacter()->ResourceCollector());
    ASSERT_NE(collector, nullptr);

    // Every pick-up as it first shows: when, of which type and amount, and whether the hero's collector
    // was taking it in that very frame.
    struct Seen {
        // Read from the game clock and not counted from the talk.
        double at;
        ResourceType type;
        int amount;
        bool collecting;
        std::string placement;
    };
    std::vector<Seen> seen;
    std::set<const economy::Resource*> known;
    // At sixty frames a second this is five seconds, while the hand-out needs about 1.5 + 7 * 0.1
    // = 2.2.
    for (int frame = 0; frame < 60 * 5; ++frame) {
        Frames(1);
        for (const Ref<economy::Resource>& pickup : economy::ResourceFactory::Instance()->ActiveProducts()) {
            // The insert stands last on purpose: a pick-up that is still inactive is skipped
            // before it is marked as known, and so is recorded in the first frame that it shows.
            // For one already recorded the insert reports false.
            if (!pickup || !pickup->gameObject()->ActiveSelf() || !known.insert(pickup.Get()).second)
                continue;
            seen.push_back({Time::TimeSinceStart(), pickup->Type(), pickup->Amount(),
                            collector->IsCollectingResource(*pickup), pickup->Placement()});
        }
    }
    // Ten wood is cut to the cap of five pick-ups and two stone needs two, which makes seven. This
    // is an ASSERT because front() below needs a non-empty list.
    ASSERT_EQ(seen.size(), 7u) << "ten wood in five pick-ups, then two of stone";
    // The bound works out at 1.58 s, with 0.02 allowed for frame rounding. Frames spent before the
    // talk can only raise the measured time, so they do not upset a lower bound.
    EXPECT_GE(seen.front().at, 1.5 + 0.1 - 0.02) << "after the delay and one period";
    int wood = 0;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        // The sets drop in the order they are listed: indices 0 to 4 are the wood, 5 and 6 the
        // stone.
        EXPECT_EQ(seen[i].type, i < 5 ? ResourceType::Wood : ResourceType::Stone) << i;
        EXPECT_TRUE(seen[i].collecting) << "pick-up " << i << " is taken as it is made";
        EXPECT_EQ(seen[i].placement, "conversation");
        // Just the sum is checked, which leaves open how ten wood is shared among its five
        // pick-ups.
        if (seen[i].type == ResourceType::Wood) wood += seen[i].amount;
        if (i > 0) {
            // At index 5 this compares the first stone with the last wood, so it also proves that
            // the second set follows after one period, without waiting out the delay again.
            EXPECT_NEAR(seen[i].at - seen[i - 1].at, 0.1, 0.02) << i;
        }
    }
    EXPECT_EQ(wood, 10);
    // PlayerStorage is the id of the hero's bag in the level, so these amounts show that the
    // pick-ups were not merely taken but ended up in the saved storage.
    auto& storages = SaveOf<storage::SaveStorageMembers>();
    EXPECT_EQ(storages.GetResource("PlayerStorage", ResourceType::Wood), 10);
    EXPECT_EQ(storages.GetResource("PlayerStorage", ResourceType::Stone), 2);
}

TEST_F(NPCTalkTest, AnOpenScreenKeepsTheTalkBackUntilTheHeroComesAgain) {
    LoadLevel("talk_nobody_wrote");
    OpenScreen screen;
    // The layout is given the screen by reference, so it has to be removed again before this local
    // goes out of scope.
    ui::UIScreenLayout::AddScreen(screen);
    WalkUp();
    EXPECT_FALSE(Held("talk_nobody_wrote"));
    EXPECT_FALSE(Object("Gift")->ActiveSelf());
    // The talk starts on entering the trigger, so closing the screen is not enough: the hero must
    // be outside and come in once more. The screen is removed while the two are apart, which
    // leaves the second entry as the sole cause of the talk.
    WalkAway();
    ui::UIScreenLayout::RemoveScreen(screen);
    WalkUp();
    EXPECT_TRUE(Held("talk_nobody_wrote"));
    EXPECT_TRUE(Object("Gift")->ActiveSelf());

    // Held, the trigger is inert: another visit neither logs nor runs the follow-ups again.
    Object("Gift")->SetActive(false);
    // The talk without lines has already logged its error, so the later check compares with this
    // count and not with zero. Hiding the gift beforehand makes a second run of the follow-ups
    // visible.
    const std::size_t logged = Errors().size();
    WalkAway();
    WalkUp();
    EXPECT_FALSE(Object("Gift")->ActiveSelf());
    EXPECT_EQ(Errors().size(), logged);
}

TEST_F(NPCTalkTest, AHeldTalkHidesTheObjectsOfBeforeWhenTheLevelStarts) {
    // Must come before LoadLevel, since the trigger picks the side to hide when the level starts.
    SaveOf<storage::SaveMissionMembers>().CompleteMissionAction("smuggler_hello");
    LoadLevel("smuggler_hello");
    EXPECT_TRUE(Trigger()->IsTalked());
    EXPECT_FALSE(Object("BeforeTalk")->ActiveSelf());
    EXPECT_TRUE(Object("AfterTalk")->ActiveSelf());
}

TEST_F(NPCTalkTest, ATalkWithLinesWaitsForItsChatBeforeCompleting) {
    LoadLevel("smuggler_hello");
    WalkUp();
    // The chat is asked for; until it closes the talk is not held and another visit asks for nothing more.
    EXPECT_EQ(screens->loads, std::vector<std::string>{"StartWrenScreen"});
    EXPECT_TRUE(Trigger()->IsShowing());
    EXPECT_FALSE(Held("smuggler_hello"));
    EXPECT_FALSE(Object("Gift")->ActiveSelf());
    // The recording manager leaves the request unanswered, so the trigger is still showing when
    // the hero returns, and the entry below must be ignored.
    WalkAway();
    WalkUp();
    EXPECT_EQ(screens->loads.size(), 1u);
    // This id has a line in the settings, so the path for talks without lines must not have been
    // taken.
    EXPECT_FALSE(_log.Contains("Has no messages"));
}

using HouseTest = wf::testing::EngineTest;

// The house stands at (9, 0, 9) and its doors are placed relative to it: (1, 0, 0) becomes (10, 0,
// 9), (0, 0, 1) becomes (9, 0, 10) and (-1, 0, 0) becomes (8, 0, 9).
TEST_F(HouseTest, SuccessiveCallersGetTheDoorPointsInTurn) {
    Scene* scene = SceneManager::CreateScene("house");
    SceneManager::SetActiveScene(scene);
    SceneDocument::BuildScene(SceneDocument::Parse(R"({"objects": [
        {"name": "House", "position": [9, 0, 9],
         "components": [{"type": "House", "fields": {"_targetPoints": [{"$ref": "d0"}, {"$ref": "d1"}, {"$ref": "d2"}]}}],
         "children": [{"name": "Door0", "id": "d0", "position": [1, 0, 0]},
                      {"name": "Door1", "id": "d1", "position": [0, 0, 1]},
                      {"name": "Door2", "id": "d2", "position": [-1, 0, 0]}]},
        {"name": "Caller"}]})",
                                                   "house"),
                              *scene, "house");
    House* house = House::Instance();
    ASSERT_NE(house, nullptr);
    // The caller is the last root in the document, hence back().
    const Transform& caller = scene->GetRootGameObjects().back()->GetTransform();
    // Five calls over three doors: the fourth starts again at the first door. The same caller asks
    // each time, so the turn moves on with every call and not with a change of caller.
    const Vector3 expected[] = {{10, 0, 9}, {9, 0, 10}, {8, 0, 9}, {10, 0, 9}, {9, 0, 10}};
    for (const Vector3& point : expected) EXPECT_EQ(house->GetTargetPoint(caller), point);
}

}  // namespace
}  // namespace wf::creatures
