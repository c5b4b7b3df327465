/*
 * Each pick seeds a local generator from Random, gathers the candidates from the settings and lets
 * the weighted pick choose one. Resource drops work on tables copied earlier by Build, while
 * equipment picks read the settings afresh on each call. A pick that finds nothing, or a pick-up
 * that cannot be made, ends in an empty list and not an exception. The outcome of a resource drop
 * is also kept in _lastType and _lastAmount, which the controller template reads right after the
 * call to raise its event.
 */
#include "economy/drops/ResourceDropController.h"

#include <fstream>
#include <limits>

#include "app/lark/WeightedRandom.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/system/Log.h"
#include "session/gameplay/GameplayData.h"
#include "session/player/IEquipmentPickups.h"
#include "settings/GameSettings.h"
#include "settings/InventorySettings.h"

namespace wf::economy {

// Without game settings the shell table stays empty, yet the tables still count as built, so
// EnsureTables does not come back for them. A later shell pick then logs and drops nothing.
void WeightedResourceDrops::Build(const std::vector<settings::ResourceSpawnChance>& chances) {
    _chances = chances;
    _shellChances.clear();
    if (const settings::GameSettings* gameSettings = settings::GameSettings::Instance())
        _shellChances = gameSettings->ShellSpawnChances();
    _built = true;
}

// The first match wins: with entries Wood 3 and Wood 5, asking for Wood gives 3. A type that is
// not listed gives 1.
int WeightedResourceDrops::AmountOf(settings::ResourceType type,
                                    const std::vector<settings::ResourceSpawnAmount>& amounts) {
    for (const settings::ResourceSpawnAmount& entry : amounts)
        if (entry.GetResourceType() == type) return entry.GetAmount();
    return 1;
}

std::vector<Resource*> WeightedResourceDrops::Drop(Vector3 position, const std::string& placement,
                                                   const std::vector<settings::ResourceSpawnAmount>& amounts,
                                                   const std::string& owner,
                                                   const std::function<void(Rng&)>& beforeCreate) {
    // Cleared before any early return, so a failed drop cannot leave the previous drop's type and
    // amount behind.
    _lastType = settings::ResourceType::None;
    _lastAmount = 0;
    // The level's drop boost multiplies every chance but Money's while the game runs.
    std::optional<float> boost;
    if (session::GameplayData* gameplay = session::GameplayData::Instance()) boost = gameplay->Drop().Value();
    // The weighted pick draws from a generator seeded by the engine's source, so that runs repeat.
    Rng draw(Random::Range(0, std::numeric_limits<int>::max()));
    auto weight = [boost](const settings::ResourceSpawnChance& chance) { return chance.Chance(boost); };
    auto pick = lark::RandomElementByWeight(_chances, draw, weight);
    if (!pick) {
        Debug::LogError(owner + ": the settings list no resource chances; nothing dropped");
        return {};
    }
    settings::ResourceType type = pick->Type();
    const char* tablePlacement = Placement;
    // A shell picks its kind from the shell table.
    if (type == settings::ResourceType::Shell) {
        auto shell = lark::RandomElementByWeight(_shellChances, draw, weight);
        if (!shell) {
            Debug::LogError(owner + ": the settings list no shell chances; nothing dropped");
            return {};
        }
        // From here on the type is the shell's kind, so the amount is looked up under that kind
        // and not under Shell.
        type = shell->Type();
        tablePlacement = ShellPlacement;
    }
    const int amount = AmountOf(type, amounts);
    // Both failing picks have returned by now, so the callback runs only when there is an entry to
    // create.
    if (beforeCreate) beforeCreate(draw);
    std::vector<Resource*> dropped =
        Resource::CreateSet(type, position, amount, ResourceBehaviourType::DontDestroy, tablePlacement);
    // The caller's placement replaces the table's on every pick-up.
    for (Resource* pickup : dropped) pickup->SetPlacement(placement);
    // The controller raises ContentsDropped under this same condition, so the recorded values
    // belong to pick-ups that exist.
    if (!dropped.empty()) {
        _lastType = type;
        _lastAmount = amount;
    }
    return dropped;
}

std::vector<scene::IBaseResource*> WeightedResourceDrops::DropEquipment(
    Component* pickupsComponent, Vector3 position, const std::string& placement,
    const std::function<void(const std::string&)>& onPicked, const std::string& owner) {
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
        Debug::LogError(owner + ": the settings list no equipment that drops");
        return {};
    }
    const std::string id = (*pick)->Id();
    // The id is announced before the pick-up is attempted, so hearing it does not prove that a
    // pick-up was created.
    if (onPicked) onPicked(id);
    // The cast gives null both for a missing component and for one of another type, so one check
    // covers both.
    auto* pickups = dynamic_cast<session::IEquipmentPickups*>(pickupsComponent);
    if (!pickups) {
        Debug::LogError(owner + ": no equipment pick-ups to drop " + id + " with");
        return {};
    }
    scene::IBaseResource* pickup =
        pickups->CreatePickup(id, position, placement, ResourceBehaviourType::Default);
    // A null result becomes an empty list, so callers need not test the element.
    if (!pickup) return {};
    return {pickup};
}

std::map<float, int> WeightedResourceDrops::DropEquipmentSet(const std::filesystem::path& folder) {
    std::map<float, int> counts;
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    if (!gameSettings) {
        Debug::LogError("Equipment drop check: no designer settings");
        return counts;
    }
    std::vector<const settings::InventoryItemEconomyDescriptor*> droppable;
    for (const settings::InventoryItemEconomyDescriptor& descriptor : gameSettings->EquipmentDescriptors())
        if (descriptor.DropChance() > 0) droppable.push_back(&descriptor);
    if (droppable.empty()) {
        Debug::LogError("Equipment drop check: the settings list no equipment that drops");
        return counts;
    }
    const std::filesystem::path file = folder / DropSimulationFile;
    // Truncating replaces the result of an earlier run, and binary mode keeps the line ends as
    // plain newlines on every platform.
    std::ofstream csv(file, std::ios::binary | std::ios::trunc);
    if (!csv)
        Debug::LogError("Equipment drop check: cannot write " + file.string() + "; only the counts follow");
    // The invariant culture writes decimals with a point; a decimal comma would split a chance
    // into two columns.
    const CultureInfo& invariant = CultureInfo::Invariant();
    Rng draw(Random::Range(0, std::numeric_limits<int>::max()));
    auto weight = [](const settings::InventoryItemEconomyDescriptor* item) { return item->DropChance(); };
    for (int i = 0; i < DropSimulationCount; ++i) {
        auto pick = lark::RandomElementByWeight(droppable, draw, weight);
        if (!pick) continue;
        const settings::InventoryItemEconomyDescriptor& item = **pick;
        // Counts are keyed by chance and not by item: two items of chance 5 picked 30 and 40 times
        // give one entry of 70.
        ++counts[item.DropChance()];
        if (csv) csv << Format(invariant, "{0}, {1}, {2}", item.Id(), item.Tier(), item.DropChance()) << '\n';
    }
    if (csv) {
        // Lines may still wait in the stream's buffer, so flushing lets a late write failure show
        // in the state tested next.
        csv.flush();
        if (!csv) Debug::LogError("Equipment drop check: writing " + file.string() + " failed");
    }
    // The map is ordered by key, so the log runs from the rarest chance to the most common.
    for (const auto& [chance, count] : counts) Debug::Log(Format(invariant, "{0} {1}", chance, count));
    return counts;
}

}  // namespace wf::economy
