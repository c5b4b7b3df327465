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

std::vector<Resource*> ResourceEnemyDropController::DropContents(Vector3 position,
                                                                 const std::string& placement) {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    if (!gameSettings) return {};
    const auto& chances = gameSettings->EnemyResourceSpawnChances();
    // The level's drop boost multiplies every chance but Money's while the game runs.
    std::optional<float> boost;
    if (session::GameplayData* gameplay = session::GameplayData::Instance()) boost = gameplay->Drop().Value();
    // The weighted pick draws from a generator seeded by the engine's source, so that runs repeat.
    Rng draw(Random::Range(0, std::numeric_limits<int>::max()));
    auto weight = [boost](const settings::ResourceSpawnChance& chance) { return chance.Chance(boost); };
    auto pick = lark::RandomElementByWeight(chances, draw, weight);
    if (!pick) {
        Debug::LogError("Enemy drop: the settings list no enemy resource chances");
        return {};
    }
    ResourceType type = pick->Type();
    // A shell picks its kind from the shell table.
    if (type == ResourceType::Shell) {
        auto shell = lark::RandomElementByWeight(gameSettings->ShellSpawnChances(), draw, weight);
        if (!shell) {
            Debug::LogError("Enemy drop: the settings list no shell chances");
            return {};
        }
        type = shell->Type();
    }
    int amount = 1;
    for (const settings::ResourceSpawnAmount& entry : gameSettings->EnemyDropSpawnAmounts())
        if (entry.GetResourceType() == type) {
            amount = entry.GetAmount();
            break;
        }
    // The health chance is drawn after the loot picks, from the same generator, so that the loot of a kill
    // does not depend on whether a health pick-up came with it.
    if (gameSettings->HeahthResourceSpawnChance() >= draw.Value())
        scene::FakeResource::Create(scene::FakeResourceType::Health, position);
    std::vector<Resource*> dropped =
        Resource::CreateSet(type, position, amount, ResourceBehaviourType::DontDestroy, placement);
    if (!dropped.empty()) ContentsDropped.Invoke(type, amount, placement);
    return dropped;
}

std::vector<scene::IBaseResource*> ResourceEnemyDropController::DropEquipment(Vector3 position,
                                                                              const std::string& placement) {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    if (!gameSettings) return {};
    std::vector<const settings::InventoryItemEconomyDescriptor*> droppable;
    for (const settings::InventoryItemEconomyDescriptor& descriptor : gameSettings->EquipmentDescriptors())
        if (descriptor.DropChance() > 0) droppable.push_back(&descriptor);
    Rng draw(Random::Range(0, std::numeric_limits<int>::max()));
    auto pick = lark::RandomElementByWeight(
        droppable, draw,
        [](const settings::InventoryItemEconomyDescriptor* item) { return item->DropChance(); });
    if (!pick) {
        Debug::LogError("Enemy drop: the settings list no equipment that drops");
        return {};
    }
    const std::string id = (*pick)->Id();
    OnEquipmentDropped.Invoke(id);
    auto* pickups = dynamic_cast<session::IEquipmentPickups*>(_equipmentPickups.Get());
    if (!pickups) {
        Debug::LogError("Enemy drop: no equipment pick-ups to drop " + id + " with");
        return {};
    }
    scene::IBaseResource* pickup =
        pickups->CreatePickup(id, position, placement, ResourceBehaviourType::Default);
    if (!pickup) return {};
    return {pickup};
}

std::vector<Resource*> ResourceEnemyDropController::DropEventContents(Vector3 /*position*/,
                                                                      settings::AIEnemyClass /*enemyClass*/,
                                                                      const std::string& /*placement*/) {
    return {};
}

void BossEnemyDropController::DropContents(Vector3 position,
                                           const std::vector<settings::ResourceSpawnAmount>& amounts,
                                           const std::string& placement) {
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

Routine BossEnemyDropController::DropRoutine(Vector3 position, std::vector<settings::ResourceSet> sets,
                                             std::string placement) {
    std::map<settings::ResourceType, int> totals;
    for (const settings::ResourceSet& set : sets) {
        totals[set.Type()] += set.Count();
        const Vector2 u = Random::InsideUnitCircle();
        const Vector3 at = position + Vector3((1 + u.x) / 4, 0, (1 + u.y) / 4);
        Resource::CreateSet(set.Type(), at, set.Count(), ResourceBehaviourType::DontDestroy, placement);
        if (scene::FeedbacksLibrary* feedbacks = scene::FeedbacksLibrary::Instance())
            feedbacks->ChestOpened()->Play();
        co_await WaitForSeconds{kDropInterval};
    }
    OnResourcesDropped.Invoke(totals);
}

}  // namespace wf::economy

WF_COMPONENT(wf::economy::ResourceEnemyDropController, "ResourceEnemyDropController");

WF_COMPONENT(wf::economy::BossEnemyDropController, "BossEnemyDropController");
