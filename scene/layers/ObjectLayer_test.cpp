/*
 * Checks the named layers and navigation areas against the built-in project data and against a
 * small hand-written layer file. Tables of name, index getter and mask getter drive the checks, so
 * a new layer needs one more row. The cached tables are static and outlive a test, which means
 * that the tests also rely on the getters noticing each change of the resources folder.
 */
#include "scene/layers/ObjectLayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/physics/LayerMask.h"
#include "engine/navigation/NavMesh.h"
#include "engine/system/Resources.h"
#include "engine/testing/TestSupport.h"
#include "scene/layers/NavMeshLayer.h"

namespace wf::scene {
namespace {

// Points the resources at the built-in data for each test and resets them afterwards, since the
// root is shared by the whole process.
class ObjectLayerTest : public ::testing::Test {
protected:
    void SetUp() override { Resources::SetRoot(wf::testing::DataRoot() / "builtin"); }
    void TearDown() override { Resources::Reset(); }
};

TEST_F(ObjectLayerTest, EveryLayerTheGameNamesIsDefinedAndItsMaskIsItsBit) {
    struct Case {
        const char* name;
        int (*layer)();
        int (*mask)();
    };
    const Case cases[] = {
        {"Default", ObjectLayer::Default, ObjectLayerMask::Default},
        {"Player", ObjectLayer::Player, ObjectLayerMask::Player},
        {"PlayerTrigger", ObjectLayer::PlayerTrigger, ObjectLayerMask::PlayerTrigger},
        {"Resource", ObjectLayer::Resource, ObjectLayerMask::Resource},
        {"ResourceTrigger", ObjectLayer::ResourceTrigger, ObjectLayerMask::ResourceTrigger},
        {"DefaultTrigger", ObjectLayer::DefaultTrigger, ObjectLayerMask::DefaultTrigger},
        {"Projectile", ObjectLayer::Projectile, ObjectLayerMask::Projectile},
        {"InreriorObject", ObjectLayer::InreriorObject, ObjectLayerMask::InreriorObject},
        {"Sand", ObjectLayer::Sand, ObjectLayerMask::Sand},
        {"SandTrigger", ObjectLayer::SandTrigger, ObjectLayerMask::SandTrigger},
        {"3D to 2D 2nd", ObjectLayer::Render3Dto2DSecond, ObjectLayerMask::Render3Dto2DSecond},
        {"3D to 2D", ObjectLayer::Render3Dto2D, ObjectLayerMask::Render3Dto2D},
        {"UI", ObjectLayer::UI, ObjectLayerMask::UI},
    };
    // Collects the bits of the layers checked so far. After layers 0 and 10 it is 1025; another
    // name on layer 10 would give 1025 & 1024 = 1024 and fail the overlap check.
    int seen = 0;
    for (const auto& c : cases) {
        int layer = c.layer();
        // An assertion and not an expectation: with -1 the name lookup and the shift below would
        // make no sense.
        ASSERT_GE(layer, 0) << c.name << " is missing from the project's layers";
        EXPECT_EQ(LayerMask::LayerToName(layer), c.name);
        EXPECT_EQ(c.mask(), 1 << layer) << c.name;
        EXPECT_EQ(seen & c.mask(), 0) << c.name << " shares a layer";
        seen |= c.mask();
    }
    // Checked apart from the table because it has no layer index to compare with.
    EXPECT_EQ(ObjectLayerMask::ProjectileTarget(), ObjectLayerMask::Default() | ObjectLayerMask::Player());
}

TEST_F(ObjectLayerTest, TheNumbersFollowTheProjectsNamesAndAMissingNameHasNoLayer) {
    auto root = std::filesystem::path(::testing::TempDir()) / "object_layer_names";
    std::filesystem::create_directories(root);
    // The position in the array is the layer index: ten blanks put Player at 10, and Sand ends up
    // at 30. The temporary stream closes at the end of the statement, so the file is complete
    // before the root changes.
    std::ofstream(root / "TagManager.json")
        << R"({"layers": ["", "", "", "", "", "", "", "", "", "", "Player",
        "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "Sand"]})";
    Resources::SetRoot(root);
    EXPECT_EQ(ObjectLayer::Player(), 10);
    EXPECT_EQ(ObjectLayer::Sand(), 30);
    EXPECT_EQ(ObjectLayerMask::Sand(), 1 << 30);
    // Projectile is not in the file, so the index is -1 and the mask 0, not the value cached from
    // another folder.
    EXPECT_EQ(ObjectLayer::Projectile(), -1);
    EXPECT_EQ(ObjectLayerMask::Projectile(), 0);
    // Default still has bit 0 here although the file leaves entry 0 blank.
    EXPECT_EQ(ObjectLayerMask::ProjectileTarget(), 1 | 1 << 10);
    // Switching back must refill the table once more; the expected index is looked up afresh so
    // that the test does not fix the project's number.
    Resources::SetRoot(wf::testing::DataRoot() / "builtin");
    EXPECT_EQ(ObjectLayer::Player(), LayerMask::NameToLayer("Player"));
    std::filesystem::remove_all(root);
}

TEST_F(ObjectLayerTest, NavigationAreasResolveByNameAndMasksTakeTheLowFiveBits) {
    struct Case {
        const char* name;
        int (*area)();
        int (*mask)();
    };
    const Case cases[] = {
        {"Walkable", NavMeshLayer::Walkable, NavMeshLayerMask::Walkable},
        {"Not Walkable", NavMeshLayer::NotWalkable, NavMeshLayerMask::NotWalkable},
        {"Jump", NavMeshLayer::Jump, NavMeshLayerMask::Jump},
        {"Water", NavMeshLayer::Water, NavMeshLayerMask::Water},
        {"EnemyGround", NavMeshLayer::EnemyGround, NavMeshLayerMask::EnemyGround},
    };
    for (const auto& c : cases) {
        int area = c.area();
        ASSERT_GE(area, 0) << c.name << " is missing from the project's areas";
        EXPECT_EQ(NavMesh::GetAreaName(area), c.name);
        EXPECT_EQ(c.mask(), 1 << area) << c.name;
    }
    // The masks are unsigned because bit 31 does not fit a positive int.
    struct MaskCase {
        int area;
        unsigned mask;
    };
    // Covers indices outside 0 to 31 as well: the low five bits of -1 are 31, giving 0x80000000,
    // and 33 & 31 is 1, giving 2.
    for (const auto& c : {MaskCase{0, 1u}, MaskCase{3, 8u}, MaskCase{31, 0x80000000u},
                          MaskCase{-1, 0x80000000u}, MaskCase{33, 2u}}) {
        EXPECT_EQ(static_cast<unsigned>(NavMeshLayerMask::Mask(c.area)), c.mask) << "area " << c.area;
    }
}

}  // namespace
}  // namespace wf::scene
