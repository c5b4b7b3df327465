#pragma once
// The carried resources screen as the session's inventory button sees it. The screen belongs to the
// screens above the session; the composition root installs it (GameSession::SetBackpackResourcesScreen).
// Without one the inventory button opens nothing.

#include <functional>

#include "engine/scene/Transform.h"

namespace wf::session {

class IBackpackResourcesScreen {
public:
    virtual ~IBackpackResourcesScreen() = default;
    // Opens the screen; `closed` runs once after it has closed, with the place a hint asked to look at
    // (null for none). A screen that cannot open runs it at once, with none.
    virtual void Show(std::function<void(Transform* target)> closed) = 0;
};

}  // namespace wf::session
