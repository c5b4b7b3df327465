#pragma once
// The button of the whole game: the engine's standard button plus two pointer events of its own
// (PressedDown, GoesUp), a click sound and a haptic on every press, a second haptic on a release held
// longer than 0.2 s of real time, and an alpha through an optional canvas group. Behaviour is added by
// modules on the same object (NimboButtonModule). The plain button sounds, vibrates and raises its pointer
// events also while not interactable (the base control raises no click then); the variants that draw a
// pressed look do nothing at all while not interactable.

#include <functional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "services/haptics/IHapticService.h"
#include "ui/core/INimboUi.h"

namespace wf::ui {

class NimboButton : public Button, public INimboUi {
public:
    // A release later than this after the press (strictly) plays the release haptic.
    static constexpr float kLongReleaseSeconds = 0.2f;

    NimboButton() = default;

    // Adds a no-argument handler to the base control's click; handlers run in the order added.
    SubscriptionId AddOnClick(std::function<void()> handler);
    void RemoveOnClick(SubscriptionId id);

    // Raised on every press and every release, whatever the pointer button.
    Event<PointerEventData&> PressedDown;
    Event<PointerEventData&> GoesUp;

    // The canvas group's alpha, 0 without one; setting it does nothing without one.
    float alpha() const override;
    void SetAlpha(float value) override;
    Transform* transform() const override { return &GetTransform(); }

    // No visual transition: the button draws its pressed look itself, if at all.
    void ResetTransition();
    // Editor reset: takes the object's canvas group (adding one when there is none) and sets no
    // transition.
    virtual void Reset();

    CanvasGroup* Group() const { return _group.Get(); }
    void SetGroup(CanvasGroup* group) { _group.Reset(group); }
    bool MuteSfx() const { return _muteSfx; }
    void SetMuteSfx(bool mute) { _muteSfx = mute; }
    // The click sound instead of the library's default; null for the default.
    const AudioClipPtr& CustomSfx() const { return _customSfx; }
    void SetCustomSfx(AudioClipPtr clip);
    services::HapticFeedbackType PressDownFeedback() const { return _pressDownFeedback; }
    void SetPressDownFeedback(services::HapticFeedbackType type) { _pressDownFeedback = type; }
    services::HapticFeedbackType GoesUpFeedback() const { return _goesUpFeedback; }
    void SetGoesUpFeedback(services::HapticFeedbackType type) { _goesUpFeedback = type; }
    // Real time since start-up of the last press that played a haptic.
    float PressTime() const { return _pressTime; }

    // The base press, PressedDown, the click sound unless muted, the press haptic.
    void OnPointerDown(PointerEventData& eventData) override;
    // The base release, GoesUp, the release haptic after a long press.
    void OnPointerUp(PointerEventData& eventData) override;

private:
    // Documents name the custom clip by its path in the clip registry.
    const std::string& CustomSfxPath() const { return _customSfxPath; }
    void SetCustomSfxPath(std::string path);

    Ref<CanvasGroup> _group;
    bool _muteSfx = false;
    AudioClipPtr _customSfx;
    std::string _customSfxPath;
    services::HapticFeedbackType _pressDownFeedback = services::HapticFeedbackType::LightImpact;
    services::HapticFeedbackType _goesUpFeedback = services::HapticFeedbackType::SoftLightImpact;
    float _pressTime = 0;

    WF_SERIALIZABLE_DERIVED(NimboButton, Button, WF_FIELD(_group), WF_FIELD(_muteSfx),
                            WF_PROPERTY("_customSfx", CustomSfxPath, SetCustomSfxPath),
                            WF_FIELD(_pressDownFeedback), WF_FIELD(_goesUpFeedback))
};

}  // namespace wf::ui
