#pragma once
// A HUD task card: the task's icon, its localized description with the target number and a progress bar
// (task view), and once performed a reward view with a claim button. The card is anchored at its right
// and is either expanded (width 466) or collapsed to a narrow tab (width 164, x -85); the handler of the
// two cards decides which. Every animation runs on unscaled time with the card as animation id, and a
// new one first kills the card's running ones. Main thread only.

#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "services/text/LocalizedTextModule.h"
#include "session/manager/ITaskCard.h"
#include "session/manager/TaskCardData.h"
#include "ui/progress/UIProgressBar.h"

namespace wf::session {
class GameSession;
}

namespace wf::missions {

class FocusCameraMissionAction;

class BaseTaskCard : public Component, public session::ITaskCard {
public:
    static constexpr float CollapsedWidth = 164.0f;
    static constexpr float CollapsedX = -85.0f;
    static constexpr float ExpandedWidth = 466.0f;
    // The animated forms move the left-pivoted card between x 0 and this.
    static constexpr float SlideX = -167.0f;
    static constexpr float ShowTime = 0.15f;

    // ---- ITaskCard ----
    void Initialize(const session::TaskCardData& data, bool show) override;
    void UpdateValue(int value) override;
    void MakePerformed(float performDelay) override;
    void ShowCard(float delay) override;
    void HideCard(float delay) override;
    // Hides every tutorial hint; the concrete cards go on with their own claim.
    void GetReward() override;
    bool IsPerformed() const override { return _isPerformed; }
    const std::optional<session::TaskCardData>& Data() const override { return _data; }

    bool IsCollapsed() const { return _isCollapsed; }
    bool IsShown() const { return _isShown; }
    bool IsRewardViewActive() const;
    // Collapse or expand; animated forms start after the delay (seconds).
    void Collapse(bool animated, float delay = 0.0f);
    void Expand(bool animated, float delay = 0.0f);
    // The claim button (it lives in the reward view).
    virtual void OnRewardButtonClicked() = 0;
    // The tip button: a collapsed card asks to be expanded first; then the task's target is shown.
    virtual void OnTipButtonClicked();
    static constexpr const char* kUpgradeHomeMission = "UpgradeHome";
    // At home, with a mission that asks to upgrade the home: the home upgrade screen. Otherwise queues
    // the tip action's camera move (no delay) unless that move is already running.
    void ShowTarget();
    // Opens the home upgrade screen when the player is at home and the current mission asks to upgrade
    // the home; whether it did.
    bool ShowHomeUpgradeInfo();
    void TryShowTaskCardTutorial(float& delay, float shift) override;
    bool IsInitialized() const { return _isInitialized; }

    Event<> OnNeedToExpand;
    Event<> OnCollapse;
    Event<> OnExpand;

    // The claim button of the reward view (what the tapping hand points at), and the tip button.
    Button* RewardViewButton() const { return _rewardViewButton.Get(); }
    ui::UIProgressBar* ProgressBar() const { return _progressBar.Get(); }
    Button* TipButton() const { return _tipButton.Get(); }
    // The task's text as the card shows it (empty without a description text).
    std::string DescriptionText() const;

    // Designer data for a card built in code (before the object first wakes).
    void Setup(RectTransform* card, CanvasGroup* canvas, CanvasGroup* zoomIcon, CanvasGroup* info,
               CanvasGroup* rewardInfo, CanvasGroup* notification, GameObject* taskView,
               GameObject* rewardView);
    // The task view's icon and upgrade badge and the reward view's.
    void SetupIcons(Image* icon, Image* upgradeIcon, Image* iconCompleted, Image* upgradeIconCompleted);

    // The icon's insets inside its frame: an NPC portrait reaches further out than a task icon.
    static void SetIconNPCMode(Image* image, bool npcMode);
    // Shows the key's text formatted with the target number (a translation with broken holes shows as
    // written, logged).
    static void SetDescription(services::LocalizedTextModule& description, const std::string& key,
                               int target);
    void SetIconCompletedNPCMode(bool npcMode) { SetIconNPCMode(_iconCompleted.Get(), npcMode); }
    void SetIconTaskNPCMode(bool npcMode) { SetIconNPCMode(_icon.Get(), npcMode); }

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }
    // Whether the tapping hand may show on this card: on the main island "Level" while the player's
    // level is at most the settings' maximum.
    virtual bool CanShowCardTutorial() const;
    void KillAnimations();
    void SetViews(bool rewardView);

    Ref<RectTransform> _card;
    Ref<CanvasGroup> _canvas;
    Ref<CanvasGroup> _zoomIconCanvas;
    Ref<CanvasGroup> _infoCanvas;
    Ref<CanvasGroup> _rewardInfoCanvas;
    Ref<CanvasGroup> _notificationCanvas;
    Ref<GameObject> _taskView;
    Ref<GameObject> _rewardView;
    Ref<Button> _tipButton;
    Ref<Button> _rewardViewButton;
    bool _showFingerTutorial = false;
    Ref<Image> _icon;
    Ref<Image> _upgradeIcon;
    // The task's description (its key is formatted with the description's target number) and the
    // reward view's message.
    Ref<services::LocalizedTextModule> _description;
    Ref<ui::UIProgressBar> _progressBar;
    Ref<Image> _iconCompleted;
    Ref<Image> _upgradeIconCompleted;
    Ref<services::LocalizedTextModule> _completeMessage;

    std::optional<session::TaskCardData> _data;
    Ref<FocusCameraMissionAction> _tipAction;
    bool _isPerformed = false;
    bool _isCollapsed = false;
    bool _isShown = false;
    bool _isInitialized = false;
    RoutineHandle _performedRoutine;
    RoutineHandle _autoRewardRoutine;
    RoutineHandle _tutorialRoutine;

private:
    Routine PerformedRoutine(float performDelay);
    Routine AutoRewardRoutine(float delay);
    Routine TutorialRoutine();
    void SetCardScaleAndAlpha(float value);
    void SetGroupsAlpha(float alpha);

public:
    WF_SERIALIZABLE(BaseTaskCard, WF_FIELD(_card), WF_FIELD(_canvas), WF_FIELD(_zoomIconCanvas),
                    WF_FIELD(_infoCanvas), WF_FIELD(_rewardInfoCanvas), WF_FIELD(_notificationCanvas),
                    WF_FIELD(_taskView), WF_FIELD(_rewardView), WF_FIELD(_tipButton),
                    WF_FIELD(_rewardViewButton), WF_FIELD(_showFingerTutorial), WF_FIELD(_icon),
                    WF_FIELD(_upgradeIcon), WF_FIELD(_description), WF_FIELD(_progressBar),
                    WF_FIELD(_iconCompleted), WF_FIELD(_upgradeIconCompleted), WF_FIELD(_completeMessage))
};

// The mission card. Its claim hides the tutorial hints, then asks for the store review when one is allowed
// or for the interstitial "ad_interstitial_tutorial_get_reward", and on finishing hides itself (reporting
// itself hidden at once) and raises GetMissionReward.
class TaskCard : public BaseTaskCard {
public:
    static constexpr const char* kRewardInterstitial = "ad_interstitial_tutorial_get_reward";

    void GetReward() override;
    // A collapsed card asks to be expanded; an expanded one claims.
    void OnRewardButtonClicked() override;

    // The session's mission card: the one installed on it, or a new card built under the session when its
    // HUD content carries none. Null without a session.
    static TaskCard* EnsureFor(session::GameSession& session);
    // The card's built-in template, and the HUD object that holds the task cards.
    static constexpr const char* kTemplateName = "TaskCard";
    static constexpr const char* kCardsRootName = "TaskCardsRoot";

private:
    // A copy of the template under the session's task-card column; null (and logged) when unusable.
    static TaskCard* CreateFromTemplate(session::GameSession& session);
    void GetRewardAction();
    void FinishReward();
    bool _claiming = false;

public:
    WF_SERIALIZABLE_BASES(TaskCard, BaseTaskCard)
};

// The quest card. Its claim raises GetMissionReward at once, only while the side quest is in focus; it
// neither hides the card nor shows an advert.
class QuestTaskCard : public BaseTaskCard {
public:
    // The session's quest card: the one installed on it, or a copy of the built-in "QuestTaskCard" in the
    // HUD's column of task cards (a bare card when that template is unusable).
    static QuestTaskCard* EnsureFor(session::GameSession& session);
    static constexpr const char* kTemplateName = "QuestTaskCard";

    void GetReward() override;
    // A collapsed card asks to be expanded; an expanded one puts the side quest in focus; both then claim.
    void OnRewardButtonClicked() override;
    void OnTipButtonClicked() override;
    // Pulses the card three times (1.1 and back, then a 0.6 s pause) with the tapping hand on it; once
    // until the pulse ends, when the card is no longer focused.
    void FocusOn() override;
    // Stops the pulse at once: scale 1, hand hidden.
    void FocusOffImmediate();
    bool IsFocused() const { return _isFocused; }

private:
    void HideHand();
    bool _isFocused = false;

public:
    WF_SERIALIZABLE_BASES(QuestTaskCard, BaseTaskCard)
};

}  // namespace wf::missions
