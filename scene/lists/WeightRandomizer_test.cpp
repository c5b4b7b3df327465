/*
 * Draws from GetRandom under fixed seeds and checks the picks: shares against weights, zero
 * weights, empty lists, and lists of records as well as of pointers. Seeding the shared random
 * source before drawing makes the counts the same on each run, so their bounds do not depend on
 * luck.
 */
#include "scene/lists/WeightRandomizer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Random.h"

namespace wf::scene {
namespace {

// A drop-chance record as the designer settings hold them.
struct Drop {
    int item = 0;
    float weight = 0.0f;
    float Weight() const { return weight; }
};

// Held below both by raw pointer to the base and by shared_ptr to this type, so both pointer forms
// are exercised.
struct WeightedItem final : lark::IRandomWeighted {
    explicit WeightedItem(float w) : weight(w) {}
    float Weight() const override { return weight; }
    float weight;
};

TEST(WeightRandomizerTest, PicksInProportionToTheWeights) {
    Random::InitState(1234);
    const std::vector<Drop> drops{{1, 1.0f}, {2, 3.0f}};
    constexpr int kDraws = 20000;
    int second = 0;
    for (int i = 0; i < kDraws; ++i) {
        const Drop* pick = WeightRandomizer::GetRandom(drops);
        ASSERT_NE(pick, nullptr);
        ASSERT_TRUE(pick == &drops[0] || pick == &drops[1]);
        if (pick->item == 2) ++second;
    }
    // Item 2 should get 3 / (1 + 3) = 0.75 of the draws. Over 20000 draws the share has a standard
    // deviation of about 0.003, so the tolerance is nearly five of them.
    EXPECT_NEAR(static_cast<double>(second) / kDraws, 0.75, 0.015);
}

TEST(WeightRandomizerTest, ZeroWeightsAreSkippedExceptWhenEveryWeightIsZero) {
    Random::InitState(99);
    // The running sums are 1, 1, 2: a target covered by the second sum is already covered by the
    // first, so item 2 cannot be picked.
    const std::vector<Drop> middleZero{{1, 1.0f}, {2, 0.0f}, {3, 1.0f}};
    const std::vector<Drop> allZero{{1, 0.0f}, {2, 0.0f}, {3, 0.0f}};
    int counts[4] = {};
    for (int i = 0; i < 5000; ++i) {
        ++counts[WeightRandomizer::GetRandom(middleZero)->item];
        // The total is 0, so the target is 0 and the first running sum, also 0, already reaches
        // it.
        EXPECT_EQ(WeightRandomizer::GetRandom(allZero)->item, 1);
    }
    EXPECT_EQ(counts[2], 0);
    EXPECT_GT(counts[1], 2000);
    EXPECT_GT(counts[3], 2000);
}

TEST(WeightRandomizerTest, AnEmptyListGivesNone) {
    const std::vector<Drop> noDrops;
    EXPECT_EQ(WeightRandomizer::GetRandom(noDrops), nullptr);
    const std::vector<std::shared_ptr<lark::IRandomWeighted>> noItems;
    // For pointer lists the result is an empty shared_ptr, not a pointer into the list.
    EXPECT_EQ(WeightRandomizer::GetRandom(noItems), nullptr);
}

TEST(WeightRandomizerTest, ListsOfPointersGiveTheChosenPointerAndSeededRunsRepeat) {
    WeightedItem light(1.0f), heavy(4.0f), never(0.0f);
    // The running sums are 0, 1, 5, so the leading zero weight could win only on a draw of exactly
    // 0.
    const std::vector<const lark::IRandomWeighted*> items{&never, &light, &heavy};
    const auto run = [&] {
        // Reseeding inside the lambda is what lets the second run repeat the first.
        Random::InitState(7);
        std::vector<const lark::IRandomWeighted*> picks;
        for (int i = 0; i < 200; ++i) picks.push_back(WeightRandomizer::GetRandom(items));
        return picks;
    };
    const auto first = run();
    EXPECT_EQ(first, run());
    int heavyCount = 0;
    for (const auto* pick : first) {
        EXPECT_NE(pick, &never);
        if (pick == &heavy) ++heavyCount;
    }
    EXPECT_GT(heavyCount, 130);  // about 160 of 200 expected

    const std::vector<std::shared_ptr<WeightedItem>> shared{std::make_shared<WeightedItem>(0.0f),
                                                            std::make_shared<WeightedItem>(2.0f)};
    for (int i = 0; i < 50; ++i) EXPECT_EQ(WeightRandomizer::GetRandom(shared), shared[1]);
}

}  // namespace
}  // namespace wf::scene
