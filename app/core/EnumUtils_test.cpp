/*
 * Tests the member lists on two enumerations: Resource has retired members and a negative value,
 * Layer has an unsorted table and two names for one value.
 */
#include "app/core/EnumUtils.h"

#include <gtest/gtest.h>

namespace enumtest {

enum class Resource { None = -1, Money = 0, Wood = 1, OldStone = 2, Debug = 3, Iron = 4 };
// The two lists below must stand in the enum's own namespace: they are found through an argument
// of type Resource*, and a list that is not found counts as empty, which would keep OldStone and
// Debug.
WF_ENUM_NAMES(Resource, None, Money, Wood, OldStone, Debug, Iron)
WF_ENUM_OBSOLETE_ITEMS(Resource, OldStone)
WF_ENUM_IGNORE_ITEMS(Resource, Debug)

// Declared out of order, with a second name for one value.
enum class Layer { Top = 30, Bottom = 10, Middle = 20, Default = 20 };
WF_ENUM_TABLE(Layer, {Layer::Top, "Top"}, {Layer::Bottom, "Bottom"}, {Layer::Middle, "Middle"},
              {Layer::Default, "Default"})

}  // namespace enumtest

namespace wf::app {
namespace {

using enumtest::Layer;
using enumtest::Resource;

TEST(EnumUtils, LeavesOutObsoleteAndIgnoredMembersInUnsignedValueOrder) {
    EXPECT_EQ(EnumUtils::Count<Resource>(), 4u) << "six members, two retired";
    EXPECT_EQ(EnumUtils::GetValues<Resource>(),
              (std::vector<Resource>{Resource::Money, Resource::Wood, Resource::Iron, Resource::None}))
        << "-1 is the largest unsigned value, so None comes last";
    EXPECT_EQ(EnumUtils::GetNames<Resource>(), (std::vector<std::string>{"Money", "Wood", "Iron", "None"}));
    // Equal addresses show that both calls return the same static record.
    EXPECT_EQ(&EnumUtils::GetValues<Resource>(), &EnumUtils::GetValues<Resource>()) << "built once";
}

TEST(EnumUtils, EveryNameOfAValueIsListedByValue) {
    // The sort is stable, so of the two members with value 20 Middle stays ahead of Default, as in
    // the table.
    EXPECT_EQ(EnumUtils::GetNames<Layer>(), (std::vector<std::string>{"Bottom", "Middle", "Default", "Top"}));
    EXPECT_EQ(EnumUtils::GetNameOf(Layer::Default), "Middle") << "the first kept member of that value";
}

TEST(EnumUtils, GetNameOfAnExcludedOrUnknownValueFails) {
    EXPECT_EQ(EnumUtils::GetNameOf(Resource::Iron), "Iron");
    struct Case {
        Resource value;
        const char* message;
    };
    // A retired member is still in the name table, so the message shows its name; 99 has no name
    // and appears as a number.
    const Case cases[] = {
        {Resource::OldStone, "Enum 'enumtest::Resource' has no element with value 'OldStone'."},
        {Resource::Debug, "Enum 'enumtest::Resource' has no element with value 'Debug'."},
        {static_cast<Resource>(99), "Enum 'enumtest::Resource' has no element with value '99'."},
    };
    for (const Case& c : cases) {
        try {
            EnumUtils::GetNameOf(c.value);
            ADD_FAILURE() << "no failure for " << c.message;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

}  // namespace
}  // namespace wf::app
