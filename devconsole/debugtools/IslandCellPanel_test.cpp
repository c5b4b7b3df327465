#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devconsole/debugtools/CheatPanels.h"
#include "economy/receivers/ReceiverTestSupport.h"
#include "economy/storages/ResourceStorage.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "travel/MapDisplay.h"

namespace wf::devconsole {
namespace {

using settings::ResourceType;

// The island's building sites, priced in the designer data: "Land_Cell" 2 wood, "site" 25 wood.
class IslandCellPanelTest : public economy::testing::ReceiverTest {
protected:
    // An island part holding sites of those products, in order.
    std::vector<economy::testing::TestSite*> Part(const std::string& partName,
                                                  const std::vector<std::string>& products) {
        GameObject* part = Inactive(partName);
        part->AddComponent<session::travel::IslandPart>();
        std::vector<economy::testing::TestSite*> sites;
        for (const std::string& product : products) sites.push_back(Site(product, part));
        part->SetActive(true);
        return sites;
    }

    economy::testing::TestSite* Site(const std::string& product, GameObject* parent = nullptr) {
        economy::testing::TestSite* site = MakeSite(product, name + std::to_string(++_made));
        if (parent) site->GetGameObject().GetTransform().SetParent(&parent->GetTransform());
        site->GetGameObject().SetActive(true);
        return site;
    }

    static int Paid(economy::testing::TestSite* site) {
        return site->GetResourceStorage()->GetResource(ResourceType::Wood);
    }

    const std::string name = "Site_";
    int _made = 0;
};

// Only each part's first site counts, and only when it is a cell or a bridge; unlock all opens every site
// of the scenes, those outside the island's parts too, each with its whole price.
TEST_F(IslandCellPanelTest, UnlockOpensEachPartsFirstCellAndUnlockAllEverySite) {
    economy::testing::TestSite* cell = Part("North", {"Land_Cell"}).front();
    const auto east = Part("East", {"site", "Land_Cell"});
    economy::testing::TestSite* loose = Site("Land_Cell");
    GameObject* panelObject = Inactive("IslandCells");
    auto* panel = panelObject->AddComponent<UIIslandCellManager>();
    panelObject->SetActive(true);

    panel->Unlock();
    EXPECT_EQ(Paid(cell), 2);
    EXPECT_EQ(Paid(east[0]), 0) << "the first site of the part is no cell";
    EXPECT_EQ(Paid(east[1]), 0) << "only the part's first site is looked at";
    EXPECT_EQ(Paid(loose), 0) << "outside every island part";

    panel->UnlockAll();
    EXPECT_EQ(Paid(east[0]), 25);
    EXPECT_EQ(Paid(east[1]), 2);
    EXPECT_EQ(Paid(loose), 2);
}

}  // namespace
}  // namespace wf::devconsole
