/*
 * Pins the results of registry lookups, both which keys come back and in which order, by parsing
 * JSON text and comparing the answers as ordered lists. The lookup tests share one text that
 * covers the three packing modes, while the others pass small texts of their own to reach nulls,
 * odd modes and malformed input. The resource tests go through a static root directory, which has
 * to be put back before another test loads from it. The final test skips the parser and builds
 * groups directly, since building applies its own rules about which keys a label keeps.
 */
#include "content/registry/AddressableRegistry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/core/Exceptions.h"
#include "engine/serialization/Errors.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/testing/TestSupport.h"

namespace wf::content {
namespace {

using Keys = std::vector<std::string>;

// Hands out the keys in stored order, so comparisons built on it fail on a wrong order as well as
// on a wrong key.
Keys KeysOf(const AddressableRegistry::KeySetPtr& set) {
    return set->Keys();
}

// Groups of every mode, each with unlabelled keys k1, k2 and label entries x and y.
constexpr const char* kRegistry = R"({
  "Groups": {
    "whole":    {"Mode": 0, "Keys": ["w1", "w2"], "Labels": {"x": ["w3"], "y": ["w4"]}},
    "wholeLabelsOnly": {"Labels": {"x": ["w3"], "y": ["w4"]}},
    "byLabel":  {"Mode": 1, "Keys": ["l1", "l2"], "Labels": {"x": ["l3"], "y": ["l4"]}},
    "byAsset":  {"Mode": "DividedByAsset", "Keys": ["a1", "a2"], "Labels": {"x": ["a3", "a4"], "y": ["a5"]}},
    "empty":    {"Mode": 2}
  },
  "Labels": {
    "x": {"Keys": ["w3", "l3", "a3", "a4"]},
    "y": {"Keys": ["w4", "l4", "a5", "a3"]}
  }
})";

// Each group is asked as a whole, by a known label, by an unknown label and by the empty label
// where the answers differ by mode.
TEST(AddressableRegistryTest, GroupKeysFollowThePackingMode) {
    auto registry = AddressableRegistry::Parse(kRegistry);
    struct Case {
        const char* group;
        // Null and the empty string are separate cases: for byLabel, null gives l1, l3 and l4,
        // while the empty string gives only the unlabelled l1.
        const char* label;  // nullptr: the whole group
        Keys expected;
    };
    // An unknown label still yields a key for a group packed whole, because any key stands for its
    // single bundle: "whole" falls back to w1, and "wholeLabelsOnly", having no unlabelled keys,
    // to w3 from its first label. Packed by label, the same question gives nothing.
    const Case cases[] = {
        {"whole", nullptr, {"w1"}},
        {"wholeLabelsOnly", nullptr, {"w3"}},
        {"whole", "y", {"w4"}},
        {"whole", "missing", {"w1"}},
        {"wholeLabelsOnly", "missing", {"w3"}},
        {"whole", "", {"w1"}},
        {"byLabel", nullptr, {"l1", "l3", "l4"}},
        {"byLabel", "y", {"l4"}},
        {"byLabel", "missing", {}},
        {"byLabel", "", {"l1"}},
        {"byAsset", nullptr, {"a1", "a2", "a3", "a4", "a5"}},
        {"byAsset", "x", {"a3", "a4"}},
        {"byAsset", "", {"a1", "a2"}},
        {"empty", nullptr, {}},
    };
    for (const auto& c : cases) {
        // A null label has to take the overload without a label, as a string cannot be built from
        // a null pointer.
        auto keys =
            c.label ? registry->GetGroupAssetKeys(c.group, c.label) : registry->GetGroupAssetKeys(c.group);
        EXPECT_EQ(KeysOf(keys), c.expected) << c.group << " / " << (c.label ? c.label : "(none)");
    }
}

TEST(AddressableRegistryTest, PluralFormsJoinWithoutDuplicatesAndSkipUnknownGroups) {
    auto registry = AddressableRegistry::Parse(kRegistry);
    // "whole" contributes w1, "nope" is passed over, and "byLabel" contributes its first
    // unlabelled key and the first key of each label.
    EXPECT_EQ(KeysOf(registry->GetGroupAssetKeys(Keys{"whole", "nope", "byLabel"})),
              (Keys{"w1", "l1", "l3", "l4"}));
    EXPECT_EQ(KeysOf(registry->GetGroupAssetKeys(Keys{"whole", "byAsset"}, "x")), (Keys{"w3", "a3", "a4"}));
    // The order of the request decides the order of the result: y comes first with a5, then x with
    // a3 and a4, and the repeated y adds nothing.
    EXPECT_EQ(KeysOf(registry->GetGroupAssetKeys("byAsset", Keys{"y", "x", "y"})), (Keys{"a5", "a3", "a4"}));
    // Groups form the outer loop and labels the inner one. With labels outermost the result would
    // be l3, a3, a4, l4, a5 instead.
    EXPECT_EQ(KeysOf(registry->GetGroupAssetKeys(Keys{"byLabel", "byAsset"}, Keys{"x", "y"})),
              (Keys{"l3", "l4", "a3", "a4", "a5"}));
    // Label lookups read the top-level "Labels" and not the groups: a3 is listed under y here,
    // although the group byAsset has it only under x.
    EXPECT_EQ(KeysOf(registry->GetLabelAssetKeys("y")), (Keys{"w4", "l4", "a5", "a3"}));
    // Label y repeats a3, which keeps the place it got from x, so y adds only w4, l4 and a5.
    EXPECT_EQ(KeysOf(registry->GetLabelAssetKeys(Keys{"x", "nope", "y"})),
              (Keys{"w3", "l3", "a3", "a4", "w4", "l4", "a5"}));
}

TEST(AddressableRegistryTest, MissingNamesGiveTheSharedEmptySetOnlyInTheSingleForms) {
    auto registry = AddressableRegistry::Parse(kRegistry);
    // Set handles are compared by identity below, not by content, so equality means the very same
    // set object.
    const auto& shared = registry->EmptyHashSet();
    EXPECT_EQ(registry->GetGroupAssetKeys("nope"), shared);
    EXPECT_EQ(registry->GetGroupAssetKeys("nope", "x"), shared);
    EXPECT_EQ(registry->GetGroupAssetKeys("nope", Keys{"x"}), shared);
    EXPECT_EQ(registry->GetLabelAssetKeys("nope"), shared);

    // The plural form collects into a set of its own even when no name matches, so the result is
    // empty but is not the shared one.
    auto fresh = registry->GetGroupAssetKeys(Keys{"nope"});
    EXPECT_NE(fresh, shared);
    EXPECT_TRUE(fresh->empty());
    // Each lookup is a new set, so callers may use the set's identity as a cache key.
    EXPECT_NE(registry->GetGroupAssetKeys("whole"), registry->GetGroupAssetKeys("whole"));

    // With no groups or labels to search at all, the plural forms return the shared set too.
    auto bare = AddressableRegistry::Parse(R"({"Groups": null})");
    EXPECT_EQ(bare->GetGroupAssetKeys(Keys{"whole"}), bare->EmptyHashSet());
    EXPECT_EQ(bare->GetGroupAssetKeys(Keys{"whole"}, Keys{"x"}), bare->EmptyHashSet());
    EXPECT_EQ(bare->GetLabelAssetKeys(Keys{"x"}), bare->EmptyHashSet());
    // An empty "Groups" object counts the same as a null one.
    auto noGroups = AddressableRegistry::Parse(R"({"Groups": {}})");
    EXPECT_EQ(noGroups->GetGroupAssetKeys(Keys{"g"}), noGroups->EmptyHashSet());
}

TEST(AddressableRegistryTest, UnknownPackingModeFailsTheLookupWithItsValue) {
    // Parsing accepts the number 7 and keeps it; only a lookup that has to choose keys by mode
    // fails.
    auto registry = AddressableRegistry::Parse(R"({"Groups": {"g": {"Mode": 7, "Keys": ["k"]}}})");
    try {
        registry->GetGroupAssetKeys("g");
        FAIL() << "expected NotImplementedException";
    } catch (const app::NotImplementedException& error) {
        EXPECT_STREQ(error.what(), "7");
    }
    // The lookup by label has its own switch over the mode and throws as well, even though the
    // group has no label x.
    EXPECT_THROW(registry->GetGroupAssetKeys("g", "x"), app::NotImplementedException);
}

TEST(AddressableRegistryTest, APackingModeBeyondAnIntIsRefusedNotWrapped) {
    // Cut down to 32 bits, 4294967297 would become 1 and pass for DividedByLabel, -2147483649
    // would become 2147483647, and 18446744073709551615 would become -1.
    for (const char* mode : {"4294967297", "-2147483649", "18446744073709551615"}) {
        SCOPED_TRACE(mode);
        try {
            AddressableRegistry::Parse(std::string(R"({"Groups": {"g": {"Mode": )") + mode +
                                       R"(, "Keys": ["k"]}}})");
            // Records the failure without leaving the test, so the remaining values are still
            // tried.
            ADD_FAILURE() << "accepted";
        } catch (const ser::TypeError& error) {
            EXPECT_NE(std::string(error.what()).find("does not fit in int"), std::string::npos)
                << error.what();
        }
    }
}

TEST(AddressableRegistryTest, ReadsModesNullsAndAnyMemberOrderAndRoundTrips) {
    // The mode stands last and by name, after the sets it governs, so reading must not depend on
    // having seen it first.
    auto registry = AddressableRegistry::Parse(
        R"({"Labels": null, "Groups": {"g": {"Labels": {"b": ["k2"], "a": ["k1"]}, "Keys": null, "Mode": "DividedByLabel"}}})");
    const auto* group = registry->Groups()->Find("g");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->PackingMode(), GroupPackingMode::DividedByLabel);
    EXPECT_FALSE(group->Keys().has_value());
    EXPECT_FALSE(registry->Labels().has_value());
    // Label order is the file's order, not sorted.
    EXPECT_EQ(KeysOf(registry->GetGroupAssetKeys("g")), (Keys{"k2", "k1"}));

    auto again = AddressableRegistry::Parse(registry->ToJson());
    EXPECT_EQ(again->ToJson(), registry->ToJson());
    // Writing leaves out the null members and turns the mode name into its number, so the text
    // differs from the input but is stable once written.
    EXPECT_EQ(registry->ToJson(), R"({"Groups":{"g":{"Mode":1,"Labels":{"b":["k2"],"a":["k1"]}}}})");
}

TEST(AddressableRegistryTest, MalformedTextRaisesReadErrorsNamingThePath) {
    // Any error of the parser, a number beyond a double's range too, is a ParseError.
    for (const char* text : {"{not json", R"({"Groups": {"g": {"Mode": 1e400}}})"})
        EXPECT_THROW(AddressableRegistry::Parse(text), ser::ParseError) << text;
    try {
        // The text nests 10000 arrays, yet the expected path ends six indexes below g.
        AddressableRegistry::Parse(R"({"Groups": {"g": )" + std::string(10000, '[') +
                                   std::string(10000, ']') + "}}");
        ADD_FAILURE() << "expected a nesting error";
    } catch (const ser::NestingError& error) {
        EXPECT_EQ(error.Path(), "Groups.g[0][0][0][0][0][0]");
    }
    struct Case {
        const char* text;
        const char* path;
    };
    // The path leads to the value of the wrong type: a bad element adds its index, as in Keys[0],
    // while an array standing where an object belongs is named itself, without an index.
    const Case cases[] = {
        {R"({"Groups": {"g": {"Keys": "k"}}})", "Groups.g.Keys"},
        {R"({"Groups": {"g": {"Mode": "Sideways"}}})", "Groups.g.Mode"},
        {R"({"Labels": {"x": {"Keys": [1]}}})", "Labels.x.Keys[0]"},
        {R"({"Groups": [1]})", "Groups"},
    };
    for (const auto& c : cases) {
        try {
            AddressableRegistry::Parse(c.text);
            ADD_FAILURE() << "expected a read error for " << c.text;
        } catch (const ser::ReadError& error) {
            EXPECT_EQ(error.Path(), c.path) << c.text;
        }
    }
}

TEST(AddressableRegistryTest, LoadsTheBuiltInResourceAndSurvivesABrokenOne) {
    testing::TempDir dir;
    Resources::SetRoot(dir.Path());
    // The directory is still empty, and a missing file gives null instead of an exception.
    EXPECT_EQ(AddressableRegistry::LoadFromResources(), nullptr);

    auto write = [&](const char* text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the next load. Opening it again replaces the earlier content.
        std::ofstream(dir.Path() / AddressableRegistry::RegistryFilename) << text;
    };
    write(R"({"Groups": {"g": {"Keys": ["k"]}}})");
    auto registry = AddressableRegistry::Create();
    ASSERT_NE(registry, nullptr);
    EXPECT_EQ(KeysOf(registry->GetGroupAssetKeys("g")), (Keys{"k"}));

    write("{\"Groups\": ");
    // Capturing has to start before the load, as the log message is the only sign that tells a
    // broken file from a missing one.
    LogCapture log;
    EXPECT_EQ(AddressableRegistry::LoadFromResources(), nullptr);
    EXPECT_TRUE(log.Contains("_AddressableRegistry.json"));
    Resources::Reset();
}

TEST(AddressableRegistryTest, TheShippedRegistryListsTheBaseLevelAndTheFirstScreens) {
    Resources::SetRoot(testing::DataRoot() / "builtin");
    auto registry = AddressableRegistry::LoadFromResources();
    // The root is reset before the assertions, because a failing ASSERT leaves the test at once
    // and would skip a later reset.
    Resources::Reset();
    ASSERT_NE(registry, nullptr);
    EXPECT_EQ(KeysOf(registry->GetGroupAssetKeys("Levels")), (Keys{"Level"}));
    EXPECT_EQ(KeysOf(registry->GetLabelAssetKeys("level")), (Keys{"Level"}));
    auto screens = registry->GetGroupAssetKeys("Screens");
    EXPECT_TRUE(screens->Contains("StartScreen"));
    // The label has to list the same keys as the group, and in the same order.
    EXPECT_EQ(KeysOf(registry->GetLabelAssetKeys("screen")), KeysOf(screens));
}

TEST(GroupDataTest, BuildingKeepsTheFirstKeyPerLabelUnlessPackedByAsset) {
    // Under x only k1 stays, as a group packed whole needs one key per label; k2 is dropped, and
    // k0 with its empty label goes to the unlabelled keys.
    GroupData whole(GroupPackingMode::Whole);
    whole.AddAsset("k1", "x");
    whole.AddAsset("k2", "x");
    whole.AddAsset("k0", "");
    GroupData byAsset(GroupPackingMode::DividedByAsset);
    byAsset.AddAsset("k1", "x");
    byAsset.AddAsset("k2", "x");
    const std::string labels[] = {"x", "y"};
    // One asset with two labels is recorded under both, so k3 joins x and starts y.
    byAsset.AddAsset("k3", labels);
    byAsset.AddAsset("k4", std::span<const std::string>{});

    EXPECT_EQ(whole.Labels()->Find("x")->Keys(), (Keys{"k1"}));
    EXPECT_EQ(whole.Keys()->Keys(), (Keys{"k0"}));
    EXPECT_EQ(byAsset.Labels()->Find("x")->Keys(), (Keys{"k1", "k2", "k3"}));
    EXPECT_EQ(byAsset.Labels()->Find("y")->Keys(), (Keys{"k3"}));
    EXPECT_EQ(byAsset.Keys()->Keys(), (Keys{"k4"}));
    EXPECT_TRUE(byAsset.ContainsLabel("y"));
    EXPECT_FALSE(byAsset.ContainsLabel("z"));
    EXPECT_TRUE(byAsset.HasAssetKeys());
    EXPECT_FALSE(GroupData().HasAssetKeys());

    // The label must not be empty here: an unlabelled key is stored before the mode is looked at
    // and would not throw.
    GroupData broken(static_cast<GroupPackingMode>(9));
    EXPECT_THROW(broken.AddAsset("k", "x"), app::NotImplementedException);
}

}  // namespace
}  // namespace wf::content
