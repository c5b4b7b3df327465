/*
 * Runs single missions through creation, numbering, showing and reward claim against a test save
 * and designer settings. A mission is made from a template by its id, given its place in the
 * level's list by Initialize and shown by StartMission. When its condition is met the session's
 * task card is marked performed, and claiming the card's reward completes the mission. The tests
 * read the outcome from the save, the captured log, the analytics events and the session's card.
 * Quest missions are built by hand from a descriptor instead of a template.
 */
#include "missions/Mission.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"
#include "engine/ui/RectTransform.h"
#include "missions/IslandMissionLink.h"
#include "missions/IslandMissionsSet.h"
#include "missions/MissionsTestSupport.h"
#include "missions/conditions/CollectResourceMissionCondition.h"
#include "missions/conditions/KillEnemiesMissionConditions.h"
#include "missions/conditions/PurchaseMissionCondition.h"
#include "missions/conditions/StoryMissionConditions.h"
#include "missions/conditions/UpgradeMissionConditions.h"
#include "missions/quests/QuestMission.h"
#include "session/input/Joystick.h"
#include "session/markers/Message.h"
#include "settings/QuestSettings.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveMissionMembers.h"

namespace wf::missions {
namespace {

using settings::ResourceType;

// Supplies the settings and the templates that the tests refer to by name; the manager and the
// session come from the base fixture.
class MissionTest : public testing::MissionsTest {
protected:
    // The expected icon names and keys below come from these entries. What is left out matters
    // too: product X and the icon of the Bat enemy are absent, and tests rely on that.
    nlohmann::json Settings() const override {
        return {{"_missionSettings",
                 {{"_resourceMissionKeys",
                   {{{"_resourceType", "Wood"}, {"_nameKey", "collect_wood_task_key"}}}}}},
                {"_productsSettings",
                 {{"_priceDescriptorsOverrides", {{{"_id", "Cell_A"}}}},
                  {"_productContentDescriptors", {{{"_id", "house"}, {"_icon", "Products/house"}}}}}},
                {"_upgradeSettings",
                 {{"_upgradeContentDescriptors",
                   {{{"_upgradeType", "PlayerBagCapacity"}, {"_icon", "icons/bag"}}}}}},
                {"_resourceViewSettings",
                 {{"_resourceIcons",
                   {{{"_type", "Wood"}, {"_sprite", "WoodIcon"}},
                    {{"_type", "PortalStoneRed"}, {"_sprite", "RedStoneIcon"}}}}}},
                {"_settlementSettings",
                 {{"_npcDescriptions",
                   {{{"_type", "Settler_02"},
                     {"_sprite", "Npc/settler"},
                     {"_taskSprite", "Npc/settler_task"}}}}}},
                {"_enemySettings",
                 {{"_enemyContentDescriptors", {{{"_type", "Dragon"}, {"_icon", "DragonIcon"}}}}}}};
    }
    void SetUp() override {
        MissionsTest::SetUp();
        // The reward and claim tests depend on two traits of such a mission: a stored state of 1
        // meets its target, and it is worth 25 XP.
        WriteActionMission("Level", "M1");
        // Stone, 3 and the product id below are values no dynamic id in these tests asks for, so a
        // default left over from the template cannot pass for a parsed value.
        WriteTemplate("Dynamic", "CollectResource",
                      testing::MissionTemplate("CollectResource", "CollectResourceMissionCondition",
                                               {{"_resourceType", "Stone"}, {"_targetValue", 3}},
                                               {{"_descriptionKey", "template_key"}}));
        WriteTemplate("Dynamic", "PurchaseCell",
                      testing::MissionTemplate("PurchaseCell", "AnyPurchaseMissionCondition",
                                               {{"_productId", "template_product"}}));
    }
};

TEST_F(MissionTest, CreationMakesTemplateAndDynamicMissionsAndRefusesMalformedIds) {
    // Creation has three outcomes, which is why success and logging are separate flags: made,
    // refused in silence, or refused with an error.
    struct Case {
        std::string id;
        bool created;
        bool logsWrongMission;
    };
    // A resource id needs a template name, a known resource and a whole number; a purchase id
    // needs a product. An id that starts with "Dynamic-" but breaks these rules is reported, while
    // a plain unknown id, the bare word "Dynamic" included, just gives null.
    const std::vector<Case> cases = {
        {"M1", true, false},
        {"Unknown", false, false},
        {"Dynamic-CollectResource-Wood-20", true, false},
        {"Dynamic-CollectResource-Wood", false, true},
        {"Dynamic-CollectResource-NotAResource-20", false, true},
        {"Dynamic-CollectResource-Wood-twenty", false, true},
        {"Dynamic-PurchaseCell-Cell_A", true, false},
        {"Dynamic-PurchaseCell-X", false, true},
        {"Dynamic-PurchaseCell", false, true},
        {"Dynamic-Teleport-Wood-20", false, true},
        {"Dynamic", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // A new capture for each case keeps the errors of one id out of the count for the next.
        LogCapture log;
        Mission* mission = Mission::Create("Level", c.id, &_manager->GetTransform());
        EXPECT_EQ(mission != nullptr, c.created);
        const std::vector<std::string> errors = log.Messages(LogType::Error);
        if (c.logsWrongMission)
            EXPECT_EQ(errors, std::vector<std::string>{"Wrong mission " + c.id});
        else
            EXPECT_TRUE(errors.empty());
        // A refused id has no object to look at, so the checks below are for created missions
        // only.
        if (!mission) continue;
        EXPECT_EQ(mission->Id(), c.id);
        EXPECT_EQ(mission->GetTransform().Parent(), &_manager->GetTransform());
        EXPECT_TRUE(mission->GetGameObject().ActiveInHierarchy());
    }
}

TEST_F(MissionTest, DynamicMissionsTakeTheirKindFromTheIdAndLeaveTheTemplateAsItWas) {
    Mission* wood = Mission::Create("Level", "Dynamic-CollectResource-Wood-20", nullptr);
    ASSERT_NE(wood, nullptr);
    auto* collect = wood->GetComponent<CollectResourceMissionCondition>();
    ASSERT_NE(collect, nullptr);
    // Both values come from the id "Dynamic-CollectResource-Wood-20": the third part gives the
    // resource, the fourth the amount.
    EXPECT_EQ(collect->ResourceType(), ResourceType::Wood);
    EXPECT_EQ(collect->TargetValue(), 20);
    // The settings hold a description key for Wood, and it replaces the template's own
    // "template_key".
    EXPECT_EQ(wood->DescriptionKey(), "collect_wood_task_key");

    Mission* cell = Mission::Create("Level", "Dynamic-PurchaseCell-Cell_A", nullptr);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetComponent<AnyPurchaseMissionCondition>()->ProductId(), "Cell_A");

    // The kept template is copied, never changed.
    auto* asset =
        MissionsManager::GetMissionAsset<CollectResourceMissionCondition>("Dynamic", "CollectResource");
    ASSERT_NE(asset, nullptr);
    // Still Stone and 3 after a Wood mission of 20 was made. A write to the shared template would
    // leak into every later mission created from it.
    EXPECT_EQ(asset->ResourceType(), ResourceType::Stone);
    EXPECT_EQ(asset->TargetValue(), 3);
}

// The card's icon: the template's own, else a collected resource's icon, kept once found; a mission whose
// condition gives none has none.
TEST_F(MissionTest, TheIconIsTheTemplatesElseTheCollectedResourcesAndIsKept) {
    Mission* wood = Mission::Create("Level", "Dynamic-CollectResource-Wood-20", nullptr);
    ASSERT_NE(wood, nullptr);
    ASSERT_NE(wood->Icon(), nullptr);
    EXPECT_EQ(wood->Icon()->Name(), "WoodIcon");
    const auto found = wood->Icon();
    // Compares the sprite itself and not its name, so a second sprite with the same name would not
    // do.
    EXPECT_EQ(wood->Icon(), found) << "derived once and kept";

    // A new mission is used because the first one has already kept its derived icon. Here the icon
    // is set before anyone asks for it.
    Mission* own = Mission::Create("Level", "Dynamic-CollectResource-Wood-20", nullptr);
    ASSERT_NE(own, nullptr);
    const auto chest = Sprite::Named("ChestIcon");
    own->SetTargetIcon(chest);
    EXPECT_EQ(own->Icon(), chest);

    Mission* action = Mission::Create("Level", "M1", nullptr);
    ASSERT_NE(action, nullptr);
    // This mission has no icon of its own and its condition does not provide one, so the answer is
    // null and not a placeholder.
    EXPECT_EQ(action->Icon(), nullptr);
}

// A portal-stone search shows the stone's icon and a hunt for one enemy type that enemy's icon; an enemy
// without an icon in the designer data leaves the card without one.
TEST_F(MissionTest, StoneSearchesAndEnemyHuntsShowTheStonesAndTheEnemysIcons) {
    struct Case {
        const char* id;
        const char* condition;
        nlohmann::json fields;
        const char* icon;
    };
    // The stone's icon is found among the resource icons and the dragon's among the enemy
    // descriptors. The bat has no enemy descriptor, so its mission is created normally but shows
    // nothing.
    const Case cases[] = {
        {"FindStone",
         "FindPortalStoneMissionCondition",
         {{"_portalStoneType", "PortalStoneRed"}},
         "RedStoneIcon"},
        {"KillDragon", "KillEnemyTypeMissionCondition", {{"_enemyType", "Dragon"}}, "DragonIcon"},
        {"KillBat", "KillEnemyTypeMissionCondition", {{"_enemyType", "Bat"}}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The template is stored under the same level and id that Create is given on the next
        // line, as that pair is how it is found.
        WriteTemplate("Level", c.id, testing::MissionTemplate(c.id, c.condition, c.fields));
        Mission* mission = Mission::Create("Level", c.id, nullptr);
        ASSERT_NE(mission, nullptr);
        if (!c.icon) {
            EXPECT_EQ(mission->Icon(), nullptr);
            continue;
        }
        ASSERT_NE(mission->Icon(), nullptr);
        EXPECT_EQ(mission->Icon()->Name(), c.icon);
    }
}

// A quest's icon comes from its descriptor: a rescue shows the rescued character's task picture, a
// purchase the bought blueprint's product icon (none without a blueprint), a factory upgrade the icon of
// its upgrade type, and a hunt for one enemy type that enemy's icon; a plain mission with the rescue
// condition shows none.
TEST_F(MissionTest, AQuestShowsTheIconItsDescriptorNames) {
    struct Case {
        const char* name;
        const char* descriptor;
        // The condition's type is a template argument fixed at compile time, so each case carries
        // a function that adds it.
        std::function<void(GameObject&)> addCondition;
        const char* icon;
    };
    const Case cases[] = {
        {"rescue", R"({"_id": "q_rescue", "_type": "RescueNPC", "_npcType": "Settler_02"})",
         [](GameObject& o) { o.AddComponent<RescueNPCMissionCondition>(); }, "Npc/settler_task"},
        {"blueprint", R"({"_id": "q_buy", "_type": "Purchase", "_blueprint": "house"})",
         [](GameObject& o) { o.AddComponent<PurchaseMissionCondition>(); }, "Products/house"},
        {"no blueprint", R"({"_id": "q_buy_plain", "_type": "Purchase"})",
         [](GameObject& o) { o.AddComponent<PurchaseMissionCondition>(); }, nullptr},
        {"upgrade",
         R"({"_id": "q_upgrade", "_type": "UpgradeAnyDedicatedFactory", "_upgradeType": "PlayerBagCapacity"})",
         [](GameObject& o) { o.AddComponent<UpgradeAnyDedicatedFactoryMissionCondition>(); }, "icons/bag"},
        {"enemy type", R"({"_id": "q_hunt", "_type": "KillEnemyType", "_enemyType": "Dragon"})",
         [](GameObject& o) { o.AddComponent<KillEnemyTypeMissionCondition>(); }, "DragonIcon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings::QuestMissionDescriptor descriptor;
        ser::FromJsonText(c.descriptor, descriptor);
        GameObject* questObject = GameObject::Create("Quest");
        auto* quest = questObject->AddComponent<QuestMission>();
        // The condition is attached before Initialize, so the quest already has it when the
        // descriptor is applied.
        c.addCondition(*questObject);
        quest->Initialize(descriptor);
        // Only the purchase without a blueprint comes here; its descriptor names no product to
        // take an icon from.
        if (!c.icon) {
            EXPECT_EQ(quest->Icon(), nullptr);
            continue;
        }
        ASSERT_NE(quest->Icon(), nullptr);
        EXPECT_EQ(quest->Icon()->Name(), c.icon);
    }

    // The same rescue condition as in the first case, but on a plain mission. Without a descriptor
    // nothing says which character to show.
    GameObject* plainObject = GameObject::Create("Plain");
    auto* plain = plainObject->AddComponent<Mission>();
    plainObject->AddComponent<RescueNPCMissionCondition>();
    EXPECT_EQ(plain->Icon(), nullptr);
}

TEST_F(MissionTest, TrackingIdsCarryTheLevelAndTheZeroPaddedNumber) {
    Mission* first = Mission::Create("Level", "M1", nullptr);
    ASSERT_NE(first, nullptr);
    // The list index counts from 0 and the level number from 1, so index 0 becomes number 1 and is
    // written as 001.
    first->Initialize(0, "Level");
    EXPECT_EQ(first->LevelNumber(), 1);
    EXPECT_TRUE(first->FromMainProgression());
    EXPECT_EQ(first->TrackingId(), "Level_001_M1");

    WriteActionMission("Hub", Mission::HUB_RescuePrincess);
    Mission* rescue = Mission::Create("Hub", Mission::HUB_RescuePrincess, nullptr);
    ASSERT_NE(rescue, nullptr);
    // Index -1 marks a mission outside the list: -1 + 1 gives 0, which is not a valid level number
    // but still appears as 000 in the tracking id.
    rescue->Initialize(-1, "Hub");
    EXPECT_EQ(rescue->LevelNumber(), 0);
    EXPECT_FALSE(rescue->ValidLevelNumber());
    EXPECT_EQ(rescue->TrackingId(), "Hub_000_HUB_RescuePrincess");

    // Initializing again replaces both level and number. Index 122 gives 123, which fills the
    // three digits, and "Level_2" does not count as main progression although it begins with
    // "Level".
    first->Initialize(122, "Level_2");
    EXPECT_EQ(first->TrackingId(), "Level_2_123_M1");
    EXPECT_FALSE(first->FromMainProgression());
}

TEST_F(MissionTest, ShowingSetsTheCurrentMissionAndReportsTheStartStateOncePerSave) {
    // Shows the same mission twice on one save, each time as a new object, so only the flag kept
    // in the save can prevent a second report.
    for (int show = 0; show < 2; ++show) {
        Mission* mission = Mission::Create("Level", "M1", nullptr);
        ASSERT_NE(mission, nullptr);
        mission->Initialize(0, "Level");
        mission->StartMission(true);
        Object::Destroy(&mission->GetGameObject());
        // Destroy takes effect when the frame ends, so one frame has to pass before the next
        // object is made.
        Frames(1);
    }
    EXPECT_EQ(SaveOf<storage::SaveCoreMembers>().LevelIndex(), 0);
    EXPECT_EQ(SaveOf<storage::SaveMissionMembers>().CurrentMission(), "M1");
    EXPECT_EQ(SaveOf<storage::SaveMissionMembers>().CurrentMissionTrackId(), "Level_001_M1");
    EXPECT_TRUE(SaveOf<storage::SaveMissionMembers>().IsMissionTracked("M1"));
    const auto started = KitEvents("mission_start_state");
    // Two shows, one event. The test stops here if the count is wrong, because the next line reads
    // the first entry.
    ASSERT_EQ(started.size(), 1u);
    EXPECT_NE(started[0].dump().find("Level_001_M1"), std::string::npos);

    // A mission outside the list (number 0) touches neither the level index nor the tracked flag.
    WriteActionMission("Hub", Mission::HUB_RescuePrincess);
    Mission* rescue = Mission::Create("Hub", Mission::HUB_RescuePrincess, nullptr);
    rescue->Initialize(-1, "Hub");
    rescue->StartMission(true);
    // Still the 0 that M1 stored; the rescue mission's index of -1 must not overwrite it.
    EXPECT_EQ(SaveOf<storage::SaveCoreMembers>().LevelIndex(), 0);
    EXPECT_FALSE(SaveOf<storage::SaveMissionMembers>().IsMissionTracked(Mission::HUB_RescuePrincess));
    // The one event is M1's from before, so the rescue added none.
    EXPECT_EQ(KitEvents("mission_start_state").size(), 1u);
}

TEST_F(MissionTest, ACachedStateThatMeetsTheTargetPerformsAtTheShowAndTheClaimCompletesIt) {
    // The progress is stored before the mission exists, so its condition finds the target already
    // met when it starts.
    SaveOf<storage::SaveMissionMembers>().SetMissionStateValue("M1", 1);
    Mission* mission = Mission::Create("Level", "M1", nullptr);
    mission->Initialize(0, "Level");
    int completed = 0;
    mission->Completed.Subscribe([&](Mission&) { ++completed; });
    mission->StartMission(true);
    mission->StartMission(true);  // shown again (a relink): no second subscription
    ASSERT_TRUE(_session->TaskCard().has_value());
    EXPECT_EQ(_session->TaskCard()->LevelNumber, 1);
    Frames(30);  // the card shows its reward 0.4 s later
    ASSERT_TRUE(_session->IsTaskCardPerformed());
    // The XP is read just before the claim, so the comparison below measures only what the claim
    // adds.
    const int xp = SaveOf<storage::SaveExperienceMembers>().XP();
    _session->ClaimTaskCardReward();
    // The mission was started twice, so a repeated subscription would show up here as 2.
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(SaveOf<storage::SaveMissionMembers>().IsMissionCompleted("M1"));
    EXPECT_EQ(SaveOf<storage::SaveExperienceMembers>().XP(), xp + 25);
    // Completion also releases the condition, so it stops following the game for a finished
    // mission.
    EXPECT_FALSE(mission->Condition()->Initialized());
}

TEST_F(MissionTest, ALinkWithABubbleSpeaksBeforeTheCardIsMarkedPerformedAndTheFirstStickMoveEndsIt) {
    GameObject* bubbles = GameObject::Create("Bubbles");
    bubbles->AddComponent<RectTransform>();
    auto* factory = bubbles->AddComponent<session::MessageFactory>();
    GameObject* bubbleObject = GameObject::Create("Bubble", &bubbles->GetTransform());
    // The template bubble stays inactive; the test counts the factory's active products, which are
    // the bubbles really shown.
    bubbleObject->SetActive(false);
    bubbleObject->AddComponent<RectTransform>();
    factory->SetTemplate(bubbleObject->AddComponent<session::Message>());
    session::Joystick* joystick = session::Joystick::Instance();
    // An existing stick is reused, since the mission side has to hear the same instance that the
    // test moves.
    if (!joystick) joystick = GameObject::Create("Joystick")->AddComponent<session::Joystick>();
    auto* set = GameObject::Create("IslandMissionsSet")->AddComponent<IslandMissionsSet>();
    // The link's object carries the mission's id as its name, which is how the mission finds it in
    // the island set.
    GameObject* linkObject = GameObject::Create("M1");
    auto* link = linkObject->AddComponent<IslandMissionLink>();
    auto* handler = linkObject->AddComponent<session::MessageHandler>();
    handler->SetText("m1_done_key");
    handler->SetAnchor(&linkObject->GetTransform());
    link->SetMessageHandler(handler);
    set->MissionLinks().emplace_back(link);

    SaveOf<storage::SaveMissionMembers>().SetMissionStateValue("M1", 1);
    Mission* mission = Mission::Create("Level", "M1", nullptr);
    // The link is looked up before the start, so the mission already knows it has a bubble to show
    // when its target turns out to be met.
    mission->UpdateLink();
    mission->Initialize(0, "Level");
    mission->StartMission(true);
    ASSERT_EQ(mission->Link(), link);
    // Twice the 30 frames after which the card without a bubble was performed in the test above,
    // so a card still waiting now is held back by the bubble and not by its delay.
    Frames(60);
    EXPECT_EQ(factory->ActiveProducts().size(), 1u) << "the link speaks";
    EXPECT_FALSE(_session->IsTaskCardPerformed()) << "the card waits for the bubble";
    // Stands for the player's first stick move. The frames after it leave time for the bubble to
    // go and for the card to be marked.
    joystick->Moved.Invoke();
    Frames(60);
    EXPECT_TRUE(factory->ActiveProducts().empty());
    EXPECT_TRUE(_session->IsTaskCardPerformed());
}

TEST_F(MissionTest, TheRewardIsTheLargerOfTheMissionXpAndTheTutorialXpWhichIsCleared) {
    struct Case {
        int tutorialXp;
        int reward;
    };
    int index = 0;
    // The rewards are compared, not added: 10 against 25 gives 25 and not 35, while 40 against 25
    // gives 40. Each case has its own mission id, because a claimed mission is stored as
    // completed.
    for (const Case c : {Case{0, 25}, Case{10, 25}, Case{40, 40}}) {
        SCOPED_TRACE(c.tutorialXp);
        const std::string id = "Reward" + std::to_string(index++);
        WriteActionMission("Level", id);
        // Both the tutorial XP and the stored state are in the save before the mission starts, so
        // it sees them from the beginning.
        SaveOf<storage::SaveExperienceMembers>().SetTutorialXP(c.tutorialXp);
        SaveOf<storage::SaveMissionMembers>().SetMissionStateValue(id, 1);
        Mission* mission = Mission::Create("Level", id, nullptr);
        ASSERT_NE(mission, nullptr);
        mission->StartMission(false);
        Frames(30);
        const int xp = SaveOf<storage::SaveExperienceMembers>().XP();
        _session->ClaimTaskCardReward();
        EXPECT_EQ(SaveOf<storage::SaveExperienceMembers>().XP(), xp + c.reward);
        // The tutorial XP is used up by the claim even when it was the smaller amount, as with 10,
        // so it cannot be paid out by a later mission.
        EXPECT_EQ(SaveOf<storage::SaveExperienceMembers>().TutorialXP(), 0);
        // The finished mission is removed before the next case starts its own on the same session.
        Object::Destroy(&mission->GetGameObject());
        Frames(1);
    }
}

}  // namespace
}  // namespace wf::missions
