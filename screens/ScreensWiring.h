#pragma once
// How the reward, result and shell screens answer the layers below them: the revive screen the hero's
// death handling opens, and the loot screen the arena's loot log and the idle raid's claim open. Installed
// once by the composition root (boot/GameWiring.cpp).

#include <memory>

namespace wf::screens {

class ShellScreensOpener;

// The shell's opener the HUDs are handed; the composition root gives it the cloud saves.
std::shared_ptr<ShellScreensOpener> WireScreenHooks();

}  // namespace wf::screens
