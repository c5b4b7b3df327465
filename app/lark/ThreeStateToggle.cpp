/*
 * Runs a toggle whose three-valued state is the source for the base on/off flag and for two extra
 * graphics. Clicks and SetIsOn both end in SetState, which stores the state, updates the base,
 * starts the fades and raises the event, in that order. Start and the animation hook bypass
 * SetState, so neither raises onStateValueChanged.
 */
#include "app/lark/ThreeStateToggle.h"

#include <string>

#include "app/core/Exceptions.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/ComponentRegistration.h"

namespace wf::lark {

namespace {
constexpr float kFadeDuration = 0.1f;
}

std::optional<bool> ThreeStateToggle::ToValue(ToggleState state) {
    switch (state) {
        case ToggleState::On:
            return true;
        case ToggleState::Off:
            return false;
        case ToggleState::Undefined:
            break;
    }
    return std::nullopt;
}

ThreeStateToggle::ToggleState ThreeStateToggle::FromValue(std::optional<bool> value) {
    if (!value) return ToggleState::Undefined;
    return *value ? ToggleState::On : ToggleState::Off;
}

void ThreeStateToggle::SetState(std::optional<bool> value) {
    const ToggleState state = FromValue(value);
    if (state == _state) return;
    // Stored before the calls below: PlayUndefinedEffect reads it, and handlers of the base event
    // already see the new state.
    _state = state;
    Toggle::SetIsOn(_state == ToggleState::On);
    PlayUndefinedEffect(GetTransition() == Transition::None);
    onStateValueChanged.Invoke(value);
}

void ThreeStateToggle::SetIsOn(bool value) {
    Toggle::SetIsOn(value);
    // Needed even when the base flag doesn't change: in Undefined the flag is already false, and
    // SetIsOn(false) must still move the state to Off.
    SetState(value);
}

ToggleGroup* ThreeStateToggle::Group() const {
    throw app::NotSupportedException(std::string(ToggleGroupNotSupportedMessage));
}

void ThreeStateToggle::SetGroup(ToggleGroup* /*group*/) {
    throw app::NotSupportedException(std::string(ToggleGroupNotSupportedMessage));
}

void ThreeStateToggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    switch (_state) {
        case ToggleState::Undefined:
            SetState(true);
            break;
        case ToggleState::On:
            SetState(false);
            break;
        case ToggleState::Off:
            SetState(std::nullopt);
            break;
    }
}

void ThreeStateToggle::Start() {
    Toggle::Start();
    // Brings the base flag in line with a state that was loaded rather than set.
    SetIsOnWithoutNotify(_state == ToggleState::On);
    PlayUndefinedEffect(true);
}

void ThreeStateToggle::OnDidApplyAnimationProperties() {
    Toggle::OnDidApplyAnimationProperties();
    Graphic* undefined = _undefinedGraphic.Get();
    if (undefined && !Mathf::Approximately(undefined->RenderedAlpha(), 0.0f) &&
        _state != ToggleState::Undefined)
        _state = ToggleState::Undefined;
}

void ThreeStateToggle::PlayUndefinedEffect(bool instant) {
    const float duration = instant ? 0.0f : kFadeDuration;
    // Either graphic may be unset. In On both fade to 0.
    if (Graphic* undefined = _undefinedGraphic.Get())
        undefined->CrossFadeAlpha(_state == ToggleState::Undefined ? 1.0f : 0.0f, duration, true);
    if (Graphic* off = _offGraphic.Get())
        off->CrossFadeAlpha(_state == ToggleState::Off ? 1.0f : 0.0f, duration, true);
}

}  // namespace wf::lark

WF_COMPONENT(wf::lark::ThreeStateToggle, "ThreeStateToggle");
