#pragma once
// The camera tour of the quest givers that have something for the player, queued as a level action of the
// play session so that it waits for other popups and camera moves. After its delay it points the camera at
// every giver available for the player (the keeper "Level_Keeper" last), 0.5 s per target, waits for the
// focus to finish and completes. Without a location it completes at once. One at a time.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Routine.h"
#include "session/scheduler/GameSessionAction.h"

namespace wf {
class Transform;
}

namespace wf::missions {

class QuestMissionTrigger;

class ShowAvailableQuestsAction : public session::GameSessionAction,
                                  public std::enable_shared_from_this<ShowAvailableQuestsAction> {
public:
    static constexpr float FocusTime = 0.5f;

    explicit ShowAvailableQuestsAction(float delay);
    void Execute() override;

    // The givers' places in tour order: those available for the player, the keeper appended last.
    static std::vector<Transform*> TourTargets();

private:
    static Routine TourRoutine(std::shared_ptr<ShowAvailableQuestsAction> self);

    float _delay = 0;
};

}  // namespace wf::missions
