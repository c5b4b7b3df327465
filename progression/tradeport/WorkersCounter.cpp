/*
 * Shows the settlement's workforce on a label, read from a worker record in the current save.
 * Enabling finds the record, subscribes to its count if auto-update is on and draws once;
 * disabling drops the subscription.
 */
#include "progression/tradeport/WorkersCounter.h"

#include "engine/scene/ComponentRegistration.h"
#include "progression/tradeport/TradePortRules.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveTradePortMembers.h"

namespace wf::progression {

storage::SettlementWorkerContainer* WorkersCounter::Container() {
    // A save replaced by a cloud save holds a record of its own.
    if (_container && !_save.expired()) return _container;
    // The old pointer is cleared before the new lookup, so a missing save returns null and not a
    // record of the expired one.
    _container = nullptr;
    auto save = storage::SaveGroup<storage::SaveTradePortMembers>();
    if (!save) return nullptr;
    _save = save;
    _container = &save->GetSettlementWorkerContainer(kLevel);
    return _container;
}

void WorkersCounter::DeferredEnable() {
    storage::SettlementWorkerContainer* container = Container();
    if (!container) return;
    if (_autoUpdate)
        _countChanged = container->SettlementWorkersCountChanged.Connect(
            [this](int total) { OnIslandNameUpdated(total); });
    // Drawn whether or not auto-update is on, which also catches up on changes missed while
    // disabled.
    UpdateWorkersCountText(container->SettlementWorkersCount());
}

void WorkersCounter::DeferredDisable() {
    // Assigning an empty connection ends the subscription.
    _countChanged = {};
}

void WorkersCounter::OnIslandNameUpdated(int workersCount) {
    UpdateWorkersCountText(workersCount);
}

void WorkersCounter::UpdateWorkersCountText(int workersCount) {
    if (_workersCountText) _workersCountText->SetText(WorkersCountText(workersCount));
}

}  // namespace wf::progression

WF_COMPONENT(wf::progression::WorkersCounter, "WorkersCounter");
