#pragma once
// A character's talk held once for the whole game: the first time the hero walks into the trigger while
// no screen is open, the talk's lines play as a story chat; its close (by any means) records the talk as
// a completed mission action and runs the follow-up actions on the trigger's object in component order
// (show an object, hand resources to the hero). Objects that belong to one side of the talk are hidden
// when the level starts on the other side.
//
// States: not held (armed) -> showing (the chat open; further entries do nothing) -> held (inert).

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "scene/triggers/PlayerTrigger.h"
#include "session/player/PlayerCharacter.h"
#include "settings/ResourceSet.h"

namespace wf::creatures {

// A follow-up of a held talk.
class NPCTalkAction : public Component {
public:
    virtual void TalkCompleted() = 0;

protected:
    bool WantsFrameCallbacks() const override { return false; }
};

class NPCTalkTrigger : public scene::BasicPlayerTrigger<session::PlayerCharacter> {
    using Base = scene::BasicPlayerTrigger<session::PlayerCharacter>;

public:
    static constexpr const char* kMissingTalkPrefix = "Has no messages for ";
    static constexpr const char* kMissingTalkSuffix = " mission dialog.";

    const std::string& TalkId() const { return _talkId; }
    // Whether the talk was held (saved as a completed mission action).
    bool IsTalked() const;
    bool IsShowing() const { return _showing; }

protected:
    void Start() override;
    void OnBeginInteraction(session::PlayerCharacter& player) override;

private:
    void Complete();

    std::string _talkId;
    std::vector<Ref<GameObject>> _hideIfPerformed;
    std::vector<Ref<GameObject>> _hideIfNotPerformed;
    bool _showing = false;

public:
    WF_SERIALIZABLE(NPCTalkTrigger, WF_FIELD(_talkId), WF_FIELD(_hideIfPerformed),
                    WF_FIELD(_hideIfNotPerformed))
};

// Shows an object once the talk is held.
class NPCTalkActivatorAction : public NPCTalkAction {
public:
    void TalkCompleted() override;

private:
    Ref<GameObject> _objectToActivate;

public:
    WF_SERIALIZABLE(NPCTalkActivatorAction, WF_FIELD(_objectToActivate))
};

// Hands resources to the hero once the talk is held: after the delay and once the hero exists, each set
// drops at the action's place as pick-ups 0.1 s apart (at most five per set) that the hero's collector
// takes the moment each is made, wherever the hero stands.
class NPCTalkDropResourcesAction : public NPCTalkAction {
public:
    static constexpr const char* kPlacement = "conversation";
    static constexpr float kSpawnPeriod = 0.1f;
    static constexpr int kMaxSpawnCount = 5;

    void TalkCompleted() override;
    bool IsDropping() const { return _dropping; }

private:
    Routine TalkCompletedRoutine();

    std::vector<settings::ResourceSet> _resources;
    float _delay = 1.5f;
    bool _dropping = false;

public:
    WF_SERIALIZABLE(NPCTalkDropResourcesAction, WF_FIELD(_resources), WF_FIELD(_delay))
};

}  // namespace wf::creatures
