/*
 * Tests the weighted draws at two levels: the index draw against a value computed from the same
 * random number, and the element draw by counting picks over many rounds. Most tests pass in a
 * generator with a fixed seed, so their picks repeat. The draws without a generator depend on the
 * engine's stream, which the last test reseeds itself.
 */
#include "app/lark/WeightedRandom.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace wf::lark {
namespace {

TEST(WeightedRandom, RandomByWeightReturnsTheFirstIndexWhoseTotalReachesTheDraw) {
    const std::vector<float> weights{1, 3};
    int low = 0;
    for (int seed = 1; seed <= 400; ++seed) {
        Rng random(seed);
        // The copy yields the same next number, so the test can see the draw without advancing the
        // generator under test.
        Rng copy = random;
        const double r = copy.NextDouble();
        const int index = RandomByWeight(random, weights);
        // The weights add up to 4 and the first total is 1, so index 0 is right for draws up to
        // 0.25.
        EXPECT_EQ(index, r * 4 <= 1 ? 0 : 1) << "draw " << r;
        low += index == 0;
    }
    // A quarter of 400 is 100; the bounds leave 40 on either side.
    EXPECT_GT(low, 60);  // about a quarter of the draws
    EXPECT_LT(low, 140);

    Rng random(7);
    // With a sum of 0 the first comparison is 0 <= 0, so index 0 is returned at once. The empty
    // list below never enters the loop and gets the fallback 0.
    EXPECT_EQ(RandomByWeight(random, std::vector<float>{0, 0, 0}), 0);
    EXPECT_EQ(RandomByWeight(random, std::vector<float>{}), 0);
}

TEST(WeightedRandom, ElementsSharingAWeightShareItsProbability) {
    // weights 1, 1, 2: each distinct weight counts once, so 1/6, 1/6, 2/3 (a plain weighted draw would
    // give 1/4, 1/4, 1/2)
    const std::vector<std::pair<char, float>> items{{'a', 1}, {'b', 1}, {'c', 2}};
    Rng random(12345);
    std::map<char, int> counts;
    const int n = 6000;
    for (int i = 0; i < n; ++i) {
        auto pick = RandomElementByWeight(items, random, [](const auto& item) { return item.second; });
        ASSERT_TRUE(pick.has_value());
        ++counts[pick->first];
    }
    // The tolerance of 0.03 is narrow enough to tell 1/6 from 1/4, and 2/3 from 1/2.
    EXPECT_NEAR(counts['a'] / double(n), 1.0 / 6, 0.03);
    EXPECT_NEAR(counts['b'] / double(n), 1.0 / 6, 0.03);
    EXPECT_NEAR(counts['c'] / double(n), 2.0 / 3, 0.03);
}

enum class Fruit { Apple, Pear, Plum };

TEST(WeightedRandom, WeightedChoiceOverEnumsMapsAndEdgeSequences) {
    Rng random(99);
    const std::vector<Fruit> one{Fruit::Pear};
    EXPECT_EQ(RandomElementByWeight(one, random, [](Fruit) { return 4.0f; }), Fruit::Pear);

    const std::vector<Fruit> fruits{Fruit::Apple, Fruit::Plum};
    // Apple comes first with a total of 0, which reaches r × 5 only if r is exactly 0.
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(
            RandomElementByWeight(fruits, random, [](Fruit f) { return f == Fruit::Apple ? 0.0f : 5.0f; }),
            Fruit::Plum);

    // The map's elements are key and value pairs, so the pick carries the key too. The zero weight
    // is first in key order.
    const std::map<std::string, float> table{{"gold", 0.0f}, {"wood", 2.0f}};
    for (int i = 0; i < 100; ++i) {
        auto pick = RandomElementByWeight(table, [](const auto& pair) { return pair.second; });
        ASSERT_TRUE(pick.has_value());
        EXPECT_EQ(pick->first, "wood");
    }

    EXPECT_FALSE(RandomElementByWeight(std::vector<Fruit>{}, random, [](Fruit) { return 1.0f; }));
}

// A caller that keeps no generator draws from the engine's stream: the same seed gives the same picks
// (the trade port's rewards and the arena's spheres repeat run to run).
TEST(WeightedRandom, AChoiceWithoutAGeneratorRepeatsUnderTheSameEngineSeed) {
    // Five different weights make five groups of one element, so the pick shows directly which
    // group was drawn.
    const std::vector<std::pair<int, float>> items{{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}};
    const auto draws = [&items](int seed) {
        ::wf::Random::InitState(seed);
        // The stream is reseeded before the picks start, so nothing drawn earlier can affect them.
        std::vector<int> picks;
        for (int i = 0; i < 64; ++i)
            picks.push_back(
                RandomElementByWeight(items, [](const auto& item) { return item.second; })->first);
        return picks;
    };
    const std::vector<int> first = draws(2024);
    EXPECT_EQ(draws(2024), first);
    EXPECT_NE(draws(77), first);
}

}  // namespace
}  // namespace wf::lark
