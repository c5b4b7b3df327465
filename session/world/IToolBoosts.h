#pragma once
// The golden-tool boosts as the tools see them: whether a boost of a tool's upgrade type runs, and the
// moments a boost offer starts and ends. The tool-boost controller implements it and gives it to the
// tools; a tool without one keeps its default look.

#include "engine/core/Event.h"
#include "settings/MissionTypes.h"

namespace wf::session {

class IToolBoosts {
public:
    virtual ~IToolBoosts() = default;
    virtual bool IsToolBoostActive(settings::UpgradeType type) const = 0;
    // Raised with the upgrade type of the boost offer that started, and of the one that ended.
    virtual Event<settings::UpgradeType>& OfferCreated() = 0;
    virtual Event<settings::UpgradeType>& OfferExpired() = 0;
};

}  // namespace wf::session
