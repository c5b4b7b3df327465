#pragma once
// A backpack standing in the level as a world offer of the ads rotation. Once the hero exists it shows the
// rotation's current backpack; when the hero walks up, the backpack popup offers it for a video or a
// ticket. Taking it (ConsumeCurrentOffer) collects the backpack (marked new), raises the ads bonus count
// by one (adding the next extended-capacity step to the earned bag space, also when the backpack was owned
// already), moves the rotation on and recomputes the hero's bag; a backpack new to the player is worn at
// once and "backpack_was_changed" is sent with the automatic flag. The next backpack shows after the
// cooldown; an empty rotation switches the offer object off. Activating the object again skips the
// cooldown. Walking up opens the backpack popup (one at a time); walking away closes it with nothing taken.
// Main thread only.

#include <string>

#include "engine/scene/Object.h"
#include "engine/scene/RefSerializer.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "scene/triggers/BehaviourTrigger.h"
#include "screens/backpacks/BackpackSources.h"
#include "session/player/CharacterBackpack.h"
#include "session/player/PlayerCharacter.h"

namespace wf::screens {

class BackpackScreen;

class CharacterBackpackOffer : public scene::BehaviourTrigger<session::PlayerCharacter> {
public:
    bool BackpackActive() const;
    // Selects the offered backpack on the model, then shows or hides the offer.
    void SetBackpackActive(bool value);
    const std::string& BackpackId() const { return _backpackID; }
    // Whether a timed backpack offer or its cooldown runs, which keeps this offer shut.
    bool HasActiveOffer() const;

    // Takes the rotation's backpack and shows the next one after the cooldown.
    void ConsumeOffer();
    // Takes the rotation's backpack without a world offer (the collection screen does).
    static void ConsumeCurrentOffer();
    // The popup's answer for the offered backpack: Purchased takes it (and wears it when it was new).
    void OnPopupResult(PurchaseScreenResult result);
    // The open backpack popup, or none.
    static BackpackScreen* GetCurrentScreen();

    void SetParts(session::CharacterBackpack* backpack, GameObject* root) {
        _backpack.Reset(backpack);
        _root.Reset(root);
    }

protected:
    void OnEnable() override;
    void OnBeginInteraction(session::PlayerCharacter& hero) override;
    void OnEndInteraction(session::PlayerCharacter& hero) override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine CreateRoutine(bool startCreation);

    Ref<session::CharacterBackpack> _backpack;
    Ref<GameObject> _root;
    std::string _backpackID;
    RoutineHandle _routine;

public:
    WF_SERIALIZABLE(CharacterBackpackOffer, WF_FIELD(_backpack), WF_FIELD(_root), WF_FIELD(_backpackID))
};

}  // namespace wf::screens
