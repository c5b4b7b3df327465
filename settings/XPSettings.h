#pragma once
// The XP section and its level curves.

#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/Describe.h"

namespace wf::settings {

struct XPSettings {
    WF_SERIALIZABLE(XPSettings)
};

}  // namespace wf::settings
