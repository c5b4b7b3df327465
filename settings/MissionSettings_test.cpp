/*
 * Checks the defaults, lookups and JSON reading of the mission settings against a small section
 * with repeated keys, left-out fields and a zero target. The fixture loads that section anew for
 * each of its tests; two of them then lay a second JSON text over it to see what is replaced and
 * what is kept. The last test reads the built-in settings file instead and also checks that the
 * quest section's references to quests and quest characters resolve.
 */
#include "settings/MissionSettings.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/serialization/Serialization.h"
#include "engine/testing/TestSupport.h"
#include "settings/QuestSettings.h"

namespace wf::settings {
namespace {

// The second "Level" chain and the second "m_2" target must lose to the entries before them.
// "Stone" has no name key and "silent" no messages, so entries that exist but are empty are
// covered too. One resource type is given as a number instead of a name.
constexpr const char* kDesignerSection = R"({
    "_missions": [
        {"_levelName": "Level", "_missions": ["m_1", "m_2", "tutorial_1", "m_3"]},
        {"_levelName": "UndergroundLevel", "_purchaseBasedProgress": true},
        {"_levelName": "Level", "_missions": ["duplicate"]}
    ],
    "_missionTargetOverrides": [
        {"_missionKey": "m_2", "_target": 15}, {"_missionKey": "m_3", "_target": 0},
        {"_missionKey": "m_2", "_target": 99}
    ],
    "_disabledTutorials": ["tutorial_1"],
    "_missionPropertyOverrides": [{"_missionKey": "m_1", "_autoCompleteEnable": true}],
    "_missionNPCTalks": [
        {"_talkId": "intro", "_talk": [{"_text": "intro_0_key", "_npcType": "Princess", "_orientation": 0},
                                        {"_text": "intro_1_key", "_npcType": "Player", "_orientation": 1}]},
        {"_talkId": "silent"}
    ],
    "_resourceMissionKeys": [
        {"_resourceType": "Wood", "_nameKey": "collect_wood_key"}, {"_resourceType": "Stone"},
        {"_resourceType": 1, "_nameKey": "second_wood_key"}
    ],
    "_missionAutoCompliteDelay": 2.5,
    "_maxTaskCardTutorialLevel": 12
})";

class MissionSettingsTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object and runs this before each TEST_F, so an overlay
    // applied in one test cannot reach another.
    void SetUp() override { ser::FromJsonText(kDesignerSection, settings); }
    MissionSettings settings;
};

// Copies the names out of the lazy view, since the view itself cannot be compared with a vector.
std::vector<std::string> LevelNames(const MissionSettings& settings) {
    std::vector<std::string> names;
    for (const std::string& name : settings.EnumerateLevelNames()) names.push_back(name);
    return names;
}

// Uses TEST without the fixture: the loaded section sets the delay to 2.5 and the tutorial level
// to 12, which would hide the defaults 1.5 and 20.
TEST(MissionSettings, ConstructorDefaults) {
    MissionSettings settings;
    EXPECT_FLOAT_EQ(settings.TutorialCameraDelayTime(), 1.0f);
    EXPECT_FLOAT_EQ(settings.TutorialCameraFocusTime(), 1.0f);
    EXPECT_FALSE(settings.OverrideXpForCellsEnable());
    EXPECT_EQ(settings.OverridedXpForCell(), 5);
    EXPECT_FALSE(settings.IsAllMissionsAutoCompliteEnabled());
    EXPECT_FALSE(settings.HideMissionRewardView());
    EXPECT_FLOAT_EQ(settings.MissionAutoCompliteDelay(), 1.5f);
    EXPECT_EQ(settings.MaxTaskCardTutorialLevel(), 20);
    EXPECT_TRUE(settings.Missions().empty());
    EXPECT_TRUE(settings.DisabledTutorials().empty());
}

TEST_F(MissionSettingsTest, Lookups) {
    const MissionsList* level = settings.GetMissionsListFor("Level");
    // An ASSERT ends the test here, so the pointer is not followed when the level was not found.
    ASSERT_NE(level, nullptr);
    // Four missions prove that the first "Level" chain was returned; the later one holds just
    // "duplicate".
    EXPECT_EQ(level->Missions(), (std::vector<std::string>{"m_1", "m_2", "tutorial_1", "m_3"}));
    ASSERT_NE(settings.GetMissionsListFor("UndergroundLevel"), nullptr);
    EXPECT_TRUE(settings.GetMissionsListFor("UndergroundLevel")->PurchaseBasedProgress());
    // A chain whose JSON leaves out "_missions" reads as an empty list and can still be found by
    // name.
    EXPECT_TRUE(settings.GetMissionsListFor("UndergroundLevel")->Missions().empty());
    EXPECT_EQ(settings.GetMissionsListFor("WinterLevel"), nullptr);

    // The first override wins; one of 0 is handed back for the reader to ignore; none gives -1.
    EXPECT_EQ(settings.GetNewMissionTarget("m_2"), 15);
    EXPECT_EQ(settings.GetNewMissionTarget("m_3"), 0);
    EXPECT_EQ(settings.GetNewMissionTarget("m_1"), -1);

    std::vector<ser::RawJson> intro = settings.GetMissionNPCTalk("intro");
    ASSERT_EQ(intro.size(), 2u);
    // The messages stay raw JSON, so their fields are read by key from Value.
    EXPECT_EQ(intro[1].Value["_text"], "intro_1_key");
    EXPECT_EQ(intro[1].Value["_npcType"], "Player");
    // A dialogue without messages and an unknown id give the same empty list; a caller cannot tell
    // them apart.
    EXPECT_TRUE(settings.GetMissionNPCTalk("silent").empty());
    EXPECT_TRUE(settings.GetMissionNPCTalk("unknown").empty());

    EXPECT_EQ(settings.GetResourceMissionTaskKey(ResourceType::Wood), "collect_wood_key");
    // Stone is listed without a name key and Gold is not listed at all; both give an empty string.
    EXPECT_EQ(settings.GetResourceMissionTaskKey(ResourceType::Stone), "");
    EXPECT_EQ(settings.GetResourceMissionTaskKey(ResourceType::Gold), "");

    // The enumeration does not merge repeated names: "Level" comes twice, although the lookup by
    // name reaches only the first of the two chains.
    EXPECT_EQ(LevelNames(settings), (std::vector<std::string>{"Level", "UndergroundLevel", "Level"}));
    EXPECT_EQ(settings.DisabledTutorials(), std::vector<std::string>{"tutorial_1"});
    ASSERT_EQ(settings.MissionPropertyOverrides().size(), 1u);
    EXPECT_TRUE(settings.MissionPropertyOverrides()[0].AutoCompleteEnable());
    EXPECT_FLOAT_EQ(settings.MissionAutoCompliteDelay(), 2.5f);
    EXPECT_EQ(settings.MaxTaskCardTutorialLevel(), 12);
}

// The repeated "m_1" is dropped and the first one keeps its place, so the order of the chain does
// not change.
TEST(MissionSettings, AppendMissionAddsEachIdOnce) {
    MissionsList list("Level");
    EXPECT_EQ(list.LevelName(), "Level");
    list.AppendMission("m_1");
    list.AppendMission("m_2");
    list.AppendMission("m_1");
    EXPECT_EQ(list.Missions(), (std::vector<std::string>{"m_1", "m_2"}));
}

TEST_F(MissionSettingsTest, OverlaySeenByTheNextLookup) {
    // Level names are enumerated lazily: a view taken before the overlay reads the new chains.
    auto names = settings.EnumerateLevelNames();
    // A list named in the overlay replaces the old one as a whole instead of being merged into it:
    // the "Level" chain and the "m_2" target are gone afterwards. The error callback does nothing
    // because the returned bool already decides the test.
    ASSERT_TRUE(ser::ApplyJsonSax(R"({"_missions": [{"_levelName": "WinterLevel"}],
                                      "_missionTargetOverrides": [{"_missionKey": "m_1", "_target": 7}],
                                      "_tutorialCameraFocusTime": 0.5})",
                                  settings, [](const ser::SerializationError&) {}));
    // The names are read only here, after the overlay. The view refers to the vector inside
    // settings, so it must not outlive that object.
    std::vector<std::string> seen(names.begin(), names.end());
    EXPECT_EQ(seen, std::vector<std::string>{"WinterLevel"});
    EXPECT_EQ(settings.GetMissionsListFor("Level"), nullptr);
    ASSERT_NE(settings.GetMissionsListFor("WinterLevel"), nullptr);
    // The overlay's entry leaves the flag out, so it has the field's default.
    EXPECT_FALSE(settings.GetMissionsListFor("WinterLevel")->PurchaseBasedProgress());
    EXPECT_EQ(settings.GetNewMissionTarget("m_2"), -1);
    EXPECT_EQ(settings.GetNewMissionTarget("m_1"), 7);
    EXPECT_FLOAT_EQ(settings.TutorialCameraFocusTime(), 0.5f);
    // Not named: kept.
    EXPECT_FLOAT_EQ(settings.MissionAutoCompliteDelay(), 2.5f);
    EXPECT_EQ(settings.DisabledTutorials(), std::vector<std::string>{"tutorial_1"});
}

// Both ways of clearing a list are covered: an empty array and, for the dialogues, null. The
// lookups must then answer as they do for unknown keys.
TEST_F(MissionSettingsTest, EmptiedListsLeaveEveryLookupWithNothing) {
    ASSERT_TRUE(
        ser::ApplyJsonSax(R"({"_missions": [], "_missionTargetOverrides": [], "_missionNPCTalks": null,
                                      "_resourceMissionKeys": [], "_disabledTutorials": []})",
                          settings, [](const ser::SerializationError&) {}));
    EXPECT_EQ(settings.GetMissionsListFor("Level"), nullptr);
    EXPECT_EQ(settings.GetNewMissionTarget("m_2"), -1);
    EXPECT_TRUE(settings.GetMissionNPCTalk("intro").empty());
    EXPECT_EQ(settings.GetResourceMissionTaskKey(ResourceType::Wood), "");
    EXPECT_TRUE(LevelNames(settings).empty());
}

// The built-in mission and quest sections read without an error.
TEST(MissionSettings, SampleSectionsRead) {
    std::ifstream file(testing::DataRoot() / "builtin" / "GameSettings.json");
    // Stops with the file's name when it cannot be opened, before the parser is given an empty
    // text and throws.
    ASSERT_TRUE(file) << "data/builtin/GameSettings.json";
    std::stringstream text;
    text << file.rdbuf();
    nlohmann::json sample = nlohmann::json::parse(text.str());

    MissionSettings missions;
    // at() throws when the section is missing, so the test fails instead of going on with default
    // settings.
    ser::FromJson(sample.at("_missionSettings"), missions);
    ASSERT_NE(missions.GetMissionsListFor("Level"), nullptr);
    EXPECT_FALSE(missions.GetMissionsListFor("Level")->Missions().empty());
    EXPECT_FALSE(missions.GetMissionNPCTalk("princess_intro").empty());

    QuestSettings quests;
    ser::FromJson(sample.at("_questSettings"), quests);
    // The quest section is read in two steps from the same JSON node: the general read above, then
    // the designer fields through a reader. The checks below run after both.
    ser::JsonReader reader(sample.at("_questSettings"), nullptr);
    quests.ReadDesignerFields(reader);
    // Every quest of every sequence exists.
    ASSERT_FALSE(quests.QuestSequences().empty());
    // The assertion above matters here: with no sequences these loops would pass without checking
    // anything.
    for (const QuestSequenceDescriptor& sequence : quests.QuestSequences())
        for (const std::string& id : sequence.QuestsIds()) {
            QuestMissionDescriptor quest;
            EXPECT_TRUE(quests.TryGetQuest(id, quest)) << sequence.Id() << ": " << id;
        }
    for (const std::string& owner : quests.QuestNpcs())
        EXPECT_NE(quests.GetQuestQuestNPCDescriptor(owner), nullptr) << owner;
    EXPECT_NE(quests.GetQuestSequenceIcon("princess_help"), nullptr);
}

}  // namespace
}  // namespace wf::settings
