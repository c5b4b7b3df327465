#pragma once
// What the level controller reads of a cave's or arena's own components for its dungeon bookkeeping. The
// caves implement these on their enemy set and their room generator; the controller finds them among its
// scene's components, so a level without them (an island, the hub) simply has none.

namespace wf::session {

// The enemy set of a cave: its enemy spawn points and whether its boss still lives.
class ICaveEnemySet {
public:
    virtual ~ICaveEnemySet() = default;
    virtual int EnemySpawnPointCount() const = 0;
    virtual bool IsBossAlive() const = 0;
};

// The generator of an arena's room chain, which knows when the arena's boss has fallen.
class ICaveGenerator {
public:
    virtual ~ICaveGenerator() = default;
    virtual bool IsBossKilled() const = 0;
};

}  // namespace wf::session
