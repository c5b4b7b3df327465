#pragma once
// The toggle control: an on/off switch flipped by a click or the submit action while active and
// interactable. Its graphic (the check mark) shows the state by its rendered alpha, faded over 0.1 s of
// real time (ignoring the time scale), or at once when the toggle transition is None. A toggle may belong
// to a toggle group, which keeps at most one of its toggles on (and, unless it allows switching off, one).
//
// A derived control changes what the flag means by overriding IsOn / SetIsOn and the pointer handlers.

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIBehaviour.h"

namespace wf {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    enum class ToggleTransition { None = 0, Fade = 1 };

    Toggle() = default;
    ~Toggle() override;

    // Setting a different value moves the group's choice, plays the effect and raises onValueChanged.
    virtual bool IsOn() const { return _isOn; }
    virtual void SetIsOn(bool value) { Set(value, true); }
    // The same without raising onValueChanged.
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    virtual ToggleGroup* Group() const { return _group.Get(); }
    virtual void SetGroup(ToggleGroup* group);

    ToggleTransition GetToggleTransition() const { return _toggleTransition; }
    void SetToggleTransition(ToggleTransition transition) { _toggleTransition = transition; }
    Graphic* GetGraphic() const { return _graphic.Get(); }
    void SetGraphic(Graphic* graphic);

    // Raised with the new value.
    Event<bool> onValueChanged;

    // A primary-button click flips the value.
    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void Set(bool value, bool sendCallback);
    // Fades the graphic to the current value.
    void PlayEffect(bool instant);

private:
    friend class ToggleGroup;
    void InternalToggle();
    void JoinGroup(ToggleGroup* group, bool setMember);

    ToggleTransition _toggleTransition = ToggleTransition::Fade;
    Ref<Graphic> _graphic;
    Ref<ToggleGroup> _group;
    bool _isOn = true;

public:
    WF_SERIALIZABLE_DERIVED(Toggle, Selectable, WF_MEMBER("toggleTransition", _toggleTransition),
                            WF_MEMBER("graphic", _graphic), WF_MEMBER("m_Group", _group),
                            WF_MEMBER("m_IsOn", _isOn))
};

// Keeps at most one of its enabled toggles on; without allowSwitchOff, one stays on.
class ToggleGroup : public UIBehaviour {
public:
    bool AllowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool value) { _allowSwitchOff = value; }

    // Turns every other member off (raising their events when sendCallback is set).
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // Turns the first member on when none is and switching off is not allowed.
    void EnsureValidState();

protected:
    void Start() override { EnsureValidState(); }
    void OnEnable() override { EnsureValidState(); }
    bool WantsFrameCallbacks() const override { return false; }

private:
    bool _allowSwitchOff = false;
    std::vector<Ref<Toggle>> _toggles;

public:
    WF_SERIALIZABLE(ToggleGroup, WF_MEMBER("m_AllowSwitchOff", _allowSwitchOff))
};

}  // namespace wf
