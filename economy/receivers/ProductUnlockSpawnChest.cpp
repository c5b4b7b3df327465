#include "economy/receivers/ProductUnlockSpawnChest.h"

#include "economy/pickups/IWorldOfferItems.h"
#include "engine/core/Random.h"
#include "engine/scene/ComponentRegistration.h"
#include "settings/GameSettings.h"

namespace wf::economy {

void ProductUnlockSpawnChest::Awake() {
    if (const settings::GameSettings* settings = settings::GameSettings::NullableInstance())
        _chance = settings->GetOfferDropChance(settings::OfferResourceType::Chest);
    SetReceiver(_resourceReceiver.Get());
}

void ProductUnlockSpawnChest::SetReceiver(LimitedResourceReceiver* receiver) {
    _resourceReceiver.Reset(receiver);
    _full.Disconnect();
    if (receiver) _full = receiver->Full.Connect([this] { Spawn(); });
}

void ProductUnlockSpawnChest::Spawn() {
    StartRoutine(SpawnRoutine());
}

namespace {

// The products' own draws, seeded from the engine's stream without drawing from it: a purchase leaves the
// random drops of everything else as they were, and a run that repeats its inputs repeats its chests.
Rng& ChestRandom() {
    static Rng random = [] {
        const Rng::State state = Random::GetState();
        return Rng(int(state.s1 ^ state.s2 ^ 0x5bd1e995u));
    }();
    return random;
}

}  // namespace

Routine ProductUnlockSpawnChest::SpawnRoutine() {
    co_await WaitForSeconds{kDelay};
    if (!Spawns(ChestRandom().Value(), _chance)) co_return;
    if (IWorldOfferItems* offers = IWorldOfferItems::Find())
        offers->CreateOffer(settings::OfferResourceType::Chest, settings::UpgradeType::None,
                            GetTransform().Position(), kPlacement);
}

}  // namespace wf::economy

WF_COMPONENT(wf::economy::ProductUnlockSpawnChest, "ProductUnlockSpawnChest");
