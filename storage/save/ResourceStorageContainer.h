#pragma once
// One named storage of resource amounts, as the player save keeps it: the amount per resource type, the
// types ever changed here, the sum that takes place and the capacity. In the player's own storage
// ("PlayerStorage") the four currencies live in the save base's currency list instead, and zero-place and
// fossil types take no place; in every other storage every type is held and counted.
//
// JSON: "r" (amounts, keyed by type name), "ur" (collected types, by name), "rt" (total), "rl" (limit) and
// "ps" (player's storage); the long names of older files ("_resources", "_uniqueCollectedResources",
// "_resourcesTotal", "_resourcesLimit", "_isPlayerStorage") are read too and never written. Events are
// never stored; a copy starts without handlers. Main thread.

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "settings/SettingsEnums.h"

namespace wf::app {
class NimboGameSaveData;
}

namespace wf::storage {

using settings::ResourceType;

// The currencies kept in the save base's currency list; the value is the list index.
enum class Currency : std::int32_t { Money = 0, Ticket = 1, Gold = 2, Scroll = 3 };
WF_ENUM_NAMES(Currency, Money, Ticket, Gold, Scroll)

// The resource amounts of one storage, keyed by type; unknown type names of a stored file are skipped
// with a logged error rather than failing the whole save.
struct ResourceAmountsConverter {
    static void Write(ser::Writer& writer, const std::map<ResourceType, int>& amounts);
    static void Read(const ser::Reader& reader, std::map<ResourceType, int>& amounts);
};
// The collected types of one storage, written by name; unknown names are skipped with a logged error.
struct ResourceTypeSetConverter {
    static void Write(ser::Writer& writer, const std::set<ResourceType>& types);
    static void Read(const ser::Reader& reader, std::set<ResourceType>& types);
};

class ResourceStorageContainer {
public:
    // The id of the player's own storage.
    static constexpr std::string_view Placement = "PlayerStorage";
    static constexpr int NoLimit = std::numeric_limits<int>::max();

    // Empty, no limit, not the player's storage.
    ResourceStorageContainer() = default;
    // The same; the player's storage when the id is "PlayerStorage".
    explicit ResourceStorageContainer(std::string_view id) : _isPlayerStorage(id == Placement) {}

    // Copies hold the data only; handlers stay with the object they were added to.
    ResourceStorageContainer(const ResourceStorageContainer& other);
    ResourceStorageContainer& operator=(const ResourceStorageContainer& other);

    // ---- resource kinds ----

    static bool IsCurrency(ResourceType type);
    // The currency a currency type maps to.
    static std::optional<Currency> CurrencyOf(ResourceType type);
    // The resource a currency is kept as (its inverse); nullopt for a value outside the enumeration.
    static std::optional<ResourceType> ResourceOf(Currency currency);
    static bool IsZeroPlaceResource(ResourceType type);
    static bool IsFossil(ResourceType type);
    // Every fossil type, in the designer tools' order.
    static const std::vector<ResourceType>& FossilResourceTypes();
    // The types that take no place in the player's storage besides the fossils, in order.
    static const std::vector<ResourceType>& ZeroPlaceResourceTypes();

    bool IsPlayerStorage() const { return _isPlayerStorage; }
    // Held as the save's currency here.
    bool UseSystemCurrency(ResourceType type) const { return _isPlayerStorage && IsCurrency(type); }
    // Held here but never counted nor limited.
    bool UseZeroPlaceResource(ResourceType type) const {
        return _isPlayerStorage && IsZeroPlaceResource(type);
    }

    // Nothing held, nothing ever collected, total 0 and no limit.
    bool IsEmpty() const;

    int ResourcesLimit() const { return _resourcesLimit; }
    // Stores the limit and raises StorageLimitUpdated, also when it did not change.
    void SetResourcesLimit(int value);
    int ResourcesTotal() const { return _resourcesTotal; }
    const std::set<ResourceType>& UniqueCollectedResources() const { return _uniqueCollectedResources; }

    // The types with an entry, in the map's order.
    std::vector<ResourceType> GetResourceTypes() const;
    const std::map<ResourceType, int>& GetResources() const { return _resources; }

    // A system currency reads the save's currency; any other type its held amount (0 without an entry).
    int GetResource(ResourceType type) const;
    // The room left for the type: no limit for a system currency or a type that takes no place, else the
    // limit minus the total (never below 0).
    int GetAvailablePlace(ResourceType type) const;

    // Adds as much of count as fits (all of it, past the limit, with force); a negative count adds nothing.
    // Returns the amount added.
    int AddResource(ResourceType type, int count, const std::string& placement, bool force = false);
    // Takes up to count, never more than is held; a negative count takes nothing.
    void RemoveResource(ResourceType type, int count, const std::string& placement);
    // The one place where amounts change: no capacity check. Raises UniqueResourceCollected the first time
    // a type changes here and ResourceUpdated after every change.
    void ChangeResource(ResourceType type, int delta, const std::string& placement);
    // Gives the type an entry of 0 when it has none.
    void Check(ResourceType type);
    // Drops every amount and the total; the collected types and the limit stay. No event.
    void Clear();
    // Moves all of `from` into `to`, without a capacity check.
    void ConvertResource(ResourceType from, ResourceType to, const std::string& placement);
    // Negative amounts become 0 and the total is summed again; every entry is reported with the placement
    // "recalculate_resources".
    void RecalculateResources();

    // Save migrations: moves a currency type held in the player's storage into the save's currency list.
    void MigrateResourceToCurrency(ResourceType type, app::NimboGameSaveData& save);
    // Save migrations: turns 1 to 100 left-over event hats of the player's storage into money.
    void ExchangeHalloweenHats(app::NimboGameSaveData& save);

    // (type, newAmount, oldAmount, placement)
    Event<ResourceType, int, int, const std::string&> ResourceUpdated;
    Event<ResourceType> UniqueResourceCollected;
    Event<int> StorageLimitUpdated;

private:
    bool TakesPlace(ResourceType type) const {
        return !UseSystemCurrency(type) && !UseZeroPlaceResource(type);
    }

    std::map<ResourceType, int> _resources;
    std::set<ResourceType> _uniqueCollectedResources;
    int _resourcesTotal = 0;
    int _resourcesLimit = NoLimit;
    bool _isPlayerStorage = false;

    WF_SERIALIZABLE(ResourceStorageContainer,
                    WF_MEMBER("r", _resources, ser::Converter<ResourceAmountsConverter>(),
                              ser::Alias("_resources")),
                    WF_MEMBER("ur", _uniqueCollectedResources, ser::Converter<ResourceTypeSetConverter>(),
                              ser::EnumAsName(), ser::Alias("_uniqueCollectedResources")),
                    WF_MEMBER("rt", _resourcesTotal, ser::Alias("_resourcesTotal")),
                    WF_MEMBER("rl", _resourcesLimit, ser::Alias("_resourcesLimit")),
                    WF_MEMBER("ps", _isPlayerStorage, ser::Alias("_isPlayerStorage")))
};

// Storage id -> storage.
using ResourceStorageContainers = std::map<std::string, ResourceStorageContainer, std::less<>>;

// The stored form of the save's storages: every storage that is worth keeping, by id. Reading builds a new
// map of storages read from their own members.
struct ResourceStorageContainersConverter {
    // An empty storage, or one whose id is a product the save lists as bought, is not written.
    static bool CanBeRemoved(const std::string& id, const ResourceStorageContainer& storage);
    static void Write(ser::Writer& writer, const ResourceStorageContainers& storages);
    static void Read(const ser::Reader& reader, ResourceStorageContainers& storages);
};

}  // namespace wf::storage
