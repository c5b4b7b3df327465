/*
 * Splits the work between one coordinating screen and three small components that hold no pointer
 * back to it. A row raises Purchased with itself and CloseScreen with nothing, a tab raises
 * TabWasPressed with its gem type, and the screen has handlers of matching shapes. The selected
 * gem, _gemsMineUpgradeType, is of the same type as the keys of the mine record and mine object
 * maps. Authored references arrive through the serialized field lists, while levels, prices,
 * visibility flags and connections are runtime state. Rows need Initialize before their level,
 * values and price mean anything. No component here asks for frame callbacks, so the countdown has
 * its own routine.
 */
#pragma once
// The gem mine upgrade screen. It shows one gem type at a time: that mine's model, three upgrade rows
// (Production, Speed in hours, Capacity) bought level by level with resources, the mine's cycle timer with
// two time skips sold for a price, and a chest offer that leads to the store's gem bundle. Opened at a
// mine with its gem (mine mode: no tabs, no search, placement "rare_gems_upgrade_screen"; a skip that ends
// the cycle hands the mine's gems to the hero and shows them on the loot screen) or from the settlement's
// library without one (library mode: gem tabs, Crystal first, a search button that takes the camera to a
// ready mine, placement "library"; a skip leaves the gems in the mine). Every purchase writes the save at
// once; the screen holds nothing pending. Main thread only.

#include <map>
#include <string>
#include <vector>

#include "economy/receivers/ResourceIndicator.h"
#include "engine/core/Event.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/text/Text.h"
#include "progression/tradeport/GemsMineRules.h"
#include "screens/quests/QuestScreen.h"
#include "services/text/LocalizedTextModule.h"
#include "settings/ResourceFactoryAndMineSettings.h"
#include "settings/SectionEnums.h"
#include "storage/save/ResourcePairs.h"
#include "ui/buttons/NimboButton.h"
#include "ui/effects/UIEffects.h"
#include "ui/images/RoundedRectImage.h"
#include "ui/prices/ResourceButtonModule.h"
#include "ui/screens/UIScreen.h"

namespace wf::economy {
// A forward declaration is enough because this header names the type just as the target of a Ref;
// code that calls its members needs the full definition.
class SpecialResourceMine;
}

namespace wf::settings {
class IAPStoreBundleSettings;
}

namespace wf::progression {

// One upgrade row of a gem mine: the current and the next value, the level, and the price of the next
// level; at the last level a disabled button takes the price button's place.
class GemsMineUpgradeView : public Component {
public:
    struct UpgradeTypeData {
        settings::UpgradeMineType _upgradeMineType = settings::UpgradeMineType::None;
        Ref<GameObject> _iconRoot;
        settings::UpgradeMineType UpgradeMineType() const { return _upgradeMineType; }
        // Const covers the record, not the scene object it points to, so this works through a
        // const reference. An unassigned root is skipped silently, which leaves the row without
        // that icon rather than failing.
        void SetIconRootActive(bool active) const {
            if (_iconRoot) _iconRoot->SetActive(active);
        }
        // The enum goes out by name instead of number, so reordering the enumerators keeps
        // authored data readable, while renaming one breaks the match.
        WF_SERIALIZABLE(UpgradeTypeData, WF_FIELD(_upgradeMineType, ser::EnumAsName()), WF_FIELD(_iconRoot))
    };
    struct MineTypeData {
        settings::ResourceType _resourceType = settings::ResourceType::None;
        Ref<GameObject> _rootObject;
        // Icons are nested by gem and then by upgrade type, so finding one takes two steps: the
        // MineTypeData with the row's gem, then the entry here with the row's upgrade type.
        std::vector<UpgradeTypeData> upgradesData;
        settings::ResourceType ResourceType() const { return _resourceType; }
        GameObject* RootObject() const { return _rootObject.Get(); }
        // Toggles the gem's root object alone. The entries of upgradesData keep their own active
        // state, so choosing a single icon also takes calls to their SetIconRootActive.
        void SetMineUpgradeIconsRootActive(bool active) const {
            if (_rootObject) _rootObject->SetActive(active);
        }
        WF_SERIALIZABLE(MineTypeData, WF_FIELD(_resourceType, ser::EnumAsName()), WF_FIELD(_rootObject),
                        WF_FIELD(upgradesData))
    };

    // The settings come by value and the row has a vector of the same type to keep them in, so the
    // caller's list need not outlive the call. A caller that is done with its list can move it in
    // and save the copy.
    void Initialize(std::vector<settings::SpecialMineUpgradeSettings> upgradeSettings,
                    settings::ResourceType resourceType, settings::UpgradeMineType upgradeMineType,
                    const std::string& placement);
    void UpdateView();
    void SetupIcon();
    void UpdateButtonState();

    settings::ResourceType ResourceType() const { return _resourceType; }
    settings::UpgradeMineType UpgradeType() const { return _upgradeType; }
    int LevelIndex() const { return _idx; }
    const std::string& Placement() const { return _placement; }
    const settings::ResourceSet& Price() const { return _price; }
    ui::ResourceButtonModule* PriceButton() const { return _priceButtonModule.Get(); }
    // Asks the scene object itself instead of a cached flag, so the answer follows whatever last
    // switched the button. ActiveSelf is the object's own flag: a row under a hidden parent can
    // still answer true.
    bool ShowsDisabledButton() const {
        return _disabledButton && _disabledButton->gameObject()->ActiveSelf();
    }
    // An unassigned label reads as an empty string, so an empty result does not tell a missing
    // component from a blank text.
    std::string DescriptionText() const { return _description ? _description->GetText() : std::string(); }
    std::string LevelText() const { return _levelText ? _levelText->GetText() : std::string(); }

    // Passes the row itself, so one handler can serve several rows and read UpgradeType,
    // LevelIndex and Price from the argument.
    Event<GemsMineUpgradeView&> Purchased;
    // Lets a row ask for the screen to close without knowing which screen holds it.
    Event<> CloseScreen;

    // The price button's answers: the price is taken, or the player lacks it.
    void PriceButton_SuccessPurchase();
    void PriceButton_NotEnough(settings::ResourceType type, int count);
    void OnScrollsHintInvoked(bool needToClose);

protected:
    void Awake() override;
    // Covers just the subscriptions stored in _connections; one kept elsewhere needs its own
    // release here.
    void OnDestroy() override { _connections.clear(); }
    bool WantsFrameCallbacks() const override { return false; }

private:
    // Gets the localized text and returns the string for the label. Being const, it reads the
    // row's values and cannot bring them up to date, so _idx must be current before the text is
    // refreshed. The same order holds for the description and its two values.
    std::string OnLevelTextUpdate(services::CultureRef culture, const std::string& localizedText) const;
    std::string OnDescriptionTextUpdate(services::CultureRef culture, const std::string& localizedText) const;
    bool HasLevelContainer() const;

    settings::ResourceType _resourceType = settings::ResourceType::None;
    settings::UpgradeMineType _upgradeType = settings::UpgradeMineType::None;
    std::vector<MineTypeData> _mineTypesData;
    Ref<services::LocalizedTextModule> _description;
    Ref<services::LocalizedTextModule> _levelText;
    Ref<ui::ResourceButtonModule> _priceButtonModule;
    Ref<ui::NimboButton> _disabledButton;
    Ref<Transform> _iconBack;
    Ref<ui::UIBaid> _blaidEffectImage;
    // Starts with the library placement, as the screen's own field does, so a row that was never
    // given a placement reports the library.
    std::string _placement = kGemsMineLibraryPlacement;
    std::vector<settings::SpecialMineUpgradeSettings> _upgradeSettings;
    bool _initialized = false;
    int _idx = 0;
    float _currentValue = 0;
    float _nextValue = 0;
    // The count of -1 marks a price not yet worked out and stays distinct from a real price of 0.
    // Price() hands this out unchecked, so a reader must not charge or display it before the row
    // is set up.
    settings::ResourceSet _price{settings::ResourceType::None, -1};
    std::vector<EventConnection> _connections;

public:
    // The level index, values, price, placement and upgrade settings are left out, so they start
    // from their initializers on load and have to be filled at runtime.
    WF_SERIALIZABLE(GemsMineUpgradeView, WF_FIELD(_resourceType, ser::EnumAsName()),
                    WF_FIELD(_upgradeType, ser::EnumAsName()), WF_FIELD(_mineTypesData),
                    WF_FIELD(_description), WF_FIELD(_levelText), WF_FIELD(_priceButtonModule),
                    WF_FIELD(_disabledButton), WF_FIELD(_iconBack), WF_FIELD(_blaidEffectImage))
};

// A gem tab of library mode.
class GemsMineUpgradeTab : public Component {
public:
    settings::ResourceType Type() const { return _type; }
    Button* GetButton() const { return _button.Get(); }
    bool IsActiveState() const { return _active; }
    void ButtonWasPressed();
    // This is the setter despite its noun-like name; IsActiveState is the matching getter.
    void ActiveState(bool active);

    // Carries the gem type instead of the tab, the same argument that the screen's TabButton
    // takes.
    Event<settings::ResourceType> TabWasPressed;

protected:
    void Awake() override;
    void OnEnable() override;
    // The button is a separate object held by Ref and may outlive the tab, so the link is cut here
    // to keep a late click from reaching a destroyed component.
    void OnDestroy() override { _click.Disconnect(); }
    bool WantsFrameCallbacks() const override { return false; }

private:
    settings::ResourceType _type = settings::ResourceType::None;
    Ref<Image> _icon;
    Ref<ui::RoundedRectImage> _back;
    Ref<ui::RoundedRectImage> _lightBack;
    Ref<Button> _button;
    // The colours form two pairs, back and light back, for the resting and the active look. All
    // four default to white, so a tab with none of them authored gets no colour difference between
    // its states.
    Color _backColor = Color::white;
    Color _lightBackColor = Color::white;
    Color _activeBackColor = Color::white;
    Color _activeLightBackColor = Color::white;
    Ref<Transform> _parentActive;
    Ref<CanvasGroup> _canvasBadge;
    // Neither this nor _startHeight is in the serialized list, so both are runtime values; the
    // height is -12 until code changes it.
    Ref<Transform> _startParent;
    float _startHeight = -12;
    bool _active = false;
    EventConnection _click;

public:
    WF_SERIALIZABLE(GemsMineUpgradeTab, WF_FIELD(_type, ser::EnumAsName()), WF_FIELD(_icon), WF_FIELD(_back),
                    WF_FIELD(_lightBack), WF_FIELD(_button), WF_FIELD(_backColor), WF_FIELD(_lightBackColor),
                    WF_FIELD(_activeBackColor), WF_FIELD(_activeLightBackColor), WF_FIELD(_parentActive),
                    WF_FIELD(_canvasBadge))
};

// A two-look marker the designers may animate; exactly one look shows.
class GemsMineUpgradeViewPoint : public Component {
public:
    bool IsActive() const { return _isActive; }
    void SetIsActive(bool value);

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<GameObject> _inactivePoint;
    Ref<GameObject> _activePoint;
    // IsActive reports this flag, not the two objects. It is not serialized and starts false, so
    // the authored objects may disagree with it until SetIsActive has been called.
    bool _isActive = false;

public:
    WF_SERIALIZABLE(GemsMineUpgradeViewPoint, WF_FIELD(_inactivePoint), WF_FIELD(_activePoint))
};

// Stands outside the screen class because the base class template needs it as an argument before
// the class body exists; the screen exposes it again as Input.
struct GemsMineUpgradeInput {
    // The gem of mine mode; None opens library mode.
    settings::ResourceType Resource = settings::ResourceType::None;
};

class GemsMineUpgradeScreen : public ui::UIScreen<GemsMineUpgradeScreen, GemsMineUpgradeInput>,
                              public screens::IGameplayScreen {
public:
    using Input = GemsMineUpgradeInput;
    static constexpr std::string_view kTypeName = "GemsMine.GemsMineUpgradeScreen";

    // A mine model shown while its gem is selected.
    struct MineUpgradeContainer {
        // Holds a gem's resource type despite its name; the Production, Speed and Capacity kinds
        // are a different enum, UpgradeMineType.
        settings::ResourceType _upgradeType = settings::ResourceType::None;
        Ref<GameObject> _mineModel;
        settings::ResourceType Type() const { return _upgradeType; }
        void SetModelActive(bool active) const {
            if (_mineModel) _mineModel->SetActive(active);
        }
        WF_SERIALIZABLE(MineUpgradeContainer, WF_FIELD(_upgradeType, ser::EnumAsName()), WF_FIELD(_mineModel))
    };

    // Close() and CloseWithoutResult() both end up here, so work that must happen on closing
    // belongs in this overload.
    void Close(ui::NoValue result) override;
    void Close() { Close(ui::NoValue{}); }
    void CloseWithoutResult() override { Close(); }
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;

    settings::ResourceType GemsMineUpgradeType() const { return _gemsMineUpgradeType; }
    void SetGemsMineUpgradeType(settings::ResourceType type);
    void TabButton(settings::ResourceType type);
    const std::string& Placement() const { return _placement; }
    bool IsInLibrary() const { return _isInLibrary; }
    bool IsSearchVisible() const { return _isSearchVisible; }
    bool IsSkipTimeVisible() const { return _isSkipTimeVisible; }
    bool IsSkipIntervalVisible() const { return _isSkipIntervalVisible; }
    const std::vector<Ref<GemsMineUpgradeView>>& Views() const { return _views; }
    const std::vector<Ref<GemsMineUpgradeTab>>& Tabs() const { return _tabButtons; }
    std::string TimerText() const;
    // A missing image gives 0, the same as an empty bar.
    float TimerFill() const { return _timerFillImage ? _timerFillImage->FillAmount() : 0.0f; }
    bool ShowsReadyTitle() const { return _timer_ready_title && _timer_ready_title->ActiveSelf(); }
    ui::ResourceButtonModule* SkipButton() const { return _skipButtonModule.Get(); }
    ui::ResourceButtonModule* SkipTimeButton() const { return _skipTimeButtonModule.Get(); }
    ui::NimboButton* ChestOfferButton() const { return _chestOfferButton.Get(); }
    std::string SkipTimeHeaderText() const {
        return _skipTimeHeader ? _skipTimeHeader->GetText() : std::string();
    }

    // ---- the timer and its skips ----
    void UpdateTimeSkipValuesValues();
    // Counts in whole minutes, while the SkipTime callback speaks of seconds, so a caller has to
    // convert: 5400 seconds are 90 minutes.
    int GetSkipTimePrice(int minutes) const;
    void UpdateTimeSkipPrice();
    // Both arguments are floats, so swapping them still compiles. The order, timer before
    // interval, is the one ReadMine uses for its outputs.
    float SetTimerValues(float timer, float interval);
    void SetComponentValues();
    void StartTimerTick();
    void UpdateButtonsState(bool animated, float timeLeft);
    void OnSuccessPurchase();
    void OnSuccesSkipTime();
    void OnNotEnough(settings::ResourceType type, int value);
    void OnChestOfferButtonClicked();
    // The first gem bundle of the open mission window; null when no window is open or the store lacks it.
    static const settings::IAPStoreBundleSettings* GetGemsPackSettings();

protected:
    void Awake() override;
    void OnLoaded(Input input) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void UpdatePage();
    void InitChestOffer();
    void AnimateInPreparation();
    void AnimateIn();
    void AnimateElements();
    void PrepareElements();
    void EnableInteraction(bool enable);
    void OnSomethingPurchased(GemsMineUpgradeView& source);
    void OnTouchBlockerClicked();
    // (timer, interval) of the selected mine; false without its record.
    bool ReadMine(float& timer, float& interval);
    Routine C_UpdateTimer();
    // One handle is kept, so one running tick can be stopped through it. Overwriting the handle
    // while its routine still runs would leave that routine out of reach.
    void StopTimerTick() { StopRoutine(_timerRoutine); }
    // The flag comes by reference so that one method can serve both skip buttons. Flag and module
    // must belong together: pairing _isSkipTimeVisible with the interval button would make
    // IsSkipTimeVisible report on the wrong one.
    void SetSkipButtonShown(bool& visible, ui::ResourceButtonModule* module, bool shown, bool animated,
                            float duration);
    void ShowSkipTimeButton(bool animated, float duration);
    void HideSkipTimeButton(bool animated, float duration);
    void ShowSkipIntervalButton(bool animated, float duration);
    void HideSkipIntervalButton(bool animated, float duration);
    void ForceUpdateLayouts();
    // The two callbacks hold what differs between skips: the seconds left afterwards and the value
    // the timer should run to. A callback that takes 30 minutes off 5400 seconds would return
    // 3600. Both get the mine's record by mutable reference, so a change made in one lands in the
    // record itself.
    void SkipTime(const std::function<float(storage::ResourceMineContainer&)>& getNewSecondsLeft,
                  const std::function<float(storage::ResourceMineContainer&)>& getTimerTargetValue);
    // The loot flag and amount have the same shape as the arguments of TimerAnimationComplete, so
    // the result of a skip can travel through the animation. Four floats follow in a row, and the
    // compiler will not notice a mixed-up order.
    void DoAnimateTimer(bool isLootAvailable, int lootAmount, float startValue, float timerTargetValue,
                        float timerMaxValue, float duration);
    void TimerAnimationComplete(bool isLootAvailable, int lootAmount);
    void OnStartSearch();
    void OnFinishSearch();
    void InitiInitialState();

    Ref<Image> _shade;
    Ref<CanvasGroup> _canvasGroup;
    Ref<CanvasGroup> _caption;
    Ref<GameObject> _timer_ready_title;
    Ref<GameObject> _timer_title;
    Ref<Image> _icon;
    std::vector<Ref<GemsMineUpgradeTab>> _tabButtons;
    std::vector<Ref<GemsMineUpgradeView>> _views;
    std::vector<MineUpgradeContainer> _containers;
    Ref<Transform> _tabButtonsRoot;
    Ref<ui::NimboButton> _closeButton;
    Ref<Button> _touchBlocker;
    Ref<Transform> _timerPanel;
    Ref<ui::ResourceButtonModule> _skipButtonModule;
    Ref<ui::ResourceButtonModule> _skipTimeButtonModule;
    Ref<Image> _timerFillImage;
    std::vector<Ref<Text>> _timerSymbols;
    Ref<Text> _hoursText;
    Ref<Text> _minutesText;
    Ref<economy::ResourceIndicator> _resourceIndicatorTemplate;
    Ref<Transform> _resourceIndicatorsParent;
    Ref<ui::NimboButton> _chestOfferButton;
    Ref<Image> _progressIcon;
    std::vector<Ref<GameObject>> _skipButtons;
    Ref<services::LocalizedTextModule> _skipTimeHeader;
    Ref<ui::NimboButton> _searchButton;
    Ref<Transform> _buttonsPanelLayout;
    Ref<Transform> _progressAnimationRoot;
    Ref<ui::UIBaid> _baidEffectImage;
    std::vector<Ref<CanvasGroup>> _animatedElements;

    // The records are borrowed, not owned, so a pointer is good only while its record stays in
    // place. Look gems up with find: operator[] would insert a null pointer for a gem without a
    // record.
    std::map<settings::ResourceType, storage::ResourceMineContainer*> _resourceMineContainers;
    // Kept apart from the records, so a gem can be present in one map and absent from the other;
    // check each lookup separately.
    std::map<settings::ResourceType, Ref<economy::SpecialResourceMine>> _mines;
    // Borrowed and null until a preset is chosen, so check it before reading skip values.
    const settings::MineTimeSkipPreset* _timeSkipPreset = nullptr;
    settings::ResourceType _gemsMineUpgradeType = settings::ResourceType::None;
    Input _parameters;
    std::string _placement = kGemsMineLibraryPlacement;
    // The default agrees with _placement above and with the None in Input. Mine mode has to change
    // the flag and the placement together, or the reported placement would contradict the mode.
    bool _isInLibrary = true;
    // This flag and the two below start false whatever the authored buttons show, and the public
    // getters return the flags, not the state of the buttons.
    bool _isSearchVisible = false;
    bool _isSkipTimeVisible = false;
    bool _isSkipIntervalVisible = false;
    GemsMinePriceInputs _priceInputs;
    RoutineHandle _timerRoutine;
    // Closing can be requested by more than one route, the back button among them; this is the
    // state that tells a repeated request from the first.
    bool _closing = false;
    std::vector<Ref<economy::ResourceIndicator>> _chestIndicators;
    std::vector<EventConnection> _connections;
    // Kept apart from _connections so that the rows' subscriptions can be renewed without dropping
    // the others. Adding new ones without clearing the old would run a handler twice for one
    // purchase.
    std::vector<EventConnection> _rowConnections;
    // Held singly, so it can be ended on its own without touching the two lists.
    EventConnection _focusFinished;

public:
    // Names UIScreenBase as the parent, not the template the class derives from directly. A new
    // authored field needs both a declaration and an entry here; the members from
    // _resourceMineContainers on are runtime state and stay out.
    WF_SERIALIZABLE_DERIVED(GemsMineUpgradeScreen, ui::UIScreenBase, WF_FIELD(_shade), WF_FIELD(_canvasGroup),
                            WF_FIELD(_caption), WF_FIELD(_timer_ready_title), WF_FIELD(_timer_title),
                            WF_FIELD(_icon), WF_FIELD(_tabButtons), WF_FIELD(_views), WF_FIELD(_containers),
                            WF_FIELD(_tabButtonsRoot), WF_FIELD(_closeButton), WF_FIELD(_touchBlocker),
                            WF_FIELD(_timerPanel), WF_FIELD(_skipButtonModule),
                            WF_FIELD(_skipTimeButtonModule), WF_FIELD(_timerFillImage),
                            WF_FIELD(_timerSymbols), WF_FIELD(_hoursText), WF_FIELD(_minutesText),
                            WF_FIELD(_resourceIndicatorTemplate), WF_FIELD(_resourceIndicatorsParent),
                            WF_FIELD(_chestOfferButton), WF_FIELD(_progressIcon), WF_FIELD(_skipButtons),
                            WF_FIELD(_skipTimeHeader), WF_FIELD(_searchButton), WF_FIELD(_buttonsPanelLayout),
                            WF_FIELD(_progressAnimationRoot), WF_FIELD(_baidEffectImage),
                            WF_FIELD(_animatedElements))
};

}  // namespace wf::progression
