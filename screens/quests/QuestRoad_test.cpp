/*
 * Checks the road's arithmetic without a screen: quests are built from JSON text, put into
 * QuestRoad values, and the derived numbers compared with hand-counted ones. One table covers
 * stage count, index, bar and marker together, since the last two derive from the first two.
 * Separate tests cover where rewards sit and which sequence ids allow a cancel.
 */
#include "screens/quests/QuestRoad.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/serialization/JsonText.h"
#include "engine/serialization/Serialization.h"

namespace wf::screens {
namespace {

// Goes through the serializer, so a key left out keeps the descriptor's default; the tables count
// a quest without "_autocomplete" as two stages.
settings::QuestMissionDescriptor Quest(const std::string& json) {
    settings::QuestMissionDescriptor quest;
    ser::FromJsonText(json, quest);
    return quest;
}

const std::string kReward = R"("_reward": {"_resources": [{"_type": "Money", "_count": 5}]})";

TEST(QuestRoad, StagesIndexBarAndMarkerFollowTheCurrentQuestAndItsReward) {
    const auto single = Quest(R"({"_id": "a", )" + kReward + "}");
    const auto autoFirst = Quest(R"({"_id": "auto", "_autocomplete": true})");
    const auto normal = Quest(R"({"_id": "b", )" + kReward + "}");
    struct Case {
        const char* name;
        QuestRoad road;
        int count;
        int index;
        float bar;
        bool marker;
    };
    // The off-road case pins the fall-through: index 2 equals count 2, so the marker hides, while
    // 2 / 1 is clamped to a bar of 1.
    const Case cases[] = {
        {"one normal quest, offered", {{single}, false, "", false}, 2, 0, 0.0f, true},
        {"one normal quest, running", {{single}, true, "a", false}, 2, 0, 0.0f, true},
        {"one normal quest, reward waiting", {{single}, true, "a", true}, 2, 1, 1.0f, true},
        {"autocomplete then normal, the normal one running",
         {{autoFirst, normal}, true, "b", false},
         3,
         1,
         0.5f,
         true},
        {"autocomplete then normal, its reward waiting",
         {{autoFirst, normal}, true, "b", true},
         3,
         2,
         1.0f,
         true},
        {"a current quest off the road", {{single}, true, "elsewhere", false}, 2, 2, 1.0f, false},
        {"a one-stage road is full", {{autoFirst}, false, "", false}, 1, 0, 1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.road.StageCount(), c.count);
        EXPECT_EQ(c.road.StageIndex(), c.index);
        EXPECT_FLOAT_EQ(c.road.BarScale(), c.bar);
        EXPECT_EQ(c.road.MarkerShown(), c.marker);
    }
    // Three points of 100 on a road of 700 leave 400 for two gaps; a single point has no gap,
    // hence 0.
    const QuestRoad road{{autoFirst, normal}, false, "", false};
    EXPECT_FLOAT_EQ(road.Spacing(700, 100), 200.0f);
    EXPECT_FLOAT_EQ((QuestRoad{{autoFirst}, false, "", false}).Spacing(700, 100), 0.0f);
}

TEST(QuestRoad, RewardsSitOnEachGivingQuestsLastStage) {
    const auto autoGiving = Quest(R"({"_id": "auto", "_autocomplete": true, )" + kReward + "}");
    const auto empty = Quest(R"({"_id": "none"})");
    const auto normal = Quest(R"({"_id": "b", )" + kReward + "}");
    // The stages run 0 for the first quest, 1-2 for the second and 3-4 for the third, so the
    // rewards belong at 0 and 4.
    const QuestRoad road{{autoGiving, empty, normal}, false, "", false};
    const auto rewards = road.Rewards();
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_TRUE(rewards.contains(0)) << "an autocomplete quest's only stage";
    EXPECT_TRUE(rewards.contains(4)) << "stages 1-2 belong to the quest without a reward";
}

// "xg_" shows that the prefix must stand at the very start, and the empty id must simply be
// refused.
TEST(QuestRoad, OnlyGeneratedAndKeeperSequencesOfferTheCancel) {
    for (const auto& [id, offered] : {std::pair<std::string, bool>{"g_errands", true},
                                      {"k_cave", true},
                                      {"princess_help", false},
                                      {"", false},
                                      {"xg_", false}}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(QuestRoad::CancelAvailable(id), offered);
    }
}

}  // namespace
}  // namespace wf::screens
