#include "tools/wrenfall/SampleShowcase.h"

#include <gtest/gtest.h>

#include "storage/save/testing/SaveGroupsTestSupport.h"

namespace wf::tools {
namespace {

// A player underground has left the last island behind: the line names where the player is.
TEST(SampleShowcaseTest, TheSaveLineNamesTheCurrentLocationNotTheLastIsland) {
    storage::testing::FreshSave save;
    storage::testing::ReadSaveJsonText(
        R"({"_currentLocation": "Underground", "_lastIslandLocation": "Level"})", save);
    const std::string line = DescribeSave(save);
    EXPECT_NE(line.find("current location \"Underground\""), std::string::npos) << line;
}

}  // namespace
}  // namespace wf::tools
