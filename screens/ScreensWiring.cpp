#include "screens/ScreensWiring.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "caves/LootLogger.h"
#include "caves/afk/AfkRaidScreen.h"
#include "economy/storages/PlayerContainer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "missions/quests/QuestMissionTrigger.h"
#include "screens/carried/BackpackResourcesScreen.h"
#include "screens/container/ContainerScreen.h"
#include "screens/hero/HeroScreen.h"
#include "screens/hero/RewardCards.h"
#include "screens/hero/WardrobeOutfitIcons.h"
#include "screens/loot/LootScreen.h"
#include "screens/mail/MailScreens.h"
#include "screens/mysterymap/MysteryMapInfoScreen.h"
#include "screens/pets/PetScreen.h"
#include "screens/quests/QuestScreen.h"
#include "screens/quickearning/QuickEarningScreen.h"
#include "screens/result/ResultScreen.h"
#include "screens/revive/RevivePlayerScreen.h"
#include "session/hud/GameHudManager.h"
#include "session/manager/GameManager.h"
#include "session/manager/GameSession.h"
#include "session/player/PlayerCharacter.h"

namespace wf::screens {

namespace {

// Every scene that comes in is handed the loot screen for its arena loot log and its idle raid screen,
// and its HUD the shell's screens its buttons open.
void GiveLootScreen(Scene& scene, const std::shared_ptr<caves::ILootScreen>& screen,
                    const std::shared_ptr<session::IShellScreens>& shell) {
    for (const auto& root : scene.Roots()) {
        for (session::GameHudManager* hud : root->GetComponentsInChildren<session::GameHudManager>(true))
            hud->SetShellScreens(shell);
        for (caves::LootLogger* logger : root->GetComponentsInChildren<caves::LootLogger>(true))
            logger->SetLootScreen(std::make_shared<ArenaResultLootScreen>());
        for (caves::AfkRaidScreen* raid : root->GetComponentsInChildren<caves::AfkRaidScreen>(true)) {
            raid->SetLootScreen(screen);
            raid->SetQuickEarningScreen(std::make_shared<QuickEarningScreenOpener>());
        }
        for (session::GameSession* session : root->GetComponentsInChildren<session::GameSession>(true))
            session->SetMysteryMapScreen(std::make_shared<MysteryMapScreenOpener>());
    }
    // The game's session is made before its level loads and joins the level's scene only after the scene
    // has come in, so no scene's roots hold it yet: it gets its screen as the session being played.
    if (session::GameManager* manager = session::GameManager::Instance())
        if (session::GameSession* session = manager->CurrentSession())
            session->SetMysteryMapScreen(std::make_shared<MysteryMapScreenOpener>());
}

}  // namespace

std::shared_ptr<ShellScreensOpener> WireScreenHooks(
    std::function<std::shared_ptr<IBackpackStore>()> makeBackpackStore) {
    // However often the game is wired, only the latest subscription gives: an earlier one finds its
    // opener replaced and does nothing (the engine's reset drops them all).
    static std::shared_ptr<caves::ILootScreen> lootScreen;
    static std::shared_ptr<session::IShellScreens> shellScreens;
    lootScreen = std::make_shared<LootScreenOpener>();
    auto shell = std::make_shared<ShellScreensOpener>();
    shellScreens = shell;
    SceneManager::SceneLoaded().Subscribe(
        [screen = std::weak_ptr<caves::ILootScreen>(lootScreen)](Scene& scene, LoadSceneMode) {
            if (std::shared_ptr<caves::ILootScreen> current = screen.lock(); current && current == lootScreen)
                GiveLootScreen(scene, current, shellScreens);
        });
    session::PlayerCharacter::SetReviveScreen(std::make_shared<RevivePlayerScreenOpener>());
    missions::QuestMissionTrigger::SetScreens(std::make_shared<QuestScreenOpener>());
    equipment::CharacterPetTrigger::SetScreens(std::make_shared<PetScreensOpener>());
    economy::PlayerContainer::SetDefaultScreen(std::make_shared<ContainerScreenOpener>());
    session::GameSession::SetHeroScreen(std::make_shared<HeroScreenOpener>(std::move(makeBackpackStore)));
    session::GameSession::SetBackpackResourcesScreen(std::make_shared<BackpackResourcesScreenOpener>());
    WardrobeItemCard::SetIcons(std::make_shared<WardrobeOutfitIcons>());
    return shell;
}

}  // namespace wf::screens
