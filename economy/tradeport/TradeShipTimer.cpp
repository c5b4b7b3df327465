/*
 * Refreshes the shown countdown from the record's interval minus its timer, and blanks the text
 * once that difference is negative.
 */
#include "economy/tradeport/TradeShipTimer.h"

#include "engine/core/TimeSpan.h"
#include "engine/scene/ComponentRegistration.h"
#include "scene/helpers/Helpers.h"

namespace wf::economy {

void TradeShipTimer::Refresh() {
    if (!_container || !_text) return;
    const float left = _container->Interval() - _container->Timer();
    // Exactly zero left is still drawn as a time.
    if (left >= 0) {
        scene::Helpers::SetTimerText(*_text, TimeSpan::FromSeconds(left));
    } else if (!_text->GetText().empty()) {
        _text->SetText("");
    }
}

}  // namespace wf::economy

WF_COMPONENT(wf::economy::TradeShipTimer, "TradeShipTimer");
