#pragma once
// How the world-space UI answers the layers below it: the not-enough flow every lack of a resource goes
// through, the quest info and site state screens the search buttons and the islands map open, the camera
// move of the raid portals' hint answers, and the info tips' camera targets and first-glyph screens. Installed once by the composition root
// (boot/GameWiring.cpp).

namespace wf::worldui {

void WireWorldUiHooks();

}  // namespace wf::worldui
