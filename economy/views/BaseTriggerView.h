#pragma once
// A trigger volume that serves one target at a time and fades its renderer's colour in (1 s) while a
// target is inside and out again (1 s) after it leaves.

#include "engine/core/MathTypes.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RefSerializer.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"
#include "scene/triggers/BehaviourTrigger.h"

namespace wf::economy {

template <class T>
class BaseTriggerView : public scene::BehaviourTrigger<T> {
    using Trigger = scene::BehaviourTrigger<T>;

public:
    virtual bool Active() const { return _active; }
    void SetActive(bool active) { _active = active; }
    // 0 (transparent) to 1 (the full colour).
    float FadeTimer() const { return _timer; }

    void SetRenderer(Renderer* renderer) { _renderer.Reset(renderer); }
    void SetColor(Color color) { _color = color; }

protected:
    BaseTriggerView() = default;

    void OnEnable() override {
        Trigger::OnEnable();
        _transparentColor = Color{_color.r, _color.g, _color.b, 0.0f};
    }

    // Refused while not active; while a target is tracked, only that target passes.
    bool IsValid(T& target) override {
        if (!Active()) return false;
        if (this->Targets.empty()) return true;
        for (T* tracked : this->Targets)
            if (tracked == &target) return true;
        return false;
    }

    void Update() override {
        if (!_renderer) return;
        const float step = this->Targets.empty() ? -Time::DeltaTime() : Time::DeltaTime();
        _timer = Mathf::Clamp01(_timer + step);
        if (auto material = _renderer->SharedMaterial())
            material->SetMainColor(Color::Lerp(_transparentColor, _color, _timer));
    }

    Ref<Renderer> _renderer;
    Color _color{1, 1, 1, 1};
    Color _transparentColor{1, 1, 1, 0};
    bool _active = true;
    float _timer = 0.0f;

public:
    WF_SERIALIZABLE(BaseTriggerView, WF_FIELD(_renderer), WF_FIELD(_color))
};

}  // namespace wf::economy
