/*
 * Turns the designer's room sets into a chain of chunks in the scene, with one corridor between
 * each two chunks. Waking starts a routine that subscribes to the session's level-loaded event;
 * the handler looks up the level index in the save and passes it to the layout step. That step
 * groups the templates by type, seeds one random source, picks way, rooms and tiers, and attaches
 * each chunk where the last corridor ended. The navigation mesh and the fog plane come last
 * because they depend on the finished chain.
 */
#include "caves/CaveGenerator.h"

#include <algorithm>
#include <limits>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "services/analytics/AnalyticsHelper.h"
#include "session/location/Location.h"
#include "session/player/PlayerCharacter.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveWorldMembers.h"

namespace wf::caves {

namespace {

// The tier of a position: entry min(i, count - 1) of the list; -1 before the rooms. An empty list (remote
// configuration may write one) is logged and gives tier 1, so the rooms still fight and the exit keeps its
// boss room.
int TierAt(const std::vector<int>& tiers, int roomIndex) {
    if (roomIndex < 0) return -1;
    // This check has to come before the lookup: with no entries, count - 1 would be -1 and index
    // outside the list.
    if (tiers.empty()) {
        Debug::LogError("The arena's room difficulty list is empty: every room takes tier 1.");
        return 1;
    }
    // Positions past the end reuse the last entry: with {1, 2, 3}, position 1 gives 2 and position
    // 5 gives 3.
    return tiers[static_cast<std::size_t>(std::min(roomIndex, static_cast<int>(tiers.size()) - 1))];
}

// Bounds that only grow. Whoever creates a box must give it a real starting extent, since each
// point is merged with the corners already there.
struct Box {
    Vector3 min, max;
    void Encapsulate(Vector3 p) {
        min = Vector3{std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = Vector3{std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
};

// Handed out by reference for a type without templates, so it has to outlive the call; a local
// empty list would leave the caller with a dangling reference.
const std::vector<CaveChunk*> kNoChunks;

}  // namespace

int CaveGenerator::GetArenaLevelIndex(EnemyLevelMode mode) {
    auto world = storage::SaveGroup<storage::SaveWorldMembers>();
    if (!world) return 0;
    return mode == EnemyLevelMode::SpecialRaid ? world->SpecialArenaLevelIndex() : world->ArenaLevelIndex();
}

int CaveGenerator::GetRandomMultiplier(EnemyLevelMode mode) {
    return mode == EnemyLevelMode::SpecialRaid ? 1 : 5;
}

int CaveGenerator::Seed(EnemyLevelMode mode, int index) {
    // The product is formed in 64 bits, where no int index can overflow it, and then clamped: 1 <<
    // 30 times 5 is 5368709120 and becomes 2147483647.
    const long long seed = static_cast<long long>(index) * GetRandomMultiplier(mode);
    return static_cast<int>(
        std::clamp<long long>(seed, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The reference points into the type index, so it holds only until the next layout run clears and
// refills that index.
const std::vector<CaveChunk*>& CaveGenerator::GetChunks(CaveChunkType type) const {
    auto it = _chunksByType.find(type);
    return it == _chunksByType.end() ? kNoChunks : it->second;
}

void CaveGenerator::SetChunks(std::vector<CaveChunk*> chunks) {
    _chunks.clear();
    for (CaveChunk* chunk : chunks) _chunks.emplace_back(chunk);
}

const settings::GameSettings* CaveGenerator::Settings() const {
    return _settings ? _settings : settings::GameSettings::Instance();
}

void CaveGenerator::Awake() {
    StartRoutine(SubscribeLevelLoaded());
}

Routine CaveGenerator::SubscribeLevelLoaded() {
    // The level's play session may come into the scene after the level's objects woke.
    if (!session::GameSession::Instance())
        co_await WaitUntil{[] { return session::GameSession::Instance() != nullptr; }};
    // The callback may be called after the generator is gone, so it holds a Ref and tests it
    // before the call.
    Ref<CaveGenerator> self(this);
    session::GameSession::Instance()->SubscribeLevelLoaded(
        [self](const session::GameSession::Parameters& parameters) {
            if (self) self->OnLevelLoaded(parameters);
        });
}

void CaveGenerator::ToggleDoors(bool open) {
    for (const Ref<DungeonDoor>& door : _doors)
        if (door) door->Open(open);
    _isDoorsOpened = open;
    if (scene::FeedbacksLibrary* feedbacks = scene::FeedbacksLibrary::Instance())
        feedbacks->ToggleRaidDoors(open);
}

void CaveGenerator::OnLevelLoaded(const session::GameSession::Parameters& parameters) {
    const EnemyLevelMode mode = parameters.EnemyLevelMode;
    if (const session::Location* location = session::Location::Instance())
        services::AnalyticsHelper::RaidStarted(location->GetRaidDangeonContext(""));
    Generate(mode, GetArenaLevelIndex(mode));
}

void CaveGenerator::FillChunkCollection() {
    _chunksByType.clear();
    for (const Ref<CaveChunk>& chunk : _chunks)
        if (chunk) _chunksByType[chunk->Type()].push_back(chunk.Get());
}

void CaveGenerator::Generate(EnemyLevelMode mode, int index) {
    const settings::GameSettings* settings = Settings();
    if (!settings) {
        Debug::LogError("No designer settings: the arena is not laid out.");
        return;
    }
    FillChunkCollection();
    _placed.clear();
    _doors.clear();
    // Every draw of the run comes from this one source in a fixed order. Adding, removing or
    // moving a draw changes what a given index produces from there on.
    Rng random(Seed(mode, index));

    const std::vector<settings::ArenaRoomSet>& firstSets = settings->FirstArenaRoomSets();
    const std::vector<settings::ArenaRoomSet>& sets = settings->ArenaRoomSets();
    // Only the default mode has hand-set opening arenas: with one set in the list, index 0 uses it
    // and index 1 already draws.
    const bool first =
        mode == EnemyLevelMode::Default && index >= 0 && index < static_cast<int>(firstSets.size());
    std::vector<CaveChunkDirection> way;
    std::vector<CaveChunkType> rooms;
    if (first) {
        way = firstSets[static_cast<std::size_t>(index)]._way;
        rooms = firstSets[static_cast<std::size_t>(index)]._rooms;
    } else if (sets.empty()) {
        // Remote configuration may empty the list; an arena without a way is only its entering and exit.
        Debug::LogError("The arena has no room sets: it is laid out without rooms.");
    } else {
        const int count = static_cast<int>(sets.size());
        // Two separate draws, so the way of one set can be combined with the rooms of another.
        // Swapping the two lines would change the layouts.
        way = sets[static_cast<std::size_t>(random.Next(0, count))]._way;
        rooms = sets[static_cast<std::size_t>(random.Next(0, count))]._rooms;
    }
    const std::vector<int>& tiers =
        first ? settings->FirstArenaRoomDifficulty() : settings->ArenaRoomDifficulty();
    const int waveCount = std::max(1, settings->GetChunkWaveCount(mode));
    if (waveCount != settings->GetChunkWaveCount(mode))
        Debug::LogError("The arena's wave count is below 1: every room fights one wave.");
    const ChunkRoomRules rules{settings, mode};

    // The running state of the chain: where the next chunk is entered and the direction of travel
    // into it. The first chunk is entered at zero, heading Up.
    Vector3 point{};
    CaveChunkDirection previous = CaveChunkDirection::Up;
    const Vector3 origin = GetTransform().Position();
    Box box{origin - Vector3{0.5f, 0.5f, 0.5f}, origin + Vector3{0.5f, 0.5f, 0.5f}};
    bool broken = false;

    // Places one chunk and, unless it is the exit, the corridor behind it, then moves the point
    // and direction on for the next call. After a failed creation the remaining calls do nothing.
    auto place = [&](CaveChunkType type, CaveChunkDirection exit, int roomIndex) {
        if (broken) return;
        CaveChunk* chunk = CaveChunk::Create(random, GetChunks(type), point, previous, &GetTransform(),
                                             TierAt(tiers, roomIndex), waveCount, rules);
        if (!chunk) {
            broken = true;
            return;
        }
        _placed.push_back(chunk);
        box.Encapsulate(point);
        // The exit ends the chain, so its direction argument goes unused and no corridor follows.
        if (type == CaveChunkType::Exit) return;
        const std::optional<Vector3> exitPoint = chunk->GetExitPosition(exit);
        if (!exitPoint)
            Debug::LogError(chunk->gameObject()->Name() + " has no exit on the side its way leaves by.");
        // Without a pose on that side the chain continues from the chunk's own position instead of
        // stopping.
        point = exitPoint.value_or(chunk->GetTransform().Position());
        if (type == CaveChunkType::Entering) {
            if (session::Location* location = session::Location::Instance())
                if (session::PlayerCharacterSpawnPoint* spawn = location->GetPlayerCharacterSpawnPoint())
                    spawn->GetTransform().SetPosition(chunk->SpawnPoint());
        }
        const CaveChunkType corridorType = exit == CaveChunkDirection::Up || exit == CaveChunkDirection::Down
                                               ? CaveChunkType::VerticalCorridor
                                               : CaveChunkType::HorizontalCorridor;
        CaveChunk* corridor =
            CaveChunk::Create(random, GetChunks(corridorType), point, exit, &GetTransform(), -1, 1, rules);
        if (!corridor) {
            broken = true;
            return;
        }
        _placed.push_back(corridor);
        for (DungeonDoor* door : corridor->GetDoors()) _doors.emplace_back(door);
        previous = exit;
        point = corridor->GetExitPosition(exit).value_or(corridor->GetTransform().Position());
    };

    const int n = static_cast<int>(way.size());
    // An empty way skips the loop below, so the entering chunk is placed here and still gets a
    // corridor to the exit.
    if (n == 0) place(CaveChunkType::Entering, CaveChunkDirection::Up, -1);
    int room = 0;
    for (int k = 0; k < n; ++k) {
        CaveChunkType type;
        if (k == 0) {
            // Tested before the dealer: for a way of one, n / 2 is also 0 and the entering chunk
            // must win.
            type = CaveChunkType::Entering;
        } else if (k == n / 2) {
            type = CaveChunkType::Dealer;
        } else {
            type = CaveChunkType::Room4x4;
            // Only a special raid reads the room kinds. A list shorter than the way repeats its
            // last kind, and a kind other than the two wide ones leaves the room at 4x4.
            if (mode == EnemyLevelMode::SpecialRaid && !rooms.empty()) {
                const CaveChunkType kind =
                    rooms[static_cast<std::size_t>(std::min(room, static_cast<int>(rooms.size()) - 1))];
                if (kind == CaveChunkType::Room6x4 || kind == CaveChunkType::Room6x6) type = kind;
            }
            ++room;
        }
        // The tier position counts the dealer too, while the room counter above does not: in a way
        // of four, the room after the dealer has tier position 2 but room kind 1.
        place(type, way[static_cast<std::size_t>(k)], k - 1);
    }
    // Position 0 gives the exit the first tier of the list, whatever the length of the way.
    place(CaveChunkType::Exit, CaveChunkDirection::Up, 0);
    if (broken) Debug::LogError("The arena's layout stopped at a chunk type without a template.");

    if (session::Location* location = session::Location::Instance()) location->RebuildNavMesh();

    if (_fogOfWar) {
        // The margin widens x and z only. A box 15.5 wide in x becomes 63.5 and, after the
        // divisor, a scale of 6.35.
        const Vector3 size = box.max - box.min + Vector3{kFogMargin, 0, kFogMargin};
        const Vector3 centre = (box.min + box.max) * 0.5f + Vector3{0, 0, kFogShift};
        _fogOfWar->SetLocalScale(size / kFogScaleDivisor);
        _fogOfWar->SetPosition(centre);
    }
}

}  // namespace wf::caves

WF_COMPONENT(wf::caves::CaveGenerator, "CaveGenerator");
