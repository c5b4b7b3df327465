#pragma once
// The HUD button that opens the building-skin switch screen: shown while the skins' content is available on
// levels whose HUD options ask for it (_useHomeBuildingsView), with a badge while any building has a new
// skin. The building views sit above the session: the game manager's building-skins controller answers it
// through IBuildingsViewHud.

#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "ui/badges/ButtonWithBadge.h"

namespace wf::session {

// What the HUD button asks of the building skins.
class IBuildingsViewHud {
public:
    virtual ~IBuildingsViewHud() = default;
    virtual bool IsAvailable() const = 0;
    virtual bool IsAnyNewSkin() const = 0;
    virtual void OpenSwitchScreen() = 0;
    [[nodiscard]] virtual EventConnection OnContentLoaded(std::function<void()> handler) = 0;
    [[nodiscard]] virtual EventConnection OnSkinPreviewed(std::function<void()> handler) = 0;
};

class BuildingViewSwtichButton : public Component {
public:
    void Setup(ui::ButtonWithBadgeExtended* button) { _button.Reset(button); }
    // The game manager's controller is taken when none was set before the object woke.
    void SetSource(IBuildingsViewHud* source) { _buildingsViewController = source; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void ShowButton();
    bool Shown() const;

    Ref<ui::ButtonWithBadgeExtended> _button;
    IBuildingsViewHud* _buildingsViewController = nullptr;
    std::vector<EventConnection> _connections;

public:
    WF_SERIALIZABLE(BuildingViewSwtichButton, WF_FIELD(_button))
};

}  // namespace wf::session
