#pragma once
// A countdown in unscaled seconds that raises Finished once; it counts only while the component is
// enabled, so Pause and Resume switch the component off and on. A timer enabled without Run counts down
// from 0 and finishes on its first frame.

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"

namespace wf::scene {

class InternalTimer : public Component {
public:
    Event<> Finished;

    float SecondsLeft() const { return _secondsLeft; }
    bool IsFired() const { return _isFired; }

    void Run(float seconds);
    // Ends the countdown; raises Finished when fire is set and it has not been raised yet.
    void Finish(bool fire);
    void Pause();
    void Resume();

protected:
    void Update() override;

private:
    float _secondsLeft = 0;
    bool _isFired = false;

public:
    WF_SERIALIZABLE(InternalTimer, WF_FIELD(_secondsLeft), WF_FIELD(_isFired))
};

}  // namespace wf::scene
