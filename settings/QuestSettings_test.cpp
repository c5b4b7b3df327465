/*
 * Checks how quest settings are read from JSON, looked up and overlaid, using one small JSON
 * section that holds deliberate edge cases: a repeated id, an empty id, an empty sequence and an
 * empty icon. Most tests share a fixture that loads this section into a bare QuestSettings; the
 * others build single records from short JSON texts. The last two tests go through GameSettings
 * instead, with a temporary resource root, so that the one-argument dialogue calls find their
 * speaker the way the game does. Many expected values are positions or counts in the shared
 * section, so an entry added or moved there shifts them.
 */
#include "settings/QuestSettings.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/serialization/Serialization.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "settings/GameSettings.h"

namespace wf::settings {
namespace {

// A small designer section: two sequences of the princess, a keeper and a generated sequence, and the
// characters that give them.
constexpr const char* kDesignerSection = R"({
    "_questsEnabled": true,
    "_quests": [
        {"_id": "q_wood", "_type": "CollectResources", "_resourceType": "Wood", "_resourceCount": 30,
         "_questTask": "q_wood", "_startMessageCount": 2, "_completeMessageCount": 1,
         "_reward": {"_resources": [{"_type": "Money", "_count": 150}]}},
        {"_id": "q_stone", "_type": 2, "_questTask": "q_stone", "_blueprint": "bp_stone"},
        {"_id": "q_keeper", "_type": "KillEnemyType", "_enemyType": "Golem", "_questTask": "k_bats",
         "_upgradeType": "Axe", "_npcType": "Smuggler", "_locationOnMap": "Winter"},
        {"_id": "q_wood", "_questTask": "duplicate"},
        {"_id": "", "_blueprint": "bp_nobody"}
    ],
    "_questSequences": [
        {"_id": "princess_a", "_ownerType": "Princess", "_quests": ["q_wood", "q_stone"]},
        {"_id": "k_cave", "_ownerType": "Keeper", "_quests": ["q_keeper"], "_startAfterMission": "m_8"},
        {"_id": "g_errands", "_ownerType": "Child", "_quests": [], "_startAfterSequence": "princess_a"},
        {"_id": "g_more", "_ownerType": "Child", "_quests": ["q_stone"]}
    ],
    "_questSequenceContent": [{"_id": "princess_a", "_icon": "Quests/princess"}, {"_id": "k_cave", "_icon": ""}],
    "_questNpcs": ["Level_Princess", "UL_Smuggler"],
    "_npcs": [
        {"_id": "Level_Princess", "_npcType": "Princess", "_questOwnerType": "Princess"},
        {"_id": "UL_Smuggler", "_npcType": "SmugglerGreen", "_questOwnerType": 3,
         "_questRewardMessageKey": "smuggler_reward", "_timeout": 12.5, "_houseReceiverId": "house_1"}
    ],
    "_locationsWithQuestTaskCardPriority": ["UndergroundLevel"],
    "_maxAwailableQuests": 3
})";

// Gives each test its own QuestSettings filled from the shared section. The text is read twice,
// because the plain read doesn't reach the sequence icons; ReadDesignerFields adds them from the
// same object.
class QuestSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ser::FromJsonText(kDesignerSection, settings);
        // Kept in a named local so that the parsed tree outlives the reader built on it.
        nlohmann::json designer = nlohmann::json::parse(kDesignerSection);
        ser::JsonReader reader(designer, nullptr);
        settings.ReadDesignerFields(reader);
    }
    QuestSettings settings;
};

// Quests are enabled by default, so the failed lookup at the end comes from the empty quest list
// and not from the switch.
TEST(QuestSettings, ConstructorDefaults) {
    QuestSettings settings;
    EXPECT_TRUE(settings.QuestsEnabled());
    EXPECT_TRUE(settings.IgnoreQuestsInfo());
    EXPECT_EQ(settings.MaxAwailableQuests(), 2);
    EXPECT_TRUE(settings.EnableQuestValidation());
    EXPECT_TRUE(settings.QuestHintInAllLocations());
    EXPECT_TRUE(settings.AllowGeneratedQuestRestart());
    EXPECT_TRUE(settings.QuestStartAfterMission().empty());
    EXPECT_TRUE(settings.Quests().empty());
    EXPECT_TRUE(settings.QuestSequences().empty());
    QuestMissionDescriptor quest;
    EXPECT_FALSE(settings.TryGetQuest("anything", quest));
    EXPECT_EQ(settings.GetQuestSequence("anything"), nullptr);
}

TEST_F(QuestSettingsTest, ReadsTheDesignerRecords) {
    // Reading neither merges nor drops entries: the second "q_wood" and the entry with an empty id
    // both count towards the five. Dealing with them is left to the lookups.
    ASSERT_EQ(settings.Quests().size(), 5u);
    const QuestMissionDescriptor& keeper = settings.Quests()[2];
    EXPECT_EQ(keeper.Type(), QuestMissionType::KillEnemyType);
    EXPECT_EQ(keeper.EnemyType(), AIEnemyType::Golem);
    EXPECT_EQ(keeper.UpgradeType(), UpgradeType::Axe);
    EXPECT_EQ(keeper.NpcType(), AINPCType::Smuggler);
    // The island stays raw JSON, so it compares equal to the text from the section and not to an
    // enum value.
    EXPECT_EQ(keeper.LocationOnMap().Value, "Winter");
    // The section writes this type as the number 2, whereas its neighbours use names; both
    // spellings must keep working. The smuggler's owner type, 3 for Keeper, relies on the same
    // rule.
    EXPECT_EQ(settings.Quests()[1].Type(), QuestMissionType::BringResources);
    EXPECT_EQ(settings.MaxAwailableQuests(), 3);
    const NPCQuestDescriptor* smuggler = settings.GetQuestQuestNPCDescriptor("UL_Smuggler");
    ASSERT_NE(smuggler, nullptr);
    EXPECT_EQ(smuggler->QuestOwnerType(), QuestOwnerType::Keeper);
    EXPECT_EQ(smuggler->NpcType(), AINPCType::SmugglerGreen);
    EXPECT_FLOAT_EQ(smuggler->Timeout(), 12.5f);
    EXPECT_EQ(smuggler->HouseReceiverId(), "house_1");
}

TEST_F(QuestSettingsTest, TryGetQuestTakesTheFirstMatchOnlyWhileQuestsAreEnabled) {
    QuestMissionDescriptor quest;
    ASSERT_TRUE(settings.TryGetQuest("q_wood", quest));
    // The later entry with this id has the task "duplicate", so the task shows which of the two
    // was taken.
    EXPECT_EQ(quest.QuestTask(), "q_wood");
    ASSERT_EQ(quest.Reward().Resources().size(), 1u);
    EXPECT_EQ(quest.Reward().Resources()[0], ResourceSet::Create(ResourceType::Money, 150));

    // The descriptor still holds q_wood from the lookup above. A miss must overwrite it with an
    // empty one, or a caller that ignores the result would go on with the previous quest.
    EXPECT_FALSE(settings.TryGetQuest("q_missing", quest));
    EXPECT_FALSE(quest.IsValid());
    // An entry without an id is no quest.
    EXPECT_FALSE(settings.TryGetQuest("", quest));

    // Reading into settings that are already loaded changes just the members named in the text.
    // The quest list stays, so the miss on q_stone below is due to the switch alone.
    ser::FromJsonText(R"({"_questsEnabled": false})", settings);
    EXPECT_FALSE(settings.TryGetQuest("q_stone", quest));
    EXPECT_TRUE(quest.Id().empty());
}

TEST_F(QuestSettingsTest, BlueprintLookupIgnoresTheMasterSwitch) {
    // Turned off before the first lookup, so each hit below is found in spite of the switch.
    ser::FromJsonText(R"({"_questsEnabled": false})", settings);
    QuestMissionDescriptor quest;
    ASSERT_TRUE(settings.TryGetQuestWithBlueprint("bp_stone", quest));
    EXPECT_EQ(quest.Id(), "q_stone");
    ASSERT_TRUE(settings.TryGetQuestWithBlueprint("bp_stone").has_value());
    EXPECT_EQ(settings.TryGetQuestWithBlueprint("bp_stone")->Id(), "q_stone");

    EXPECT_FALSE(settings.TryGetQuestWithBlueprint("bp_missing", quest));
    EXPECT_FALSE(settings.TryGetQuestWithBlueprint("bp_missing").has_value());
    // A quest without an id still matches the optional form; the out form reports it as no quest.
    EXPECT_FALSE(settings.TryGetQuestWithBlueprint("bp_nobody", quest));
    // Here has_value() means that an entry matched, not that the quest is usable. A caller of the
    // optional form that needs a real quest must also check IsValid().
    EXPECT_TRUE(settings.TryGetQuestWithBlueprint("bp_nobody").has_value());
}

TEST_F(QuestSettingsTest, GetQuestsKeepsTheQuestListOrder) {
    // The ids are asked for in a different order from the list. The matches sit at positions 0, 2
    // and 3 of the list and come back in that order, and the unknown id is left out without a
    // placeholder.
    std::vector<QuestMissionDescriptor> quests = settings.GetQuests({"q_keeper", "q_missing", "q_wood"});
    std::vector<std::string> tasks;
    // Collects the tasks and not the ids, since two of the results share the id "q_wood" and could
    // not be told apart by it.
    for (const auto& quest : quests) tasks.push_back(quest.QuestTask());
    // Both entries with the id "q_wood" are listed, in list order.
    EXPECT_EQ(tasks, (std::vector<std::string>{"q_wood", "k_bats", "duplicate"}));
    EXPECT_TRUE(settings.GetQuests({}).empty());
}

TEST_F(QuestSettingsTest, SequenceLookups) {
    ASSERT_NE(settings.GetQuestSequence("k_cave"), nullptr);
    EXPECT_EQ(settings.GetQuestSequence("k_cave")->StartAfterMission(), "m_8");
    EXPECT_EQ(settings.GetQuestSequence("nope"), nullptr);

    // q_stone is in two sequences: the first wins.
    ASSERT_NE(settings.GetQuestSequenceOfQuest("q_stone"), nullptr);
    EXPECT_EQ(settings.GetQuestSequenceOfQuest("q_stone")->Id(), "princess_a");
    EXPECT_EQ(settings.GetQuestSequenceOfQuest("q_nowhere"), nullptr);

    std::vector<std::string> generated;
    for (const QuestSequenceDescriptor* sequence : settings.GeneratedQuestSequences())
        generated.push_back(sequence->Id());
    EXPECT_EQ(generated, (std::vector<std::string>{"g_errands", "g_more"}));

    ASSERT_NE(settings.GetQuestSequenceIcon("princess_a"), nullptr);
    EXPECT_EQ(*settings.GetQuestSequenceIcon("princess_a"), "Quests/princess");
    // Null covers two cases: k_cave has an icon entry whose key is empty, and g_more has no entry.
    // A caller therefore has to test the pointer but never gets an empty key.
    EXPECT_EQ(settings.GetQuestSequenceIcon("k_cave"), nullptr);
    EXPECT_EQ(settings.GetQuestSequenceIcon("g_more"), nullptr);

    EXPECT_TRUE(settings.IsLocationWithQuestTaskCardPriority("UndergroundLevel"));
    EXPECT_FALSE(settings.IsLocationWithQuestTaskCardPriority("Level"));
}

TEST_F(QuestSettingsTest, SequenceMembers) {
    // These references point into the sequence list held by the settings, so they hold just as
    // long as that list is not replaced.
    const QuestSequenceDescriptor& princess = *settings.GetQuestSequence("princess_a");
    const QuestSequenceDescriptor& keeper = *settings.GetQuestSequence("k_cave");
    const QuestSequenceDescriptor& errands = *settings.GetQuestSequence("g_errands");

    EXPECT_FALSE(princess.IsKeeperQuest());
    EXPECT_FALSE(princess.IsGeneratedQuest());
    EXPECT_TRUE(keeper.IsKeeperQuest());
    EXPECT_TRUE(errands.IsGeneratedQuest());

    EXPECT_EQ(princess.SequenceNameKey(), "princess_a_quest_sequence_name_key");
    EXPECT_EQ(princess.SequenceDescriptionKey(), "princess_a_quest_sequence_description_key");
    // The id "k_cave" does not appear in the key: every keeper sequence shares the base "keeper",
    // so they share one name and one description text.
    EXPECT_EQ(keeper.SequenceNameKey(), "keeper_quest_sequence_name_key");
    EXPECT_EQ(keeper.SequenceDescriptionKey(), "keeper_quest_sequence_description_key");

    EXPECT_FALSE(princess.HasStartConditions());
    // One condition is enough: k_cave waits for a mission, g_errands for another sequence.
    EXPECT_TRUE(keeper.HasStartConditions());
    EXPECT_TRUE(errands.HasStartConditions());

    struct Case {
        const QuestSequenceDescriptor* sequence;
        const char* id;
        bool first;
        bool last;
    };
    // An unlisted id has index -1. In princess_a the last index is 2 - 1 = 1, so q_keeper is not
    // last; in the empty g_errands it is 0 - 1 = -1, which equals the index of an unlisted id.
    // Being first has no such exception.
    const Case cases[] = {
        {&princess, "q_wood", true, false},
        {&princess, "q_stone", false, true},
        {&princess, "q_keeper", false, false},
        {&keeper, "q_keeper", true, true},
        // An empty sequence: any id counts as its last one.
        {&errands, "q_wood", false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.sequence->IsFirstQuestInSequence(c.id), c.first) << c.sequence->Id() << " " << c.id;
        EXPECT_EQ(c.sequence->IsLastQuestInSequence(c.id), c.last) << c.sequence->Id() << " " << c.id;
    }
}

TEST(QuestSettings, CharacterLocationAndRewardMessageKey) {
    struct Case {
        const char* id;
        const char* location;
    };
    // The whole part before the first underscore has to match, not just its beginning:
    // "Princess_2" gives "Princess" and so "Level", while "Level2_Settler" gives "Level2", which
    // is no known name. "_Level" has an empty first part and so no location.
    const Case cases[] = {
        {"Level_Princess", "Level"},
        {"Princess", "Level"},
        {"Princess_2", "Level"},
        {"UL_Smuggler", "UndergroundLevel"},
        {"UL", "UndergroundLevel"},
        {"Level2_Settler", ""},
        {"WinterLevel_Keeper", ""},
        {"", ""},
        {"_Level", ""},
    };
    for (const Case& c : cases) {
        NPCQuestDescriptor npc;
        ser::FromJson(nlohmann::json{{"_id", c.id}}, npc);
        EXPECT_EQ(npc.Location(), c.location) << c.id;
        // None of the cases sets a message key, so each one must fall back to the default.
        EXPECT_EQ(npc.QuestRewardMessageKey(), "quest_reward_message_key");
    }
    NPCQuestDescriptor npc;
    ser::FromJsonText(R"({"_questRewardMessageKey": "own_key"})", npc);
    EXPECT_EQ(npc.QuestRewardMessageKey(), "own_key");
}

TEST(QuestSettings, RewardValidity) {
    struct Case {
        const char* json;
        bool valid;
        bool validSkippingBlueprint;
    };
    // Validity asks whether a list has entries, not what they amount to: a resource with a count
    // of 0 still makes the reward valid. Skipping the blueprint changes the answer just for the
    // reward that has nothing else.
    const Case cases[] = {
        {R"({})", false, false},
        {R"({"_resources": [], "_equipmentItems": [], "_blueprint": ""})", false, false},
        {R"({"_resources": [{"_type": "Wood", "_count": 0}]})", true, true},
        {R"({"_equipmentItems": [{"_id": "sword_1", "_rarity": "Rare", "_level": 1}]})", true, true},
        {R"({"_blueprint": "bp_house"})", true, false},
    };
    for (const Case& c : cases) {
        QuestReward reward;
        ser::FromJsonText(c.json, reward);
        EXPECT_EQ(reward.IsValid(false), c.valid) << c.json;
        EXPECT_EQ(reward.IsValid(true), c.validSkippingBlueprint) << c.json;
    }
}

TEST_F(QuestSettingsTest, QuestKeysAndDialogueLines) {
    QuestMissionDescriptor wood;
    ASSERT_TRUE(settings.TryGetQuest("q_wood", wood));
    EXPECT_EQ(wood.QuestTaskKey(), "q_wood_task_key");
    EXPECT_FALSE(wood.IsKeeperQuest());
    QuestMissionDescriptor keeper;
    ASSERT_TRUE(settings.TryGetQuest("q_keeper", keeper));
    // Keeper quests are told by their task key base, not by their id.
    EXPECT_TRUE(keeper.IsKeeperQuest());

    // The speaker comes from the owner's descriptor, not from the quest: q_wood sets no character
    // of its own, and UL_Smuggler is a SmugglerGreen, written as the number 17. A count of 2 gives
    // the indices 0 and 1, each placed between "q_wood_start_message_" and "_key".
    std::vector<ser::RawJson> start = wood.GetStartMessages("UL_Smuggler", &settings);
    ASSERT_EQ(start.size(), 2u);
    EXPECT_EQ(start[0].Value,
              nlohmann::json::parse(
                  R"({"_text": "q_wood_start_message_0_key", "_npcType": 17, "_orientation": 1})"));
    EXPECT_EQ(start[1].Value["_text"], "q_wood_start_message_1_key");

    // An owner without a descriptor speaks as the princess.
    std::vector<ser::RawJson> complete = wood.GetCompleteMessages("Nobody", &settings);
    ASSERT_EQ(complete.size(), 1u);
    EXPECT_EQ(complete[0].Value,
              nlohmann::json::parse(
                  R"({"_text": "q_wood_complete_message_0_key", "_npcType": 0, "_orientation": 1})"));

    // No counts, no lines.
    EXPECT_TRUE(keeper.GetStartMessages("UL_Smuggler", &settings).empty());
    // A negative count is read as it stands and must act like zero. Code that turned -2 into an
    // unsigned size would ask for an enormous list.
    QuestMissionDescriptor negative;
    ser::FromJsonText(R"({"_id": "x", "_questTask": "x", "_startMessageCount": -2})", negative);
    EXPECT_TRUE(negative.GetStartMessages("UL_Smuggler", &settings).empty());
}

TEST_F(QuestSettingsTest, OverlayReplacesListsWholeAndNeverReachesDesignerFields) {
    std::vector<std::string> errors;
    bool ok =
        ser::ApplyJsonSax(R"({
        "_maxAwailableQuests": 1,
        "_quests": [{"_id": "q_remote", "_resourceCount": 5}],
        "_questSequenceContent": [{"_id": "princess_a", "_icon": "Remote/icon"}],
        "questsEnabled": false
    })",
                          settings, [&](const ser::SerializationError& e) { errors.emplace_back(e.what()); });
    // Success without errors is part of the contract: the icon list and the misspelt
    // "questsEnabled" are passed over silently, not reported.
    EXPECT_TRUE(ok);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(settings.MaxAwailableQuests(), 1);
    ASSERT_EQ(settings.Quests().size(), 1u);
    // Taken after the overlay, because replacing the list invalidates references to its former
    // elements.
    const QuestMissionDescriptor& remote = settings.Quests()[0];
    EXPECT_EQ(remote.ResourceCount(), 5);
    // Keys the element leaves out have the record's defaults, not the old first element's values.
    EXPECT_EQ(remote.Type(), QuestMissionType::Empty);
    EXPECT_TRUE(remote.QuestTask().empty());
    EXPECT_TRUE(remote.Reward().Resources().empty());
    // The sequence icons are designer data only; a key without its underscore is no key.
    EXPECT_EQ(*settings.GetQuestSequenceIcon("princess_a"), "Quests/princess");
    EXPECT_TRUE(settings.QuestsEnabled());
    // Untouched lists keep the designer data.
    EXPECT_EQ(settings.QuestSequences().size(), 4u);
}

TEST_F(QuestSettingsTest, EmptiedListsLeaveEveryLookupWithNothing) {
    // A null empties a list just as [] does, as the location check below shows.
    ASSERT_TRUE(ser::ApplyJsonSax(R"({"_quests": [], "_questSequences": [], "_npcs": [], "_questNpcs": [],
                                      "_locationsWithQuestTaskCardPriority": null})",
                                  settings, [](const ser::SerializationError&) {}));
    QuestMissionDescriptor quest;
    EXPECT_FALSE(settings.TryGetQuest("q_wood", quest));
    EXPECT_FALSE(settings.TryGetQuestWithBlueprint("bp_stone", quest));
    EXPECT_TRUE(settings.GetQuests({"q_wood"}).empty());
    EXPECT_EQ(settings.GetQuestSequence("princess_a"), nullptr);
    EXPECT_EQ(settings.GetQuestSequenceOfQuest("q_wood"), nullptr);
    EXPECT_EQ(settings.GetQuestQuestNPCDescriptor("UL_Smuggler"), nullptr);
    EXPECT_FALSE(settings.IsLocationWithQuestTaskCardPriority("UndergroundLevel"));
    EXPECT_TRUE(settings.GeneratedQuestSequences().empty());
}

// The loaded settings: the dialogue lines find their speaker through GameSettings, and the sequence icons
// come from the asset but never from the remote configuration.
class QuestSettingsLoadedTest : public testing::EngineTest {
protected:
    // The shared settings are dropped first so that nothing loaded by an earlier test is reused,
    // then the resource root is pointed at this test's own directory.
    void SetUp() override {
        EngineTest::SetUp();
        app::NimboGameSettings<>::ResetForTests();
        Resources::SetRoot(_dir.Path());
    }
    // Undoes the set-up while the engine fixture is still up; the base class is therefore torn
    // down last.
    void TearDown() override {
        app::NimboGameSettings<>::ResetForTests();
        Resources::Reset();
        EngineTest::TearDown();
    }
    testing::TempDir _dir;
};

TEST_F(QuestSettingsLoadedTest, DialogueSpeakerAndIconsFromTheLoadedAsset) {
    nlohmann::json asset;
    asset["_questSettings"] = nlohmann::json::parse(kDesignerSection);
    // Has to be written before the first Instance() call below, which loads the settings from this
    // file.
    testing::WriteFile(_dir / "GameSettings.json", asset.dump());
    GameSettings* game = GameSettings::Instance();
    ASSERT_NE(game, nullptr);

    QuestMissionDescriptor wood;
    ASSERT_TRUE(game->TryGetQuest("q_wood", wood));
    // Without a settings argument the speaker is looked up in the GameSettings instance, so this
    // covers the path that the tests above bypass by passing their own section.
    std::vector<ser::RawJson> lines = wood.GetStartMessages("UL_Smuggler");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Value["_npcType"], static_cast<int>(AINPCType::SmugglerGreen));
    EXPECT_EQ(lines[1].Value["_text"], "q_wood_start_message_1_key");
    EXPECT_EQ(wood.GetCompleteMessages("Nobody")[0].Value["_npcType"], static_cast<int>(AINPCType::Princess));

    ASSERT_NE(game->GetQuestSequenceIcon("princess_a"), nullptr);
    EXPECT_EQ(*game->GetQuestSequenceIcon("princess_a"), "Quests/princess");
    // The overlay tries to empty the icon list and changes a plain member in the same section. The
    // new maximum of 4 proves that the section was applied, so the surviving icon is not just the
    // result of an ignored overlay.
    game->ApplyJsonOverlay(R"({"_questSettings": {"_questSequenceContent": [], "_maxAwailableQuests": 4}})",
                           [](const ser::SerializationError&) {});
    EXPECT_EQ(game->MaxAwailableQuests(), 4);
    ASSERT_NE(game->GetQuestSequenceIcon("princess_a"), nullptr);
    EXPECT_EQ(*game->GetQuestSequenceIcon("princess_a"), "Quests/princess");
}

// The temporary directory is left empty here, so the lookup of the owner has no settings to
// search. The line must still be made, with the princess as its speaker.
TEST_F(QuestSettingsLoadedTest, WithoutSettingsTheSpeakerIsThePrincess) {
    // No asset: GameSettings::Instance() is null.
    QuestMissionDescriptor quest;
    ser::FromJsonText(R"({"_id": "q", "_questTask": "q", "_startMessageCount": 1})", quest);
    std::vector<ser::RawJson> lines = quest.GetStartMessages("UL_Smuggler");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Value["_npcType"], 0);
}

}  // namespace
}  // namespace wf::settings
