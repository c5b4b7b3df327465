/*
 * Exercises the mine shaft container through its public calls: filling rows, selecting and
 * damaging cells, depth and rewards, pickaxe regeneration, group resolution, and saving. Shafts
 * are drawn as text, one string per row, and turned either into buffer lines or into chunks handed
 * out by a fake source. The fixture supplies a save, a clock the tests move by hand and a fixed
 * random seed, so time and draws repeat from run to run. Most tests put rows straight into the
 * buffer and leave the chunk source out; those about opening a shaft attach one, because attaching
 * it is what prepares the shaft and credits resources in flight.
 */
#include "storage/save/MineMiniGameContainer.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/serialization/Serialization.h"
#include "settings/GameSettings.h"
#include "storage/save/ResourcePairs.h"
#include "storage/save/SaveDesignerTestSupport.h"
#include "storage/save/SavePatrolMembers.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::storage::MineMiniGame {
namespace {

using settings::ResourceType;

// Depth rewards of 3, 5, 10, 20 and 40 metres paying 1 to 5 coins; the last two repeat. No groups are
// scattered over chunks unless a test configures them.
constexpr const char* MineSettingsJson = R"({"_mineMiniGameSettings": {
    "_distanceRewards": [
        {"_distance": 3, "_reward": [{"_type": "Money", "_count": 1}]},
        {"_distance": 5, "_reward": [{"_type": "Money", "_count": 2}]},
        {"_distance": 10, "_reward": [{"_type": "Money", "_count": 3}]},
        {"_distance": 20, "_reward": [{"_type": "Money", "_count": 4}]},
        {"_distance": 40, "_reward": [{"_type": "Money", "_count": 5}]}],
    "_distanceRewardLoop": 2,
    "_pickaxeToolCountLimit": 100, "_pickaxeToolMineTimeInMinutes": 3,
    "_deprecatedChunks": ["Old"],
    "_cellResourceGroups": [{"_name": "coins", "_resources": [
        {"_type": "Money", "_weight": 1, "_countMin": 2, "_countMax": 4}]},
        {"_name": "mixed", "_resources": [{"_type": "Money", "_weight": 1, "_countMin": 1, "_countMax": 1},
            {"_type": "Wood", "_weight": 2, "_countMin": 1, "_countMax": 1},
            {"_type": "Stone", "_weight": 3, "_countMin": 1, "_countMax": 1}]}]
}})";

// Rows of six cells from text, top to bottom: '.' empty, 'g' ground, 's' stone, 'R' rock, 'o' room,
// 'd' dynamite box; ground has health 1, stone 3.
std::vector<Container::Line> Rows(const std::vector<std::string>& rows) {
    // The result is indexed [row][column], as the buffer is. Row lengths are not checked here, so
    // a string must have six characters: Chunk reads columns 0 to 5 of each row without a guard.
    std::vector<Container::Line> lines;
    for (const std::string& row : rows) {
        Container::Line line;
        for (char c : row) {
            Cell cell;
            // Letters set only the type and, for solid cells, the health; content stays empty, so
            // a test that needs content adds it afterwards. An unknown letter falls to the default
            // branch and yields an open cell without any error.
            switch (c) {
                case 'g':
                    cell.Type = CellType::Ground, cell.Health = 1;
                    break;
                case 's':
                    cell.Type = CellType::Stone, cell.Health = 3;
                    break;
                case 'R':
                    cell.Type = CellType::Rock, cell.Health = 4;
                    break;
                case 'o':
                    cell.Type = CellType::Room;
                    break;
                case 'd':
                    cell.Type = CellType::DynamiteBox, cell.Health = 1;
                    break;
                default:
                    break;
            }
            line.push_back(cell);
        }
        lines.push_back(line);
    }
    return lines;
}

// Turns the [row][column] text into the [column][row] grid of a chunk. For example, the row
// "gsgggg" at the top puts the stone at grid[1][0], not grid[0][1]. The empty grid has to be sized
// first because SetCell uses checked access and throws outside it.
ChunkContainer Chunk(const std::vector<std::string>& rows) {
    ChunkContainer chunk;
    const auto lines = Rows(rows);
    chunk.SetEmptyGrid(Width, static_cast<int>(lines.size()));
    for (int y = 0; y < static_cast<int>(lines.size()); ++y)
        for (int x = 0; x < Width; ++x) chunk.SetCell(x, y, lines[y][x]);
    return chunk;
}

// A chunk source held in memory. Tests fill its public fields before attaching it. The container
// keeps a bare pointer to it, so a source declared in a test must outlive the container's use of
// it.
class FakeChunkSource : public IChunkSource {
public:
    explicit FakeChunkSource(const settings::MineMiniGameSettings& settings) : _settings(settings) {}
    std::optional<ChunkContainer> GetChunk(const std::string& name) override {
        // An unknown name gives no chunk at all; there is no fallback hall here, so a test must
        // register the chunks its shaft will reach.
        const auto it = chunks.find(name);
        if (it == chunks.end()) return std::nullopt;
        return it->second;
    }
    std::vector<std::string> FirstChunks() override { return first; }
    // No test fills this list, so once the opening or saved queue is used up the source has
    // nothing more to give.
    std::vector<std::string> GetNextChunks() override { return next; }
    // Renames in place and keeps the queue's length and order. "Old" is also the name listed under
    // _deprecatedChunks in the settings above, so the queue and the current chunk agree on what is
    // deprecated.
    void ValidateChunks(std::vector<std::string>& queue) override {
        for (std::string& name : queue)
            if (name == "Old") name = "A";
    }
    const settings::MineMiniGameSettings& Settings() const override { return _settings; }

    std::map<std::string, ChunkContainer> chunks;
    std::vector<std::string> first;
    std::vector<std::string> next;

private:
    // A reference, not a copy: the settings passed in must live as long as the source.
    const settings::MineMiniGameSettings& _settings;
};

// The shared ground of the tests: a save with the mine settings above, a replaceable clock and
// helpers that build a shaft inside that save. A Container declared locally in a test is not bound
// to the save, which is enough for tests that move no resources.
class MineMiniGameContainerTest : public testing::DesignerSaveTest {
protected:
    std::string SettingsJson() const override { return MineSettingsJson; }
    void SetUp() override {
        DesignerSaveTest::SetUp();
        // The clock reads _now at the moment of each call, so a test that advances the time is
        // seen by the container at once.
        ResourceMineContainer::SetGameClock([this] { return _now; });
        // Makes tests that expect a full spread of random results, such as all of 2, 3 and 4
        // coins, give the same outcome on each run.
        Random::InitState(7);
    }
    void TearDown() override {
        // The installed clock captures this fixture, so it must be taken out before the fixture is
        // destroyed, or a later call would read a dead object.
        ResourceMineContainer::SetGameClock(nullptr);
        DesignerSaveTest::TearDown();
    }
    const settings::MineMiniGameSettings& Mine() { return Settings().GetMineMiniGameSettings(); }
    Container& Shaft() { return Patrols().GetMineMiniGameContainer(); }
    // The save's shaft holding exactly these rows, below a surface that every column reaches.
    Container& ShaftOf(const std::vector<std::string>& rows) { return WithWayUp(Shaft(), rows); }
    // Appends the rows, then reads a JSON object holding only _wayUpLine into the container;
    // members absent from it keep their values, so the rows survive. The way-up line has no
    // setter, hence the detour. Rows are added to those already present, so the shaft should start
    // without any.
    static Container& WithWayUp(Container& shaft, const std::vector<std::string>& rows) {
        shaft.AddLines(Rows(rows));
        ser::FromJson(nlohmann::json{{"_wayUpLine", std::vector<bool>(6, true)}}, shaft);
        return shaft;
    }
    int Held(ResourceType type) { return Storage().GetResource("PlayerStorage", type); }
};

TEST_F(MineMiniGameContainerTest, ANewShaftStartsFromASurfaceLineAndTheOpeningChunks) {
    FakeChunkSource source(Mine());
    source.chunks["A"] = Chunk(std::vector<std::string>(10, "gggggg"));
    source.chunks["B"] = Chunk(std::vector<std::string>(10, "ssssss"));
    source.first = {"A", "B"};
    Container& shaft = Shaft();
    shaft.SetDataSource(&source);

    const auto& lines = shaft.GetLines();
    // The surface line alone is 1 row, which is not above 7, so one chunk of 10 is appended: 1 +
    // 10 = 11. That is above 7, so "B" is not drawn yet and stays in the queue.
    ASSERT_EQ(lines.size(), 11u) << "the surface line and the first chunk";
    for (const Cell& cell : lines[0]) {
        // The surface cells are default-constructed, not Cell::Empty(): their resource type is the
        // zero value, Money, rather than None. The difference matters because it is written to the
        // save.
        EXPECT_EQ(cell, Cell()) << "all fields zero";
        EXPECT_EQ(cell.ResourceType, ResourceType::Money);
    }
    EXPECT_EQ(shaft.WayUpLine(), std::vector<bool>(6, true));
    EXPECT_EQ(lines[1][0].Type, CellType::Ground);
    EXPECT_EQ(shaft.Chunks(), std::vector<std::string>{"B"});
    EXPECT_EQ(shaft.CurrentChunk(), "A");
    EXPECT_EQ(shaft.Reward().Distance(), 3) << "the first depth reward";
}

TEST_F(MineMiniGameContainerTest, SelectionListsTheCellsEachToolTouches) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        ResourceType tool;
        int x, y;
        std::vector<CellSelection> expected;
        bool result;
    };
    // Seven rows fill the window exactly, and no source is attached, so the selection sees these
    // cells and nothing below them.
    const std::vector<std::string> ground(7, "gggggg");
    std::vector<CellSelection> column;
    for (int r = 0; r < 7; ++r) column.emplace_back(0, r, true);
    // The lists are compared in order, so the order in which TrySelect reports cells is part of
    // the expectation. The drill runs down its column and still lists the rock that stops it,
    // marked false. Dynamite takes cells at most two steps away, counting columns plus rows,
    // clipped to the window: from (0, 0) it reaches (1, 1) but not (1, 2), which is three steps
    // off. A refused tool lists just the aimed cell, marked false, even when it lies outside the
    // window.
    const std::vector<Case> cases = {
        {"drill without rock", ground, Drill, 0, 0, column, true},
        {"drill to a rock in row 2",
         {"gggggg", "gggggg", "Rggggg", "gggggg", "gggggg", "gggggg", "gggggg"},
         Drill,
         0,
         0,
         {{0, 0, true}, {0, 1, true}, {0, 2, false}},
         true},
        {"drill on a rock in row 0",
         {"Rggggg", "gggggg", "gggggg", "gggggg", "gggggg", "gggggg", "gggggg"},
         Drill,
         0,
         0,
         {{0, 0, false}},
         false},
        {"dynamite in the corner",
         ground,
         Dynamite,
         0,
         0,
         {{0, 0, true}, {0, 1, true}, {0, 2, true}, {1, 0, true}, {1, 1, true}, {2, 0, true}},
         true},
        {"pickaxe on ground", ground, Pickaxe, 2, 0, {{2, 0, true}}, true},
        {"pickaxe on an open cell",
         {"g.gggg", "gggggg", "gggggg", "gggggg", "gggggg", "gggggg", "gggggg"},
         Pickaxe,
         1,
         0,
         {{1, 0, false}},
         false},
        {"pickaxe on a rock",
         {"gRgggg", "gggggg", "gggggg", "gggggg", "gggggg", "gggggg", "gggggg"},
         Pickaxe,
         1,
         0,
         {{1, 0, false}},
         false},
        {"any tool on an unavailable cell", ground, Drill, 3, 5, {{3, 5, false}}, false},
        {"outside the window", ground, Pickaxe, 6, 0, {{6, 0, false}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Container shaft;
        WithWayUp(shaft, c.rows);
        // Starts with a bogus entry, so the comparison also proves that TrySelect replaces what
        // the list held instead of appending to it.
        std::vector<CellSelection> cells{{9, 9, true}};
        EXPECT_EQ(shaft.TrySelect(c.tool, c.x, c.y, &cells), c.result);
        EXPECT_EQ(cells, c.expected);
    }
}

TEST_F(MineMiniGameContainerTest, AvailabilityFollowsOpenCellsToAWayUp) {
    // Column 1 is open down to row 3 from the surface; the pocket at (4, 4) is cut off.
    Container& shaft = ShaftOf({"g.gggg", "g.gggg", "g.gggg", "g..ggg", "gggg.g", "gggggg", "gggggg"});
    EXPECT_TRUE(shaft.IsAvailable(0, 3)) << "a solid cell beside the open way";
    // Reached sideways: (1, 3) is open, (2, 3) beside it is open too, and (3, 3) touches that one.
    EXPECT_TRUE(shaft.IsAvailable(3, 3));
    EXPECT_TRUE(shaft.IsAvailable(0, 0)) << "the top row where its column has a way up";
    // The cell itself is open, but its four neighbours are all ground, so no open path leads from
    // it to the surface. Being open is not enough.
    EXPECT_FALSE(shaft.IsAvailable(4, 4));
    EXPECT_FALSE(shaft.IsAvailable(5, 5));
    // The bottom row is all ground, and only an open cell there can let the window move on.
    EXPECT_FALSE(shaft.HasWayDown());
}

TEST_F(MineMiniGameContainerTest, DamageBreaksOnTheLastHitAndRoomsStayRooms) {
    Container& shaft = ShaftOf({"sggggg", "oggggg", "gggggg", "gggggg", "gggggg", "gggggg", "gggggg"});
    std::vector<std::pair<int, int>> changed;
    shaft.CellChanged.Subscribe([&](int x, int y, Cell) { changed.emplace_back(x, y); });
    // A pickaxe hit takes one health: the stone goes 3, 2, 1, 0 and changes type only at zero. The
    // event count below shows that a hit which merely weakens the cell is announced as well.
    shaft.ApplyDamage(Pickaxe, 0, 0, true);
    EXPECT_EQ(shaft.GetCell(0, 0).Health, 2);
    shaft.ApplyDamage(Pickaxe, 0, 0, true);
    EXPECT_EQ(shaft.GetCell(0, 0).Type, CellType::Stone);
    shaft.ApplyDamage(Pickaxe, 0, 0, true);
    EXPECT_EQ(shaft.GetCell(0, 0).Type, CellType::Empty) << "broken on the third hit";
    EXPECT_EQ(changed.size(), 3u);
    shaft.ApplyDamage(Pickaxe, 1, 0, false);
    EXPECT_EQ(shaft.GetCell(1, 0).Type, CellType::Ground) << "an unaffected entry does nothing";

    // GetCell returns a copy, so the edited room has to be stored again with SetCell. It gets a
    // health, a content and a room type together, to see which of them breaking leaves alone.
    Cell room = shaft.GetCell(0, 1);
    room.Health = 2;
    room.ContentType = CellContentType::Resource;
    room.ResourceType = ResourceType::Gold;
    room.Count = 3;
    room.RoomType = RoomType::Hall;
    shaft.SetCell(0, 1, room);
    EXPECT_FALSE(shaft.HasContentToCollect(0, 2));
    // One drill hit takes both remaining points of health, where a pickaxe would need two. The
    // type stays Room and the room type is kept, while the content becomes collectable.
    shaft.ApplyDamage(Drill, 0, 1, true);
    const Cell broken = shaft.GetCell(0, 1);
    EXPECT_EQ(broken.Type, CellType::Room);
    EXPECT_EQ(broken.Health, 0);
    EXPECT_EQ(broken.RoomType, RoomType::Hall);
    EXPECT_TRUE(shaft.HasContentToCollect(0, 1));
    shaft.CollectCell(0, 1);
    EXPECT_FALSE(shaft.HasContent(0, 1));
    // Collecting clears the content type and leaves the number behind, so a non-zero count alone
    // does not mean that a cell holds something.
    EXPECT_EQ(shaft.GetCell(0, 1).Count, 3) << "the count stays";
}

TEST_F(MineMiniGameContainerTest, DepthFollowsBreaksUntilFiveThenOneMetrePerLine) {
    Container& shaft = ShaftOf(std::vector<std::string>(12, "gggggg"));
    shaft.ApplyDamage(Drill, 0, 0, true);
    shaft.ApplyDamage(Drill, 0, 1, true);
    EXPECT_EQ(shaft.Distance(), 2);
    // The cell in row 0 is already broken, yet the hit still sets the depth to row + 1, so it
    // falls from 2 to 1.
    shaft.ApplyDamage(Drill, 0, 0, true);
    EXPECT_EQ(shaft.Distance(), 1) << "the first phase sets the depth, whatever it was";
    // Rows 0 to 5 set the depth to 1 through 6. At 6 a break no longer changes it, so row 6 does
    // not make it 7; from here only RemoveLine adds metres.
    for (int r = 0; r < 7; ++r) shaft.ApplyDamage(Drill, 0, r, true);
    EXPECT_EQ(shaft.Distance(), 6) << "row 5 ends the first phase; row 6 adds nothing";
    shaft.ApplyDamage(Drill, 1, 6, true);
    EXPECT_EQ(shaft.Distance(), 6);
    shaft.RemoveLine();
    EXPECT_EQ(shaft.Distance(), 7);
    EXPECT_EQ(shaft.GetLines().size(), 11u);
}

TEST_F(MineMiniGameContainerTest, RemovingALineKeepsWayUpOnlyWhereTheTopRowReachesIt) {
    // Column 3's open cell in row 1 is cut off from the surface.
    Container& shaft =
        ShaftOf({".ggggg", ".gg.gg", "gggggg", "gggggg", "gggggg", "gggggg", "gggggg", "gggggg"});
    // Row 1 becomes the top row. Column 0 is open in both rows and keeps its way up. Column 3 is
    // open in row 1 but had ground above it, and the remaining columns are solid in row 1, so they
    // lose theirs although the old line had them all set.
    shaft.RemoveLine();
    EXPECT_EQ(shaft.WayUpLine(), (std::vector<bool>{true, false, false, false, false, false}));
}

TEST_F(MineMiniGameContainerTest, RewardsAreReachedInTurnAndTheLoopRepeatsTheLastEntries) {
    Container& shaft = ShaftOf(std::vector<std::string>(120, "gggggg"));
    // Takes the first entry from the settings before any digging, so the distance is measured
    // against it from the start.
    shaft.Reward();
    std::vector<int> paidDuring;
    std::vector<int> readAfter;
    bool paid = false;
    // The two handlers pin the order of events: during DistanceRewardAchieved, Reward() is still
    // the entry being paid, and by the following RewardDistanceUpdated it is the next one.
    // Swapping these steps would make listeners pay the wrong reward.
    shaft.DistanceRewardAchieved.Subscribe([&] {
        paidDuring.push_back(shaft.Reward().Reward()[0].Count());
        paid = true;
    });
    shaft.RewardDistanceUpdated.Subscribe([&] {
        // RewardDistanceUpdated can also come without a reward, so the flag lets through only the
        // first one after a payment.
        if (paid) readAfter.push_back(shaft.Reward().Reward()[0].Count());
        paid = false;
    });
    // Rows 0 to 5 broken: 3 m reached at row 2, then 5 m at row 4 (the first phase sets the distance).
    for (int r = 0; r < 6; ++r) shaft.ApplyDamage(Drill, 0, r, true);
    EXPECT_EQ(paidDuring, (std::vector<int>{1, 2}));
    while (paidDuring.size() < 8) {
        shaft.RemoveLine();
        // Puts back a row for the one removed. The six rewards still due need 10 + 20 + 40 + 20 +
        // 40 + 20 = 150 metres, more than the 120 rows given, and no source is attached to supply
        // others.
        shaft.AddLine(Rows({"gggggg"})[0]);
    }
    // After the five entries the last two alternate: index 5 pays 4 coins, index 6 pays 5 and
    // index 7 pays 4 again.
    EXPECT_EQ(paidDuring, (std::vector<int>{1, 2, 3, 4, 5, 4, 5, 4})) << "a handler sees the entry reached";
    EXPECT_EQ(readAfter, (std::vector<int>{2, 3, 4, 5, 4, 5, 4, 5}))
        << "read after the event, the next entry";
    // The index counts rewards taken and is not wrapped back into the list, so it is 8 with only
    // five entries configured.
    EXPECT_EQ(shaft.RewardIndex(), 8);
    EXPECT_EQ(shaft.RewardDistance(), 0);
}

// The first phase sets the reward distance to the row broken + 1: breaking row 6 first jumps to 7, past
// the first entry (3 m). An exact match never reached it, and no later entry either.
TEST_F(MineMiniGameContainerTest, ARewardDistanceJumpedPastAnEntryStillReachesItAndTheNext) {
    Container& shaft = ShaftOf({".ggggg", ".ggggg", ".ggggg", ".ggggg", ".ggggg", ".ggggg", "gggggg",
                                "gggggg", "gggggg", "gggggg", "gggggg", "gggggg"});
    shaft.Reward();
    std::vector<int> reached;
    shaft.DistanceRewardAchieved.Subscribe([&] { reached.push_back(shaft.Reward().Distance()); });
    // The depth goes from 0 straight to 7. The 3 metre entry is paid and 7 - 3 = 4 metres carry
    // over; the next entry needs 5, so it is not paid yet. The RemoveLine below adds the fifth
    // metre and brings the distance to exactly 0.
    shaft.ApplyDamage(Pickaxe, 0, 6, true);
    EXPECT_EQ(shaft.Distance(), 7);
    EXPECT_EQ(reached, std::vector<int>{3});
    EXPECT_EQ(shaft.RewardDistance(), 4) << "the metres past the entry count towards the next";
    EXPECT_LE(shaft.RewardDistance(), shaft.Reward().Distance()) << "the bar never shows more than 100 %";
    shaft.RemoveLine();
    EXPECT_EQ(reached, (std::vector<int>{3, 5}));
    EXPECT_EQ(shaft.RewardDistance(), 0);
}

TEST_F(MineMiniGameContainerTest, PickaxesRegenerateByWholePeriodsUpToTheLimit) {
    struct Case {
        const char* name;
        int held;
        double minutesAgo;
        int added;
        double startMovedMinutes;
    };
    // A period is 3 minutes and the limit 100, so 10 minutes hold 3 whole periods. The grant is
    // the smaller of the periods and the room left, and the start moves by 3 minutes for each one
    // counted. With 98 held the room is 2, so the start moves 6 minutes; with 50 held it moves 9
    // and the odd minute counts towards the next pickaxe. With 105 held the room is -5, which adds
    // nothing and moves the start by -15.
    const std::vector<Case> cases = {
        {"two periods to the limit", 98, 10, 2, 6},
        {"three whole periods", 50, 10, 3, 9},
        {"above the limit the start moves back", 105, 10, 0, -15},
        {"at the limit", 100, 10, 0, 0},
        {"not a whole period yet", 10, 2.5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one save, so the pickaxes left by the previous case are removed before
        // this case's number is added.
        Storage().RemoveResource("PlayerStorage", Pickaxe, Held(Pickaxe), "test");
        Storage().AddResource("PlayerStorage", Pickaxe, c.held, "test", true);
        std::vector<std::string> placements;
        // Connected after the stock is set up, so that the setup's own changes are not recorded
        // among the placements.
        auto connection =
            Storage()
                .GetStorage("PlayerStorage")
                .ResourceUpdated.Connect([&](ResourceType, int, int, const std::string& placement) {
                    placements.push_back(placement);
                });
        Container& shaft = Shaft();
        shaft.ResetBackgroundToolMiningTime();
        const DateTime start = shaft.StartBackgroundToolMiningTime();
        // The time is given in seconds, hence the factor of 60.
        Advance(c.minutesAgo * 60);
        shaft.UpdateToolRewards();
        EXPECT_EQ(Held(Pickaxe), c.held + c.added);
        EXPECT_EQ((shaft.StartBackgroundToolMiningTime() - start).TotalMinutes(), c.startMovedMinutes);
        if (c.added > 0) {
            // A single entry even when two or three pickaxes are granted: they arrive as one
            // addition, not one per period.
            EXPECT_EQ(placements, std::vector<std::string>{BackgroundMiningPlacement});
        }
    }
    Container& shaft = Shaft();
    // With the regeneration stopped, the update grants nothing for the time gone by and begins a
    // new period at the current time.
    shaft.StopBackgroundToolMiningTime();
    Advance(60);
    shaft.UpdateToolRewards();
    EXPECT_TRUE(shaft.IsBackgroundToolMiningStarted()) << "a stopped regeneration starts a period now";
    EXPECT_EQ(shaft.StartBackgroundToolMiningTime(), _now);
}

// The resource a group resolves to follows the game's seeded stream, as the rest of the shaft does, so a
// seeded run digs the same shaft twice.
TEST_F(MineMiniGameContainerTest, AGroupsResourceFollowsTheSeededStream) {
    auto draw = [this] {
        // Resets the stream before each run of draws; without it the second run would continue
        // where the first ended and the lists would differ.
        Random::InitState(7);
        std::vector<ResourceType> types;
        for (int i = 0; i < 24; ++i) {
            Cell cell;
            cell.ContentType = CellContentType::ResourceGroup;
            cell.ResourceGroup = "mixed";
            types.push_back(Container::ProcessCell(Mine(), cell).ResourceType);
        }
        return types;
    };
    const std::vector<ResourceType> first = draw();
    EXPECT_EQ(draw(), first);
    EXPECT_EQ(std::set<ResourceType>(first.begin(), first.end()).size(), 3u) << "every entry can be drawn";
}

TEST_F(MineMiniGameContainerTest, GroupsResolveToARandomCountAndNoCellKeepsAGroupName) {
    std::set<int> counts;
    for (int i = 0; i < 60; ++i) {
        Cell cell;
        cell.Type = CellType::Ground;
        cell.ContentType = CellContentType::ResourceGroup;
        cell.ResourceGroup = "coins";
        // Both ends of the range are possible: _countMin 2 and _countMax 4 give 2, 3 or 4, and 60
        // draws are enough for the seeded stream to show all three.
        const Cell resolved = Container::ProcessCell(Mine(), cell);
        EXPECT_EQ(resolved.ContentType, CellContentType::Resource);
        EXPECT_EQ(resolved.ResourceType, ResourceType::Money);
        EXPECT_FALSE(resolved.ResourceGroup.has_value());
        counts.insert(resolved.Count);
    }
    EXPECT_EQ(counts, (std::set<int>{2, 3, 4}));

    // A group name missing from the settings empties the cell instead of failing. The resource
    // type turns from the default Money into None, so it is actively reset and not just left as it
    // was.
    Cell unknown;
    unknown.ContentType = CellContentType::ResourceGroup;
    unknown.ResourceGroup = "nowhere";
    const Cell emptied = Container::ProcessCell(Mine(), unknown);
    EXPECT_EQ(emptied.ContentType, CellContentType::Empty);
    EXPECT_EQ(emptied.ResourceType, ResourceType::None);
    // A cell that already holds a plain resource is not resolved again, but a leftover group name
    // is still dropped from it.
    Cell named;
    named.ContentType = CellContentType::Resource;
    named.ResourceGroup = "coins";
    EXPECT_FALSE(Container::ProcessCell(Mine(), named).ResourceGroup.has_value());
}

TEST_F(MineMiniGameContainerTest, ScatteredGroupsKeepToTheRowCapAndSkipRocksRoomsAndBoxes) {
    // Asks for 30 groups where the cap of one per row leaves far fewer places, so placing must end
    // when no row can take more.
    Configure(R"({"_mineMiniGameSettings": {"_cellResourceGroupPlacementSettings": {
        "_groups": [{"_name": "coins", "_minCount": 30, "_maxCount": 30}], "_maxNumberPerRow": 1}}})");
    ChunkContainer chunk = Chunk({"gggggg", "ssssss", "RRRRRR", "oooddd", "......", "gggggg"});
    // The gold fills row 0's allowance of one, so that row gets no group although five of its
    // ground cells are free.
    Cell placed = chunk.GetCell(2, 0);
    placed.ContentType = CellContentType::Resource;
    placed.ResourceType = ResourceType::Gold;
    chunk.SetCell(2, 0, placed);
    Container shaft;
    for (int round = 0; round < 10; ++round) {
        // ProcessChunk leaves its source untouched and returns a new grid, so the ten rounds start
        // from the same chunk. The groups in the result are still unresolved, which is what allows
        // them to be counted here.
        const ChunkContainer::Grid grid = shaft.ProcessChunk(chunk.GetGrid());
        for (int y = 0; y < 6; ++y) {
            int groups = 0;
            for (int x = 0; x < 6; ++x)
                if (grid[x][y].ContentType == CellContentType::ResourceGroup) {
                    ++groups;
                    EXPECT_NE(grid[x][y].Type, CellType::Rock);
                    EXPECT_NE(grid[x][y].Type, CellType::Room);
                    EXPECT_NE(grid[x][y].Type, CellType::DynamiteBox);
                }
            // Row 0 is full, row 2 is all rock, and row 3 holds only rooms and boxes. Rows 1, 4
            // and 5 take one group each, the open cells of row 4 included.
            EXPECT_EQ(groups, (y == 0 || y == 2 || y == 3) ? 0 : 1) << "row " << y;
        }
        EXPECT_EQ(grid[2][0].ResourceType, ResourceType::Gold) << "hand-placed content stays";
    }
}

TEST_F(MineMiniGameContainerTest, ADeprecatedCurrentChunkRestartsTheWindowAndTheQueueIsValidated) {
    FakeChunkSource source(Mine());
    source.chunks["A"] = Chunk(std::vector<std::string>(10, "gggggg"));
    Container& shaft = ShaftOf(std::vector<std::string>(9, "ssssss"));
    ser::FromJson(nlohmann::json{{"_currentChunk", "Old"}, {"_chunks", {"Old", "B"}}, {"_distance", 40}},
                  shaft);
    // The saved current chunk is deprecated, so the nine stone rows are dropped for a surface
    // line. The queue "Old", "B" is validated to "A", "B", and "A" is drawn because one line is
    // not enough. "B" is never requested, so the source need not know it. The depth of 40 is kept.
    shaft.SetDataSource(&source);
    EXPECT_EQ(shaft.GetLines()[0], Container::Line(6, Cell()));
    EXPECT_EQ(shaft.GetLines()[1][0].Type, CellType::Ground) << "the next chunk follows the surface line";
    EXPECT_EQ(shaft.Distance(), 40);
    EXPECT_EQ(shaft.Chunks(), std::vector<std::string>{"B"});
}

TEST_F(MineMiniGameContainerTest, AChunkNarrowerThanTheWindowIsWalledUpWithRock) {
    ChunkContainer narrow;
    // Four columns leave columns 4 and 5 to be filled in. Eight rows are above the 7 at which the
    // buffer asks for more, so the missing source plays no part.
    narrow.SetEmptyGrid(4, 8);
    Container shaft;
    shaft.AddGrid(narrow.GetGrid());
    ASSERT_EQ(shaft.GetLines().size(), 8u);
    for (const Container::Line& line : shaft.GetLines()) {
        ASSERT_EQ(line.size(), 6u);
        EXPECT_EQ(line[3].Type, CellType::Empty);
        EXPECT_EQ(line[4].Type, CellType::Rock);
        EXPECT_EQ(line[5].Type, CellType::Rock);
    }
    EXPECT_FALSE(shaft.IsAvailable(5, 2)) << "reads of the missing columns answer";
}

TEST_F(MineMiniGameContainerTest, TheContainerRoundTripsThroughTheSaveUnderItsOwnNames) {
    // Has to come before the first access, since asking the save for the container is what creates
    // it.
    EXPECT_TRUE(testing::SaveJson(*_save).at("_mineMiniGameContainer").is_null()) << "none until asked for";
    Container& shaft = ShaftOf({"gsRo.d", "gggggg"});
    shaft.ApplyDamage(Drill, 0, 0, true);
    shaft.ResetBackgroundToolMiningTime();
    shaft.Reward();
    const int flight = shaft.BeginFlight("MineMiniGame", ResourceType::Gold, 4);

    const auto json = testing::SaveJson(*_save).at("_mineMiniGameContainer");
    std::set<std::string> keys;
    for (const auto& [key, value] : json.items()) keys.insert(key);
    // The exact set of keys is compared, so renaming, adding or dropping a saved member fails
    // here, before it can make existing saves lose data.
    EXPECT_EQ(keys,
              (std::set<std::string>{"_wayUpLine", "_lines", "_distance", "_currentChunk", "_chunks",
                                     "_isBackgroundToolMiningStarted", "_startBackgroundToolMiningTime",
                                     "_rewardIndex", "_rewardDistance", "_reward", "_resourcesInFlight"}));
    // The lines are written as [row][column], the other way round from a chunk's grid, and enum
    // values by name rather than by number.
    EXPECT_EQ(json.at("_lines")[0][1].at("Type"), "Stone");
    EXPECT_EQ(json.at("_lines")[0][0].at("ResourceType"), "Money");
    EXPECT_EQ(json.at("_reward").at("_distance"), 3);

    testing::FreshSave loaded;
    testing::ReadSaveJsonText(testing::SaveJsonText(*_save), loaded);
    Container& read = testing::Patrols(loaded).GetMineMiniGameContainer();
    EXPECT_EQ(read.GetLines(), shaft.GetLines());
    EXPECT_EQ(read.WayUpLine(), shaft.WayUpLine());
    EXPECT_EQ(read.Distance(), 1);
    EXPECT_EQ(read.StartBackgroundToolMiningTime(), shaft.StartBackgroundToolMiningTime());
    EXPECT_EQ(read.ResourcesInFlight(), shaft.ResourcesInFlight());
    // Compares the whole record once more after loading, which also covers members not checked one
    // by one above, such as the reward and the chunk queue.
    EXPECT_EQ(testing::SaveJson(loaded).at("_mineMiniGameContainer"), json);
    (void)flight;
}

// Saves written before the mine was built hold the empty record the save made on first access.
TEST_F(MineMiniGameContainerTest, AnEmptyRecordOfAnOlderSaveStartsANewShaft) {
    auto json = testing::SaveJson(*_save);
    // The record has no _resourcesInFlight and no _startBackgroundToolMiningTime, so loading must
    // accept missing members and leave them at their defaults.
    json["_mineMiniGameContainer"] = nlohmann::json::parse(R"({"_wayUpLine": [], "_lines": [], "_distance": 0,
        "_currentChunk": null, "_chunks": [], "_isBackgroundToolMiningStarted": false, "_rewardIndex": 0,
        "_rewardDistance": 0, "_reward": null})");
    testing::FreshSave loaded;
    testing::ReadSaveJsonText(json.dump(), loaded);
    Container& shaft = testing::Patrols(loaded).GetMineMiniGameContainer();
    EXPECT_TRUE(shaft.ResourcesInFlight().empty());
    FakeChunkSource source(Mine());
    source.chunks["A"] = Chunk(std::vector<std::string>(10, "gggggg"));
    source.first = {"A"};
    // With no rows and no current chunk the shaft counts as new: it gets the surface line and the
    // 10 rows of "A", 11 in all.
    shaft.SetDataSource(&source);
    EXPECT_EQ(shaft.GetLines().size(), 11u);
    EXPECT_EQ(shaft.Reward().Distance(), 3);
}

// The icons of an emptied cell carry its content: a save written while they fly (the game went to the
// background and was then killed) must still hold what they carry.
TEST_F(MineMiniGameContainerTest, ResourcesStillInFlightWhenTheGameEndedAreCreditedAtTheNextOpening) {
    Container& shaft = ShaftOf(std::vector<std::string>(8, "gggggg"));
    const int landed = shaft.BeginFlight("MineMiniGame", ResourceType::Wood, 3);
    shaft.BeginFlight("MineMiniGameDistanceReward", ResourceType::Wood, 2);
    // Landing credits the 3 wood and removes the entry, so the second call with the same id finds
    // nothing and adds nothing.
    EXPECT_TRUE(shaft.LandFlight(landed));
    EXPECT_FALSE(shaft.LandFlight(landed)) << "an amount lands once";
    EXPECT_EQ(Held(ResourceType::Wood), 3);

    testing::FreshSave loaded;
    testing::ReadSaveJsonText(testing::SaveJsonText(*_save), loaded);
    FakeChunkSource source(Mine());
    Container& reopened = testing::Patrols(loaded).GetMineMiniGameContainer();
    reopened.SetDataSource(&source);
    // 3 wood were landed before saving and 2 were still written down, giving 5. A total of 8 would
    // mean that the landed amount had been credited twice.
    EXPECT_EQ(testing::Storage(loaded).GetResource("PlayerStorage", ResourceType::Wood), 5);
    EXPECT_TRUE(reopened.ResourcesInFlight().empty());
}

}  // namespace
}  // namespace wf::storage::MineMiniGame
