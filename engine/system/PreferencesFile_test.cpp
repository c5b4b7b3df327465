// What the preferences file holds. Parsing it with the JSON library and printing JSON values on a failure
// are the slowest part of the preferences tests to compile, so these tests have their own unit.

#include "engine/system/Preferences.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/system/PreferencesTestSupport.h"
#include "engine/testing/TestSupport.h"

namespace wf {
namespace {

using testing::PreferencesTest;
using testing::ReadFile;
using testing::WriteFile;

TEST_F(PreferencesTest, ReadsAHandWrittenFile) {
    WriteFile(File(), R"({"Volume": {"float": 1}, "Level": {"int": 12}, "Name": {"string": "Ada"}})");
    EXPECT_EQ(Preferences::GetFloat("Volume"), 1.0f);
    EXPECT_EQ(Preferences::GetInt("Level"), 12);
    EXPECT_EQ(Preferences::GetString("Name"), "Ada");
    Preferences::SetInt("Level", 13);
    ASSERT_TRUE(Preferences::Save());
    auto doc = nlohmann::json::parse(ReadFile(File()));
    EXPECT_EQ(doc["Level"], nlohmann::json({{"int", 13}}));
    EXPECT_EQ(doc["Name"], nlohmann::json({{"string", "Ada"}}));
}

TEST_F(PreferencesTest, DeleteKeyAndDeleteAllReachTheFile) {
    Preferences::SetInt("a", 1);
    Preferences::SetInt("b", 2);
    Preferences::SetString("c", "3");
    ASSERT_TRUE(Preferences::Save());
    Preferences::DeleteKey("a");
    EXPECT_FALSE(Preferences::HasKey("a"));
    ASSERT_TRUE(Preferences::Save());
    Restart();
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_EQ(Preferences::GetInt("b"), 2);

    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("b"));
    EXPECT_FALSE(Preferences::HasKey("c"));
    ASSERT_TRUE(Preferences::Save());
    Restart();
    EXPECT_FALSE(Preferences::HasKey("b"));
    EXPECT_FALSE(Preferences::HasKey("c"));
    EXPECT_EQ(nlohmann::json::parse(ReadFile(File())), nlohmann::json::object());
}

}  // namespace
}  // namespace wf
