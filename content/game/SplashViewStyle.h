#pragma once
// The looks of the level-change splash (ui::SplashTransition::ViewStyle). It lives below the UI so that
// the content helper can ask the HUD for a splash without the splash's own header.

#include "engine/serialization/Enum.h"

namespace wf::content {

enum class SplashViewStyle { Normal = 0, Raid = 1, None = 2 };
WF_ENUM_NAMES(SplashViewStyle, Normal, Raid, None)

}  // namespace wf::content
