/*
 * Runs the base control first on each press and release, then the button's own event, then sound
 * and haptics. Services are looked up anew each time through ServiceOrNull, so a button made
 * before the host is up can find them later. A press that plays a haptic stamps the time that the
 * release measures from.
 */
#include "ui/buttons/NimboButton.h"

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "services/audio/AudioLibrary.h"
#include "services/audio/AudioService.h"
#include "ui/buttons/ButtonServices.h"
#include "ui/core/CanvasGroupAlpha.h"

namespace wf::ui {

SubscriptionId NimboButton::AddOnClick(std::function<void()> handler) {
    return onClick.Subscribe(std::move(handler));
}

void NimboButton::RemoveOnClick(SubscriptionId id) {
    onClick.Unsubscribe(id);
}

float NimboButton::alpha() const {
    return GroupAlpha(_group);
}

void NimboButton::SetAlpha(float value) {
    SetGroupAlpha(_group, value);
}

void NimboButton::ResetTransition() {
    SetTransition(Transition::None);
}

void NimboButton::Reset() {
    CanvasGroup* group = GetComponent<CanvasGroup>();
    if (!group) group = GetGameObject().AddComponent<CanvasGroup>();
    _group.Reset(group);
    ResetTransition();
}

void NimboButton::SetCustomSfx(AudioClipPtr clip) {
    _customSfx = std::move(clip);
    // Dropped so that a saved document does not name a clip that is no longer the one in use.
    _customSfxPath.clear();
}

void NimboButton::SetCustomSfxPath(std::string path) {
    _customSfxPath = std::move(path);
    // The path stays stored whatever the lookup returns, so saving writes it back unchanged.
    _customSfx = _customSfxPath.empty() ? nullptr : AudioClips::Find(_customSfxPath);
}

void NimboButton::OnPointerDown(PointerEventData& eventData) {
    Button::OnPointerDown(eventData);
    PressedDown.Invoke(eventData);

    if (!_muteSfx) {
        if (auto audio = detail::ServiceOrNull<services::AudioService, services::IAudioService>())
            audio->PlaySfx(_customSfx ? _customSfx : services::AudioLibrary::Instance().DefaultButtonClick());
    }

    auto haptics = detail::ServiceOrNull<services::HapticService, services::IHapticService>();
    if (haptics && haptics->IsEnabled()) {
        haptics->DoFeedback(_pressDownFeedback);
        _pressTime = static_cast<float>(Time::RealtimeSinceStartup());
    }
}

void NimboButton::OnPointerUp(PointerEventData& eventData) {
    Button::OnPointerUp(eventData);
    GoesUp.Invoke(eventData);

    auto haptics = detail::ServiceOrNull<services::HapticService, services::IHapticService>();
    // Pressed at 10.0 s and released at 10.25 s gives 0.25, above 0.2, so the haptic plays; a
    // release at 10.125 s plays none.
    if (haptics && haptics->IsEnabled() &&
        static_cast<float>(Time::RealtimeSinceStartup()) - _pressTime > kLongReleaseSeconds)
        haptics->DoFeedback(_goesUpFeedback);
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::NimboButton, "NimboButton");
