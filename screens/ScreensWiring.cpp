#include "screens/ScreensWiring.h"

#include <memory>

#include "screens/revive/RevivePlayerScreen.h"
#include "session/player/PlayerCharacter.h"

namespace wf::screens {

void WireScreenHooks() {
    session::PlayerCharacter::SetReviveScreen(std::make_shared<RevivePlayerScreenOpener>());
}

}  // namespace wf::screens
