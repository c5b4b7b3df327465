#pragma once
// Holds back a close asked for while the platform's purchase dialog is open. A screen that closes itself
// on a timer, a removed offer or a back press must not go away while the player pays: its purchase
// button's completion is what grants the goods, and a screen being destroyed would drop that grant
// (a result that is not an unfinished transaction is never granted again by the fulfilment). The owner
// reports the purchase's start and end; a close asked for in between runs once the purchase has ended,
// after the owner's own completion handling. Main thread only.

#include <functional>
#include <utility>

namespace wf::store {

class PurchaseCloseGate {
public:
    void PurchaseStarted() { _running = true; }
    // The purchase ended (whatever its result): a close held back meanwhile runs now.
    void PurchaseEnded() {
        _running = false;
        std::function<void()> close = std::exchange(_waiting, {});
        if (close) close();
    }
    bool IsPurchaseRunning() const { return _running; }
    bool IsCloseWaiting() const { return static_cast<bool>(_waiting); }
    // True when no purchase runs, so the owner closes now; otherwise close is kept (the latest ask wins)
    // and runs when the purchase ends.
    bool AllowClose(std::function<void()> close) {
        if (!_running) return true;
        _waiting = std::move(close);
        return false;
    }

private:
    bool _running = false;
    std::function<void()> _waiting;
};

}  // namespace wf::store
