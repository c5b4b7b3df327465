/*
 * Declares the pass screen and its two nested helper types, with bodies here for the short
 * accessors only. OnLoaded receives the season record and its settings as plain pointers. The
 * season, its id and the placement are then served to the premium cell, which calls back through
 * PremiumStatusWasPurchased once it has written the purchase into the record. The members fall
 * into two groups: references named in the serialization list at the end, and runtime state that
 * starts from the defaults written beside it. Progress and badge updates arrive through event
 * connections, since the screen declines per-frame callbacks.
 */
#pragma once
// The farm-pass screen of the running season: a rewards tab (the track of stages, each with a free and a
// premium reward, then the bonus chest, with a fill that rises to the stage reached) and a missions tab
// (today's pass missions), the stage counter with its points bar, the season timer and the premium cell.
// It follows the missions manager's points and the badge handler's markers while open. The season record
// belongs to the save and is changed in place.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/text/Text.h"
#include "events/farmpass/FarmPassScreenSlots.h"
#include "events/farmpass/PassMissionView.h"
#include "events/pass/PassScreenSlotButton.h"
#include "services/text/LocalizedTextModule.h"
#include "settings/PassSettings.h"
#include "storage/save/PassRecords.h"
#include "storage/save/SaveGroups.h"
#include "ui/buttons/NimboButton.h"
#include "ui/images/RoundedRectImage.h"
#include "ui/progress/ProgressBar.h"
#include "ui/screens/UIScreen.h"

namespace wf::storage {
// A shared_ptr member may name an incomplete type, so this declaration is enough here. Code that
// reads through the pointer needs the full class.
class SavePassMembers;
}  // namespace wf::storage

namespace wf::events {

// Both pointers are borrowed and start as null. Whoever opens the screen has to keep the record
// and the settings alive for as long as the screen can reach them.
struct FarmPassScreenParameters {
    storage::FarmPassSeason* Season = nullptr;
    const settings::FarmPassSet* Set = nullptr;
};

class FarmPassScreen final : public ui::UIScreen<FarmPassScreen, FarmPassScreenParameters>,
                             public FarmPassStatusCellHandler {
public:
    static constexpr std::string_view kTypeName = "FarmPass.FarmPassScreen";
    static constexpr const char* kTrackingSource = "FarmPass";
    static constexpr float PassSlotsProgressOffset = 500.0f;
    static constexpr float kBannerOffset = 200.0f;

    // The caption shown for one colour scheme.
    class Header {
    public:
        settings::FarmPassColorScheme ColorScheme() const { return _colorScheme; }
        void SetActive(bool active);
        CanvasGroup* CaptionTextGroup() const { return _captionTextGroup.Get(); }

    private:
        // An entry whose scheme is not filled in counts as Farm, because that is the default the
        // field starts with.
        settings::FarmPassColorScheme _colorScheme = settings::FarmPassColorScheme::Farm;
        Ref<GameObject> _background;
        Ref<GameObject> _caption;
        Ref<CanvasGroup> _captionTextGroup;

    public:
        WF_SERIALIZABLE(Header, WF_FIELD(_colorScheme), WF_FIELD(_background), WF_FIELD(_caption),
                        WF_FIELD(_captionTextGroup))
    };

    // A page and its tab button.
    class Tab {
    public:
        void SetActive(bool active);
        bool IsActive() const { return _isActive; }
        void SetNotification(bool shown);
        // Reads the marker object's own active flag instead of a stored copy, so it cannot drift
        // from what SetNotification last did. A tab without a marker object reports false.
        bool IsNotificationShown() const { return _notification && _notification->ActiveSelf(); }
        FarmPassScreenTab* Button() const { return _tabButton.Get(); }
        // Passes the tab itself, so one handler can serve both tabs and tell them apart by the
        // argument.
        Event<Tab&> OnOpened;

    private:
        Ref<FarmPassScreenTab> _tabButton;
        Ref<GameObject> _content;
        Ref<GameObject> _notification;
        // Left out of the serialization list below: a tab starts inactive whatever its content
        // object looks like, until SetActive is called.
        bool _isActive = false;

    public:
        WF_SERIALIZABLE(Tab, WF_FIELD(_tabButton), WF_FIELD(_content), WF_FIELD(_notification))
    };

    // Forwards a default Result to the override below, so both forms of closing go through the
    // same code.
    void Close() { Close(Result{}); }
    void Close(Result result) override;
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;

    // ---- FarmPassStatusCellHandler ----
    void PremiumStatusWasPurchased() override;
    // Null until parameters with a season are loaded. The premium cell tests for this before it
    // reads or changes the record.
    storage::FarmPassSeason* Season() const override { return _parameters.Season; }
    // Gives an empty id when there is no settings object, so callers get a string in either case.
    std::string SeasonID() const override {
        return _parameters.Set ? _parameters.Set->PassID() : std::string();
    }
    // Tells the purchase record which tab was showing: 1 for rewards, 2 otherwise. The 2 is also
    // the answer before any tab has been activated, since only the rewards flag is tested.
    int Placement() const override { return _rewardsTab.IsActive() ? 1 : 2; }

    // The row order of a mission.
    static PassMissionView::Order GetMissionOrder(const storage::ActivePassMission& mission,
                                                  bool isPremiumPurchased);
    // Sorted by row order, then by progress (most advanced first), list order among equals.
    static std::vector<std::shared_ptr<storage::ActivePassMission>> SortMissions(
        const std::vector<std::shared_ptr<storage::ActivePassMission>>& missions, bool isPremiumPurchased);

    void OnPassProgressChanged(int points);
    void OnFarmPassStateChanged(bool unclaimed, bool interesting);
    void SelectTab(bool rewards);
    void UpdateContentPosition(bool animated);
    void SetScrollPosition(float y, bool forceRebuildLayout, bool animate);
    float GetStagesProgressOffset(bool bonusSlotIncluded) const;

    // ---- what the screen shows ----
    const Tab& RewardsTab() const { return _rewardsTab; }
    const Tab& MissionsTab() const { return _missionsTab; }
    // Returned by reference to the screen's own vector. Do not hold an element or iterator across
    // anything that rebuilds the list.
    const std::vector<Ref<FarmPassScreenSlot>>& Slots() const { return _passSlots; }
    FarmPassScreenBonusSlot* BonusSlot() const { return _bonusSlot.Get(); }
    const std::vector<Ref<PassMissionView>>& Rows() const { return _rows; }
    FarmPassStatusCell* StatusCell() const { return _statusCell.Get(); }
    int StageLevel() const { return _stageLevel; }
    // Reads the label itself, so the result is the text on show and not a value computed from the
    // stage level. Without a label it is empty.
    std::string StageText() const { return _stageCounterText ? _stageCounterText->GetText() : std::string(); }
    ui::ProgressBarNumbered* PointsBar() const { return _progressBar.Get(); }
    // The fill is measured by the y of its size delta, which is the property that grows as stages
    // are reached. It is 0 when no fill is assigned.
    float FillHeight() const { return _passSlotsFillBack ? _passSlotsFillBack->SizeDelta().y : 0.0f; }
    RectTransform* BottomContent() const { return _bottomContent.Get(); }
    ui::NimboButton* BackButton() const { return _backButton.Get(); }
    bool IsTutorialRunning() const { return _tutorial.IsRunning(); }

protected:
    void Awake() override;
    void OnLoaded(Parameters parameters) override;
    void OnDestroy() override;
    // With no per-frame callback, anything that must change over time has to be driven by an
    // event, a tween or a routine.
    bool WantsFrameCallbacks() const override { return false; }

private:
    int StagesUnlocked() const;
    int ClampedStages() const;
    void UpdateColorView();
    void BuildRows();
    void OnTabPageOpened(Tab& tab);
    void OnTabSelected(ui::TabButton& button);
    void SelectTabPage(bool rewards);
    void UpdateReachedArea(int previousLevel);
    void AnimateElements();
    float TopMargin() const;
    Vector2 GetCurrentStagePosition();
    void RefreshBadges() const;
    // The mission is taken as a shared pointer by value, so the routine can hold its own share
    // while it waits. A reference could dangle if the mission list were replaced in the meantime.
    Routine MissionTutorial(std::shared_ptr<storage::ActivePassMission> mission);
    Routine BonusChestTutorial();
    void KillTweens();

    // Every field from here to _premiumStars is named in the serialization list at the end of the
    // class. A field added to this block needs an entry there too, or it keeps its default.
    Ref<CanvasGroup> _rootContent;
    Ref<ui::NimboButton> _backButton;
    Ref<Image> _headerBack;
    std::vector<Header> _headers;
    Ref<Image> _tabsOutline0;
    Ref<Image> _tabsOutline1;
    Ref<Image> _tabsFill;
    Ref<Image> _tabsPattern;
    Ref<Image> _resourceIcon;
    Tab _rewardsTab;
    Tab _missionsTab;
    Ref<Image> _topGradient;
    Ref<Image> _bottomGradient;
    Ref<ScrollRect> _rewardsScroll;
    Ref<Image> _rewardsBack0;
    Ref<Image> _rewardsBack1;
    Ref<Image> _rewardsLine;
    Ref<Image> _rewardsPattern0;
    Ref<Image> _rewardsPattern1;
    Ref<ScrollRect> _missionsScroll;
    Ref<Image> _missionsBack;
    Ref<RectTransform> _missionsRoot;
    Ref<PassMissionView> _missionTemplate;
    Ref<Image> _progressBottomFill;
    Ref<ui::ProgressBarNumbered> _progressBar;
    Ref<RectTransform> _stageCounter;
    Ref<Text> _stageCounterText;
    Ref<FarmPassScreenSlot> _passSlotTemplate;
    Ref<FarmPassScreenBonusSlot> _bonusSlotTemplate;
    Ref<RectTransform> _passSlotsViewport;
    Ref<RectTransform> _passSlotsRoot;
    Ref<RectTransform> _passSlotsContentRoot;
    Ref<RectTransform> _passSlotsFillBack;
    Ref<services::LocalizedTextModule> _doubleLineSeasonNameMask;
    Ref<services::LocalizedTextModule> _doubleLineSeasonSecondName;
    Ref<PassSeasonTimer> _timer;
    Ref<CanvasGroup> _dateInfo;
    Ref<RectTransform> _bottomMask;
    Ref<RectTransform> _bottomContent;
    Ref<FarmPassStatusCell> _statusCell;
    Ref<Image> _bottomFill;
    Ref<Image> _bottomOutline;
    Ref<ui::RoundedRectImage> _premiumFill;
    Ref<ui::RoundedRectImage> _premiumShadow;
    std::vector<Ref<Image>> _premiumStars;

    // Runtime state starts here and is absent from the serialization list. The season and settings
    // pointers inside are not owned; _keptSave below is what keeps the save behind the season
    // alive.
    Parameters _parameters;
    // The save that holds the season while the screen changes it (a cloud save applied meanwhile replaces
    // the registered one).
    std::shared_ptr<storage::SavePassMembers> _keptSave;
    // Null means no skin data. The stage and chest initializers accept that and leave their
    // colours as they are.
    const settings::FarmPassScreenData* _data = nullptr;
    std::vector<Ref<FarmPassScreenSlot>> _passSlots;
    Ref<FarmPassScreenBonusSlot> _bonusSlot;
    std::vector<Ref<PassMissionView>> _rows;
    float _slotHeight = 0;
    int _stageLevel = 0;
    int _points = 0;
    // Optional, so that "not measured yet" stays distinct from a real position of (0, 0).
    std::optional<Vector2> _viewportCentre;
    // Kept so that a running tutorial can be asked about from outside, as IsTutorialRunning does.
    RoutineHandle _tutorial;
    Ref<CanvasGroup> _seasonCaption;
    bool _ownTrackingData = false;
    bool _closing = false;
    bool _selecting = false;
    // These two are connection objects, while the four below are plain ids. An id has to be handed
    // back to the event that issued it in order to unsubscribe, and 0 stands for no subscription.
    EventConnection _progress;
    EventConnection _badges;
    SubscriptionId _rewardsOpened = 0;
    SubscriptionId _missionsOpened = 0;
    SubscriptionId _rewardsSelected = 0;
    SubscriptionId _missionsSelected = 0;

public:
    // Each serialized field is named by hand, so renaming or removing a member means changing this
    // list as well. Runtime members stay out, because pointers into the save and live connections
    // mean nothing in stored data.
    WF_SERIALIZABLE_DERIVED(FarmPassScreen, ui::UIScreenBase, WF_FIELD(_rootContent), WF_FIELD(_backButton),
                            WF_FIELD(_headerBack), WF_FIELD(_headers), WF_FIELD(_tabsOutline0),
                            WF_FIELD(_tabsOutline1), WF_FIELD(_tabsFill), WF_FIELD(_tabsPattern),
                            WF_FIELD(_resourceIcon), WF_FIELD(_rewardsTab), WF_FIELD(_missionsTab),
                            WF_FIELD(_topGradient), WF_FIELD(_bottomGradient), WF_FIELD(_rewardsScroll),
                            WF_FIELD(_rewardsBack0), WF_FIELD(_rewardsBack1), WF_FIELD(_rewardsLine),
                            WF_FIELD(_rewardsPattern0), WF_FIELD(_rewardsPattern1), WF_FIELD(_missionsScroll),
                            WF_FIELD(_missionsBack), WF_FIELD(_missionsRoot), WF_FIELD(_missionTemplate),
                            WF_FIELD(_progressBottomFill), WF_FIELD(_progressBar), WF_FIELD(_stageCounter),
                            WF_FIELD(_stageCounterText), WF_FIELD(_passSlotTemplate),
                            WF_FIELD(_bonusSlotTemplate), WF_FIELD(_passSlotsViewport),
                            WF_FIELD(_passSlotsRoot), WF_FIELD(_passSlotsContentRoot),
                            WF_FIELD(_passSlotsFillBack), WF_FIELD(_doubleLineSeasonNameMask),
                            WF_FIELD(_doubleLineSeasonSecondName), WF_FIELD(_timer), WF_FIELD(_dateInfo),
                            WF_FIELD(_bottomMask), WF_FIELD(_bottomContent), WF_FIELD(_statusCell),
                            WF_FIELD(_bottomFill), WF_FIELD(_bottomOutline), WF_FIELD(_premiumFill),
                            WF_FIELD(_premiumShadow), WF_FIELD(_premiumStars))
};

}  // namespace wf::events
