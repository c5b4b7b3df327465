/*
 * Connects the button's press to Choose, which has the house switch workers only once every reason
 * to refuse is ruled out.
 */
#include "creatures/settlement/SettlementWorkerButton.h"

#include "engine/scene/ComponentRegistration.h"

WF_COMPONENT(wf::creatures::SettlementWorkerButton, "SettlementWorkerButton");

namespace wf::creatures {

void SettlementWorkerButton::OnEnable() {
    if (_button) _click = _button->onClick.Connect([this] { Choose(); });
}

bool SettlementWorkerButton::Choose() {
    SettlementWorkersHandler* house = _house.Get();
    // An empty house reference ends here too, so the calls below can rely on it.
    if (!house || house->ActiveResourceCollectorType() == _collectorType) return false;
    if (!house->IsResourceCollectorAvailable(_collectorType)) return false;
    house->SwitchResourceCollector(_collectorType);
    return true;
}

}  // namespace wf::creatures
