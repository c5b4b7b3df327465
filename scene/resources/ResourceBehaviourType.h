#pragma once
// Flags of a pick-up in the world: how it appears, whether it hides itself, whether it can be collected
// and how its amount is credited. Combine with | and test with HasFlag.

#include <cstdint>

#include "engine/serialization/Enum.h"

namespace wf::scene {

enum class ResourceBehaviourType : std::int32_t {
    Default = 0,
    Static = 2,
    DontDestroy = 4,
    DontCollect = 8,
    Golden = 16,
    DontWaste = 32,
    AlternativeBehavior = 64,
    DownScaled = 128,
    DontWasteAvailablePlace = 256,
    AlreadyCredited = 512,
    IgnoreAvailablePlace = 1024,
};
WF_ENUM_NAMES(ResourceBehaviourType, Default, Static, DontDestroy, DontCollect, Golden, DontWaste,
              AlternativeBehavior, DownScaled, DontWasteAvailablePlace, AlreadyCredited, IgnoreAvailablePlace)

constexpr ResourceBehaviourType operator|(ResourceBehaviourType a, ResourceBehaviourType b) {
    return ResourceBehaviourType(std::int32_t(a) | std::int32_t(b));
}
constexpr ResourceBehaviourType operator&(ResourceBehaviourType a, ResourceBehaviourType b) {
    return ResourceBehaviourType(std::int32_t(a) & std::int32_t(b));
}
constexpr bool HasFlag(ResourceBehaviourType value, ResourceBehaviourType flag) {
    return (std::int32_t(value) & std::int32_t(flag)) == std::int32_t(flag);
}

}  // namespace wf::scene
