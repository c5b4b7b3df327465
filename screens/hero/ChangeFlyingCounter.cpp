/*
 * Create takes a counter from the factory and hands it to Initialize, which places it, writes the
 * label and starts two independent sequences: a fade on the canvas and a flight on the counter
 * itself. The flight ends the counter's life. As counters are reused, Initialize resets what the
 * last run changed before it starts anything.
 */
#include "screens/hero/ChangeFlyingCounter.h"

#include <cmath>

#include "economy/resources/TakeProduct.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "settings/Boost.h"

namespace wf::screens {

ChangeFlyingCounter* ChangeFlyingCounter::Create(float value, Vector3 position, Transform* parent,
                                                 std::optional<std::string> customFormat, bool outline) {
    ChangeFlyingCounter* counter =
        economy::TakeProduct<ChangeFlyingCounterFactory>("ChangeFlyingCounter.Create", parent);
    if (counter) counter->Initialize(value, position, customFormat, outline);
    return counter;
}

std::string ChangeFlyingCounter::LabelText(float value, const std::optional<std::string>& customFormat) {
    // The absolute value keeps a sign out of the text. A custom format therefore loses the
    // direction: -3 with "LV {0}" reads like +3.
    const std::string text =
        settings::Boost::FormatAdditionalValue(std::fabs(value), settings::StatType::None, nullptr);
    if (customFormat) {
        std::string label = *customFormat;
        // The search resumes after the inserted text, so that text is never scanned again and the
        // loop must end. With the text "5", "LV {0}" is replaced at index 3 and becomes "LV 5".
        for (std::size_t at = label.find("{0}"); at != std::string::npos;
             at = label.find("{0}", at + text.size()))
            label.replace(at, 3, text);
        return label;
    }
    return (value < 0 ? std::string(kMinus) : std::string("+")) + text;
}

void ChangeFlyingCounter::Initialize(float value, Vector3 position,
                                     const std::optional<std::string>& customFormat, bool outline) {
    Transform& transform = GetTransform();
    // Must precede the flight, whose end height is worked out from the local position this leaves.
    transform.SetPosition(position + Vector3{0, kRaise, 0});
    if (_text) {
        _text->SetText(LabelText(value, customFormat));
        _text->SetColor(value < 0 ? _negativeColor : _positiveColor);
    }
    // A reused counter still has the zero alpha of its last fade.
    if (_canvas) _canvas->SetAlpha(1.0f);
    if (_outline) _outline->SetEnabled(outline);

    // Has to run before the new sequences are made: they carry the same ids and would be killed
    // with the old ones.
    StopAnimations();
    if (_canvas) {
        CanvasGroup* canvas = _canvas.Get();
        auto fade = Tweening::CreateSequence();
        fade.SetId(canvas)
            .SetUpdate(true)
            .AppendInterval(kFadeDelay)
            .Append(Tweening::To([canvas] { return canvas->Alpha(); },
                                 [canvas](float alpha) { canvas->SetAlpha(alpha); }, 0.0f, kFadeTime));
    }
    // The closing callback checks this reference, as the counter may be gone by the time it runs.
    Ref<ChangeFlyingCounter> self(this);
    auto flight = Tweening::CreateSequence();
    flight.SetId(this).SetUpdate(true).Append(
        DOLocalMoveY(transform, transform.LocalPosition().y + kFlight, kLifetime));
    flight.AppendCallback([self] {
        if (self) self->Destroy();
    });
}

void ChangeFlyingCounter::StopAnimations() {
    Tweening::Kill(this);
    if (_text) Tweening::Kill(_text.Get());
    if (_canvas) Tweening::Kill(_canvas.Get());
}

// Also drops the flight's closing callback, so Destroy cannot run late on a disabled counter.
void ChangeFlyingCounter::OnDisable() {
    StopAnimations();
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::ChangeFlyingCounter, "ChangeFlyingCounter");
WF_COMPONENT(wf::screens::ChangeFlyingCounterFactory, "ChangeFlyingCounterFactory");

template class wf::scene::FactoryBase<wf::screens::ChangeFlyingCounterFactory,
                                      wf::screens::ChangeFlyingCounterFactory::Product>;
