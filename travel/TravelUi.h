#pragma once
// Small pieces the travel screens share: alpha tweens that stop at a destroyed target, the blank-text
// test of player-given names and placements, and uniform scaling.

#include <string>

#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace wf::session::travel {

// The group's alpha to `to` over `duration` (settings such as the ease, id and clock are the caller's).
Tween FadeCanvasGroup(CanvasGroup& group, float to, float duration);
// The graphic's colour alpha to `to` over `duration`.
Tween FadeGraphicAlpha(Graphic& graphic, float to, float duration);
// Nothing but spaces, tabs and line breaks.
bool IsBlank(const std::string& text);
// Sets the local scale to (scale, scale, scale); nothing for null.
void SetUniformScale(Component* component, float scale);

}  // namespace wf::session::travel
