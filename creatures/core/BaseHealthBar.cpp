/*
 * Keeps two fills and a name label in step with one stored fraction. SetValue is the usual way in:
 * it stores the fraction, ends a running grow, sets the main fill and tweens the trailing one. The
 * grow runs either as a routine or as tweens; tweens made here share the bar's own id, so one Kill
 * clears them before another animation takes over.
 */
#include "creatures/core/BaseHealthBar.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweening.h"

namespace wf::session {

BaseHealthBar* BaseHealthBar::Create(HealthBarType type, Transform* target, const std::string& ownerName) {
    HealthBarFactory* factory = HealthBarFactory::Instance();
    if (!factory) return nullptr;
    BaseHealthBar* bar = nullptr;
    try {
        bar = factory->Create(type);
    } catch (const std::invalid_argument&) {
        return nullptr;  // no template of the type: the factory has logged it
    }
    if (bar) bar->Initialize(target, ownerName);
    return bar;
}

void BaseHealthBar::Awake() {
    // The instance id keeps the tween id unique, so a Kill on this bar leaves the tweens of other
    // bars alone.
    _valueFillId = "Value" + std::to_string(gameObject()->GetInstanceID());
}

void BaseHealthBar::Initialize(Transform* target, const std::string& ownerName) {
    _target.Reset(target);
    // A bar taken from the pool starts full; this also ends a grow that is still running.
    SetValue(1);
    if (_ownerName) {
        _ownerName->gameObject()->SetActive(!ownerName.empty());
        if (!ownerName.empty()) _ownerName->SetKey(ownerName, true);
    }
}

void BaseHealthBar::SetValue(float value) {
    _value = value;
    // The grow writes both fills every frame and would overwrite the new value.
    if (_showHealthGrowRoutine.IsRunning()) StopHealthGrow();
    SetFill(_image.Get(), value);
    if (Image* trailing = _additionalImage.Get()) {
        Tweening::Kill(_valueFillId);
        TweenFill(*trailing, value, kTrailTime);
    }
}

Tween BaseHealthBar::TweenFill(Image& image, float value, float duration) {
    // The tween outlives this call, so it holds a Ref and checks it at each step instead of
    // keeping the bare reference.
    Ref<Image> fill(&image);
    return Tweening::To([fill] { return fill ? fill->FillAmount() : 0.0f; },
                        [fill](float v) {
                            if (fill) fill->SetFillAmount(v);
                        },
                        value, duration)
        .SetId(_valueFillId)
        .SetTarget(&image);
}

void BaseHealthBar::UpdateHealthValue(float value, float initialValue) {
    // 30 of 120 gives 0.25 and 150 of 120 is cut to 1. The test for a positive maximum also avoids
    // a division by zero.
    SetValue(initialValue > 0 ? std::clamp(value / initialValue, 0.0f, 1.0f) : 0.0f);
}

void BaseHealthBar::ShowHealthGrow() {
    Tweening::Kill(_valueFillId);
    if (_showHealthGrowRoutine.IsRunning()) StopRoutine(_showHealthGrowRoutine);
    if (gameObject()->ActiveInHierarchy()) _showHealthGrowRoutine = StartRoutine(ShowHealthGrowRoutine());
}

Routine BaseHealthBar::ShowHealthGrowRoutine() {
    float t = 0;
    // The main fill runs to full whatever the value is; only the trailing one is scaled. With a
    // Value of 0.4, halfway through shows 0.5 and 0.2.
    while (t < 1) {
        t += Time::DeltaTime();
        SetFill(_image.Get(), t);
        SetFill(_additionalImage.Get(), t * _value);
        co_await NextFrame{};
    }
}

void BaseHealthBar::StopHealthGrow() {
    if (_showHealthGrowRoutine.IsRunning()) StopRoutine(_showHealthGrowRoutine);
    _showHealthGrowRoutine = RoutineHandle();
    Tweening::Kill(_valueFillId);
}

void BaseHealthBar::GrowHealth() {
    Tweening::Kill(_valueFillId);
    for (Image* fill : {_image.Get(), _additionalImage.Get()}) {
        if (!fill) continue;
        fill->SetFillAmount(0);
        TweenFill(*fill, _value, kGrowTime).SetUpdate(true);
    }
}

void BaseHealthBar::Destroy() {
    // Stopped before the bar is handed back, so no routine or tween writes into its next use.
    StopHealthGrow();
    TypedFactoryProduct::Destroy();
}

}  // namespace wf::session

WF_COMPONENT(wf::session::HealthBarFactory, "HealthBarFactory");

// The instantiations that the header's extern template declarations rely on.
template class wf::scene::FactoryBase<wf::session::HealthBarFactory, wf::session::HealthBarFactory::Product>;
template class wf::scene::TypedFactory<wf::session::HealthBarFactory, wf::session::HealthBarFactory::Product,
                                       wf::session::HealthBarFactory::Key>;
