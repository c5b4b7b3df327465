/*
 * Builds one chunk of a generated arena and fills its room. Create draws a template, copies it,
 * and Initialize shifts the copy so that its entry meets the given position, then sets up the
 * room's trigger with waves or a boss. The exits' poses drive the layout: the local one places
 * this chunk, the world one tells where the next may join. Template and enemies come from the same
 * random generator, so adding, dropping or reordering a draw changes everything drawn after it.
 */
#include "caves/CaveChunk.h"

#include <algorithm>
#include <string>

#include "caves/CaveRoomTrigger.h"
#include "caves/DungeonDoor.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"
#include "settings/GameSettings.h"

namespace wf::caves {

CaveChunkDirection Opposite(CaveChunkDirection direction) {
    switch (direction) {
        case CaveChunkDirection::Up:
            return CaveChunkDirection::Down;
        case CaveChunkDirection::Down:
            return CaveChunkDirection::Up;
        case CaveChunkDirection::Left:
            return CaveChunkDirection::Right;
        case CaveChunkDirection::Right:
            return CaveChunkDirection::Left;
    }
    // Reached only by a value outside the four directions, such as a bad cast.
    return CaveChunkDirection::Up;
}

// Each wave spends the whole budget afresh, and the last enemy may overshoot it. With a budget of
// 5 and draws costing 2, 2 and 3, the remainder goes 3, 1, -2 and the wave has three enemies. A
// budget of 0 or less gives empty waves, but still waveCount of them.
std::vector<EnemyWave> DrawWaves(Rng& random, int budget, int waveCount,
                                 const std::vector<settings::EnemyClassDescriptor>& classes) {
    std::vector<EnemyWave> waves;
    if (waveCount <= 0) return waves;
    if (waveCount > kMaxWaveCount) {
        Debug::LogError("An arena room fights " + std::to_string(kMaxWaveCount) + " waves at most: its " +
                        std::to_string(waveCount) + " are capped.");
        // Capped before the class check, so the empty waves made there are bounded too.
        waveCount = kMaxWaveCount;
    }
    const int count = static_cast<int>(classes.size());
    // Returns before any draw, since an empty list has no valid index; the room still gets its
    // number of waves.
    if (count == 0) {
        Debug::LogError("The arena has no enemy classes: its rooms get empty waves.");
        waves.resize(static_cast<std::size_t>(waveCount));
        return waves;
    }
    // A cost below 1 (remote configuration may write any value) would never use the budget up.
    if (std::any_of(classes.begin(), classes.end(),
                    [](const settings::EnemyClassDescriptor& c) { return c.Difficulty < 1; }))
        Debug::LogError("An arena enemy class costs less than 1: it counts as 1 in the waves.");
    // Gathered over all the waves so that the error is logged once per call, not once per wave.
    bool capped = false;
    for (int w = 0; w < waveCount; ++w) {
        EnemyWave wave;
        long long remaining = budget;
        while (remaining > 0) {
            // Tested before the draw, so a full wave takes no further random number. The break
            // ends this wave only; the next one starts with the full budget.
            if (static_cast<int>(wave.size()) == kMaxWaveSize) {
                capped = true;
                break;
            }
            const settings::EnemyClassDescriptor& drawn =
                classes[static_cast<std::size_t>(random.Next(0, count))];
            wave.push_back(drawn.Class);
            remaining -= std::max(1, drawn.Difficulty);
        }
        waves.push_back(std::move(wave));
    }
    if (capped)
        Debug::LogError("An arena wave stops at " + std::to_string(kMaxWaveSize) +
                        " enemies: the budget of " + std::to_string(budget) + " is capped.");
    return waves;
}

CaveChunk* CaveChunk::Create(Rng& random, const std::vector<CaveChunk*>& templates, Vector3 position,
                             CaveChunkDirection previousExit, Transform* parent, int difficulty,
                             int waveCount, const ChunkRoomRules& rules) {
    // Callers must be ready for null here; no random number has been used by then.
    if (templates.empty()) {
        Debug::LogError("The arena has no chunk template of a type its layout needs.");
        return nullptr;
    }
    const CaveChunk* source =
        templates[static_cast<std::size_t>(random.Next(0, static_cast<int>(templates.size())))];
    CaveChunk* chunk = Instantiate(source, parent);
    chunk->gameObject()->SetActive(true);
    chunk->Initialize(random, position, previousExit, difficulty, waveCount, rules);
    return chunk;
}

void CaveChunk::Initialize(Rng& random, Vector3 position, CaveChunkDirection previousExit, int difficulty,
                           int waveCount, const ChunkRoomRules& rules) {
    // Keeps the direction of travel, not the side entered: leaving the previous chunk by Right
    // means coming in through this one's Left exit.
    _entering = previousExit;
    _difficulty = difficulty;
    const CaveChunkDirection entry = Opposite(previousExit);
    std::optional<Vector3> offset = GetEnteringOffset(entry);
    if (!offset) {
        Debug::LogError(gameObject()->Name() + " has no " + ser::NameOrNumber(entry) +
                        " exit: it is placed by its origin.");
        offset = Vector3{};
    }
    // Puts the entry pose on position. With a Left pose at local (-10, 0, 0) the offset is (10, 0,
    // 0), so for position (20, 0, 0) the origin goes to (30, 0, 0) and the entry lies at (20, 0,
    // 0).
    GetTransform().SetPosition(position + *offset);
    SetupRoom(random, difficulty, waveCount, rules);
}

void CaveChunk::SetupRoom(Rng& random, int difficulty, int waveCount, const ChunkRoomRules& rules) {
    // A negative difficulty leaves the trigger as the template has it, the Exit chunk's boss setup
    // included.
    if (difficulty < 0) return;
    CaveRoomTrigger* trigger = gameObject()->GetComponentInChildren<CaveRoomTrigger>();
    if (!trigger) return;
    switch (_type) {
        case CaveChunkType::Room4x4:
        case CaveChunkType::Room6x4:
        case CaveChunkType::Room6x6: {
            if (!rules.settings) return;
            const int budget = rules.settings->GetChunkDifficulty(_type, difficulty);
            trigger->SetEnemies(DrawWaves(random, budget, waveCount, rules.settings->EnemyClasses()));
            break;
        }
        case CaveChunkType::Exit:
            if (rules.settings) trigger->SetSettings(rules.settings);
            // Companion classes go along only in a special raid with settings at hand; otherwise
            // the boss is set with no list at all, which differs from an empty one.
            if (rules.mode == EnemyLevelMode::SpecialRaid && rules.settings)
                trigger->SetBoss(rules.settings->ArenaBossCompanionClasses());
            else
                trigger->SetBoss(std::nullopt);
            break;
        default:
            break;
    }
}

// An exit without a pose counts as missing, so callers may use Pose unchecked. If a direction is
// listed twice, the first with a pose wins.
const CaveChunk::Exit* CaveChunk::FindExit(CaveChunkDirection direction) const {
    for (const Exit& exit : _exits)
        if (exit.Direction == direction && exit.Pose) return &exit;
    return nullptr;
}

std::optional<Vector3> CaveChunk::GetEnteringOffset(CaveChunkDirection direction) const {
    const Exit* exit = FindExit(direction);
    if (!exit) return std::nullopt;
    // The local position is relative to the pose's parent, so the offset fits when the pose sits
    // directly under an unrotated, unscaled chunk root.
    return -exit->Pose->LocalPosition();
}

std::optional<Vector3> CaveChunk::GetExitPosition(CaveChunkDirection direction) const {
    const Exit* exit = FindExit(direction);
    if (!exit) return std::nullopt;
    // A world position, so it is meaningful for joining the next chunk only after Initialize has
    // placed this one.
    return exit->Pose->Position();
}

Vector3 CaveChunk::SpawnPoint() const {
    // Without a spawn point set, the chunk's own origin serves.
    return _spawnPoint ? _spawnPoint->Position() : GetTransform().Position();
}

std::vector<DungeonDoor*> CaveChunk::GetDoors() const {
    return gameObject()->GetComponentsInChildren<DungeonDoor>();
}

}  // namespace wf::caves

WF_COMPONENT(wf::caves::CaveChunk, "CaveChunk");
