#pragma once
// The HUD button module of the timed gems offer: it shows the offer's countdown and hides its container
// when the countdown ends. The countdown is the play session's, handed over as an IOfferTimer; a module
// that has none when it starts hides at once.

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/text/Text.h"
#include "ui/buttons/NimboButtonModule.h"

namespace wf::ui {

// A countdown in seconds that raises Finished once.
class IOfferTimer {
public:
    virtual ~IOfferTimer() = default;
    virtual float SecondsLeft() const = 0;
    virtual Event<>& Finished() = 0;
};

class OfferButtonModule : public NimboButtonModule {
public:
    std::string ModuleTypeName() const override { return "wf::ui::OfferButtonModule"; }

    CanvasGroup* GetCanvasGroup() const { return _canvasGroup.Get(); }
    // Whether the container is active itself; setting it activates or deactivates the container.
    bool IsActive() const { return _container && _container->ActiveSelf(); }
    void SetIsActive(bool active) {
        if (_container) _container->SetActive(active);
    }
    void Hide() { SetIsActive(false); }

    // The countdown shown, before the module starts; it must outlive the module or be bound again.
    void BindTimer(IOfferTimer* timer) { _timer = timer; }

    void SetViews(CanvasGroup* group, GameObject* container, wf::Text* timerText) {
        _canvasGroup.Reset(group);
        _container.Reset(container);
        _timerText.Reset(timerText);
    }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return true; }

private:
    Ref<CanvasGroup> _canvasGroup;
    Ref<GameObject> _container;
    Ref<wf::Text> _timerText;
    IOfferTimer* _timer = nullptr;
    SubscriptionId _finished = 0;
    bool _subscribed = false;

public:
    WF_SERIALIZABLE_DERIVED(OfferButtonModule, NimboButtonModule, WF_FIELD(_canvasGroup),
                            WF_FIELD(_container), WF_FIELD(_timerText))
};

}  // namespace wf::ui
