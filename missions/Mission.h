#pragma once
// One step of an island's main progression: a scene object made from a mission template of the built-in
// resources, carrying one mission component and one condition component (MissionCondition). The mission
// owns what surrounds the condition: its id (the object's name), the task card, the island link whose
// objects it reveals and unlocks, the save records, the level-progression analytics and the reward in XP.
//
// MissionBase holds the behaviour shared by the island chain's missions and the side quests;
// BaseMission<T> adds the Completed event typed by the concrete class. The missions manager creates a
// Mission under its own transform and destroys it once it completed. Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "missions/MissionActions.h"

namespace wf {
class Transform;
class RectTransform;
}  // namespace wf

namespace wf::session {
class GameSession;
struct TaskCardData;
}  // namespace wf::session

namespace wf::missions {

class IslandMissionLink;
class MissionCondition;

class MissionBase : public Component {
public:
    ~MissionBase() override;

    // The condition component of the same object, looked up once.
    MissionCondition* Condition();
    // The name of the mission's object.
    const std::string& Id() const;
    void SetId(const std::string& id);
    bool UseCachedState() const { return _useCachedState; }
    bool UpgradeMission() const { return _upgradeMission; }
    // The task card's icon: the template's, else derived once from the condition (a collected
    // resource's icon) and kept; none when neither gives one.
    const std::shared_ptr<Sprite>& Icon();
    void SetTargetIcon(std::shared_ptr<Sprite> icon) { _targetIcon = std::move(icon); }
    const std::string& DescriptionKey() const { return _descriptionKey; }
    void SetDescriptionKey(std::string value) { _descriptionKey = std::move(value); }
    const std::string& FallbackLinkName() const { return _fallbackLinkName; }
    void SetFallbackLinkName(std::string value) { _fallbackLinkName = std::move(value); }
    IslandMissionLink* Link() const;
    // The show step's camera move; when the template names none, the one on the mission's own object.
    FocusCameraMissionAction* CameraShowAction();

    // Shows the mission, then sets the save's forced chest-money flag when the template asks for it.
    void StartMission(bool showTarget);
    // Binds the island's link of the mission's id (or its fallback link name); unlinks without an island
    // missions set.
    void UpdateLink();
    void Unlink();
    RectTransform* GetCameraFocusUI();
    void ForceComplete();

    virtual bool WasCompleted() const = 0;
    // De-initializes the condition; also runs whenever the component is disabled.
    virtual void DeInitialize();
    virtual Transform* GetCameraFocus(Transform* defaultTarget);
    // Inside the home, the home's exit point for a mission not meant for the home; none otherwise.
    Transform* HomeExitFocus() const;

protected:
    virtual void ShowAction(bool showTarget);
    virtual void FinishShowAction() = 0;
    virtual void InitializeTaskCard() = 0;
    virtual void MakeTaskCardPerformed(float performDelay) = 0;
    virtual void HideCard() = 0;
    // What both kinds of card show: the icon, the description, the tip's camera move and the progress.
    session::TaskCardData BaseTaskCardData();
    // The reward was claimed: the hide step, Complete, then the condition's de-initialization.
    virtual void OnConditionCompleted();
    // The link completes, then Completed is raised.
    virtual void Complete();
    virtual void RaiseCompleted() = 0;

    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

    // The condition raised Performed: preview objects hidden, the card marked performed after 0.4 s.
    void OnConditionPerformed();
    // The reveal step: the additional show actions, then the link's Show.
    void Reveal();
    void RunAdditionalHideActions();
    void SubscribeHintArrows(MissionCondition& condition, FocusCameraMissionAction& show);
    void UnsubscribeHintArrows();

    std::shared_ptr<Sprite> _targetIcon;
    std::string _descriptionKey;
    std::string _fallbackLinkName;
    bool _useCachedState = true;
    bool _ignorePreviousReachedTarget = true;
    bool _forcedChestMoneyXFactor = false;
    bool _missionInHome = false;
    bool _upgradeMission = false;
    // The camera moves and effects of the show, perform and completion steps (components on the template).
    Ref<FocusCameraMissionAction> _showAction;
    std::vector<Ref<IslandAdditionalMissionAction>> _additionalShowActions;
    Ref<IslandMissionAction> _hideAction;
    std::vector<Ref<IslandAdditionalMissionAction>> _additionalHideActions;
    Ref<IslandMissionAction> _completeAction;

private:
    Ref<IslandMissionLink> _link;
    Ref<MissionCondition> _condition;
    bool _conditionLookedUp = false;
    SubscriptionId _performedSubscription = 0;
    SubscriptionId _updateHintSubscription = 0;
    SubscriptionId _hideHintSubscription = 0;
    Ref<MissionCondition> _hintCondition;
    bool _performedSubscribed = false;

public:
    WF_SERIALIZABLE(MissionBase, WF_FIELD(_targetIcon), WF_FIELD(_descriptionKey),
                    WF_FIELD(_fallbackLinkName), WF_FIELD(_useCachedState),
                    WF_FIELD(_ignorePreviousReachedTarget), WF_FIELD(_forcedChestMoneyXFactor),
                    WF_FIELD(_missionInHome), WF_FIELD(_upgradeMission), WF_FIELD(_showAction),
                    WF_FIELD(_additionalShowActions), WF_FIELD(_hideAction), WF_FIELD(_additionalHideActions),
                    WF_FIELD(_completeAction))
};

template <class T>
class BaseMission : public MissionBase {
public:
    // Raised once per completion, after the save was updated.
    Event<T&> Completed;

protected:
    void RaiseCompleted() override { Completed.Invoke(static_cast<T&>(*this)); }
};

// A mission of an island's main chain, run by the missions manager.
class Mission : public BaseMission<Mission> {
public:
    // Well-known mission ids other parts of the game compare with.
    static constexpr const char* PurchaseFishingRod = "PurchaseFishingRod";
    static constexpr const char* PurchaseSwimmingTool = "PurchaseSwimmingTool";
    static constexpr const char* CollectTridentTool = "DI_46_CollectTridentTool";
    static constexpr const char* KillCthulhu = "DI_46_Kill_Cthulhu";
    static constexpr const char* Collect_Corn12 = "DI_48_Collect_Corn12";
    static constexpr const char* EscapePrincess = "EscapePrincess";
    static constexpr const char* HUB_UpgradeWeapon = "HUB_UpgradeWeapon";
    static constexpr const char* HUB_RescuePrincess = "HUB_RescuePrincess";

    Mission();
    ~Mission() override;

    // The mission object for an id under parent: a template id loads "Missions/<level>/<id>"; a dynamic id
    // ("Dynamic-CollectResource-<type>-<count>", "Dynamic-PurchaseCell-<product>") loads its kind's
    // template from "Missions/Dynamic" and sets its condition up. A missing template gives null quietly; a
    // malformed dynamic id logs "Wrong mission <id>" and gives null.
    static Mission* Create(const std::string& level, const std::string& missionID, Transform* parent);

    void Initialize(int idx, const std::string& levelName);

    // 1-based position in the level's list; 0 outside the list.
    int LevelNumber() const { return _levelNumber; }
    bool ValidLevelNumber() const { return _levelNumber > 0; }
    const std::string& LevelName() const { return _levelName; }
    bool FromMainProgression() const;
    // "<level>_<number, at least 3 digits>_<id>".
    std::string TrackingId() const;
    bool IsAutoGetReward() const;

    bool WasCompleted() const override;

protected:
    void ShowAction(bool showTarget) override;
    void FinishShowAction() override;
    void InitializeTaskCard() override;
    void MakeTaskCardPerformed(float performDelay) override;
    void HideCard() override;
    void OnConditionCompleted() override;
    void Complete() override;
    void OnDestroy() override;

private:
    void SubscribeClaim();
    void UnsubscribeClaim();

    bool _isAutoGetReward = false;
    bool _npcTargetIcon = false;
    int _levelNumber = 0;
    std::string _levelName;
    std::optional<SubscriptionId> _claimSubscription;
    Ref<session::GameSession> _claimSession;

public:
    WF_SERIALIZABLE_DERIVED(Mission, MissionBase, WF_FIELD(_isAutoGetReward), WF_FIELD(_npcTargetIcon))
};

}  // namespace wf::missions
