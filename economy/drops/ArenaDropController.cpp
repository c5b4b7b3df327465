/*
 * Plays out one arena chest as a routine: the glyph counts read at its start fix the reward, then
 * spheres, runes, dust and, while the save's tutorial flag is unset, a weapon with its ascension
 * price follow in that order. Each step adds what it dropped to a log, which the closing event
 * hands out with the equipment ids. The choice of the tutorial weapon and the reward simulation
 * are static and need no controller in a scene.
 */
#include "economy/drops/ArenaDropController.h"

#include <optional>

#include "economy/resources/Resource.h"
#include "economy/resources/ResourceExtensions.h"
#include "engine/core/Format.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"
#include "session/player/IEquipmentPickups.h"
#include "settings/ArenaSettings.h"
#include "settings/Boost.h"
#include "settings/GameSettings.h"
#include "settings/InventorySettings.h"
#include "settings/PlayerCharacterSettings.h"
#include "settings/RuneTypes.h"
#include "settings/ShopTypes.h"
#include "storage/save/EquipmentItem.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::economy {

using settings::ResourceType;

namespace {

// A weapon with an ability ranks above every other.
constexpr float kAbilityWeaponKey = 9999.0f;

// The tutorial's ranking of a common weapon: the ability key, else the additive value of its common-rarity
// attack-power boost; none ranks last.
std::optional<float> TutorialKey(const settings::GameSettings& gameSettings,
                                 const storage::EquipmentItem& item) {
    // The ability is checked first, so a weapon with one gets 9999 whatever its boosts are; an id
    // without a weapon descriptor goes on to the boosts.
    if (const settings::WeaponDescriptor* weapon = gameSettings.GetWeaponDescriptor(item.ID()))
        if (weapon->GetAbilityAttackType() != settings::AbilityAttackType::None) return kAbilityWeaponKey;
    // The first boost that is both Common and attack power decides; later ones are not looked at.
    if (const settings::InventoryItemEconomyDescriptor* descriptor =
            gameSettings.GetEquipmentDescriptor(item.ID()))
        for (const settings::RarityBoost& boost : descriptor->RarityBoosts())
            if (boost.Rarity() == settings::ItemRarity::Common &&
                boost.Boost().Stat() == settings::StatType::AttackPowerBonus)
                return boost.Boost().ValueToAdd();
    // An empty key is not the same as 0: the caller lets a 0 replace an item without a key, but
    // never the reverse.
    return std::nullopt;
}

}  // namespace

void ArenaDropController::DropChestContents(Vector3 position) {
    if (!gameObject()->ActiveInHierarchy()) {
        Debug::LogError("Arena drop: the controller is inactive; the chest drops nothing");
        return;
    }
    // The routine runs up to its first wait within this call, so the first sphere already lies
    // there on return.
    StartRoutine(ChestRoutine(position));
}

std::shared_ptr<storage::EquipmentItem> ArenaDropController::TryToGetWeaponForAscensionTutorial() {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>();
    // Null stands for no settings or no save as well as for no match; ChestRoutine answers all of
    // them with an item of the default weapon's id.
    if (!gameSettings || !inventory) return nullptr;
    std::shared_ptr<storage::EquipmentItem> best;
    std::optional<float> bestKey;
    for (const auto& item : inventory->GetInventory()) {
        if (!item || item->IsLegacy() || item->Rarity() != settings::ItemRarity::Common) continue;
        if (gameSettings->GetEquipmentType(item->ID()) != settings::EquipmentItemType::Weapon) continue;
        const std::optional<float> key = TutorialKey(*gameSettings, *item);
        // The first qualifying item is taken even without a key, so a save with only unranked
        // weapons still yields one. After that only a strictly greater key wins and ties keep the
        // earlier item: keys none, 5, 9, 9 end with the third.
        if (!best || (key && (!bestKey || *key > *bestKey))) {
            best = item;
            bestKey = key;
        }
    }
    return best;
}

Routine ArenaDropController::DistributedDrop(ResourceType type, Vector3 position, int amount) {
    Routine drop = Resource::CreateDistributedSet(type, position, amount, ResourceBehaviourType::DontDestroy,
                                                  Placement, DropInterval, MaxDistributedCount, {}, {});
    // Awaiting the set holds the caller's next step back until the set has finished.
    co_await std::move(drop);
}

Routine ArenaDropController::ChestRoutine(Vector3 position) {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    auto storages = storage::SaveGroup<storage::SaveStorageMembers>();
    if (!gameSettings || !storages) {
        Debug::LogError("Arena drop: no settings or save; the chest drops nothing");
        co_return;
    }
    // Both counts are read before the first wait and the same numbers are removed at the end, so
    // glyphs added while the chest is dropping stay in the storage.
    const int common = storages->GetResource(ArenaStorage, ResourceType::GlyphCommon);
    const int special = storages->GetResource(ArenaStorage, ResourceType::GlyphSpecial);
    const settings::ArenaReward reward = gameSettings->GetArenaReward(common, special);
    std::vector<std::string> equipment;
    ResourceLog resources;

    for (ResourceType sphere : reward.Spheres()) {
        // The loop variable is a copy, so the replacement reaches both the drop and the log and
        // leaves the reward unchanged.
        if (!ResourceExtensions::IsAscensionSphere(sphere)) sphere = ResourceType::OrbUncommon;
        Resource::CreateDrop(sphere, position, 1, ResourceBehaviourType::DontDestroy, Placement);
        resources[sphere] += 1;
        // The wait follows the last sphere too: with 4 spheres the first rune comes 0.4 s after
        // the first sphere.
        co_await WaitForSeconds{DropInterval};
    }
    const std::map<ResourceType, int> runes = settings::RuneTypes::GetRandomRunesSet(reward.RuneCount());
    // Walking the list, not the map, gives the drops the list's order. Runes of one type go out in
    // one call, so 3 runes split 2 and 1 take two intervals; a type without runes costs none.
    for (ResourceType rune : settings::RuneTypes::RunesList) {
        auto it = runes.find(rune);
        if (it == runes.end() || it->second <= 0) continue;
        Resource::CreateDrop(rune, position, it->second, ResourceBehaviourType::DontDestroy, Placement);
        resources[rune] += it->second;
        co_await WaitForSeconds{DropInterval};
    }
    // Without dust the log gets no entry for it, not one of 0.
    if (reward.DustCount() > 0) {
        Routine dust = DistributedDrop(ResourceType::OrbsShards, position, reward.DustCount());
        co_await std::move(dust);
        resources[ResourceType::OrbsShards] += reward.DustCount();
    }

    auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>();
    // A missing inventory skips only the weapon part; the glyphs are still removed and the event
    // still raised.
    if (inventory && !inventory->IsAscensionTutorialPrepared()) {
        const std::string& weaponId = gameSettings->DefaultArenaWeapon();
        // The field holds a plain Component, so the interface is found by a cast, which gives null
        // for a component that does not implement it.
        auto* pickups = dynamic_cast<session::IEquipmentPickups*>(_equipmentPickups.Get());
        if (pickups)
            pickups->CreatePickup(weaponId, position, Placement, ResourceBehaviourType::Default);
        else
            Debug::LogError("Arena drop: no equipment pick-ups to drop " + weaponId + " with");
        co_await NextFrame{};
        equipment.push_back(weaponId);
        // The price is that of the weapon to be ascended, which may differ from the one just
        // dropped. The fallback item serves here only to look the price up.
        std::shared_ptr<storage::EquipmentItem> weapon = TryToGetWeaponForAscensionTutorial();
        if (!weapon) weapon = std::make_shared<storage::EquipmentItem>(weaponId);
        if (const std::vector<settings::ResourcePrice>* price = gameSettings->GetAscensionPrice(*weapon))
            for (const settings::ResourcePrice& entry : *price) {
                if (entry.Amount() <= 0) continue;
                Routine drop = DistributedDrop(entry.Type(), position, entry.Amount());
                co_await std::move(drop);
                resources[entry.Type()] += entry.Amount();
            }
        // Set after the awaited drops, so a chest cut short among them gives the weapon part again
        // next time.
        inventory->SetIsAscensionTutorialPrepared(true);
    }

    // Only now, after every drop, do the glyphs go: a chest cut short keeps them.
    if (common > 0) storages->RemoveResource(ArenaStorage, ResourceType::GlyphCommon, common, Placement);
    if (special > 0) storages->RemoveResource(ArenaStorage, ResourceType::GlyphSpecial, special, Placement);
    // Raised after the removal, so a listener that reads the arena storage finds this chest's
    // glyphs gone.
    OnChestContentDropped.Invoke(equipment, resources);
}

ArenaDropController::ResourceLog ArenaDropController::DropArenaSet() {
    ResourceLog spheres;
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    if (!gameSettings) {
        Debug::LogError("Arena reward check: no designer settings");
        return spheres;
    }
    // Without the save's progress the spheres are plain weighted picks, so the check moves no save state.
    for (int i = 0; i < DropSimulationCount; ++i) {
        const settings::ArenaReward reward = gameSettings->GetArenaReward(0, 1, nullptr);
        for (ResourceType sphere : reward.Spheres()) ++spheres[sphere];
    }
    // A sphere type that was never drawn has no entry and therefore no line.
    for (const auto& [type, count] : spheres)
        Debug::Log(Format(CultureInfo::Invariant(), "{0} {1}", ser::NameOrNumber(type), count));
    return spheres;
}

}  // namespace wf::economy

WF_COMPONENT(wf::economy::ArenaDropController, "ArenaDropController");
