/*
 * Shows a season's reward track and mission list as two tab pages and keeps them in step with the
 * player's points and premium purchase. OnLoaded builds slots and rows from the set, the season
 * and the save, opens the first page and then connects to the mission manager's and badge
 * handler's signals. A points change arrives in OnPassProgressChanged, which updates the counter
 * and bar and, after a new stage, may move to the track and grow its fill. Both tutorials are
 * routines started when a page opens. The _closing flag and the tween ids let Close and OnDestroy
 * stop animations still running.
 */
#include "events/farmpass/FarmPassScreen.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/Layout.h"
#include "events/farmpass/PassMissionsManager.h"
#include "missions/tutorial/ClickTutorial.h"
#include "missions/tutorial/TutorialController.h"
#include "missions/tutorial/TutorialShade.h"
#include "services/ads/AdsBanner.h"
#include "services/analytics/AnalyticsHelper.h"
#include "services/haptics/IHapticService.h"
#include "settings/GameSettings.h"
#include "storage/save/SavePassMembers.h"
#include "store/farmpass/FarmPassNotificationsHandler.h"
#include "ui/animation/TweenPresetExtensions.h"
#include "ui/animation/UIAnimationExtensions.h"
#include "ui/input/BackButtonPressedEventArgsExtensions.h"

namespace wf::events {

using Order = PassMissionView::Order;

namespace {

// A graphic the layout leaves unset is skipped, so UpdateColorView can list its colours without a
// check at each one.
template <class T>
void Paint(const Ref<T>& graphic, const settings::SettingsColor32& color) {
    if (graphic) graphic->SetColor(color.ToColor());
}

Color WithAlpha(Color color, float alpha) {
    color.a = alpha;
    return color;
}

// Only the height is animated: the width is read again at each step, so a width changed during the
// tween is kept. The lambdas hold a Ref and test it, because the rect can go away before the tween
// ends.
Tween SizeYTo(RectTransform& rect, float height, float duration) {
    Ref<RectTransform> ref(&rect);
    return Tweening::To([ref] { return ref ? ref->SizeDelta().y : 0.0f; },
                        [ref](float y) {
                            if (ref) ref->SetSizeDelta(Vector2(ref->SizeDelta().x, y));
                        },
                        height, duration);
}

}  // namespace

// ---- headers and tabs ----

void FarmPassScreen::Header::SetActive(bool active) {
    if (_background) _background->SetActive(active);
    if (_caption) _caption->SetActive(active);
}

// OnOpened fires on each activation, even if the tab was already active, and only after _isActive
// is set. A subscriber has to be attached before the call to hear of it.
void FarmPassScreen::Tab::SetActive(bool active) {
    if (_tabButton) _tabButton->SetIsSelected(active);
    if (_content) _content->SetActive(active);
    _isActive = active;
    if (active) OnOpened(*this);
}

void FarmPassScreen::Tab::SetNotification(bool shown) {
    if (_notification) _notification->SetActive(shown);
}

// ---- ordering ----

Order FarmPassScreen::GetMissionOrder(const storage::ActivePassMission& mission, bool isPremiumPurchased) {
    // The premium lock is tested before anything else, so without the purchase a premium mission
    // can only be Locked or LockedCompleted, whatever its progress or reward state.
    if (mission.IsPremium() && !isPremiumPurchased)
        return mission.IsCompleted() ? Order::LockedCompleted : Order::Locked;
    // The tests run from the latest state to the earliest. A completed mission whose reward was
    // taken passes this test and the next one, so swapping them would list it as Completed again.
    if (mission.RewardWasTaken()) return Order::RewardTaken;
    if (mission.IsCompleted()) return Order::Completed;
    if (mission.Progress() > 0) return Order::InProgress;
    return mission.IsPremium() ? Order::NotStartedPremium : Order::NotStartedBasic;
}

std::vector<std::shared_ptr<storage::ActivePassMission>> FarmPassScreen::SortMissions(
    const std::vector<std::shared_ptr<storage::ActivePassMission>>& missions, bool isPremiumPurchased) {
    std::vector<std::shared_ptr<storage::ActivePassMission>> sorted;
    for (const auto& mission : missions)
        if (mission) sorted.push_back(mission);
    std::stable_sort(sorted.begin(), sorted.end(), [isPremiumPurchased](const auto& a, const auto& b) {
        const PassMissionView::Order left = GetMissionOrder(*a, isPremiumPurchased);
        const PassMissionView::Order right = GetMissionOrder(*b, isPremiumPurchased);
        if (left != right) return left < right;
        return a->ProgressNormalized() > b->ProgressNormalized();
    });
    return sorted;
}

// ---- loading ----

void FarmPassScreen::Awake() {
    if (_backButton) _backButton->AddOnClick([this] { Close(); });
    // With an active banner, the viewport's lower offset becomes zero and the bottom mask and
    // content move up by kBannerOffset. Their x stays as the layout set it.
    if (services::AdsBanner::IsActive()) {
        if (_passSlotsViewport) _passSlotsViewport->SetOffsetMin(Vector2(0, 0));
        for (RectTransform* rect : {_bottomMask.Get(), _bottomContent.Get()})
            if (rect) {
                const Vector2 at = rect->AnchoredPosition();
                rect->SetAnchoredPosition(Vector2(at.x, at.y + kBannerOffset));
            }
    }
}

int FarmPassScreen::StagesUnlocked() const {
    if (!_parameters.Season || !_parameters.Set) return 0;
    return _parameters.Season->StagesUnlocked(_parameters.Set->PointsForReward());
}

// The number of stages the track can draw. With 30 days and 34 unlocked stages this gives 30,
// while StagesUnlocked still reports 34. Positions on the track use this value; the counter text
// uses the other.
int FarmPassScreen::ClampedStages() const {
    return _parameters.Set ? std::min(StagesUnlocked(), _parameters.Set->Days()) : 0;
}

void FarmPassScreen::OnLoaded(Parameters parameters) {
    UIScreen::OnLoaded(parameters);
    _parameters = parameters;
    // Taken before the checks below. BuildRows, the page handlers and the tutorials all test this
    // pointer before they use the save.
    _keptSave = storage::SaveGroup<storage::SavePassMembers>();
    // Later code in this method dereferences both pointers freely, so this exit has to stay ahead
    // of it. Closing here also sets _closing, which makes a later Close do nothing.
    if (!_parameters.Set || !_parameters.Season) {
        Debug::LogError("FarmPassScreen: opened without a season or its set; it closes.");
        Close();
        return;
    }
    const settings::FarmPassSet& set = *_parameters.Set;
    storage::FarmPassSeason& season = *_parameters.Season;
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    // May be null without stopping the load: UpdateColorView then returns at once, and the same
    // null pointer is handed on to the slots, the bonus slot and the rows.
    _data = settings ? settings->GetFarmPassScreenData(set.ColorScheme()) : nullptr;
    if (!_data)
        Debug::LogError(
            "FarmPassScreen: the designer data has no screen colours for the season's scheme; the "
            "screen keeps its own.");
    // Remembers whether this screen was the one to set the tracking data. Close resets the data
    // only in that case, so data set by someone else survives this screen.
    _ownTrackingData = services::AnalyticsHelper::TrySetPurchaseTrackingData(kTrackingSource,
                                                                             services::ActionInitiator::User);
    UpdateColorView();
    if (_dateInfo) _dateInfo->GetTransform().SetLocalScale(Vector3(0, 0, 0));
    if (_statusCell && _statusCell->Canvas())
        _statusCell->Canvas()->GetTransform().SetLocalScale(Vector3(0, 0, 0));

    // Kept as the last level shown; OnPassProgressChanged compares against it to detect a rise.
    // The counter text is one higher, so level 0 reads "1".
    _stageLevel = StagesUnlocked();
    if (_stageCounterText) _stageCounterText->SetText(std::to_string(_stageLevel + 1));
    _points = season.PassPoints();
    const int perStage = set.PointsForReward();
    // The bar shows the points inside the current stage: with 100 per stage, 250 points show as 50
    // of 100. At level 0 the raw points are used, and the perStage test also keeps the modulo from
    // dividing by zero.
    if (_progressBar)
        _progressBar->Set(_stageLevel == 0 || perStage == 0 ? _points : _points % perStage, perStage);

    // The template's preferred height becomes the slot height that all the track offsets and
    // scroll targets are computed from, so it must be read before them. The template itself is
    // then hidden, and each copy is switched on separately.
    if (_passSlotTemplate) {
        if (const auto* layout = _passSlotTemplate->GetComponent<LayoutElement>())
            _slotHeight = layout->PreferredHeight();
        _passSlotTemplate->GetGameObject().SetActive(false);
    }
    if (_bonusSlotTemplate) _bonusSlotTemplate->GetGameObject().SetActive(false);
    if (_missionTemplate) _missionTemplate->GetGameObject().SetActive(false);
    if (_doubleLineSeasonNameMask) _doubleLineSeasonNameMask->SetKey(set.PassNameKey(), true);
    if (_doubleLineSeasonSecondName) _doubleLineSeasonSecondName->SetKey(set.PassSecondNameKey(), true);
    if (_statusCell) _statusCell->Initialize(this, set.PassPremiumIapID(), set.PassPremiumNameKey());

    Transform* parent = _passSlotsContentRoot ? &_passSlotsContentRoot->GetTransform() : &GetTransform();
    const auto& entries = set.Entries();
    // The index passed to a slot is zero-based, while object names count from one. A slot starts
    // as reached when its index is below the level: at level 3, slots 0, 1 and 2 are reached.
    for (int i = 0; i < static_cast<int>(entries.size()) && _passSlotTemplate; ++i) {
        FarmPassScreenSlot* slot = Instantiate(_passSlotTemplate.Get(), parent);
        slot->GetGameObject().SetName("FarmPassStage_" + std::to_string(i + 1));
        slot->GetGameObject().SetActive(true);
        slot->Initialize(i, set.PassID(), entries[i], season, i < _stageLevel, _data);
        slot->SetRewardClaimed([] {
            if (store::FarmPassNotificationsHandler* badges = store::FarmPassNotificationsHandler::Instance())
                badges->UpdateFarmPassState();
        });
        // Named by stage and tier, so that a player's play can press the one it means.
        static constexpr const char* kTiers[] = {"Free", "Premium"};
        for (int tier = 0; tier < 2; ++tier)
            if (FarmPassScreenSlotButton* button = slot->GetButton(tier))
                button->GetGameObject().SetName("FarmPassReward_" + std::to_string(i + 1) + "_" +
                                                kTiers[tier]);
        _passSlots.emplace_back(slot);
    }
    if (set.IsBonusRewardsEnabled() && _bonusSlotTemplate) {
        FarmPassScreenBonusSlot* bonus = Instantiate(_bonusSlotTemplate.Get(), parent);
        bonus->GetGameObject().SetName("FarmPassBonusChest");
        bonus->GetGameObject().SetActive(true);
        bonus->Initialize(set, season, _data);
        bonus->SetRewardTaken([] {
            if (store::FarmPassNotificationsHandler* badges = store::FarmPassNotificationsHandler::Instance())
                badges->UpdateFarmPassState();
        });
        _bonusSlot.Reset(bonus);
    }
    // The fill is moved before it is sized because GetStagesProgressOffset adds the fill's own y
    // to the result. Sizing first would use the old position.
    if (_passSlotsFillBack) {
        const Vector2 at = _passSlotsFillBack->AnchoredPosition();
        _passSlotsFillBack->SetAnchoredPosition(Vector2(at.x, at.y + PassSlotsProgressOffset));
        _passSlotsFillBack->SetSizeDelta(
            Vector2(_passSlotsFillBack->SizeDelta().x, GetStagesProgressOffset(true)));
    }
    // Slots were just added, so the layout is rebuilt at once. The scroll target set at the end of
    // this method is limited by the content's height, which would otherwise still be the old one.
    if (_passSlotsRoot) LayoutRebuilder::ForceRebuildLayoutImmediate(*_passSlotsRoot);
    if (_timer) {
        _timer->InitializeTimer(season.StartTime(), set.Days());
        _timer->StartTimerUpdate();
    }
    BuildRows();

    // These subscriptions must precede the SetActive calls below: activation raises OnOpened, and
    // that is how the first page gets its analytics event and, if due, its tutorial.
    _rewardsOpened = _rewardsTab.OnOpened.Subscribe([this](Tab& tab) { OnTabPageOpened(tab); });
    _missionsOpened = _missionsTab.OnOpened.Subscribe([this](Tab& tab) { OnTabPageOpened(tab); });
    const bool unclaimed = storage::FarmPassSeason::IsContainsUnclaimedRewards(season, set);
    PassMissionsManager* manager = PassMissionsManager::Instance();
    const bool interesting = manager && manager->HaveInterestingMissions();
    // The missions page comes first only when no reward is waiting and an interesting mission
    // exists. An unclaimed reward wins over it, and with neither the rewards page opens.
    const bool rewardsFirst = unclaimed || !interesting;
    _rewardsTab.SetActive(rewardsFirst);
    _rewardsTab.SetNotification(unclaimed);
    _missionsTab.SetActive(!rewardsFirst);
    _missionsTab.SetNotification(interesting);

    // The buttons are connected only after the first page is chosen, so the selection made above
    // does not come back through OnTabSelected as if the player had tapped.
    if (FarmPassScreenTab* button = _rewardsTab.Button())
        _rewardsSelected = button->Selected.Subscribe([this](ui::TabButton& tab) { OnTabSelected(tab); });
    if (FarmPassScreenTab* button = _missionsTab.Button())
        _missionsSelected = button->Selected.Subscribe([this](ui::TabButton& tab) { OnTabSelected(tab); });
    if (manager)
        _progress =
            manager->PassProgressChanged().Connect([this](int points) { OnPassProgressChanged(points); });
    if (store::FarmPassNotificationsHandler* badges = store::FarmPassNotificationsHandler::Instance())
        _badges = badges->FarmPassStateChanged.Connect(
            [this](bool rewards, bool missions) { OnFarmPassStateChanged(rewards, missions); });
    UpdateContentPosition(true);
    AnimateElements();
}

// Brings the row count in line with the sorted missions and reuses existing rows: with 3 rows and
// 5 missions, two are created and all five initialised again. Surplus rows are destroyed from the
// end. A row therefore belongs to a position in the list, not to one mission.
void FarmPassScreen::BuildRows() {
    if (!_keptSave || !_parameters.Set || !_parameters.Season) return;
    const bool premium = _parameters.Season->IsPremiumPurchased();
    const auto missions = SortMissions(_keptSave->ActiveFarmPassMissions(), premium);
    while (_rows.size() > missions.size()) {
        if (_rows.back()) Object::Destroy(&_rows.back()->GetGameObject(), 0);
        _rows.pop_back();
    }
    Transform* parent = _missionsRoot ? &_missionsRoot->GetTransform() : &GetTransform();
    while (_rows.size() < missions.size() && _missionTemplate) {
        PassMissionView* row = Instantiate(_missionTemplate.Get(), parent);
        row->GetGameObject().SetName("FarmPassMission_" + std::to_string(_rows.size() + 1));
        row->GetGameObject().SetActive(true);
        _rows.emplace_back(row);
    }
    Transform* particles = _resourceIcon ? &_resourceIcon->GetTransform() : nullptr;
    // Both limits are needed: without a row template there can be fewer rows than missions.
    for (std::size_t i = 0; i < _rows.size() && i < missions.size(); ++i) {
        const int reward =
            missions[i]->IsPremium() ? _parameters.Set->PassPoints() : _parameters.Set->BasePoints();
        if (_rows[i]) _rows[i]->Initialize(missions[i], premium, reward, particles, _data);
    }
}

void FarmPassScreen::UpdateColorView() {
    if (!_data) return;
    // Shows the header whose scheme matches the screen data and hides the others. The match also
    // supplies _seasonCaption, which AnimateElements bounces in later, so colours have to be
    // applied before the opening animation.
    for (Header& header : _headers) {
        const bool shown = header.ColorScheme() == _data->ColorScheme();
        header.SetActive(shown);
        if (shown) _seasonCaption.Reset(header.CaptionTextGroup());
    }
    Paint(_headerBack, _data->HeaderBackColor());
    Paint(_tabsOutline0, _data->OutlineColor0());
    Paint(_tabsOutline1, _data->OutlineColor1());
    Paint(_tabsFill, _data->HeaderFillColor0());
    Paint(_tabsPattern, _data->HeaderPatternColor());
    for (Tab* tab : {&_rewardsTab, &_missionsTab})
        if (FarmPassScreenTab* button = tab->Button())
            button->SetPatternColor(_data->HeaderPatternColor().ToColor());
    Paint(_progressBottomFill, _data->ProgressBottomColor());
    // An empty icon name leaves the sprite already on the image in place.
    if (_resourceIcon && !_data->ResourceIcon().empty())
        _resourceIcon->SetSprite(Sprite::Named(_data->ResourceIcon()));
    Paint(_rewardsBack0, _data->RewardsBackColor0());
    Paint(_rewardsBack1, _data->RewardsBackColor1());
    Paint(_rewardsLine, _data->RewardsLineColor());
    Paint(_rewardsPattern0, _data->RewardsPatternColor0());
    Paint(_rewardsPattern1, _data->RewardsPatternColor1());
    Paint(_missionsBack, _data->MissionsBackColor());
    const Color fade = _data->ContentFadeColor().ToColor();
    if (_topGradient) _topGradient->SetColor(WithAlpha(fade, 0));
    if (_bottomGradient) _bottomGradient->SetColor(fade);
    Paint(_bottomFill, _data->BottomFillColor());
    Paint(_bottomOutline, _data->BottomOutlineColor());
    Paint(_premiumFill, _data->PremiumFillColor());
    Paint(_premiumShadow, _data->PremiumShadowColor());
    for (const Ref<Image>& star : _premiumStars) Paint(star, _data->PremiumStarsColor());
}

// ---- the track ----

float FarmPassScreen::TopMargin() const {
    if (!_passSlotsContentRoot) return 0;
    const auto* layout = _passSlotsContentRoot->GetComponent<VerticalLayoutGroup>();
    return layout ? static_cast<float>(layout->Padding().top) : 0.0f;
}

// Height of the fill down to the middle of the last reached slot, hence the minus one half. With
// the fill at y 0, a top margin of 20, slots of 200 and 3 stages, it is 20 + 200 * 2.5 = 520. When
// the bonus is asked for, enabled and all days are unlocked, one more slot height is added.
float FarmPassScreen::GetStagesProgressOffset(bool bonusSlotIncluded) const {
    const float y = _passSlotsFillBack ? _passSlotsFillBack->AnchoredPosition().y : 0.0f;
    float offset = y + TopMargin() + _slotHeight * (static_cast<float>(ClampedStages()) - 0.5f);
    if (bonusSlotIncluded && _parameters.Set && _parameters.Set->IsBonusRewardsEnabled() &&
        StagesUnlocked() >= _parameters.Set->Days())
        offset += _slotHeight;
    return offset;
}

// Computed once and then reused, so a later change of layout does not alter it. The result is the
// screen's own origin expressed in the viewport's local space; without a viewport it falls back to
// half the screen's size.
Vector2 FarmPassScreen::GetCurrentStagePosition() {
    if (!_viewportCentre) {
        const auto* rect = GetComponent<RectTransform>();
        const Vector2 size = rect ? rect->Size() : Vector2(0, 0);
        Vector2 centre(size.x / 2, size.y / 2);
        if (_passSlotsViewport && rect) {
            const Vector3 world = rect->GetTransform().TransformPoint(Vector3(0, 0, 0));
            const Vector3 local = _passSlotsViewport->GetTransform().InverseTransformPoint(world);
            centre = Vector2(local.x, local.y);
        }
        _viewportCentre = centre;
    }
    return *_viewportCentre;
}

// Aims at the middle of the last reached slot, shifted by the cached viewport point. With slots of
// 200, a margin of 20, 5 stages and a point at y -400, the target is 900 + 20 - 400 = 520.
// SetScrollPosition limits the result to the scrollable range.
void FarmPassScreen::UpdateContentPosition(bool animated) {
    const float y = _slotHeight * (static_cast<float>(ClampedStages()) - 0.5f) + TopMargin() +
                    GetCurrentStagePosition().y;
    SetScrollPosition(y, false, animated);
}

void FarmPassScreen::SetScrollPosition(float y, bool forceRebuildLayout, bool animate) {
    if (!_passSlotsRoot) return;
    if (forceRebuildLayout) LayoutRebuilder::ForceRebuildLayoutImmediate(*_passSlotsRoot);
    const float content = _passSlotsContentRoot ? _passSlotsContentRoot->Size().y : 0.0f;
    const float viewport = _passSlotsViewport ? _passSlotsViewport->Size().y : 0.0f;
    // The furthest scroll is content height minus viewport height: 3000 and 1200 allow 0 to 1800.
    // If the content is shorter than the viewport the bound is negative, and the max below turns
    // it into 0.
    const float bound = content - viewport;
    if (y < 0)
        y = 0;
    else if (y > bound)
        y = std::max(0.0f, bound);
    if (!animate) {
        _passSlotsRoot->SetAnchoredPosition(Vector2(0, y));
        return;
    }
    // The tween carries this screen's id, so KillTweens stops it together with the opening fade.
    Ref<RectTransform> root(_passSlotsRoot.Get());
    Tweening::To([root] { return root ? root->AnchoredPosition().y : 0.0f; },
                 [root](float at) {
                     if (root) root->SetAnchoredPosition(Vector2(0, at));
                 },
                 y, 0.25f)
        .SetUpdate(true)
        .SetId(TweenId(this));
}

void FarmPassScreen::AnimateElements() {
    if (_rootContent) {
        // Input stays off until the fade completes. OnBackButtonPressed reads the same flag, so
        // the back button is suppressed during this time too.
        _rootContent->SetInteractable(false);
        _rootContent->SetAlpha(0);
        Ref<CanvasGroup> root(_rootContent.Get());
        Tweening::To([root] { return root ? root->Alpha() : 1.0f; },
                     [root](float alpha) {
                         if (root) root->SetAlpha(alpha);
                     },
                     1.0f, 0.2f)
            .SetUpdate(true)
            .SetId(TweenId(this))
            .OnComplete([root] {
                if (root) root->SetInteractable(true);
            });
    }
    // The delays are staggered: with a season caption the date starts at 0.3 and the status cell
    // at 0.35 seconds, without one at 0.25 and 0.3.
    float delay = 0.25f;
    if (_seasonCaption) {
        ui::TweenPresetExtensions::DOShowBounce(*_seasonCaption, 0.25f, 1.1f, 0.25f);
        delay = 0.3f;
    }
    if (_dateInfo) ui::UIAnimationExtensions::ShowCanvasGroup(*_dateInfo, delay, 0.2f);
    if (_statusCell && _statusCell->Canvas())
        ui::UIAnimationExtensions::ShowCanvasGroup(*_statusCell->Canvas(), delay + 0.05f, 0.2f);
}

// ---- tabs ----

void FarmPassScreen::OnTabPageOpened(Tab& tab) {
    if (!_parameters.Set || !_keptSave) return;
    PassMissionsManager* manager = PassMissionsManager::Instance();
    // The tab is recognised by its address, so the event must pass the member itself and not a
    // copy.
    if (&tab == &_rewardsTab) {
        services::AnalyticsHelper::FPSeasonOpen(_parameters.Set->PassID());
        // The tutorial needs a bonus slot with a reward ready to take. The IsRunning test keeps a
        // second opening of the page from starting another routine; both tutorials share the one
        // _tutorial handle.
        if (!_keptSave->IsFarmPassBonusChestTutorPassed() && _bonusSlot && _bonusSlot->IsRewardAvailable() &&
            !_tutorial.IsRunning())
            _tutorial = StartRoutine(BonusChestTutorial());
        return;
    }
    services::AnalyticsHelper::FPMissionOpen(_parameters.Set->PassID());
    if (_keptSave->IsFarmPassRewardClaimTutorialPassed() || !manager || _tutorial.IsRunning()) return;
    // The saved list is searched for the manager's mission to obtain the shared pointer. The
    // routine receives its own copy, which keeps the mission alive while it waits for the reward.
    for (const auto& mission : _keptSave->ActiveFarmPassMissions())
        if (mission.get() == manager->TryGetInterestingMission()) {
            _tutorial = StartRoutine(MissionTutorial(mission));
            return;
        }
}

void FarmPassScreen::OnTabSelected(ui::TabButton& button) {
    // A failing haptic call must not stop the tab change, so the exception ends here and SelectTab
    // still runs.
    try {
        services::HapticService::Instance()->DoFeedback(services::HapticFeedbackType::SoftLightImpact);
    } catch (const std::exception&) {
        // No haptics on this device.
    }
    SelectTab(&button == _rewardsTab.Button());
}

void FarmPassScreen::SelectTab(bool rewards) {
    // The tab buttons report the selection this makes too: the page is opened (and reported) once.
    if (_selecting) return;
    _selecting = true;
    SelectTabPage(rewards);
    _selecting = false;
}

// Activates one page, deactivates the other and recomputes the badge of the page being left. Call
// it through SelectTab, which holds the guard against the buttons' own selection events.
void FarmPassScreen::SelectTabPage(bool rewards) {
    PassMissionsManager* manager = PassMissionsManager::Instance();
    if (rewards) {
        _rewardsTab.SetActive(true);
        _missionsTab.SetActive(false);
        _missionsTab.SetNotification(manager && manager->HaveInterestingMissions());
        return;
    }
    _rewardsTab.SetActive(false);
    if (_parameters.Season && _parameters.Set)
        _rewardsTab.SetNotification(
            storage::FarmPassSeason::IsContainsUnclaimedRewards(*_parameters.Season, *_parameters.Set));
    const bool premium = _parameters.Season && _parameters.Season->IsPremiumPurchased();
    // Rows are synced before the page is shown, so it opens with the current premium state. The
    // order of the rows is not recomputed here.
    for (std::size_t i = 0; i < _rows.size(); ++i)
        if (_rows[i]) _rows[i]->SyncState(premium, static_cast<int>(i));
    _missionsTab.SetActive(true);
    // Cleared only after the page has opened, and before RefreshBadges, so the badge update runs
    // with the new value already in the save.
    if (_keptSave) _keptSave->SetActiveFarmPassHasNotViewedMissions(false);
    RefreshBadges();
}

void FarmPassScreen::RefreshBadges() const {
    if (store::FarmPassNotificationsHandler* badges = store::FarmPassNotificationsHandler::Instance())
        badges->UpdateFarmPassState();
}

void FarmPassScreen::OnFarmPassStateChanged(bool unclaimed, bool interesting) {
    _rewardsTab.SetNotification(unclaimed);
    _missionsTab.SetNotification(interesting);
}

// ---- points ----

void FarmPassScreen::OnPassProgressChanged(int points) {
    // Points that arrive once closing has begun are ignored, because Close has already killed the
    // tweens this method would start again.
    if (!_parameters.Season || !_parameters.Set || _closing) return;
    // The old level is saved before it is overwritten; it decides whether a stage was gained and
    // where UpdateReachedArea starts from.
    const int previous = _stageLevel;
    _stageLevel = StagesUnlocked();
    _points = _parameters.Season->PassPoints();
    if (_progressBar) _progressBar->SetMaxValue(_parameters.Set->PointsForReward());
    const bool rose = _stageLevel > previous;
    // The counter swells to 1.5, changes its text at the peak and shrinks back. A punch still
    // running is killed first, so two quick rises do not scale the same transform together. The
    // level is captured by value: reaching level 4 writes "5" even if _stageLevel moves on
    // meanwhile.
    if (rose && _stageCounter) {
        Transform& counter = _stageCounter->GetTransform();
        Tweening::Kill(TweenId(&counter));
        Ref<FarmPassScreen> self(this);
        const int level = _stageLevel;
        Sequence punch = Tweening::CreateSequence();
        punch.SetId(TweenId(&counter)).SetUpdate(true);
        punch.Append(DOScale(counter, 1.5f, 0.05f));
        punch.AppendCallback([self, level] {
            if (self && self->_stageCounterText) self->_stageCounterText->SetText(std::to_string(level + 1));
        });
        punch.Append(DOScale(counter, 1.0f, 0.3f).SetEase(Ease::OutSine));
    } else if (_stageCounterText) {
        _stageCounterText->SetText(std::to_string(_stageLevel + 1));
    }
    // The argument is treated as a gain and added to the number on the bar, unlike _points, which
    // is read afresh as the season's total.
    if (_progressBar) _progressBar->SetNumberedValue(_progressBar->NumberedValue() + points);
    PassMissionsManager* manager = PassMissionsManager::Instance();
    // A new stage moves the player to the track only when no interesting mission is left. The page
    // is selected before the fill and the scroll are animated, so both play on the visible page.
    if (rose && !(manager && manager->HaveInterestingMissions())) {
        SelectTab(true);
        UpdateReachedArea(previous);
        UpdateContentPosition(true);
    }
}

void FarmPassScreen::UpdateReachedArea(int previousLevel) {
    if (!_parameters.Set) return;
    const int clamped = ClampedStages();
    const int reached = StagesUnlocked();
    // The bonus part is filled only by the change that completes the track. With 30 days, going
    // from 29 to 30 qualifies; from 30 to 31 does not, because the previous level is no longer
    // below the clamped one.
    const bool withBonus = previousLevel < clamped && _parameters.Set->IsBonusRewardsEnabled() &&
                           reached >= _parameters.Set->Days();
    Ref<FarmPassScreen> self(this);
    Sequence sequence = Tweening::CreateSequence();
    // The sequence is keyed to the fill, and KillTweens uses the same id. With a fill to grow, the
    // timeline is 0.15 wait, 0.5 growth and 0.25 wait, so slots change at 0.9 seconds; the bonus
    // part follows after another 0.25.
    sequence.SetId(TweenId(_passSlotsFillBack.Get())).SetUpdate(true);
    sequence.AppendInterval(0.15f);
    if (previousLevel < clamped && _passSlotsFillBack)
        sequence.Append(SizeYTo(*_passSlotsFillBack, GetStagesProgressOffset(false), 0.5f));
    sequence.AppendInterval(0.25f);
    sequence.AppendCallback([self, reached] {
        if (!self || reached < 1 || !self->_parameters.Season) return;
        // Slots are marked in one pass and their bounces synced in a second, so the sync starts
        // when all reached slots have their new state. Slots reached earlier are marked again.
        for (const Ref<FarmPassScreenSlot>& slot : self->_passSlots)
            if (slot && slot->Index() < reached) slot->SetAsReached(*self->_parameters.Season);
        for (const Ref<FarmPassScreenSlot>& slot : self->_passSlots)
            if (slot) slot->SyncBounceAnimations();
    });
    if (withBonus && _passSlotsFillBack) {
        sequence.AppendInterval(0.25f);
        sequence.Append(SizeYTo(*_passSlotsFillBack, GetStagesProgressOffset(true), 0.5f));
    }
}

// ---- premium ----

void FarmPassScreen::PremiumStatusWasPurchased() {
    float delay = 0;
    const float viewportHeight = _passSlotsViewport ? _passSlotsViewport->Size().y : 0.0f;
    for (const Ref<FarmPassScreenSlot>& slot : _passSlots) {
        if (!slot) continue;
        bool visible = false;
        if (_passSlotsViewport) {
            const Vector3 world = slot->GetTransform().TransformPoint(Vector3(0, 0, 0));
            const float centreY = _passSlotsViewport->GetTransform().InverseTransformPoint(world).y;
            // The slot's origin is measured in the viewport's space, where y runs from 0 down to
            // minus the height. With a height of 1000, -300 counts as visible, while 50 and -1200
            // do not.
            visible = centreY < 0 && viewportHeight + centreY > 0;
        }
        if (visible) {
            delay += 0.2f;
            slot->UnlockPremiumButtons(delay, 0.5f);
        } else {
            slot->UnlockPremiumButtonsImmediate();
        }
    }
    for (std::size_t i = 0; i < _rows.size(); ++i)
        if (_rows[i]) _rows[i]->SyncState(true, static_cast<int>(i));
}

// ---- tutorials ----

Routine FarmPassScreen::MissionTutorial(std::shared_ptr<storage::ActivePassMission> mission) {
    co_await WaitForSecondsRealtime{0.5f};
    // The row is looked up by mission after the wait, not passed in, since BuildRows ties rows to
    // positions. Without a matching row the routine ends before it has locked input or scrolling.
    PassMissionView* row = nullptr;
    for (const Ref<PassMissionView>& view : _rows)
        if (view && view->Mission() == mission.get()) row = view.Get();
    if (!row) co_return;
    missions::TutorialController* tutorial = missions::TutorialController::Current();
    // Input is off while the shade comes up and returns once the hand is in place. Scrolling stays
    // locked until the reward is taken, which keeps the highlighted row where the hand points.
    SetInteractable(false);
    if (_missionsScroll) _missionsScroll->SetVertical(false);
    if (tutorial) {
        tutorial->HideAll();
        if (missions::TutorialShade* shade = tutorial->Shade()) {
            auto binding = std::make_shared<missions::TutorialShade::BindToRectTransform>();
            binding->Target.Reset(row->Rect());
            binding->Delay = 0.1f;
            binding->Alpha = 0.85f;
            missions::TutorialShadeExtensions::ShowBindedToRectTransform(*shade, binding);
        }
    }
    co_await WaitForSecondsRealtime{0.5f};
    if (tutorial)
        if (missions::ClickTutorial* hand = tutorial->GetClickTutorial())
            missions::ClickTutorialExtensions::ShowBindedToObject(*hand, &row->GetTransform(),
                                                                  Vector3(0, -30, 0), 0.0f);
    SetInteractable(true);
    auto taken = WaitUntil{[mission] { return mission->RewardWasTaken(); }};
    co_await std::move(taken);
    if (_missionsScroll) _missionsScroll->SetVertical(true);
    // The controller is fetched again because the wait for the player has no time limit, and the
    // earlier pointer may no longer be the current one.
    if (missions::TutorialController* after = missions::TutorialController::Current()) after->HideAll();
    // Written only at the very end. If OnDestroy stops the routine earlier, the tutorial is not
    // marked as passed and can start again when the page is next opened.
    if (_keptSave) _keptSave->SetIsFarmPassRewardClaimTutorialPassed(true);
}

Routine FarmPassScreen::BonusChestTutorial() {
    co_await WaitForSecondsRealtime{0.5f};
    Ref<FarmPassScreenBonusSlot> bonus = _bonusSlot;
    if (!bonus) co_return;
    missions::TutorialController* tutorial = missions::TutorialController::Current();
    SetInteractable(false);
    if (_rewardsScroll) _rewardsScroll->SetVertical(false);
    if (tutorial) {
        tutorial->HideAll();
        if (missions::TutorialShade* shade = tutorial->Shade()) {
            auto binding = std::make_shared<missions::TutorialShade::BindToRectTransform>();
            // The slot's own highlight rect is preferred; if it has none, the rect of the whole
            // component is used.
            binding->Target.Reset(bonus->Rect() ? bonus->Rect() : bonus->GetComponent<RectTransform>());
            binding->Delay = 0.1f;
            binding->Alpha = 0.85f;
            missions::TutorialShadeExtensions::ShowBindedToRectTransform(*shade, binding);
        }
    }
    co_await WaitForSecondsRealtime{0.5f};
    if (tutorial)
        if (missions::ClickTutorial* hand = tutorial->GetClickTutorial())
            missions::ClickTutorialExtensions::ShowBindedToObject(*hand, &bonus->GetTransform(),
                                                                  Vector3(0, -30, 0), 0.0f);
    SetInteractable(true);
    // The wait ends when the reward is no longer available or when the slot itself is gone, so a
    // destroyed slot cannot leave the routine waiting forever.
    auto waiting = WaitWhile{[bonus] { return bonus && bonus->IsRewardAvailable(); }};
    co_await std::move(waiting);
    if (_rewardsScroll) _rewardsScroll->SetVertical(true);
    if (missions::TutorialController* after = missions::TutorialController::Current()) after->HideAll();
    if (_keptSave) _keptSave->SetIsFarmPassBonusChestTutorPassed(true);
}

// ---- closing ----

void FarmPassScreen::KillTweens() {
    if (_passSlotsFillBack) Tweening::Kill(TweenId(_passSlotsFillBack.Get()));
    if (_passSlotsRoot) Tweening::Kill(TweenId(_passSlotsRoot.Get()));
    Tweening::Kill(TweenId(this));
    for (const Ref<FarmPassScreenSlot>& slot : _passSlots)
        if (slot) slot->KillTweens();
    for (const Ref<PassMissionView>& row : _rows)
        if (row) row->KillTweens();
}

// Runs its body once; later calls return at the flag. The flag goes up first so that points or a
// back press arriving during the close are already turned away.
void FarmPassScreen::Close(Result result) {
    if (_closing) return;
    _closing = true;
    if (_rootContent) _rootContent->SetInteractable(false);
    if (_ownTrackingData) services::AnalyticsHelper::ResetPurchaseTrackingData();
    _ownTrackingData = false;
    KillTweens();
    // The base class is asked to close only when the screen has a handle; the clean-up above
    // happens either way.
    if (ScreenHandle()) UIScreen::Close(result);
}

// Closes only when the content accepts input and no close is under way. Otherwise, as during the
// opening fade or a tutorial's set-up that turned input off, the press is suppressed.
void FarmPassScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    if (_rootContent && _rootContent->Interactable() && !_closing)
        Close();
    else
        ui::BackButtonPressedEventArgsExtensions::Suppress(args);
}

void FarmPassScreen::OnDestroy() {
    // The signals go first because their callbacks hold a plain pointer to this screen. The
    // routine and the tweens are stopped next, while the members they use still exist, and the
    // base class comes last.
    _progress.Disconnect();
    _badges.Disconnect();
    if (_stageCounter) Tweening::Kill(TweenId(&_stageCounter->GetTransform()));
    if (_tutorial.IsRunning()) StopRoutine(_tutorial);
    // Repeated here because the object can be destroyed without Close having run.
    KillTweens();
    UIScreen::OnDestroy();
}

}  // namespace wf::events

WF_COMPONENT(wf::events::FarmPassScreen, "FarmPassScreen");
