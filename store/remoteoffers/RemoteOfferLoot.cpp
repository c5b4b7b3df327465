/*
 * Reads a remote offer's loot from server text and later settles which equipment the player gets.
 * FromJson fills the resource, guaranteed and various lists, dropping single entries it cannot use
 * while keeping the rest. ActualizeOfferEquipment then builds EquipmentRewards from the two
 * equipment lists, swapping various items the player already owns well enough and recording new
 * swaps in the save. It has to run after FromJson, which resets the loot, EquipmentRewards
 * included.
 */
#include "store/remoteoffers/RemoteOfferLoot.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

#include "engine/core/Random.h"
#include "engine/serialization/Enum.h"
#include "engine/serialization/JsonText.h"
#include "engine/system/Log.h"
#include "settings/GameSettings.h"
#include "settings/InventorySettings.h"
#include "storage/save/EquipmentHelper.h"
#include "storage/save/EquipmentItem.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SaveOfferMembers.h"

namespace wf::store {

namespace {

using nlohmann::json;

// The member of the object whose key matches the name without regard to case; null when none.
const json* Member(const json& object, std::string_view name) {
    // The first match wins when keys differ only in case. The result points into the object, so it
    // must not outlive it.
    for (auto it = object.begin(); it != object.end(); ++it)
        if (ser::EqualsIgnoreCase(it.key(), name)) return &*it;
    return nullptr;
}

// A value of the enumeration by its number or name, only when the game knows it.
template <class E>
std::optional<E> EnumValue(const json& value) {
    const auto& names = ser::EnumNames<E>();
    if (value.is_number_integer()) {
        const auto number = value.get<long long>();
        const auto candidate = static_cast<E>(number);
        // Casting back catches numbers the enumeration's type cannot hold. With a 32-bit type,
        // 4294967298 would turn into 2 and pass for a known value; the comparison with the
        // original number refuses it.
        if (static_cast<long long>(candidate) == number && names.NameOf(candidate)) return candidate;
        return std::nullopt;
    }
    if (value.is_string()) return names.Parse(value.get<std::string>());
    return std::nullopt;
}

std::string Text(const json& value) {
    return value.dump();
}

void ReadResources(const json& list, std::vector<OfferResourceReward>& out) {
    if (!list.is_array()) return;
    for (const json& entry : list) {
        // An entry that is no object is passed over without a log line, unlike an object with bad
        // values.
        if (!entry.is_object()) continue;
        const json* type = Member(entry, "ResourceType");
        const json* amount = Member(entry, "Amount");
        const std::optional<settings::ResourceType> resource =
            type ? EnumValue<settings::ResourceType>(*type) : std::nullopt;
        // Whole numbers from 0 to 2147483647 pass, so the narrowing to int below loses nothing. A
        // fraction such as 10.5 or a number in quotes is refused.
        const bool amountOk = amount && amount->is_number_integer() && amount->get<long long>() >= 0 &&
                              amount->get<long long>() <= std::numeric_limits<std::int32_t>::max();
        if (!resource || *resource == settings::ResourceType::None || !amountOk) {
            Debug::LogError("Remote offer loot: a resource reward the game does not know is left out: " +
                            Text(entry));
            continue;
        }
        out.emplace_back(*resource, static_cast<int>(amount->get<long long>()));
    }
}

void ReadEquipment(const json& list, std::vector<OfferEquipmentReward>& out,
                   const settings::GameSettings* settings) {
    if (!list.is_array()) return;
    for (const json& entry : list) {
        if (!entry.is_object()) continue;
        const json* id = Member(entry, "EquipmentId");
        const json* rarity = Member(entry, "Rarity");
        // A missing rarity means Common, but one that is present and unreadable gives no value,
        // and the item is dropped instead of being downgraded.
        std::optional<settings::ItemRarity> value =
            rarity ? EnumValue<settings::ItemRarity>(*rarity) : std::optional(settings::ItemRarity::Common);
        const bool known =
            id && id->is_string() && settings && settings->GetEquipmentDescriptor(id->get<std::string>());
        if (!known || !value) {
            Debug::LogError("Remote offer loot: an equipment reward the game does not know is left out: " +
                            Text(entry));
            continue;
        }
        out.emplace_back(id->get<std::string>(), *value);
    }
}

}  // namespace

bool RemoteOfferLoot::FromJson(std::string_view text, RemoteOfferLoot& loot,
                               const settings::GameSettings* settings) {
    // Cleared before parsing, so a loot object used again keeps nothing from its earlier content
    // when the text is bad.
    loot = RemoteOfferLoot();
    // The loot comes from the game server: parsed as all outside text is (depth and number limits).
    json document;
    try {
        document = ser::ParseJsonText<json>(text);
    } catch (const std::exception&) {
        // A parse failure becomes a JSON null, which then takes the same error path as an array or
        // a number.
        document = json();
    }
    if (!document.is_object()) {
        Debug::LogError("Remote offer loot is no JSON object.");
        return false;
    }
    if (const json* resources = Member(document, "Resources")) ReadResources(*resources, loot.Resources);
    if (const json* guaranteed = Member(document, "GuaranteedEquipment"))
        ReadEquipment(*guaranteed, loot.GuaranteedEquipment, settings);
    if (const json* various = Member(document, "VariousEquipment"))
        ReadEquipment(*various, loot.VariousEquipment, settings);
    // A "NoAds" that is not a boolean, such as 1, is ignored without a log line and the flag stays
    // false.
    if (const json* noAds = Member(document, "NoAds"); noAds && noAds->is_boolean())
        loot.NoAds = noAds->get<bool>();
    return true;
}

namespace {

storage::SaveInventoryMembers& Inventory(storage::GameSaveData& save) {
    return storage::SaveGroup<storage::SaveInventoryMembers>(save);
}

storage::SaveOfferMembers& Offers(storage::GameSaveData& save) {
    return storage::SaveGroup<storage::SaveOfferMembers>(save);
}

}  // namespace

void ActualizeOfferEquipment(const std::string& offerId, RemoteOfferLoot& loot, storage::GameSaveData& save,
                             const settings::GameSettings& settings, Rng& random) {
    // Ready means the counts match, so a loot without equipment (0 equals 0 + 0) also ends here
    // and the save is not touched.
    if (loot.IsEquipmentReady()) return;
    loot.EquipmentRewards = loot.GuaranteedEquipment;
    if (loot.VariousEquipment.empty()) return;
    auto& overrides = Offers(save).OffersEquipmentOverrides();
    bool changed = false;
    for (const OfferEquipmentReward& various : loot.VariousEquipment) {
        // Looked up again for each item because a swap made earlier in this loop may have added
        // the record. Two entries for the same id therefore end up with the same replacement.
        auto record = overrides.find(offerId);
        if (record != overrides.end()) {
            const auto& pairs = record->second.Overrides();
            const auto pair = std::find_if(pairs.begin(), pairs.end(), [&](const storage::StringOverride& p) {
                return p.OriginalString() == various.EquipmentId;
            });
            if (pair != pairs.end()) {
                // A remembered swap is used before the inventory is looked at, so it holds even
                // when the player no longer owns the original. The rarity comes from the loot, not
                // from the save.
                loot.EquipmentRewards.emplace_back(pair->NewString(), various.Rarity);
                continue;
            }
        }
        // The player may own several copies, so the highest rarity among them decides.
        std::optional<settings::ItemRarity> best;
        for (const auto& item : Inventory(save).GetInventory())
            if (item && item->ID() == various.EquipmentId && (!best || item->Rarity() > *best))
                best = item->Rarity();
        const settings::InventoryItemEconomyDescriptor* descriptor =
            settings.GetEquipmentDescriptor(various.EquipmentId);
        // For a Rare item, owning none or just a Common one keeps the item as it is; owning a Rare
        // or an Epic one goes on to the swap.
        if (!best || *best < various.Rarity || !descriptor) {
            loot.EquipmentRewards.push_back(various);
            continue;
        }
        std::vector<std::string> candidates;
        for (const auto& other :
             settings.GetEquipmentDescriptorsByType(settings.GetEquipmentType(various.EquipmentId)))
            if (other.Tier() == descriptor->Tier() && other.Id() != various.EquipmentId &&
                !storage::EquipmentHelper::IsForbiddenToDrop(other.Id()))
                candidates.push_back(other.Id());
        // With nothing to swap for, the player is offered the item again. This is not recorded, so
        // a later resolution can still find a replacement.
        if (candidates.empty()) {
            loot.EquipmentRewards.push_back(various);
            continue;
        }
        const std::string& chosen =
            candidates[static_cast<std::size_t>(random.Range(0, int(candidates.size())))];
        loot.EquipmentRewards.emplace_back(chosen, various.Rarity);
        overrides[offerId].Overrides().emplace_back(various.EquipmentId, chosen);
        changed = true;
    }
    // One write after the loop covers the new swaps together; reusing old ones writes nothing.
    if (changed) storage::SaveSafely();
}

}  // namespace wf::store
