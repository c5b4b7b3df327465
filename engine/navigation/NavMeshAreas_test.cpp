#include <gtest/gtest.h>

#include "engine/navigation/NavMesh.h"
#include "engine/system/Resources.h"
#include "engine/testing/TestSupport.h"

namespace wf {
namespace {

// The area names come from the project's TagManager resource, as the physics layers' names do.
class NavigationAreaNames : public ::testing::Test {
protected:
    void SetUp() override { Resources::SetRoot(testing::DataRoot() / "builtin"); }
    void TearDown() override { Resources::Reset(); }
};

TEST_F(NavigationAreaNames, NavigationAreasResolveByName) {
    struct Case {
        const char* name;
        int area;
    };
    const Case cases[] = {
        {"Walkable", 0},    {"Not Walkable", 1}, {"Jump", 2}, {"Water", 3},
        {"EnemyGround", 4}, {"Lava", -1},        {"", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NavMesh::GetAreaFromName(c.name), c.area) << c.name;
        if (c.area >= 0) {
            EXPECT_EQ(NavMesh::GetAreaName(c.area), c.name);
        }
    }
    EXPECT_EQ(NavMesh::GetAreaName(31), "");
}

}  // namespace
}  // namespace wf
