#pragma once
// What the session's HUD asks of the layers above it for its hints: the tutorial's shade and tapping hand
// over a HUD button. The tutorial's layer hands its own to the session (GameSession::SetHudHints); without
// one no hint shows.

#include <string>

namespace wf {
class RectTransform;
}

namespace wf::session {

class IHudHints {
public:
    virtual ~IHudHints() = default;
    // The shade bound to the button's rectangle and the tapping hand `offset` units below the button.
    virtual void ShowButtonHint(RectTransform& button, float offset) = 0;
    // Hides every hint shown.
    virtual void HideAll() = 0;
};

}  // namespace wf::session
