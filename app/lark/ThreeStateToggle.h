#pragma once
// A UI toggle with a third, undefined state: primary clicks cycle Undefined -> On -> Off -> Undefined.
// The state reads as an optional bool (On true, Off false, Undefined none) and keeps the base control's
// on/off flag in step (on only in On). Two graphics of its own show the states the check mark does not:
// offGraphic only in Off and undefinedGraphic only in Undefined, cross-faded over 0.1 s of real time (at
// once when the control's transition is None). It cannot join a toggle group.

#include <optional>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"

namespace wf::lark {

class ThreeStateToggle : public Toggle {
public:
    enum class ToggleState { Undefined = 0, On = 1, Off = 2 };
    static constexpr std::string_view ToggleGroupNotSupportedMessage =
        "Toggle group is not supported with ThreeStateToggle";

    ThreeStateToggle() = default;

    std::optional<bool> State() const { return ToValue(_state); }
    // A different state is stored, the base flag follows, the graphics fade and onStateValueChanged is
    // raised with the value; the same state does nothing.
    void SetState(std::optional<bool> value);
    ToggleState CurrentState() const { return _state; }

    // The base flag; setting it sets the base flag (raising the base event), then the state.
    bool IsOn() const override { return Toggle::IsOn(); }
    void SetIsOn(bool value) override;

    // Raised with the new state.
    Event<std::optional<bool>> onStateValueChanged;
    SubscriptionId AddStateValueChanged(std::function<void(std::optional<bool>)> handler) {
        return onStateValueChanged.Subscribe(std::move(handler));
    }
    void RemoveStateValueChanged(SubscriptionId id) { onStateValueChanged.Unsubscribe(id); }

    // Both throw NotSupportedException with ToggleGroupNotSupportedMessage.
    ToggleGroup* Group() const override;
    void SetGroup(ToggleGroup* group) override;

    Graphic* OffGraphic() const { return _offGraphic.Get(); }
    void SetOffGraphic(Graphic* graphic) { _offGraphic.Reset(graphic); }
    Graphic* UndefinedGraphic() const { return _undefinedGraphic.Get(); }
    void SetUndefinedGraphic(Graphic* graphic) { _undefinedGraphic.Reset(graphic); }

    // Only the primary button counts; there is no interactable or active test.
    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void Start() override;
    // An animation that left the undefined graphic visible puts the toggle back to Undefined, silently.
    void OnDidApplyAnimationProperties() override;

private:
    static std::optional<bool> ToValue(ToggleState state);
    static ToggleState FromValue(std::optional<bool> value);
    void PlayUndefinedEffect(bool instant);

    Ref<Graphic> _offGraphic;
    Ref<Graphic> _undefinedGraphic;
    ToggleState _state = ToggleState::Undefined;

public:
    WF_SERIALIZABLE_DERIVED(ThreeStateToggle, Toggle, WF_MEMBER("offGraphic", _offGraphic),
                            WF_MEMBER("undefinedGraphic", _undefinedGraphic), WF_FIELD(_state))
};

}  // namespace wf::lark
