#pragma once
// What the play session asks of a HUD task card. The session owns no card of its own: the missions layer
// installs its mission card (and later the quest card) with GameSession::SetMissionCard and the session
// forwards the mission's calls to it and raises MissionCompleted on the card's GetMissionReward.

#include <optional>

#include "engine/core/Event.h"
#include "session/manager/TaskCardData.h"

namespace wf::session {

class ITaskCard {
public:
    virtual ~ITaskCard() = default;

    // Fills the card from the data and leaves it hidden (scale 0, alpha 0) unless `show` pops it at once.
    virtual void Initialize(const TaskCardData& data, bool show) = 0;
    virtual void UpdateValue(int value) = 0;
    // The card switches to its reward view after the delay (seconds, real time).
    virtual void MakePerformed(float performDelay) = 0;
    virtual void ShowCard(float delay) = 0;
    virtual void HideCard(float delay) = 0;
    // The claim of the performed card's reward (the player's tap on its claim button, or the card itself).
    virtual void GetReward() = 0;
    virtual bool IsPerformed() const = 0;
    // An initialised card pops after `delay` and restarts its tutorial hand; `delay` then grows by `shift`
    // so that the next card pops later. A card never initialised does nothing and leaves `delay` as it is.
    virtual void TryShowTaskCardTutorial(float& delay, float shift) = 0;
    // Highlights the card for the player (the quest card pulses); a card without a highlight does nothing.
    virtual void FocusOn() {}
    // The data of the last Initialize, updated by UpdateValue; empty before the first.
    virtual const std::optional<TaskCardData>& Data() const = 0;

    // Raised by the claim; the session turns it into MissionCompleted.
    Event<> GetMissionReward;
    // Raised when the card shows or hides.
    Event<ITaskCard&, bool> VisibilityChanged;
};

}  // namespace wf::session
