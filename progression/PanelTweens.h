#pragma once
// The opening and closing of the progression screens' panels: the shade fades to its alpha while the
// panel fades in and scales up from 0 with an overshoot, and back down with an exponential fade; both
// on real time with the owner as tween id, so killing the owner's tweens stops them.

#include <functional>

#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace wf::progression {

// Shade alpha 0, panel alpha 0 and scale 0.
void PreparePanel(Image* shade, CanvasGroup* panel);
// done runs when the scale tween completes.
void OpenPanel(const void* owner, Image* shade, CanvasGroup* panel, float shadeAlpha, float duration,
               std::function<void()> done);
void ClosePanel(const void* owner, Image* shade, CanvasGroup* panel, float duration,
                std::function<void()> done);

}  // namespace wf::progression
