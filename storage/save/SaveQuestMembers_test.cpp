/*
 * Drives the quest part of a save through its public calls, against a small set of quests,
 * sequences and owners written as JSON. Most tests follow one path: an owner is assigned a
 * sequence, a quest of it is started and completed, and the sequence ends and frees its owner.
 * Each step is checked in up to three places: the getters, the change events and the reports that
 * reach the recorded services. Some tests also serialize the save, to pin the stored keys and
 * their order. Started and completed marks can be set directly, so a test may jump to a state
 * without playing up to it.
 */
#include "storage/save/SaveQuestMembers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/serialization/Serialization.h"
#include "settings/GameSettings.h"
#include "settings/QuestSettings.h"
#include "storage/save/SaveDesignerTestSupport.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveProductMembers.h"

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

// Completes "intro_done" on the fixture's own save before each test, so the princess's sequence
// can start from the outset. A FreshSave made inside a test is separate, which is why the
// validation test completes the mission on it again. The helpers below work on the fixture's save
// and on the settings given here.
class SaveQuestMembersTest : public testing::DesignerSaveTest {
protected:
    std::string SettingsJson() const override { return QuestSettingsJson; }
    void SetUp() override {
        DesignerSaveTest::SetUp();
        Missions().SetMissionCompletedInternal("intro_done");
    }
    // Folds a refusal into an empty string, so that a table of cases can state "nothing offered"
    // as "". The descriptor is only read after a true result, as the pointer stays null until the
    // call sets it.
    std::string AvailableFor(const std::string& owner) {
        const QuestSequenceDescriptor* sequence = nullptr;
        return Quests().TryGetAvailableSequenceFor(owner, sequence) ? sequence->Id() : "";
    }
    // Uses EXPECT since the ASSERT macros return without a value and cannot stand in a function
    // that returns one. An unknown id therefore fails the test but still hands back a default
    // descriptor.
    static QuestMissionDescriptor Quest(const std::string& id) {
        QuestMissionDescriptor quest;
        EXPECT_TRUE(Settings().TryGetQuest(id, quest)) << id;
        return quest;
    }
    // Goes straight to the setters, so no owner, started quest or current quest is needed. The id
    // must be in the settings, as the descriptor found is dereferenced without a check.
    void CompleteSequence(const std::string& sequenceId) {
        for (const std::string& id : Settings().GetQuestSequence(sequenceId)->QuestsIds())
            Quests().SetQuestCompleted(id);
        Quests().SetSequenceCompleted(sequenceId);
    }
};

TEST_F(SaveQuestMembersTest, ASequenceIsOfferedToItsOwnerOrWhileUnownedToAnOwnerOfItsType) {
    struct Case {
        const char* owner;
        const char* sequence;
    };
    // The phase goes into the failure text because the same owner is checked in several phases.
    const auto check = [&](const char* phase, std::initializer_list<Case> cases) {
        for (const Case& c : cases) EXPECT_EQ(AvailableFor(c.owner), c.sequence) << phase << ": " << c.owner;
    };
    // Only "intro_done" is completed here, and both princesses see the same sequence since nobody
    // owns it yet. The keeper lacks its mission as well as the finished princess sequence.
    check("unowned", {{"Princess_1", "princess_help"},
                      {"Princess_2", "princess_help"},
                      {"Child_1", ""},  // its mission is not completed
                      {"Adult_1", ""},  // generated sequences wait for every other one
                      {"Keeper_1", ""},
                      {"Stranger", ""}});

    // Ownership takes the sequence away from the other owners of the type: Princess_2 drops to ""
    // while Princess_1 still gets the one it holds.
    ASSERT_TRUE(Quests().TryAssignQuestSequence("Princess_1"));
    Missions().SetMissionCompletedInternal("child_mission");
    check("owned", {{"Princess_1", "princess_help"}, {"Princess_2", ""}, {"Child_1", "child_games"}});
    std::string owner;
    EXPECT_TRUE(Quests().TryGetQuestOwner("ph_3", owner));
    EXPECT_EQ(owner, "Princess_1");
    // The string still holds "Princess_1" from the call before, so the empty value after it shows
    // that a failed lookup clears its output.
    EXPECT_FALSE(Quests().TryGetQuestOwner("lost_0", owner));
    EXPECT_EQ(owner, "");

    CompleteSequence("princess_help");
    CompleteSequence("child_games");
    Missions().SetMissionCompletedInternal("keeper_mission");
    // "g_daily" is offered while "k_smuggler" is still open, so the keeper's sequence does not
    // hold the generated one back; the princess's and the child's had to be finished first.
    check("done", {{"Princess_1", ""}, {"Child_1", ""}, {"Adult_1", "g_daily"}, {"Keeper_1", "k_smuggler"}});

    // With quests switched off nobody gets anything, and a started quest is not current.
    Quests().SetQuestStarted("g_0", false);
    Configure(R"({"_questSettings": {"_questsEnabled": false}})");
    check("off", {{"Adult_1", ""}, {"Keeper_1", ""}});
    // The id of the started quest is still returned with quests off. Code that must respect the
    // switch has to ask HasCurrentQuest instead of testing the id for "".
    EXPECT_EQ(Quests().CurrentQuest(), "g_0");
    EXPECT_FALSE(Quests().HasCurrentQuest());
}

TEST_F(SaveQuestMembersTest, AQuestStartedAndCompletedInPlayIsReportedAndMovesTheSequenceOn) {
    std::vector<std::string> seen;
    // The handler reads the current quest while the event is being raised, so the recorded texts
    // also prove that the new value is in place before subscribers run.
    Quests().CurrentQuestChanged.Subscribe([&] { seen.push_back("changed " + Quests().CurrentQuest()); });
    ASSERT_TRUE(Quests().TryAssignQuestSequence("Princess_1"));
    // Princess_2 is of the right type but owns no sequence, so there is nothing to activate for
    // it.
    EXPECT_FALSE(Quests().TryActivateNextQuest("Princess_2"));
    ASSERT_TRUE(Quests().TryActivateNextQuest("Princess_1"));
    EXPECT_EQ(Quests().CurrentQuest(), "ph_0");
    EXPECT_TRUE(Quests().HasActiveQuest("Princess_1"));
    EXPECT_FALSE(Quests().HasActiveQuest("Princess_2"));
    QuestMissionDescriptor quest;
    EXPECT_TRUE(Quests().GetCurrentQuest("Princess_1", quest));
    EXPECT_EQ(quest.Id(), "ph_0");

    Quests().CompleteCurrentQuest();
    EXPECT_TRUE(Quests().IsQuestCompleted("ph_0"));
    EXPECT_EQ(Quests().CurrentQuest(), "");
    EXPECT_FALSE(Quests().TryActivateNextQuest("Princess_1"));  // ph_1 does not start by itself
    // GetQuest gives the owner's next uncompleted quest whether or not it was started, while
    // GetCurrentQuest also requires the start. After "ph_0" the two differ: "ph_1" is next but has
    // no autostart.
    EXPECT_TRUE(Quests().GetQuest("Princess_1", quest));
    EXPECT_EQ(quest.Id(), "ph_1");
    EXPECT_FALSE(Quests().GetCurrentQuest("Princess_1", quest));  // not started yet
    EXPECT_EQ(seen, (std::vector<std::string>{"changed ph_0", "changed "}));
    EXPECT_EQ(Reports("TrackSpecialQuestStarted"), std::vector<std::string>{"princess_help"});
    // Stages count from 1 in the order of the sequence's quest list: "ph_0" is stage 1 and "ph_4",
    // at index 4, is stage 5.
    EXPECT_EQ(Reports("TrackSpecialQuestStageStarted"), std::vector<std::string>{"princess_help ph_0 1"});
    EXPECT_EQ(Reports("TrackSpecialQuestStageCompleted"), std::vector<std::string>{"princess_help ph_0 1"});
    EXPECT_EQ(Reports("TrackIslandQuestStepEvent").size(), 2u);  // started in play, completed

    // The last quest completes the sequence and releases its owner.
    for (const char* id : {"ph_1", "ph_2", "ph_3"}) Quests().SetQuestCompleted(id);
    // "ph_4" has no autostart, so it is made current by hand. With the four before it completed,
    // finishing it leaves nothing open in the sequence.
    Quests().SetCurrentQuest(Quest("ph_4"));
    Quests().CompleteCurrentQuest();
    EXPECT_TRUE(Quests().IsSequenceCompleted("princess_help"));
    EXPECT_TRUE(Quests().GetOwnersBySequence().empty());
    EXPECT_EQ(Quests().CompletedQuestsCount(), 5);
    EXPECT_EQ(Reports("TrackSpecialQuestStageCompleted").back(), "princess_help ph_4 5");
}

TEST_F(SaveQuestMembersTest, ASecondCompletionOfASequenceRaisesItsEventOnlyOnce) {
    int completed = 0;
    Quests().SequenceCompleted.Subscribe([&] { ++completed; });
    for (int round = 0; round < 2; ++round) {
        // The owner has to be set again in each round, because completing the sequence removes it
        // and the cool-down belongs to the owner.
        Quests().SetSequenceOwner("princess_help", "Princess_1");
        Quests().SetSequenceCompleted("princess_help");
        EXPECT_EQ(completed, 1) << round;
        EXPECT_TRUE(Quests().GetOwnersBySequence().empty()) << round;
        EXPECT_TRUE(Quests().HasActiveQuestTimeout("Princess_1")) << round;  // the cool-down starts again
        Advance(300);
    }
    // The report is sent for both completions although the event was raised for the first alone,
    // and the stored list holds the id once.
    EXPECT_EQ(Reports("TrackSpecialQuestCompleted").size(), 2u);
    EXPECT_EQ(testing::SaveJson(*_save)["_completedSequences"], nlohmann::json::array({"princess_help"}));
}

TEST_F(SaveQuestMembersTest, AnOwnersCoolDownRunsForItsTimeoutAfterItsLastSequence) {
    Quests().UpdateActiveQuestTimeout("Princess_1");
    Quests().UpdateActiveQuestTimeout("Child_1");
    struct Case {
        const char* owner;
        double secondsLater;
        bool active;
    };
    // The end of the cool-down is exclusive: with a timeout of 600, 599 s is still active and 600
    // s is not. A timeout of zero is over at the very moment it starts, as the child's case shows.
    const Case cases[] = {{"Princess_1", 0, true},    {"Princess_1", 599, true},
                          {"Princess_1", 600, false}, {"Child_1", 0, false},  // no timeout
                          {"Princess_2", 0, false},                           // never finished a sequence
                          {"Stranger", 0, false}};                            // no descriptor
    const DateTime start = _now;
    for (const Case& c : cases) {
        // Each offset counts from the same start, not from the case before, so the clock may jump
        // back from 600 s to 0 between rows.
        _now = start.AddSeconds(c.secondsLater);
        EXPECT_EQ(Quests().HasActiveQuestTimeout(c.owner), c.active) << c.owner << " " << c.secondsLater;
    }
}

// The state is set up to be inconsistent in three ways: a started quest ahead of its turn, an
// owned sequence whose mission is open, and an owned sequence the settings do not list.
TEST_F(SaveQuestMembersTest, ValidationMovesTheStartedMarkerBackAndReleasesSequencesThatCannotStart) {
    Quests().SetSequenceOwner("princess_help", "Princess_1");
    Quests().SetSequenceOwner("child_games", "Child_1");  // its mission is not completed
    Quests().SetSequenceOwner("retired_sequence", "Adult_1");
    for (const char* id : {"ph_0", "ph_1"}) Quests().SetQuestCompleted(id);
    Quests().SetQuestStarted("ph_4", false);
    Quests().SetQuestStarted("child_0", false);
    int changes = 0;
    Quests().CurrentQuestChanged.Subscribe([&] { ++changes; });
    // Counted before validation, so that the later comparison covers only what validation itself
    // sends.
    const auto questSteps = Reports("TrackIslandQuestStepEvent").size();

    // With "ph_0" and "ph_1" completed, the first open quest is "ph_2", so the started mark goes
    // from "ph_4" to it. "child_0" loses its mark along with its sequence's owner, and
    // "retired_sequence" is dropped from the owners.
    Quests().ValidateQuests();
    EXPECT_FALSE(Quests().IsQuestStarted("ph_4"));
    EXPECT_TRUE(Quests().IsQuestStarted("ph_2"));
    EXPECT_FALSE(Quests().IsQuestStarted("child_0"));
    EXPECT_EQ(Quests().GetOwnersBySequence(),
              (std::map<std::string, std::string>{{"princess_help", "Princess_1"}}));
    EXPECT_EQ(Quests().CurrentQuest(), "ph_2");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(Reports("TrackIslandQuestStepEvent").size(), questSteps);  // not started in play

    // A current quest that no sequence lists any more, or whose sequence has no owner, is not started.
    for (const char* questId : {"lost_0", "ph_0"}) {
        // Each id gets its own save, so nothing from the first round can influence the second.
        // "lost_0" is a known quest outside every sequence; "ph_0" is in one, but nobody owns it.
        testing::FreshSave save;
        testing::Missions(save).SetMissionCompletedInternal("intro_done");
        testing::Quests(save).SetQuestStarted(questId, false);
        testing::Quests(save).ValidateQuests();
        EXPECT_FALSE(testing::Quests(save).IsQuestStarted(questId)) << questId;
        EXPECT_EQ(testing::Quests(save).CurrentQuest(), "") << questId;
    }

    // Switched off, validation changes nothing.
    Configure(R"({"_questSettings": {"_enableQuestValidation": false}})");
    testing::FreshSave kept;
    // The same quest lost its started mark above, so the switch is the only difference.
    testing::Quests(kept).SetQuestStarted("lost_0", false);
    testing::Quests(kept).ValidateQuests();
    EXPECT_TRUE(testing::Quests(kept).IsQuestStarted("lost_0"));
}

TEST_F(SaveQuestMembersTest, GeneratedSequencesRestartOnceNoneIsLeftToDo) {
    CompleteSequence("princess_help");
    Missions().SetMissionCompletedInternal("child_mission");
    CompleteSequence("child_games");
    EXPECT_TRUE(Quests().IsGeneratedQuestsAllowed());
    // Being allowed and needing a restart are separate answers: the princess's and child's
    // sequences are done, but "g_daily" has not been played yet.
    EXPECT_FALSE(Quests().NeedRestartGeneratedQuests());
    ASSERT_TRUE(Quests().TryAssignQuestSequence("Adult_1"));
    ASSERT_TRUE(Quests().TryActivateNextQuest("Adult_1"));
    Quests().CompleteCurrentQuest();
    // "g_0" starts by itself, but "g_1" has no autostart and must be made current by hand.
    Quests().SetCurrentQuest(Quest("g_1"));
    Quests().CompleteCurrentQuest();  // the last one: the sequence is done, and restarts at once

    // The restart wipes the completed and started marks of the generated quests and the completion
    // of their sequence. "ph_0" keeps its mark, so ordinary progress is untouched and the sequence
    // can be offered again.
    EXPECT_FALSE(Quests().IsSequenceCompleted("g_daily"));
    EXPECT_FALSE(Quests().IsQuestCompleted("g_0"));
    EXPECT_FALSE(Quests().IsQuestStarted("g_1"));
    EXPECT_TRUE(Quests().IsQuestCompleted("ph_0"));
    EXPECT_EQ(AvailableFor("Adult_1"), "g_daily");

    // Without the designer's permission the generated sequence stays done.
    Configure(R"({"_questSettings": {"_allowGeneratedQuestRestart": false}})");
    // The settings given to Configure leave the sequences in place; looking up "g_daily" here
    // depends on it.
    CompleteSequence("g_daily");
    Quests().TryRestartGeneratedQuests();
    EXPECT_TRUE(Quests().IsSequenceCompleted("g_daily"));
    EXPECT_EQ(AvailableFor("Adult_1"), "");
}

TEST_F(SaveQuestMembersTest, TheCurrentQuestIsKeptUntilTheStartedOrCompletedQuestsChange) {
    Quests().SetQuestStarted("ph_0", false);
    Quests().SetQuestStarted("ph_1", false);
    Quests().SetQuestState(3);
    Quests().SetHasQuestReward(true);
    EXPECT_EQ(Quests().CurrentQuest(), "ph_0");
    // The reset picks "ph_0" again, as it is still the first started quest, but the quest state
    // goes from 3 to 0 and the reward flag is cleared.
    Quests().ResetCurrentQuest();
    EXPECT_EQ(Quests().CurrentQuest(), "ph_0");
    EXPECT_EQ(Quests().QuestState(), 0);
    EXPECT_FALSE(Quests().HasQuestReward());

    // Cancelling removes the started mark, so the next quest in starting order, "ph_1", takes
    // over.
    Quests().CancelCurrentQuest();
    EXPECT_FALSE(Quests().IsQuestStarted("ph_0"));
    EXPECT_EQ(Quests().CurrentQuest(), "ph_1");

    // A quest already started keeps everything; only its blueprint is bought.
    Quests().SetQuestStarted("child_0", false);
    std::vector<std::string> blueprints;
    Products().BlueprintPurchased.Subscribe([&](const std::string& id) { blueprints.push_back(id); });
    int changes = 0;
    Quests().CurrentQuestChanged.Subscribe([&] { ++changes; });
    Quests().SetQuestState(2);
    // No change event, stage report or state reset follows, because "child_0" was already marked
    // as started. Its settings name the blueprint "kite", which is bought even so.
    Quests().SetCurrentQuest(Quest("child_0"));
    EXPECT_EQ(blueprints, std::vector<std::string>{"kite"});
    EXPECT_EQ(Quests().QuestState(), 2);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(Reports("TrackSpecialQuestStageStarted").empty());
}

TEST_F(SaveQuestMembersTest, TheSideQuestHasTheFocusUnlessTheLevelsMissionDoes) {
    std::string missionLevel;
    // The query is set on the class, not on one save, so the fresh save of each case uses it too.
    // It captures the level by reference, so assigning the variable changes the answer.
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
    // Every row asks for the focus. Only the last has a mission level to store that under, and
    // there it wins over the running "m_7". In the other rows the focus is derived: it needs a
    // current quest, and then no mission, a completed one, or a location listed in the settings as
    // "Hub" is.
    const Case cases[] = {
        {"no current quest", false, "", "Level", "", false, false},
        {"no mission", true, "", "Level", "", false, true},
        {"a running mission", true, "", "Level", "m_7", false, false},
        {"a completed mission", true, "", "Level", "m_7", true, true},
        {"a card-priority location", true, "", "Hub", "m_7", false, true},
        {"focused in this level", true, "Level_1", "Level", "m_7", false, true},
    };
    for (const Case& c : cases) {
        testing::FreshSave save;
        missionLevel = c.level;
        testing::Locations(save).SetCurrentLocation(c.location);
        testing::Missions(save).SetCurrentMission(c.mission);
        if (c.missionCompleted) testing::Missions(save).SetMissionCompletedInternal(c.mission);
        if (c.quest) testing::Quests(save).SetQuestStarted("ph_0", false);
        testing::Quests(save).SetIsSideQuestInFocus(true);
        EXPECT_EQ(testing::Quests(save).IsSideQuestInFocus(), c.focus) << c.name;
    }

    // Without a mission level nothing is stored.
    missionLevel.clear();
    Quests().SetIsSideQuestInFocus(true);
    EXPECT_EQ(testing::SaveJson(*_save)["_sideQuestInFocusMap"], nlohmann::json::object());
}

TEST_F(SaveQuestMembersTest, TheGroupsMembersAreStoredUnderTheirKeysWithTheirDefaults) {
    const nlohmann::json fresh = testing::SaveJson(*_save);
    const nlohmann::json expected = nlohmann::json::parse(R"({
        "_questState": 0, "_hasQuestReward": false, "HasQuestReward": false, "_startedQuests": [],
        "_completedQuests": [], "_trackedQuests": [], "_ownersBySequence": {}, "_sequencesByOwner": {},
        "_completedSequences": [], "_sideQuestInFocusMap": {}, "_lastQuestNPCSequenceUpdate": {},
        "_questCameraTutorialShown": false, "_questButtonTutorialShown": false, "_ownersByQuestPoint": {},
        "_isSideQuestCardTutorialCompleted": false})");
    // Walks the expected keys only, so other members of the save may be present without failing
    // the test. The ASSERT comes first because at() on a missing key would throw.
    for (const auto& [key, value] : expected.items()) {
        ASSERT_TRUE(fresh.contains(key)) << key;
        EXPECT_EQ(fresh.at(key), value) << key;
    }

    // The started quests keep the order they were started in.
    for (const char* id : {"ph_3", "ph_1", "ph_3", "ph_2"}) Quests().SetQuestStarted(id, false);
    Quests().SetQuestTracked("ph_1");
    // A blank id is ignored, so the tracked list keeps "ph_1" alone.
    Quests().SetQuestTracked(" ");
    Quests().SetQuestPointOwner("point_1", "Princess_1");
    EXPECT_EQ(testing::SaveJson(*_save)["_startedQuests"], nlohmann::json::array({"ph_3", "ph_1", "ph_2"}));
    EXPECT_EQ(testing::SaveJson(*_save)["_trackedQuests"], nlohmann::json::array({"ph_1"}));
    EXPECT_EQ(Quests().GetQuestPointOwner("point_1"), std::optional<std::string>("Princess_1"));
    EXPECT_EQ(Quests().GetQuestPointOwner("point_2"), std::nullopt);

    // Reading the property goes through its setter; a document listing a quest twice keeps it once.
    testing::FreshSave read;
    int rewards = 0;
    // Subscribed before reading, because the event is raised by the setter while the document is
    // being read.
    testing::Quests(read).CurrentQuestRewardAdded.Subscribe([&] { ++rewards; });
    testing::ReadSaveJsonText(
        R"({"_hasQuestReward": false, "HasQuestReward": true, "_startedQuests": ["a", "b", "a"]})", read);
    EXPECT_TRUE(testing::Quests(read).HasQuestReward());
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(testing::Quests(read).CurrentQuest(), "a");
    EXPECT_EQ(testing::SaveJson(read)["_startedQuests"], nlohmann::json::array({"a", "b"}));

    int states = 0;
    testing::Quests(read).CurrentQuestStateChanged.Subscribe([&] { ++states; });
    // The state moves from 0 to 4 once; setting 4 again raises nothing. Likewise the reward flag
    // is already true from the document, so its count stays at 1.
    testing::Quests(read).SetQuestState(4);
    testing::Quests(read).SetQuestState(4);
    testing::Quests(read).SetHasQuestReward(true);
    EXPECT_EQ(states, 1);
    EXPECT_EQ(rewards, 1);
}

}  // namespace
}  // namespace wf::storage
