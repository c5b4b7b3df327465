#pragma once
// The harvesting component of the hero and of workers: the target side of the pick-up triggers, and the
// goal of every collect flight (its transform). The resource economy gives it its filter and hooks, its
// bag and its rounds; the hero's stats reach it through the tool powers, the interval and the bag
// capacity declared here.

#include "scene/resources/IBaseResource.h"
#include "scene/triggers/BehaviourTriggerTarget.h"
#include "settings/MissionTypes.h"

namespace wf::scene {

class ResourceCollector : public BehaviourTriggerTarget<IBaseResource> {
public:
    // The collector's level of a tool; for None (no tool needed) always 1.
    virtual int GetPower(settings::UpgradeType upgradeType) const = 0;
    virtual void SetPower(settings::UpgradeType upgradeType, int value) = 0;
    // Seconds between harvest rounds.
    virtual void SetInterval(float value) = 0;
    // The capacity of the storage collected amounts are credited to.
    virtual void SetResourceLimit(int value) = 0;

protected:
    ResourceCollector() = default;
};

}  // namespace wf::scene
