#pragma once
// The common base of the tutorial's hands (the tapping and the sliding hand). A hand is hidden (object
// inactive, no parameters), pending (parameters stored, a delay timer running, object inactive) or shown
// (object active, its looping animation running). Each parameter object belongs to the one Show call that
// received it. The delay timer and the animations run on unscaled time and are tweens tagged with the
// hand, so HideImmediate cancels them without completing them.

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Describe.h"
#include "engine/tween/Tweening.h"

namespace wf::missions {

// What every hint's parameters carry: the seconds between Show and the hint showing (0 or less: at once).
struct TutorialBaseParams {
    virtual ~TutorialBaseParams() = default;
    float Delay = 0;
};

template <class TParams>
class Tutorial : public Component {
public:
    using Params = TParams;

    // The parameters of the hint shown or waiting to show, when they are a TParams; else null.
    std::shared_ptr<TParams> CurrentParams() const { return std::dynamic_pointer_cast<TParams>(_params); }
    void SetCurrentParams(std::shared_ptr<TutorialBaseParams> params) { _params = std::move(params); }
    bool IsPending() const { return _params && gameObject() && !GetGameObject().ActiveSelf(); }

    // Null does nothing (the current hint stays). Otherwise the hint on screen and any pending show are
    // dropped, the parameters stored, and the hint shown at once or after their delay.
    virtual void Show(std::shared_ptr<TParams> parameters) {
        if (!parameters) return;
        HideImmediate();
        _params = parameters;
        if (parameters->Delay <= 0) {
            ShowImpl();
            return;
        }
        Tweening::CreateSequence()
            .AppendInterval(parameters->Delay)
            .AppendCallback([this] { ShowImpl(); })
            .SetId(this)
            .SetTarget(this)
            .SetUpdate(true);
    }
    // The hands have no hide animation.
    virtual void Hide() { HideImmediate(); }
    virtual void HideImmediate() {
        if (!gameObject()) return;
        Tweening::Kill(TweenId(this));
        GetGameObject().SetActive(false);
        _params.reset();
    }

protected:
    // Starts the hint's own animation (activates its object).
    virtual void ShowImpl() = 0;
    void OnDestroy() override { HideImmediate(); }

    std::shared_ptr<TutorialBaseParams> _params;

public:
    WF_SERIALIZABLE(Tutorial)
};

}  // namespace wf::missions
