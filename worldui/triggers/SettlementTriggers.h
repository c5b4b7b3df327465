#pragma once
// The zones of the settlement's buildings: walking in leaves the building's button over it (one look per
// building type); pressing it opens the building's screen. A zone "with button" also opens its screen
// on entry (unless one of its class is open, with a vibration) and, when set to, closes it on exit.
//
// SpheresStoreScreenTrigger is the raid hub trader's zone: it opens the spheres store over a transit
// shadow, with the game view switched to full-screen rendering while the store is open.
// Main thread only; the hooks run inside the physics trigger callbacks.

#include "economy/harvest/ResourceCollector.h"
#include "engine/core/Event.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"
#include "services/haptics/IHapticService.h"
#include "worldui/controls/ControlButtons.h"

namespace wf::worldui {

class SettlementBuildingTrigger : public economy::ResourceCollectorTrigger {
public:
    SettlementControlType Type() const { return _type; }
    Transform* Anchor() { return _anchor ? _anchor.Get() : &GetTransform(); }
    SettlementControlButton* ControlButton() const { return _controlButton.Get(); }
    void SetType(SettlementControlType type) { _type = type; }

    void ShowButton();
    void HideButton();
    virtual bool IsButtonAvailable() const { return true; }
    // The button was pressed: opens the building's screen (the library's gem-mine upgrade screen here).
    virtual void ShowScreen(SettlementControlType type);

    void OnBeginInteraction(economy::ResourceCollector& collector) override;
    void OnEndInteraction(economy::ResourceCollector& collector) override;

protected:
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }
    static bool IsButtonProcessingAvailable(SettlementControlType type);

private:
    void ButtonProcessed(SettlementControlButton& button);

    SettlementControlType _type = SettlementControlType::Library;
    Ref<Transform> _anchor;
    Ref<SettlementControlButton> _controlButton;
    EventConnection _processed;

public:
    WF_SERIALIZABLE_DERIVED(SettlementBuildingTrigger, economy::ResourceCollectorTrigger, WF_FIELD(_type),
                            WF_FIELD(_anchor))
};

// A building zone that opens its screen both on entry and from its button.
class ScreenOpeningTriggerWithButton : public SettlementBuildingTrigger {
public:
    void ShowScreen(SettlementControlType type) override;
    void OnBeginInteraction(economy::ResourceCollector& collector) override;
    void OnEndInteraction(economy::ResourceCollector& collector) override;
    virtual bool IsScreenOpened() const = 0;

protected:
    virtual void OpenScreen() = 0;
    virtual void HideScreen() = 0;

private:
    services::HapticFeedbackType _hapticFeedbackType = services::HapticFeedbackType::HeavyImpact;
    bool _hideScreenOnEndInteraction = false;

public:
    WF_SERIALIZABLE_DERIVED(ScreenOpeningTriggerWithButton, SettlementBuildingTrigger,
                            WF_FIELD(_hapticFeedbackType), WF_FIELD(_hideScreenOnEndInteraction))
};

class SpheresStoreScreenTrigger : public ScreenOpeningTriggerWithButton {
public:
    bool IsScreenOpened() const override;

protected:
    void OpenScreen() override;
    void HideScreen() override {}

public:
    WF_SERIALIZABLE_BASES(SpheresStoreScreenTrigger, ScreenOpeningTriggerWithButton)
};

}  // namespace wf::worldui
