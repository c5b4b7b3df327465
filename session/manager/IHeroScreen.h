#pragma once
// The hero screen as the session's hero button sees it. The screen belongs to the screens above the
// session; the composition root installs it (GameSession::SetHeroScreen). Without one the hero button
// opens nothing.

#include <functional>

namespace wf::session {

class IHeroScreen {
public:
    using Step = std::function<void()>;
    struct Steps {
        // Once the screen has opened.
        Step shown;
        // Once, when the screen starts closing.
        Step closing;
        // Once, after the screen has closed.
        Step closed;
    };

    virtual ~IHeroScreen() = default;
    // Opens the hero screen, with the backpacks collection (its tab and the active backpack card) or
    // without it. A screen that cannot open runs `closed` at once.
    virtual void Show(bool showBackpacksCollection, Steps steps) = 0;
};

}  // namespace wf::session
