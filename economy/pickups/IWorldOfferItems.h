#pragma once
// The level's offer items as the harvest, the paid products and the missions reach them: the offers
// place a component implementing this in the level scene (their item factory). A level without one has
// no offer items.

#include <string>

#include "engine/core/MathTypes.h"
#include "settings/MissionTypes.h"
#include "settings/OfferSettings.h"

namespace wf::economy {

class ResourceCollector;

class IWorldOfferItems {
public:
    virtual ~IWorldOfferItems() = default;

    // Whether an offer item of the kind may appear for the collector now; force skips the offers mission
    // and the chance.
    virtual bool CanCreateOffer(const ResourceCollector& collector, settings::OfferResourceType kind,
                                bool force) = 0;
    // An offer item of the kind at the position; false (logged) when there is none to make.
    virtual bool CreateOffer(settings::OfferResourceType kind, settings::UpgradeType upgradeType,
                             Vector3 position, const std::string& placement) = 0;

    // The one on the loaded scenes, or none.
    static IWorldOfferItems* Find();
};

}  // namespace wf::economy
