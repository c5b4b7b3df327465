#pragma once
// The speech bubbles the missions place over scene objects. The missions only ask for a bubble and take
// it down again; by default the bubbles are the level's floating ones, and tests install their own maker
// (ShowMessageMissionAction::SetMessages).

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

// The level's floating bubbles (session::Message) serve it unless a test installs its own.
class IWorldMessages {
public:
    virtual ~IWorldMessages() = default;
    // A bubble with the text over the anchor; null when none could be made.
    virtual std::shared_ptr<IWorldMessage> Create(Transform& anchor, const std::string& text) = 0;
};

}  // namespace wf::missions
