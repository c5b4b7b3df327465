#pragma once
// The speech bubbles the missions place over scene objects. The missions only ask for a bubble and take
// it down again; drawing it over its anchor belongs to the world-space UI, which sits above the missions
// and installs its implementation (ShowMessageMissionAction::SetMessages).

#include <memory>
#include <string>

namespace wf {
class Transform;
}

namespace wf::missions {

// One bubble on screen. Its maker owns it: a handle kept by a mission reads expired once it is gone.
class IWorldMessage {
public:
    virtual ~IWorldMessage() = default;
    // Hides the bubble and removes it.
    virtual void HideAndDestroy() = 0;
};

// Waits for the world-space UI: its Message bubble implements this and is drawn over the anchor.
class IWorldMessages {
public:
    virtual ~IWorldMessages() = default;
    // A bubble with the text over the anchor; null when none could be made.
    virtual std::shared_ptr<IWorldMessage> Create(Transform& anchor, const std::string& text) = 0;
};

}  // namespace wf::missions
