#pragma once
// The fat man: a boss the player beats by feeding him. He sits on a purchasable product and eats whenever
// a flying resource reaches it; once the product is paid he leaves with a camera shake and a puff. A level
// loaded after the product was paid shows him gone.

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"

namespace wf {
class Animator;
}
namespace wf::economy {
class LimitedResourceReceiverBase;
}

namespace wf::creatures {

class FatmanBoss : public Component {
public:
    static constexpr const char* kEating = "Eating";
    static constexpr const char* kAway = "Away";
    static constexpr float kAwayDelay = 0.1f;
    static constexpr float kPuffDelay = 4.0f;

    bool Completed() const { return _completed; }
    // Whether the fat man's figure still shows.
    bool Shown() const;
    economy::LimitedResourceReceiverBase* Receiver() const { return _receiver.Get(); }
    Animator* FigureAnimator() const { return _animator.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void Eat();
    void Leave();
    Routine AwayRoutine();
    void Hide();

    Ref<economy::LimitedResourceReceiverBase> _receiver;
    Ref<Animator> _animator;
    bool _completed = false;
    EventConnection _full;
    EventConnection _viewReceived;

public:
    WF_SERIALIZABLE(FatmanBoss, WF_FIELD(_receiver), WF_FIELD(_animator), WF_FIELD(_completed))
};

}  // namespace wf::creatures
