// The switch screen's parts over small templates: the skin list's cells (at least five, empty ones
// after the skins), a locked skin's tap that only previews, and the carousel's ring of buildings with its
// copy of the first, its wrap past either end and the preview that changes only the first item of a
// building.
#include "home/skins/BuildingViewSwitchScreen.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/serialization/Serialization.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/RectTransform.h"
#include "home/skins/BuildingSkinCarousel.h"
#include "home/skins/BuildingsViewController.h"
#include "scene/layers/ObjectLayer.h"

namespace wf::home {
namespace {

// Load only stores the callback, so a download stays open until the test calls pending itself. A
// later Load would overwrite the stored callback.
struct Loader final : IBuildingsViewContentLoader {
    std::function<void(Result)> pending;
    void Load(const std::string&, const std::string&, std::function<void(Result)> done) override {
        pending = std::move(done);
    }
};

// HasLockSource answers from sources, which a test fills to lock a skin. IsInLockedItems answers
// false, so GetBuildingViewSkinsSettings filters nothing out and a locked skin still gets its
// cell.
struct Services final : IBuildingsViewServices {
    std::set<std::string> sources;
    std::vector<std::string> tracked;
    bool HasLockSource(const std::string& id) const override { return sources.contains(id); }
    bool IsInLockedItems(const std::string&) const override { return false; }
    void UpdateLockedItems() override {}
    void TryOpenLockedSource(const std::string&) override {}
    void TrackBuildingSkinSelected(const std::string& b, const std::string& s) override {
        tracked.push_back(b + "/" + s);
    }
    void ShowSwitchScreen() override {}
};

// The cell is an inactive template, wired by reference along with the root that takes the copies.
// _minItemsCount is left out, so the default of 5 from the class applies, and the expected rows
// count on it.
constexpr const char* kSkinList = R"({"name": "SkinList", "root": {"name": "SkinList",
  "components": [{"type": "RectTransform"}, {"type": "BuildingViewSkinSelectionController",
    "fields": {"_itemTemplate": {"$ref": "cell-c"}, "_itemsRoot": {"$ref": "content"}}}],
  "children": [
    {"id": "cell", "name": "Cell", "active": false, "components": [{"type": "RectTransform"},
       {"type": "BuildingViewSkinItem", "id": "cell-c", "fields": {"_lockState": {"$ref": "lock"}}}],
     "children": [{"id": "lock", "name": "Lock", "active": false}]},
    {"id": "content", "name": "Content", "components": [{"type": "RectTransform"}]}]}})";

// The strip is as wide as its four items, as the screen's layout makes it.
constexpr const char* kCarousel = R"({"name": "Carousel", "root": {"name": "Carousel",
  "components": [{"type": "RectTransform"}, {"type": "BuildingViewSelectionController",
    "fields": {"_itemTemplate": {"$ref": "item-c"}, "_itemsRoot": {"$ref": "strip-rect"}}}],
  "children": [
    {"id": "item", "name": "Item", "active": false, "components": [{"type": "RectTransform"},
       {"type": "LayoutElement", "fields": {"m_PreferredWidth": 600}},
       {"type": "BuildingView3DItem", "id": "item-c"}]},
    {"id": "strip", "name": "Strip", "components": [
       {"type": "RectTransform", "id": "strip-rect", "fields": {"m_AnchorMin": [0, 0], "m_AnchorMax": [0, 0],
          "m_SizeDelta": [2400, 600]}},
       {"type": "HorizontalLayoutGroup", "fields": {"m_Spacing": 0}}]}]}})";

// The smallest model a skin can preview: one named root without components or children.
nlohmann::json Preview(const std::string& name) {
    return {{"name", name}, {"root", {{"name", name}}}};
}

class SwitchScreenPartsTest : public testing::EngineTest {
protected:
    // The controller takes this map by reference as the save's building records, so an empty map
    // after a tap shows that nothing was written.
    std::map<std::string, ser::RawJson> records;
    settings::BuildingsViewSettings settings;
    Loader loader;
    Services services;
    std::unique_ptr<BuildingsViewController> controller;

    void SetUp() override {
        EngineTest::SetUp();
        settings.SetEnabled(true);
        std::vector<settings::BuildingViewSkinSettings> seven;
        for (int i = 0; i < 7; ++i) seven.push_back({"tower_" + std::to_string(i)});
        // Tower's seven skins exceed the list's minimum of five, while hut and mill with two each
        // need three empty cells. No tower skin shares the building's id, so without a record none
        // counts as owned, yet none is locked while sources is empty.
        settings.SetBuildings({{"hut", "hut_key", "hut", {{"hut"}, {"hut_gold"}}},
                               {"tower", "tower_key", "tower_0", seven},
                               {"mill", "mill_key", "mill", {{"mill"}, {"mill_red"}}}});
        // The triggers are left unset, so the one download comes from the constructor's own call
        // to TryDownloadContent. That call must reach Load, or pending would be empty when it is
        // invoked below.
        controller = std::make_unique<BuildingsViewController>(
            records, settings, BuildingsViewController::Triggers{}, loader, services);
        auto content = std::make_shared<BuildingsViewContent>();
        // The JSON library reads a braced list of string-keyed pairs as an object and other lists
        // as arrays, hence the depth of the braces. Only hut gets models here; tower and mill have
        // settings but no content.
        ser::FromJson(
            nlohmann::json{{"_objectViewsSettings",
                            {{{"_id", "hut"},
                              {"_skins",
                               {{{"id", "hut"}, {"previewSkinObject", Preview("HutModel")}},
                                {{"id", "hut_gold"}, {"previewSkinObject", Preview("GoldHutModel")}}}}}}}},
            *content);
        // An empty error means success. The callback runs at once, so the content is in place
        // before a test body builds its list or carousel.
        loader.pending({content, std::nullopt});
    }
    void TearDown() override {
        controller.reset();
        EngineTest::TearDown();
    }
    // Reads the row as the player would see it: inactive cells are skipped and an empty one
    // becomes a dash. After tower, mill has seven cells but five active ones, giving mill,
    // mill_red and three dashes.
    static std::vector<std::string> Cells(const BuildingViewSkinSelectionController& list) {
        std::vector<std::string> cells;
        for (BuildingViewSkinItem* cell : list.Items())
            if (cell->GetGameObject().ActiveSelf())
                cells.push_back(cell->ActiveState() == BuildingViewSkinItem::State::Empty ? "-"
                                                                                          : cell->SkinId());
        return cells;
    }
};

TEST_F(SwitchScreenPartsTest, TheListShowsAtLeastFiveCellsWithEmptyOnesAfterTheSkins) {
    auto* list = Instantiate(Template::Parse(kSkinList, "SkinList"))
                     ->GetComponent<BuildingViewSkinSelectionController>();
    list->Initialize(*controller);
    struct Case {
        const char* building;
        std::vector<std::string> cells;
    } cases[] = {
        {"hut", {"hut", "hut_gold", "-", "-", "-"}},
        {"tower", {"tower_0", "tower_1", "tower_2", "tower_3", "tower_4", "tower_5", "tower_6"}},
        {"mill", {"mill", "mill_red", "-", "-", "-"}},  // the last two of seven go, three show empty
    };
    // One list serves all three cases, so their order matters: tower makes it grow from five cells
    // to seven, and mill then makes it shrink.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.building);
        list->UpdateItems(controller->GetBuildingViewSettings(c.building));
        EXPECT_EQ(Cells(*list), c.cells);
    }
    EXPECT_EQ(list->Items().size(), 7u) << "cells are kept, surplus ones deactivated";
    ASSERT_NE(list->SelectedItem(), nullptr);
    // The save has no record for mill, so the highlighted cell is the building's default skin.
    EXPECT_EQ(list->SelectedItem()->SkinId(), "mill");
}

TEST_F(SwitchScreenPartsTest, ALockedSkinsTapPreviewsItWithoutSaveOrReportAndTheDefaultIsThenSelected) {
    // Set before the list is initialized, because a cell keeps its lock state in a field. With a
    // source and no record, hut_gold counts as locked.
    services.sources = {"hut_gold"};
    auto* list = Instantiate(Template::Parse(kSkinList, "SkinList"))
                     ->GetComponent<BuildingViewSkinSelectionController>();
    list->Initialize(*controller);
    auto* carousel =
        Instantiate(Template::Parse(kCarousel, "Carousel"))->GetComponent<BuildingViewSelectionController>();
    // List and carousel know nothing of each other here; the controller they share carries the
    // preview from a tapped cell to the model.
    carousel->Initialize(*controller);
    // Initialize has already filled the list with the first building, so hut_gold is the second
    // cell without a call to UpdateItems.
    BuildingViewSkinItem* gold = list->Items()[1];
    ASSERT_TRUE(gold->IsLocked());
    gold->OnClick();
    EXPECT_EQ(list->SelectedItem(), gold);
    EXPECT_EQ(gold->ActiveState(), BuildingViewSkinItem::State::Selected);
    EXPECT_TRUE(records.empty()) << "nothing saved";
    EXPECT_TRUE(services.tracked.empty()) << "nothing reported";
    EXPECT_EQ(carousel->Items().front()->ShownSkinId(), "hut_gold");
    gold->OnClick();              // the highlighted cell ignores taps
    list->Items()[2]->OnClick();  // so does an empty one
    list->Items()[0]->OnClick();
    // The single entry shows that neither ignored tap got through. Hut was already the default
    // look, but no selection had been saved, so choosing it counts as a change and is reported.
    EXPECT_EQ(services.tracked, (std::vector<std::string>{"hut/hut"}));
    EXPECT_EQ(list->SelectedItem(), list->Items()[0]);
    EXPECT_EQ(gold->ActiveState(), BuildingViewSkinItem::State::Default);
}

TEST_F(SwitchScreenPartsTest, TheCarouselLoopsRoundTheBuildingsAndAPreviewChangesOnlyTheFirstItem) {
    auto* carousel =
        Instantiate(Template::Parse(kCarousel, "Carousel"))->GetComponent<BuildingViewSelectionController>();
    carousel->Initialize(*controller);
    const auto& items = carousel->Items();
    // Three buildings and the copy of the first make four items.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items.front()->BuildingId(), "hut");
    EXPECT_EQ(items.back()->BuildingId(), "hut");
    EXPECT_TRUE(items.front()->IsVisible());
    EXPECT_TRUE(items.back()->IsVisible()) << "at the ends both copies show";
    ASSERT_NE(items.front()->Model(), nullptr);
    EXPECT_EQ(items.front()->Model()->Layer(), scene::ObjectLayer::Render3Dto2D());

    std::vector<std::string> centred;
    auto connection =
        carousel->SelectedBuildingChanged.Connect([&](const std::string& b) { centred.push_back(b); });
    carousel->MoveItemsToLeft();
    // One step left of 0 wraps to building 2 of 3, while the scroll index stays at -1 until the
    // strip has jumped.
    EXPECT_EQ(carousel->ActiveItemIdx(), 2);
    EXPECT_EQ(carousel->ActiveScrollItemIdx(), -1);
    Frames(40);  // the 0.4 s move passes x = 0 and jumps to the copy's place
    EXPECT_EQ(carousel->ActiveScrollItemIdx(), 2);
    carousel->MoveItemsToRight();
    // One step right of 2 is 3, which wraps to building 0. No frames run before these checks, so
    // the index and the event change when the move starts, not when it ends.
    EXPECT_EQ(carousel->ActiveItemIdx(), 0);
    EXPECT_EQ(centred, (std::vector<std::string>{"mill", "hut"}));

    controller->PreviewBuildingViewSkin("hut", "hut_gold");
    EXPECT_EQ(items.front()->ShownSkinId(), "hut_gold");
    EXPECT_EQ(items.back()->ShownSkinId(), "hut") << "the copy at the end keeps its model";
}

}  // namespace
}  // namespace wf::home
