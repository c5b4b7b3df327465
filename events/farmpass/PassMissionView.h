#pragma once
// One row of the farm-pass screen's missions tab: a pass mission's text, resource icons, a numbered
// progress bar and the points it pays. A tap on a finished mission takes its reward (not a premium one
// before the premium is bought); a premium mission's lock plays away when the premium is bought while the
// screen is open. The row refreshes its progress every 2 seconds while enabled.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "services/text/LocalizedTextModule.h"
#include "settings/PassSettings.h"
#include "storage/save/PassRecords.h"
#include "ui/buttons/NimboButton.h"
#include "ui/images/RoundedRectImage.h"
#include "ui/progress/ProgressBar.h"

namespace wf::events {

class PassMissionView : public Component {
public:
    // How the screen sorts its rows.
    enum class Order : std::int32_t {
        Completed = 0,
        InProgress = 1,
        NotStartedPremium = 2,
        NotStartedBasic = 3,
        LockedCompleted = 4,
        Locked = 5,
        RewardTaken = 6,
    };
    static constexpr const char* kUnlockState = "MissionUnlock";
    static constexpr float kSyncSeconds = 2.0f;
    static constexpr float kUnlockStagger = 0.2f;
    // How long the unlock state plays before the lock goes.
    static constexpr float kUnlockSeconds = 0.5f;

    void Initialize(std::shared_ptr<storage::ActivePassMission> mission, bool isPremiumBought, int reward,
                    Transform* resourceContainer, const settings::FarmPassScreenData* skinData);
    void SyncState(bool isPremiumBought, int idx);
    void SyncProgress();
    void OnUnlockAnimationFinished();
    // The row's button: takes the reward of a finished mission the player may take.
    void TakeReward();
    void KillTweens();

    RectTransform* Rect() const { return _transform.Get(); }
    storage::ActivePassMission* Mission() const { return _mission.get(); }
    bool IsCompletedGroupShown() const { return Shown(_completedGroup); }
    bool IsRewardGroupShown() const { return _rewardRoot && _rewardRoot->ActiveSelf(); }
    bool IsReturnTomorrowShown() const {
        return _returnTomorrowText && _returnTomorrowText->GetGameObject().ActiveSelf();
    }
    bool IsLockedGroupShown() const { return Shown(_lockedGroup); }
    bool IsRewardBouncing() const;
    int IconCount() const { return static_cast<int>(_icons.size()); }
    std::string RewardText() const { return _rewardCount ? _rewardCount->GetText() : std::string(); }
    ui::ProgressBarNumbered* ProgressBar() const { return _progressBar.Get(); }
    ui::NimboButton* Button() const { return _viewButton.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    template <class T>
    static bool Shown(const Ref<T>& part) {
        return part && part->GetGameObject().ActiveSelf();
    }
    void SetCompletedView(bool wasRewardTaken);
    void HideCompletedGroup();
    Routine SyncRoutine();
    Routine UnlockRoutine(float delay);

    Ref<RectTransform> _transform;
    Ref<services::LocalizedTextModule> _description;
    Ref<ui::ProgressBarNumbered> _progressBar;
    Ref<Text> _rewardCount;
    Ref<Text> _rewardReceiveCount;
    Ref<Image> _targetIconSource;
    Ref<RectTransform> _targetIconsRoot;
    Ref<CanvasGroup> _completedGroup;
    Ref<GameObject> _rewardRoot;
    Ref<Image> _rewardIcon;
    Ref<Text> _returnTomorrowText;
    Ref<CanvasGroup> _lockedGroup;
    Ref<Animator> _unlockAnimator;
    Ref<ui::NimboButton> _viewButton;
    Ref<ui::RoundedRectImage> _outline0;
    Ref<ui::RoundedRectImage> _outline1;
    Ref<ui::RoundedRectImage> _fill;
    Ref<ui::RoundedRectImage> _resourceBack;
    Ref<ui::RoundedRectImage> _progressBarBack;
    std::vector<Ref<Image>> _rewardResourceIcons;

    std::vector<Ref<Image>> _icons;
    std::shared_ptr<storage::ActivePassMission> _mission;
    Ref<Transform> _resourceContainer;
    RoutineHandle _syncRoutine;
    RoutineHandle _unlockRoutine;
    bool _isPremiumBought = false;

public:
    WF_SERIALIZABLE(PassMissionView, WF_FIELD(_transform), WF_FIELD(_description), WF_FIELD(_progressBar),
                    WF_FIELD(_rewardCount), WF_FIELD(_rewardReceiveCount), WF_FIELD(_targetIconSource),
                    WF_FIELD(_targetIconsRoot), WF_FIELD(_completedGroup), WF_FIELD(_rewardRoot),
                    WF_FIELD(_rewardIcon), WF_FIELD(_returnTomorrowText), WF_FIELD(_lockedGroup),
                    WF_FIELD(_unlockAnimator), WF_FIELD(_viewButton), WF_FIELD(_outline0),
                    WF_FIELD(_outline1), WF_FIELD(_fill), WF_FIELD(_resourceBack), WF_FIELD(_progressBarBack),
                    WF_FIELD(_rewardResourceIcons))
};

}  // namespace wf::events
