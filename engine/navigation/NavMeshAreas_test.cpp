#include <gtest/gtest.h>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshData.h"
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

// An area mask lets through the flags of its areas: one flag each for the first fourteen, one shared by
// the others.
TEST(NavigationAreaFlags, AMaskIncludesTheFlagOfEachOfItsAreas) {
    const int masks[] = {0, 1, 0x5, 0x3fff, 1 << 13, 1 << 14, 1 << 31, 0x00c0'4001, -1, 0x7fff'c000};
    for (int mask : masks) {
        unsigned int expected = 0;
        for (int area = 0; area < 32; ++area)
            if (unsigned(mask) & (1u << area)) expected |= navigation_detail::AreaFlag(area);
        EXPECT_EQ(navigation_detail::IncludeFlags(mask), expected) << std::hex << mask;
    }
    EXPECT_EQ(navigation_detail::IncludeFlags(1 << 20), navigation_detail::kSharedAreaFlag);
    EXPECT_EQ(navigation_detail::IncludeFlags(-1) & navigation_detail::kBlockedFlag, 0);
}

}  // namespace
}  // namespace wf
