#pragma once
// The ticket-or-video reward button as the UI's widgets see it: given an ad and a ticket placement, it
// reports through TicketAdUseCompleted whether a ticket was used and whether the reward was earned. The
// button itself lives with the tickets, above the UI; the widgets that offer a reward hold it as this.

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace wf::ui {

class ITicketRewardedVideoButton : public Component {
public:
    // Keeps the placements that are not blank.
    virtual void Initialize(const std::string& adsPlacement, const std::string& ticketPlacement) = 0;

    // (isTicket, isWatched): (true, true) when a ticket was used, (false, watched) after a video.
    Event<bool, bool> TicketAdUseCompleted;
};

}  // namespace wf::ui
