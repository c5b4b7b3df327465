#pragma once
// The boarding button that floats over the boat's boarding zone while the hero waits there. The world
// buttons and their factory live in the caves layer above the economy, so the level's boarding-button
// factory implements IBoardingButtons and the zone finds it among the loaded scenes' objects; the zone only
// hands over itself, as what a tap calls, and the point the button follows.

namespace wf {
class Component;
class Transform;
}  // namespace wf

namespace wf::economy {

// What a tap on the boarding button calls.
class GetOnBoatHandler {
public:
    virtual ~GetOnBoatHandler() = default;
    virtual void GetOnBoat() = 0;
};

class IBoardingButtons {
public:
    virtual ~IBoardingButtons() = default;
    // A button shown over the anchor whose tap calls the handler's GetOnBoat; none when there is nothing to
    // make one from.
    virtual Component* ShowBoardingButton(GetOnBoatHandler& handler, Transform& anchor) = 0;
    // Hides a button ShowBoardingButton gave and takes it back.
    virtual void HideBoardingButton(Component& button) = 0;
};

}  // namespace wf::economy
