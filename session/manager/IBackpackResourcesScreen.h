#pragma once
// The carried resources screen as the session's inventory button sees it. The screen belongs to the
// screens above the session; the composition root installs it (GameSession::SetBackpackResourcesScreen).
// Without one the inventory button opens nothing.

#include <functional>

namespace wf::session {

class IBackpackResourcesScreen {
public:
    virtual ~IBackpackResourcesScreen() = default;
    // Opens the screen; `closed` runs once after it has closed. A screen that cannot open runs it at once.
    virtual void Show(std::function<void()> closed) = 0;
};

}  // namespace wf::session
