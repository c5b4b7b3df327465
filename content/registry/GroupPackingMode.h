#pragma once
// How a content group was cut into bundles when it was packed.

#include <cstdint>
#include <string>

#include "engine/serialization/Enum.h"

namespace wf::content {

enum class GroupPackingMode : std::int32_t {
    Whole = 0,           // the whole group is one bundle
    DividedByLabel = 1,  // one bundle per label
    DividedByAsset = 2,  // one bundle per asset
};
WF_ENUM_NAMES(GroupPackingMode, Whole, DividedByLabel, DividedByAsset)

// The member name, or the number for a value outside the three ("7").
std::string GroupPackingModeName(GroupPackingMode mode);

}  // namespace wf::content
