/*
 * Holds the amounts of a storage, works out how much more fits, and reads and writes storages for
 * the save. AddResource, RemoveResource and ConvertResource each compute a delta and pass it to
 * ChangeResource, which updates the amount, the running total and the collected set before it
 * raises ResourceUpdated. In the player's storage, currency changes go to the save's currency list
 * instead, and zero-place and fossil types stay out of the total. Kind questions are answered from
 * bitsets built once from the type lists. Loading takes the stored total as it is;
 * RecalculateResources brings it back in line with the amounts.
 */
#include "storage/save/ResourceStorageContainer.h"

#include <algorithm>
#include <bitset>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "app/lark/NumericExtensions.h"
#include "app/save/NimboGameSaveData.h"
#include "engine/serialization/Serializer.h"
#include "engine/system/Log.h"
#include "storage/save/ResourceStoragePlaySession.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveProductMembers.h"

namespace wf::storage {

namespace {

using enum ResourceType;

constexpr std::string_view kRecalculatePlacement = "recalculate_resources";

// The four ranges give 56 + 60 + 1 + 16 = 133 entries, the number reserved. They are appended in
// this order and not by value, so 108 comes after 281; callers that index the list depend on that.
std::vector<ResourceType> MakeFossils() {
    std::vector<ResourceType> fossils;
    fossils.reserve(133);
    auto range = [&fossils](int first, int last) {
        for (int value = first; value <= last; ++value) fossils.push_back(static_cast<ResourceType>(value));
    };
    range(52, 107);   // FossilArmor1 .. FossilColumn4
    range(222, 281);  // FossilShell1 .. FossilCow4
    range(108, 108);  // FossilCommon
    range(298, 313);  // FossilBamboo1 .. FossilSugarcane4
    return fossils;
}

// Resource type values are small; one bit per value answers the kind questions without a search.
constexpr std::size_t kKindBits = 1024;

// Stored numbers are cast to ResourceType unchecked, so a value may be negative or far above the
// known ones. The sign is tested first because a negative value cast to size_t would become huge.
bool InKindRange(ResourceType type) {
    auto value = static_cast<std::int32_t>(type);
    return value >= 0 && static_cast<std::size_t>(value) < kKindBits;
}

// Sets the union of the lists, so a type named in two of them does no harm. A listed type with a
// value of 1024 or more would be left out here and then answer false to its kind question.
std::bitset<kKindBits> MakeBits(std::initializer_list<const std::vector<ResourceType>*> lists) {
    std::bitset<kKindBits> bits;
    for (const auto* list : lists)
        for (ResourceType type : *list)
            if (InKindRange(type)) bits.set(static_cast<std::size_t>(type));
    return bits;
}

// Fossils are merged in here although ZeroPlaceResourceTypes does not list them. That is why every
// fossil also counts as a zero-place type.
const std::bitset<kKindBits>& ZeroPlaceBits() {
    static const std::bitset<kKindBits> bits = MakeBits({&ResourceStorageContainer::ZeroPlaceResourceTypes(),
                                                         &ResourceStorageContainer::FossilResourceTypes()});
    return bits;
}

const std::bitset<kKindBits>& FossilBits() {
    static const std::bitset<kKindBits> bits = MakeBits({&ResourceStorageContainer::FossilResourceTypes()});
    return bits;
}

// The range test must come first: bitset::test throws std::out_of_range for a position past the
// end, while a type such as 5000 should just be of no kind.
bool HasBit(const std::bitset<kKindBits>& bits, ResourceType type) {
    return InKindRange(type) && bits.test(static_cast<std::size_t>(type));
}

// The save whose currency list holds the player's currencies; logs when there is none.
app::NimboGameSaveData* CurrencySave(ResourceType type) {
    auto save = SaveGroup<app::NimboGameSaveData>();
    if (!save)
        Debug::LogError("ResourceStorageContainer: no player save holds the currency " +
                        std::to_string(static_cast<int>(type)) + "; the change is skipped.");
    return save.get();
}

// A resource type from a stored name or number; none (logged) for a name this build does not know.
std::optional<ResourceType> ParseStoredType(std::string_view text) {
    // Names are tried before numbers. A number is accepted only when it uses up the whole text:
    // "52" gives type 52, "52x" is logged and skipped. The number is not compared with the known
    // types, so a value without a name is kept.
    if (auto named = ser::EnumNames<ResourceType>().Parse(text)) return named;
    std::int32_t number = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec == std::errc() && end == text.data() + text.size() && !text.empty())
        return static_cast<ResourceType>(number);
    Debug::LogError("ResourceStorageContainer: unknown resource type '" + std::string(text) +
                    "' in a stored storage; the entry is skipped.");
    return std::nullopt;
}

// Elements of a stored set may be names or plain numbers. Only text can fail softly with nullopt;
// any other kind is left to the serializer's own enum reading.
std::optional<ResourceType> ReadStoredType(const ser::Reader& reader) {
    if (reader.Kind() == ser::ValueKind::String) return ParseStoredType(reader.GetString());
    ResourceType type{};
    ser::Read(reader, type);
    return type;
}

}  // namespace

// ---- converters of the members ----

void ResourceAmountsConverter::Write(ser::Writer& writer, const std::map<ResourceType, int>& amounts) {
    ser::Write(writer, amounts);
}

// The amounts are collected in a new map and moved over at the end, so an exception half way
// leaves the old ones in place, and a null value gives an empty map. Amounts are taken unchecked,
// negative ones included. The total is a separate member, so skipping an entry here does not lower
// it.
void ResourceAmountsConverter::Read(const ser::Reader& reader, std::map<ResourceType, int>& amounts) {
    std::map<ResourceType, int> fresh;
    if (!reader.IsNull()) {
        reader.ForEachMember([&fresh](std::string_view key, const ser::Reader& value) {
            auto type = ParseStoredType(key);
            if (!type) return;
            int amount = 0;
            ser::Read(value, amount);
            // Assignment lets the later entry win when two keys mean the same type, for example
            // its name and its number.
            fresh[*type] = amount;
        });
    }
    amounts = std::move(fresh);
}

void ResourceTypeSetConverter::Write(ser::Writer& writer, const std::set<ResourceType>& types) {
    ser::Write(writer, types);
}

// Replaces the old set as a whole, as the amounts' reader does; a type listed twice, by name or by
// number, ends up in the set once.
void ResourceTypeSetConverter::Read(const ser::Reader& reader, std::set<ResourceType>& types) {
    std::set<ResourceType> fresh;
    if (!reader.IsNull()) {
        reader.ForEachElement([&fresh](std::size_t, const ser::Reader& element) {
            if (auto type = ReadStoredType(element)) fresh.insert(*type);
        });
    }
    types = std::move(fresh);
}

// ---- kinds ----

const std::vector<ResourceType>& ResourceStorageContainer::FossilResourceTypes() {
    static const std::vector<ResourceType> fossils = MakeFossils();
    return fossils;
}

// Fossils are not repeated here. A type added to this list stops counting in the player's storage,
// but totals already saved still include it until they are summed again.
const std::vector<ResourceType>& ResourceStorageContainer::ZeroPlaceResourceTypes() {
    static const std::vector<ResourceType> types = {
        Map,
        PortalStoneRed,
        PortalStoneGreen,
        PortalStoneBlue,
        OrbUncommon,
        OrbRare,
        OrbEpic,
        OrbLegend,
        RuneHelmet,
        RuneArmor,
        RuneShield,
        RuneCape,
        RuneArtifact,
        RuneWeaponAxe,
        RuneWeaponSword,
        RuneWeaponArrow,
        GlyphCommon,
        GlyphSpecial,
        OrbsShards,
        HealthPotion,
        Token,
        SpecialMapPart,
        SpecialMap,
        KtulhuCoin,
        MineMiniGameToolDrill,
        MineMiniGameToolPickaxe,
        MineMiniGameToolDynamite,
        Diamond,
        Fish2,
        Fish3,
        GoldBar,
        HalloweenHat,
        WonderBauble,
        Wonderwood,
        StoneCandy,
        Caramel,
        MagicBean,
    };
    return types;
}

// Looks at the type alone. Whether the amount really lives in the save depends on the storage too,
// which UseSystemCurrency checks before it dereferences this result.
std::optional<Currency> ResourceStorageContainer::CurrencyOf(ResourceType type) {
    switch (type) {
        case Money:
            return Currency::Money;
        case Ticket:
            return Currency::Ticket;
        case Gold:
            return Currency::Gold;
        case Scroll:
            return Currency::Scroll;
        default:
            return std::nullopt;
    }
}

// There is no default case, so compilers can warn about an enumerator that is not handled; a value
// cast from outside the enumeration drops through to nullopt.
std::optional<ResourceType> ResourceStorageContainer::ResourceOf(Currency currency) {
    switch (currency) {
        case Currency::Money:
            return Money;
        case Currency::Ticket:
            return Ticket;
        case Currency::Gold:
            return Gold;
        case Currency::Scroll:
            return Scroll;
    }
    return std::nullopt;
}

bool ResourceStorageContainer::IsCurrency(ResourceType type) {
    return CurrencyOf(type).has_value();
}
bool ResourceStorageContainer::IsZeroPlaceResource(ResourceType type) {
    return HasBit(ZeroPlaceBits(), type);
}
bool ResourceStorageContainer::IsFossil(ResourceType type) {
    return HasBit(FossilBits(), type);
}

// ---- state ----

ResourceStorageContainer::ResourceStorageContainer(const ResourceStorageContainer& other)
    : _resources(other._resources),
      _uniqueCollectedResources(other._uniqueCollectedResources),
      _resourcesTotal(other._resourcesTotal),
      _resourcesLimit(other._resourcesLimit),
      _isPlayerStorage(other._isPlayerStorage) {}

// The target keeps its own handlers and none of them is called for the new values. The copy
// constructor and this operator list the members by hand, so a new data member has to be added to
// both.
ResourceStorageContainer& ResourceStorageContainer::operator=(const ResourceStorageContainer& other) {
    if (this != &other) {
        _resources = other._resources;
        _uniqueCollectedResources = other._uniqueCollectedResources;
        _resourcesTotal = other._resourcesTotal;
        _resourcesLimit = other._resourcesLimit;
        _isPlayerStorage = other._isPlayerStorage;
    }
    return *this;
}

// An entry with amount 0 is enough to make a storage non-empty. The player flag is not looked at,
// so an untouched player storage counts as empty as well.
bool ResourceStorageContainer::IsEmpty() const {
    return _resources.empty() && _uniqueCollectedResources.empty() && _resourcesTotal == 0 &&
           _resourcesLimit == NoLimit;
}

// Lowering the limit below the current total takes nothing away; it only leaves no room for
// further unforced adds.
void ResourceStorageContainer::SetResourcesLimit(int value) {
    _resourcesLimit = value;
    StorageLimitUpdated(value);
}

// Types whose amount has dropped to 0 are included, while the player's currencies normally are
// not, since they have no entry here. The result is a copy, so a caller can change the storage
// while walking it.
std::vector<ResourceType> ResourceStorageContainer::GetResourceTypes() const {
    std::vector<ResourceType> types;
    types.reserve(_resources.size());
    for (const auto& [type, amount] : _resources) types.push_back(type);
    return types;
}

int ResourceStorageContainer::GetResource(ResourceType type) const {
    if (UseSystemCurrency(type)) {
        auto save = SaveGroup<app::NimboGameSaveData>();
        // Without a loaded save a currency reads as 0 and nothing is logged, unlike a change to
        // it.
        return save ? save->GetCurrency(static_cast<int>(*CurrencyOf(type))) : 0;
    }
    // Uses find and not operator[], because a mere read must not create an entry: that would make
    // IsEmpty false and get the storage written to the save.
    auto it = _resources.find(type);
    return it == _resources.end() ? 0 : it->second;
}

int ResourceStorageContainer::GetAvailablePlace(ResourceType type) const {
    if (!TakesPlace(type)) return NoLimit;
    // The subtraction is done in 64 bits because a negative total from a stored file would
    // overflow an int: INT_MAX - (-4) does not fit. The clamp brings that back to NoLimit, and
    // turns a limit of 10 with a total of 13 into 0 instead of -3.
    std::int64_t place = std::int64_t{_resourcesLimit} - _resourcesTotal;
    return static_cast<int>(std::clamp<std::int64_t>(place, 0, NoLimit));
}

int ResourceStorageContainer::AddResource(ResourceType type, int count, const std::string& placement,
                                          bool force) {
    // With a limit of 10 and a total of 8, a count of 5 adds min(5, 2) = 2; with force it adds 5
    // and the total becomes 13. When nothing fits, the delta is 0 and ChangeResource returns
    // without an event.
    int added = force ? std::max(count, 0) : (count < 0 ? 0 : std::min(count, GetAvailablePlace(type)));
    ChangeResource(type, added, placement);
    return added;
}

void ResourceStorageContainer::RemoveResource(ResourceType type, int count, const std::string& placement) {
    // Without this return a count of -3 would give -min(held, -3) = 3 and so add to the storage.
    if (count < 0) return;
    // A negative amount (only a hand-edited or old file holds one) is not "held": removing never adds.
    int held = std::max(GetResource(type), 0);
    ChangeResource(type, -std::min(held, count), placement);
}

void ResourceStorageContainer::ChangeResource(ResourceType type, int delta, const std::string& placement) {
    // A zero delta leaves no trace: no entry, no collected type, no event.
    if (delta == 0) return;
    int oldAmount = 0;
    int newAmount = 0;
    if (UseSystemCurrency(type)) {
        app::NimboGameSaveData* save = CurrencySave(type);
        // Returns before the collected set and the events, so handlers never hear of a currency
        // change that was not made.
        if (!save) return;
        int index = static_cast<int>(*CurrencyOf(type));
        oldAmount = save->GetCurrency(index);
        // The save does the arithmetic and hands back the resulting amount. The storage's own map
        // and total are not touched on this path, which matches TakesPlace being false for these
        // types.
        newAmount = save->ChangeCurrency(index, delta, placement);
        // The in-game HUD's counter follows at once when a level is loaded.
        if (auto* session = ResourceStoragePlaySession::Current())
            session->SetHudCurrency(static_cast<Currency>(index), newAmount, 0.0f);
    } else {
        // Creates the entry at 0 first, so the first change of a type reports an old amount of 0.
        // A negative delta is not bounded here; RemoveResource does that for its callers.
        Check(type);
        int& held = _resources[type];
        oldAmount = held;
        // Saturated like the total, so that a full amount never wraps to a negative one.
        held = lark::SafePlus(held, delta);
        newAmount = held;
        // The total must move by the same delta as the amount, under the same TakesPlace rule that
        // RecalculateResources uses, or the two would drift apart.
        if (TakesPlace(type)) _resourcesTotal = lark::SafePlus(_resourcesTotal, delta);
    }
    // The insert succeeds only once per type, and a removal counts as a change too. The type is in
    // the set before the event goes out, and this event comes ahead of ResourceUpdated.
    if (_uniqueCollectedResources.insert(type).second) UniqueResourceCollected(type);
    // Raised last, with everything stored, so a handler that reads the storage sees the new
    // amount. If a handler throws, the change stays in place.
    ResourceUpdated(type, newAmount, oldAmount, placement);
}

void ResourceStorageContainer::Check(ResourceType type) {
    _resources.try_emplace(type, 0);
}

// The player's currencies are not affected, as they are kept in the save and not in this map.
void ResourceStorageContainer::Clear() {
    _resources.clear();
    _resourcesTotal = 0;
}

void ResourceStorageContainer::ConvertResource(ResourceType from, ResourceType to,
                                               const std::string& placement) {
    int amount = GetResource(from);
    // A negative amount is not converted either; moving it would raise the source and lower the
    // target.
    if (amount <= 0) return;
    // Taking out comes first, so handlers see two updates, the source at 0 and then the target. In
    // the player's storage the total can grow: 7 Diamond turned into Wood goes from taking no
    // place to taking 7.
    ChangeResource(from, -amount, placement);
    ChangeResource(to, amount, placement);
}

void ResourceStorageContainer::RecalculateResources() {
    _resourcesTotal = 0;
    // Negative amounts are cleared before summing, so that they cannot hide part of what is held.
    // In the player's storage Wood 5, Stone -2 and Diamond 7 give a total of 5. The limit is not
    // applied, so the result may exceed it.
    for (auto& [type, amount] : _resources)
        if (amount < 0) amount = 0;
    for (const auto& [type, amount] : _resources)
        if (TakesPlace(type)) _resourcesTotal = lark::SafePlus(_resourcesTotal, amount);
    const std::string placement(kRecalculatePlacement);
    // Over a copy: a handler may change this storage.
    const auto entries = _resources;
    // Old and new amount are passed as the same value, even for an entry just raised to 0, so
    // listeners get the current state and no difference.
    for (const auto& [type, amount] : entries) ResourceUpdated(type, amount, amount, placement);
}

// A currency entry in the player's own map is invisible to GetResource, which asks the save
// instead. Moving it makes the amount count again. No event is raised, and a second call finds no
// entry and does nothing.
void ResourceStorageContainer::MigrateResourceToCurrency(ResourceType type, app::NimboGameSaveData& save) {
    if (!_isPlayerStorage) return;
    auto currency = CurrencyOf(type);
    auto it = _resources.find(type);
    if (!currency || it == _resources.end()) return;
    int amount = it->second;
    save.ChangeCurrency(static_cast<int>(*currency), amount, "migration");
    // The stored total included this amount from when it was held here: a total of 34 with 30 Gold
    // becomes 4.
    _resourcesTotal = lark::SafeMinus(_resourcesTotal, amount);
    _resources.erase(it);
}

void ResourceStorageContainer::ExchangeHalloweenHats(app::NimboGameSaveData& save) {
    if (!_isPlayerStorage) return;
    auto it = _resources.find(HalloweenHat);
    if (it == _resources.end()) return;
    int count = it->second;
    // Counts outside 1 to 100 are left as they are. The exchange sets the hats to 0, which also
    // keeps a second call from paying again.
    if (count < 1 || count > 100) return;
    const std::string placement = "end_event_fix";
    ChangeResource(HalloweenHat, -std::min(GetResource(HalloweenHat), count), placement);
    // Single precision, as the event's exchange rate was tuned.
    float c = static_cast<float>(count);
    // For 50 hats: 25.6 * 50 - 0.0036 * 2500 + 8.5 = 1279.5, which is floored to 1279. One hat
    // gives 34 and a hundred give 2532.
    float value = 25.6f * static_cast<float>(std::min(count, 3300)) - 0.0036f * c * c + 8.5f;
    save.ChangeCurrency(static_cast<int>(Currency::Money), static_cast<int>(std::floor(value)), placement);
}

// ---- the save's storages ----

bool ResourceStorageContainersConverter::CanBeRemoved(const std::string& id,
                                                      const ResourceStorageContainer& storage) {
    // Emptiness is tested first, so the product list is only asked about storages that hold
    // something. Without a loaded save such a storage is kept.
    if (storage.IsEmpty()) return true;
    auto save = SaveGroup<SaveProductMembers>();
    return save && save->IsProductPurchased(id);
}

void ResourceStorageContainersConverter::Write(ser::Writer& writer,
                                               const ResourceStorageContainers& storages) {
    writer.BeginObject();
    for (const auto& [id, storage] : storages) {
        // The storage is left out of the output only; the map in memory keeps it. After the next
        // load its id is simply absent.
        if (CanBeRemoved(id, storage)) continue;
        writer.Key(id);
        ser::Write(writer, storage);
    }
    writer.EndObject();
}

void ResourceStorageContainersConverter::Read(const ser::Reader& reader,
                                              ResourceStorageContainers& storages) {
    ResourceStorageContainers fresh;
    if (!reader.IsNull()) {
        reader.ForEachMember([&fresh](std::string_view id, const ser::Reader& value) {
            // The storage is built without its id, so whether it is the player's comes from the
            // stored flag alone. For an id that appears twice, the reset keeps members missing
            // from the second object from surviving out of the first.
            auto [it, inserted] = fresh.try_emplace(std::string(id));
            if (!inserted) it->second = ResourceStorageContainer();
            ser::Read(value, it->second);
        });
    }
    storages = std::move(fresh);
}

}  // namespace wf::storage
