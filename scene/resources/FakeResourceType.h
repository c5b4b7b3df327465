#pragma once
// The pick-ups that grant something other than a stored resource.

#include <cstdint>

#include "engine/serialization/Enum.h"

namespace wf::scene {

enum class FakeResourceType : std::int32_t {
    HomeProductPack = 0,
    Backpack = 1,
    CharacterPet = 2,
    XP = 3,
    Health = 4,
    AbilityCharge = 5,
};
WF_ENUM_NAMES(FakeResourceType, HomeProductPack, Backpack, CharacterPet, XP, Health, AbilityCharge)

}  // namespace wf::scene
