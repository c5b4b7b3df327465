/*
 * Picks a state by the level's name and applies it to the element's position and active flag.
 * Awake subscribes before its own check, so a level that is already loaded and those loaded later
 * both reach CheckState.
 */
#include "session/hud/LocationDependentUI.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "session/location/Location.h"
#include "session/manager/GameManager.h"

namespace wf::session {

void LocationDependentUI::Awake() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    _levelLoaded = manager->OnLevelLoaded.Connect([this] { CheckState(); });
    CheckState();
}

void LocationDependentUI::OnDestroy() {
    _levelLoaded = {};
}

// The first pass finds out whether a state names the level, so that a default listed earlier
// cannot win over it. With {"", "Level_2"}, Level_2 skips the default and Level_3 takes it.
const LocationDependentUI::StateData* LocationDependentUI::StateFor(const std::string& levelName) const {
    bool named = false;
    for (const StateData& state : states) named = named || state.Location() == levelName;
    for (const StateData& state : states) {
        if (state.Location() == levelName) return &state;
        if (state.Location().empty() && !named) return &state;
    }
    return nullptr;
}

void LocationDependentUI::CheckState() {
    const Location* location = Location::Instance();
    if (!location) return;
    if (const StateData* state = StateFor(location->LevelName())) Apply(*state);
}

void LocationDependentUI::Apply(const StateData& state) {
    if (state.CustomPosition())
        if (auto* rect = GetGameObject().GetComponent<RectTransform>())
            rect->SetAnchoredPosition(state.Position());
    GameObject& object = GetGameObject();
    if (object.ActiveSelf() != state.IsActive()) object.SetActive(state.IsActive());
}

}  // namespace wf::session

WF_COMPONENT(wf::session::LocationDependentUI, "LocationDependentUI");
