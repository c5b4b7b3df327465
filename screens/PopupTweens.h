#pragma once
// What the bag and container popups share: popping the panel in (scale from 0 with an overshoot and a
// fade in) and out (scale to 0 and an exponential fade out) on real time, and a short toast by key
// through the given alerts service or the registered one.

#include <string>

#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace wf::ui {
class IAlertsService;
}

namespace wf::screens {

// Sequences with the owner as id, so killing the owner's tweens stops them; group may be null.
Sequence PopIn(const void* owner, Transform& panel, CanvasGroup* group, float duration);
Sequence PopOut(const void* owner, Transform& panel, CanvasGroup* group, float duration);
void ShowToast(ui::IAlertsService* preferred, const std::string& key, float seconds);

}  // namespace wf::screens
