/*
 * Reads a trigger list from JSON and checks that the due keys are those of the completed missions.
 */
#include "settings/ContentDownloadSettings.h"

#include <set>

#include <gtest/gtest.h>

#include "engine/serialization/Serialization.h"

namespace wf::settings {
namespace {

TEST(ContentDownloadSettings, DueKeysFollowCompletedMissionsInListOrder) {
    ContentDownloadSettings settings;
    // Level_3 stands before Level_2 here, so a result sorted by key or by mission number would
    // fail the last check.
    ser::FromJsonText(R"({"_contentDownloadTriggers": [
                            {"_key": "Level_3", "_mission": "m_12"},
                            {"_key": "Level_2", "_mission": "m_8"},
                            {"_key": "Level_5", "_mission": "m_40"}]})",
                      settings);
    ASSERT_EQ(settings.GetContentDownloadTriggers().size(), 3u);
    EXPECT_EQ(settings.GetContentDownloadTriggers()[0].Key(), "Level_3");
    EXPECT_EQ(settings.GetContentDownloadTriggers()[0].Mission(), "m_12");

    // Makes a predicate over a set of finished missions. The inner lambda holds its own copy of
    // the set, because the parameter is gone once the outer lambda returns.
    auto completed = [](std::set<std::string> done) {
        return [done](const std::string& mission) { return done.count(mission) > 0; };
    };
    EXPECT_TRUE(settings.GetDueContentKeys(completed({})).empty());
    EXPECT_TRUE(settings.GetDueContentKeys(completed({"m_1"})).empty());
    EXPECT_EQ(settings.GetDueContentKeys(completed({"m_8"})), std::vector<std::string>{"Level_2"});
    EXPECT_EQ(settings.GetDueContentKeys(completed({"m_8", "m_12"})),
              (std::vector<std::string>{"Level_3", "Level_2"}));
}

}  // namespace
}  // namespace wf::settings
