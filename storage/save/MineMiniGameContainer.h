#pragma once
// The saved state of the mine mini-game: an endless shaft seen through a window of 6 columns and 7 rows,
// its buffered rows, depth, chunk queue, depth rewards and pickaxe regeneration, and the rules that the
// field, the views and the screens share (which cells a tool touches, availability, damage, collecting,
// line removal). The save holds one container (SavePatrolMembers::GetMineMiniGameContainer); every member
// is written under its own name, each cell in the object form of the chunk files.
//
// The container fills its rows from designer chunks through a chunk source (IChunkSource, implemented by
// the mine's data source) attached each time the mine opens; without one the buffer cannot grow. Rules
// that need the designer tuning read it from the attached source, else from the loaded settings.
//
// Resources flown out of the shaft are written down here before their icons take off (BeginFlight) and
// credited when an icon lands (LandFlight); what is still written down when the mine opens again (the
// view closed under the icons, or the game was killed mid-flight) is credited then (SettleFlights), so
// an emptied cell never loses its content. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/Enum.h"
#include "settings/MineMiniGameSettings.h"
#include "settings/SettingsEnums.h"

namespace wf::storage {

class GameSaveData;

namespace MineMiniGame {

using settings::MineMiniGame::CellType;
using settings::MineMiniGame::SpecialContentType;

constexpr int Width = 6;
constexpr int Height = 7;
// Rows of a chunk as the level editor makes them.
constexpr int ChunkSize = 10;
// The smallest depth the depth label shows.
constexpr int MinDepth = 6;

// The tools, ordinary resources of "PlayerStorage".
constexpr settings::ResourceType Drill = settings::ResourceType::MineMiniGameToolDrill;
constexpr settings::ResourceType Pickaxe = settings::ResourceType::MineMiniGameToolPickaxe;
constexpr settings::ResourceType Dynamite = settings::ResourceType::MineMiniGameToolDynamite;

// The placement of the pickaxes the regeneration grants.
constexpr const char* BackgroundMiningPlacement = "MinigameBackgroundMining";

enum class CellContentType : std::int32_t {
    Empty = 0,
    Resource = 1,
    Tool = 2,
    Special = 3,
    ResourceGroup = 4,
    Count = 5
};
WF_ENUM_NAMES(CellContentType, Empty, Resource, Tool, Special, ResourceGroup, Count)

enum class RoomType : std::int32_t {
    Empty = 0,
    Hall = 1,
    Room2x4 = 2,
    Room2x4v2 = 3,
    Room2x6 = 4,
    Count = 5
};
WF_ENUM_NAMES(RoomType, Empty, Hall, Room2x4, Room2x4v2, Room2x6, Count)

// One cell, a value. Default-constructed every field is zero (resource type 0 included), as a member
// missing from a chunk file reads; Empty() is the cell with no resource (-1).
struct Cell {
    CellType Type = CellType::Empty;
    CellContentType ContentType = CellContentType::Empty;
    settings::ResourceType ResourceType = settings::ResourceType::Money;
    int Count = 0;
    // A resource group of the settings; only chunk files carry one, cells in play never do.
    std::optional<std::string> ResourceGroup;
    settings::MineMiniGame::SpecialContentType SpecialContentType =
        settings::MineMiniGame::SpecialContentType::Empty;
    // Pickaxe hits the cell still takes before it breaks.
    int Health = 0;
    MineMiniGame::RoomType RoomType = MineMiniGame::RoomType::Empty;

    static Cell Empty();

    bool operator==(const Cell&) const = default;

    WF_SERIALIZABLE(Cell, WF_FIELD(Type, ser::EnumAsName()), WF_FIELD(ContentType, ser::EnumAsName()),
                    WF_FIELD(ResourceType, ser::EnumAsName()), WF_FIELD(Count), WF_FIELD(ResourceGroup),
                    WF_FIELD(SpecialContentType, ser::EnumAsName()), WF_FIELD(Health),
                    WF_FIELD(RoomType, ser::EnumAsName()))
};

// A cell a tool would touch, and whether it would act on it.
struct CellSelection {
    CellSelection() = default;
    CellSelection(int x_, int y_, bool result_) : x(x_), y(y_), result(result_) {}
    int x = 0;
    int y = 0;
    bool result = false;
    bool operator==(const CellSelection&) const = default;
};

// Which neighbours join a cell (same type and health), for the views.
struct CellSideType {
    bool up = false;
    bool down = false;
    bool right = false;
    bool left = false;
    bool operator==(const CellSideType&) const = default;
};

// A chunk: a grid indexed [column][row], the form of a chunk file ({"_grid": columns of cells}).
class ChunkContainer {
public:
    using Grid = std::vector<std::vector<Cell>>;

    int GetWidth() const { return static_cast<int>(_grid.size()); }
    // The number of rows (of the first column).
    int GetHeight() const { return _grid.empty() ? 0 : static_cast<int>(_grid.front().size()); }
    Cell GetCell(int x, int y) const { return _grid.at(x).at(y); }
    void SetCell(int x, int y, const Cell& cell) { _grid.at(x).at(y) = cell; }
    const Grid& GetGrid() const { return _grid; }
    void SetGrid(Grid grid) { _grid = std::move(grid); }
    // A grid of all-zero cells.
    void SetEmptyGrid(int width, int height);

private:
    Grid _grid;

    WF_SERIALIZABLE(ChunkContainer, WF_FIELD(_grid))
};

// Where the shaft's rows come from: the designer chunks by name and the order they are drawn in.
class IChunkSource {
public:
    virtual ~IChunkSource() = default;
    // The parsed chunk of that name (or the fallback hall); none when neither exists.
    virtual std::optional<ChunkContainer> GetChunk(const std::string& name) = 0;
    // The names of the opening sequence of a new shaft.
    virtual std::vector<std::string> FirstChunks() = 0;
    // The names of one more field, ending with a hall.
    virtual std::vector<std::string> GetNextChunks() = 0;
    // Replaces deprecated names of a saved queue in place.
    virtual void ValidateChunks(std::vector<std::string>& chunks) = 0;
    // The designer tuning of the mine.
    virtual const settings::MineMiniGameSettings& Settings() const = 0;
};

// An amount written down when its icon took off, credited when it lands.
struct ResourceInFlight {
    int _id = 0;
    std::string _placement;
    settings::ResourceType _type = settings::ResourceType::None;
    int _count = 0;

    bool operator==(const ResourceInFlight&) const = default;

    WF_SERIALIZABLE(ResourceInFlight, WF_FIELD(_id), WF_FIELD(_placement), WF_FIELD(_type, ser::EnumAsName()),
                    WF_FIELD(_count))
};

class Container {
public:
    using Line = std::vector<Cell>;

    // An empty way-up line, no rows, an empty queue, no regeneration running, no reward taken yet.
    Container();
    ~Container();

    // The save the tools and flown resources are added to (SavePatrolMembers binds itself).
    void BindSave(GameSaveData* save) { _save = save; }

    // ---- state ----
    int Distance() const { return _distance; }
    int RewardDistance() const { return _rewardDistance; }
    int RewardIndex() const { return _rewardIndex; }
    const std::optional<std::string>& CurrentChunk() const { return _currentChunk; }
    const std::vector<std::string>& Chunks() const { return _chunks; }
    const std::vector<bool>& WayUpLine() const { return _wayUpLine; }
    bool IsBackgroundToolMiningStarted() const { return _isBackgroundToolMiningStarted; }
    DateTime StartBackgroundToolMiningTime() const { return _startBackgroundToolMiningTime; }
    // The current depth reward, taken from the settings when it is not set yet.
    const settings::MineMiniGameDistanceReward& Reward();
    void SetReward(settings::MineMiniGameDistanceReward reward) { _reward = std::move(reward); }
    // The settings' entry for the reward index (an empty entry when the settings list none).
    settings::MineMiniGameDistanceReward GetCurrentReward() const;

    // ---- cells (x the column 0..5, y the window's row 0..6) ----
    static bool IsInRange(int x, int y) { return x >= 0 && x < Width && y >= 0 && y < Height; }
    // Row y, column x of the buffer, topped up first; below a buffer that cannot grow, rock.
    Cell GetCell(int x, int y);
    // Stores the cell, then raises CellChanged; a cell outside the buffer is refused (logged).
    void SetCell(int x, int y, const Cell& cell);
    bool IsEmpty(int x, int y);
    CellType GetType(int x, int y);
    bool IsRock(int x, int y);
    bool IsRoom(int x, int y);
    bool IsEmptyOrRoom(int x, int y);
    bool HasWayUp(int x) const { return x >= 0 && x < static_cast<int>(_wayUpLine.size()) && _wayUpLine[x]; }
    // Reachable from the surface through open cells.
    bool IsAvailable(int x, int y);
    // Some open cell of the bottom row is available: the window may move down.
    bool HasWayDown();
    bool HasContent(int x, int y);
    static bool HasContent(const Cell& cell);
    bool HasContentToCollect(int x, int y);
    // Empties the content of an open cell (count, health and room stay).
    void CollectCell(int x, int y);

    // ---- tools ----
    // Lists the cells the tool would touch (cells may be null) and answers whether any would be affected.
    bool TrySelect(settings::ResourceType tool, int x, int y, std::vector<CellSelection>* cells);
    // One tool hit on one selected cell.
    void ApplyDamage(settings::ResourceType tool, int x, int y, bool result);
    // Moves the window one row down: the top row leaves, the depth grows by one metre.
    void RemoveLine();
    // Reaches every depth reward the reward distance has reached or passed.
    void UpdateDistanceReward();
    CellSideType CalculateCellSides(int x, int y);

    // ---- opening ----
    // Attaches the chunk source (not owned; null detaches) and prepares a new or saved shaft; credits the
    // resources an earlier opening left in flight.
    void SetDataSource(IChunkSource* source);
    IChunkSource* DataSource() const { return _dataSource; }
    void InitializeWayUp();

    // ---- the line buffer ----
    // The buffer, topped up by one chunk when it holds 7 rows or fewer.
    std::vector<Line>& GetLines();
    // Scatters resource groups over the chunk, resolves every group and appends its rows.
    void AddGrid(const ChunkContainer::Grid& grid);
    void AddLines(const std::vector<Line>& lines);
    void AddLine(Line line);
    // Six all-zero cells: the surface line of a new or restarted shaft.
    void AddFirstLine();
    ChunkContainer::Grid ProcessChunk(const ChunkContainer::Grid& source) const;
    static Cell ProcessCell(const settings::MineMiniGameSettings& settings, Cell cell);

    // ---- pickaxe regeneration, on the game's trusted clock ----
    void StartBackgroundToolMining();
    void ResetBackgroundToolMiningTime();
    void StopBackgroundToolMiningTime() { _isBackgroundToolMiningStarted = false; }
    // Grants the pickaxes of the whole periods run since the start, up to the limit.
    void UpdateToolRewards();

    // ---- resources in flight ----
    // Writes the amount down; the id lands it.
    int BeginFlight(const std::string& placement, settings::ResourceType type, int count);
    // Adds the amount to "PlayerStorage", forced, with its placement; false for an id already landed.
    bool LandFlight(int id);
    // Lands everything still written down; answers how many amounts.
    int SettleFlights();
    const std::vector<ResourceInFlight>& ResourcesInFlight() const { return _resourcesInFlight; }
    // Expires with the container (a save replaced while icons fly): an icon lands in it only while alive.
    std::weak_ptr<const void> Liveness() const { return _liveness; }

    Event<int, int, Cell> CellChanged;
    Event<> LineRemoveStarted;
    Event<> DistanceRewardAchieved;
    Event<> RewardDistanceUpdated;

private:
    const settings::MineMiniGameSettings& Settings() const;
    bool IsDeprecatedChunk(const std::optional<std::string>& name) const;
    int HeldPickaxes() const;

    IChunkSource* _dataSource = nullptr;
    // The source gave no more chunks (bad designer data, logged by it): not asked again until the next
    // opening.
    bool _sourceRanDry = false;
    GameSaveData* _save = nullptr;

    std::vector<bool> _wayUpLine;
    std::vector<Line> _lines;
    int _distance = 0;
    std::optional<std::string> _currentChunk;
    std::vector<std::string> _chunks;
    bool _isBackgroundToolMiningStarted = false;
    DateTime _startBackgroundToolMiningTime = DateTime::MinValue();
    int _rewardIndex = 0;
    int _rewardDistance = 0;
    std::optional<settings::MineMiniGameDistanceReward> _reward;
    std::vector<ResourceInFlight> _resourcesInFlight;
    std::shared_ptr<const void> _liveness = std::make_shared<int>(0);

    WF_SERIALIZABLE(Container, WF_FIELD(_wayUpLine), WF_FIELD(_lines), WF_FIELD(_distance),
                    WF_FIELD(_currentChunk), WF_FIELD(_chunks), WF_FIELD(_isBackgroundToolMiningStarted),
                    WF_FIELD(_startBackgroundToolMiningTime), WF_FIELD(_rewardIndex),
                    WF_FIELD(_rewardDistance), WF_FIELD(_reward), WF_FIELD(_resourcesInFlight))
};

}  // namespace MineMiniGame

}  // namespace wf::storage
