#pragma once
// What the island being played still needs, as the store's daily offers read it: the resources the current
// mission asks for, the amounts missing at the island's building sites and products, and the gems a locked
// level-up and the current mission ask for. The island's missions set lives above the session; the
// missions layer implements this and hands it to each session whose level has one.

#include <functional>
#include <map>
#include <string>

#include "settings/SettingsEnums.h"

namespace wf::session {

class IIslandRequirements {
public:
    // Resource type to amount.
    using ResourceAmounts = std::map<settings::ResourceType, int>;
    using ProductFilter = std::function<bool(const std::string& productId)>;

    virtual ~IIslandRequirements() = default;

    // The level whose mission list applies.
    virtual std::string LevelName() const = 0;
    // What the current mission still needs.
    virtual ResourceAmounts MissionResourceRequirements() const = 0;
    // Per type, the largest amount still missing at a site or product whose product id passes the filter.
    virtual ResourceAmounts ProductResourceRequirements(const ProductFilter& filter) const = 0;
    // The gems the locked level-up's product and the current mission ask for.
    virtual ResourceAmounts GemRequirements() const = 0;
};

}  // namespace wf::session
