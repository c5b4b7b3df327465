/*
 * Collects the places of the quest givers open to the player and runs the camera over them as one
 * queued action. Execute starts a coroutine on the current location, and the action is marked
 * completed when that coroutine ends.
 */
#include "missions/quests/ShowAvailableQuestsAction.h"

#include <utility>

#include "missions/quests/QuestMissionTrigger.h"
#include "session/camera/GameplayCamera.h"
#include "session/location/Location.h"

namespace wf::missions {

ShowAvailableQuestsAction::ShowAvailableQuestsAction(float delay)
    : GameSessionAction(session::GameSessionActionType::ShowAvailableQuests), _delay(delay) {}

std::vector<Transform*> ShowAvailableQuestsAction::TourTargets() {
    std::vector<Transform*> targets;
    Transform* keeper = nullptr;
    for (const auto& [owner, ref] : QuestMissionTrigger::Instances()) {
        QuestMissionTrigger* trigger = ref.Get();
        if (!trigger || !trigger->AvailableForPlayer()) continue;
        // The keeper is held back because the instances may list it anywhere, while the tour has
        // to end on it.
        if (owner == session::Location::kQuestKeeper)
            keeper = &trigger->GetTransform();
        else
            targets.push_back(&trigger->GetTransform());
    }
    if (keeper) targets.push_back(keeper);
    return targets;
}

void ShowAvailableQuestsAction::Execute() {
    session::Location* location = session::Location::Instance();
    if (!location) {
        SetCompleted();
        return;
    }
    // The coroutine holds a shared pointer to the action, which keeps it alive until SetCompleted.
    location->StartRoutine(TourRoutine(shared_from_this()));
}

Routine ShowAvailableQuestsAction::TourRoutine(std::shared_ptr<ShowAvailableQuestsAction> self) {
    co_await WaitForSeconds{self->_delay};
    // Gathered after the delay, so givers that changed meanwhile are judged by their present
    // state.
    const std::vector<Transform*> targets = TourTargets();
    session::GameplayCamera* camera = session::GameplayCamera::Instance();
    if (!targets.empty() && camera) {
        // A focus already running is waited for instead of a new one.
        if (!camera->FocusActionActive()) camera->FocusTargets(targets, 0.0f, FocusTime);
        // The camera is looked up anew after each frame; if it is gone, the wait ends.
        while (session::GameplayCamera* current = session::GameplayCamera::Instance()) {
            if (!current->FocusActionActive()) break;
            co_await NextFrame{};
        }
    }
    self->SetCompleted();
}

}  // namespace wf::missions
