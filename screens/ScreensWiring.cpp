#include "screens/ScreensWiring.h"

#include <memory>

#include "missions/quests/QuestMissionTrigger.h"
#include "screens/pets/PetScreen.h"
#include "screens/quests/QuestScreen.h"
#include "screens/revive/RevivePlayerScreen.h"
#include "session/player/PlayerCharacter.h"

namespace wf::screens {

void WireScreenHooks() {
    session::PlayerCharacter::SetReviveScreen(std::make_shared<RevivePlayerScreenOpener>());
    missions::QuestMissionTrigger::SetScreens(std::make_shared<QuestScreenOpener>());
    equipment::CharacterPetTrigger::SetScreens(std::make_shared<PetScreensOpener>());
}

}  // namespace wf::screens
