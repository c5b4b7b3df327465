#pragma once
// The real-money purchase button of a popup: bound to a store product id, a press runs the purchase and
// PurchaseCompleted reports its result. The store and the platform's purchase service are not built yet:
// the purchase runs through IPurchaseRunner, which the popup's owner (or a test) hands the button, and
// LocalPurchaseStandIn is the stand-in that answers every purchase with the result it was told to give.
// Main thread only.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"

namespace wf::screens {

// The platform's purchase result codes the game tells apart.
enum class PurchaseResultCode : std::int32_t {
    Unknown = 0,
    Ok = 1,
    UserCancelled = 2,
    Failed = 6,
    AlreadyOwned = 9
};

struct PurchaseProductResult {
    std::string productId;
    PurchaseResultCode code = PurchaseResultCode::Unknown;

    // Ok and AlreadyOwned (a restore or a second purchase of a non-consumable) both count as bought.
    bool IsSucceeded() const {
        return code == PurchaseResultCode::Ok || code == PurchaseResultCode::AlreadyOwned;
    }
};

class IPurchaseRunner {
public:
    using Completed = std::function<void(const PurchaseProductResult&)>;
    virtual ~IPurchaseRunner() = default;
    // Runs the purchase of the product and calls completed once with its result.
    virtual void Purchase(const std::string& productId, Completed completed) = 0;
};

// Waits for the store: the platform's purchase service runs the purchase. Until then each purchase is
// answered at once with the next queued code (Failed when none is queued), and every product id asked for
// is kept.
class LocalPurchaseStandIn final : public IPurchaseRunner {
public:
    void Queue(PurchaseResultCode code) { _codes.push_back(code); }
    void Purchase(const std::string& productId, Completed completed) override;
    const std::vector<std::string>& Asked() const { return _asked; }

private:
    std::deque<PurchaseResultCode> _codes;
    std::vector<std::string> _asked;
};

class PurchaseProductButton : public Component {
public:
    const std::string& ProductId() const { return _productId; }
    void SetProductId(std::string productId) { _productId = std::move(productId); }
    void SetRunner(std::shared_ptr<IPurchaseRunner> runner) { _runner = std::move(runner); }

    // The press: runs the purchase of the bound product; without a product or a runner it is logged and
    // reported as failed.
    void Purchase();

    Event<PurchaseProductButton&, const PurchaseProductResult&> PurchaseCompleted;

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::string _productId;
    std::shared_ptr<IPurchaseRunner> _runner;

public:
    WF_SERIALIZABLE(PurchaseProductButton, WF_FIELD(_productId))
};

}  // namespace wf::screens
