/*
 * Exercises the mine level editor through its real screen: each screen test opens it with Open,
 * paints or edits the field, then checks the field, the undo count, the files written or the
 * errors logged. File panels are replaced by canned answers, and the maps folder by a temporary
 * one, so saving, opening and exporting run without a designer. A log sink installed in SetUp
 * gathers error messages, which lets tests demand that good input stays quiet and that refused
 * input is logged. Open must come before a test touches the screen pointer, because that is where
 * it is set.
 */
#include "minegame/editor/MineMiniGameEditorScreen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Files.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "engine/ui/RectTransform.h"
#include "minegame/core/MineMiniGameDataSource.h"
#include "minegame/editor/MineMiniGameEditorToolbar.h"
#include "ui/screens/ScreenTestFixture.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::minegame {
namespace {

namespace Mine = storage::MineMiniGame;
namespace fs = std::filesystem;
using settings::ResourceType;

// Panels that answer what the test says; nothing (a cancel) by default.
class AnsweringDialogs : public IMineMiniGameEditorFileDialogs {
public:
    std::optional<std::string> OpenFilePanel(const std::string&, const fs::path&,
                                             const std::string&) override {
        return open;
    }
    // Keeps the name the editor proposes, so a test can check the offered default as well as what
    // happens with the answer.
    std::optional<std::string> SaveFilePanel(const std::string&, const fs::path&, const std::string& name,
                                             const std::string&) override {
        savedDefault = name;
        return save;
    }
    std::optional<std::string> open;
    std::optional<std::string> save;
    std::string savedDefault;
};

// The editor opened through the screen framework on its scene as the game ships it.
class MineMiniGameEditorScreenTest : public ui::screentesting::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        ServeBundledScreens();
        // The sink captures this fixture, so TearDown removes it while the fixture still exists.
        // Only errors are kept; warnings and plain messages do not disturb the counts the tests
        // make.
        _sink = Debug::AddSink([this](const LogRecord& record) {
            if (record.type == LogType::Error) errors.push_back(record.message);
        });
    }
    void TearDown() override {
        Debug::RemoveSink(_sink);
        ScreenFixture::TearDown();
    }
    // Shows the screen and waits until it is found and its field has rows, since both appear only
    // after some frames. The maps folder and the panels are swapped last, yet before a test can
    // save or export, so files land in the temporary folder. Without data the editor makes its own
    // new field.
    void Open(MineMiniGameEditorScreen::FieldData data = {}) {
        MineMiniGameEditorScreen::Show(std::move(data), [this](MineMiniGameEditorScreen::FieldData result) {
            closedWith = std::move(result);
        });
        ASSERT_TRUE(RunUntil([&] {
            screen = ui::UIScreenLayout::FindScreen<MineMiniGameEditorScreen>();
            return screen && screen->Field().GetHeight() > 0;
        }));
        Frames(1);
        screen->SetMapsPath(maps.Path());
        screen->SetFileDialogs(&dialogs);
    }
    // Passing true makes the search include inactive objects. It is needed because just one
    // layer's toolbar is active at the start, and the resource toolbar would otherwise come back
    // as null.
    MineMiniGameEditorLayerToolbar* Toolbar(MineMiniGameEditorLayerType type) {
        for (auto* toolbar :
             screen->GetGameObject().GetComponentsInChildren<MineMiniGameEditorLayerToolbar>(true))
            if (toolbar->Type() == type) return toolbar;
        return nullptr;
    }
    // Goes through the button's click event, not PressCell, so the wiring from the cell view to
    // the screen is tested too. The current brush decides what is painted.
    void Press(int x, int y) {
        MineMiniGameEditorCell* view = screen->CellView(x, y);
        ASSERT_NE(view, nullptr);
        view->GetButton()->onClick.Invoke();
    }
    // Parses a written file with the game's own reader, so an export is checked as the game would
    // load it. The file must exist, as the read result is dereferenced directly.
    static Mine::ChunkContainer Read(const fs::path& path) {
        return MineMiniGameDataSource::DeserializeChunkContainer(TextAsset{"chunk", *Files::ReadAll(path)});
    }

    // Stays empty until the screen closes and its callback runs, so a value here means that the
    // close has finished.
    std::optional<MineMiniGameEditorScreen::FieldData> closedWith;
    wf::testing::TempDir maps;
    AnsweringDialogs dialogs;
    MineMiniGameEditorScreen* screen = nullptr;
    // Grows from SetUp onwards, so a test that counts the errors of one step clears it just before
    // that step.
    std::vector<std::string> errors;
    int _sink = 0;
};

TEST_F(MineMiniGameEditorScreenTest, ANewFieldIsSixByFiftyWithItsDepthMarksAndTheCellPalette) {
    Open();
    EXPECT_EQ(screen->Field().GetWidth(), 6);
    EXPECT_EQ(screen->Field().GetHeight(), 50);
    EXPECT_EQ(screen->ChunkHeight(), 50);
    std::vector<std::string> marks;
    for (const auto& line : screen->DepthLines()) marks.push_back(line->Caption());
    // Fifty rows give four marks, not five: the bottom edge at 50 gets none.
    EXPECT_EQ(marks, (std::vector<std::string>{"10 m", "20 m", "30 m", "40 m"}));
    auto* first = screen->DepthLines().front()->gameObject()->GetComponent<RectTransform>();
    // The first mark stands for ten rows, so -1500 works out to 150 units a row, counted downwards
    // from the top.
    EXPECT_FLOAT_EQ(first->AnchoredPosition().y, -1500.0f);
    // The last column and row, with x and y unequal, so a swapped or shifted index would show.
    ASSERT_NE(screen->CellView(5, 49), nullptr);
    EXPECT_EQ(screen->CellView(5, 49)->X(), 5);
    EXPECT_EQ(screen->CellView(5, 49)->Y(), 49);
    // The palette starts on the cell toolbar: five cell types (no room) and five rooms, the first chosen.
    MineMiniGameEditorLayerToolbar* cells = Toolbar(MineMiniGameEditorLayerType::Cell);
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(cells->Buttons().size(), 10u);
    EXPECT_TRUE(cells->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Toolbar(MineMiniGameEditorLayerType::Resource)->GetGameObject().ActiveSelf());
    // Entries 4 and 5 straddle the border between the two groups: the last cell type, then the
    // first room.
    EXPECT_EQ(cells->Brushes()[4].CellType, Mine::CellType::DynamiteBox);
    EXPECT_EQ(cells->Brushes()[5].CellType, Mine::CellType::Room);
    EXPECT_EQ(screen->Brush(), MineMiniGameEditorBrush::ForCellType(Mine::CellType::Empty));
    EXPECT_EQ(Toolbar(MineMiniGameEditorLayerType::Resource)->Buttons().size(), 13u);
    // A kind with a sprite entry shows it; one without (no content) shows none, quietly.
    const MineMiniGameEditorCell& corner = *screen->CellView(0, 0);
    ASSERT_NE(corner.CellImage()->GetSprite(), nullptr);
    EXPECT_EQ(corner.CellImage()->GetSprite()->Name(), "MineEditor/Empty");
    EXPECT_EQ(corner.ContentImage()->GetSprite(), nullptr);
    EXPECT_FALSE(corner.ContentImage()->IsEnabled());
    EXPECT_TRUE(errors.empty());
}

TEST_F(MineMiniGameEditorScreenTest, BrushesWriteTheirLayerAndLeaveTheRest) {
    // Every layer gets a value of its own, so a brush that writes more than its layer changes
    // something the checks below can see.
    Mine::Cell start;
    start.Type = Mine::CellType::Stone;
    start.Health = 4;
    start.Count = 7;
    start.ContentType = Mine::CellContentType::Resource;
    start.ResourceType = ResourceType::Gold;
    start.RoomType = Mine::RoomType::Hall;
    const settings::MineMiniGameSettings tuning;
    struct Case {
        MineMiniGameEditorBrush brush;
        Mine::CellContentType content;
        ResourceType resource;
        std::optional<std::string> group;
    };
    // Painting the None resource clears the content: the content type becomes Empty, not Resource.
    // The group brush is expected to leave the raw resource value 0, written as a cast rather than
    // as None.
    const Case cases[] = {
        {MineMiniGameEditorBrush::ForResource(ResourceType::None),
         Mine::CellContentType::Empty,
         ResourceType::None,
         {}},
        {MineMiniGameEditorBrush::ForResource(ResourceType::Ruby),
         Mine::CellContentType::Resource,
         ResourceType::Ruby,
         {}},
        {MineMiniGameEditorBrush::ForSpecialContent(Mine::SpecialContentType::Chest),
         Mine::CellContentType::Special,
         ResourceType::None,
         {}},
        {MineMiniGameEditorBrush::ForResourceGroup("rare"), Mine::CellContentType::ResourceGroup,
         static_cast<ResourceType>(0), "rare"},
    };
    for (const Case& c : cases) {
        const Mine::Cell painted = c.brush.Apply(start, tuning);
        EXPECT_EQ(painted.ContentType, c.content);
        EXPECT_EQ(painted.ResourceType, c.resource);
        EXPECT_EQ(painted.ResourceGroup, c.group);
        // Content brushes keep the cell itself.
        EXPECT_EQ(painted.Type, start.Type);
        EXPECT_EQ(painted.Health, start.Health);
        EXPECT_EQ(painted.Count, start.Count);
        EXPECT_EQ(painted.RoomType, start.RoomType);
    }
    // The reverse of the content brushes: Stone with a Hall becomes a Room of kind Room2x6, while
    // the gold it held stays.
    const Mine::Cell room =
        MineMiniGameEditorBrush::ForRoomType(Mine::RoomType::Room2x6).Apply(start, tuning);
    EXPECT_EQ(room.Type, Mine::CellType::Room);
    EXPECT_EQ(room.RoomType, Mine::RoomType::Room2x6);
    EXPECT_EQ(room.ContentType, start.ContentType);
    EXPECT_EQ(room.ResourceType, start.ResourceType);
}

TEST_F(MineMiniGameEditorScreenTest, CtrlOrMetaZUndoesTheWholePreviousCell) {
    Mine::ChunkContainer field;
    field.SetEmptyGrid(6, 12);
    // Health and count are set as well, so the final comparison proves that undo restores the
    // whole cell and not just the painted layer.
    Mine::Cell before;
    before.Type = Mine::CellType::Ground;
    before.Health = 2;
    before.Count = 9;
    before.ContentType = Mine::CellContentType::Resource;
    before.ResourceType = ResourceType::Emerald;
    field.SetCell(2, 3, before);
    Open({std::make_shared<Mine::ChunkContainer>(field), "level.json", false});
    screen->SetBrush(MineMiniGameEditorBrush::ForCellType(Mine::CellType::Rock));
    Press(2, 3);
    // The second press paints another layer of the same cell. The rock must survive it, and the
    // two undos must then peel off the chest first and the rock second.
    screen->SetBrush(MineMiniGameEditorBrush::ForSpecialContent(Mine::SpecialContentType::AncientChest));
    Press(2, 3);
    EXPECT_EQ(screen->Field().GetCell(2, 3).Type, Mine::CellType::Rock);
    EXPECT_EQ(screen->Field().GetCell(2, 3).SpecialContentType, Mine::SpecialContentType::AncientChest);
    ASSERT_EQ(screen->CommandCount(), 2u);

    InputSystem::PressKey(Key::Z);  // no modifier: nothing
    Frames(2);
    EXPECT_EQ(screen->CommandCount(), 2u);
    // One undo per modifier: the left Ctrl takes back the chest, the right Meta the rock. The
    // shortcut is polled in the frame update, so frames must run while the keys are down, and one
    // more after the release before the next modifier goes down.
    for (const char* modifier : {"<Keyboard>/leftCtrl", "<Keyboard>/rightMeta"}) {
        InputSystem::PressDown(modifier);
        InputSystem::PressKey(Key::Z);
        Frames(2);
        InputSystem::Release(modifier);
        Frames(1);
    }
    EXPECT_EQ(screen->CommandCount(), 0u);
    EXPECT_EQ(screen->Field().GetCell(2, 3), before);
}

TEST_F(MineMiniGameEditorScreenTest, TheFiftyFirstCommandDropsTheOldest) {
    Open();
    screen->SetBrush(MineMiniGameEditorBrush::ForCellType(Mine::CellType::Stone));
    // Fifty-one presses on different cells, row by row: press 0 hits (0, 0), press 1 hits (1, 0)
    // and press 50 hits (2, 8). With room for 50 commands, the one for (0, 0) falls out.
    for (int i = 0; i < 51; ++i) Press(i % 6, i / 6);
    EXPECT_EQ(screen->CommandCount(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(screen->Undo());
    EXPECT_FALSE(screen->Undo());
    // Only the first press is left, its undo dropped.
    EXPECT_EQ(screen->Field().GetCell(0, 0).Type, Mine::CellType::Stone);
    EXPECT_EQ(screen->Field().GetCell(1, 0).Type, Mine::CellType::Empty);
}

TEST_F(MineMiniGameEditorScreenTest, ATwentyFiveRowFieldExportsTwoCompactChunks) {
    Open();
    // 25 rows hold two whole chunks of ten; rows 20 to 24 fill no chunk and are left out, hence no
    // third file below.
    screen->ChangeHeight(25);
    for (int y = 0; y < 25; ++y) {
        Mine::Cell cell;
        // The count carries the row number, so each exported cell tells which row of the field it
        // came from.
        cell.Count = y;
        screen->SetCell(y % 6, y, cell);
    }
    // The panel's answer is only a stem: the export adds an underscore, a number starting at 1 and
    // the extension.
    dialogs.save = (maps.Path() / "P").string();
    screen->ExportChunks();
    EXPECT_EQ(dialogs.savedDefault, "mineminigamelevelchunk");
    EXPECT_FALSE(Files::Exists(maps.Path() / "P_3.json"));
    for (int file = 1; file <= 2; ++file) {
        const fs::path path = maps.Path() / ("P_" + std::to_string(file) + ".json");
        const std::string text = *Files::ReadAll(path);
        // Searching backwards from position 0 can match only at the very start, so this holds just
        // when the text begins with the brace.
        EXPECT_NE(text.rfind("{", 0), std::string::npos) << "a byte-order mark or space before the chunk";
        EXPECT_EQ(text.find('\n'), std::string::npos);
        const Mine::ChunkContainer chunk = Read(path);
        ASSERT_EQ(chunk.GetWidth(), 6);
        ASSERT_EQ(chunk.GetHeight(), 10);
        for (int j = 0; j < 10; ++j) {
            // Maps a chunk row back to the field: file 2, j = 3 gives row 13, found in column 13 %
            // 6 = 1 with count 13.
            const int row = (file - 1) * 10 + j;
            EXPECT_EQ(chunk.GetCell(row % 6, j).Count, row);
        }
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(MineMiniGameEditorScreenTest, StatisticsCountCellsAndContentsInTheOrderMet) {
    Open();
    screen->ClearField();
    screen->ShowStatistics();
    ASSERT_NE(screen->StatisticsPopup(), nullptr);
    // 6 x 50 = 300 cells. The text has four sections, each closed by an extra line break, even
    // when empty: one break ends the Empty line and four close the sections.
    EXPECT_EQ(screen->StatisticsPopup()->Caption(), "CellType.Empty : 300\n\n\n\n\n");

    Mine::Cell gold;
    gold.Type = Mine::CellType::Ground;
    gold.ContentType = Mine::CellContentType::Resource;
    gold.ResourceType = ResourceType::Gold;
    screen->SetCell(0, 0, gold);
    Mine::Cell unnamed;
    // A group cell without a name is still counted, under NoGroupName.
    unnamed.ContentType = Mine::CellContentType::ResourceGroup;
    screen->SetCell(1, 0, unnamed);
    Mine::Cell chest;
    chest.ContentType = Mine::CellContentType::Special;
    chest.SpecialContentType = Mine::SpecialContentType::Chest;
    screen->SetCell(2, 0, chest);
    const MineMiniGameEditorStatisticsData data(screen->Field());
    // Only the gold cell changed its type to Ground; the other two kept the default Empty, so 300
    // - 1 = 299.
    EXPECT_EQ(data.GetCellCount(Mine::CellType::Empty), 299);
    EXPECT_EQ(data.GetResourceGroupCount(MineMiniGameEditorStatisticsData::NoGroupName), 1);
    screen->StatisticsPopup()->Hide();
    screen->ShowStatistics();
    // Ground comes before Empty because cell (0, 0) is met first. That order holds within a
    // section only: the chest at (2, 0) is listed before the group at (1, 0), as the sections
    // themselves have a fixed order.
    EXPECT_EQ(screen->StatisticsPopup()->Caption(),
              "CellType.Ground : 1\nCellType.Empty : 299\n\nResourceType.Gold : 1\n\n"
              "SpecialContentType.Chest : 1\n\nSystem.String.(no group name) : 1\n\n");
}

TEST_F(MineMiniGameEditorScreenTest, AChunkAssetIsCountedUnderItsNameAndOtherTextCountsNothing) {
    // Two cells are enough here: counting accepts a grid that is not six columns wide, unlike
    // opening a file in the editor. Keys left out of the JSON take their defaults.
    const MineMiniGameEditorStatisticsData chunk(TextAsset{
        "Mine_Test", R"({"_grid": [[{"Type": "Rock"}, {"Type": "Ground", "ContentType": "ResourceGroup",
                                               "ResourceGroup": "rare"}]]})"});
    EXPECT_EQ(chunk.Name(), "Mine_Test");
    EXPECT_EQ(chunk.GetCellCount(Mine::CellType::Rock), 1);
    EXPECT_EQ(chunk.GetResourceGroupCount("rare"), 1);
    EXPECT_EQ(chunk.GetResourceCount(ResourceType::Gold), 0);
    EXPECT_TRUE(errors.empty());
    const MineMiniGameEditorStatisticsData notes(TextAsset{"Notes", "just words"});
    // Text that is no chunk leaves just the four section breaks and logs one error instead of
    // throwing.
    EXPECT_EQ(notes.Text(), "\n\n\n\n");
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(MineMiniGameEditorScreenTest, HeightEditsKeepTheTopRowsAndRefuseNoRows) {
    Open();
    screen->SetBrush(MineMiniGameEditorBrush::ForCellType(Mine::CellType::Stone));
    Press(0, 0);
    Press(0, 20);
    // Row 20 is cut off and row 0 kept. The undo list is emptied too, since a held command could
    // otherwise write to a row that is gone. Fifteen rows leave one depth mark, at 10.
    screen->ChangeHeight(15);
    EXPECT_EQ(screen->Field().GetHeight(), 15);
    EXPECT_EQ(screen->Field().GetCell(0, 0).Type, Mine::CellType::Stone);
    EXPECT_EQ(screen->CommandCount(), 0u);
    EXPECT_EQ(screen->DepthLines().size(), 1u);
    screen->ChangeHeight(30);
    // Growing again brings a fresh row 20, not the stone that was painted there before the cut.
    EXPECT_EQ(screen->Field().GetCell(0, 20).Type, Mine::CellType::Empty);
    EXPECT_EQ(screen->Field().GetCell(0, 20).ResourceType, static_cast<ResourceType>(0));
    // Covers zero, a negative and the first value above the limit, 1001.
    for (int refused : {0, -3, MineMiniGameEditorScreen::MaxChunkHeight + 1}) {
        errors.clear();
        screen->ChangeHeight(refused);
        EXPECT_EQ(screen->Field().GetHeight(), 30) << refused;
        // The height input must show the kept height again, not the refused number.
        EXPECT_EQ(screen->ChunkHeight(), 30);
        ASSERT_EQ(errors.size(), 1u) << refused;
        EXPECT_NE(errors[0].find("refuses the height " + std::to_string(refused)), std::string::npos);
    }
}

TEST_F(MineMiniGameEditorScreenTest, SavedFieldsOpenAgainAndOtherFilesAreRefused) {
    Open();
    screen->SetBrush(MineMiniGameEditorBrush::ForCellType(Mine::CellType::Rock));
    Press(3, 4);
    dialogs.save = (maps.Path() / "level.json").string();
    screen->SaveFile();
    // No file was named when the editor opened, so the path comes from the panel and becomes the
    // current file name.
    EXPECT_EQ(screen->CurrentFileName(), *dialogs.save);
    const std::string saved = *Files::ReadAll(maps.Path() / "level.json");
    EXPECT_EQ(saved, MineMiniGameDataSource::SerializeChunkContainer(screen->Field()));

    // The first file is valid JSON whose grid is a number; the second has a proper grid, but of
    // two cells, so it cannot have six columns.
    ASSERT_TRUE(Files::WriteAtomic(maps.Path() / "notes.json", "{\"_grid\": 5}"));
    ASSERT_TRUE(Files::WriteAtomic(maps.Path() / "narrow.json", "{\"_grid\": [[{}], [{}]]}"));
    // Empties (3, 4), so the rock seen at the end can only have come from the saved file, and a
    // refused file that still changed the field would be noticed.
    screen->ClearField();
    for (const char* bad : {"notes.json", "narrow.json"}) {
        errors.clear();
        dialogs.open = (maps.Path() / bad).string();
        screen->OpenFile();
        EXPECT_EQ(errors.size(), 1u) << bad;
        EXPECT_EQ(screen->Field().GetCell(3, 4).Type, Mine::CellType::Empty) << bad;
        EXPECT_EQ(screen->Field().GetHeight(), 50);
    }
    dialogs.open = (maps.Path() / "level.json").string();
    screen->OpenFile();
    EXPECT_EQ(screen->Field().GetCell(3, 4).Type, Mine::CellType::Rock);
}

TEST_F(MineMiniGameEditorScreenTest, PathsStayInsideTheMapsFolder) {
    Open();
    struct Case {
        std::string path;
        bool accepted;
    };
    // The third path begins with the maps folder yet climbs out of it, so comparing the beginning
    // alone would not do. The last one uses a backslash, which some platforms treat as an ordinary
    // character in a name; it is refused all the same.
    const Case cases[] = {{(maps.Path() / "ok.json").string(), true},
                          {"bare.json", true},
                          {(maps.Path() / ".." / "up.json").string(), false},
                          {"../up.json", false},
                          {"/tmp/elsewhere.json", false},
                          {"sub/name.json", false},
                          {"sub\\name.json", false}};
    for (const Case& c : cases) {
        errors.clear();
        EXPECT_EQ(screen->SaveField(c.path), c.accepted) << c.path;
        // Ties the log to the answer: a refusal must leave an error, an accepted path none.
        EXPECT_EQ(errors.empty(), c.accepted) << c.path;
    }
    // A bare name is resolved against the maps folder, not the working directory.
    EXPECT_TRUE(Files::Exists(maps.Path() / "bare.json"));
    EXPECT_FALSE(Files::Exists(maps.Path().parent_path() / "up.json"));
    // An export to a refused place writes nothing.
    dialogs.save = "../chunks";
    screen->ExportChunks();
    EXPECT_FALSE(Files::Exists(maps.Path().parent_path() / "chunks_1.json"));
}

TEST_F(MineMiniGameEditorScreenTest, CloseAndPlayHandBackTheSameField) {
    for (bool play : {false, true}) {
        // Cleared so that the wait below sees this round's result and not the previous one.
        closedWith.reset();
        auto field = std::make_shared<Mine::ChunkContainer>();
        field->SetEmptyGrid(6, 12);
        // The flag goes in as the opposite of what is expected back, so merely passing it through
        // would fail in both rounds.
        Open({field, "level.json", !play});
        if (play)
            screen->Play();
        else
            screen->Close();
        ASSERT_TRUE(RunUntil([&] { return closedWith.has_value(); }));
        // Compares pointers: the opener must get back the very object it handed in, not an equal
        // copy.
        EXPECT_EQ(closedWith->Container, field);
        EXPECT_EQ(closedWith->Filename, "level.json");
        EXPECT_EQ(closedWith->PlayDefaultGame, play);
    }
}

}  // namespace
}  // namespace wf::minegame
