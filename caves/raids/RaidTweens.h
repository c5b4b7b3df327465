#pragma once
// The alpha fades the raid portals' screens play on their images and canvas groups: tweens of the
// target's alpha that stop writing once the target is gone. No id, game time, until set on the tween.

#include "engine/tween/Tween.h"

namespace wf {
class CanvasGroup;
class Image;
}  // namespace wf

namespace wf::caves {

Tween FadeImage(Image& image, float to, float duration);
Tween FadeGroup(CanvasGroup& group, float to, float duration);

}  // namespace wf::caves
