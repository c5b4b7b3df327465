/*
 * Checks how layer and navigation area names travel from a resources folder's TagManager.json,
 * through TagManager, to the LayerMask lookups. The fixture points Resources at the built-in test
 * data, and single tests then either look names up through that root or hand JSON straight to
 * TagManager::Parse. The parsing tests compare both the resulting tables and the logged messages,
 * so the wording of those messages is part of what is held fixed. The last test swaps roots midway
 * to show that lookups follow the current folder.
 */
#include "engine/physics/LayerMask.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/TagManager.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/testing/TestSupport.h"

namespace wf {
namespace {

class PhysicsLayerNames : public ::testing::Test {
protected:
    void SetUp() override { Resources::SetRoot(testing::DataRoot() / "builtin"); }
    // The root is shared static state, so it is reset after each test, including the one that
    // changes it.
    void TearDown() override { Resources::Reset(); }
};

TEST_F(PhysicsLayerNames, LayersResolveFromTheEnginesAndTheProjectsNames) {
    struct Case {
        const char* name;
        int layer;
    };
    // Gaps in the numbering are deliberate: layer 3 has no name. The last three rows must miss: an
    // unknown name, the empty string (which must not match unnamed layer 3) and a name differing
    // only in case.
    const Case cases[] = {
        {"Default", 0},
        {"TransparentFX", 1},
        {"Ignore Raycast", 2},
        {"Water", 4},
        {"UI", 5},
        {"Player", 8},
        {"PlayerTrigger", 9},
        {"Resource", 10},
        {"ResourceTrigger", 11},
        {"DefaultTrigger", 12},
        {"Projectile", 13},
        {"InreriorObject", 14},
        {"Sand", 15},
        {"SandTrigger", 16},
        {"3D to 2D 2nd", 17},
        {"3D to 2D", 18},
        {"Nowhere", -1},
        {"", -1},
        {"player", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer) << c.name;
        if (c.layer >= 0) {
            EXPECT_EQ(LayerMask::LayerToName(c.layer), c.name);
        }
    }
    // An unnamed layer and an index outside 0..31 both read as an empty string.
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::LayerToName(-1), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
}

TEST_F(PhysicsLayerNames, MasksSetOneBitPerNamedLayerAndSkipUnknownNames) {
    EXPECT_EQ(LayerMask::GetMask("Default"), 1);
    EXPECT_EQ(LayerMask::GetMask("Default", "Player"), 1 | (1 << 8));
    std::string water = "Water";
    // Water is bit 4 and UI bit 5, so the mask is 16 + 32 = 48; the unknown name between them adds
    // nothing. A std::string and literals may be mixed in one call.
    EXPECT_EQ(LayerMask::GetMask(water, "Nowhere", "UI"), (1 << 4) | (1 << 5));
    EXPECT_EQ(LayerMask::GetMask("Nowhere"), 0);
    EXPECT_EQ(LayerMask::GetMask({}), 0);
    LayerMask mask = LayerMask::GetMask("Player");
    EXPECT_EQ(mask.value, 1 << 8);
    EXPECT_EQ(static_cast<int>(mask) & (1 << 8), 1 << 8);
}

TEST_F(PhysicsLayerNames, BadNameDataIsLoggedAndTheEnginesNamesStay) {
    LogCapture log;
    // A name's position in the list is its layer number, so "Cave" lands on 3 and "Mud" on 6.
    auto names = TagManager::Parse(nlohmann::json::parse(R"({
        "layers": ["Floor", "TransparentFX", null, "Cave", 7, "", "Mud"],
        "navMeshAreas": "Walkable"
    })"),
                                   "TagManager");
    EXPECT_EQ(names.layers[0], "Default") << "a fixed name stays";
    EXPECT_EQ(names.layers[2], "Ignore Raycast");
    EXPECT_EQ(names.layers[3], "Cave");
    EXPECT_EQ(names.layers[4], "Water") << "a number is skipped";
    EXPECT_EQ(names.layers[6], "Mud");
    EXPECT_EQ(names.areas[0], "Walkable");
    EXPECT_EQ(names.areas[3], "");
    EXPECT_TRUE(log.Contains("TagManager: \"layers\"[0] is the engine's \"Default\""));
    EXPECT_TRUE(log.Contains("TagManager: \"layers\"[4] is not a name; skipped."));
    EXPECT_TRUE(log.Contains("TagManager: \"navMeshAreas\" is not a list of names."));

    log.Clear();
    // With no usable object at all, the engine's own names still fill the tables.
    auto fallback = TagManager::Parse(nlohmann::json::array(), "TagManager");
    EXPECT_EQ(fallback.layers[5], "UI");
    EXPECT_EQ(fallback.areas[2], "Jump");
    EXPECT_TRUE(log.Contains("TagManager: not an object"));
}

TEST_F(PhysicsLayerNames, AreaCostsDefaultToOneAndBadCostsAreSkipped) {
    LogCapture log;
    // 1e39 is a valid double but exceeds the largest float, about 3.4e38, so it tests the range
    // check after narrowing.
    auto names = TagManager::Parse(nlohmann::json::parse(R"({
        "navMeshAreaCosts": [1.5, null, null, 4, 0.5, "dear", 3, 1e39]
    })"),
                                   "TagManager");
    EXPECT_EQ(names.areaCosts[0], 1.5f);
    EXPECT_EQ(names.areaCosts[2], 2.0f) << "Jump keeps its default";
    EXPECT_EQ(names.areaCosts[3], 4.0f);
    EXPECT_EQ(names.areaCosts[4], 1.0f) << "below 1 is skipped";
    EXPECT_EQ(names.areaCosts[5], 1.0f);
    EXPECT_EQ(names.areaCosts[6], 3.0f);
    EXPECT_EQ(names.areaCosts[7], 1.0f) << "beyond a float's range (infinity as a float) is skipped";
    EXPECT_EQ(names.areaCosts[31], 1.0f);
    EXPECT_TRUE(log.Contains("TagManager: \"navMeshAreaCosts\"[4] is not a cost of at least 1; skipped."));
    EXPECT_TRUE(log.Contains("TagManager: \"navMeshAreaCosts\"[5] is not a cost of at least 1; skipped."));
    EXPECT_TRUE(log.Contains("TagManager: \"navMeshAreaCosts\"[7] is not a cost of at least 1; skipped."));
    log.Clear();
    TagManager::Parse(nlohmann::json::parse(R"({"navMeshAreaCosts": 2})"), "TagManager");
    EXPECT_TRUE(log.Contains("TagManager: \"navMeshAreaCosts\" is not a list of numbers."));
}

TEST_F(PhysicsLayerNames, NamesAreReadAgainFromAnotherResourcesFolder) {
    testing::TempDir dir;
    testing::WriteFile(dir / "TagManager.json",
                       R"({"layers": [null, null, null, null, null, null, null, null, "Boat"]})");
    // Looking a name up before the switch makes the builtin names current, so the next lookups
    // prove they are replaced.
    EXPECT_EQ(LayerMask::NameToLayer("Player"), 8);
    Resources::SetRoot(dir.Path());
    EXPECT_EQ(LayerMask::NameToLayer("Boat"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Player"), -1);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    // "Water" is a layer name here, and layer names must not answer for areas.
    EXPECT_EQ(TagManager::IndexOf(TagManager::Get().areas, "Water"), -1);
    {
        LogCapture log;
        Resources::SetRoot(dir / "empty");
        EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
        EXPECT_TRUE(log.Contains("Built-in resource \"TagManager\" is missing or unreadable"));
    }
    // Going back shows that the failed load does not stick.
    Resources::SetRoot(testing::DataRoot() / "builtin");
    EXPECT_EQ(LayerMask::NameToLayer("Player"), 8);
}

}  // namespace
}  // namespace wf
