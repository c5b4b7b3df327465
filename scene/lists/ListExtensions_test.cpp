/*
 * Pins down the clamped read, Find and IndexOf on vectors, arrays and a span. The cases
 * concentrate on the borders: indices outside the list, empty lists, duplicates, a list that
 * shrinks during the search, and a comparer that is empty.
 */
#include "scene/lists/ListExtensions.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace wf::scene {
namespace {

// With three elements the valid range is 0 to 2, so 3 and 7 both read "third", while -1 and -2
// read "first".
TEST(ListExtensionsTest, GetValueAtClampedIndexClampsIntoTheList) {
    const std::vector<std::string> levels{"first", "second", "third"};
    struct Case {
        int index;
        const char* expected;
    };
    const Case cases[] = {
        {7, "third"}, {-2, "first"}, {0, "first"}, {1, "second"}, {2, "third"}, {3, "third"}, {-1, "first"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ListExtensions::GetValueAtClampedIndex(levels, c.index), c.expected) << "index " << c.index;

    // With one element both limits are 0, so any index reads it.
    const std::array<int, 1> single{42};
    EXPECT_EQ(ListExtensions::GetValueAtClampedIndex(single, 100), 42);
    EXPECT_EQ(ListExtensions::GetValueAtClampedIndex(single, -100), 42);
}

TEST(ListExtensionsTest, GetValueAtClampedIndexGivesAWritableElementOfAMutableList) {
    std::vector<int> values{1, 2, 3};
    // The read returns a reference for a mutable list, so it can be assigned to: index 9 clamps to
    // 2 and the list becomes 1, 2, 30.
    ListExtensions::GetValueAtClampedIndex(values, 9) = 30;
    EXPECT_EQ(values.back(), 30);
}

TEST(ListExtensionsTest, GetValueAtClampedIndexOnAnEmptyListIsAnIndexError) {
    const std::vector<int> empty;
    // Caught by hand and not with EXPECT_THROW so that the message can be compared too.
    try {
        (void)ListExtensions::GetValueAtClampedIndex(empty, 0);
        FAIL() << "no error for an empty list";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), kIndexOutOfRangeMessage);
    }
}

TEST(ReadOnlyListExtensionsTest, FindGivesTheFirstMatchOrTheDefault) {
    const std::vector<int> values{5, 8, 12, 8};
    // Both 8 and 12 are divisible by 4; the 8 at index 1 comes first.
    EXPECT_EQ(ReadOnlyListExtensions::Find(values, [](int v) { return v % 4 == 0; }), 8);
    // No match gives a value-initialised int, so 0 cannot be told apart from a stored 0; the
    // pointer case below gives null in the same way.
    EXPECT_EQ(ReadOnlyListExtensions::Find(values, [](int v) { return v > 100; }), 0);

    int a = 1, b = 2;
    const std::vector<int*> pointers{&a, &b};
    EXPECT_EQ(ReadOnlyListExtensions::Find(pointers, [](int* p) { return *p == 2; }), &b);
    EXPECT_EQ(ReadOnlyListExtensions::Find(pointers, [](int* p) { return *p == 3; }), nullptr);
}

// The size goes 4, 3, 2 while the index goes 0, 1, 2. At index 2 the fresh size is 2, so the walk
// ends after visiting 1 and 2; a size read once would run past the end.
TEST(ReadOnlyListExtensionsTest, FindRereadsTheCountWhenThePredicateShortensTheList) {
    std::vector<int> values{1, 2, 3, 4};
    std::vector<int> visited;
    const int found = ReadOnlyListExtensions::Find(values, [&](int v) {
        visited.push_back(v);
        values.pop_back();  // the walk must stop at the new end
        return false;
    });
    EXPECT_EQ(found, 0);
    EXPECT_EQ(visited, (std::vector<int>{1, 2}));
}

// "Sheep" occurs at 1 and 3 and must give 1. "cow" gives -1 because string equality is
// case-sensitive.
TEST(ReadOnlyListExtensionsTest, IndexOfFindsTheLowestIndexOrMinusOne) {
    const std::vector<std::string> names{"Cow", "Sheep", "Pig", "Sheep"};
    struct Case {
        const char* item;
        int expected;
    };
    const Case cases[] = {{"Cow", 0}, {"Sheep", 1}, {"Pig", 2}, {"Goat", -1}, {"cow", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(ReadOnlyListExtensions::IndexOf(names, c.item), c.expected) << c.item;

    const std::vector<int> empty;
    EXPECT_EQ(ReadOnlyListExtensions::IndexOf(empty, 1), -1);
    const std::array<int, 3> fixed{3, 1, 3};
    // A span will do, since the functions ask only for size() and operator[]. The value 3 is at 0
    // and 2, and the lower index wins.
    EXPECT_EQ(ReadOnlyListExtensions::IndexOf(std::span<const int>(fixed), 3), 0);
}

TEST(ReadOnlyListExtensionsTest, IndexOfUsesTheComparerAndFallsBackToEqualityWithoutOne) {
    const std::vector<std::string> names{"Cow", "Sheep", "Pig"};
    // A lambda without captures converts to a function pointer and so to bool. IndexOf therefore
    // tests it for emptiness, finds it non-null and calls it.
    const auto caseless = [](const std::string& a, const std::string& b) {
        if (a.size() != b.size()) return false;
        // The sizes are equal by now, so one index serves both strings. The casts matter because
        // tolower is undefined for negative char values.
        for (std::size_t i = 0; i < a.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) !=
                std::tolower(static_cast<unsigned char>(b[i])))
                return false;
        return true;
    };
    EXPECT_EQ(ReadOnlyListExtensions::IndexOf(names, std::string("PIG"), caseless), 2);
    // std::equal_to has no conversion to bool, so the emptiness test is skipped at compile time
    // and the comparer is used directly.
    EXPECT_EQ(ReadOnlyListExtensions::IndexOf(names, std::string("pig"), std::equal_to<>{}), -1);

    // Calling an empty std::function would throw std::bad_function_call; IndexOf sees that it is
    // empty and compares with == instead, so "Sheep" is found and "sheep" is not.
    const std::function<bool(const std::string&, const std::string&)> none;
    EXPECT_EQ(ReadOnlyListExtensions::IndexOf(names, std::string("Sheep"), none), 1);
    EXPECT_EQ(ReadOnlyListExtensions::IndexOf(names, std::string("sheep"), none), -1);
}

}  // namespace
}  // namespace wf::scene
