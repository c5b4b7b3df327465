#pragma once
// The generator of an arena scene's room chain. When the level has loaded it lays the level out as a
// chain of copies of its chunk templates: the entering chunk, rooms with the dealer in the middle,
// corridors between them and the exit chunk with the boss room last. The chain follows a way (the side
// each chunk is left by) from the designer's room sets, drawn from a source seeded by the player's arena
// level index, so the same index always gives the same layout, the same waves and the same boss room.
// Afterwards it rebuilds the navigation mesh and fits the fog plane over the layout. It keeps every
// corridor's doors, which the room fights shut and open together, and whether the arena boss fell.

#include <map>
#include <vector>

#include "caves/CaveChunk.h"
#include "caves/DungeonDoor.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Random.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"
#include "session/location/ICaveEnemies.h"
#include "session/manager/GameSession.h"

namespace wf::caves {

class CaveGenerator : public Component, public session::ICaveGenerator {
public:
    // The fog plane reaches this far past the layout along x and z, and sits this far towards +z.
    static constexpr float kFogMargin = 48.0f;
    static constexpr float kFogShift = 12.0f;
    static constexpr float kFogScaleDivisor = 10.0f;

    // The save's hero-raid index in a special raid, else the arena level index; 0 without a save.
    static int GetArenaLevelIndex(EnemyLevelMode mode);
    // 1 in a special raid, else 5.
    static int GetRandomMultiplier(EnemyLevelMode mode);
    // The index times the multiplier, held to the int range.
    static int Seed(EnemyLevelMode mode, int index);
    static Rng CreateRandom(EnemyLevelMode mode) { return Rng(Seed(mode, GetArenaLevelIndex(mode))); }

    bool IsDoorsOpened() const { return _isDoorsOpened; }
    void SetIsDoorsOpened(bool value) { _isDoorsOpened = value; }
    bool IsBossKilled() const override { return _isBossKilled; }
    void SetIsBossKilled(bool value) { _isBossKilled = value; }
    Transform* FogOfWar() const { return _fogOfWar.Get(); }
    // The templates of a type, in their order in the chunk list; empty for a type without one.
    const std::vector<CaveChunk*>& GetChunks(CaveChunkType type) const;
    // Opens or shuts every corridor door, in the order they were placed.
    void ToggleDoors(bool open);
    void OnLevelLoaded(const session::GameSession::Parameters& parameters);
    // Lays the chain out for the mode from the arena level index (as the level-loaded handler does,
    // without the analytics event).
    void Generate(EnemyLevelMode mode, int index);

    // The chunks placed, in chain order.
    const std::vector<CaveChunk*>& Placed() const { return _placed; }
    const std::vector<Ref<DungeonDoor>>& Doors() const { return _doors; }

    // Designer data for a generator set up in code; the settings default to the game's.
    void SetChunks(std::vector<CaveChunk*> chunks);
    void SetFogOfWar(Transform* fog) { _fogOfWar.Reset(fog); }
    void SetSettings(const settings::GameSettings* settings) { _settings = settings; }
    void SetDoors(const std::vector<DungeonDoor*>& doors) { _doors.assign(doors.begin(), doors.end()); }

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    const settings::GameSettings* Settings() const;
    Routine SubscribeLevelLoaded();
    void FillChunkCollection();

    bool _isDoorsOpened = true;
    bool _isBossKilled = false;
    std::vector<Ref<CaveChunk>> _chunks;
    Ref<CaveChunk> _testChunk;
    Ref<Transform> _fogOfWar;
    std::map<CaveChunkType, std::vector<CaveChunk*>> _chunksByType;
    std::vector<Ref<DungeonDoor>> _doors;
    std::vector<CaveChunk*> _placed;
    const settings::GameSettings* _settings = nullptr;

public:
    WF_SERIALIZABLE(CaveGenerator, WF_FIELD(_chunks), WF_FIELD(_testChunk), WF_FIELD(_fogOfWar))
};

}  // namespace wf::caves
