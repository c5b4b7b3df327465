/*
 * Keeps the mine's shaft as a growing buffer of lines, addressed as column x and row y, and moves
 * it up by dropping the top line. Chunk names wait in a queue; a chunk's cells are rolled into
 * concrete contents and appended when the buffer runs short, which any cell read may trigger.
 * Breaking cells and removing lines drive the depth and the distance rewards. Regenerated pickaxes
 * and resources in flight are paid into the save, so they need one to be set. SetDataSource comes
 * first, since the shaft cannot grow without a source.
 */
#include "storage/save/MineMiniGameContainer.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <set>
#include <utility>

#include "app/lark/WeightedRandom.h"
#include "engine/core/Random.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"
#include "settings/GameSettings.h"
#include "storage/save/ResourcePairs.h"
#include "storage/save/ResourceStorageContainer.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::storage::MineMiniGame {

namespace {

// Up, down, right, left; rows grow downwards.
constexpr int kDrow[4] = {-1, 1, 0, 0};
// Paired by index with kDrow. CalculateCellSides lists its flags in the same order, so the three
// must change together.
constexpr int kDcol[4] = {0, 0, 1, -1};

bool IsOpen(CellType type) {
    return type == CellType::Empty || type == CellType::Room;
}

const settings::MineMiniGameSettings& DefaultSettings() {
    // Static, because Settings returns a reference that has to outlive the call.
    static const settings::MineMiniGameSettings settings;
    return settings;
}

// A uniform draw from min to max, both included.
int RangeInclusive(int min, int max) {
    // Equal or reversed bounds give min without using up a random draw.
    if (max <= min) return min;
    // The upper bound of Range is exclusive, hence the + 1: 2 to 4 is drawn as Range(2, 5).
    return Random::Range(min, max + 1);
}

// Walks from the end and swaps element i - 1 with a uniformly drawn index below i.
void Shuffle(std::vector<int>& list) {
    // The drawn index may be i - 1 itself, which leaves the element in place; without that, some
    // orders could not occur.
    for (int i = static_cast<int>(list.size()); i > 1; --i) std::swap(list[i - 1], list[Random::Range(0, i)]);
}

}  // namespace

Cell Cell::Empty() {
    Cell cell;
    cell.ResourceType = settings::ResourceType::None;
    return cell;
}

void ChunkContainer::SetEmptyGrid(int width, int height) {
    // The grid is indexed [column][row], the other way round from _lines. Negative sizes are
    // raised to 0, since converted to a vector's unsigned size they would become huge.
    _grid.assign(std::max(0, width), std::vector<Cell>(std::max(0, height)));
}

Container::Container() = default;
Container::~Container() = default;

const settings::MineMiniGameSettings& Container::Settings() const {
    // A source's own settings win over the game's, and the built-in defaults serve when neither is
    // there.
    if (_dataSource) return _dataSource->Settings();
    if (const auto* settings = settings::GameSettings::NullableInstance())
        return settings->GetMineMiniGameSettings();
    return DefaultSettings();
}

bool Container::IsDeprecatedChunk(const std::optional<std::string>& name) const {
    return name && !name->empty() && Settings().IsDeprecatedChunk(*name);
}

// ---- rewards ----

settings::MineMiniGameDistanceReward Container::GetCurrentReward() const {
    if (const auto* reward = Settings().GetDistanceReward(_rewardIndex)) return *reward;
    Debug::LogError("The mine mini-game's settings hold no depth reward");
    return {};
}

const settings::MineMiniGameDistanceReward& Container::Reward() {
    // A cached copy: whoever changes _rewardIndex must also refresh _reward, as
    // UpdateDistanceReward does.
    if (!_reward) _reward = GetCurrentReward();
    return *_reward;
}

void Container::UpdateDistanceReward() {
    // Passing a reward's distance counts as reaching it: in the first phase a break sets the reward
    // distance to its row + 1 and may jump over a short entry, which an exact match would then never
    // reach again. What was gained beyond an entry counts towards the next, so every entry is paid in
    // turn. An entry without a positive distance (bad designer data) is never reached.
    while (Reward().Distance() > 0 && _rewardDistance >= Reward().Distance()) {
        // A distance of 7 against an entry of 5 leaves 2 towards the next entry.
        _rewardDistance -= Reward().Distance();
        ++_rewardIndex;
        // Runs after the index has moved on but while _reward still holds the entry just reached;
        // swapping it with the next line would change what Reward() returns during the call.
        DistanceRewardAchieved();
        _reward = GetCurrentReward();
    }
    // Called even when no entry was reached, since the distance itself may have changed.
    RewardDistanceUpdated();
}

// ---- cells ----

std::vector<Container::Line>& Container::GetLines() {
    // Aims for one line more than Height, so that removing the top line still leaves Height lines.
    // A call appends at most one chunk, so after a short chunk it takes further calls to fill up.
    if (_lines.size() > static_cast<std::size_t>(Height)) return _lines;
    if (!_dataSource || _sourceRanDry) return _lines;
    if (_chunks.empty())
        for (std::string& name : _dataSource->GetNextChunks()) _chunks.push_back(std::move(name));
    if (_chunks.empty()) {
        // Remembered so that cell reads do not ask the source again each time; SetDataSource
        // clears it.
        _sourceRanDry = true;
        return _lines;
    }
    // Copied, because erasing the front element would leave a reference dangling.
    std::string name = _chunks.front();
    _chunks.erase(_chunks.begin());
    // Kept so that SetDataSource can tell whether an existing shaft was built from a chunk that is
    // now deprecated.
    _currentChunk = name;
    // A name the source has no chunk for is used up without adding lines; the next call tries the
    // following name.
    if (std::optional<ChunkContainer> chunk = _dataSource->GetChunk(name)) AddGrid(chunk->GetGrid());
    return _lines;
}

Cell Container::GetCell(int x, int y) {
    std::vector<Line>& lines = GetLines();
    // The limits are those of the buffer, not of Height, so lines already waiting further down can
    // be read too.
    if (y >= 0 && y < static_cast<int>(lines.size()) && x >= 0 && x < static_cast<int>(lines[y].size()))
        return lines[y][x];
    // Below a shaft that cannot grow (its designer chunks are missing) lies rock: nothing to dig or reach.
    Cell rock;
    rock.Type = CellType::Rock;
    return rock;
}

void Container::SetCell(int x, int y, const Cell& cell) {
    std::vector<Line>& lines = GetLines();
    if (y < 0 || y >= static_cast<int>(lines.size()) || x < 0 || x >= static_cast<int>(lines[y].size())) {
        Debug::LogError("The mine has no cell (" + std::to_string(x) + ", " + std::to_string(y) +
                        ") to change: the shaft ends above it");
        return;
    }
    lines[y][x] = cell;
    // Raised after the store, so a handler that reads the cell gets the new state.
    CellChanged(x, y, cell);
}

bool Container::IsEmpty(int x, int y) {
    return IsInRange(x, y) && GetCell(x, y).Type == CellType::Empty;
}

CellType Container::GetType(int x, int y) {
    return IsInRange(x, y) ? GetCell(x, y).Type : CellType::None;
}

bool Container::IsRock(int x, int y) {
    return IsInRange(x, y) && GetCell(x, y).Type == CellType::Rock;
}

bool Container::IsRoom(int x, int y) {
    // Has no IsInRange check, unlike IsRock; a position outside the buffer reads as rock and so
    // gives false.
    return GetCell(x, y).Type == CellType::Room;
}

bool Container::IsEmptyOrRoom(int x, int y) {
    return IsOpen(GetCell(x, y).Type);
}

// Breadth-first search from the cell through open neighbours until one in row 0 has a way up. The
// type of the starting cell is not tested: a solid cell next to a connected open one is available,
// which is what lets TrySelect target it.
bool Container::IsAvailable(int x, int y) {
    if (y == 0 && HasWayUp(x)) return true;
    std::deque<std::pair<int, int>> queue{{x, y}};
    std::set<std::pair<int, int>> visited{{x, y}};
    while (!queue.empty()) {
        const auto [cx, cy] = queue.front();
        queue.pop_front();
        for (int d = 0; d < 4; ++d) {
            const int nx = cx + kDcol[d];
            const int ny = cy + kDrow[d];
            // Positions are marked when first seen, even if they turn out blocked, so each is
            // examined once and the search ends.
            if (!visited.insert({nx, ny}).second) continue;
            if (!IsInRange(nx, ny) || !IsEmptyOrRoom(nx, ny)) continue;
            if (ny == 0 && HasWayUp(nx)) return true;
            queue.emplace_back(nx, ny);
        }
    }
    return false;
}

bool Container::HasWayDown() {
    for (int i = 0; i < Width; ++i)
        if (IsEmptyOrRoom(i, Height - 1) && IsAvailable(i, Height - 1)) return true;
    return false;
}

bool Container::HasContent(const Cell& cell) {
    // The content type alone is not enough: a Resource cell with type None, or a group cell
    // without a name, counts as having nothing.
    switch (cell.ContentType) {
        case CellContentType::Resource:
            return cell.ResourceType != settings::ResourceType::None;
        case CellContentType::Special:
            return cell.SpecialContentType != SpecialContentType::Empty;
        case CellContentType::ResourceGroup:
            return cell.ResourceGroup && !cell.ResourceGroup->empty();
        default:
            return false;
    }
}

bool Container::HasContent(int x, int y) {
    return HasContent(GetCell(x, y));
}

bool Container::HasContentToCollect(int x, int y) {
    // The openness check is needed besides IsAvailable, which also accepts solid cells.
    return IsInRange(x, y) && IsAvailable(x, y) && IsEmptyOrRoom(x, y) && HasContent(x, y);
}

void Container::CollectCell(int x, int y) {
    Cell cell = GetCell(x, y);
    // A cell that is still closed keeps its content, and an already emptied one returns without
    // raising CellChanged again.
    if (!IsOpen(cell.Type) || cell.ContentType == CellContentType::Empty) return;
    cell.ContentType = CellContentType::Empty;
    cell.ResourceType = settings::ResourceType::None;
    cell.ResourceGroup.reset();
    cell.SpecialContentType = SpecialContentType::Empty;
    SetCell(x, y, cell);
}

CellSideType Container::CalculateCellSides(int x, int y) {
    CellSideType sides;
    if (!IsInRange(x, y)) return sides;
    const Cell cell = GetCell(x, y);
    bool* flags[4] = {&sides.up, &sides.down, &sides.right, &sides.left};
    for (int d = 0; d < 4; ++d) {
        const int nx = x + kDcol[d];
        const int ny = y + kDrow[d];
        if (!IsInRange(nx, ny)) continue;
        // Neighbours join when both type and health match, so a damaged stone cell separates from
        // an undamaged one beside it.
        const Cell other = GetCell(nx, ny);
        *flags[d] = other.Type == cell.Type && other.Health == cell.Health;
    }
    return sides;
}

// ---- tools ----

bool Container::TrySelect(settings::ResourceType tool, int x, int y, std::vector<CellSelection>* cells) {
    // The list is optional; a caller may pass null and use the return value alone. Cells that
    // cannot be hit are listed too, with a false flag, and the result is true once a single cell
    // can be hit.
    if (cells) cells->clear();
    bool result = false;
    const auto add = [&](int cx, int cy, bool ok) {
        if (cells) cells->emplace_back(cx, cy, ok);
        result = result || ok;
    };
    if (IsInRange(x, y) && IsAvailable(x, y)) {
        if (tool == Drill) {
            // Covers the column from row 0, not from the chosen row. With rock in row 3 it lists
            // rows 0 to 2 as hit and row 3 as blocked, then stops.
            for (int r = 0; r < Height; ++r) {
                const bool rock = GetCell(x, r).Type == CellType::Rock;
                add(x, r, !rock);
                if (rock) break;
            }
        } else if (tool == Pickaxe) {
            const CellType type = GetCell(x, y).Type;
            // Open cells are refused as well as rock, as there is nothing left to break.
            add(x, y, type != CellType::Rock && !IsOpen(type));
        } else if (tool == Dynamite) {
            for (int j = 0; j < Width; ++j)
                for (int k = 0; k < Height; ++k) {
                    const float dx = static_cast<float>(x - j);
                    const float dy = static_cast<float>(y - k);
                    // A circle of radius 2 around the target: an offset of (1, 1) is 1.41 away and
                    // (2, 0) exactly 2, both inside; (2, 1) is 2.24 away and outside. That makes
                    // at most 13 cells.
                    if (std::sqrt(dx * dx + dy * dy) <= 2.0f) add(j, k, GetCell(j, k).Type != CellType::Rock);
                }
        }
    } else {
        // An unreachable target is still reported, as a single cell that cannot be hit.
        add(x, y, false);
    }
    return result;
}

void Container::ApplyDamage(settings::ResourceType tool, int x, int y, bool result) {
    if (!result) return;
    Cell cell = GetCell(x, y);
    bool broke = false;
    // The pickaxe takes one health per hit: a cell with 3 goes to 2, then 1, and the third hit
    // breaks it. Other tools break a cell at once, whatever its health.
    if (tool == Pickaxe && cell.Health - 1 > 0) {
        --cell.Health;
    } else {
        // A room stays a room and other types become Empty. The content is left in place for
        // CollectCell.
        cell.Type = cell.Type == CellType::Room ? CellType::Room : CellType::Empty;
        cell.Health = 0;
        broke = true;
    }
    SetCell(x, y, cell);
    // While the depth is at most 5, a break sets it from the row: breaking row 3 makes both
    // distances 4. Beyond that, breaks leave them alone and RemoveLine does the counting.
    if (broke && _distance <= 5) {
        _distance = y + 1;
        _rewardDistance = y + 1;
        UpdateDistanceReward();
    }
}

void Container::RemoveLine() {
    LineRemoveStarted();
    std::vector<bool> wayUp;
    // Worked out while the leaving line is still row 0, and stored after the loop, so that
    // _wayUpLine is not half replaced while IsAvailable runs. Cells that are open but cut off from
    // the top give no way up.
    for (int i = 0; i < Width; ++i) wayUp.push_back(IsEmptyOrRoom(i, 0) && IsAvailable(i, 0));
    _wayUpLine = std::move(wayUp);
    // Lets the buffer grow before the top line goes.
    GetLines();
    if (!_lines.empty()) _lines.erase(_lines.begin());
    ++_distance;
    ++_rewardDistance;
    UpdateDistanceReward();
}

// ---- opening ----

void Container::SetDataSource(IChunkSource* source) {
    _dataSource = source;
    _sourceRanDry = false;
    // Pays out flights left over from an earlier session. It comes before the null check, so they
    // are settled when the source is removed too.
    SettleFlights();
    if (!source) return;
    if (!_lines.empty() || !_chunks.empty()) {
        // An existing shaft built from a deprecated chunk is thrown away and restarted from one
        // fresh line, while the distances and the reward index stay. The way-up line goes with it,
        // or InitializeWayUp would keep the old one.
        if (IsDeprecatedChunk(_currentChunk)) {
            _wayUpLine.clear();
            _lines.clear();
            AddFirstLine();
        }
        source->ValidateChunks(_chunks);
    } else {
        AddFirstLine();
        for (std::string& name : source->FirstChunks()) _chunks.push_back(std::move(name));
        _reward = GetCurrentReward();
    }
    // Has to follow the filling of the queue: it may read row 0, and that read already takes a
    // chunk through GetLines.
    InitializeWayUp();
}

void Container::InitializeWayUp() {
    // An existing line is kept. Rebuilding it from row 0 alone would give a way up to open cells
    // that had no route to the top.
    if (!_wayUpLine.empty()) return;
    for (int i = 0; i < Width; ++i) _wayUpLine.push_back(IsEmptyOrRoom(i, 0));
}

// ---- the line buffer ----

void Container::AddGrid(const ChunkContainer::Grid& grid) {
    // Groups are placed on the whole chunk before cells are rolled one by one, because the
    // placement limits need the counts of full rows and columns.
    const ChunkContainer::Grid processed = ProcessChunk(grid);
    const settings::MineMiniGameSettings& settings = Settings();
    const std::size_t height = processed.empty() ? 0 : processed.front().size();
    // The window reads six columns: a narrower chunk (bad designer data) is walled up with rock instead
    // of breaking every read of the missing columns.
    Cell rock;
    rock.Type = CellType::Rock;
    rock.Health = Settings().GetCellHealth(CellType::Rock);
    if (height > 0 && processed.size() < static_cast<std::size_t>(Width))
        Debug::LogError("A mine chunk of " + std::to_string(processed.size()) +
                        " columns was appended; the missing columns are rock");
    // Turns the chunk's columns into lines. The first column sets the height: longer columns are
    // cut and shorter ones filled with default cells.
    for (std::size_t y = 0; y < height; ++y) {
        Line line;
        for (const auto& column : processed)
            line.push_back(ProcessCell(settings, y < column.size() ? column[y] : Cell()));
        while (line.size() < static_cast<std::size_t>(Width)) line.push_back(rock);
        _lines.push_back(std::move(line));
    }
}

void Container::AddLines(const std::vector<Line>& lines) {
    _lines.insert(_lines.end(), lines.begin(), lines.end());
}

void Container::AddLine(Line line) {
    _lines.push_back(std::move(line));
}

void Container::AddFirstLine() {
    _lines.emplace_back(Width, Cell());
}

ChunkContainer::Grid Container::ProcessChunk(const ChunkContainer::Grid& source) const {
    ChunkContainer::Grid grid = source;
    const settings::CellResourceGroupPlacementSettings& placement =
        Settings().CellResourceGroupPlacementSettings();
    std::vector<std::string> bag;
    for (const settings::CellResourceGroupPlacementEntry& entry : placement.Groups()) {
        const int n = RangeInclusive(entry.MinCount(), entry.MaxCount());
        // A group with a count of 2 goes into the bag twice, so each name in it stands for one
        // cell to fill.
        for (int i = 0; i < n; ++i) bag.push_back(entry.Name());
    }
    if (bag.empty()) return grid;

    const int width = static_cast<int>(grid.size());
    const int height = width == 0 ? 0 : static_cast<int>(grid.front().size());
    std::vector<std::vector<bool>> content(width, std::vector<bool>(height));
    std::vector<std::vector<bool>> mayTake(width, std::vector<bool>(height));
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height && y < static_cast<int>(grid[x].size()); ++y) {
            // Content set in the chunk counts towards the limits just like groups placed below.
            content[x][y] = HasContent(grid[x][y]);
            const CellType type = grid[x][y].Type;
            mayTake[x][y] = type == CellType::Empty || type == CellType::Ground || type == CellType::Stone;
        }
    std::vector<int> columns(width);
    std::vector<int> rows(height);
    for (int i = 0; i < width; ++i) columns[i] = i;
    for (int i = 0; i < height; ++i) rows[i] = i;
    // Shuffled orders keep the groups from gathering in the first columns and rows.
    Shuffle(columns);
    Shuffle(rows);

    for (int c : columns)
        for (int r : rows) {
            if (bag.empty()) return grid;
            if (content[c][r] || !mayTake[c][r]) continue;
            // Recounted for each candidate, since every placement changes the counts. With a row
            // limit of 2, a row already holding two contents is skipped.
            int inRow = 0;
            int inColumn = 0;
            for (int x = 0; x < width; ++x) inRow += content[x][r] ? 1 : 0;
            for (int y = 0; y < height; ++y) inColumn += content[c][y] ? 1 : 0;
            if (inRow >= placement.MaxNumberPerRow() || inColumn >= placement.MaxNumberPerColumn()) continue;
            // Drawn at random from what is left, so when the limits leave too few cells, chance
            // decides which groups go unplaced.
            const int pick = Random::Range(0, static_cast<int>(bag.size()));
            grid[c][r].ResourceGroup = bag[pick];
            grid[c][r].ContentType = CellContentType::ResourceGroup;
            bag.erase(bag.begin() + pick);
            content[c][r] = true;
        }
    return grid;
}

// Replaces a resource group by one concrete resource, drawn by weight, with a rolled count. A
// group that is unknown or has no resources leaves the cell without content.
Cell Container::ProcessCell(const settings::MineMiniGameSettings& settings, Cell cell) {
    if (cell.ContentType == CellContentType::ResourceGroup) {
        const settings::CellResourceGroup* group =
            cell.ResourceGroup ? settings.GetCellResourceGroup(*cell.ResourceGroup) : nullptr;
        if (group && !group->Resources().empty()) {
            // Seeded from the game's stream like the rest of the shaft's draws, so a seeded run digs the
            // same shaft.
            Rng random(Random::Range(0, std::numeric_limits<int>::max()));
            const auto entry = lark::RandomElementByWeight(group->Resources(), random,
                                                           &settings::CellResourceGroupEntry::Weight);
            cell.ContentType = CellContentType::Resource;
            cell.ResourceType = entry->Type();
            cell.Count = RangeInclusive(entry->CountMin(), entry->CountMax());
        } else {
            cell.ContentType = CellContentType::Empty;
            cell.ResourceType = settings::ResourceType::None;
            cell.Count = 0;
        }
    }
    // Done for every cell, so lines made from a chunk carry no group names.
    cell.ResourceGroup.reset();
    return cell;
}

// ---- pickaxe regeneration ----

void Container::StartBackgroundToolMining() {
    // A second start keeps the time already running.
    if (!_isBackgroundToolMiningStarted) ResetBackgroundToolMiningTime();
}

void Container::ResetBackgroundToolMiningTime() {
    _isBackgroundToolMiningStarted = true;
    _startBackgroundToolMiningTime = ResourceMineContainer::GameClockNow();
}

int Container::HeldPickaxes() const {
    if (!_save) return 0;
    return SaveGroup<SaveStorageMembers>(*_save).GetResource(std::string(ResourceStorageContainer::Placement),
                                                             Pickaxe);
}

void Container::UpdateToolRewards() {
    const DateTime now = ResourceMineContainer::GameClockNow();
    if (!_isBackgroundToolMiningStarted) {
        _isBackgroundToolMiningStarted = true;
        _startBackgroundToolMiningTime = now;
    }
    // Rounded down to whole minutes; a clock set back gives a negative value, which cannot lead to
    // a payout.
    const int minutes = static_cast<int>(
        std::floor(static_cast<float>((now - _startBackgroundToolMiningTime).TotalMinutes())));
    const int interval = Settings().PickaxeToolMineTimeInMinutes();
    // An interval of 0 switches regeneration off and avoids a division by zero. With an interval
    // of 60, 150 minutes give 2.
    int n = interval == 0 ? 0 : minutes / interval;
    if (n < 0) {
        n = 0;
    } else {
        // The limit caps the payout: with a limit of 5 and 4 held, 3 earned pickaxes become 1.
        const int room = Settings().PickaxeToolCountLimit() - HeldPickaxes();
        if (room < n) n = room;
    }
    // Moves on by the granted intervals instead of jumping to now, so the remainder counts on: 2
    // intervals of 60 out of 150 minutes leave 30 towards the next pickaxe.
    _startBackgroundToolMiningTime =
        _startBackgroundToolMiningTime.AddMinutes(static_cast<double>(n) * interval);
    if (n > 0 && _save)
        SaveGroup<SaveStorageMembers>(*_save).AddResource(std::string(ResourceStorageContainer::Placement),
                                                          Pickaxe, n, BackgroundMiningPlacement, true);
}

// ---- resources in flight ----

int Container::BeginFlight(const std::string& placement, settings::ResourceType type, int count) {
    int id = 1;
    // One above the highest id still listed: with 3 and 5 open the next is 6. Ids are unique among
    // open flights but can come back after landing.
    for (const ResourceInFlight& flight : _resourcesInFlight) id = std::max(id, flight._id + 1);
    _resourcesInFlight.push_back({id, placement, type, count});
    return id;
}

bool Container::LandFlight(int id) {
    // Without a save the amount stays written down for the next opening that has one.
    if (!_save) {
        Debug::LogError("The mine mini-game has no save to add the resources of a landed flight to");
        return false;
    }
    const auto it = std::find_if(_resourcesInFlight.begin(), _resourcesInFlight.end(),
                                 [id](const ResourceInFlight& flight) { return flight._id == id; });
    // An unknown or already landed id pays nothing, so landing twice is harmless to the totals.
    if (it == _resourcesInFlight.end()) return false;
    // Copied before erasing, which invalidates the iterator. Erasing before paying also means that
    // a nested call with the same id finds nothing to pay again.
    const ResourceInFlight flight = *it;
    _resourcesInFlight.erase(it);
    // A flight with a count of 0 or less is just removed, and still counts as landed.
    if (flight._count > 0)
        SaveGroup<SaveStorageMembers>(*_save).AddResource(std::string(ResourceStorageContainer::Placement),
                                                          flight._type, flight._count, flight._placement,
                                                          true);
    return true;
}

int Container::SettleFlights() {
    // Needed for the loop to end: without a save LandFlight removes nothing and the list would
    // stay non-empty.
    if (!_save) return 0;
    int landed = 0;
    while (!_resourcesInFlight.empty())
        if (LandFlight(_resourcesInFlight.front()._id)) ++landed;
    return landed;
}

}  // namespace wf::storage::MineMiniGame
