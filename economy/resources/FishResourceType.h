#pragma once
// The fish kinds of the fishing places, as the settings name them; ResourceExtensions maps resource types
// onto these kinds.

#include "settings/SettingsEnums.h"

namespace wf::economy {

using FishResourceType = settings::FishResourceType;

}  // namespace wf::economy
