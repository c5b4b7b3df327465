#pragma once
// The store's daily section, tailored to what the player needs next: at every mission start the session
// works out resource offers from what the current mission asks for, what the island's building sites and
// cell unlocks still lack and the gems a locked level-up costs, orders them by the mission's resource
// priority and prices them, and hands the list to the save, which the store's daily section shows.
//
// The exchange rates and prices are designer data that remote configuration can override: a rate with a
// count or price of 0 or less, a store factor that is not a positive number or a gem price of 0 or less
// cannot price an offer. Such a rate (or, for the factor and gem price, every offer priced from a rate) is
// left out with a logged error instead of dividing by zero, and every float turned into an amount is
// clamped into the int range.

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "session/dailyproducts/IIslandRequirements.h"
#include "settings/ResourceSet.h"
#include "settings/SettingsEnums.h"
#include "settings/ShopSettings.h"
#include "storage/save/StoreRecords.h"

namespace wf::settings {
class GameSettings;
class MissionDailyDataSet;
}  // namespace wf::settings

namespace wf::storage {
class SaveStorageMembers;
class SaveStoreMembers;
}  // namespace wf::storage

namespace wf::session {

class DailyStoreProducts {
public:
    using ResourceType = settings::ResourceType;
    using ResourceAmounts = IIslandRequirements::ResourceAmounts;
    using Offer = storage::StoreScreenDailyProductDescriptor;
    // How much of a type the player carries.
    using HeldAmount = std::function<int(ResourceType)>;

    static constexpr const char* kPlayerStorage = "PlayerStorage";
    // Above this many offers already made the exchange-rate pricing is used.
    static constexpr int kPriceOrderMaxOffers = 5;

    // The designer data the selection reads (GameSettings, overridden by remote configuration).
    struct Pricing {
        std::vector<ResourceType> shopOrder;
        int maxOfferCount = 0;
        float countMultiplier = 1;
        ResourceType gemShopPriceResource = ResourceType::None;
        // The gem shop's price of one unit.
        std::function<int(ResourceType)> gemShopPrice;
        // The store's exchange rates by type.
        std::map<ResourceType, settings::ResourceExchangeRate> exchangeRates;
        float iapStoreFactor = 1;
        int gemPrice = 0;
        std::vector<int> priceOrder;

        static Pricing FromSettings(const settings::GameSettings& settings);
    };

    // The mission's daily data set.
    struct MissionSet {
        int offerCount = 0;
        int minOfferPrice = 0;
        std::vector<ResourceType> priority;
    };

    // What the island still needs.
    struct Needs {
        ResourceAmounts mission;
        ResourceAmounts product;
        ResourceAmounts cell;
        ResourceAmounts gem;

        static Needs From(const IIslandRequirements& island);
    };

    // The shop order with the set's priority types moved to the front, in the set's order.
    static std::vector<ResourceType> PriorityOrder(const std::vector<ResourceType>& shopOrder,
                                                   const std::vector<ResourceType>& setPriority);
    // A value of at least 1 rounded up to a multiple of the largest power of ten not above it (57 -> 60,
    // 101 -> 200); 0 (or less) gives 0; the result saturates at the int range.
    static int GetGraged(int value);
    // The requirements in priority order, less what the player carries when held is given, keeping those
    // still at least 1. Types not in the priority are never returned.
    static std::vector<settings::ResourceSet> GetSortedResourceRequirements(
        const ResourceAmounts& requirements, const std::vector<ResourceType>& priority,
        const HeldAmount& held);

    // The offers for one mission: bagTypes are the types ever collected into the player's storage, held
    // what it carries now, priceResource the daily price resource.
    static std::vector<Offer> Select(const Pricing& pricing, const MissionSet& set, Needs needs,
                                     ResourceType priceResource, const std::set<ResourceType>& bagTypes,
                                     const HeldAmount& held);

    // The whole mission-start update: nothing unless the store is available, the feature is on and the
    // level has an island; the rewarded daily product is refreshed when due; then, when a new selection is
    // due and the mission has a daily data set, the offers go to the save (an empty list keeps the old one).
    static void UpdateStoreScreenDailyProducts(const std::string& missionId,
                                               const IIslandRequirements* island,
                                               storage::SaveStoreMembers& store,
                                               storage::SaveStorageMembers& storages,
                                               const settings::GameSettings& settings);

    // A float truncated toward zero and clamped into the int range (NaN gives 0).
    static int TruncateToInt(float value);
};

}  // namespace wf::session
