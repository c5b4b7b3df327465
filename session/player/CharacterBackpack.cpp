/*
 * Keeps the hero's backpack model in step with the save: the controller applies the saved id on
 * enabling, then passes each change event to Select until it is disabled.
 */
#include "session/player/CharacterBackpack.h"

#include "engine/scene/ComponentRegistration.h"
#include "session/location/Location.h"
#include "storage/save/SaveBackpackMembers.h"
#include "storage/save/SaveGroups.h"

namespace wf::session {

void CharacterBackpack::Select(const std::string& id) {
    for (Backpack& backpack : _backpacks)
        if (GameObject* model = backpack._object.Get()) model->SetActive(backpack._id == id);
}

void PlayerCharacterBackpackController::OnEnable() {
    CharacterBackpack* backpack = _backpack.Get();
    if (!backpack) return;
    if (const Location* location = Location::Instance(); location && location->IsIntroScene()) {
        // Hides the whole backpack object and connects nothing, so later changes in the save are
        // not followed in the intro.
        backpack->gameObject()->SetActive(false);
        return;
    }
    auto save = storage::SaveGroup<storage::SaveBackpackMembers>();
    if (!save) return;
    backpack->Select(save->GetActivePlayerBackpack());
    // The Ref is read again on each change, because the model may be gone by then.
    _changed = save->PlayerCharacterBackpackChanged.Connect([this](const std::string& id) {
        if (CharacterBackpack* model = _backpack.Get()) model->Select(id);
    });
}

void PlayerCharacterBackpackController::OnDisable() {
    _changed.Disconnect();
}

}  // namespace wf::session

WF_COMPONENT(wf::session::CharacterBackpack, "CharacterBackpack");
WF_COMPONENT(wf::session::PlayerCharacterBackpackController, "PlayerCharacterBackpackController");
