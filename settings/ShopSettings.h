#pragma once
// The resource shop (section "_shopSettings" of GameSettings): exchange rates and price factors of the
// resource shop, the black market, the gem and shell exchanges and the store's daily resource products,
// and the resources each mission is expected to need.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SpecialMembers.h"
#include "engine/serialization/Describe.h"
#include "settings/ResourceSet.h"
#include "settings/SettingsEnums.h"

namespace wf::settings {

// _price buys _count units of the resource.
class ResourceExchangeRate {
public:
    static constexpr std::string_view TitleProp = "_type";

    static ResourceExchangeRate Create(settings::ResourceType type, int count, int price);

    settings::ResourceType Type() const { return _type; }
    int Count() const { return _count; }
    int Price() const { return _price; }

    bool operator==(const ResourceExchangeRate&) const = default;

private:
    settings::ResourceType _type = settings::ResourceType::None;
    int _count = 1;
    int _price = 1;

    WF_SERIALIZABLE(ResourceExchangeRate, WF_FIELD(_type), WF_FIELD(_count), WF_FIELD(_price))
};

// A rate of the gem exchange: _price units of _typeFrom for one of _typeTo.
class GemsExchangeRate {
public:
    settings::ResourceType TypeFrom() const { return _typeFrom; }
    settings::ResourceType TypeTo() const { return _typeTo; }
    int Price() const { return _price; }

private:
    settings::ResourceType _typeFrom = settings::ResourceType::Sapphire;
    settings::ResourceType _typeTo = settings::ResourceType::Ruby;
    int _price = 1;

    WF_SERIALIZABLE(GemsExchangeRate, WF_FIELD(_typeFrom), WF_FIELD(_typeTo), WF_FIELD(_price))
};

// A rate of the shell exchange: _price units of _typeFrom for one of _typeTo.
class ShellsExchangeRate {
public:
    settings::ResourceType TypeFrom() const { return _typeFrom; }
    settings::ResourceType TypeTo() const { return _typeTo; }
    int Price() const { return _price; }

private:
    settings::ResourceType _typeFrom = settings::ResourceType::Shell;
    settings::ResourceType _typeTo = settings::ResourceType::Gold;
    int _price = 1;

    WF_SERIALIZABLE(ShellsExchangeRate, WF_FIELD(_typeFrom), WF_FIELD(_typeTo), WF_FIELD(_price))
};

// The resources a mission is expected to need.
class MissionResourceRequirement {
public:
    const std::string& MissionId() const { return _missionId; }
    const std::vector<ResourceSet>& Requirements() const { return _requirements; }

private:
    std::string _missionId;
    std::vector<ResourceSet> _requirements;

    WF_SERIALIZABLE(MissionResourceRequirement, WF_FIELD(_missionId), WF_FIELD(_requirements))
};

class ShopSettings {
public:
    WF_DECLARE_SPECIAL_MEMBERS(ShopSettings);

    const std::vector<ResourceExchangeRate>& GetResourceExchangeRates() const { return _resourceExchanges; }
    const std::vector<ResourceExchangeRate>& StoreResourceExchanges() const {
        return _storeResourceExchanges;
    }
    int StoreResourceExchangeMultiplier() const { return _storeResourceExchangeMultiplier; }
    const std::vector<GemsExchangeRate>& GetGemsExchangeRate() const { return _gemsExchanges; }
    const std::vector<ShellsExchangeRate>& GetShellsExchangeRates() const { return _shellsExchanges; }
    // The shop's black market divides prices by this.
    float BlackMarketFactor() const { return _blackMarketFactor; }
    float IapStoreFactor() const { return _iapStoreFactor; }
    // The value of one Gold in the store's daily product prices.
    int GemPrice() const { return _gemPrice; }
    // Daily store products are priced in Gold rather than Money.
    bool PriceInGemsOnly() const { return _priceInGemsOnly; }
    const std::vector<ResourceSet>& GemShopPrices() const { return _gemShopPrices; }
    settings::ResourceType GemShopPriceResource() const { return _gemShopPriceResource; }
    const std::vector<MissionResourceRequirement>& MissionResourceRequirements() const {
        return _missionResourceRequirements;
    }

    // The first resource-shop rate of the type, or null.
    const ResourceExchangeRate* GetResourceExchangeRate(settings::ResourceType type) const;
    // The first store rate of the type, else the resource-shop rate; with a multiplier of 2 or more, a
    // new rate of the same type and count at the price times the multiplier. None when neither list has
    // the type.
    std::optional<ResourceExchangeRate> GetStoreResourceExchangeRate(settings::ResourceType type) const;
    // The types of the store rates, then of the resource-shop rates, each once, in first-seen order.
    std::vector<settings::ResourceType> GetStoreResourceExchangeRateTypes() const;
    // The gem-shop price per unit of the type; 0, with an error logged, for a type the list lacks.
    int GetGemShopPrice(settings::ResourceType type) const;
    // A copy of the mission's requirements; empty when the mission has no entry.
    std::vector<ResourceSet> GetMissionResourceRequirements(std::string_view missionId) const;

private:
    std::vector<ResourceExchangeRate> _resourceExchanges;
    std::vector<ResourceExchangeRate> _storeResourceExchanges;
    int _storeResourceExchangeMultiplier = 1;
    std::vector<GemsExchangeRate> _gemsExchanges;
    std::vector<ShellsExchangeRate> _shellsExchanges;
    float _blackMarketFactor = 1.5f;
    float _iapStoreFactor = 1.5f;
    int _gemPrice = 50;
    bool _priceInGemsOnly = true;
    std::vector<ResourceSet> _gemShopPrices;
    settings::ResourceType _gemShopPriceResource = settings::ResourceType::Ticket;
    std::vector<MissionResourceRequirement> _missionResourceRequirements;

    WF_SERIALIZABLE_OUT_OF_LINE(ShopSettings)
};

}  // namespace wf::settings
