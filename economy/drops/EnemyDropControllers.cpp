/*
 * Turns kills into pick-ups in two ways. Enemies and emitters supply their tables from the
 * settings by overriding the getters of a shared base, whose table draw does the rest; ordinary
 * enemies add a health roll to it. A boss uses no table: its amounts become fixed sets, which a
 * routine lays out over time before it raises the totals. The settings are looked up on each call,
 * not kept here.
 */
#include "economy/drops/EnemyDropControllers.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "app/lark/WeightedRandom.h"
#include "engine/core/Random.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "scene/resources/FakeResource.h"
#include "session/gameplay/GameplayData.h"
#include "session/player/IEquipmentPickups.h"
#include "settings/GameSettings.h"
#include "settings/InventorySettings.h"

namespace wf::economy {

namespace {
// The getters return references, so their empty fallbacks must outlive the call; a local vector
// would leave the caller with a dangling reference.
const std::vector<settings::ResourceSpawnChance> kNoChances;
const std::vector<settings::ResourceSpawnAmount> kNoAmounts;
}  // namespace

const std::vector<settings::ResourceSpawnChance>& ResourceEnemyDropController::Chances() const {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    return gameSettings ? gameSettings->EnemyResourceSpawnChances() : kNoChances;
}

const std::vector<settings::ResourceSpawnAmount>& ResourceEnemyDropController::ResourceSpawnAmounts() const {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    return gameSettings ? gameSettings->EnemyDropSpawnAmounts() : kNoAmounts;
}

std::vector<Resource*> ResourceEnemyDropController::DropContents(Vector3 position,
                                                                 const std::string& placement) {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    // Without settings the kill ends before anything is drawn and yields an empty list.
    if (!gameSettings) return {};
    // The health chance is drawn after the loot picks, from the same generator, so that the loot of a kill
    // does not depend on whether a health pick-up came with it; the pick-up itself comes first.
    const float healthChance = gameSettings->HeahthResourceSpawnChance();
    // The lambda returns nothing, so a health pick-up is not in the returned list, which holds the
    // loot only.
    return DropFromTable(position, placement, [healthChance, position](Rng& draw) {
        // A chance of 0.25 passes on a draw of 0.2 and fails on 0.3; a chance of 1 passes on every
        // draw up to and including 1.
        if (healthChance >= draw.Value())
            scene::FakeResource::Create(scene::FakeResourceType::Health, position);
    });
}

const std::vector<settings::ResourceSpawnChance>& ResourceEnemyEmitterDropController::Chances() const {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    return gameSettings ? gameSettings->EnemyResourceEmitterSpawnChances() : kNoChances;
}

const std::vector<settings::ResourceSpawnAmount>& ResourceEnemyEmitterDropController::ResourceSpawnAmounts()
    const {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    return gameSettings ? gameSettings->EnemyDropSpawnAmounts() : kNoAmounts;
}

void BossEnemyDropController::DropContents(Vector3 position,
                                           const std::vector<settings::ResourceSpawnAmount>& amounts,
                                           const std::string& placement) {
    // The amounts become plain numbers before the routine starts, so the pick-ups and the totals
    // rest on the same draw.
    std::vector<settings::ResourceSet> sets;
    for (const settings::ResourceSpawnAmount& amount : amounts)
        sets.emplace_back(amount.GetResourceType(), amount.GetAmount());
    DropContents(position, sets, placement);
}

void BossEnemyDropController::DropContents(Vector3 position, const std::vector<settings::ResourceSet>& sets,
                                           const std::string& placement) {
    if (!gameObject()->ActiveInHierarchy()) {
        Debug::LogError("Boss drop: the controller is inactive; nothing dropped");
        return;
    }
    StartRoutine(DropRoutine(position, sets, placement));
}

// The parameters are taken by value because the routine runs on after DropContents has returned,
// when the caller's list and string may be gone.
Routine BossEnemyDropController::DropRoutine(Vector3 position, std::vector<settings::ResourceSet> sets,
                                             std::string placement) {
    std::map<settings::ResourceType, int> totals;
    for (const settings::ResourceSet& set : sets) {
        // Sets of one type drop separately but share a total: Wood 3 and Wood 2 give Wood 5.
        totals[set.Type()] += set.Count();
        const Vector2 u = Random::InsideUnitCircle();
        // Each component of u lies between -1 and 1, so the offsets run from 0 to 0.5 on x and z:
        // u = (-1, 0) shifts the set by 0 and 0.25.
        const Vector3 at = position + Vector3((1 + u.x) / 4, 0, (1 + u.y) / 4);
        Resource::CreateSet(set.Type(), at, set.Count(), ResourceBehaviourType::DontDestroy, placement);
        if (scene::FeedbacksLibrary* feedbacks = scene::FeedbacksLibrary::Instance())
            feedbacks->ChestOpened()->Play();
        // The last set is followed by a wait too, so the totals come one interval after it; an
        // empty list raises them without waiting, as an empty map.
        co_await WaitForSeconds{kDropInterval};
    }
    OnResourcesDropped.Invoke(totals);
}

}  // namespace wf::economy

WF_COMPONENT(wf::economy::ResourceEnemyDropController, "ResourceEnemyDropController");

WF_COMPONENT(wf::economy::ResourceEnemyEmitterDropController, "ResourceEnemyEmitterDropController");

WF_COMPONENT(wf::economy::BossEnemyDropController, "BossEnemyDropController");
