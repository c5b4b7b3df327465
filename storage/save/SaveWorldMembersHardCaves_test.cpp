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

}  // namespace
}  // namespace wf::storage
