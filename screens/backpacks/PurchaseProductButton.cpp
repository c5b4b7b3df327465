/*
 * Passes a button's product id to its purchase runner and turns the answer into PurchaseCompleted,
 * with a local runner that answers from a queue.
 */
#include "screens/backpacks/PurchaseProductButton.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"

namespace wf::screens {

void LocalPurchaseStandIn::Purchase(const std::string& productId, Completed completed) {
    _asked.push_back(productId);
    PurchaseProductResult result{productId, PurchaseResultCode::Failed};
    if (!_codes.empty()) {
        result.code = _codes.front();
        _codes.pop_front();
    }
    // Comes last, after the id is recorded and the code taken off the queue, so a callback that
    // starts another purchase gets the next code.
    if (completed) completed(result);
}

void PurchaseProductButton::Purchase() {
    if (_productId.empty() || !_runner) {
        Debug::LogError("PurchaseProductButton: no product or no purchase service to buy it with.");
        PurchaseCompleted.Invoke(*this, PurchaseProductResult{_productId, PurchaseResultCode::Failed});
        return;
    }
    // The runner may answer after the button is destroyed; the Ref then yields null and the result
    // is dropped.
    Ref<PurchaseProductButton> self(this);
    _runner->Purchase(_productId, [self](const PurchaseProductResult& result) {
        if (PurchaseProductButton* button = self.Get()) button->PurchaseCompleted.Invoke(*button, result);
    });
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::PurchaseProductButton, "PurchaseProductButton");
