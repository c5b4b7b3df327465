#include "minegame/field/MineMiniGameField.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Serialization.h"
#include "minegame/field/MineMiniGameCell.h"
#include "minegame/field/MineMiniGameCellParts.h"
#include "minegame/field/MineMiniGameCellView.h"
#include "minegame/field/MineMiniGameFieldView.h"
#include "minegame/field/MineMiniGameToolButton.h"
#include "storage/save/ResourcePairs.h"
#include "storage/save/SaveDesignerTestSupport.h"
#include "storage/save/SavePatrolMembers.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::minegame {
namespace {

namespace Mine = storage::MineMiniGame;
using settings::ResourceType;
using settings::MineMiniGame::CellType;

constexpr const char* SettingsJson = R"({"_mineMiniGameSettings": {
    "_distanceRewards": [{"_distance": 50, "_reward": [{"_type": "Money", "_count": 1}]}],
    "_pickaxeToolCountLimit": 100, "_pickaxeToolMineTimeInMinutes": 3,
    "_cellHealthValues": [{"_type": "Ground", "_count": 2}, {"_type": "Rock", "_count": 4}]
}})";

// Rows of six cells, top to bottom: '.' empty, 'g' ground (health 2), 'R' rock, 'd' dynamite box,
// '$' empty holding 5 wood, 'f' empty holding a common fossil, 'c' empty holding a chest, 'a' empty holding
// an ancient chest.
std::vector<Mine::Container::Line> Rows(const std::vector<std::string>& rows) {
    std::vector<Mine::Container::Line> lines;
    for (const std::string& row : rows) {
        Mine::Container::Line line;
        for (char c : row) {
            Mine::Cell cell;
            if (c == 'g') cell.Type = CellType::Ground, cell.Health = 2;
            if (c == 'R') cell.Type = CellType::Rock, cell.Health = 4;
            if (c == 'd') cell.Type = CellType::DynamiteBox, cell.Health = 1;
            if (c == '$' || c == 'f')
                cell.ContentType = Mine::CellContentType::Resource, cell.Count = 5,
                cell.ResourceType = c == '$' ? ResourceType::Wood : ResourceType::FossilCommon;
            if (c == 'c' || c == 'a')
                cell.ContentType = Mine::CellContentType::Special,
                cell.SpecialContentType = c == 'c' ? settings::MineMiniGame::SpecialContentType::Chest
                                                   : settings::MineMiniGame::SpecialContentType::AncientChest;
            line.push_back(cell);
        }
        lines.push_back(line);
    }
    return lines;
}

class MineMiniGameFieldTest : public storage::testing::DesignerSaveTest {
protected:
    std::string SettingsJson() const override { return minegame::SettingsJson; }
    void SetUp() override {
        DesignerSaveTest::SetUp();
        storage::ResourceMineContainer::SetGameClock([this] { return _now; });
        PlayIn(storage::LocationKind{.island = true});
    }
    void TearDown() override {
        storage::ResourceMineContainer::SetGameClock(nullptr);
        DesignerSaveTest::TearDown();
    }
    // The save's shaft holding these rows under a surface every column reaches, with a field on it.
    MineMiniGameField& FieldOn(const std::vector<std::string>& rows) {
        Mine::Container& shaft = Patrols().GetMineMiniGameContainer();
        shaft.AddLines(Rows(rows));
        ser::FromJson(nlohmann::json{{"_wayUpLine", std::vector<bool>(6, true)}}, shaft);
        field = GameObject::Create("Field")->AddComponent<MineMiniGameField>();
        field->Initialize(shaft, _save);
        return *field;
    }
    Mine::Container& Shaft() { return Patrols().GetMineMiniGameContainer(); }
    int Held(ResourceType type) { return Storage().GetResource("PlayerStorage", type); }
    void Give(ResourceType type, int count) {
        Storage().AddResource("PlayerStorage", type, count, "test", true);
    }
    // A cell view beside the field, with a cell template and part templates for the keys these tests draw:
    // ground and rock centres and sides of every joining, the hall, wood and the chest inside and outside.
    MineMiniGameFieldView& AddView(MineMiniGameField& f) {
        GameObject* host = GameObject::Create("Cells");
        auto make = [host](const std::string& name) {
            GameObject* object = GameObject::Create(name, &host->GetTransform());
            object->SetActive(false);
            return object;
        };
        GameObject* cellObject = make("Cell");
        auto* cell = cellObject->AddComponent<MineMiniGameCell>();
        GameObject* partsRoot = GameObject::Create("Root", &cellObject->GetTransform());
        cell->SetViews(&partsRoot->GetTransform(), nullptr);
        auto* cells = host->AddComponent<MineMiniGameCellFactory>();
        cells->SetTemplate(cell);
        MineMiniGameCellPartFactories parts;
        parts.center = GameObject::Create("Centres")->AddComponent<MineMiniGameCellCenterPartFactory>();
        parts.side = GameObject::Create("Sides")->AddComponent<MineMiniGameCellSidePartFactory>();
        parts.room = GameObject::Create("Rooms")->AddComponent<MineMiniGameCellRoomFactory>();
        parts.resource = GameObject::Create("Resources")->AddComponent<MineMiniGameCellResourceFactory>();
        parts.specialContent =
            GameObject::Create("Chests")->AddComponent<MineMiniGameCellSpecialContentFactory>();
        parts.background =
            GameObject::Create("Backgrounds")->AddComponent<MineMiniGameCellBackgroundFactory>();
        auto templates = [&make]<class P>(std::vector<typename P::KeyType> keys) {
            std::vector<Ref<P>> list;
            for (const auto& key : keys) {
                auto* product = make("Part")->template AddComponent<P>();
                product->SetType(key);
                list.emplace_back(product);
            }
            return list;
        };
        std::vector<MineMiniGameCellCenterPartType> centres;
        std::vector<MineMiniGameCellSidePartType> sides;
        for (CellType type : {CellType::Ground, CellType::Rock, CellType::DynamiteBox})
            for (CellCenterType content : {CellCenterType::Empty, CellCenterType::Resource})
                for (CellStateType state : {CellStateType::Solid, CellStateType::Broken})
                    centres.push_back({type, content, state});
        for (CellType type : {CellType::Ground, CellType::Rock})
            for (int m = 0; m < 16; ++m)
                sides.push_back(
                    {type, Mine::CellSideType{(m & 1) != 0, (m & 2) != 0, (m & 4) != 0, (m & 8) != 0}});
        parts.center->SetTemplates(templates.operator()<MineMiniGameCellCenterPart>(centres));
        parts.side->SetTemplates(templates.operator()<MineMiniGameCellSidePart>(sides));
        parts.room->SetTemplates(templates.operator()<MineMiniGameCellRoom>({Mine::RoomType::Hall}));
        parts.resource->SetTemplates(templates.operator()<MineMiniGameCellResource>(
            {{ResourceType::Wood, CellContentSideType::Inside},
             {ResourceType::Wood, CellContentSideType::Outside}}));
        parts.specialContent->SetTemplates(templates.operator()<MineMiniGameCellSpecialContent>(
            {{settings::MineMiniGame::SpecialContentType::Chest, CellContentSideType::Inside},
             {settings::MineMiniGame::SpecialContentType::Chest, CellContentSideType::Outside}}));
        parts.background->SetTemplates(
            templates.operator()<MineMiniGameCellBackground>({MineMiniGameCellBackgroundType::Default}));
        auto* view = f.gameObject()->AddComponent<MineMiniGameFieldView>();
        view->SetFactories(cells, parts);
        f.SetView(view);
        return *view;
    }
    static void Run(float seconds) {
        for (float t = 0; t < seconds; t += Engine::kDefaultFrameTime)
            Engine::Tick(Engine::kDefaultFrameTime);
    }
    MineMiniGameField* field = nullptr;
};

TEST(MineMiniGameFieldGrid, LocalPointsMapToCellsTruncatedTowardZero) {
    struct Case {
        Vector2 local;
        bool onGrid;
        int x, y;
    };
    // A rectangle of 6 x 7 cells of 135: 810 x 945, centred on the field.
    const Case cases[] = {
        {{-405, 472.5f}, true, 0, 0}, {{404, -472}, true, 5, 6}, {{-338, 337}, true, 0, 1},
        {{-410, 472.5f}, true, 0, 0}, {{0, 0}, true, 3, 3},      {{406, 0}, false, 0, 0},
        {{0, -473}, false, 0, 0},     {{-600, 0}, false, 0, 0},
    };
    for (const Case& c : cases) {
        int x = -1, y = -1;
        EXPECT_EQ(MineMiniGameField::LocalPointToCell({810, 945}, c.local, x, y), c.onGrid)
            << c.local.x << "," << c.local.y;
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
}

// The highlights come in reading order; the field reads them [column][row].
TEST_F(MineMiniGameFieldTest, TheHighlightGridIsTheReadingOrderRearrangedByColumnAndRow) {
    std::vector<Ref<MineMiniGameCellView>> grid;
    for (int i = 0; i < Mine::Width * Mine::Height; ++i)
        grid.emplace_back(
            GameObject::Create("Highlight" + std::to_string(i))->AddComponent<MineMiniGameCellView>());
    const MineMiniGameField::ImageGrid byCell = MineMiniGameField::CreateImageGrid(grid);
    for (const auto& [i, x, y] : {std::tuple{0, 0, 0}, {5, 5, 0}, {6, 0, 1}, {13, 1, 2}, {41, 5, 6}})
        EXPECT_EQ(byCell[x][y].Get(), grid[i].Get()) << i;
}

TEST_F(MineMiniGameFieldTest, APickaxeHitTakesOneHealthAndOnePickaxe) {
    MineMiniGameField& f =
        FieldOn({"gggggg", "gggggg", "gggggg", "gggggg", "gggggg", "gggggg", "gggggg", "gggggg"});
    Give(Mine::Pickaxe, 3);
    f.OnPointerUp(2, 0);
    EXPECT_TRUE(f.ToolActionsLocked());
    Run(4);
    EXPECT_EQ(Shaft().GetCell(2, 0).Health, 1);
    EXPECT_EQ(Held(Mine::Pickaxe), 2);
    EXPECT_FALSE(f.ToolActionsLocked());
}

TEST_F(MineMiniGameFieldTest, ADrillBreaksItsColumnTopToBottomThenThePickaxeIsSelectedAgain) {
    MineMiniGameField& f =
        FieldOn({"gggggg", "gggggg", "gggggg", "gggggg", "gggggg", "gggggg", "gggggg", "gggggg"});
    Give(Mine::Drill, 1);
    f.OnToolSelected(Mine::Drill);
    std::vector<int> order;
    auto connection = Shaft().CellChanged.Connect([&](int x, int y, Mine::Cell) {
        if (x == 1) order.push_back(y);
    });
    f.OnPointerUp(1, 0);
    Run(2);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    for (int y = 0; y < Mine::Height; ++y) EXPECT_TRUE(Shaft().IsEmptyOrRoom(1, y)) << y;
    EXPECT_EQ(Held(Mine::Drill), 0);
    EXPECT_EQ(f.SelectedTool(), Mine::Pickaxe);
}

TEST_F(MineMiniGameFieldTest, APickaxeOnARockStartsNothing) {
    MineMiniGameField& f =
        FieldOn({"RRRRRR", "gggggg", "gggggg", "gggggg", "gggggg", "gggggg", "gggggg", "gggggg"});
    Give(Mine::Pickaxe, 3);
    EXPECT_FALSE(f.TryApplyTool(Mine::Pickaxe, 0, 0, false));
    EXPECT_FALSE(f.ToolActionsLocked());
    EXPECT_EQ(Held(Mine::Pickaxe), 3);
}

// Two boxes side by side: the pickaxe sets off the first, whose blast sets off the second. Each routine
// applies its own area, so every ground cell within reach takes exactly the hits its boxes' areas give.
TEST_F(MineMiniGameFieldTest, ChainedBoxesBlastTheirOwnAreasAndSpendNoDynamite) {
    MineMiniGameField& f =
        FieldOn({"dd....", "gggggg", "gggggg", "gggggg", "gggggg", "gggggg", "gggggg", "gggggg"});
    Give(Mine::Pickaxe, 1);
    Give(Mine::Dynamite, 4);
    f.OnPointerUp(0, 0);
    Run(12);
    EXPECT_EQ(Held(Mine::Dynamite), 4);
    EXPECT_EQ(Held(Mine::Pickaxe), 0);
    EXPECT_TRUE(Shaft().IsEmptyOrRoom(0, 0));
    EXPECT_TRUE(Shaft().IsEmptyOrRoom(1, 0));
    // Beyond the second box's reach (column 4 lies 3 from it), nothing is touched.
    EXPECT_EQ(Shaft().GetCell(4, 1).Health, 2);
    EXPECT_FALSE(f.ToolActionsLocked());
}

// A blast that sets off two boxes at once: each box's routine applies its own area, so the cells only
// one box reaches ((0, 2) and (4, 2), two rows below each box) break.
TEST_F(MineMiniGameFieldTest, TwoBoxesSetOffByOneBlastEachBlastTheirOwnArea) {
    MineMiniGameField& f =
        FieldOn({"d.g.d.", "gggggg", "gggggg", "gggggg", "gggggg", "gggggg", "gggggg", "gggggg"});
    Give(Mine::Dynamite, 1);
    f.OnToolSelected(Mine::Dynamite);
    f.OnPointerUp(2, 0);
    Run(12);
    EXPECT_EQ(Held(Mine::Dynamite), 0);
    EXPECT_TRUE(Shaft().IsEmptyOrRoom(0, 2));
    EXPECT_TRUE(Shaft().IsEmptyOrRoom(4, 2));
    EXPECT_EQ(Shaft().GetCell(2, 3).Health, 2) << "beyond every area";
    EXPECT_EQ(f.SelectedTool(), Mine::Pickaxe);
}

TEST_F(MineMiniGameFieldTest, ReleasingOnAnOpenResourceCollectsIt) {
    MineMiniGameField& f =
        FieldOn({".$....", "gggggg", "gggggg", "gggggg", "gggggg", "gggggg", "gggggg", "gggggg"});
    f.OnPointerUp(1, 0);
    Run(0.1f);
    EXPECT_EQ(Held(ResourceType::Wood), 5);
    EXPECT_FALSE(Shaft().HasContent(1, 0));
}

TEST(MineMiniGameFieldCollect, ACommonFossilPaysAFossilStillToFindElseCoins) {
    const std::tuple<ResourceType, ResourceType, ResourceType> cases[] = {
        {ResourceType::FossilCommon, ResourceType::None, ResourceType::Money},
        {ResourceType::FossilCommon, ResourceType::FossilArmor2, ResourceType::FossilArmor2},
        {ResourceType::Wood, ResourceType::None, ResourceType::Wood},
    };
    for (const auto& [type, fossil, paid] : cases)
        EXPECT_EQ(MineMiniGameField::CollectedType(type, fossil), paid);
}

TEST_F(MineMiniGameFieldTest, AChestWithoutItsRewardChestStaysInItsCell) {
    MineMiniGameField& f =
        FieldOn({"c.....", "gggggg", "gggggg", "gggggg", "gggggg", "gggggg", "gggggg", "gggggg"});
    f.OnPointerUp(0, 0);
    Run(0.1f);
    EXPECT_TRUE(Shaft().HasContent(0, 0));
}

TEST_F(MineMiniGameFieldTest, TheLeavingRowGivesItsResourcesAndLosesItsChests) {
    FieldOn({"$c....", "......", "gggggg", "gggggg", "gggggg", "gggggg", "gggggg", "gggggg", "gggggg"});
    Shaft().RemoveLine();
    EXPECT_EQ(Held(ResourceType::Wood), 5);
    EXPECT_FALSE(Shaft().HasContent(0, 0));
    EXPECT_FALSE(Shaft().HasContent(1, 0));
}

TEST_F(MineMiniGameFieldTest, TheViewScrollsOncePerReachableOpenBottomRowAndShadesWhatIsOutOfReach) {
    MineMiniGameField& f = FieldOn(
        {"......", ".RRRRR", ".RRRRR", ".RRRRR", ".RRRRR", ".RRRRR", "gRRRRR", "gggggg", "gggggg", "gggggg"});
    MineMiniGameFieldView* view = &AddView(f);
    view->Initialize(Shaft(), &f);
    EXPECT_EQ(view->CellFog(3, 3).a, 0.6f) << "shaded at once at the first drawing";
    Give(Mine::Pickaxe, 5);
    f.OnPointerUp(0, 6);  // ground of health 2: one hit opens nothing
    Run(3);
    EXPECT_EQ(view->Scrolls(), 0);
    f.OnPointerUp(0, 6);
    Run(3);
    EXPECT_EQ(view->Scrolls(), 1);
    EXPECT_FALSE(f.ToolActionsLocked());
}

// A tool button keeps the save it counts from until it goes: a save dropped (or replaced by a cloud save)
// while the mine's scene is still up must not leave the button unsubscribing from freed memory.
TEST_F(MineMiniGameFieldTest, AToolButtonKeepsItsSaveUntilItGoes) {
    auto* drill = GameObject::Create("Drill")->AddComponent<MineMiniGameToolButton>();
    drill->SetType(Mine::Drill);
    auto save = storage::testing::NewGameSave();
    std::weak_ptr<storage::GameSaveData> watch = save;
    drill->Bind(std::move(save));
    EXPECT_FALSE(watch.expired()) << "held while bound";
    Object::DestroyImmediate(&drill->GetGameObject());
    EXPECT_TRUE(watch.expired()) << "given back when the button goes";
}

// The selected button wears its active skin and widens to 210 in 0.15 s on real time; the others narrow
// to 158. Telling a button what it already shows changes nothing.
TEST_F(MineMiniGameFieldTest, TheSelectedToolButtonWearsItsActiveSkinAndWidens) {
    GameObject* object = GameObject::Create("Drill");
    auto* drill = object->AddComponent<MineMiniGameToolButton>();
    drill->SetType(Mine::Drill);
    auto* skins = object->AddComponent<ui::ButtonStateModule>();
    auto* layout = object->AddComponent<LayoutElement>();
    layout->SetMinWidth(158);
    drill->SetSelectionViews(skins, layout);
    drill->OnSelected(Mine::Drill);
    Run(0.05f);
    EXPECT_GT(layout->MinWidth(), 158);
    EXPECT_LT(layout->MinWidth(), 210);
    Run(0.2f);
    EXPECT_FLOAT_EQ(layout->MinWidth(), 210);
    EXPECT_TRUE(skins->IsButtonActive());
    drill->OnSelected(Mine::Drill);
    EXPECT_FLOAT_EQ(layout->MinWidth(), 210);
    drill->OnSelected(Mine::Pickaxe);
    Run(0.25f);
    EXPECT_FLOAT_EQ(layout->MinWidth(), 158);
    EXPECT_FALSE(skins->IsButtonActive());
}

// The highlights of a press: what the held tool would touch, the pointed cell in the wrong colours when
// the tool is not held, nothing over an open resource the pickaxe would collect; a tool button pressed
// without its tool asks for more instead of selecting it, and its counter follows the storage.
TEST_F(MineMiniGameFieldTest, APressHighlightsWhatTheHeldToolWouldTouch) {
    MineMiniGameField& f =
        FieldOn({"$.....", "gggggg", "gggggg", "gggggg", "gggggg", "gggggg", "gggggg", "gggggg"});
    std::vector<MineMiniGameCellView*> grid;
    for (int i = 0; i < 42; ++i) grid.push_back(f.gameObject()->AddComponent<MineMiniGameCellView>());
    auto* drill = GameObject::Create("Drill")->AddComponent<MineMiniGameToolButton>();
    drill->SetType(Mine::Drill);
    f.SetViews(grid, {drill});
    f.Initialize(Shaft(), _save);
    using State = MineMiniGameCellView::State;
    auto state = [&](int x, int y) { return f.CellView(x, y)->CurrentState(); };

    f.UpdateGridSelection(1, 1);
    EXPECT_EQ(state(1, 1), State::Wrong) << "no pickaxe held";
    Give(Mine::Pickaxe, 3);
    f.UpdateGridSelection(1, 1);
    EXPECT_EQ(state(1, 1), State::Active);
    EXPECT_EQ(state(1, 2), State::Hiden);
    f.UpdateGridSelection(0, 0);
    EXPECT_EQ(state(1, 1), State::Hiden) << "the open resource is collected, not hit";
    EXPECT_EQ(state(0, 0), State::Hiden);

    std::vector<ResourceType> asked, selected;
    auto a = drill->NotEnough.Connect([&](ResourceType t) { asked.push_back(t); });
    auto b = drill->Selected.Connect([&](ResourceType t) { selected.push_back(t); });
    PointerEventData press;
    drill->OnPointerDown(press);
    EXPECT_EQ(asked, std::vector<ResourceType>{Mine::Drill});
    EXPECT_TRUE(selected.empty());
    Give(Mine::Drill, 2);
    EXPECT_EQ(drill->Shown(), 2);
    drill->OnPointerDown(press);
    EXPECT_EQ(selected, std::vector<ResourceType>{Mine::Drill});
    EXPECT_EQ(f.SelectedTool(), Mine::Drill);
    EXPECT_TRUE(drill->IsSelected());
    GameObject::Destroy(drill->gameObject());
}

// The chest screens, answered by the test: the reveal shows its loot at once; the loot screen and the locked
// chest answer when told.
class HeldChestScreens : public MineMiniGameChestScreens {
public:
    void ShowRewardChest(GameObject* chest, std::function<void()> showLoot, std::function<void()>) override {
        revealed.push_back(chest);
        showLoot();
    }
    void ShowLoot(const std::map<ResourceType, int>& resources, std::function<void()> closed) override {
        loot.push_back(resources);
        lootClosed = std::move(closed);
    }
    void ShowLockedChest(const settings::SpecialContentChest& chest,
                         std::function<void(std::vector<settings::ResourceSet>)> result) override {
        locked.push_back(chest.ChestId());
        answer = std::move(result);
    }
    std::vector<GameObject*> revealed;
    std::vector<std::map<ResourceType, int>> loot;
    std::vector<std::string> locked;
    std::function<void()> lootClosed;
    std::function<void(std::vector<settings::ResourceSet>)> answer;
};

// A plain chest pays 40 wood; the ancient chest's reward chest holds nothing.
constexpr const char* ChestSettingsJson = R"({"_mineMiniGameSettings": {
    "_distanceRewards": [{"_distance": 50, "_reward": [{"_type": "Money", "_count": 1}]}],
    "_specialContentChests": [{"_type": "Chest", "_chestId": "plain"}, {"_type": "AncientChest", "_chestId": "hollow"}]
  },
  "_rewardChestsSettings": {"_chests": [
    {"_id": "plain", "_slots": [{"_elements": [{"_resource": "Wood", "_amount": {"Min": 40, "Max": 40}, "_round": 0, "_weight": 1}]}]},
    {"_id": "hollow", "_slots": []},
    {"_id": "ancient", "_slots": [{"_elements": [{"_resource": "Stone", "_amount": {"Min": 3, "Max": 3}, "_round": 0, "_weight": 1}]}]}]}
})";

class MineMiniGameFieldChestTest : public MineMiniGameFieldTest {
protected:
    std::string SettingsJson() const override { return ChestSettingsJson; }
    MineMiniGameField& ChestField() {
        MineMiniGameField& f =
            FieldOn({"ca....", "gggggg", "gggggg", "gggggg", "gggggg", "gggggg", "gggggg", "gggggg"});
        f.SetChestScreens(&screens);
        return f;
    }
    HeldChestScreens screens;
};

TEST_F(MineMiniGameFieldChestTest, APlainChestIsRevealedEmptiedAtOnceAndPaidAsItsLootCloses) {
    MineMiniGameField& f = ChestField();
    f.OnPointerUp(0, 0);
    Run(0.1f);
    ASSERT_EQ(screens.revealed.size(), 1u);
    EXPECT_EQ(screens.loot, (std::vector<std::map<ResourceType, int>>{{{ResourceType::Wood, 40}}}));
    EXPECT_FALSE(Shaft().HasContent(0, 0));
    EXPECT_EQ(Held(ResourceType::Wood), 0) << "not before the loot screen closes";
    screens.lootClosed();
    EXPECT_EQ(Held(ResourceType::Wood), 40);
}

// Nothing to win: the ancient chest is never offered for a price, and it stays where it lies.
TEST_F(MineMiniGameFieldChestTest, AnAncientChestThatWouldGiveNothingIsNotOfferedAndStays) {
    MineMiniGameField& f = ChestField();
    f.OnPointerUp(1, 0);
    Run(0.1f);
    EXPECT_TRUE(screens.locked.empty());
    EXPECT_TRUE(Shaft().HasContent(1, 0));
}

class MineMiniGameFieldAncientChestTest : public MineMiniGameFieldChestTest {
protected:
    std::string SettingsJson() const override {
        std::string text = ChestSettingsJson;
        text.replace(text.find("\"hollow\"}]"), 10, "\"ancient\"}]");
        return text;
    }
    // Digs the ancient chest out and answers its screen; the stone then held.
    int Answer(std::vector<settings::ResourceSet> won) {
        MineMiniGameField& f = ChestField();
        f.OnPointerUp(1, 0);
        Run(0.1f);
        EXPECT_EQ(screens.locked, std::vector<std::string>{"ancient"});
        EXPECT_TRUE(Shaft().HasContent(1, 0)) << "until the screen answers";
        if (screens.answer) screens.answer(std::move(won));
        Run(0.1f);
        EXPECT_FALSE(Shaft().HasContent(1, 0)) << "consumed either way";
        return Held(ResourceType::Stone);
    }
};

TEST_F(MineMiniGameFieldAncientChestTest, TheLockedChestCreditsWhatItWins) {
    EXPECT_EQ(Answer({{ResourceType::Stone, 3}}), 3);
}

TEST_F(MineMiniGameFieldAncientChestTest, ALockedChestClosedUnopenedCreditsNothing) {
    EXPECT_EQ(Answer({}), 0);
}

// Without the designer's chunks the buffer cannot grow past what it holds: the view draws and the field
// answers presses over the rows that are missing without reading past the buffer.
TEST_F(MineMiniGameFieldTest, AShaftShorterThanTheWindowIsDrawnAndPressedWithoutFailing) {
    MineMiniGameField& f = FieldOn({"......", "gggggg"});
    MineMiniGameFieldView* view = &AddView(f);
    Give(Mine::Pickaxe, 3);
    EXPECT_NO_THROW(view->Initialize(Shaft(), &f));
    EXPECT_NO_THROW(f.UpdateGridSelection(2, 5));
    EXPECT_NO_THROW(f.OnPointerUp(2, 5));
    EXPECT_NO_THROW(f.OnPointerUp(2, 1));
    EXPECT_NO_THROW(Run(1));
    EXPECT_EQ(Held(Mine::Pickaxe), 2) << "the row that is there is dug";
}

// The parts a cell is drawn from: a ground of full health shows its solid centre joined to its like
// neighbours; one hit breaks the centre and drops the sides; a type of one hit never shows broken; a room
// shows only its piece; what lies in an open cell lies outside, in a solid one inside.
TEST(MineMiniGameCellPartKeysTest, TheKeysFollowTheCellsHealthAndOpenness) {
    using Keys = MineMiniGameCellPartKeys;
    Mine::CellSideType joined;
    joined.left = joined.right = true;
    Mine::Cell ground;
    ground.Type = CellType::Ground;
    ground.Health = 2;
    const Keys whole = Keys::Of(ground, 2, joined);
    EXPECT_TRUE(whole.HasCenter());
    EXPECT_EQ(whole.center.State, CellStateType::Solid);
    EXPECT_EQ(whole.side.Type, CellType::Ground);
    EXPECT_EQ(whole.side.Side, joined);
    ground.Health = 1;
    const Keys hit = Keys::Of(ground, 2, joined);
    EXPECT_EQ(hit.center.State, CellStateType::Broken);
    EXPECT_FALSE(hit.HasSide());
    EXPECT_EQ(Keys::Of(ground, 1, joined).center.State, CellStateType::Solid) << "one-hit types never break";
    ground.Health = 0;
    EXPECT_EQ(Keys::Of(ground, 2, joined).center.State, CellStateType::Solid)
        << "no health left is no damage";

    Mine::Cell room;
    room.Type = CellType::Room;
    room.RoomType = Mine::RoomType::Hall;
    room.ContentType = Mine::CellContentType::Resource;
    room.ResourceType = ResourceType::Wood;
    const Keys hall = Keys::Of(room, 1, joined);
    EXPECT_FALSE(hall.HasCenter());
    EXPECT_FALSE(hall.HasSide());
    EXPECT_EQ(hall.room, Mine::RoomType::Hall);
    EXPECT_EQ(hall.resource.ResourceType, ResourceType::Wood);
    EXPECT_EQ(hall.resource.SideType, CellContentSideType::Outside);
    EXPECT_EQ(hall.center.Content, CellCenterType::Empty) << "wood has no resource look";
    ground.Health = 2;
    ground.ContentType = Mine::CellContentType::Resource;
    ground.ResourceType = ResourceType::FossilCommon;
    const Keys buried = Keys::Of(ground, 2, joined);
    EXPECT_EQ(buried.resource.SideType, CellContentSideType::Inside);
    EXPECT_EQ(buried.center.Content, CellCenterType::Resource);
    EXPECT_EQ(buried.center.ToString(), "MineMiniGameCellCenterPartType: Ground, Resource Solid");
}

// A cell swaps a part only when its key changes: a hit on a whole ground cell returns its side to the side
// factory and its solid centre for a broken one; redrawing an unchanged cell keeps every part it holds.
TEST_F(MineMiniGameFieldTest, ACellSwapsOnlyThePartsWhoseKeysChanged) {
    MineMiniGameField& f =
        FieldOn({"gggggg", "gggggg", "gggggg", "gggggg", "gggggg", "gggggg", "gggggg", "gggggg"});
    MineMiniGameFieldView& view = AddView(f);
    view.Initialize(Shaft(), &f);
    MineMiniGameCell* cell = view.CellAt(2, 0);
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(cell->Center(), nullptr);
    EXPECT_EQ(cell->Center()->Type(), (MineMiniGameCellCenterPartType{CellType::Ground, CellCenterType::Empty,
                                                                      CellStateType::Solid}));
    ASSERT_NE(cell->Side(), nullptr);
    EXPECT_TRUE(cell->Side()->Type().Side.left && cell->Side()->Type().Side.right &&
                cell->Side()->Type().Side.down);
    EXPECT_NE(cell->Background(), nullptr);
    MineMiniGameCellCenterPart* neighbourCentre = view.CellAt(3, 0)->Center();
    MineMiniGameCellSidePart* side = cell->Side();

    Give(Mine::Pickaxe, 1);
    f.OnPointerUp(2, 0);
    Run(3);
    ASSERT_NE(cell->Center(), nullptr);
    EXPECT_EQ(cell->Center()->Type().State, CellStateType::Broken);
    EXPECT_EQ(cell->Side(), nullptr) << "a damaged cell shows no sides";
    EXPECT_FALSE(side->gameObject()->ActiveSelf()) << "the side went back to its factory";
    EXPECT_EQ(view.CellAt(3, 0)->Center(), neighbourCentre) << "an unchanged cell keeps its parts";
}

// A room shows no centre and no side, only its piece and what lies in it, which drops in because it lies
// outside; the same resource inside a solid cell does not move. A missing template draws no part.
TEST_F(MineMiniGameFieldTest, ARoomShowsItsPieceAndItsContentDropsIn) {
    MineMiniGameField& f =
        FieldOn({"......", "gggggg", "gggggg", "gggggg", "gggggg", "gggggg", "gggggg", "gggggg"});
    Shaft().GetLines()[1][0].Type = CellType::Room;
    Shaft().GetLines()[1][0].RoomType = Mine::RoomType::Hall;
    Shaft().GetLines()[1][0].ContentType = Mine::CellContentType::Resource;
    Shaft().GetLines()[1][0].ResourceType = ResourceType::Wood;
    Shaft().GetLines()[1][1].ContentType = Mine::CellContentType::Resource;
    Shaft().GetLines()[1][1].ResourceType = ResourceType::Wood;
    Shaft().GetLines()[1][2].ContentType = Mine::CellContentType::Resource;
    Shaft().GetLines()[1][2].ResourceType = ResourceType::Gold;
    MineMiniGameFieldView& view = AddView(f);
    view.Initialize(Shaft(), &f);
    MineMiniGameCell* room = view.CellAt(0, 1);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->Center(), nullptr);
    EXPECT_EQ(room->Side(), nullptr);
    ASSERT_NE(room->Room(), nullptr);
    ASSERT_NE(room->Resource(), nullptr);
    EXPECT_EQ(room->Resource()->Type().SideType, CellContentSideType::Outside);
    MineMiniGameCell* buried = view.CellAt(1, 1);
    ASSERT_NE(buried->Resource(), nullptr);
    EXPECT_EQ(buried->Resource()->Type().SideType, CellContentSideType::Inside);
    EXPECT_EQ(view.CellAt(2, 1)->Resource(), nullptr) << "no gold template: no part, no failure";
    float highest = 0, buriedHighest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Run(Engine::kDefaultFrameTime);
        highest = std::max(highest, room->Resource()->GetTransform().LocalPosition().z);
        buriedHighest = std::max(buriedHighest, buried->Resource()->GetTransform().LocalPosition().z);
    }
    EXPECT_NEAR(highest, 0.3f, 0.02f);
    EXPECT_NEAR(room->Resource()->GetTransform().LocalPosition().z, 0, 1e-4f) << "back down after 0.9 s";
    EXPECT_EQ(buriedHighest, 0);
}

// A cell that falls out of reach after a change fades to the shade over half a second, not at once.
TEST_F(MineMiniGameFieldTest, ACellOutOfReachAfterAChangeFadesToTheShadeInHalfASecond) {
    MineMiniGameCell* cell = GameObject::Create("Cell")->AddComponent<MineMiniGameCell>();
    cell->SetFog(true, true);
    Run(0.25f);
    EXPECT_GT(cell->FogColor().a, 0.2f);
    EXPECT_LT(cell->FogColor().a, 0.4f);
    Run(0.3f);
    EXPECT_FLOAT_EQ(cell->FogColor().a, 0.6f);
    cell->SetFog(false, false);
    EXPECT_EQ(cell->FogColor().a, 0) << "without the blend the colour is set at once";
}

TEST(MineMiniGameFieldViewDepth, TheLabelShowsAtLeastSixMetres) {
    const std::pair<int, const char*> cases[] = {{0, "6 m"}, {3, "6 m"}, {6, "6 m"}, {12, "12 m"}};
    for (const auto& [depth, text] : cases) EXPECT_EQ(MineMiniGameFieldView::DepthText(depth), text);
}

}  // namespace
}  // namespace wf::minegame
