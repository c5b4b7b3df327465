#pragma once
// The product catalogue and the resource section.

#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/Describe.h"

namespace wf::settings {

struct ProductsSettings {
    WF_SERIALIZABLE(ProductsSettings)
};

struct ResourceSettings {
    WF_SERIALIZABLE(ResourceSettings)
};

}  // namespace wf::settings
