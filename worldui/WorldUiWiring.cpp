#include "worldui/WorldUiWiring.h"

#include <memory>
#include <utility>

#include "caves/raids/GlyphSelectionScreenTrigger.h"
#include "caves/raids/HeroRaidStartScreen.h"
#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "economy/tips/IInfoTipWorld.h"
#include "economy/tips/MessageInfoHandlers.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/system/Log.h"
#include "missions/MissionTarget.h"
#include "missions/quests/ISearchScreens.h"
#include "missions/quests/SearchButton.h"
#include "screens/carried/BackpackResourcesScreen.h"
#include "screens/hint/ResourceReceiverStateScreen.h"
#include "screens/inventory/GlyphScreen.h"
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

// The info tips' places and screens: the island's mission targets and the inventory's screens.
class InfoTipWorld final : public economy::IInfoTipWorld {
public:
    Transform* FishPlace() override { return missions::MissionTarget::GetFishPlace(); }
    Transform* LevelPortal() override { return missions::MissionTarget::GetLevelPortal(); }
    Transform* Ship() override { return missions::MissionTarget::GetShip(); }
    Transform* ResourceSource(settings::ResourceType type) override {
        return missions::MissionTarget::GetResourceSource(type);
    }
    Transform* SpecialFishPlace(const Transform& source) override {
        return missions::MissionTarget::GetSpecialFishPlace(source);
    }
    void ShowSpecialResources() override {
        Open("BackpackResourcesScreen", [] {
            screens::BackpackResourcesScreen::Show(
                screens::BackpackResourcesScreenParameters{settings::BackpackFilter::Type::Special});
        });
    }
    void ShowGlyphInfo() override {
        Open("GlyphScreen", [] { screens::GlyphScreen::Show(screens::GlyphScreenParameters{false}); });
    }

private:
    // A screen that cannot even be asked for (no screen manager) is logged; the find goes on without it.
    static void Open(const char* screen, const std::function<void()>& show) {
        try {
            show();
        } catch (const std::exception& e) {
            Debug::LogError(std::string(screen) + ": " + e.what() + "; the screen does not open.");
        }
    }
};

// Every scene that comes in hands its info tips the places their buttons point at and the screens of a
// first find.
void GiveInfoTipWorld(Scene& scene, const std::shared_ptr<InfoTipWorld>& world) {
    for (const auto& root : scene.Roots())
        for (economy::MessageInfoHandler* handler :
             root->GetComponentsInChildren<economy::MessageInfoHandler>(true))
            handler->SetWorld(world);
}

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

// Makes a new collaborator the latest and hands it to every scene that comes in. However often the game
// is wired, only the latest subscription gives (the engine's reset drops them).
template <class T>
void GiveEveryScene(std::shared_ptr<T>& latest, void (*give)(Scene&, const std::shared_ptr<T>&)) {
    latest = std::make_shared<T>();
    SceneManager::SceneLoaded().Subscribe(
        [&latest, weak = std::weak_ptr<T>(latest), give](Scene& scene, LoadSceneMode) {
            if (std::shared_ptr<T> current = weak.lock(); current && current == latest) give(scene, current);
        });
}

}  // namespace

void WireWorldUiHooks() {
    // One flow for the process; wiring again replaces it.
    static std::shared_ptr<NotEnoughFlow> flow;
    auto next = std::make_shared<NotEnoughFlow>(MakeGameNotEnoughOutlets());
    settings::NotEnough::SetFlow(next.get());
    flow = std::move(next);
    static std::shared_ptr<QuestInfoOpener> questInfo;
    GiveEveryScene(questInfo, &GiveQuestInfo);
    static std::shared_ptr<InfoTipWorld> tipWorld;
    GiveEveryScene(tipWorld, &GiveInfoTipWorld);
    static std::shared_ptr<HubHintFocus> hintFocus;
    GiveEveryScene(hintFocus, &GiveHintFocus);
}

}  // namespace wf::worldui
