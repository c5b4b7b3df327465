#pragma once
// The quest givers of a scene and what stands around them.
//
// QuestMissionTrigger sits on a giver character. While enabled (and quests are on) it is registered under
// the giver id, follows the save's quest events, takes the nearest free quest point when the giver takes
// part in the location's quests, shows the floating quest icon (offered, waiting or reward) and, on the
// icon's tap, opens the quest screen or hands out the waiting reward as pick-ups at the giver.
//
// QuestNPCPoint is a place where a giver stands; QuestResourceContainer the deposit box beside a giver
// whose running quest asks the player to bring resources (its receiver keeps the delivered resources
// under the giver's id). The registry also answers the bring-resources condition (IQuestGiverRegistry).
// Main thread only.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "economy/receivers/ReceiverVariants.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/RawJson.h"
#include "missions/conditions/ConditionSources.h"
#include "missions/quests/QuestMissionIcon.h"
#include "missions/quests/QuestNPCPoint.h"
#include "scene/ids/EntityId.h"
#include "settings/QuestSettings.h"

namespace wf::creatures {
class AINPC;
}

namespace wf::missions {

class IQuestScreens;
class QuestMissionTrigger;

class QuestResourceContainer : public Component {
public:
    economy::MultipurposeResourceReceiver* Receiver() const { return _receiver.Get(); }
    economy::ResourceStorage* ResourceStorage() const;
    // The storage takes the giver's id, the price becomes (quest resource, quest count), the box stands
    // at the trigger facing (0, 0, 1) and its receiver is switched on.
    void Initialize(QuestMissionTrigger& trigger, const settings::QuestMissionDescriptor& quest);
    // Empties the saved storage of the box's id.
    void Clear();
    void SetActive(bool value);
    void SetReceiver(economy::MultipurposeResourceReceiver* receiver) { _receiver.Reset(receiver); }

protected:
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<economy::MultipurposeResourceReceiver> _receiver;

public:
    WF_SERIALIZABLE(QuestResourceContainer, WF_FIELD(_receiver))
};

class QuestMissionTrigger : public Component {
public:
    static constexpr const char* QuestPlacement = "quest";
    static constexpr float RewardSpawnPeriod = 0.1f;
    static constexpr float NextQuestDelay = 2.0f;
    static constexpr float ShowOthersDelay = 1.0f;

    // The live triggers by giver id (gone ones are skipped by the lookups).
    static const std::map<std::string, Ref<QuestMissionTrigger>>& Instances();
    // None for an empty id or an unknown one.
    static QuestMissionTrigger* TryGetTrigger(const std::string& owner);
    // The registry the scene's bring-resources conditions read the givers from.
    static std::shared_ptr<IQuestGiverRegistry> Registry();
    static void SetScreens(std::shared_ptr<IQuestScreens> screens);
    static IQuestScreens* Screens();
    // The save makes the giver's next quest current when it starts by itself; otherwise the quest card
    // hides.
    static void TryActivateNextQuest(const std::string& owner);
    // The story chat with the lines, then `done`; at once when there are none.
    static void ShowDialogScreen(const std::vector<ser::RawJson>& messages, std::function<void()> done);

    scene::EntityId* NPC() const { return _npc.Get(); }
    // The giver's character, when its NPC is one.
    creatures::AINPC* Character() const;
    // The giver id: the character's entity id.
    const std::string& Owner() const;
    bool InPriority() const;
    // No current quest, or the current one is this giver's.
    bool Available() const;
    bool Active() const { return InPriority() && Available(); }
    bool AvailableForPlayer() const;
    bool HasQuestReward() const;
    QuestResourceContainer* Container() const { return _container.Get(); }
    QuestMissionIcon* Icon() const { return _icon.Get(); }

    void UpdateQuestState();
    void TakeQuestPoint(QuestNPCPoint& point);
    // The visibility trigger's report.
    void SetVisible(bool visible);
    void ShowIcon();
    void HideIcon();
    // The tap on the icon.
    void ShowScreen();
    // Hands out the quest's reward at the giver (the save's quest is completed first).
    void CompleteCurrentQuest(const settings::QuestMissionDescriptor& quest);

    // Scene content set up in code.
    void SetNPC(scene::EntityId* npc) { _npc.Reset(npc); }
    void SetContainerTemplate(QuestResourceContainer* container) { _containerTemplate.Reset(container); }
    void SetActiveQuestTrigger(bool value) { _activeQuestTrigger = value; }
    // A component implementing session::IEquipmentPickups: how the reward's items are laid at the giver.
    void SetEquipmentPickups(Component* pickups) { _equipmentPickups.Reset(pickups); }

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    bool TriggerOn() const;
    void UpdateVisibility();
    Routine RewardRoutine(settings::QuestMissionDescriptor quest);
    // The giver's started bring quest wants a box; anything else returns the box, emptied.
    void UpdateContainer();

    bool _activeQuestTrigger = true;
    bool _visible = true;
    Ref<scene::EntityId> _npc;
    // The deposit box of the giver, switched off until a bring quest runs.
    Ref<QuestResourceContainer> _containerTemplate;
    Ref<QuestResourceContainer> _container;
    Ref<Component> _equipmentPickups;
    Ref<QuestMissionIcon> _icon;
    EventConnection _iconClick;
    EventConnection _questChanged;
    EventConnection _rewardAdded;
    EventConnection _tutorialCompleted;
    bool _registered = false;

public:
    WF_SERIALIZABLE(QuestMissionTrigger, WF_FIELD(_activeQuestTrigger), WF_FIELD(_npc),
                    WF_MEMBER("_container", _containerTemplate), WF_FIELD(_equipmentPickups))
};

}  // namespace wf::missions
