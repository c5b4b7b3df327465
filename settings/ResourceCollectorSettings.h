#pragma once
// The workers (section "_resourceCollectorSettings" of GameSettings): the production rate of each kind of
// worker while its island is not visited, the workers that come with a bought product on the base
// level, and the water worker's offer.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/SpecialMembers.h"
#include "engine/serialization/Describe.h"
#include "settings/ResourceSet.h"
#include "settings/SectionEnums.h"
#include "settings/SettingsEnums.h"

namespace wf::settings {

// The production rate of one kind of worker while its island is not visited.
class AIResourceCollectorSettings {
public:
    AIResourceCollectorType ResourceCollectorType() const { return _resourceCollectorType; }
    float ResourcesPerMinute() const { return _resourcesPerMinute; }

private:
    AIResourceCollectorType _resourceCollectorType = AIResourceCollectorType::WoodCollector;
    float _resourcesPerMinute = 60.0f;

    WF_SERIALIZABLE(AIResourceCollectorSettings, WF_FIELD(_resourceCollectorType),
                    WF_FIELD(_resourcesPerMinute))
};

// A worker: its id and kind (the keys are the public field names, without underscore).
struct ResourceCollectorContainer {
    std::string id;
    AIResourceCollectorType type = AIResourceCollectorType::WoodCollector;

    bool operator==(const ResourceCollectorContainer&) const = default;

    WF_SERIALIZABLE(ResourceCollectorContainer, WF_FIELD(id), WF_FIELD(type))
};

// A worker that comes with a bought product.
class StaticResourceCollectorContainer {
public:
    // The product id that brings the worker.
    const std::string& HolderId() const { return _holderId; }
    const ResourceCollectorContainer& Container() const { return _container; }

private:
    std::string _holderId;
    ResourceCollectorContainer _container;

    WF_SERIALIZABLE(StaticResourceCollectorContainer, WF_FIELD(_holderId), WF_FIELD(_container))
};

// Which activations the water worker screen offers (bit flags).
enum class WaterWorkerPriceType : std::int32_t { RewardedVideoOnly = 1, PriceOnly = 2, Both = 3 };
WF_ENUM_NAMES(WaterWorkerPriceType, RewardedVideoOnly, PriceOnly, Both)

class ResourceCollectorSettings {
public:
    WF_DECLARE_SPECIAL_MEMBERS(ResourceCollectorSettings);

    const std::vector<AIResourceCollectorSettings>& AIResourceCollectorSettingsList() const {
        return _aiResourceCollectorSettings;
    }
    const std::vector<StaticResourceCollectorContainer>& StaticResourceCollectors() const {
        return _staticResourceCollectors;
    }
    bool WaterWorkerEnabled() const { return _waterWorkerEnabled; }
    int WaterWorkerBackpackSize() const { return _waterWorkerBackpackSize; }
    float WaterWorkerActivityTimeInMinutesForVideo() const {
        return _waterWorkerActivityTimeInMinutesForVideo;
    }
    float WaterWorkerActivityTimeInMinutesForResource() const {
        return _waterWorkerActivityTimeInMinutesForResource;
    }
    const ResourceSet& WaterWorkerPrice() const { return _waterWorkerPrice; }
    settings::WaterWorkerPriceType WaterWorkerPriceType() const { return _waterWorkerPriceType; }
    // Bit 2 of the price type: a paid activation is offered.
    bool WaterWorkerPriceActive() const {
        return (static_cast<std::int32_t>(_waterWorkerPriceType) & 2) != 0;
    }
    // Bit 1 of the price type: an activation for a rewarded video is offered.
    bool WaterWorkerRewardedVideoActive() const {
        return (static_cast<std::int32_t>(_waterWorkerPriceType) & 1) != 0;
    }

    // The first record of that kind of worker, or null.
    const AIResourceCollectorSettings* GetResourceCollectorSettings(AIResourceCollectorType type) const;

private:
    std::vector<AIResourceCollectorSettings> _aiResourceCollectorSettings;
    std::vector<StaticResourceCollectorContainer> _staticResourceCollectors;
    bool _waterWorkerEnabled = true;
    int _waterWorkerBackpackSize = 10;
    float _waterWorkerActivityTimeInMinutesForVideo = 10.0f;
    float _waterWorkerActivityTimeInMinutesForResource = 60.0f;
    ResourceSet _waterWorkerPrice;
    settings::WaterWorkerPriceType _waterWorkerPriceType = settings::WaterWorkerPriceType::Both;

    WF_SERIALIZABLE_OUT_OF_LINE(ResourceCollectorSettings)
};

}  // namespace wf::settings
