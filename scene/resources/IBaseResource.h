#pragma once
// The common view of every pick-up in the world: trigger volumes track it (it raises Disabled when
// switched off) and collectors collect it.

#include <string>

#include "scene/triggers/ITriggerTarget.h"

namespace wf::scene {

class ResourceCollector;

class IBaseResource : public virtual ITriggerTarget {
public:
    virtual bool WasCollected() const = 0;
    virtual void Collect(ResourceCollector& collector) = 0;
    // Ends a collect flight still under way at once, arrival included (what a pick-up credits on arrival
    // is credited now); true when one was under way. Before the save on going to the background or
    // quitting, so that nothing in the air is lost.
    virtual bool FinishCollect() = 0;
    virtual bool InCollectFlight() const = 0;
    virtual bool IsReadyToCollect() const = 0;
    virtual bool DontWaste(ResourceCollector& collector) const = 0;
    // The analytics placement of the pick-up's origin ("collect_drop" and the like).
    virtual const std::string& Placement() const = 0;
    virtual void SetPlacement(std::string placement) = 0;
};

}  // namespace wf::scene
