/*
 * Counts factory runs to check when a value is made, kept or made again. The lambdas capture the
 * counter by reference, so the numbers carry on from one value to the next.
 */
#include "app/core/LazyValue.h"

#include <gtest/gtest.h>

#include <string>

namespace wf::app {
namespace {

TEST(LazyValue, FactoryRunsOnceUnlessReinitializationIsAllowed) {
    int calls = 0;
    auto once = LazyValue<int>::Create([&] { return ++calls; });
    EXPECT_FALSE(once.IsValueCreated());
    EXPECT_EQ(once.Value(), 1);
    // The factory was dropped after the first read, so this returns early and the value stays 1.
    once.Reinitialize();
    once.InitializeIfRequired();
    EXPECT_EQ(once.Value(), 1);
    EXPECT_EQ(calls, 1);

    auto again = LazyValue<int>::Create([&] { return ++calls; }, true);
    EXPECT_EQ(again.Value(), 2);
    again.Reinitialize();
    EXPECT_EQ(again.Value(), 3);
    auto copy = again;  // a copy carries the value and the factory
    copy.Reinitialize();
    // The copied factory raises the same counter to 4, but the result lands only in the copy.
    EXPECT_EQ(copy.Value(), 4);
    EXPECT_EQ(again.Value(), 3);
}

TEST(LazyValue, WrittenValueWinsAndNoFactoryGivesTheDefault) {
    int calls = 0;
    auto value = LazyValue<std::string>::Create([&] {
        ++calls;
        return std::string("made");
    });
    value.SetValue("written");
    EXPECT_TRUE(value.IsValueCreated());
    EXPECT_EQ(value.Value(), "written");
    EXPECT_EQ(calls, 0);

    LazyValue<int> empty;
    EXPECT_EQ(empty.Value(), 0);
    // Without a factory, reading gives the default but does not mark the value as created.
    EXPECT_FALSE(empty.IsValueCreated());
}

}  // namespace
}  // namespace wf::app
