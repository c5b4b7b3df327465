#pragma once
// Making a group of UI elements appear and disappear: a fade of a canvas group's alpha with a small scale
// pop after an optional delay, on unscaled (real) time so that it also runs while the game's time scale is
// changed; plus a light scale bounce, a show with a bounce, and show and hide of texts and transforms.
//
// Tweens carry the animated object (canvas group, text or transform) as their id; kill them by it. Killed
// tweens are never completed: values stay where they are. Interactable and raycast flags are never touched.

#include <functional>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenId.h"

namespace wf {
class CanvasGroup;
class Image;
class Text;
class Transform;
}  // namespace wf

namespace wf::ui::UIAnimationExtensions {

// Kills the group's tweens, waits `delay` (real time), then fades the alpha to 1 over `time` (OutBack) and,
// unless onlyAlpha, scales the group's transform to (1, 1, 1) over 0.2 s whatever `time` is (OutBack).
// Not animated: alpha 1 (and scale 1 unless onlyAlpha) at once after the delay. Returns the waiting
// sequence (id the group).
Sequence ShowCanvasGroup(CanvasGroup& canvasGroup, float delay = 0, float time = 0.2f, bool animated = true,
                         bool onlyAlpha = false);
// The mirror image: after `delay`, alpha to 0 and (unless onlyAlpha) scale to (0, 0, 0) over `time`, InBack.
Sequence HideCanvasGroup(CanvasGroup& canvasGroup, float delay = 0, float time = 0.2f, bool animated = true,
                         bool onlyAlpha = false);

// The bounce form (kills nothing; game-time waiting sequence with the group as id): after `delay`, a
// LightBounce of the group's transform (which waits `delay` once more) and a fade to 1 over 2 × time
// (OutBack, unscaled). Not animated: scale and alpha 1 at once after the delay. `delay` has no default here
// so that ShowCanvasGroup(group, delay, time) stays the plain form; ShowCanvasGroupBounce has every default.
void ShowCanvasGroup(CanvasGroup& canvasGroup, float maxScale, float minScale, float delay, float time = 0.2f,
                     bool animated = true);
void ShowCanvasGroupBounce(CanvasGroup& canvasGroup, float maxScale, float minScale, float delay = 0,
                           float time = 0.2f, bool animated = true);

// One game-time sequence, id and target the transform, repeated `times` times as a whole: interval
// `delay`, scale to maxScale over `time` (OutQuad), to minScale over `time` (InQuad), to 1 over time / 2
// (OutQuad), then `callBack` when given.
void LightBounce(Transform& transform, int times, float maxScale, float minScale, float delay = 0,
                 float time = 0.15f, std::function<void()> callBack = {});

// Animated: the text colour's alpha to 1 (OutBack, id the text, unscaled) and ShowTransform of its
// transform. Not animated: a zero-length alpha tween to 1 and scale (1, 1, 1) at once.
void ShowText(Text& text, float time = 0.2f, bool animated = true);
// The mirror image of ShowText (InBack, alpha 0, scale 0).
void HideText(Text& text, float time = 0.2f, bool animated = true);

// Scale to (1, 1, 1) over `time`, OutBack, id the transform, unscaled.
void ShowTransform(Transform& transform, float time = 0.2f);
// Uniform scale to 0 over `time`, InBack, id the transform, unscaled.
void HideTransform(Transform& transform, float time = 0.2f);

// A popup's entrance over `time` on unscaled time, every tween with id `id`: the shade fades in from 0 to
// the alpha it has, the root group from 0 to 1, and the panel grows from nothing to full size (OutBack).
// `shown` runs when the panel is full size, or at once without a panel. Any of the three may be missing.
void ShowPopup(TweenId id, Image* shade, CanvasGroup* root, Transform* panel, float time,
               std::function<void()> shown);
// Its exit: the id's tweens are killed, the shade and the root group (OutExpo) fade to 0 and the panel
// shrinks to nothing over `time`; `hidden` runs when it has, or at once without a panel.
void HidePopup(TweenId id, Image* shade, CanvasGroup* root, Transform* panel, float time,
               std::function<void()> hidden);

// A world button's pop-in: waits `time`, then scales the group to 1 and fades it in over `time` (OutBack,
// game time). The caller puts the group at scale and alpha 0 first and tags the sequence as it needs.
Sequence PopInWorldButton(CanvasGroup& group, float time);
// Its pop-out: scales to 0 and fades out over `time` (InBack, real time, id `id`), then calls back. Without
// a group only the call back waits for its turn.
Sequence PopOutWorldButton(CanvasGroup* group, TweenId id, float time, std::function<void()> done);

}  // namespace wf::ui::UIAnimationExtensions
