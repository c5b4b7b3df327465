/*
 * Switches the referenced scene object on or off from the save and the settings, read anew at each
 * check. Enabling subscribes to the save's completion events and then checks once at once.
 * Disabling drops the subscriptions, so whatever changed meanwhile is picked up at the next
 * enable.
 */
#include "missions/rescue/HubKeeperLocker.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveQuestMembers.h"

namespace wf::missions {

void HubKeeperLocker::OnEnable() {
    _connections.Clear();
    if (auto quests = storage::SaveGroup<storage::SaveQuestMembers>())
        _connections.Add(quests->SequenceCompleted, [this] { UpdateState(); });
    if (auto missions = storage::SaveGroup<storage::SaveMissionMembers>())
        _connections.Add(missions->TutorialCompleted, [this](const std::string&) { UpdateState(); });
    UpdateState();
}

void HubKeeperLocker::UpdateState() {
    GameObject* object = _objectToLock.Get();
    if (!object) return;
    auto quests = storage::SaveGroup<storage::SaveQuestMembers>();
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    // A missing save group or settings instance counts as closed, so the object is then hidden,
    // not left as it was.
    const bool open = quests && settings &&
                      quests->AreStartConditionsValid(settings->KeeperQuestStartAfterMission(),
                                                      settings->KeeperQuestStartAfterQuestSequence());
    object->SetActive(open);
}

}  // namespace wf::missions

WF_COMPONENT(wf::missions::HubKeeperLocker, "HubKeeperLocker");
