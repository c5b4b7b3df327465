#pragma once
// The upgrade zone of a gem mine: while the hero stands in it, the upgrade button over the anchor; the
// button opens the gem mine upgrade screen for the mine's gem, and when the screen closes with the hero
// still inside, the button comes back. An exit only hides the button: an open screen stays open.
// Main thread only.

#include "progression/tradeport/GemsMineUpgradeScreen.h"
#include "settings/SettingsEnums.h"
#include "worldui/controls/ControlHandlers.h"

namespace wf::worldui {

class MineUpgradeControlHandler : public ControlZone<UpgradeControlButton> {
public:
    settings::ResourceType ResourceType() const { return _resourceType; }
    void SetResourceType(settings::ResourceType type) { _resourceType = type; }
    void HideButton() { HideZoneButton(); }
    bool IsScreenOpen() const { return _screenOpen; }

    // The zone names its gem.
    bool IsAvailable() override { return _resourceType != settings::ResourceType::None; }

protected:
    UpgradeControlButton* CreateButton() override { return UpgradeControlButton::Create(ZoneAnchor()); }
    EventConnection Subscribe(UpgradeControlButton& button) override;

private:
    void OpenScreen();

    settings::ResourceType _resourceType = settings::ResourceType::None;
    bool _screenOpen = false;

public:
    WF_SERIALIZABLE_DERIVED(MineUpgradeControlHandler, ControlZone<UpgradeControlButton>,
                            WF_FIELD(_resourceType, ser::EnumAsName()))
};

}  // namespace wf::worldui
