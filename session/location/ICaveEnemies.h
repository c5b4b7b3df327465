#pragma once
// What the level controller reads of a cave's or arena's own components for its dungeon bookkeeping. The
// caves implement these on their enemy set and their room generator; the controller finds them among its
// scene's components, so a level without them (an island, the hub) simply has none.

#include <functional>
#include <string>

namespace wf::scene {
class ResourceCollector;
}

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

// The state a hand-built cave keeps across the hero's deaths and visits: its enemies' health and the part
// of the hero's load dropped where the hero fell. The hero's death stores and drops, its set-up after a
// level start restores; in arenas every operation does nothing.
class ICaveState {
public:
    virtual ~ICaveState() = default;
    virtual void StoreHealthCondition() = 0;
    virtual void RestoreHealthCondition() = 0;
    // The share of the bag of the hero's collector.
    virtual void DropPlayerResources(scene::ResourceCollector& hero, const std::string& placement) = 0;
    virtual void RestorePlayerResources(const std::string& placement) = 0;
};

// The arena's log of everything dropped during the run, shown when the hero leaves through the exit.
class ILootLogger {
public:
    virtual ~ILootLogger() = default;
    // Shows the log (nothing when nothing dropped) and calls done once it is closed.
    virtual void ShowLootLog(std::function<void()> done) = 0;
};

}  // namespace wf::session
