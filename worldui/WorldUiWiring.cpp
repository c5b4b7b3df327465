#include "worldui/WorldUiWiring.h"

#include <memory>
#include <utility>

#include "caves/raids/GlyphSelectionScreenTrigger.h"
#include "caves/raids/HeroRaidStartScreen.h"
#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "missions/quests/ISearchScreens.h"
#include "missions/quests/SearchButton.h"
#include "screens/hint/ResourceReceiverStateScreen.h"
#include "settings/NotEnough.h"
#include "travel/IQuestInfoScreen.h"
#include "travel/IslandsMapScreen.h"
#include "worldui/lack/HubHintScreens.h"
#include "worldui/lack/InfoScreens.h"
#include "worldui/lack/NotEnoughFlow.h"

namespace wf::worldui {

namespace {

// The quest info screen for the search buttons and the islands map, and the site state screen for the
// search buttons.
class QuestInfoOpener final : public missions::ISearchScreens, public session::travel::IQuestInfoScreen {
public:
    void ShowQuestInfo(const std::string& titleKey, const std::string& descriptionKey,
                       const std::optional<settings::QuestMissionDescriptor>& quest,
                       std::function<void(bool search)> done) override {
        QuestInfoScreen::Show(QuestInfoParameters{titleKey, descriptionKey, quest},
                              [done = std::move(done)](std::optional<QuestInfoResult> result) {
                                  if (done) done(result && result->FocusOnQuest);
                              });
    }
    void ShowReceiverState(economy::LimitedResourceReceiverBase& receiver) override {
        screens::ResourceReceiverStateScreen::Show(
            screens::ResourceReceiverStateInput{Ref<economy::LimitedResourceReceiverBase>(&receiver)});
    }
};

// Every scene that comes in hands its search buttons' factories and its islands map the quest info screen.
void GiveQuestInfo(Scene& scene, const std::shared_ptr<QuestInfoOpener>& opener) {
    for (const auto& root : scene.Roots()) {
        for (missions::SearchButtonsFactory* factory :
             root->GetComponentsInChildren<missions::SearchButtonsFactory>(true))
            factory->SetScreens(opener);
        for (session::travel::IslandsMapScreen* map :
             root->GetComponentsInChildren<session::travel::IslandsMapScreen>(true))
            map->SetQuestInfoScreen(opener);
    }
}

// Every scene that comes in hands its raid portals the hub hints' camera move.
void GiveHintFocus(Scene& scene, const std::shared_ptr<HubHintFocus>& focus) {
    for (const auto& root : scene.Roots()) {
        for (caves::GlyphSelectionScreenTrigger* portal :
             root->GetComponentsInChildren<caves::GlyphSelectionScreenTrigger>(true))
            portal->SetHintProcessor(focus);
        for (caves::HeroRaidPortalEnteringScreenTrigger* portal :
             root->GetComponentsInChildren<caves::HeroRaidPortalEnteringScreenTrigger>(true))
            portal->SetHintProcessor(focus);
    }
}

}  // namespace

void WireWorldUiHooks() {
    // One flow for the process; wiring again replaces it.
    static std::shared_ptr<NotEnoughFlow> flow;
    auto next = std::make_shared<NotEnoughFlow>(MakeGameNotEnoughOutlets());
    settings::NotEnough::SetFlow(next.get());
    flow = std::move(next);
    // However often the game is wired, only the latest subscription gives (the engine's reset drops them).
    static std::shared_ptr<QuestInfoOpener> questInfo;
    questInfo = std::make_shared<QuestInfoOpener>();
    SceneManager::SceneLoaded().Subscribe(
        [opener = std::weak_ptr<QuestInfoOpener>(questInfo)](Scene& scene, LoadSceneMode) {
            if (std::shared_ptr<QuestInfoOpener> current = opener.lock(); current && current == questInfo)
                GiveQuestInfo(scene, current);
        });
    static std::shared_ptr<HubHintFocus> hintFocus;
    hintFocus = std::make_shared<HubHintFocus>();
    SceneManager::SceneLoaded().Subscribe(
        [focus = std::weak_ptr<HubHintFocus>(hintFocus)](Scene& scene, LoadSceneMode) {
            if (std::shared_ptr<HubHintFocus> current = focus.lock(); current && current == hintFocus)
                GiveHintFocus(scene, current);
        });
}

}  // namespace wf::worldui
