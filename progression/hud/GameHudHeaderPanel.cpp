/*
 * Ties the header to the HUD manager and the save. Waking registers it with the manager, draws it
 * from the save if the flag allows, and subscribes to the save's flag event; destruction undoes
 * the registration and the subscription. Each flag redraw works out the island and reads its flag
 * data from the save again, so nothing about the flag is cached here.
 */
#include "progression/hud/GameHudHeaderPanel.h"

#include <algorithm>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveLocationMembers.h"

namespace wf::progression {

void GameHudHeaderPanel::Awake() {
    if ((_joined = session::GameHudManager::Instance())) _joined->SetHeader(this);
    // Without the flag the header waits for its owner to bind it.
    if (_initializeOnAwake) ReinitGameSave();
    if (auto location = storage::SaveGroup<storage::SaveLocationMembers>())
        _flagUpdated = location->FlagUpdated.Connect([this] { ConfigureLevelFlag(); });
}

void GameHudHeaderPanel::OnDestroy() {
    // The remembered pointer is only compared here. If another manager has taken over, or none is
    // left, the old one is not called.
    if (_joined && session::GameHudManager::Instance() == _joined) _joined->RemoveHeader(this);
    _joined = nullptr;
    _flagUpdated = {};
}

void GameHudHeaderPanel::ReinitGameSave() {
    if (LevelProgressBar* bar = _levelProgressBar.Get()) bar->ReinitGameSave();
    if (economy::HeaderResourceCountersController* counters = _headerResourceCountersController.Get())
        counters->ReinitGameSave();
    ConfigureLevelFlag();
}

std::string GameHudHeaderPanel::FlagIsland() const {
    // Any non-empty name selects the main island, whatever its text: "Home" still gives "Level".
    if (!locationName.empty()) return kMainIsland;
    auto location = storage::SaveGroup<storage::SaveLocationMembers>();
    if (!location) return {};
    return storage::SaveLocationMembers::CheckLocationName(location->CurrentLocation());
}

void GameHudHeaderPanel::ConfigureLevelFlag() {
    session::travel::Flag* flag = _levelFlag.Get();
    if (!flag) return;
    auto location = storage::SaveGroup<storage::SaveLocationMembers>();
    const std::string island = FlagIsland();
    // Without a save or an island the flag keeps what it last showed.
    if (!location || island.empty()) return;
    flag->UpdateFlag(&location->GetIslandFlagData(island));
}

void GameHudHeaderPanel::SetOnTop(bool onTop) {
    // A withdrawal without a raise is ignored: it must not leave the next raise without effect.
    _topSortingCounter = onTop ? _topSortingCounter + 1 : std::max(0, _topSortingCounter - 1);
    if (Canvas* canvas = _childCanvas.Get())
        canvas->SetSortingOrder(_topSortingCounter > 0 ? _onTopSorting : _defaultSorting);
}

void GameHudHeaderPanel::SetShown(bool shown) {
    GetGameObject().SetActive(shown);
}

}  // namespace wf::progression

WF_COMPONENT(wf::progression::GameHudHeaderPanel, "GameHudHeaderPanel");
