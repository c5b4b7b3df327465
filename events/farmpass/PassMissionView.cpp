/*
 * Drives one mission row: its progress bar, reward, resource icons, premium lock and the tap that
 * takes the reward. Initialize binds the row to a shared mission object, and the row reads
 * progress from that object instead of keeping its own copy. While the row is enabled, a routine
 * polls the mission and switches to the completed look once it is finished. SyncState brings in a
 * changed premium status and plays the unlock, while TakeReward marks the mission taken before any
 * effect starts.
 */
#include "events/farmpass/PassMissionView.h"

#include <utility>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweening.h"
#include "scene/components/SmallComponents.h"
#include "settings/GameSettings.h"
#include "ui/animation/TweenPresetExtensions.h"
#include "ui/rewards/FlyingCurrencyFx.h"

namespace wf::events {

namespace {

// Both helpers skip an unset reference, so a layout may leave out any of these parts.
template <class T>
void Paint(const Ref<T>& graphic, const settings::SettingsColor32& color) {
    if (graphic) graphic->SetColor(color.ToColor());
}

template <class T>
void Show(const Ref<T>& part, bool shown) {
    if (part) part->GetGameObject().SetActive(shown);
}

}  // namespace

void PassMissionView::Awake() {
    if (_viewButton) _viewButton->AddOnClick([this] { TakeReward(); });
    // The source icon is only a template: it stays hidden, and Initialize activates each clone it
    // makes from it.
    if (_targetIconSource) _targetIconSource->GetGameObject().SetActive(false);
}

void PassMissionView::OnEnable() {
    // The check keeps a second polling loop from starting beside a running one.
    if (!_syncRoutine.IsRunning()) _syncRoutine = StartRoutine(SyncRoutine());
}

void PassMissionView::OnDisable() {
    StopRoutine(_syncRoutine);
    if (_unlockRoutine.IsRunning()) StopRoutine(_unlockRoutine);
    Show(_lockedGroup, false);
}

void PassMissionView::OnDestroy() {
    KillTweens();
}

void PassMissionView::Initialize(std::shared_ptr<storage::ActivePassMission> mission, bool isPremiumBought,
                                 int reward, Transform* resourceContainer,
                                 const settings::FarmPassScreenData* skinData) {
    if (skinData) {
        Paint(_outline0, skinData->OutlineColor0());
        Paint(_outline1, skinData->OutlineColor1());
        Paint(_fill, skinData->MissionViewFillColor());
        Paint(_resourceBack, skinData->MissionViewResourceBackColor());
        Paint(_progressBarBack, skinData->MissionViewProgressBackColor());
        if (!skinData->ResourceIcon().empty())
            for (const Ref<Image>& icon : _rewardResourceIcons)
                if (icon) icon->SetSprite(Sprite::Named(skinData->ResourceIcon()));
    }
    _mission = std::move(mission);
    _resourceContainer.Reset(resourceContainer);
    _isPremiumBought = isPremiumBought;
    // With no mission the colours and references are already set, but texts, icons and groups stay
    // as they were.
    if (!_mission) return;
    const settings::PassMission& definition = _mission->Mission();
    if (_description) _description->SetKey(definition.DescriptionKey(), true);
    if (_progressBar) _progressBar->Set(_mission->Progress(), definition.Target());
    const std::string rewardText = scene::StringFormats::ToXString(reward);
    if (_rewardCount) _rewardCount->SetText(rewardText);
    if (_rewardReceiveCount) _rewardReceiveCount->SetText(rewardText);
    if (_mission->IsCompleted())
        SetCompletedView(_mission->RewardWasTaken());
    else
        HideCompletedGroup();
    // The animator stays off until SyncState starts an unlock.
    if (_unlockAnimator) _unlockAnimator->SetEnabled(false);
    Show(_lockedGroup, _mission->IsPremium() && !isPremiumBought);

    if (definition.HideResourceIcons()) {
        for (const Ref<Image>& icon : _icons)
            if (icon) Object::Destroy(&icon->GetGameObject(), 0);
        _icons.clear();
        return;
    }
    // Icons left from an earlier call are reused and only the difference is destroyed or cloned. A
    // collect mission listing Wood, Stone and Money with Stone selected has one active resource,
    // so one icon remains.
    const std::vector<settings::ResourceType> resources = _mission->GetActiveResources();
    while (_icons.size() > resources.size()) {
        if (_icons.back()) Object::Destroy(&_icons.back()->GetGameObject(), 0);
        _icons.pop_back();
    }
    Transform* parent = _targetIconsRoot ? &_targetIconsRoot->GetTransform() : &GetTransform();
    while (_icons.size() < resources.size() && _targetIconSource) {
        Image* icon = Instantiate(_targetIconSource.Get(), parent);
        icon->GetGameObject().SetActive(true);
        _icons.emplace_back(icon);
    }
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    // Both bounds matter: without a template there can be fewer icons than resources.
    for (std::size_t i = 0; i < _icons.size() && i < resources.size(); ++i) {
        const std::string* sprite = settings ? settings->GetResourceIcon(resources[i]) : nullptr;
        if (_icons[i] && sprite) _icons[i]->SetSprite(Sprite::Named(*sprite));
    }
}

void PassMissionView::SetCompletedView(bool wasRewardTaken) {
    Show(_completedGroup, true);
    if (_rewardRoot) _rewardRoot->SetActive(!wasRewardTaken);
    if (_rewardIcon) {
        Transform& icon = _rewardIcon->GetTransform();
        // Killing first stops the bounce of a reward just taken, and keeps a repeated call from
        // stacking a second endless tween on the icon.
        Tweening::Kill(TweenId(&icon));
        if (!wasRewardTaken) ui::TweenPresetExtensions::DOBounceInfinite(icon, 0.1f, 0.2f);
    }
    Show(_returnTomorrowText, wasRewardTaken);
}

void PassMissionView::HideCompletedGroup() {
    Show(_completedGroup, false);
}

bool PassMissionView::IsRewardBouncing() const {
    return _rewardIcon && Tweening::IsTweening(TweenId(&_rewardIcon->GetTransform()));
}

void PassMissionView::SyncProgress() {
    if (!_mission) return;
    // Once the completed group shows there is nothing left to poll, and returning here keeps the
    // bounce from restarting on every pass.
    if (_mission->IsCompleted() && IsCompletedGroupShown()) return;
    if (_progressBar) _progressBar->SetNumberedValue(_mission->Progress());
    if (_mission->IsCompleted())
        SetCompletedView(_mission->RewardWasTaken());
    else
        HideCompletedGroup();
}

Routine PassMissionView::SyncRoutine() {
    while (true) {
        co_await WaitForSecondsRealtime{kSyncSeconds};
        SyncProgress();
    }
}

void PassMissionView::SyncState(bool isPremiumBought, int idx) {
    SyncProgress();
    // Stored before the early return, so TakeReward accepts a premium mission even when no unlock
    // plays.
    _isPremiumBought = isPremiumBought;
    if (!IsLockedGroupShown() || !isPremiumBought) return;
    // An inactive row drops its lock at once, without the animation.
    if (!GetGameObject().ActiveInHierarchy()) {
        Show(_lockedGroup, false);
        return;
    }
    if (_unlockAnimator) _unlockAnimator->SetEnabled(true);
    if (_unlockRoutine.IsRunning()) StopRoutine(_unlockRoutine);
    // Rows unlock one after another: index 0 starts at once, index 3 waits three times
    // kUnlockStagger.
    _unlockRoutine = StartRoutine(UnlockRoutine(static_cast<float>(idx) * kUnlockStagger));
}

// The unlock state plays after the row's turn; the lock goes once it has played.
Routine PassMissionView::UnlockRoutine(float delay) {
    if (delay > 0) co_await WaitForSecondsRealtime{delay};
    if (_unlockAnimator) _unlockAnimator->Play(kUnlockState);
    co_await WaitForSecondsRealtime{kUnlockSeconds};
    OnUnlockAnimationFinished();
}

void PassMissionView::OnUnlockAnimationFinished() {
    Show(_lockedGroup, false);
    if (_unlockAnimator) _unlockAnimator->SetEnabled(false);
    _unlockRoutine = RoutineHandle();
}

void PassMissionView::TakeReward() {
    if (!_mission || !_mission->IsCompleted() || _mission->RewardWasTaken()) return;
    // A finished premium mission still can't be taken until the premium is owned.
    if (_mission->IsPremium() && !_isPremiumBought) return;
    // Marked taken before the view changes, so a second tap stops at the first check and the
    // reward flies once.
    _mission->TakeReward(true);
    SetCompletedView(true);
    if (_rewardIcon && _resourceContainer) {
        ui::FlyingCurrencyFx::ShowOptions options;
        // The effect gets a fixed 10, whatever reward the row shows.
        options.SetCurrencyAmount(10);
        options.Parent = _resourceContainer;
        options.SourcePosition = _rewardIcon->GetTransform().Position();
        options.SetTargetPosition(_resourceContainer->Position());
        ui::FlyingCurrencyFx::Show(std::move(options));
    }
}

void PassMissionView::KillTweens() {
    // The bounce never ends by itself, so it must be killed before its icon goes away.
    if (_rewardIcon) Tweening::Kill(TweenId(&_rewardIcon->GetTransform()));
}

}  // namespace wf::events

WF_COMPONENT(wf::events::PassMissionView, "PassMissionView");
