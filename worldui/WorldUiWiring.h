#pragma once
// How the world-space UI answers the layers below it: the not-enough flow every lack of a resource goes
// through. Installed once by the composition root (boot/GameWiring.cpp).

namespace wf::worldui {

void WireWorldUiHooks();

}  // namespace wf::worldui
