/*
 * Draws the AFK patrol held in the save and lets the player claim its pool. OnLoaded brings the
 * pool up to date; after that UpdateScreen is the common refresh: it redraws through SetDefaults
 * and starts the timer routines, which renew their labels once a second and may call UpdateScreen
 * again when their limit passes. Claiming, the quick-earning screen and a returning connection
 * lead to the same call. Close breaks this loop by setting _closing, after which UpdateScreen and
 * ClaimReward return at once.
 */
#include "caves/afk/AfkRaidScreen.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "app/core/NetworkUtils.h"
#include "engine/core/Format.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Log.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "services/analytics/AnalyticsHelper.h"
#include "services/localization/LocalizationService.h"
#include "settings/AfkPatrolSettings.h"
#include "settings/GameSettings.h"

#include "storage/save/PatrolRecords.h"
#include "storage/save/ResourcePairs.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SavePatrolMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "ui/alerts/AlertsService.h"
#include "ui/alerts/AlertsServiceExtensions.h"
#include "ui/animation/TweenPresetExtensions.h"
#include "ui/timers/OfferTimeFormatter.h"

namespace wf::caves {

namespace {

// The screen's single source of time; the limits and labels below measure against it through
// Since.
DateTime Now() {
    return storage::ResourceMineContainer::GameClockNow();
}

// Negative when start lies ahead of the clock, which is why the label methods clamp the result
// with NotBelowZero.
TimeSpan Since(DateTime start) {
    return Now() - start.ToUniversalTime();
}

// Null while no game settings exist; callers must test it.
const settings::AfkPatrolSettings* PatrolSettings() {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    return settings ? &settings->AFKPatrolSettings() : nullptr;
}

void SetShown(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

template <class T>
void SetShown(const Ref<T>& component, bool shown) {
    if (T* c = component.Get()) c->GetGameObject().SetActive(shown);
}

// Reads the object's own flag, so a button under a hidden canvas can still count as shown.
template <class T>
bool IsShown(const Ref<T>& component) {
    T* c = component.Get();
    return c && c->GetGameObject().ActiveSelf();
}

std::string Localized(const std::string& key) {
    try {
        services::LocalizationService& localization = services::LocalizationService::Instance();
        if (localization.HasLocalizedString(key)) return localization.GetLocalizedString(key);
    } catch (const std::exception&) {
        // The key stands in for a text the service cannot give.
    }
    return key;
}

TimeSpan NotBelowZero(TimeSpan span) {
    return span.Ticks() > 0 ? span : TimeSpan();
}

}  // namespace

// ---- the resource view ----

void AfkRewardView::SetIcon(std::shared_ptr<Sprite> sprite) {
    if (Image* icon = _icon.Get()) icon->SetSprite(std::move(sprite));
}

// The value is kept even when there is no label. The invariant culture keeps the text the same in
// every language: 25 becomes "x25".
void AfkRewardView::SetAmount(int amount) {
    _value = amount;
    if (Text* text = _amount.Get()) text->SetText(Format(CultureInfo::Invariant(), "x{0}", amount));
}

// ---- the screen ----

void AfkRaidScreen::Awake() {
    // The handlers hold a Ref and test it, so a click that arrives after the screen is destroyed
    // does nothing.
    Ref<AfkRaidScreen> self(this);
    auto bind = [](const Ref<ui::NimboButton>& button, std::function<void()> action) {
        if (ui::NimboButton* b = button.Get()) b->AddOnClick(std::move(action));
    };
    bind(_closeButton, [self] {
        if (self) self->Close();
    });
    bind(_shadeButton, [self] {
        if (self) self->Close();
    });
    bind(_okButton, [self] {
        if (self) self->Close();
    });
    bind(_claimRewardButton, [self] {
        if (self) self->ClaimReward();
    });
    bind(_quickEarningButton, [self] {
        if (self) self->ShowQuickEarning();
    });
    bind(_quickEarningWaitingButton, [self] {
        if (self) self->Toast(kNoQuickEarningKey);
    });
    bind(_claimRewardWaitingButton, [self] {
        if (self) self->Toast(kNoRewardsKey);
    });
    if (services::LocalizedTextModule* text = _maxPatrolTimeText.Get()) {
        text->SetFormatter([](services::CultureRef culture, const std::string& format) {
            const settings::AfkPatrolSettings* settings = PatrolSettings();
            // PatrolMaxTime is in minutes and the division drops the rest: 720 gives 12 hours, 90
            // gives 1.
            const int hours = settings ? settings->PatrolMaxTime() / 60 : 0;
            try {
                return Format(culture ? *culture : CultureInfo::Invariant(), format, hours);
            } catch (const FormatException& error) {
                // A translation with broken holes shows as written.
                Debug::LogError("AfkRaidScreen: the maximum patrol time \"" + format + "\": " + error.what());
                return format;
            }
        });
    }
}

void AfkRaidScreen::OnLoaded(ui::NoValue parameters) {
    UIScreen::OnLoaded(parameters);
    // Input waits for the end of the opening animation.
    SetInteractable(false);
    SetDefaults();
    if (storage::AfkPatrolData* patrol = Patrol()) {
        // Must come before UpdateScreen, so that the list drawn there includes what accrued while
        // the screen was away.
        patrol->UpdateAfkPatrolRewards();
        patrol->AfkPatrolScreenWasShowed();
    }
    UpdateScreen();
    // Without a panel there is no animation whose end could turn input on, so it is turned on
    // here.
    CanvasGroup* panel = _canvasGroup.Get();
    if (!panel) {
        SetInteractable(true);
        return;
    }
    panel->GetTransform().SetLocalScale({0, 0, 0});
    // Both opening tweens carry this screen's id, which lets Close kill them together.
    ui::TweenPresetExtensions::DOFade(*panel, 1.0f, kOpenTime).SetId(TweenId(this)).SetUpdate(true);
    Ref<AfkRaidScreen> self(this);
    DOScale(panel->GetTransform(), 1.0f, kOpenTime)
        .SetEase(Ease::OutBack)
        .SetId(TweenId(this))
        .SetUpdate(true)
        .OnComplete([self] {
            // Close switches input off for good; a late completion must not switch it back on.
            if (self && !self->_closing) self->SetInteractable(true);
        });
}

// The pointer reaches into the save group and does not keep it alive. Callers ask for it again
// rather than store it, and the timer routines do so on each pass.
storage::AfkPatrolData* AfkRaidScreen::Patrol() const {
    std::shared_ptr<storage::SavePatrolMembers> save = storage::SaveGroup<storage::SavePatrolMembers>();
    return save ? &save->AfkPatrol() : nullptr;
}

void AfkRaidScreen::SetDefaults() {
    // The templates serve only as sources for copies; SetRewards activates each copy by itself.
    SetShown(_resourceRewardTemplate, false);
    SetShown(_itemRewardTemplate, false);
    storage::AfkPatrolData* patrol = Patrol();
    if (!patrol) {
        Debug::LogError("AfkRaidScreen: no save; the patrol cannot be shown.");
        // With no save the list is emptied and the waiting state shown, so the screen still has a
        // defined look.
        SetRewards(nullptr, {});
        SetQuickEarningEnabled(false);
        HandleInternetConnection();
        return;
    }
    SetRewards(&patrol->AfkPatrolResourceRewards(), patrol->AfkPatrolEquipmentRewards());
    SetWaitingState(patrol->AfkPatrolResourceRewards().empty() &&
                    patrol->AfkPatrolEquipmentRewards().empty());
    // A first answer from the remaining counts; UpdateScreen replaces it with
    // IsPatrolQuickEarningAvailable.
    SetQuickEarningEnabled(patrol->AfkPatrolSkippetsCount() >= 1 || patrol->AfkPatrolAdCount() > 0);
    UpdateStepTimer();
    UpdatePatrolTimer();
    UpdateQuickEarningTimer();
    HandleInternetConnection();
}

// Can be called from inside the timer routines it manages. A routine must reset its own handle
// before calling, or the IsRunning tests here could stop the very routine that is executing.
void AfkRaidScreen::UpdateScreen() {
    if (_closing) return;
    SetDefaults();
    // Each routine ends as soon as it is restarted: only one of each runs.
    if (_stepTimer.IsRunning()) StopRoutine(_stepTimer);
    _stepTimer = StartRoutine(StepTimerRoutine());
    // Past the maximum the patrol routine would finish on its first pass and call back here, which
    // would start it again without end. SetDefaults has already drawn the capped time.
    if (!IsMaxTimeReached()) {
        if (_patrolTimer.IsRunning()) StopRoutine(_patrolTimer);
        _patrolTimer = StartRoutine(PatrolTimerRoutine());
    }
    storage::AfkPatrolData* patrol = Patrol();
    const bool available = patrol && patrol->IsPatrolQuickEarningAvailable();
    SetQuickEarningEnabled(available);
    // The cooldown routine is needed only while quick earning is unavailable; its end brings the
    // next refresh.
    if (!available) {
        if (_quickEarningTimer.IsRunning()) StopRoutine(_quickEarningTimer);
        _quickEarningTimer = StartRoutine(QuickEarningTimerRoutine());
    }
}

// Destroys the copies, not the templates. Each Ref is tested because a view may already have been
// destroyed elsewhere.
void AfkRaidScreen::ClearRewards() {
    for (const Ref<AfkRewardView>& view : _resourceRewards)
        if (view) Object::Destroy(&view->GetGameObject());
    for (const Ref<equipment::EquipmentItemCardBase>& card : _itemRewards)
        if (card) Object::Destroy(&card->GetGameObject());
    _resourceRewards.clear();
    _itemRewards.clear();
}

// Rebuilds the list from nothing on each call, so no view can show an old amount. Null resources
// count as an empty map.
void AfkRaidScreen::SetRewards(const std::map<settings::ResourceType, int>* resources,
                               const std::vector<storage::EquipmentItem>& items) {
    ClearRewards();
    // Items accrue without resources too (a rare group's draw), so they are listed whenever the pool
    // holds anything; only a pool with neither waits.
    const bool hasResources = resources && !resources->empty();
    if (!hasResources && items.empty()) {
        SetWaitingState(true);
        return;
    }
    SetWaitingState(false);
    Transform* parent = _rewardsParent ? &_rewardsParent->GetTransform() : nullptr;
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    if (hasResources && _resourceRewardTemplate) {
        for (const auto& [type, amount] : *resources) {
            AfkRewardView* view = Instantiate(_resourceRewardTemplate.Get(), parent);
            if (!view) continue;
            const std::string* icon = settings ? settings->GetResourceIcon(type) : nullptr;
            if (icon) view->SetIcon(Sprite::Named(*icon));
            view->SetAmount(amount);
            _resourceRewards.emplace_back(view);
            // Activated last, once the icon and amount are set, so the view does not appear half
            // filled.
            view->GetGameObject().SetActive(true);
        }
    }
    if (_itemRewardTemplate) {
        for (const storage::EquipmentItem& item : items) {
            equipment::EquipmentItemCardBase* card = Instantiate(_itemRewardTemplate.Get(), parent);
            if (!card) continue;
            if (auto* inventoryCard = dynamic_cast<equipment::EquipmentItemCard*>(card))
                inventoryCard->SetShowNewBadge(false);
            // The card gets its own copy of the item, because items refers to the patrol's pool,
            // which a claim resets.
            card->Initialize(std::make_shared<storage::EquipmentItem>(item));
            _itemRewards.emplace_back(card);
            card->GetGameObject().SetActive(true);
        }
    }
    if (RectTransform* list = _rewardsParent.Get()) {
        const int views = static_cast<int>(_resourceRewards.size() + _itemRewards.size());
        // Up to and including kCentredViews the list is centred. One view more moves the pivot to
        // the top edge, so a long list starts at its first row and grows downwards.
        list->SetPivot(views <= kCentredViews ? Vector2(0.5f, 0.5f) : Vector2(0.5f, 1.0f));
        list->SetAnchoredPosition(Vector2(0, 0));
    }
}

// The claim button and its waiting twin swap places, so a tap in the waiting state gives a toast
// instead of an empty claim.
void AfkRaidScreen::SetWaitingState(bool waiting) {
    SetShown(_waitingState.Get(), waiting);
    SetShown(_claimRewardWaitingButton, waiting);
    SetShown(_claimRewardButton, !waiting);
}

void AfkRaidScreen::SetQuickEarningEnabled(bool enabled) {
    SetShown(_quickEarningButton, enabled);
    SetShown(_quickEarningWaitingButton, !enabled);
}

// Answers from the scene object that SetWaitingState switches, not from the pool; without that
// object the answer is false.
bool AfkRaidScreen::IsWaiting() const {
    return _waitingState && _waitingState->ActiveSelf();
}

bool AfkRaidScreen::IsQuickEarningShown() const {
    return IsShown(_quickEarningButton);
}

// The comparison is strict: with a maximum of 720 minutes, exactly 720 is not yet reached and
// 720.5 is. Without a save or settings nothing counts as reached.
bool AfkRaidScreen::IsMaxTimeReached() const {
    const storage::AfkPatrolData* patrol = Patrol();
    const settings::AfkPatrolSettings* settings = PatrolSettings();
    if (!patrol || !settings) return false;
    return Since(patrol->StartPatrolTime()).TotalMinutes() > settings->PatrolMaxTime();
}

void AfkRaidScreen::UpdateStepTimer() {
    const storage::AfkPatrolData* patrol = Patrol();
    const settings::AfkPatrolSettings* settings = PatrolSettings();
    Text* text = _claimRewardButtonTime.Get();
    if (!patrol || !settings || !text) return;
    // With a minimum of 10 minutes, a patrol begun 4 minutes ago shows 6 minutes left; after 12
    // minutes the difference of -2 is clamped to zero.
    const TimeSpan left =
        NotBelowZero(TimeSpan::FromMinutes(settings->PatrolMinTime()) - Since(patrol->StartPatrolTime()));
    float period = 0;
    text->SetText(ui::OfferTimeFormatter::ToTimerShortFormat(left, period));
}

void AfkRaidScreen::UpdatePatrolTimer() {
    const storage::AfkPatrolData* patrol = Patrol();
    const settings::AfkPatrolSettings* settings = PatrolSettings();
    Text* text = _patrolTimerLabel.Get();
    if (!patrol || !settings || !text) return;
    const TimeSpan max = TimeSpan::FromMinutes(settings->PatrolMaxTime());
    const TimeSpan passed = NotBelowZero(Since(patrol->StartPatrolTime()));
    float period = 0;
    // Counts up and is held at both ends: with a maximum of 120 minutes, 130 passed shows 120, and
    // a start ahead of the clock shows zero.
    text->SetText(": " + ui::OfferTimeFormatter::ToTimerFullFormat(passed > max ? max : passed, period));
}

void AfkRaidScreen::UpdateQuickEarningTimer() {
    const storage::AfkPatrolData* patrol = Patrol();
    const settings::AfkPatrolSettings* settings = PatrolSettings();
    Text* text = _quickEarningButtonTime.Get();
    if (!patrol || !settings || !text) return;
    // This setting is in hours, unlike the two patrol limits in minutes. A cooldown of 8 hours
    // with the last skip spent 5 hours ago leaves 3.
    const TimeSpan left = NotBelowZero(TimeSpan::FromHours(settings->PatrolInstantRewardCooldownTimeInHrs()) -
                                       Since(patrol->AfkPatrolSkippetsSpentTime()));
    float period = 0;
    text->SetText(ui::OfferTimeFormatter::ToTimerLongFormat(left, period));
}

// Runs with each SetDefaults, so a lost connection shows at the next refresh, while its return is
// caught by InternetWaitRoutine.
void AfkRaidScreen::HandleInternetConnection() {
    const bool reachable = app::NetworkUtils::IsInternetReachable();
    // A closing or inactive screen starts no wait, since nothing would be left to refresh. An
    // earlier wait is replaced, so two never run side by side.
    if (!reachable && !_closing && GetGameObject().ActiveInHierarchy()) {
        if (_internetWait.IsRunning()) StopRoutine(_internetWait);
        _internetWait = StartRoutine(InternetWaitRoutine());
    }
    SetShown(_buttonsCanvas, reachable);
    SetShown(_rewardsCanvas, reachable);
    SetShown(_patrolTimerCanvas, reachable);
    SetShown(_okButtonCanvas, !reachable);
    SetShown(_noInternetCanvas, !reachable);
}

void AfkRaidScreen::ShowQuickEarning() {
    if (!_quickEarningScreen) {
        Debug::LogWarning("AfkRaidScreen: no quick-earning screen was given to this screen.");
        return;
    }
    Ref<AfkRaidScreen> self(this);
    // Quick earning can change the pool and the remaining counts, so its callback redraws
    // everything. If this screen is already closing, UpdateScreen ignores the call.
    _quickEarningScreen->Show([self] {
        if (self) self->UpdateScreen();
    });
}

void AfkRaidScreen::Toast(const std::string& key) {
    // An alerts service given to this screen takes precedence over the shared one; with neither,
    // the toast is skipped.
    std::shared_ptr<ui::IAlertsService> alerts = _alerts ? _alerts : ui::AlertsService::Instance();
    if (alerts) ui::AlertsServiceExtensions::ShowMessage(*alerts, "", key, kToastSeconds);
}

// The order matters: copy and pay out the pool, show it, report it, and only then reset the patrol
// and redraw. Both the patrol and the save are checked first, so a claim without a save changes
// nothing.
void AfkRaidScreen::ClaimReward() {
    if (_closing) return;
    storage::AfkPatrolData* patrol = Patrol();
    std::shared_ptr<storage::GameSaveData> save = storage::RegisteredSave();
    if (!patrol || !save) {
        Debug::LogError("AfkRaidScreen: no save; nothing is claimed.");
        return;
    }
    storage::SaveStorageMembers& storages = storage::SaveGroup<storage::SaveStorageMembers>(*save);
    storage::SaveInventoryMembers& inventory = storage::SaveGroup<storage::SaveInventoryMembers>(*save);

    // Kept apart from the pool because the loot screen and the analytics call both need the
    // amounts after payment.
    std::map<settings::ResourceType, int> resources;
    for (const auto& [type, amount] : patrol->AfkPatrolResourceRewards()) {
        resources[type] = amount;
        storages.AddResource(kPlayerStorage, type, amount, kPlacement, true);
    }
    // A copy, so the loop and the later report do not depend on the pool's own list.
    const std::vector<storage::EquipmentItem> claimed = patrol->AfkPatrolEquipmentRewards();
    LootScreenParameters loot;
    loot.Title = Localized(kLootTitleKey);
    for (const storage::EquipmentItem& item : claimed) {
        // One shared object goes to both the inventory and the loot screen, so the card shows the
        // very item that was collected.
        auto collected = std::make_shared<storage::EquipmentItem>(item);
        inventory.CollectItem(collected, kPlacement, false);
        loot.EquipmentItems.push_back(collected);
    }
    loot.Resources.assign(resources.begin(), resources.end());
    if (_lootScreen) {
        // Nothing waits for the loot screen to close, hence the empty callback; the reset and
        // redraw below follow at once.
        _lootScreen->Show(loot, {});
    } else {
        // The claim is paid all the same; only the showing of it is missing.
        Debug::Log("AfkRaidScreen: no loot screen to show the claimed patrol.");
    }
    // Must run before the reset, while StartPatrolTime still belongs to the patrol being claimed.
    services::AnalyticsHelper::TrackAfkPatrolClaimReward(Since(patrol->StartPatrolTime()), resources,
                                                         claimed);
    patrol->AfkPatrolResetTime();
    UpdateScreen();
}

// Handles are replaced by empty ones even when their routine has already ended, so later IsRunning
// tests start from a clean state.
void AfkRaidScreen::StopRoutines() {
    for (RoutineHandle* routine : {&_stepTimer, &_patrolTimer, &_quickEarningTimer, &_internetWait}) {
        if (routine->IsRunning()) StopRoutine(*routine);
        *routine = RoutineHandle();
    }
}

void AfkRaidScreen::Close(ui::NoValue result) {
    if (_closing) return;
    // Set before anything else, so a second Close returns at once and no refresh or claim can
    // begin during the closing animation.
    _closing = true;
    SetInteractable(false);
    // The opening tweens must go first, or they would pull the scale and fade against the closing
    // ones. Killing later would not do, since the closing tweens share the same id.
    Tweening::Kill(TweenId(this));
    StopRoutines();
    CanvasGroup* panel = _canvasGroup.Get();
    // With no panel to animate, the base close runs directly.
    if (!panel) {
        UIScreen::Close(result);
        return;
    }
    ui::TweenPresetExtensions::DOFade(*panel, 0.0f, kCloseTime)
        .SetEase(Ease::OutExpo)
        .SetId(TweenId(this))
        .SetUpdate(true);
    Ref<AfkRaidScreen> self(this);
    DOScale(panel->GetTransform(), 0.0f, kCloseTime)
        .SetId(TweenId(this))
        .SetUpdate(true)
        .OnComplete([self, result] {
            // The base close waits for the animation's end. By then the screen may be destroyed or
            // its handle gone, and in either case there is nothing left to close.
            if (self && self->ScreenHandle()) self->UIScreen::Close(result);
        });
}

void AfkRaidScreen::OnDestroy() {
    // The copies are destroyed before the base class tears the screen down.
    ClearRewards();
    UIScreen::OnDestroy();
}

// ---- routines ----

Routine AfkRaidScreen::StepTimerRoutine() {
    const settings::AfkPatrolSettings* settings = PatrolSettings();
    for (;;) {
        storage::AfkPatrolData* patrol = Patrol();
        if (!patrol || !settings) co_return;
        // Remembered to tell whether the update really added a step. Refreshing without one would
        // start a new step timer that finds the same step time still due, and so on without end.
        const int steps = patrol->AfkPatrolStepsCount();
        // Strict as well: with a minimum of 10 minutes, a pass at exactly 10 still waits another
        // second.
        if (Since(patrol->PatrolLastStepTime()).TotalMinutes() > settings->PatrolMinTime()) {
            patrol->UpdateAfkPatrolRewards();
            if (patrol->AfkPatrolStepsCount() != steps) {
                // The refresh starts the next step timer; this one ends here.
                _stepTimer = RoutineHandle();
                UpdateScreen();
            }
            co_return;
        }
        UpdateStepTimer();
        co_await WaitForSeconds{1.0f};
    }
}

Routine AfkRaidScreen::PatrolTimerRoutine() {
    for (;;) {
        // Drawn before the limit is tested, so the label reaches the full maximum before the
        // routine ends.
        UpdatePatrolTimer();
        if (IsMaxTimeReached()) {
            // Brings the pool up to date at the limit, so the refresh below draws the final
            // amounts. That refresh does not start this routine again while the limit stays
            // reached.
            if (storage::AfkPatrolData* patrol = Patrol()) patrol->UpdateAfkPatrolRewards();
            _patrolTimer = RoutineHandle();
            UpdateScreen();
            co_return;
        }
        co_await WaitForSeconds{1.0f};
    }
}

Routine AfkRaidScreen::QuickEarningTimerRoutine() {
    const settings::AfkPatrolSettings* settings = PatrolSettings();
    for (;;) {
        storage::AfkPatrolData* patrol = Patrol();
        if (!patrol || !settings) co_return;
        UpdateQuickEarningTimer();
        // Measured from the last spent skip, with the same setting as the label, so the refresh
        // comes just after the countdown reaches zero.
        if (Since(patrol->AfkPatrolSkippetsSpentTime()).TotalHours() >
            settings->PatrolInstantRewardCooldownTimeInHrs()) {
            // The refresh restarts this timer while quick earning is still not available.
            _quickEarningTimer = RoutineHandle();
            UpdateScreen();
            co_return;
        }
        co_await WaitForSeconds{1.0f};
    }
}

Routine AfkRaidScreen::InternetWaitRoutine() {
    // Only the return of the connection is awaited here; the other timers keep running behind the
    // offline view.
    co_await WaitWhile{[] { return !app::NetworkUtils::IsInternetReachable(); }};
    // Dropped before the refresh: if the connection fails again at that moment,
    // HandleInternetConnection starts a new wait and must not stop this routine while it is still
    // executing.
    _internetWait = RoutineHandle();
    // A full refresh rather than a switch of canvases, since steps and cooldowns may have passed
    // in the meantime.
    UpdateScreen();
}

}  // namespace wf::caves

WF_COMPONENT(wf::caves::AfkRewardView, "AfkRewardView");

WF_COMPONENT(wf::caves::AfkRaidScreen, "AfkRaidScreen");
