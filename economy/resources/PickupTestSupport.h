#pragma once
// Shared by the tests that drop pick-ups: an inactive pick-up template of one type whose drop-down
// movement makes each drop ready once it lands (PickupTestSupport.cc).

#include "economy/resources/Resource.h"

namespace wf::economy::testing {

Resource* MakePickupTemplate(settings::ResourceType type, const std::string& name = "Pickup");

}  // namespace wf::economy::testing
