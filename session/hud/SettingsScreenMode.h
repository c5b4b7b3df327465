#pragma once
// Which of the two HUD buttons opens the settings screen: the plain settings button, or the pause
// button that opens it in pause mode.

#include "engine/serialization/Enum.h"

namespace wf::session {

enum class SettingsScreenMode { Settings = 0, Pause = 1 };
WF_ENUM_NAMES(SettingsScreenMode, Settings, Pause)

}  // namespace wf::session
