/*
 * Runs the big monument's handler over stages on both sides of an iteration's end and compares the
 * part and iteration read back from the analytics log.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/receivers/MultyStageActionTestSupport.h"

namespace wf::economy {
namespace {

using testing::StageActionTest;

TEST_F(StageActionTest, TheBigMonumentReportsThePartAndIterationOfEachStage) {
    auto* handler = MakeAction<BigMonumentAnalyticsHandler>();
    struct Case {
        int stage, part, iteration;
    };
    // Uses the default of 20 parts per iteration. Stage 41 gives 40 % 20 + 1 = part 1 and 40 / 20
    // + 1 = iteration 3.
    const std::vector<Case> cases{{1, 1, 1}, {20, 20, 1}, {21, 1, 2}, {40, 20, 2}, {41, 1, 3}};
    for (const Case& c : cases) handler->StageCompleted(c.stage);

    const std::vector<nlohmann::json> events = testing::TrackedEvents("big_moonument_stage_built");
    // Guards the indexing below, which pairs events with cases by order.
    ASSERT_EQ(events.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(events[i]["eventParam1"], cases[i].part) << "stage " << cases[i].stage;
        EXPECT_EQ(events[i]["eventParam2"], cases[i].iteration) << "stage " << cases[i].stage;
    }
}

}  // namespace
}  // namespace wf::economy
