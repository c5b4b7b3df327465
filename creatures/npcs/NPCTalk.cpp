/*
 * Shows an NPC's talk once when the hero interacts with it and records it in the mission save
 * under its talk id. Completing a talk then notifies the action components on the same object,
 * which activate an object or drop resources. The saved record also decides, at Start, which
 * objects are hidden.
 */
#include "creatures/npcs/NPCTalk.h"

#include "economy/harvest/ResourceCollector.h"
#include "economy/resources/Resource.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "missions/quests/QuestMissionTrigger.h"
#include "session/location/Location.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveMissionMembers.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::creatures {

bool NPCTalkTrigger::IsTalked() const {
    auto missions = storage::SaveGroup<storage::SaveMissionMembers>();
    // With no mission save available the talk counts as not yet held.
    return missions && missions->IsMissionActionCompleted(_talkId);
}

void NPCTalkTrigger::Start() {
    // Exactly one of the two lists is hidden, chosen by the saved state at start; nothing here
    // shows an object again or repeats the choice after a later talk.
    for (const Ref<GameObject>& object : IsTalked() ? _hideIfPerformed : _hideIfNotPerformed)
        if (GameObject* hidden = object.Get()) hidden->SetActive(false);
}

void NPCTalkTrigger::OnBeginInteraction(session::PlayerCharacter& player) {
    Base::OnBeginInteraction(player);
    // A talk does not open over another screen, while its own dialog is still showing, or a second
    // time once completed.
    if (_showing || !ui::UIScreenLayout::Screens().empty() || IsTalked()) return;
    const auto* settings = settings::GameSettings::Instance();
    std::vector<ser::RawJson> messages;
    if (settings) messages = settings->GetMissionNPCTalk(_talkId);
    if (messages.empty()) {
        Debug::LogError(kMissingTalkPrefix + _talkId + kMissingTalkSuffix);
        // A talk without messages still completes, so its mission action is recorded and its
        // actions run although no dialog appears.
        Complete();
        return;
    }
    // The flag goes up before the dialog is requested, so that Complete, which clears it, cannot
    // be overtaken by this assignment.
    _showing = true;
    // The callback holds a Ref instead of a bare pointer because the trigger may be destroyed
    // while the dialog is open; in that case nothing is completed.
    missions::QuestMissionTrigger::ShowDialogScreen(messages, [self = Ref<NPCTalkTrigger>(this)] {
        if (NPCTalkTrigger* trigger = self.Get()) trigger->Complete();
    });
}

void NPCTalkTrigger::Complete() {
    _showing = false;
    // The record is written before the actions run, so an action that checks the talk finds it
    // completed. The actions run even without a save.
    if (auto missions = storage::SaveGroup<storage::SaveMissionMembers>())
        missions->CompleteMissionAction(_talkId);
    for (NPCTalkAction* action : gameObject()->GetComponents<NPCTalkAction>()) action->TalkCompleted();
}

void NPCTalkActivatorAction::TalkCompleted() {
    if (GameObject* object = _objectToActivate.Get()) object->SetActive(true);
}

namespace {

// Every pick-up of a talk goes straight to the hero, wherever the hero stands.
void HeroCollects(economy::Resource& pickup) {
    session::Location* location = session::Location::Instance();
    session::PlayerCharacter* hero = location ? location->GetPlayerCharacter() : nullptr;
    // With no hero, or a collector of another type, the cast yields null and the pick-up stays
    // uncollected by this callback.
    auto* collector = dynamic_cast<economy::ResourceCollector*>(hero ? hero->ResourceCollector() : nullptr);
    if (collector) collector->ForceCollectResource(pickup, true);
}

}  // namespace

void NPCTalkDropResourcesAction::TalkCompleted() {
    StartRoutine(TalkCompletedRoutine());
}

Routine NPCTalkDropResourcesAction::TalkCompletedRoutine() {
    _dropping = true;
    co_await WaitForSeconds{_delay};
    // The hero is awaited after the delay because HeroCollects looks him up for each pick-up and
    // does nothing without him.
    co_await session::Location::WaitForSpawnPlayer();
    const Vector3 position = GetTransform().Position();
    constexpr auto flags =
        scene::ResourceBehaviourType::DontDestroy | scene::ResourceBehaviourType::DontWaste;
    for (const settings::ResourceSet& set : _resources) {
        Routine drop =
            economy::Resource::CreateDistributedSet(set.Type(), position, set.Count(), flags, kPlacement,
                                                    kSpawnPeriod, kMaxSpawnCount, {}, HeroCollects);
        // Each set is awaited before the next one starts, so the resource types drop one after
        // another and the dropping flag stays up until the last is done.
        co_await std::move(drop);
    }
    _dropping = false;
}

}  // namespace wf::creatures

WF_COMPONENT(wf::creatures::NPCTalkTrigger, "NPCTalkTrigger");
WF_COMPONENT(wf::creatures::NPCTalkActivatorAction, "NPCTalkActivatorAction");
WF_COMPONENT(wf::creatures::NPCTalkDropResourcesAction, "NPCTalkDropResourcesAction");
