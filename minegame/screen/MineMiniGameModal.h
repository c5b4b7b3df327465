#pragma once
// The open and close animation the mine's modal screens share, on real time so it plays while the game
// stands still: opening brings the shade to 0.8 and fades and scales the content in (out-back) over 0.2 s,
// then makes it interactable; closing makes it inert, fades it out (out-expo) while the shade goes to 0 and
// then the content scales to 0, 0.2 s each. The routines belong to the screen that starts them.

#include <functional>

#include "engine/scene/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace wf::minegame {

float OutBack(float t);
float OutExpo(float t);

// apply(t) for t rising from 0 to 1 over `duration` seconds of real time, ending on exactly 1.
Routine AnimateRealtime(float duration, std::function<void(float)> apply);

// The content at scale 0, the shade transparent.
void PrepareModal(CanvasGroup* content, Image* shade);
Routine OpenModal(CanvasGroup* content, Image* shade);
Routine CloseModal(CanvasGroup* content, Image* shade);

}  // namespace wf::minegame
