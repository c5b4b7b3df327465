// The map: a marker's cell placed 19 screen units per world unit on the ground plane, one cell per
// marker of the loaded scenes, none without markers, and the screen on its scene of the sample content
// opened by its button and closed by its close button.
#include "screens/map/MapScreen.h"

#include <gtest/gtest.h>

#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/screens/ScreenTestFixture.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::screens {
namespace {

TEST(MapScreenRulesTest, AMarkerIsPlacedOnTheGroundPlaneAtNineteenUnitsAWorldUnit) {
    struct Case {
        Vector3 world;
        Vector3 cell;
    };
    for (const Case& c : {Case{{6, 0, -12}, {114, -228, 0}}, Case{{0, 5, 0}, {0, 0, 0}},
                          Case{{-3, 2, 1.5f}, {-57, 28.5f, 0}}}) {
        const Vector3 cell = MapCellPosition(c.world);
        EXPECT_FLOAT_EQ(cell.x, c.cell.x);
        EXPECT_FLOAT_EQ(cell.y, c.cell.y);
        EXPECT_FLOAT_EQ(cell.z, c.cell.z);
    }
}

class MapScreenTest : public ui::screentesting::ScreenFixture {
protected:
    // A cell factory with one template of the key.
    UIMapCellFactory* CellFactory(const std::string& key) {
        auto* factoryObject = GameObject::Create("MapCells");
        factoryObject->AddComponent<RectTransform>();
        auto* templateObject = GameObject::Create("Cell");
        templateObject->AddComponent<RectTransform>();
        templateObject->GetTransform().SetParent(&factoryObject->GetTransform(), false);
        auto* cell = templateObject->AddComponent<UIMapCell>();
        cell->SetType(key);
        templateObject->SetActive(false);
        auto* factory = factoryObject->AddComponent<UIMapCellFactory>();
        factory->SetTemplates({Ref<UIMapCell>(cell)});
        return factory;
    }
    static MapDescriptor* Marker(const std::string& type, Vector3 at) {
        auto* marker = GameObject::Create("Marker")->AddComponent<MapDescriptor>();
        marker->SetType(type);
        marker->GetTransform().SetPosition(at);
        return marker;
    }
};

TEST_F(MapScreenTest, TheMapDrawsOneCellPerMarkerWhereItStands) {
    ASSERT_NE(CellFactory("lab"), nullptr);
    Marker("lab", {6, 0, -12});
    auto* map = GameObject::Create("Map")->AddComponent<UIMap>();
    map->Create();
    map->Create();
    EXPECT_EQ(map->CellCount(), 1) << "drawn once";
    std::vector<UIMapCell*> cells;
    for (UIMapCell* cell : FindObjectsOfType<UIMapCell>())
        if (cell->GetGameObject().ActiveSelf()) cells.push_back(cell);
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0]->Type(), "lab");
    EXPECT_FLOAT_EQ(cells[0]->GetTransform().LocalPosition().x, 114);
    EXPECT_FLOAT_EQ(cells[0]->GetTransform().LocalPosition().y, -228);
}

TEST_F(MapScreenTest, WithoutMarkersTheMapStaysEmpty) {
    CellFactory("lab");
    auto* map = GameObject::Create("Map")->AddComponent<UIMap>();
    map->Create();
    EXPECT_EQ(map->CellCount(), 0);
}

// The popup menu's button opens the map once; the map's close button closes it.
TEST_F(MapScreenTest, TheButtonOpensTheMapOnceAndItsCloseButtonClosesIt) {
    ServeBundledScreens();
    auto* buttonObject = GameObject::Create("MapButton");
    auto* button = buttonObject->AddComponent<MapScreenButton>();
    button->OpenMap();
    button->OpenMap();
    MapScreen* screen = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (screen = ui::UIScreenLayout::FindScreen<MapScreen>()) != nullptr; }));
    RunUntil([] { return false; }, 5);
    EXPECT_EQ(FindObjectsOfType<MapScreen>().size(), 1u);
    ASSERT_NE(screen->Map(), nullptr);
    auto* close = screen->GetGameObject().GetComponentInChildren<Button>(true);
    ASSERT_NE(close, nullptr);
    close->onClick.Invoke();
    EXPECT_TRUE(RunUntil([] { return ui::UIScreenLayout::FindScreen<MapScreen>() == nullptr; }));
}

}  // namespace
}  // namespace wf::screens
