#include "app/lark/ArrayExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/Random.h"

namespace wf::lark {
namespace {

class LarkArrayExtensions : public ::testing::Test {
protected:
    void SetUp() override { wf::Random::InitState(4242); }
};

TEST_F(LarkArrayExtensions, AddAndInsertWithoutDuplicates) {
    std::vector<int> list = {1, 2, 3};
    EXPECT_FALSE(AddExclusive(list, 2));
    EXPECT_TRUE(AddExclusive(list, 4));
    AddRangeExclusive(list, std::vector<int>{4, 5, 1, 6, 5});
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 5, 6}));

    std::vector<std::string> names = {"a", "b", "c"};
    EXPECT_TRUE(InsertExclusive(names, 99, std::string("d")));  // clamped to the count: appended
    EXPECT_TRUE(InsertExclusive(names, -5, std::string("z")));  // clamped to 0
    EXPECT_TRUE(InsertExclusive(names, 2, std::string("m")));
    EXPECT_FALSE(InsertExclusive(names, 0, std::string("b")));
    EXPECT_EQ(names, (std::vector<std::string>{"z", "a", "m", "b", "c", "d"}));
}

TEST_F(LarkArrayExtensions, AnyCountsMatchesAndStopsEarly) {
    const std::vector<int> values = {1, 2, 3, 4};
    int looked = 0;
    auto even = [&looked](int v) {
        ++looked;
        return v % 2 == 0;
    };
    EXPECT_TRUE(Any(values, even, 2));
    EXPECT_EQ(looked, 4);
    EXPECT_FALSE(Any(values, even, 3));
    EXPECT_FALSE(Any(values, even, 0));
    EXPECT_FALSE(Any(values, even, -1));
    looked = 0;
    EXPECT_TRUE(Any(values, even, 1));
    EXPECT_EQ(looked, 2);  // stopped at the first even value

    const std::vector<int>* missing = nullptr;
    try {
        Any(missing, even, 1);
        ADD_FAILURE();
    } catch (const app::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "source");
    }
    try {
        Any(values, std::function<bool(int)>(), 1);
        ADD_FAILURE();
    } catch (const app::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "predicate");
    }
    EXPECT_TRUE(Any(&values, even, 2));
}

TEST_F(LarkArrayExtensions, ForEachForms) {
    const std::vector<Vector3> points = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    float sum = 0;
    ForEach(points, [&](const Vector3& p) { sum += p.x; });
    EXPECT_FLOAT_EQ(sum, 6.0f);
    const std::vector<Vector3>* missing = nullptr;
    ForEach(missing, [&](const Vector3&) { sum = -1; });
    ForEach(points, std::function<void(const Vector3&)>());
    EXPECT_FLOAT_EQ(sum, 6.0f);

    std::vector<int> visited;
    ForEachCancellable(std::vector<int>{1, 2, 3, 4}, [&](int v) {
        visited.push_back(v);
        return v < 2;
    });
    EXPECT_EQ(visited, (std::vector<int>{1, 2}));
    const std::vector<int>* none = nullptr;
    ForEachCancellable(none, [&](int) { return visited.empty(); });
    ForEachCancellable(visited, std::function<bool(int)>());
    EXPECT_EQ(visited.size(), 2u);
}

TEST_F(LarkArrayExtensions, GetIndexOf) {
    enum class Kind { A, B, C };
    EXPECT_EQ(GetIndexOf(std::vector<int>{5, 6, 5}, 5), 0);
    EXPECT_EQ(GetIndexOf(std::vector<int>{5, 6, 5}, 7), -1);
    EXPECT_EQ(GetIndexOf(std::vector<Kind>{Kind::C, Kind::B}, Kind::B), 1);
    EXPECT_EQ(GetIndexOf(std::vector<std::string>{"x", "y"}, std::string("y")), 1);
}

TEST_F(LarkArrayExtensions, GetRandomIsUniformAndReportsTheIndex) {
    const std::vector<std::string> list = {"x", "y", "z"};
    std::map<std::string, int> counts;
    for (int i = 0; i < 3000; ++i) {
        int index = -1;
        const std::string& pick = GetRandom(list, index);
        ASSERT_TRUE(index >= 0 && index < 3);
        EXPECT_EQ(pick, list[std::size_t(index)]);
        ++counts[GetRandom(list)];
    }
    for (const auto& name : list) EXPECT_NEAR(counts[name], 1000, 120) << name;

    std::vector<int> empty;
    int index = -1;
    EXPECT_THROW(GetRandom(empty, index), app::ArgumentOutOfRangeException);
    EXPECT_EQ(index, 0);  // drew index 0 before failing
}

TEST_F(LarkArrayExtensions, GetRandomPicks) {
    const std::vector<char> pool = {'x', 'y', 'z'};
    for (int round = 0; round < 50; ++round) {
        std::vector<char> all = GetRandom(pool, 7, false);
        EXPECT_EQ(std::multiset<char>(all.begin(), all.end()), std::multiset<char>(pool.begin(), pool.end()));

        std::vector<char> withCopies = GetRandom(pool, 7, true);
        ASSERT_EQ(withCopies.size(), 7u);
        EXPECT_EQ(std::vector<char>(withCopies.begin(), withCopies.begin() + 6),
                  (std::vector<char>{'x', 'y', 'z', 'x', 'y', 'z'}));
        EXPECT_NE(std::find(pool.begin(), pool.end(), withCopies[6]), pool.end());

        std::vector<char> two = GetRandom(pool, 2, false);
        ASSERT_EQ(two.size(), 2u);
        EXPECT_NE(two[0], two[1]);
        std::vector<char> twoOfMany = GetRandom(pool, 5, true);
        ASSERT_EQ(twoOfMany.size(), 5u);
        EXPECT_NE(twoOfMany[3], twoOfMany[4]);  // the remainder is drawn without repeats
    }
    EXPECT_TRUE(GetRandom(std::vector<int>{}, 3, true).empty());
    EXPECT_TRUE(GetRandom(pool, 0, false).empty());
    EXPECT_TRUE(GetRandom(pool, -2, true).empty());
    // Duplicates in the pool are drawn as separate elements.
    std::vector<int> repeated = GetRandom(std::vector<int>{1, 1, 2}, 3, false);
    std::sort(repeated.begin(), repeated.end());
    EXPECT_EQ(repeated, (std::vector<int>{1, 1, 2}));
}

TEST_F(LarkArrayExtensions, RandomOrDefault) {
    EXPECT_EQ(RandomOrDefault(std::vector<int>{}), 0);
    EXPECT_EQ(RandomOrDefault(std::vector<std::shared_ptr<int>>{}), nullptr);
    EXPECT_EQ(RandomOrDefault(std::list<int>{9}), 9);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(RandomOrDefault(std::vector<int>{1, 2, 3}));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST_F(LarkArrayExtensions, ShuffleIsFisherYatesFromTheEnd) {
    // The same swaps by hand, from a copy of the seeded stream.
    const wf::Random::State start = wf::Random::GetState();
    std::vector<int> expected = {0, 1, 2, 3, 4, 5, 6, 7};
    Rng copy(0);
    copy.SetState(start);
    for (int n = int(expected.size()); n > 1; --n)
        std::swap(expected[std::size_t(copy.Range(0, n))], expected[std::size_t(n - 1)]);

    std::vector<int> list = {0, 1, 2, 3, 4, 5, 6, 7};
    Shuffle(list);
    EXPECT_EQ(list, expected);

    // Every order of three appears, about equally often.
    std::map<std::vector<int>, int> orders;
    for (int i = 0; i < 6000; ++i) {
        std::vector<int> three = {1, 2, 3};
        Shuffle(three);
        ++orders[three];
    }
    EXPECT_EQ(orders.size(), 6u);
    for (const auto& [order, count] : orders) EXPECT_NEAR(count, 1000, 150);

    std::vector<std::string> one = {"solo"};
    Shuffle(one);
    EXPECT_EQ(one, std::vector<std::string>{"solo"});
    std::array<int, 4> fixed = {1, 2, 3, 4};
    Shuffle(fixed);
    std::sort(fixed.begin(), fixed.end());
    EXPECT_EQ(fixed, (std::array<int, 4>{1, 2, 3, 4}));
}

TEST_F(LarkArrayExtensions, ClearAndFill) {
    std::vector<Vector2> vectors = {{1, 1}, {2, 2}};
    EXPECT_EQ(&Clear(vectors), &vectors);
    EXPECT_EQ(vectors, (std::vector<Vector2>{{0, 0}, {0, 0}}));
    std::vector<std::shared_ptr<int>> refs = {std::make_shared<int>(1)};
    Clear(refs);
    EXPECT_EQ(refs[0], nullptr);
    float raw[3] = {1, 2, 3};
    Clear(std::span<float>(raw));
    EXPECT_EQ(raw[2], 0.0f);

    std::vector<int> numbers(4);
    EXPECT_EQ(FillWith(numbers, 7), (std::vector<int>{7, 7, 7, 7}));
    int next = 0;
    EXPECT_EQ(FillWith(numbers, [&] { return ++next; }), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(FillWith(numbers, [](int i) { return i * 10; }), (std::vector<int>{0, 10, 20, 30}));
    FillWith(std::span<float>(raw), 0.5f);
    EXPECT_EQ(raw[0], 0.5f);

    // Two dimensions: the generator sees (first index, second index); the second index is the outer loop.
    std::vector<std::vector<std::string>> grid(2, std::vector<std::string>(3));
    FillWith(grid, [](int i, int j) { return std::to_string(i) + std::to_string(j); });
    EXPECT_EQ(grid, (std::vector<std::vector<std::string>>{{"00", "01", "02"}, {"10", "11", "12"}}));
    std::vector<std::string> order;
    FillWith(grid, [&] {
        order.push_back(std::to_string(order.size()));
        return order.back();
    });
    EXPECT_EQ(grid, (std::vector<std::vector<std::string>>{{"0", "2", "4"}, {"1", "3", "5"}}));
    FillWith(grid, std::string("-"));
    EXPECT_EQ(grid[1][2], "-");
}

TEST_F(LarkArrayExtensions, InitWith) {
    std::vector<int> list;
    list.reserve(4);
    EXPECT_EQ(InitWith(list, 7), (std::vector<int>{7, 7, 7, 7}));
    // The capacity, not the former count, sets the size.
    std::vector<int> used = {1, 2};
    used.reserve(3);
    InitWith(used, [](int i) { return i + 1; });
    EXPECT_EQ(used.size(), used.capacity());
    EXPECT_EQ(used[0], 1);

    std::vector<std::string> names = {"old"};
    EXPECT_EQ(InitWith(names, std::string("n"), 3), (std::vector<std::string>{"n", "n", "n"}));
    int made = 0;
    InitWith(
        names, [&] { return std::to_string(made++); }, 2);
    EXPECT_EQ(names, (std::vector<std::string>{"0", "1"}));
    std::list<int> linked = {5, 5, 5};
    EXPECT_EQ(InitWith(
                  linked, [](int i) { return i * i; }, 4),
              (std::list<int>{0, 1, 4, 9}));
    EXPECT_TRUE(InitWith(linked, 1, 0).empty());
}

TEST_F(LarkArrayExtensions, SelfConcatAndTakeLast) {
    const std::vector<char> ab = {'a', 'b'};
    EXPECT_EQ(SelfConcat(ab, 3), (std::vector<char>{'a', 'b', 'a', 'b', 'a', 'b'}));
    EXPECT_EQ(SelfConcat(ab, 1), ab);
    EXPECT_EQ(SelfConcat(ab, 0), std::nullopt);
    EXPECT_EQ(SelfConcat(ab, -2), std::nullopt);

    const std::vector<int> values = {1, 2, 3};
    EXPECT_EQ(TakeLast(values, 5), values);
    EXPECT_EQ(TakeLast(values, 2), (std::vector<int>{2, 3}));
    EXPECT_EQ(TakeLast(values, 3), values);
    EXPECT_TRUE(TakeLast(values, 0).empty());
    EXPECT_TRUE(TakeLast(values, -1).empty());
    EXPECT_EQ(TakeLast(std::list<int>{4, 5, 6}, 1), std::vector<int>{6});
    const std::vector<int>* missing = nullptr;
    try {
        TakeLast(missing, 1);
        ADD_FAILURE();
    } catch (const app::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "collection");
    }
}

TEST_F(LarkArrayExtensions, ConvertMaps) {
    const std::map<std::string, int> source = {{"a", 1}, {"b", 2}};
    auto converted = Convert(source, [](const std::string& k, int v) { return std::make_pair(v, k + k); });
    ASSERT_TRUE(converted.has_value());
    EXPECT_EQ(*converted, (std::unordered_map<int, std::string>{{1, "aa"}, {2, "bb"}}));

    auto ordered =
        Convert<std::map>(source, [](const std::string& k, int v) { return std::make_pair(k, v * 10); });
    EXPECT_EQ(*ordered, (std::map<std::string, int>{{"a", 10}, {"b", 20}}));

    std::function<std::pair<int, int>(const std::string&, int)> missing;
    EXPECT_EQ(Convert(source, missing), std::nullopt);

    try {
        Convert(source, [](const std::string&, int) { return std::make_pair(7, 0); });
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "An item with the same key has already been added. Key: 7");
    }
}

}  // namespace
}  // namespace wf::lark
