#pragma once
// How the reward, result and shell screens answer the layers below them: the revive screen the hero's
// death handling opens, and the loot screen the arena's loot log and the idle raid's claim open. Installed
// once by the composition root (boot/GameWiring.cpp).

#include <functional>
#include <memory>

namespace wf::screens {

class IBackpackStore;
class ShellScreensOpener;

// The shell's opener the HUDs are handed; the composition root gives it the cloud saves. The maker gives
// the hero screen's backpack collection its store (none: the pass cards stay shut).
std::shared_ptr<ShellScreensOpener> WireScreenHooks(
    std::function<std::shared_ptr<IBackpackStore>()> makeBackpackStore = {});

}  // namespace wf::screens
