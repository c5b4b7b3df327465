#pragma once
// A developer component for a test scene, run by hand from the designer's tools and called by nothing in
// the game: it lays out pick-ups of every resource type the resource factory knows, of the fish, of some
// equipment and of every tool at its own position, lines them up on a grid for a look, tests the transfer
// flight of every resource type between two collectors, and clears everything again. Its resource, coin,
// fish and equipment pick-ups carry the placement "test" and DontDestroy | DontCollect, so they never hide
// or get picked up; the tools come from the tools' own creation, with its flags and placement.
//
// One spawn or transfer routine runs at a time: starting one stops the one running. Main thread only.

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Grid.h"
#include "engine/scene/Object.h"
#include "engine/scene/RefSerializer.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "settings/MissionTypes.h"
#include "settings/SettingsEnums.h"

namespace wf::devconsole {

class ResourceTestSpawner : public Component {
public:
    static constexpr std::string_view kPlacement = "test";
    static const std::vector<settings::ResourceType>& Fish();
    static const std::vector<std::string>& EquipmentIds();
    static const std::vector<settings::UpgradeType>& Tools();

    // One of every resource type the factory has and the spawned pick-ups lack, one every delay.
    void SpawnAll();
    // 20 Money as a set (at most five pick-ups), at once.
    void SpawnCoins();
    void SpawnFish();
    void SpawnSomeEquipment();
    void SpawnTools();
    // Flies one of every resource type the factory has from this object's collector to the target's;
    // nothing without a target.
    void TransferTest();
    // Puts the pick-ups under the grid, row by row along x, the grid length to a row.
    void FitToGrid();
    // Destroys every spawned pick-up's object (they do not go back to their factories).
    void DestroyResources();

    bool IsRunning() const { return _routine.IsRunning(); }
    // The spawned pick-ups still there, in spawn order.
    std::vector<Component*> Spawned() const;

    void SetDelay(float seconds) { _delay = seconds; }
    void SetTransferTarget(Transform* target) { _transferTarget.Reset(target); }
    void SetGrid(Grid* grid) { _grid.Reset(grid); }
    void SetGridLength(int length) { _gridLength = length; }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    void Restart(Routine routine);
    void Append(Component* pickup);
    bool HoldsResource(settings::ResourceType type) const;
    Routine SpawnAllRoutine();
    Routine SpawnFishRoutine();
    Routine SpawnSomeEquipmentRoutine();
    Routine SpawnToolsRoutine();
    Routine TransferTestRoutine();

    float _delay = 0.7f;
    Ref<Transform> _transferTarget;
    Ref<Grid> _grid;
    int _gridLength = 20;
    RoutineHandle _routine;
    std::vector<Ref<Component>> _resources;

public:
    WF_SERIALIZABLE(ResourceTestSpawner, WF_FIELD(_delay), WF_FIELD(_transferTarget), WF_FIELD(_grid),
                    WF_FIELD(_gridLength))
};

}  // namespace wf::devconsole
