#pragma once
// The idle raider's screen: what the patrol has earned so far (resource views and item cards), how long
// it has run, when the next step pays, and the quick-earning offer. Claiming pays the whole pool into
// the hero's storage (forced, so the bag's capacity does not cut it), shows it on the loot screen and
// starts a new patrol. The patrol itself and its accrual live in the save (AfkPatrolData); the screen
// keeps nothing of its own beyond its views and four routines (step, patrol and quick-earning timers and
// the wait for the network), each running at most once. Without a network only the OK button and the
// no-internet message show, and the screen refreshes itself once the network is back.
//
// The loot screen and the quick-earning screen live in the shell screens' layer above; the screen is
// given them (SetLootScreen, SetQuickEarningScreen) and, until then, logs that it has none. Main thread.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "caves/LootLogger.h"
#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "equipment/EquipmentItemCard.h"
#include "services/text/LocalizedTextModule.h"
#include "settings/SettingsEnums.h"
#include "storage/save/EquipmentItem.h"
#include "ui/buttons/NimboButton.h"
#include "ui/screens/UIScreen.h"

namespace wf::storage {
class AfkPatrolData;
}

namespace wf::ui {
class IAlertsService;
}

namespace wf::caves {

// The quick-earning offer as the raid screen opens it: closing runs once, when that screen starts closing.
class IAfkQuickEarningScreen {
public:
    virtual ~IAfkQuickEarningScreen() = default;
    virtual void Show(std::function<void()> closing) = 0;
};

// One accrued resource: its icon and "x{amount}".
class AfkRewardView : public Component {
public:
    void SetIcon(std::shared_ptr<Sprite> sprite);
    void SetAmount(int amount);
    int Amount() const { return _value; }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Image> _icon;
    Ref<Text> _amount;
    int _value = 0;

public:
    WF_SERIALIZABLE(AfkRewardView, WF_FIELD(_icon), WF_FIELD(_amount))
};

class AfkRaidScreen : public ui::UIScreen<AfkRaidScreen> {
public:
    static constexpr std::string_view kTypeName = "Caves.AfkRaidScreen";
    static constexpr const char* kPlayerStorage = "PlayerStorage";
    static constexpr const char* kPlacement = "afk_patrol";
    static constexpr const char* kLootTitleKey = "arena_loot_title";
    static constexpr const char* kNoRewardsKey = "no_rewards_available_key";
    static constexpr const char* kNoQuickEarningKey = "active_day_not_reached_key";
    static constexpr float kToastSeconds = 0.8f;
    static constexpr float kOpenTime = 0.3f;
    static constexpr float kCloseTime = 0.2f;
    // Up to this many reward views the list is centred; more start at the top.
    static constexpr int kCentredViews = 8;

    // Animates out, then closes (no result). A second call while closing does nothing.
    void Close() { Close(ui::NoValue{}); }
    void Close(ui::NoValue result) override;

    // Rebuilds the views from the patrol and restarts the timers.
    void UpdateScreen();
    // Pays the pool out, shows it on the loot screen and starts a new patrol.
    void ClaimReward();

    // ---- collaborators ----
    void SetLootScreen(std::shared_ptr<ILootScreen> screen) { _lootScreen = std::move(screen); }
    void SetQuickEarningScreen(std::shared_ptr<IAfkQuickEarningScreen> screen) {
        _quickEarningScreen = std::move(screen);
    }
    // The toasts' service; the registered one when none is given.
    void SetAlerts(std::shared_ptr<ui::IAlertsService> alerts) { _alerts = std::move(alerts); }

    // ---- what the screen shows ----
    bool IsWaiting() const;
    bool IsQuickEarningShown() const;
    bool IsClosing() const { return _closing; }
    bool IsStepTimerRunning() const { return _stepTimer.IsRunning(); }
    bool IsPatrolTimerRunning() const { return _patrolTimer.IsRunning(); }
    bool IsQuickEarningTimerRunning() const { return _quickEarningTimer.IsRunning(); }
    bool IsInternetWaitRunning() const { return _internetWait.IsRunning(); }
    const std::vector<Ref<AfkRewardView>>& ResourceRewards() const { return _resourceRewards; }
    const std::vector<Ref<equipment::EquipmentItemCardBase>>& ItemRewards() const { return _itemRewards; }
    RectTransform* RewardsParent() const { return _rewardsParent.Get(); }
    Text* PatrolTimerText() const { return _patrolTimerLabel.Get(); }
    Text* ClaimTimerText() const { return _claimRewardButtonTime.Get(); }
    Text* QuickEarningTimerText() const { return _quickEarningButtonTime.Get(); }
    services::LocalizedTextModule* MaxPatrolTimeText() const { return _maxPatrolTimeText.Get(); }
    ui::NimboButton* ClaimButton() const { return _claimRewardButton.Get(); }
    ui::NimboButton* ClaimWaitingButton() const { return _claimRewardWaitingButton.Get(); }
    ui::NimboButton* QuickEarningButton() const { return _quickEarningButton.Get(); }
    ui::NimboButton* QuickEarningWaitingButton() const { return _quickEarningWaitingButton.Get(); }
    ui::NimboButton* CloseButton() const { return _closeButton.Get(); }
    ui::NimboButton* ShadeButton() const { return _shadeButton.Get(); }
    ui::NimboButton* OkButton() const { return _okButton.Get(); }
    CanvasGroup* NoInternetGroup() const { return _noInternetCanvas.Get(); }
    CanvasGroup* RewardsGroup() const { return _rewardsCanvas.Get(); }
    CanvasGroup* ButtonsGroup() const { return _buttonsCanvas.Get(); }
    CanvasGroup* OkButtonGroup() const { return _okButtonCanvas.Get(); }
    CanvasGroup* PatrolTimerGroup() const { return _patrolTimerCanvas.Get(); }

protected:
    void Awake() override;
    void OnLoaded(ui::NoValue parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    storage::AfkPatrolData* Patrol() const;
    void SetDefaults();
    void SetRewards(const std::map<settings::ResourceType, int>* resources,
                    const std::vector<storage::EquipmentItem>& items);
    void ClearRewards();
    void SetWaitingState(bool waiting);
    void SetQuickEarningEnabled(bool enabled);
    bool IsMaxTimeReached() const;
    void UpdateStepTimer();
    void UpdatePatrolTimer();
    void UpdateQuickEarningTimer();
    void HandleInternetConnection();
    void ShowQuickEarning();
    void Toast(const std::string& key);
    void StopRoutines();

    Routine StepTimerRoutine();
    Routine PatrolTimerRoutine();
    Routine QuickEarningTimerRoutine();
    Routine InternetWaitRoutine();

    // ---- designer data ----
    Ref<CanvasGroup> _canvasGroup;
    Ref<CanvasGroup> _noInternetCanvas;
    Ref<CanvasGroup> _rewardsCanvas;
    Ref<CanvasGroup> _buttonsCanvas;
    Ref<CanvasGroup> _okButtonCanvas;
    Ref<CanvasGroup> _patrolTimerCanvas;
    Ref<GameObject> _waitingState;
    Ref<RectTransform> _rewardsParent;
    Ref<RectTransform> _rewardsViewport;
    Ref<Text> _patrolTimerLabel;
    Ref<Text> _claimRewardButtonTime;
    Ref<Text> _quickEarningButtonTime;
    Ref<services::LocalizedTextModule> _maxPatrolTimeText;
    Ref<ui::NimboButton> _closeButton;
    Ref<ui::NimboButton> _shadeButton;
    Ref<ui::NimboButton> _okButton;
    Ref<ui::NimboButton> _claimRewardButton;
    Ref<ui::NimboButton> _claimRewardWaitingButton;
    Ref<ui::NimboButton> _quickEarningButton;
    Ref<ui::NimboButton> _quickEarningWaitingButton;
    Ref<AfkRewardView> _resourceRewardTemplate;
    Ref<equipment::EquipmentItemCardBase> _itemRewardTemplate;

    // ---- runtime ----
    std::vector<Ref<AfkRewardView>> _resourceRewards;
    std::vector<Ref<equipment::EquipmentItemCardBase>> _itemRewards;
    RoutineHandle _stepTimer;
    RoutineHandle _patrolTimer;
    RoutineHandle _quickEarningTimer;
    RoutineHandle _internetWait;
    std::shared_ptr<ILootScreen> _lootScreen;
    std::shared_ptr<IAfkQuickEarningScreen> _quickEarningScreen;
    std::shared_ptr<ui::IAlertsService> _alerts;
    bool _closing = false;

public:
    WF_SERIALIZABLE_DERIVED(AfkRaidScreen, ui::UIScreenBase, WF_FIELD(_canvasGroup),
                            WF_FIELD(_noInternetCanvas), WF_FIELD(_rewardsCanvas), WF_FIELD(_buttonsCanvas),
                            WF_FIELD(_okButtonCanvas), WF_FIELD(_patrolTimerCanvas), WF_FIELD(_waitingState),
                            WF_FIELD(_rewardsParent), WF_FIELD(_rewardsViewport),
                            WF_MEMBER("_patrolTimer", _patrolTimerLabel), WF_FIELD(_claimRewardButtonTime),
                            WF_FIELD(_quickEarningButtonTime), WF_FIELD(_maxPatrolTimeText),
                            WF_FIELD(_closeButton), WF_FIELD(_shadeButton), WF_FIELD(_okButton),
                            WF_FIELD(_claimRewardButton), WF_FIELD(_claimRewardWaitingButton),
                            WF_FIELD(_quickEarningButton), WF_FIELD(_quickEarningWaitingButton),
                            WF_FIELD(_resourceRewardTemplate), WF_FIELD(_itemRewardTemplate))
};

}  // namespace wf::caves
