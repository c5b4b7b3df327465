#pragma once
// A short label that pops up above a value that just changed, floats up 100 units and fades out: a signed
// change over a stat of the hero screen's summary, or a gained level ("LV {0}") over an upgrade. A pooled
// product of its own factory; it lives exactly 1 s (transparent from 0.98 s). Main thread only.

#include <optional>
#include <string>

#include "engine/core/MathTypes.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/text/Text.h"
#include "scene/factories/Factory.h"
#include "scene/factories/FactoryProduct.h"
#include "ui/effects/OutlineScrollHider.h"

namespace wf::screens {

class ChangeFlyingCounter : public scene::FactoryProduct {
public:
    static constexpr float kRaise = 50.0f;
    static constexpr float kFlight = 100.0f;
    static constexpr float kFadeDelay = 0.8f;
    static constexpr float kFadeTime = 0.18f;
    static constexpr float kLifetime = 1.0f;
    // The sign of a loss: the value's own text would be empty below 0.01.
    static constexpr const char* kMinus = "\xE2\x88\x92";

    // A counter from the loaded scenes' factory under parent, initialised; none (logged) without one.
    static ChangeFlyingCounter* Create(float value, Vector3 position, Transform* parent,
                                       std::optional<std::string> customFormat = std::nullopt,
                                       bool outline = false);
    // The label for a value: the custom format with every "{0}" replaced by the value's text, else a
    // "+" before a gain and a minus before a loss (its absolute value's text).
    static std::string LabelText(float value, const std::optional<std::string>& customFormat);

    void Initialize(float value, Vector3 position, const std::optional<std::string>& customFormat,
                    bool outline);

    // For counters set up in code; designers set the fields.
    void SetParts(Text* text, CanvasGroup* canvas, ui::Outline* outline) {
        _text.Reset(text);
        _canvas.Reset(canvas);
        _outline.Reset(outline);
    }
    Text* Label() const { return _text.Get(); }
    CanvasGroup* Canvas() const { return _canvas.Get(); }
    Color PositiveColor() const { return _positiveColor; }
    Color NegativeColor() const { return _negativeColor; }

protected:
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void StopAnimations();

    Ref<Text> _text;
    Ref<CanvasGroup> _canvas;
    Ref<ui::Outline> _outline;
    Color _positiveColor{0, 1, 0, 1};
    Color _negativeColor{1, 0, 0, 1};

public:
    WF_SERIALIZABLE(ChangeFlyingCounter, WF_FIELD(_text), WF_FIELD(_canvas), WF_FIELD(_outline),
                    WF_FIELD(_positiveColor), WF_FIELD(_negativeColor))
};

class ChangeFlyingCounterFactory : public scene::Factory<ChangeFlyingCounterFactory, ChangeFlyingCounter> {
public:
    using FactoryType = scene::Factory<ChangeFlyingCounterFactory, ChangeFlyingCounter>;
    WF_SERIALIZABLE_BASES(ChangeFlyingCounterFactory, FactoryType)
};

}  // namespace wf::screens

// The factory is compiled once, in its source.
extern template class wf::scene::FactoryBase<wf::screens::ChangeFlyingCounterFactory,
                                             wf::screens::ChangeFlyingCounterFactory::Product>;
