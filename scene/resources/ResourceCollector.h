#pragma once
// The harvesting component of the hero and of workers: the target side of the pick-up triggers, and the
// goal of every collect flight (its transform). The resource economy gives it its filter and hooks, its
// bag and its rounds; the hero's stats reach it through the tool powers kept here and through the
// interval and bag capacity.

#include <map>

#include "scene/resources/IBaseResource.h"
#include "scene/triggers/BehaviourTriggerTarget.h"
#include "settings/MissionTypes.h"
#include "settings/PlayerCharacterSettings.h"

namespace wf::scene {

class ResourceCollector : public BehaviourTriggerTarget<IBaseResource> {
public:
    // The collector's level of a tool: 1 for None (no tool needed), 0 for a tool it was never given.
    int GetPower(settings::UpgradeType upgradeType) const {
        if (upgradeType == settings::UpgradeType::None) return 1;
        auto it = _power.find(upgradeType);
        return it == _power.end() ? 0 : it->second;
    }
    void SetPower(settings::UpgradeType upgradeType, int value) { _power[upgradeType] = value; }
    // Seconds between harvest rounds; a collector that harvests nothing has none.
    virtual void SetInterval(float /*value*/) {}
    // The capacity of the storage collected amounts are credited to; a collector without a bag has none.
    virtual void SetResourceLimit(int /*value*/) {}
    // Shows the tool of an action in the hand (None puts it away); a collector without tools shows none.
    virtual void SelectTool(settings::CharacterAction /*action*/) {}

protected:
    ResourceCollector() = default;

private:
    std::map<settings::UpgradeType, int> _power;
};

}  // namespace wf::scene
