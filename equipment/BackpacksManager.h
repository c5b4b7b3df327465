#pragma once
// The backpacks' collection bookkeeping of a level: completing a mission that locks backpacks marks them
// new in the collection, and the manager tells the HUD whether the backpack badge should show. It keeps no
// state of its own: every answer is read from the save and the backpack settings at the call. Main thread
// only.

#include <string>

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/serialization/Describe.h"
#include "scene/deferred/DeferredComponent.h"
#include "scene/resources/FakeResource.h"
#include "session/player/CharacterBackpack.h"
#include "ui/hud/HudButtons.h"

namespace wf::settings {
class BackpackSettings;
}
namespace wf::storage {
class SaveBackpackMembers;
}

namespace wf::equipment {

class BackpacksManager : public scene::DeferredComponent, public ui::IBackpacksNotifications {
public:
    // The badge should show (true) or not.
    Event<bool> BackpacksNotificationStateChanged;

    // The manager among the loaded objects, looked up at every call; null without one.
    static BackpacksManager* Instance();

    // False while the manager is disabled; else a new collection mark or a newly owned backpack.
    bool HaveBackpacksInterest() const override;
    Event<bool>& BackpacksNotificationEvent() override { return BackpacksNotificationStateChanged; }
    // Raises BackpacksNotificationStateChanged with the current interest.
    void UpdateNotificationsState();
    // Marks the backpacks locked by the mission new in the collection; raises the event once when any
    // descriptor names the mission.
    void OnMissionCompleted(const std::string& missionId);
    // The backpack section to read; the game settings' by default.
    void SetBackpackSettings(const settings::BackpackSettings* settings) { _settings = settings; }

protected:
    void DeferredEnable() override;
    void DeferredDisable() override;

private:
    const settings::BackpackSettings* BackpackSettings() const;

    EventConnection _missionConnection;
    // The level's hero buttons, told of this manager while it is enabled.
    std::vector<Ref<ui::HeroButton>> _heroButtons;
    const settings::BackpackSettings* _settings = nullptr;

public:
    WF_SERIALIZABLE(BackpacksManager)
};

// The badge of the collection button: shown at start while the collection has new backpacks, then only
// by SetState.
class BackpackCollectionNotification : public Component {
public:
    void SetState(bool value);
    void SetNotification(GameObject* notification) { _notification.Reset(notification); }

protected:
    void Start() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<GameObject> _notification;

public:
    WF_SERIALIZABLE(BackpackCollectionNotification, WF_FIELD(_notification))
};

// The model switcher that shows one backpack by id is the hero's own (one component type for the hero,
// its copies in popups, the world offer and pick-ups, so scene data names a single "CharacterBackpack").
using CharacterBackpack = session::CharacterBackpack;

// A world pick-up that shows a backpack model.
class BackpackResource : public scene::FakeResource {
public:
    // A backpack pick-up of the fake-resource factory at the position, showing the backpack; none (logged by
    // the factory) without one.
    static BackpackResource* Create(const std::string& id, Vector3 position);
    void Initialize(const std::string& id);

private:
    Ref<CharacterBackpack> _backpack;

public:
    WF_SERIALIZABLE_DERIVED(BackpackResource, scene::FakeResource, WF_FIELD(_backpack))
};

}  // namespace wf::equipment
