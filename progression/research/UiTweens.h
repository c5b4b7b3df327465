#pragma once
// Small tweens of UI values the research lab, its tutorial popups and the monument cards animate: a
// group's or an image's alpha, an image's colour, a rectangle's size and anchored position. Each holds
// its target weakly, so a tween that outlives its object does nothing.

#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace wf::progression {

Tween FadeGroupTo(CanvasGroup& group, float alpha, float duration);
Tween FadeGraphicTo(Graphic& graphic, float alpha, float duration);
Tween ColorGraphicTo(Graphic& graphic, Color color, float duration);
Tween SizeDeltaTo(RectTransform& rect, Vector2 size, float duration);
Tween AnchorPosTo(RectTransform& rect, Vector2 position, float duration);
void SetGraphicAlpha(Graphic* graphic, float alpha);

}  // namespace wf::progression
