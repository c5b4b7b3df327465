#pragma once
// The stat kinds that equipment and boost products raise (the settings' own), and the weapon kinds with an
// attack bonus of their own.

#include "settings/SettingsEnums.h"

namespace wf::session {

using StatType = settings::StatType;
using WeaponType = settings::WeaponType;

}  // namespace wf::session
