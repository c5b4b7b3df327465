#pragma once
// The resource exchanger (section "_resourceExchangerSettings" of GameSettings), which trades a universal
// resource for other resources at fixed rates, with a design-time tool that derives the rates from the
// shop's money prices.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/SpecialMembers.h"
#include "engine/serialization/Describe.h"
#include "settings/SettingsEnums.h"

namespace wf::settings {

class ResourceViewSettings;
class ShopSettings;

class ResourceExchangerSettings {
public:
    WF_DECLARE_SPECIAL_MEMBERS(ResourceExchangerSettings);

    // How many units of the universal resource buy how many of the rate's resource.
    struct RateCounts {
        int x = 0;
        int y = 0;

        bool operator==(const RateCounts&) const = default;

        WF_SERIALIZABLE(RateCounts, WF_FIELD(x), WF_FIELD(y))
    };

    // One tradable resource (keys "resource" and "rate", rate as {"x": .., "y": ..}).
    class ExchangeRate {
    public:
        void Initialize(ResourceType resource, RateCounts rate) {
            _resource = resource;
            _rate = rate;
        }
        ResourceType Resource() const { return _resource; }
        RateCounts Rate() const { return _rate; }
        // Units of the universal resource paid.
        int SendCount() const { return _rate.x; }
        // Units of the resource received.
        int ReceiveCount() const { return _rate.y; }

        bool operator==(const ExchangeRate&) const = default;

    private:
        ResourceType _resource = ResourceType::Money;
        RateCounts _rate;

        WF_SERIALIZABLE(ExchangeRate, WF_MEMBER("resource", _resource), WF_MEMBER("rate", _rate))
    };

    // Whether a mission is completed (the save answers it).
    using MissionCompleted = std::function<bool(const std::string& missionId)>;
    // Whether a resource kind is never exchanged: the economy's fossils, ascension spheres, gems,
    // glyphs, runes and shells.
    using ExcludedKind = std::function<bool(ResourceType)>;

    bool ResourceExchangerEnabled() const { return _resourceExchangerEnabled; }
    const std::string& ResourceExchangerMissionRequired() const { return _resourceExchangerMissionRequired; }
    ResourceType UniversalResource() const { return _universalResource; }
    // Given during the exchanger's introduction, to "PlayerStorage" with the placement
    // "ResourceExchangerOpened".
    int UniversalResourceStartCount() const { return _universalResourceStartCount; }
    ResourceType SelectedResourceByDefault() const { return _selectedResourceByDefault; }
    const std::vector<ExchangeRate>& ExchangeRates() const { return exchangeRates; }
    // Money value of one universal resource, read by the design-time tool only.
    int UniversalResourcePrice() const { return _universalResourcePrice; }

    // The required mission is completed and the exchanger is enabled.
    bool IsResourceExchangeAvailable(const MissionCompleted& isMissionCompleted) const;
    // The first rate of that resource, or null.
    const ExchangeRate* GetResourceExchangeRate(ResourceType resource) const;
    // A new list of the rates whose resource the player knows (the save's known resources), in list order.
    std::vector<ExchangeRate> GetKnownResourceExchangeRates(
        const std::vector<ResourceType>& knownResources) const;

    // ---- design time ----
    // Every resource kind in declaration order but None, the excluded kinds, obsolete names, kinds
    // without an icon, a second name of a value already taken, and the universal resource.
    std::vector<ResourceType> GetResourcesForExchange(const ResourceViewSettings& view,
                                                      const ExcludedKind& isExcluded) const;
    // From the shop's rate of the resource (price money for count units, v = price / count): received
    // = floor(universal price / v), universal = floor(v / universal price), each at least 1 (also when
    // not finite); both 1 without a shop rate.
    void GetResourcesCourse(ResourceType resourceType, const ShopSettings& shop, int& universalResourceCount,
                            int& receivedResourceCount) const;
    // Replaces the rates with one per exchangeable resource.
    void SetupResourceExchangeRates(const ResourceViewSettings& view, const ShopSettings& shop,
                                    const ExcludedKind& isExcluded);
    // Recomputes every existing rate, keeping the list and its order.
    void UpdateResourceExchangeRates(const ShopSettings& shop);

private:
    bool _resourceExchangerEnabled = true;
    std::string _resourceExchangerMissionRequired;
    ResourceType _universalResource = ResourceType::Money;
    int _universalResourceStartCount = 0;
    ResourceType _selectedResourceByDefault = ResourceType::Money;
    std::vector<ExchangeRate> exchangeRates;
    int _universalResourcePrice = 18;

    WF_SERIALIZABLE_OUT_OF_LINE(ResourceExchangerSettings)
};

}  // namespace wf::settings
