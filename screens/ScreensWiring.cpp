#include "screens/ScreensWiring.h"

#include <memory>

#include "economy/storages/PlayerContainer.h"
#include "missions/quests/QuestMissionTrigger.h"
#include "screens/container/ContainerScreen.h"
#include "screens/hero/HeroScreen.h"
#include "screens/pets/PetScreen.h"
#include "screens/quests/QuestScreen.h"
#include "screens/revive/RevivePlayerScreen.h"
#include "session/manager/GameSession.h"
#include "session/player/PlayerCharacter.h"

namespace wf::screens {

void WireScreenHooks() {
    session::PlayerCharacter::SetReviveScreen(std::make_shared<RevivePlayerScreenOpener>());
    missions::QuestMissionTrigger::SetScreens(std::make_shared<QuestScreenOpener>());
    equipment::CharacterPetTrigger::SetScreens(std::make_shared<PetScreensOpener>());
    economy::PlayerContainer::SetDefaultScreen(std::make_shared<ContainerScreenOpener>());
    session::GameSession::SetHeroScreen(std::make_shared<HeroScreenOpener>());
}

}  // namespace wf::screens
