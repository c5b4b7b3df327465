// The caves a gate may lead to once the red portal stone was found.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "storage/save/SaveDesignerTestSupport.h"
#include "storage/save/SaveFarmMembers.h"
#include "storage/save/SaveWorldMembers.h"

namespace wf::storage {
namespace {

class SaveWorldMembersHardCavesTest : public testing::DesignerSaveTest {
protected:
    std::string SettingsJson() const override {
        return R"({"_levelSettings": {"_caves": ["Cave_A"], "_hardCaves": ["Hard_1"]}})";
    }
    // The caves the gates draw over a whole cycle and then some.
    std::set<std::string> Drawn() {
        std::set<std::string> drawn;
        for (int i = 0; i < 6; ++i) {
            const std::string cave = World().GetNextCave("gate");
            World().SetCaveGate("gate", cave);
            drawn.insert(cave);
            World().ClearCaveGate(cave);  // left through its exit
        }
        return drawn;
    }
};

TEST_F(SaveWorldMembersHardCavesTest, TheRedPortalStoneAddsTheHardCavesToTheGatesDraw) {
    EXPECT_EQ(Drawn(), (std::set<std::string>{"Cave_A"}));
    Farms().SetRedPortalStoneWasFound(true);
    EXPECT_EQ(Drawn(), (std::set<std::string>{"Cave_A", "Hard_1"}));
}

// The gate is asked for its cave again as the hero goes through (once to fetch the level, once to enter
// it): a hard cave drawn for it must still be the one it leads to.
TEST_F(SaveWorldMembersHardCavesTest, AGateKeepsTheHardCaveItDrewUntilTheCaveIsLeft) {
    Farms().SetRedPortalStoneWasFound(true);
    std::string cave;
    for (int i = 0; i < 6 && cave != "Hard_1"; ++i) {
        cave = World().GetNextCave("gate");
        World().SetCaveGate("gate", cave);
        if (cave != "Hard_1") World().ClearCaveGate(cave);
    }
    ASSERT_EQ(cave, "Hard_1");
    EXPECT_TRUE(World().IsCaveGateUsed("gate"));
    EXPECT_EQ(World().GetNextCave("gate"), "Hard_1");
    World().ClearCaveGate("Hard_1");
    EXPECT_FALSE(World().IsCaveGateUsed("gate"));
}

}  // namespace
}  // namespace wf::storage
