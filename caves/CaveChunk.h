#pragma once
// One link of a generated arena's chain: a room, a corridor, the entering chunk, the dealer or the exit with
// its boss room. A chunk template carries its connection points (one pose per side it can be joined on); the
// cave generator places copies of the templates so that each one's entry pose lands on the previous
// chunk's exit point. Chunks are never rotated: their sides are read in world axes (Up +z, Right +x).
//
// Once placed, a chunk sets up its room: a room chunk draws its enemy waves from the difficulty budget of
// its tier, the exit chunk marks its room as the boss room. The draws come from the generator's seeded
// source, so they repeat with the layout.

#include <optional>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/Random.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"
#include "settings/ArenaSettings.h"
#include "settings/MissionTypes.h"

namespace wf::settings {
class GameSettings;
}

namespace wf::caves {

using settings::AIEnemyClass;
using settings::CaveChunkDirection;
using settings::CaveChunkType;
using settings::EnemyLevelMode;

class DungeonDoor;

using EnemyWave = std::vector<AIEnemyClass>;

// Up and Down swap, Left and Right swap.
CaveChunkDirection Opposite(CaveChunkDirection direction);

// The most classes one wave holds, and the most waves one room fights: the budget and the wave count come
// from designer or remote data, and a room must be drawn at once whatever they say.
inline constexpr int kMaxWaveSize = 50;
inline constexpr int kMaxWaveCount = 10;

// The waves of one room: waveCount waves, each drawn from the full budget, one class at a time until the
// costs drawn use it up (the last may overshoot). A class whose cost is below 1 counts as 1, so the
// drawing always ends; without classes the waves are empty. A wave stops at kMaxWaveSize classes and a
// room at kMaxWaveCount waves. Each of these is logged.
std::vector<EnemyWave> DrawWaves(Rng& random, int budget, int waveCount,
                                 const std::vector<settings::EnemyClassDescriptor>& classes);

// What a chunk reads to set up its room: the designer settings and the play session's enemy mode.
struct ChunkRoomRules {
    const settings::GameSettings* settings = nullptr;
    EnemyLevelMode mode = EnemyLevelMode::Default;
};

class CaveChunk : public Component {
public:
    struct Exit {
        CaveChunkDirection Direction = CaveChunkDirection::Up;
        Ref<Transform> Pose;

        WF_SERIALIZABLE(Exit, WF_FIELD(Direction), WF_FIELD(Pose))
    };

    // A copy of templates[random.Next(0, count)] under parent, placed and set up; null (logged) without
    // templates.
    static CaveChunk* Create(Rng& random, const std::vector<CaveChunk*>& templates, Vector3 position,
                             CaveChunkDirection previousExit, Transform* parent, int difficulty,
                             int waveCount, const ChunkRoomRules& rules);
    // Places the chunk with its entry pose (the side opposite previousExit) on position, then sets up its
    // room.
    void Initialize(Rng& random, Vector3 position, CaveChunkDirection previousExit, int difficulty,
                    int waveCount, const ChunkRoomRules& rules);

    CaveChunkType Type() const { return _type; }
    CaveChunkDirection Entering() const { return _entering; }
    // The tier the chunk was set up with (-1 for the entering chunk and the corridors).
    int Difficulty() const { return _difficulty; }
    // Minus the local position of the first exit pose of the side; none when the chunk has no such pose.
    std::optional<Vector3> GetEnteringOffset(CaveChunkDirection direction) const;
    // The world position of the first exit pose of the side; none when the chunk has no such pose.
    std::optional<Vector3> GetExitPosition(CaveChunkDirection direction) const;
    // Where the hero stands when this is the entering chunk: the spawn point, else the chunk itself.
    Vector3 SpawnPoint() const;
    // Every active door on the chunk or below it.
    std::vector<DungeonDoor*> GetDoors() const;

    // For templates set up in code.
    void Setup(CaveChunkType type, std::vector<Exit> exits, Transform* spawnPoint = nullptr) {
        _type = type;
        _exits = std::move(exits);
        _spawnPoint.Reset(spawnPoint);
    }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    void SetupRoom(Rng& random, int difficulty, int waveCount, const ChunkRoomRules& rules);
    const Exit* FindExit(CaveChunkDirection direction) const;

    CaveChunkType _type = CaveChunkType::Empty;
    std::vector<Exit> _exits;
    Ref<Transform> _spawnPoint;
    CaveChunkDirection _entering = CaveChunkDirection::Up;
    int _difficulty = -1;

public:
    WF_SERIALIZABLE(CaveChunk, WF_FIELD(_type), WF_FIELD(_exits), WF_FIELD(_spawnPoint))
};

}  // namespace wf::caves
