/*
 * Switches a flag on and off, fades a graphic to match, and lets a group coordinate the flags of
 * its members. Clicks and submits meet in InternalToggle and go on through SetIsOn to Set, which
 * consults the group before it plays the effect and raises the event. The group in turn calls the
 * setters of its other members, so Set and NotifyToggleOn call each other. A toggle is listed in
 * its group only while active: OnEnable registers it and OnDisable takes it out.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"

namespace wf {

namespace {
constexpr float kFadeDuration = 0.1f;
}

Toggle::~Toggle() {
    if (ToggleGroup* group = _group.Get()) group->UnregisterToggle(*this);
}

void Toggle::SetGroup(ToggleGroup* group) {
    JoinGroup(group, true);
    PlayEffect(true);
}

void Toggle::SetGraphic(Graphic* graphic) {
    _graphic.Reset(graphic);
    PlayEffect(true);
}

// With setMember false, _group stays as it was and only the registration changes. That is how
// OnDisable can pass null and OnEnable still finds the group to return to. A toggle that joins
// while on turns the other members off.
void Toggle::JoinGroup(ToggleGroup* group, bool setMember) {
    if (ToggleGroup* old = _group.Get()) old->UnregisterToggle(*this);
    if (setMember) _group.Reset(group);
    if (group && IsActive()) {
        group->RegisterToggle(*this);
        if (_isOn) group->NotifyToggleOn(*this);
    }
}

void Toggle::Set(bool value, bool sendCallback) {
    if (_isOn == value) return;
    // Written before the group is asked, so that AnyTogglesOn no longer counts this toggle when it
    // is being switched off.
    _isOn = value;
    ToggleGroup* group = _group.Get();
    if (group && group->IsActiveAndEnabled() && IsActive()) {
        if (_isOn || (!group->AnyTogglesOn() && !group->AllowSwitchOff())) {
            // Switching off the last one on ends here with the flag back at true. It must be true
            // before NotifyToggleOn: each member turned off there runs Set too, and would switch
            // itself on again if AnyTogglesOn found none.
            _isOn = true;
            group->NotifyToggleOn(*this, sendCallback);
        }
    }
    PlayEffect(_toggleTransition == ToggleTransition::None);
    if (sendCallback) onValueChanged.Invoke(_isOn);
}

void Toggle::PlayEffect(bool instant) {
    if (Graphic* graphic = _graphic.Get())
        graphic->CrossFadeAlpha(_isOn ? 1.0f : 0.0f, instant ? 0.0f : kFadeDuration, true);
}

void Toggle::InternalToggle() {
    if (!IsActive() || !IsInteractable()) return;
    // Goes through the virtual IsOn and SetIsOn, so a derived control flips its own meaning of the
    // flag.
    SetIsOn(!IsOn());
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    InternalToggle();
}

void Toggle::OnSubmit(BaseEventData& /*eventData*/) {
    InternalToggle();
}

void Toggle::Start() {
    Selectable::Start();
    PlayEffect(true);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    JoinGroup(_group.Get(), false);
    PlayEffect(true);
}

void Toggle::OnDisable() {
    JoinGroup(nullptr, false);
    Selectable::OnDisable();
}

// ---- ToggleGroup ----

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    for (auto& t : _toggles)
        if (t.Get() == &toggle) return;
    _toggles.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    // Drops empty references along with the given toggle.
    _toggles.erase(std::remove_if(_toggles.begin(), _toggles.end(),
                                  [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; }),
                   _toggles.end());
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    auto members = _toggles;  // turning a member off may change the list
    for (auto& ref : members) {
        Toggle* t = ref.Get();
        if (!t || t == &toggle) continue;
        if (sendCallback)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(_toggles.begin(), _toggles.end(), [](const Ref<Toggle>& t) { return t && t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& t : _toggles)
        if (t && t->IsOn()) out.push_back(t.Get());
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool oldAllow = _allowSwitchOff;
    // Lifted for the loop, since otherwise the last member to go off would turn itself back on in
    // Set.
    _allowSwitchOff = true;
    auto members = _toggles;
    for (auto& ref : members) {
        if (Toggle* t = ref.Get()) {
            if (sendCallback)
                t->SetIsOn(false);
            else
                t->SetIsOnWithoutNotify(false);
        }
    }
    _allowSwitchOff = oldAllow;
}

void ToggleGroup::EnsureValidState() {
    if (_allowSwitchOff || AnyTogglesOn() || _toggles.empty()) return;
    // First in order of registration, which is not fixed: a toggle that is enabled again moves to
    // the end of the list.
    if (Toggle* first = _toggles.front().Get()) {
        first->SetIsOn(true);
        NotifyToggleOn(*first);
    }
}

}  // namespace wf

WF_COMPONENT(wf::Toggle, "Toggle");
WF_COMPONENT(wf::ToggleGroup, "ToggleGroup");
