/*
 * Turns each change of the toggle's value into a knob slide, a background colour fade, a click
 * sound and a haptic. The base toggle raises its value-changed event, and a handler subscribed in
 * Awake does the rest, so changes from a tap and from code take the same path. InitWith goes
 * through that path too and then writes the final look directly. The handler and both animations
 * belong to the component and are released in OnDestroy.
 */
#include "ui/controls/NimboToggle.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/text/Text.h"
#include "services/audio/AudioLibrary.h"
#include "services/audio/AudioService.h"
#include "services/haptics/HapticServiceExtensions.h"
#include "ui/buttons/ButtonServices.h"
#include "ui/core/CanvasGroupAlpha.h"

namespace wf::ui {

SubscriptionId NimboToggle::AddOnValueChanged(std::function<void(bool)> handler) {
    return onValueChanged.Subscribe(std::move(handler));
}

void NimboToggle::RemoveOnValueChanged(SubscriptionId id) {
    onValueChanged.Unsubscribe(id);
}

float NimboToggle::alpha() const {
    return GroupAlpha(_group);
}

void NimboToggle::SetAlpha(float value) {
    SetGroupAlpha(_group, value);
}

std::string NimboToggle::Text() const {
    // The type needs its namespace here because the member function Text hides it inside the
    // class.
    wf::Text* label = _text.Get();
    return label ? label->GetText() : std::string();
}

void NimboToggle::SetText(const std::string& text) {
    if (wf::Text* label = _text.Get()) label->SetText(text);
}

void NimboToggle::InitWith(bool value) {
    // The look is written after this call and whether or not the value changed, so passing the
    // value already held still places the knob and colours the background.
    SetIsOn(value);
    if (Graphic* knob = _switch.Get())
        knob->GetTransform().SetLocalPosition(value ? _onPosition : _offPosition);
    if (Graphic* back = _back.Get()) back->SetColor(value ? _onColor : _offColor);
}

void NimboToggle::Reset() {
    CanvasGroup* group = GetComponent<CanvasGroup>();
    if (!group) group = GetGameObject().AddComponent<CanvasGroup>();
    _group.Reset(group);
}

// Replaces all three parts, so leaving out the label clears an earlier one. Nothing is redrawn
// until the next change or InitWith.
void NimboToggle::SetParts(Graphic* knob, Graphic* back, wf::Text* label) {
    _switch.Reset(knob);
    _back.Reset(back);
    _text.Reset(label);
}

void NimboToggle::SetPositions(Vector3 onPosition, Vector3 offPosition) {
    _onPosition = onPosition;
    _offPosition = offPosition;
}

void NimboToggle::SetColors(Color onColor, Color offColor) {
    _onColor = onColor;
    _offColor = offColor;
}

void NimboToggle::SetCustomSfx(AudioClipPtr clip) {
    _customSfx = std::move(clip);
    // The path is the serialized form of the sound, so a path left from an earlier clip must not
    // stay beside the new one.
    _customSfxPath.clear();
}

void NimboToggle::SetCustomSfxPath(std::string path) {
    _customSfxPath = std::move(path);
    // An empty path means no custom sound, and the default toggle click is played instead.
    _customSfx = _customSfxPath.empty() ? nullptr : AudioClips::Find(_customSfxPath);
}

void NimboToggle::Awake() {
    Toggle::Awake();
    // The colours are animated here, so the base class's own transition is switched off.
    SetTransition(Transition::None);
    _ownHandler = onValueChanged.Subscribe([this](bool value) { OnToggleValueChanged(value); });
}

void NimboToggle::OnToggleValueChanged(bool value) {
    // Two animations on one knob would pull it to opposite ends. Killing the old one leaves the
    // knob where it is, and the new slide starts from there.
    _switchTweener.Kill();
    if (Graphic* knob = _switch.Get()) {
        _switchTweener = DOLocalMove(knob->GetTransform(), value ? _onPosition : _offPosition, SwitchingTime)
                             .SetEase(Ease::OutExpo)
                             .SetUpdate(true);
    }
    _colorTweener.Kill();
    if (Graphic* back = _back.Get()) {
        // The lambdas hold the graphic's raw pointer, so SetLink ties the tween to that graphic's
        // lifetime.
        _colorTweener =
            Tweening::To([back] { return back->GetColor(); }, [back](Color c) { back->SetColor(c); },
                         value ? _onColor : _offColor, SwitchingTime)
                .SetEase(Ease::OutExpo)
                .SetUpdate(true)
                .SetTarget(back)
                .SetLink(back);
    }
    // Only real changes count: InitWith with the value already held raises no event and leaves the
    // flag false. A missing audio or haptic service skips just its own effect.
    if (_isInited) {
        if (auto audio = detail::ServiceOrNull<services::AudioService, services::IAudioService>())
            audio->PlaySfx(_customSfx ? _customSfx : services::AudioLibrary::Instance().DefaultToggleClick());
        if (auto haptics = detail::ServiceOrNull<services::HapticService, services::IHapticService>())
            services::HapticServiceExtensions::DoSelection(*haptics);
    }
    _isInited = true;
}

void NimboToggle::OnDestroy() {
    _switchTweener.Kill();
    _colorTweener.Kill();
    // The handler captures this, so it must not stay subscribed once the component goes away.
    onValueChanged.Unsubscribe(_ownHandler);
    Toggle::OnDestroy();
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::NimboToggle, "NimboToggle");
