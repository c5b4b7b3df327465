#pragma once
// The zones of the settlement's buildings: walking in leaves the building's button over it (one look per
// building type); pressing it opens the building's screen. A zone "with button" also opens its screen
// on entry (unless one of its class is open, with a vibration) and, when set to, closes it on exit.
//
// The raid hub's zones (the spheres store, the sphere reborn plate, the item ascension and descension and
// the spheres merge) open their screens over a transit shadow, with the game view switched to full-screen
// rendering while the screen is open. The ascension's, the reborn plate's and the merge's answers (the hub
// place a hint pointed to) fly the camera there once the screen has closed.
// Main thread only; the hooks run inside the physics trigger callbacks.

#include "economy/harvest/ResourceCollector.h"
#include "engine/core/Event.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"
#include "screens/itemops/ItemsAscensionScreen.h"
#include "screens/itemops/ItemsDescensionScreen.h"
#include "screens/itemops/SphereReborn.h"
#include "screens/itemops/SphereScreens.h"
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
    // The button was pressed: opens the building's screen (nothing for a plain building).
    virtual void ShowScreen(SettlementControlType type);

    void OnBeginInteraction(economy::ResourceCollector& collector) override;
    void OnEndInteraction(economy::ResourceCollector& collector) override;

protected:
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }
    static bool IsButtonProcessingAvailable(SettlementControlType type);

private:
    void Button_Processed(SettlementControlButton& button);

    SettlementControlType _type = SettlementControlType::Library;
    Ref<Transform> _anchor;
    Ref<SettlementControlButton> _controlButton;
    EventConnection _processed;

public:
    WF_SERIALIZABLE_DERIVED(SettlementBuildingTrigger, economy::ResourceCollectorTrigger, WF_FIELD(_type),
                            WF_FIELD(_anchor))
};

// The library: its button opens the gem mine upgrade screen in library mode, unless one is open.
class SettlementLibraryTrigger : public SettlementBuildingTrigger {
public:
    SettlementLibraryTrigger() { SetType(SettlementControlType::Library); }
    void ShowScreen(SettlementControlType type) override;

public:
    WF_SERIALIZABLE_BASES(SettlementLibraryTrigger, SettlementBuildingTrigger)
};

// The museum: its button opens the monument blueprint screen.
class SettlementMuseumTrigger : public SettlementBuildingTrigger {
public:
    SettlementMuseumTrigger() { SetType(SettlementControlType::Museum); }
    void ShowScreen(SettlementControlType type) override;

public:
    WF_SERIALIZABLE_BASES(SettlementMuseumTrigger, SettlementBuildingTrigger)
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

// The raid hub zones below differ only in their screen; each is its own scene component.
template <class TScreen>
class FullscreenHubScreenTrigger : public ScreenOpeningTriggerWithButton {
public:
    bool IsScreenOpened() const override;

protected:
    void OpenScreen() override;
    void HideScreen() override {}
};

class ItemAscensionScreenTrigger : public FullscreenHubScreenTrigger<screens::ItemsAscensionScreen> {
public:
    WF_SERIALIZABLE_BASES(ItemAscensionScreenTrigger, ScreenOpeningTriggerWithButton)
};

class ItemDescensionScreenTrigger : public FullscreenHubScreenTrigger<screens::ItemsDescensionScreen> {
public:
    WF_SERIALIZABLE_BASES(ItemDescensionScreenTrigger, ScreenOpeningTriggerWithButton)
};

class SphereRebornScreenTrigger : public FullscreenHubScreenTrigger<screens::SphereRebornScreen> {
public:
    WF_SERIALIZABLE_BASES(SphereRebornScreenTrigger, ScreenOpeningTriggerWithButton)
};

class SpheresMergeScreenTrigger : public FullscreenHubScreenTrigger<screens::AscensionSpheresMergeScreen> {
public:
    WF_SERIALIZABLE_BASES(SpheresMergeScreenTrigger, ScreenOpeningTriggerWithButton)
};

}  // namespace wf::worldui
