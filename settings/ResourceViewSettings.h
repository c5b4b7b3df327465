#pragma once
// The resource view and hint sections.

#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/Describe.h"

namespace wf::settings {

struct ResourceViewSettings {
    WF_SERIALIZABLE(ResourceViewSettings)
};

struct ResourceHintSettings {
    WF_SERIALIZABLE(ResourceHintSettings)
};

}  // namespace wf::settings
