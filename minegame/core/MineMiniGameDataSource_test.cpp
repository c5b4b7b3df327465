/*
 * Checks the mine's chunk source against small chunk sets built in memory, and once against the
 * sample world's data on disk. The fixture seeds the shared random generator, loads tuning with a
 * fallback hall and two deprecated chunks, and gathers error messages through a log sink, so a
 * test can compare what the source returns with what it logs. The tests run from the cell format
 * through lookup by name, the drawing of a field and the repair of a saved queue to a shaft
 * container fed by the source.
 */
#include "minegame/core/MineMiniGameDataSource.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"

namespace wf::minegame {
namespace {

using settings::ResourceType;
using storage::MineMiniGame::Cell;
using storage::MineMiniGame::CellContentType;
using storage::MineMiniGame::CellType;
using storage::MineMiniGame::Container;

// A chunk of six columns of `rows` ground cells.
std::string GroundChunk(int rows = 10) {
    // One column is built and copied six times, which gives the [column][row] order of the chunk
    // format; the default is 6 x 10 cells.
    nlohmann::json column = nlohmann::json::array();
    for (int y = 0; y < rows; ++y) column.push_back({{"Type", "Ground"}, {"Health", 1}});
    return nlohmann::json{{"_grid", std::vector<nlohmann::json>(6, column)}}.dump();
}

// The assets share the same ground text, so only their names tell them apart.
MineMiniGameDataSource::ChunkSet Set(const std::vector<std::string>& names) {
    std::vector<TextAsset> assets;
    for (const std::string& name : names) assets.push_back({name, GroundChunk()});
    return MineMiniGameDataSource::ChunkSet(std::move(assets));
}

class MineMiniGameDataSourceTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A fixed seed makes the draws repeat from run to run.
        Random::InitState(11);
        // The field's -1 and 99 both lie outside the indexes 0 to 2 of the three sets in Source(),
        // so drawing a field has to clamp at both ends.
        ser::FromJsonText(
            R"({"_fallbackChunk": "Hall_Fallback", "_deprecatedChunks": ["Hall_Old", "Set1_Old"],
                              "_fields": [{"_list": [-1, 99]}], "_firstField": ["Start"]})",
            _settings);
        // The sink keeps errors only, in the order they are logged. It captures this, so TearDown
        // must remove it before the fixture goes away.
        _sink = Debug::AddSink([this](const LogRecord& record) {
            if (record.type == LogType::Error) _errors.push_back(record.message);
        });
    }
    void TearDown() override {
        Debug::RemoveSink(_sink);
        Resources::Reset();
        EngineTest::TearDown();
    }
    // The source points at _settings without owning it, so it must not outlive the fixture. Set 1
    // and the halls each pair a deprecated name with a single usable one, which leaves one
    // possible result for a draw from them.
    MineMiniGameDataSource Source() {
        return MineMiniGameDataSource(
            {Set({"Set0_A", "Set0_B"}), Set({"Set1_A", "Set1_Old"}), Set({"Set2_A"})},
            Set({"Hall_Fallback", "Hall_Old"}), Set({"Start"}), &_settings);
    }

    settings::MineMiniGameSettings _settings;
    std::vector<std::string> _errors;
    int _sink = 0;
};

TEST_F(MineMiniGameDataSourceTest, ChunkCellsReadFromNamesOrNumbersAndMissingMembersReadAsZero) {
    const ChunkContainer chunk = MineMiniGameDataSource::DeserializeChunkContainer(
        {"c", R"({"_grid": [[{"Type": "Stone", "ContentType": "Resource", "ResourceType": "Gold", "Count": 3,
                               "Health": 2, "RoomType": "Hall"},
                              {"Type": 4, "ContentType": 3, "SpecialContentType": 2}],
                             [{"ContentType": "ResourceGroup", "ResourceGroup": "common"}, {}]]})"});
    ASSERT_EQ(chunk.GetWidth(), 2);
    EXPECT_EQ(chunk.GetHeight(), 2);
    const Cell stone = chunk.GetCell(0, 0);
    EXPECT_EQ(stone.Type, CellType::Stone);
    EXPECT_EQ(stone.ContentType, CellContentType::Resource);
    EXPECT_EQ(stone.ResourceType, ResourceType::Gold);
    EXPECT_EQ(stone.Count, 3);
    EXPECT_EQ(stone.Health, 2);
    EXPECT_EQ(stone.RoomType, storage::MineMiniGame::RoomType::Hall);
    const Cell room = chunk.GetCell(0, 1);
    EXPECT_EQ(room.Type, CellType::Room);
    EXPECT_EQ(room.SpecialContentType, settings::MineMiniGame::SpecialContentType::AncientChest);
    // Zero is Money and not None, so a cell that omits the member differs from one whose resource
    // type was set to None.
    EXPECT_EQ(room.ResourceType, ResourceType::Money) << "a missing resource type reads as 0";
    EXPECT_EQ(chunk.GetCell(1, 0).ResourceGroup, "common");
    EXPECT_EQ(chunk.GetCell(1, 1), Cell()) << "an empty object is all zero";

    // Enumerations are written by name; reading the text back and comparing whole grids then
    // covers the members these cells use in both directions.
    const std::string written = MineMiniGameDataSource::SerializeChunkContainer(chunk);
    EXPECT_NE(written.find(R"("Type":"Stone")"), std::string::npos) << written;
    EXPECT_EQ(MineMiniGameDataSource::DeserializeChunkContainer({"c", written}).GetGrid(), chunk.GetGrid());
}

TEST_F(MineMiniGameDataSourceTest, AMissingChunkFallsBackToTheHallAndBothMissingGiveNone) {
    MineMiniGameDataSource source = Source();
    EXPECT_TRUE(source.GetChunk("Set2_A").has_value());
    EXPECT_TRUE(source.GetChunk("Start").has_value()) << "special chunks are found by name";
    EXPECT_TRUE(_errors.empty());

    EXPECT_TRUE(source.GetChunk("Nowhere").has_value()) << "the fallback hall";
    // A single error means the hall itself was found; a failed fallback logs a second one, as the
    // next case shows.
    EXPECT_EQ(_errors, std::vector<std::string>{"Can't find chunk with name Nowhere"});

    _errors.clear();
    MineMiniGameDataSource noHall({Set({"Set0_A"})}, Set({}), Set({}), &_settings);
    EXPECT_FALSE(noHall.GetChunk("Nowhere").has_value());
    EXPECT_EQ(_errors, (std::vector<std::string>{"Can't find chunk with name Nowhere",
                                                 "Can't find fallback chunk with name Hall_Fallback"}));

    _errors.clear();
    // The text is valid JSON, but its grid is a number, so the failure comes from reading the
    // chunk and not from the JSON syntax.
    const std::vector<TextAsset> bad{{"Bad", R"({"_grid": 3})"}};
    MineMiniGameDataSource broken({MineMiniGameDataSource::ChunkSet(bad)}, Set({"Hall_Fallback"}), Set({}),
                                  &_settings);
    EXPECT_TRUE(broken.GetChunk("Bad").has_value())
        << "an unreadable chunk is logged and replaced by the hall";
    ASSERT_EQ(_errors.size(), 2u);
    EXPECT_NE(_errors[0].find("The mine chunk 'Bad' cannot be read"), std::string::npos) << _errors[0];
}

// The tuning's one field has two indexes, so a draw gives three names: one chunk for each index
// and the closing hall.
TEST_F(MineMiniGameDataSourceTest, AFieldClampsItsIndexesAndEndsWithAHallThatIsNotDeprecated) {
    MineMiniGameDataSource source = Source();
    std::set<std::string> first;
    // Forty draws make it all but certain that both chunks of the first set turn up.
    for (int i = 0; i < 40; ++i) {
        const std::vector<std::string> names = source.GetNextChunks();
        ASSERT_EQ(names.size(), 3u);
        first.insert(names[0]);
        EXPECT_EQ(names[1], "Set2_A") << "99 is the last of three sets";
        EXPECT_EQ(names[2], "Hall_Fallback") << "the deprecated hall is never drawn";
    }
    EXPECT_EQ(first, (std::set<std::string>{"Set0_A", "Set0_B"})) << "-1 is the first set";
    EXPECT_EQ(source.GetRandomChunk(Set({"Set1_Old"})), "Hall_Fallback") << "nothing usable left";
}

TEST_F(MineMiniGameDataSourceTest, DeprecatedNamesInASavedQueueAreReplacedFromTheirSet) {
    MineMiniGameDataSource source = Source();
    // Hall_Old belongs to no numbered set and is replaced from the first one, where either chunk
    // may come. Set1_Old has one usable neighbour, so its replacement is exact. The last two
    // entries must stay as they are.
    std::vector<std::string> queue{"Hall_Old", "Set1_Old", "Set2_A", ""};
    source.ValidateChunks(queue);
    EXPECT_TRUE(queue[0] == "Set0_A" || queue[0] == "Set0_B")
        << "a hall's name draws from the first set: " << queue[0];
    EXPECT_EQ(queue[1], "Set1_A");
    EXPECT_EQ(queue[2], "Set2_A");
    EXPECT_EQ(queue[3], "") << "an empty name is never deprecated";
    EXPECT_FALSE(source.IsDeprecatedChunk(""));
}

TEST_F(MineMiniGameDataSourceTest, ANewShaftOverTheSourceQueuesAFieldWhenTheOpeningRunsOut) {
    // The source is declared before the shaft, so it is still alive for as long as the shaft can
    // ask it for chunks.
    MineMiniGameDataSource source = Source();
    Container shaft;
    shaft.SetDataSource(&source);
    EXPECT_EQ(shaft.GetLines().size(), 11u) << "the surface line and the opening chunk";
    EXPECT_TRUE(shaft.Chunks().empty());
    // Eleven lines less four leaves seven, which is under eight, so the shaft takes one more chunk
    // of ten lines. The opening is used up by then, so a field of three names is queued first and
    // two remain.
    for (int i = 0; i < 4; ++i) shaft.RemoveLine();
    EXPECT_EQ(shaft.GetLines().size(), 7u + 10u) << "one chunk appended at the eighth row";
    EXPECT_EQ(shaft.Chunks().size(), 2u) << "a field of two sets and a hall, the first taken";
}

// The sample world's data: every chunk the settings and the data source name is there and readable, six
// columns of ten rows.
TEST_F(MineMiniGameDataSourceTest, TheSampleWorldsChunksAreAllThereAndReadable) {
    Resources::SetRoot(wf::testing::DataRoot() / "builtin");
    const auto document = nlohmann::json::parse(
        wf::testing::ReadFile(wf::testing::DataRoot() / "builtin" / "GameSettings.json"));
    settings::MineMiniGameSettings mine;
    ser::FromJson(document.at("_mineMiniGameSettings"), mine);
    std::optional<MineMiniGameDataSource> source = MineMiniGameDataSource::Load(&mine);
    ASSERT_TRUE(source.has_value());
    // The streamed text is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(_errors.empty()) << _errors.front();
    std::vector<std::string> names = mine.FirstField();
    names.push_back(mine.FallbackChunk());
    for (const auto& set : source->ChunkSets())
        for (const TextAsset& asset : set.List()) names.push_back(asset.name);
    for (const TextAsset& asset : source->ChunkHalls().List()) names.push_back(asset.name);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::optional<ChunkContainer> chunk = source->GetChunk(name);
        // The assertion ends the test here, before the pointer access below could touch an empty
        // optional.
        ASSERT_TRUE(chunk.has_value());
        EXPECT_EQ(chunk->GetWidth(), 6);
        EXPECT_EQ(chunk->GetHeight(), storage::MineMiniGame::ChunkSize);
    }
    // GetChunk answers a missing or unreadable chunk with the fallback hall, so the loop alone
    // could pass with chunks gone. The empty error list is what proves that each name was found
    // itself.
    EXPECT_TRUE(_errors.empty()) << _errors.front();
    // A too large index would be clamped to the last set without a word, so the sample data is
    // held to real set numbers here.
    for (const auto& field : mine.Fields())
        for (int index : field.List()) EXPECT_LT(index, static_cast<int>(source->ChunkSets().size()));
    EXPECT_TRUE(MineMiniGameDataSource::IsPresetnInChunkSet(mine.FallbackChunk(), source->ChunkHalls()));
}

}  // namespace
}  // namespace wf::minegame
