// The container screen: picks checked against the target's free room, the forced move, the cells that
// grow past sixteen kinds, and the chest's opener.
#include "screens/container/ContainerScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/EnumUtils.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "screens/itemops/ItemOpsTestSupport.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::screens {
namespace {

using settings::ResourceType;
constexpr const char* kContainer = "ContainerStorage";

class ContainerScreenTest : public testing::ItemOpsTest {
protected:
    void SetUp() override {
        ItemOpsTest::SetUp();
        const nlohmann::json scene = ui::screentesting::ScreenScene("ContainerScreen", "ContainerScreen");
        SceneManager::SetSceneSource([scene](const std::string& name) -> std::optional<nlohmann::json> {
            if (name == "ContainerScreen") return scene;
            return std::nullopt;
        });
        SetLimit(100);
        Storages().AddResource(kContainer, ResourceType::Wood, 0, "test", true);
        Storages().SetResourcesLimit(kContainer, 30);
    }
    void TearDown() override {
        for (GameObject* object : _objects)
            if (object) Object::DestroyImmediate(object);
        ItemOpsTest::TearDown();
    }
    static storage::SaveStorageMembers& Storages() {
        return session::testing::TestSave::SaveOf<storage::SaveStorageMembers>();
    }
    ContainerPage* Page(ContainerPageType type) {
        GameObject* object = GameObject::Create("page");
        _objects.push_back(object);
        object->SetActive(false);
        auto* page = object->AddComponent<ContainerPage>();
        page->Setup(type);
        object->SetActive(true);
        page->SetAlertsService(&alerts);
        page->InitializePage();
        return page;
    }
    static InventoryElement* CellOf(ContainerPage& page, ResourceType type) {
        for (const auto& element : page.Elements())
            if (element && element->ResourceType() == type) return element.Get();
        return nullptr;
    }

    testing::RecordingAlerts alerts;
    std::vector<GameObject*> _objects;
};

// 20 wood and 5 stone in the bag, a container of 30 holding 10: wood fits the 20 free, stone then does not;
// money is never listed; the move is forced and cleared picks follow 0.06 s later.
TEST_F(ContainerScreenTest, PicksMustFitTheTargetAndMovingIsForced) {
    Give(ResourceType::Wood, 20);
    Give(ResourceType::Stone, 5);
    Give(ResourceType::Money, 50);
    Storages().AddResource(kContainer, ResourceType::IronOre, 10, "test", true);
    ContainerPage* page = Page(ContainerPageType::Inventory);
    EXPECT_EQ(page->StorageName(), "PlayerStorage");
    EXPECT_EQ(page->StorageNameToMove(), kContainer);
    EXPECT_EQ(page->Elements().size(), 16u);
    EXPECT_EQ(CellOf(*page, ResourceType::Money), nullptr) << "money is never listed";
    InventoryElement* wood = CellOf(*page, ResourceType::Wood);
    InventoryElement* stone = CellOf(*page, ResourceType::Stone);
    ASSERT_NE(wood, nullptr);
    ASSERT_NE(stone, nullptr);

    EXPECT_TRUE(page->ElementCanBeChosen(ResourceType::Wood));
    wood->OnClick();
    EXPECT_TRUE(wood->IsChosen());
    EXPECT_FALSE(page->ElementCanBeChosen(ResourceType::Stone));
    stone->OnClick();
    EXPECT_FALSE(stone->IsChosen());
    EXPECT_EQ(alerts.keys, (std::vector<std::string>{"not_enough_storage_key"}));

    std::vector<Movement>& movements = Movements();
    page->OnMoveButtonClicked();
    EXPECT_EQ(Storages().GetResource(kContainer, ResourceType::Wood), 20);
    EXPECT_EQ(Held(ResourceType::Wood), 0);
    EXPECT_EQ(movements, (std::vector<Movement>{{ResourceType::Wood, -20, "container_move"}}));
    Frames(5);
    EXPECT_TRUE(page->ChosenTypes().empty());
    EXPECT_EQ(page->Elements()[0]->ResourceType(), ResourceType::Stone);

    page->OnMoveButtonClicked();
    EXPECT_EQ(alerts.keys.back(), "select_resources_to_move_key");
}

// Past sixteen kinds the page adds cells; fewer leave empty cells; a picked cell taps off again.
TEST_F(ContainerScreenTest, ThePageGrowsWithItsKindsAndUnpicksOnASecondTap) {
    std::vector<ResourceType> kinds;
    for (ResourceType type : app::EnumUtils::GetValues<ResourceType>())
        if (type != ResourceType::None && type != ResourceType::Money && kinds.size() < 18)
            kinds.push_back(type);
    for (ResourceType type : kinds) Storages().AddResource(kContainer, type, 1, "test", true);
    ContainerPage* page = Page(ContainerPageType::Container);
    EXPECT_EQ(page->StorageNameToMove(), "PlayerStorage");
    EXPECT_EQ(page->Elements().size(), 18u);
    InventoryElement* first = page->Elements()[0].Get();
    first->OnClick();
    EXPECT_TRUE(first->IsChosen());
    first->OnClick();
    EXPECT_FALSE(first->IsChosen());
    EXPECT_TRUE(page->ChosenTypes().empty());
}

// The chest's opener shows the screen on the Inventory tab, knows it is open, and its close runs the
// chest's callback once the screen has gone.
TEST_F(ContainerScreenTest, TheOpenerShowsAndClosesTheScreen) {
    ContainerScreenOpener opener;
    int closed = 0;
    opener.Open([&] { ++closed; });
    EXPECT_TRUE(opener.IsOpen());
    ContainerScreen* screen = nullptr;
    ASSERT_TRUE(
        RunUntil([&] { return (screen = ui::UIScreenLayout::FindScreen<ContainerScreen>()) != nullptr; }));
    EXPECT_EQ(screen->GetContainerPageType(), ContainerPageType::Inventory);
    Frames(30);
    opener.Close();
    EXPECT_TRUE(RunUntilClosed<ContainerScreen>());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(opener.IsOpen());
}

}  // namespace
}  // namespace wf::screens
