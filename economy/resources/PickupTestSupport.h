#pragma once
// Shared by the tests that drop pick-ups: an inactive pick-up template of one type whose drop-down
// movement makes each drop ready once it lands (PickupTestSupport.cc), and a pick-up that is nothing but
// its placement, for the fakes that hand pick-ups out.

#include <string>
#include <utility>

#include "economy/resources/Resource.h"
#include "scene/resources/IBaseResource.h"

namespace wf::economy::testing {

Resource* MakePickupTemplate(settings::ResourceType type, const std::string& name = "Pickup");

class FakePickup final : public scene::IBaseResource {
public:
    Event<ITriggerTarget&>& Disabled() override { return _disabled; }
    bool WasCollected() const override { return false; }
    void Collect(scene::ResourceCollector&) override {}
    bool FinishCollect() override { return false; }
    bool InCollectFlight() const override { return false; }
    bool IsReadyToCollect() const override { return true; }
    bool DontWaste(scene::ResourceCollector&) const override { return false; }
    const std::string& Placement() const override { return _placement; }
    void SetPlacement(std::string placement) override { _placement = std::move(placement); }

private:
    Event<ITriggerTarget&> _disabled;
    std::string _placement;
};

}  // namespace wf::economy::testing
