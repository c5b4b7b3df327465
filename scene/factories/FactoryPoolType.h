#pragma once
// What a factory does with a product that comes back to it.

#include <cstdint>

#include "engine/serialization/Enum.h"

namespace wf::scene {

enum class FactoryPoolType : std::int32_t {
    // Deactivated and kept in the factory's pool for reuse.
    Default = 0,
    // Pooled as Default; the factory also lists every pooled product (ProductsToUnload).
    Unloadable = 1,
    // No pool: a returned product is destroyed and every request makes a new copy.
    Disabled = 2,
};
WF_ENUM_NAMES(FactoryPoolType, Default, Unloadable, Disabled)

}  // namespace wf::scene
