#pragma once
// The fish kinds of the fishing places. Fish1 is the plain fish and also the kind of anything that is not
// a fish; ResourceExtensions maps resource types onto these kinds.

#include <cstdint>

#include "engine/serialization/Enum.h"

namespace wf::economy {

enum class FishResourceType : std::int32_t {
    Fish1 = 0,
    Fish2 = 1,
    Fish3 = 2,
    Crab = 3,
    Octopus = 4,
    Salmon = 5,
    Shrims = 6,
    Squid = 7,
    Tuna = 8,
    FireFish = 9,
    Herring = 10,
    BlueCrab = 11,
};
WF_ENUM_NAMES(FishResourceType, Fish1, Fish2, Fish3, Crab, Octopus, Salmon, Shrims, Squid, Tuna, FireFish,
              Herring, BlueCrab)

}  // namespace wf::economy
