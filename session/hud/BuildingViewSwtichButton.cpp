/*
 * Decides when the building-skin button is visible and passes its clicks to the building-skins
 * controller. Awake finds the controller and subscribes to its events, while each enabling works
 * out the button and its badge anew. Both ways use Shown() as the one rule for visibility.
 */
#include "session/hud/BuildingViewSwtichButton.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "session/manager/GameManager.h"
#include "settings/GameSettings.h"
#include "settings/LevelSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveLocationMembers.h"
#include "ui/buttons/NimboButton.h"

namespace wf::session {

namespace {

// The level's HUD options ask for the button; without settings or a save only the content decides.
bool LevelShowsBuildingsView() {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    auto save = storage::SaveGroup<storage::SaveLocationMembers>();
    if (!settings || !save) return true;
    // The option belongs to the save's current location, so the answer can change as the player
    // moves on.
    return settings->GetLevelCanvasSettings(save->CurrentLocation()).UseHomeBuildingsView();
}

}  // namespace

bool BuildingViewSwtichButton::Shown() const {
    // The pointer is tested first, so without a controller the button is simply hidden.
    return _buildingsViewController && _buildingsViewController->IsAvailable() && LevelShowsBuildingsView();
}

void BuildingViewSwtichButton::Awake() {
    // A source set before waking is kept. The cast gives null when the manager's controller does
    // not implement the interface; nothing is subscribed then.
    if (!_buildingsViewController)
        if (GameManager* manager = GameManager::Instance())
            _buildingsViewController = dynamic_cast<IBuildingsViewHud*>(manager->BuildingsViewController());
    if (!_buildingsViewController) return;
    _connections.push_back(_buildingsViewController->OnContentLoaded([this] {
        if (_button) _button->GetGameObject().SetActive(Shown());
    }));
    _connections.push_back(_buildingsViewController->OnSkinPreviewed([this] {
        if (_button) _button->SetBadgeActive(_buildingsViewController->IsAnyNewSkin(), true);
    }));
    if (_button && _button->Button())
        _button->Button()->AddOnClick([this] {
            if (_buildingsViewController) _buildingsViewController->OpenSwitchScreen();
        });
}

void BuildingViewSwtichButton::OnEnable() {
    ShowButton();
}

// Without a controller both the button and its badge are switched off.
void BuildingViewSwtichButton::ShowButton() {
    if (!_button) return;
    _button->GetGameObject().SetActive(Shown());
    _button->SetBadgeActive(_buildingsViewController && _buildingsViewController->IsAnyNewSkin(), false);
}

void BuildingViewSwtichButton::OnDestroy() {
    _connections.clear();
    _buildingsViewController = nullptr;
}

}  // namespace wf::session

WF_COMPONENT(wf::session::BuildingViewSwtichButton, "BuildingViewSwtichButton");
