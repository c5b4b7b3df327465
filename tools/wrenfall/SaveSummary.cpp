/*
 * Turns a save into readable lines: place and levels, the bag, buildings and planted plots, other
 * storages, equipment and finished missions. One function builds the lines and returns them
 * without printing, so the text can be used apart from the log; the other fetches the registered
 * save and logs each line. Storage contents all pass through one helper, whose empty result means
 * that nothing is held, and each caller decides what to show then.
 */
#include "tools/wrenfall/SaveSummary.h"

#include <set>

#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"

#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::tools {
namespace {

// The storage id of the player's bag, used both to read the bag and to keep it out of the "stored
// in" lines.
constexpr const char* kBag = "PlayerStorage";

// "Wood 4, Stone 2", or empty when nothing is held.
std::string Contents(const std::map<settings::ResourceType, int>& resources) {
    std::string text;
    for (const auto& [type, count] : resources) {
        // Zero counts are skipped, so Wood 0 and Stone 2 give "Stone 2", and a map of zeros alone
        // reads the same as an empty one.
        if (count == 0) continue;
        if (!text.empty()) text += ", ";
        text += Format(CultureInfo::Invariant(), "{0} {1}", ser::NameOrNumber(type), count);
    }
    return text;
}

}  // namespace

// The plot ids only sort purchases into plots and buildings. A plot that is not purchased is not
// listed as planted, but its storage still shows up among the others if it holds something.
std::vector<std::string> DescribeWhatThePlayerHas(storage::GameSaveData& save,
                                                  const std::set<std::string>& farmPlots) {
    auto& core = storage::SaveGroup<storage::SaveCoreMembers>(save);
    auto& experience = storage::SaveGroup<storage::SaveExperienceMembers>(save);
    auto& location = storage::SaveGroup<storage::SaveLocationMembers>(save);
    auto& storages = storage::SaveGroup<storage::SaveStorageMembers>(save);
    auto& missions = storage::SaveGroup<storage::SaveMissionMembers>(save);

    std::vector<std::string> lines;
    lines.push_back(Format(CultureInfo::Invariant(),
                           "What the player has: on the island \"{0}\", player level {1} ({2} XP), {3} XP on "
                           "the island, money {4}",
                           location.CurrentLocation(), core.PlayerXPLevel(), experience.PlayerXP(),
                           experience.XP(), core.GetMoney()));
    const std::string bag = Contents(storages.GetResources(kBag));
    lines.push_back(Format(CultureInfo::Invariant(), "  the bag: {0} ({1} places)",
                           bag.empty() ? std::string("empty") : bag, storages.GetResourcesLimit(kBag)));
    // A building is a product bought with what its site was paid; the site's storage keeps that.
    const std::set<std::string>& built =
        storage::SaveGroup<storage::SaveProductMembers>(save).PurchasedProducts();
    const auto& all = storages.ResourceStorages();
    // A plot's planting purchase holds its price whoever paid it (a plot that starts planted is filled by
    // the game), so a plot says only that it is planted.
    std::string buildings;
    std::string planted;
    for (const std::string& id : built) {
        // Tested before the storage lookup, so a plot never gets a "paid" part.
        if (farmPlots.contains(id)) {
            planted += (planted.empty() ? "" : ", ") + id;
            continue;
        }
        // A purchased product may have no storage entry. It is then listed by id alone, as "Mill"
        // instead of "Mill (paid Wood 4)".
        const auto site = all.find(id);
        const std::string paid = site == all.end() ? std::string() : Contents(site->second.GetResources());
        buildings += (buildings.empty() ? "" : ", ") + id + (paid.empty() ? "" : " (paid " + paid + ")");
    }
    // With plots but no buildings this reads "buildings: none; farm plots planted: " and the ids.
    lines.push_back("  buildings: " + (buildings.empty() ? std::string("none") : buildings) +
                    (planted.empty() ? std::string() : "; farm plots planted: " + planted));
    for (const auto& [id, container] : all) {
        // The bag and the purchased products were told above, so skipping them keeps a storage
        // from appearing twice.
        if (id == kBag || built.contains(id)) continue;
        const std::string held = Contents(container.GetResources());
        if (!held.empty()) lines.push_back("  stored in " + id + ": " + held);
    }
    // Told only when the player owns equipment, so the summary of a save without any stays as it was.
    auto& inventory = storage::SaveGroup<storage::SaveInventoryMembers>(save);
    std::string owned;
    for (const auto& item : inventory.GetInventory()) {
        std::string worn;
        // Equipped entries refer to an item by its key, not its ID, so two items with the same ID
        // are told apart.
        for (const auto& [type, key] : inventory.GetEquippedItems())
            if (key == item->Key()) worn = ", worn as " + ser::NameOrNumber(type);
        owned += Format(CultureInfo::Invariant(), "{0}{1} ({2}, level {3}{4})", owned.empty() ? "" : ", ",
                        item->ID(), ser::NameOrNumber(item->Rarity()), item->Level(), worn);
    }
    if (!owned.empty()) lines.push_back("  equipment: " + owned);
    std::string done;
    // The names come from the records marked completed, while the number printed below is the
    // save's own count.
    for (const auto& [id, record] : missions.Missions())
        if (record.Completed()) done += (done.empty() ? "" : ", ") + id;
    lines.push_back(Format(CultureInfo::Invariant(), "  missions done: {0}{1}",
                           missions.CompletedMissionsCount(),
                           done.empty() ? std::string() : " (" + done + ")"));
    return lines;
}

void LogSaveSummary(const std::set<std::string>& farmPlots) {
    auto save = storage::RegisteredSave();
    // A run may end with no save registered; one line says so and nothing is described.
    if (!save) {
        Debug::Log("What the player has: the run ended without a save");
        return;
    }
    for (const std::string& line : DescribeWhatThePlayerHas(*save, farmPlots)) Debug::Log(line);
}

}  // namespace wf::tools
