#pragma once
// Fades a HUD canvas group to an alpha: over `time` seconds of game time when above 0, else at once. A new
// fade replaces one still running on the group, so the last request wins; the fade goes with the group.

namespace wf {
class CanvasGroup;
}

namespace wf::session {

void FadeCanvasGroup(CanvasGroup& group, float alpha, float time);

}  // namespace wf::session
