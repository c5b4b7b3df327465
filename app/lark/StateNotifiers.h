#pragma once
// Components that turn an object's life-cycle into events or mirror it onto other objects:
// StateChangeDetector (enabled, disabled, destroyed), StatusEventSender (enabled or not as a flag),
// StateSyncComponent (bound objects active while it is enabled) and RectTransformChangedCatcher (a UI
// rectangle whose changed flag is set, every frame until something clears the flag).

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/RectTransform.h"

namespace wf::lark {

class StateChangeDetector : public Component {
public:
    enum class State { Enabled = 1, Disabled = 2, Destroyed = 4 };

    // Each carries the component's object; OnStateChanged follows each of the other three.
    Event<GameObject&> OnEnabled;
    Event<GameObject&> OnDisabled;
    Event<GameObject&> OnDestroyed;
    Event<GameObject&, State> OnStateChanged;

protected:
    void OnEnable() override { Raise(OnEnabled, State::Enabled); }
    void OnDisable() override { Raise(OnDisabled, State::Disabled); }
    void OnDestroy() override { Raise(OnDestroyed, State::Destroyed); }
    bool WantsFrameCallbacks() const override { return false; }

private:
    void Raise(const Event<GameObject&>& event, State state) {
        event.Invoke(GetGameObject());
        OnStateChanged.Invoke(GetGameObject(), state);
    }
};

class StatusEventSender : public Component {
public:
    // True when the component becomes enabled, false when it becomes disabled.
    Event<GameObject&, bool> StatusChanged;

protected:
    void OnEnable() override { StatusChanged.Invoke(GetGameObject(), true); }
    void OnDisable() override { StatusChanged.Invoke(GetGameObject(), false); }
    bool WantsFrameCallbacks() const override { return false; }
};

class StateSyncComponent : public Component {
public:
    void SetBind(std::vector<Ref<GameObject>> bind) { _bind = std::move(bind); }
    const std::vector<Ref<GameObject>>& Bind() const { return _bind; }

protected:
    void OnEnable() override { SetAll(true); }
    void OnDisable() override { SetAll(false); }
    bool WantsFrameCallbacks() const override { return false; }

private:
    void SetAll(bool active) {
        for (const Ref<GameObject>& go : _bind)
            if (go) go->SetActive(active);
    }

    std::vector<Ref<GameObject>> _bind;

public:
    WF_SERIALIZABLE(StateSyncComponent, WF_FIELD(_bind))
};

class RectTransformChangedCatcher : public Component {
public:
    RectTransform* Watched() const { return _rectTransform.Get(); }
    void SetWatched(RectTransform* rect) { _rectTransform.Reset(rect); }

    Event<RectTransform&> OnRectTransformChanged;

protected:
    // The flag is left set: whoever moved the rectangle clears it.
    void Update() override {
        RectTransform* rect = _rectTransform.Get();
        if (rect && rect->GetTransform().HasChanged()) OnRectTransformChanged.Invoke(*rect);
    }

private:
    Ref<RectTransform> _rectTransform;

public:
    WF_SERIALIZABLE(RectTransformChangedCatcher, WF_FIELD(_rectTransform))
};

}  // namespace wf::lark
