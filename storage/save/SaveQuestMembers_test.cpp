#include "storage/save/SaveQuestMembers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/serialization/Serialization.h"
#include "storage/save/GameSaveData.h"
#include "storage/save/SaveDesignerTestSupport.h"

namespace wf::storage {
namespace {

using settings::QuestMissionDescriptor;
using settings::QuestSequenceDescriptor;

// The princess's five quests start after "intro_done"; the child's sequence also needs "child_mission";
// the keeper's needs "keeper_mission" and the princess's sequence; the generated one needs every other
// sequence done. The first princess waits 600 s after a finished sequence, the child not at all.
constexpr const char* QuestSettingsJson = R"({
    "_questSettings": {
        "_questStartAfterMission": "intro_done",
        "_keeperQuestStartAfterMission": "keeper_mission",
        "_keeperQuestStartAfterQuestSequence": "princess_help",
        "_quests": [{"_id": "ph_0", "_autostart": true}, {"_id": "ph_1"}, {"_id": "ph_2"}, {"_id": "ph_3"},
                    {"_id": "ph_4"}, {"_id": "child_0", "_blueprint": "kite"}, {"_id": "k_0"},
                    {"_id": "g_0", "_autostart": true}, {"_id": "g_1"}, {"_id": "lost_0"}],
        "_questSequences": [
            {"_id": "princess_help", "_ownerType": "Princess", "_quests": ["ph_0", "ph_1", "ph_2", "ph_3", "ph_4"]},
            {"_id": "child_games", "_ownerType": "Child", "_quests": ["child_0"], "_startAfterMission": "child_mission"},
            {"_id": "k_smuggler", "_ownerType": "Keeper", "_quests": ["k_0"]},
            {"_id": "g_daily", "_ownerType": "Adult", "_quests": ["g_0", "g_1"]}],
        "_questNpcs": ["Princess_1", "Princess_2", "Child_1", "Adult_1", "Keeper_1"],
        "_npcs": [{"_id": "Princess_1", "_questOwnerType": "Princess", "_timeout": 600},
                  {"_id": "Princess_2", "_questOwnerType": "Princess"},
                  {"_id": "Child_1", "_questOwnerType": "Child"},
                  {"_id": "Adult_1", "_questOwnerType": "Adult"},
                  {"_id": "Keeper_1", "_questOwnerType": "Keeper"}],
        "_locationsWithQuestTaskCardPriority": ["Hub"]
    }
})";

class SaveQuestMembersTest : public testing::DesignerSaveTest {
protected:
    std::string SettingsJson() const override { return QuestSettingsJson; }
    void SetUp() override {
        DesignerSaveTest::SetUp();
        _save->SetMissionCompletedInternal("intro_done");
    }
    std::string AvailableFor(const std::string& owner) {
        const QuestSequenceDescriptor* sequence = nullptr;
        return _save->TryGetAvailableSequenceFor(owner, sequence) ? sequence->Id() : "";
    }
    static QuestMissionDescriptor Quest(const std::string& id) {
        QuestMissionDescriptor quest;
        EXPECT_TRUE(Settings().TryGetQuest(id, quest)) << id;
        return quest;
    }
    void CompleteSequence(const std::string& sequenceId) {
        for (const std::string& id : Settings().GetQuestSequence(sequenceId)->QuestsIds())
            _save->SetQuestCompleted(id);
        _save->SetSequenceCompleted(sequenceId);
    }
};

TEST_F(SaveQuestMembersTest, ASequenceIsOfferedToItsOwnerOrWhileUnownedToAnOwnerOfItsType) {
    struct Case {
        const char* owner;
        const char* sequence;
    };
    const auto check = [&](const char* phase, std::initializer_list<Case> cases) {
        for (const Case& c : cases) EXPECT_EQ(AvailableFor(c.owner), c.sequence) << phase << ": " << c.owner;
    };
    check("unowned", {{"Princess_1", "princess_help"},
                      {"Princess_2", "princess_help"},
                      {"Child_1", ""},  // its mission is not completed
                      {"Adult_1", ""},  // generated sequences wait for every other one
                      {"Keeper_1", ""},
                      {"Stranger", ""}});

    ASSERT_TRUE(_save->TryAssignQuestSequence("Princess_1"));
    _save->SetMissionCompletedInternal("child_mission");
    check("owned", {{"Princess_1", "princess_help"}, {"Princess_2", ""}, {"Child_1", "child_games"}});
    std::string owner;
    EXPECT_TRUE(_save->TryGetQuestOwner("ph_3", owner));
    EXPECT_EQ(owner, "Princess_1");
    EXPECT_FALSE(_save->TryGetQuestOwner("lost_0", owner));
    EXPECT_EQ(owner, "");

    CompleteSequence("princess_help");
    CompleteSequence("child_games");
    _save->SetMissionCompletedInternal("keeper_mission");
    check("done", {{"Princess_1", ""}, {"Child_1", ""}, {"Adult_1", "g_daily"}, {"Keeper_1", "k_smuggler"}});

    // With quests switched off nobody gets anything, and a started quest is not current.
    _save->SetQuestStarted("g_0", false);
    Configure(R"({"_questSettings": {"_questsEnabled": false}})");
    check("off", {{"Adult_1", ""}, {"Keeper_1", ""}});
    EXPECT_EQ(_save->CurrentQuest(), "g_0");
    EXPECT_FALSE(_save->HasCurrentQuest());
}

TEST_F(SaveQuestMembersTest, AQuestStartedAndCompletedInPlayIsReportedAndMovesTheSequenceOn) {
    std::vector<std::string> seen;
    _save->CurrentQuestChanged.Subscribe([&] { seen.push_back("changed " + _save->CurrentQuest()); });
    ASSERT_TRUE(_save->TryAssignQuestSequence("Princess_1"));
    EXPECT_FALSE(_save->TryActivateNextQuest("Princess_2"));
    ASSERT_TRUE(_save->TryActivateNextQuest("Princess_1"));
    EXPECT_EQ(_save->CurrentQuest(), "ph_0");
    EXPECT_TRUE(_save->HasActiveQuest("Princess_1"));
    EXPECT_FALSE(_save->HasActiveQuest("Princess_2"));
    QuestMissionDescriptor quest;
    EXPECT_TRUE(_save->GetCurrentQuest("Princess_1", quest));
    EXPECT_EQ(quest.Id(), "ph_0");

    _save->CompleteCurrentQuest();
    EXPECT_TRUE(_save->IsQuestCompleted("ph_0"));
    EXPECT_EQ(_save->CurrentQuest(), "");
    EXPECT_FALSE(_save->TryActivateNextQuest("Princess_1"));  // ph_1 does not start by itself
    EXPECT_TRUE(_save->GetQuest("Princess_1", quest));
    EXPECT_EQ(quest.Id(), "ph_1");
    EXPECT_FALSE(_save->GetCurrentQuest("Princess_1", quest));  // not started yet
    EXPECT_EQ(seen, (std::vector<std::string>{"changed ph_0", "changed "}));
    EXPECT_EQ(KitEvents("special_quest_started"),
              std::vector<std::string>{"special_quest_started princess_help"});
    EXPECT_EQ(KitEvents("special_quest_stage_started"),
              std::vector<std::string>{"special_quest_stage_started 1 princess_help ph_0"});
    EXPECT_EQ(KitEvents("special_quest_stage_completed"),
              std::vector<std::string>{"special_quest_stage_completed 1 princess_help ph_0"});
    EXPECT_EQ(KitEvents("island_quest_step").size(), 2u);  // started in play, completed

    // The last quest completes the sequence and releases its owner.
    for (const char* id : {"ph_1", "ph_2", "ph_3"}) _save->SetQuestCompleted(id);
    _save->SetCurrentQuest(Quest("ph_4"));
    _save->CompleteCurrentQuest();
    EXPECT_TRUE(_save->IsSequenceCompleted("princess_help"));
    EXPECT_TRUE(_save->GetOwnersBySequence().empty());
    EXPECT_EQ(_save->CompletedQuestsCount(), 5);
    EXPECT_EQ(KitEvents("special_quest_stage_completed").back(),
              "special_quest_stage_completed 5 princess_help ph_4");
}

TEST_F(SaveQuestMembersTest, ASecondCompletionOfASequenceRaisesItsEventOnlyOnce) {
    int completed = 0;
    _save->SequenceCompleted.Subscribe([&] { ++completed; });
    for (int round = 0; round < 2; ++round) {
        _save->SetSequenceOwner("princess_help", "Princess_1");
        _save->SetSequenceCompleted("princess_help");
        EXPECT_EQ(completed, 1) << round;
        EXPECT_TRUE(_save->GetOwnersBySequence().empty()) << round;
        EXPECT_TRUE(_save->HasActiveQuestTimeout("Princess_1")) << round;  // the cool-down starts again
        Advance(300);
    }
    EXPECT_EQ(KitEvents("special_quest_completed").size(), 2u);
    EXPECT_EQ(ser::ToJson(*_save)["_completedSequences"], nlohmann::json::array({"princess_help"}));
}

TEST_F(SaveQuestMembersTest, AnOwnersCoolDownRunsForItsTimeoutAfterItsLastSequence) {
    _save->UpdateActiveQuestTimeout("Princess_1");
    _save->UpdateActiveQuestTimeout("Child_1");
    struct Case {
        const char* owner;
        double secondsLater;
        bool active;
    };
    const Case cases[] = {{"Princess_1", 0, true},    {"Princess_1", 599, true},
                          {"Princess_1", 600, false}, {"Child_1", 0, false},  // no timeout
                          {"Princess_2", 0, false},                           // never finished a sequence
                          {"Stranger", 0, false}};                            // no descriptor
    const DateTime start = _now;
    for (const Case& c : cases) {
        _now = start.AddSeconds(c.secondsLater);
        EXPECT_EQ(_save->HasActiveQuestTimeout(c.owner), c.active) << c.owner << " " << c.secondsLater;
    }
}

TEST_F(SaveQuestMembersTest, ValidationMovesTheStartedMarkerBackAndReleasesSequencesThatCannotStart) {
    _save->SetSequenceOwner("princess_help", "Princess_1");
    _save->SetSequenceOwner("child_games", "Child_1");  // its mission is not completed
    _save->SetSequenceOwner("retired_sequence", "Adult_1");
    for (const char* id : {"ph_0", "ph_1"}) _save->SetQuestCompleted(id);
    _save->SetQuestStarted("ph_4", false);
    _save->SetQuestStarted("child_0", false);
    int changes = 0;
    _save->CurrentQuestChanged.Subscribe([&] { ++changes; });
    const auto questSteps = KitEvents("island_quest_step").size();

    _save->ValidateQuests();
    EXPECT_FALSE(_save->IsQuestStarted("ph_4"));
    EXPECT_TRUE(_save->IsQuestStarted("ph_2"));
    EXPECT_FALSE(_save->IsQuestStarted("child_0"));
    EXPECT_EQ(_save->GetOwnersBySequence(),
              (std::map<std::string, std::string>{{"princess_help", "Princess_1"}}));
    EXPECT_EQ(_save->CurrentQuest(), "ph_2");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(KitEvents("island_quest_step").size(), questSteps);  // not started in play

    // A current quest that no sequence lists any more, or whose sequence has no owner, is not started.
    for (const char* questId : {"lost_0", "ph_0"}) {
        GameSaveData save;
        save.SetMissionCompletedInternal("intro_done");
        save.SetQuestStarted(questId, false);
        save.ValidateQuests();
        EXPECT_FALSE(save.IsQuestStarted(questId)) << questId;
        EXPECT_EQ(save.CurrentQuest(), "") << questId;
    }

    // Switched off, validation changes nothing.
    Configure(R"({"_questSettings": {"_enableQuestValidation": false}})");
    GameSaveData kept;
    kept.SetQuestStarted("lost_0", false);
    kept.ValidateQuests();
    EXPECT_TRUE(kept.IsQuestStarted("lost_0"));
}

TEST_F(SaveQuestMembersTest, GeneratedSequencesRestartOnceNoneIsLeftToDo) {
    CompleteSequence("princess_help");
    _save->SetMissionCompletedInternal("child_mission");
    CompleteSequence("child_games");
    EXPECT_TRUE(_save->IsGeneratedQuestsAllowed());
    EXPECT_FALSE(_save->NeedRestartGeneratedQuests());
    ASSERT_TRUE(_save->TryAssignQuestSequence("Adult_1"));
    ASSERT_TRUE(_save->TryActivateNextQuest("Adult_1"));
    _save->CompleteCurrentQuest();
    _save->SetCurrentQuest(Quest("g_1"));
    _save->CompleteCurrentQuest();  // the last one: the sequence is done, and restarts at once

    EXPECT_FALSE(_save->IsSequenceCompleted("g_daily"));
    EXPECT_FALSE(_save->IsQuestCompleted("g_0"));
    EXPECT_FALSE(_save->IsQuestStarted("g_1"));
    EXPECT_TRUE(_save->IsQuestCompleted("ph_0"));
    EXPECT_EQ(AvailableFor("Adult_1"), "g_daily");

    // Without the designer's permission the generated sequence stays done.
    Configure(R"({"_questSettings": {"_allowGeneratedQuestRestart": false}})");
    CompleteSequence("g_daily");
    _save->TryRestartGeneratedQuests();
    EXPECT_TRUE(_save->IsSequenceCompleted("g_daily"));
    EXPECT_EQ(AvailableFor("Adult_1"), "");
}

TEST_F(SaveQuestMembersTest, TheCurrentQuestIsKeptUntilTheStartedOrCompletedQuestsChange) {
    _save->SetQuestStarted("ph_0", false);
    _save->SetQuestStarted("ph_1", false);
    _save->SetQuestState(3);
    _save->SetHasQuestReward(true);
    EXPECT_EQ(_save->CurrentQuest(), "ph_0");
    _save->ResetCurrentQuest();
    EXPECT_EQ(_save->CurrentQuest(), "ph_0");
    EXPECT_EQ(_save->QuestState(), 0);
    EXPECT_FALSE(_save->HasQuestReward());

    _save->CancelCurrentQuest();
    EXPECT_FALSE(_save->IsQuestStarted("ph_0"));
    EXPECT_EQ(_save->CurrentQuest(), "ph_1");

    // A quest already started keeps everything; only its blueprint is bought.
    _save->SetQuestStarted("child_0", false);
    std::vector<std::string> blueprints;
    _save->BlueprintPurchased.Subscribe([&](const std::string& id) { blueprints.push_back(id); });
    int changes = 0;
    _save->CurrentQuestChanged.Subscribe([&] { ++changes; });
    _save->SetQuestState(2);
    _save->SetCurrentQuest(Quest("child_0"));
    EXPECT_EQ(blueprints, std::vector<std::string>{"kite"});
    EXPECT_EQ(_save->QuestState(), 2);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(KitEvents("special_quest_stage_started").empty());
}

TEST_F(SaveQuestMembersTest, TheSideQuestHasTheFocusUnlessTheLevelsMissionDoes) {
    std::string missionLevel;
    SaveQuestMembers::SetMissionLevelQuery([&] { return missionLevel; });
    struct Case {
        const char* name;
        bool quest;
        const char* level;
        const char* location;
        const char* mission;
        bool missionCompleted;
        bool focus;
    };
    const Case cases[] = {
        {"no current quest", false, "", "Level", "", false, false},
        {"no mission", true, "", "Level", "", false, true},
        {"a running mission", true, "", "Level", "m_7", false, false},
        {"a completed mission", true, "", "Level", "m_7", true, true},
        {"a card-priority location", true, "", "Hub", "m_7", false, true},
        {"focused in this level", true, "Level_1", "Level", "m_7", false, true},
    };
    for (const Case& c : cases) {
        GameSaveData save;
        missionLevel = c.level;
        save.SetCurrentLocation(c.location);
        save.SetCurrentMission(c.mission);
        if (c.missionCompleted) save.SetMissionCompletedInternal(c.mission);
        if (c.quest) save.SetQuestStarted("ph_0", false);
        save.SetIsSideQuestInFocus(true);
        EXPECT_EQ(save.IsSideQuestInFocus(), c.focus) << c.name;
    }

    // Without a mission level nothing is stored.
    missionLevel.clear();
    _save->SetIsSideQuestInFocus(true);
    EXPECT_EQ(ser::ToJson(*_save)["_sideQuestInFocusMap"], nlohmann::json::object());
}

TEST_F(SaveQuestMembersTest, TheGroupsMembersAreStoredUnderTheirKeysWithTheirDefaults) {
    const nlohmann::json fresh = ser::ToJson(*_save);
    const nlohmann::json expected = nlohmann::json::parse(R"({
        "_questState": 0, "_hasQuestReward": false, "HasQuestReward": false, "_startedQuests": [],
        "_completedQuests": [], "_trackedQuests": [], "_ownersBySequence": {}, "_sequencesByOwner": {},
        "_completedSequences": [], "_sideQuestInFocusMap": {}, "_lastQuestNPCSequenceUpdate": {},
        "_questCameraTutorialShown": false, "_questButtonTutorialShown": false, "_ownersByQuestPoint": {},
        "_isSideQuestCardTutorialCompleted": false})");
    for (const auto& [key, value] : expected.items()) {
        ASSERT_TRUE(fresh.contains(key)) << key;
        EXPECT_EQ(fresh.at(key), value) << key;
    }

    // The started quests keep the order they were started in.
    for (const char* id : {"ph_3", "ph_1", "ph_3", "ph_2"}) _save->SetQuestStarted(id, false);
    _save->SetQuestTracked("ph_1");
    _save->SetQuestTracked(" ");
    _save->SetQuestPointOwner("point_1", "Princess_1");
    EXPECT_EQ(ser::ToJson(*_save)["_startedQuests"], nlohmann::json::array({"ph_3", "ph_1", "ph_2"}));
    EXPECT_EQ(ser::ToJson(*_save)["_trackedQuests"], nlohmann::json::array({"ph_1"}));
    EXPECT_EQ(_save->GetQuestPointOwner("point_1"), std::optional<std::string>("Princess_1"));
    EXPECT_EQ(_save->GetQuestPointOwner("point_2"), std::nullopt);

    // Reading the property goes through its setter; a document listing a quest twice keeps it once.
    GameSaveData read;
    int rewards = 0;
    read.CurrentQuestRewardAdded.Subscribe([&] { ++rewards; });
    ser::FromJsonText(
        R"({"_hasQuestReward": false, "HasQuestReward": true, "_startedQuests": ["a", "b", "a"]})", read);
    EXPECT_TRUE(read.HasQuestReward());
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(read.CurrentQuest(), "a");
    EXPECT_EQ(ser::ToJson(read)["_startedQuests"], nlohmann::json::array({"a", "b"}));

    int states = 0;
    read.CurrentQuestStateChanged.Subscribe([&] { ++states; });
    read.SetQuestState(4);
    read.SetQuestState(4);
    read.SetHasQuestReward(true);
    EXPECT_EQ(states, 1);
    EXPECT_EQ(rewards, 1);
}

}  // namespace
}  // namespace wf::storage
