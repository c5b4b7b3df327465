#pragma once
// A paid product's chance of an offer chest: a second after its receiver is full, a chest appears at this
// object with the settings' drop chance of the chest offer (percent; 100 always, 0 only on a draw of
// exactly 0). The chest comes from the level's offer items; a level without them gets none. Main thread
// only.

#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"

namespace wf::economy {

class ProductUnlockSpawnChest : public Component {
public:
    static constexpr const char* kPlacement = "product_unlock_spawn_chest";
    static constexpr float kDelay = 1.0f;

    // Whether a draw from 0 to 1 spawns a chest at the chance.
    static bool Spawns(float draw, int chance) { return draw <= float(chance) / 100.0f; }

    void Spawn();
    int Chance() const { return _chance; }
    // For objects set up in code; the game's comes from the settings.
    void SetChance(int percent) { _chance = percent; }
    void SetReceiver(LimitedResourceReceiver* receiver);

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine SpawnRoutine();

    Ref<LimitedResourceReceiver> _resourceReceiver;
    int _chance = 0;
    EventConnection _full;

public:
    WF_SERIALIZABLE(ProductUnlockSpawnChest, WF_FIELD(_resourceReceiver))
};

}  // namespace wf::economy
