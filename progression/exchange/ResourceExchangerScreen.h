/*
 * Declares the exchanger screen with its cells, tier tabs, info popup and world button. Cells and
 * tabs know nothing of the screen: each raises an event that carries itself, and the screen looks
 * it up in its own tables to learn the resource or tier behind it. The screen holds all trade
 * state, namely the selected resource, the slider and the amount to receive, and the exchange
 * button holds the price computed along with them. Serialized fields are references and designer
 * data, while the tables, flags and connections are built at run time.
 */
#pragma once
// The resource exchanger: a trader who sells the resources the player knows for one universal resource
// (set in the designer settings). A grid of the resources on offer, coloured and filtered by tier; the
// selected one with a slider of how many batches to buy beyond the first; the amounts given and
// received; an exchange button that pays from "PlayerStorage" and puts the bought resource there past
// the bag's limit. A floating world button over the exchanger opens the screen again while the hero
// stands in its zone. Main thread only.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/text/Text.h"
#include "progression/ProgressionRules.h"
#include "progression/WorldAnchoredButton.h"
#include "scene/factories/Factory.h"
#include "scene/factories/FactoryProduct.h"
#include "screens/quests/QuestScreen.h"
#include "settings/SettingsEnums.h"
#include "ui/buttons/NimboButton.h"
#include "ui/images/RoundedRectImage.h"
#include "ui/prices/ResourceButtonModule.h"
#include "ui/screens/UIScreen.h"

namespace wf::ui {
// A forward declaration is enough, because the header only stores and passes a pointer to the
// service.
class IAlertsService;
}

namespace wf::progression {

// One resource on offer in the grid. It only draws and reports clicks; marking it as selected is
// left to the screen, so a click alone changes nothing in the cell.
class ExchangedResourceView : public Component {
public:
    void SetResourceType(settings::ResourceType type);
    void SetIsSelected(bool selected);
    void SetColor(Color color);
    bool IsSelected() const { return _selected; }
    Event<ExchangedResourceView&> OnSelected;

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<GameObject> _selectedState;
    Ref<Image> _resourceIcon;
    Ref<Graphic> _background;
    Ref<ui::NimboButton> _button;
    // Kept apart from _selectedState, so IsSelected answers correctly even when no marker object
    // is set.
    bool _selected = false;
    EventConnection _click;

public:
    // Lists the references to load. _selected and _click are left out because they are run-time
    // state.
    WF_SERIALIZABLE(ExchangedResourceView, WF_FIELD(_selectedState), WF_FIELD(_resourceIcon),
                    WF_FIELD(_background), WF_FIELD(_button))
};

// A tab for one tier. It does not know its tier: the screen pairs it with its ResourceTierViewData
// in _filterButtons. A click only raises OnPressed, and the screen then decides which tabs look
// pressed.
class ResourceExchangerFilterButton : public Component {
public:
    void SetColors(Color background, Color side, Color top);
    void SetIsPressed(bool pressed);
    bool IsPressed() const { return _pressed; }
    Event<ResourceExchangerFilterButton&> OnPressed;

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<ui::NimboButton> _button;
    Ref<Graphic> _background;
    Ref<Graphic> _side;
    Ref<Graphic> _top;
    // The released colours, kept because SetIsPressed repaints from them in both directions. They
    // must be set through SetColors first, or the tab is painted white.
    Color _backgroundColor = Color::white;
    Color _sideColor = Color::white;
    Color _topColor = Color::white;
    bool _pressed = false;
    EventConnection _click;

public:
    WF_SERIALIZABLE(ResourceExchangerFilterButton, WF_FIELD(_button), WF_FIELD(_background), WF_FIELD(_side),
                    WF_FIELD(_top))
};

// A panel over the screen that either of its two buttons closes. Its object is inactive while
// closed.
class ResourceExchangeInfoPopup : public Component {
public:
    void Open();
    void Close() { Close(false); }
    // With true the popup disappears at once; with false it stays active until its closing
    // animation has ended.
    void Close(bool immediately);

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<CanvasGroup> _canvasGroup;
    Ref<Image> _shade;
    Ref<ui::NimboButton> _shadeButton;
    Ref<ui::NimboButton> _nextButton;
    std::vector<EventConnection> _connections;

public:
    WF_SERIALIZABLE(ResourceExchangeInfoPopup, WF_FIELD(_canvasGroup), WF_FIELD(_shade),
                    WF_FIELD(_shadeButton), WF_FIELD(_nextButton))
};

// The colours of one tier, as set by the designer: one for its cells, the slider back and the
// received resource, and three for its tab. Tier is the key, so entries should not share it: each
// entry would get its own tab, but the cells would take the colour of the last one.
struct ResourceTierViewData {
    int Tier = 0;
    Color ResourceViewRectColor = Color::white;
    Color BackgroundColor = Color::white;
    Color SideColor = Color::white;
    Color TopColor = Color::white;

    WF_SERIALIZABLE(ResourceTierViewData, WF_FIELD(Tier), WF_FIELD(ResourceViewRectColor),
                    WF_FIELD(BackgroundColor), WF_FIELD(SideColor), WF_FIELD(TopColor))
};

class ResourceExchangerScreen : public ui::UIScreen<ResourceExchangerScreen>,
                                public screens::IGameplayScreen {
public:
    static constexpr std::string_view kTypeName = "Exchanger.ResourceExchangerScreen";
    static constexpr const char* PlacementName = "resource_exchenger_screen";
    static constexpr const char* kNotEnoughKey = "not_enough_ktulhu_coins_key";
    static constexpr float kAlertSeconds = 0.8f;
    // Longer than the toast's 0.8 seconds, which leaves about 1.2 seconds without one before the
    // next can appear.
    static constexpr float kAlertCooldown = 2.0f;
    // The anchored y down to which a cell needs no scrolling. SnapToResourceView moves the content
    // only for cells below it.
    static constexpr float kSnapTop = -316.0f;

    void Close() { Close(ui::NoValue{}); }
    // The other close calls of this class all end here, so the guard against closing twice and the
    // animation hold for each of them.
    void Close(ui::NoValue result) override;
    void CloseWithoutResult() override { Close(); }
    void OnCloseButtonClicked() { Close(); }

    void SetResources();
    void SelectResource(settings::ResourceType resourceType);
    void SnapToResourceView(ExchangedResourceView* view);
    void SetFilterButtons();
    void SetFilter(ResourceExchangerFilterButton& button);
    void ResetFilter();
    // Pass true only when the player moved the slider, because that permits the not-enough toast.
    void UpdateExchangeValues(bool isSliderMoved);
    // Accepts any value and holds it to 0..1, so 1.4 becomes 1. It moves the slider and its fill
    // but does not recompute the amounts.
    void SetSliderValue(float value);
    // A resource update of the hero's storage: only the slider goes back to 0.
    void OnResourcesUpdated();
    // The argument is not needed, since UpdateExchangeValues reads the position from the slider
    // itself.
    void SliderValueChanged(float value) {
        (void)value;
        UpdateExchangeValues(true);
    }
    void OnViewSelected(ExchangedResourceView& view);
    void OnExchange();
    void OnExchangeButtonNotEnough(settings::ResourceType type, int missing);
    void ShowNotEnoughAlert();
    void OnBeginDrag();
    void AnimateInPreparation();
    void AnimateIn();
    settings::ResourceType UniversalResource() const;

    // For tests and the play's watcher.
    settings::ResourceType SelectedResource() const { return _selectedResource; }
    int ReceiveValue() const { return _receiveValue; }
    // Without a slider the position counts as 0, and amounts are worked out from that.
    float SliderValue() const { return _slider ? _slider->Value() : 0.0f; }
    ui::ResourceButtonModule* ExchangeButton() const { return _exchangeButton.Get(); }
    // The keys are cell pointers, so iteration follows addresses and not the order in the grid.
    const std::map<ExchangedResourceView*, settings::ResourceType>& Views() const { return _resourceViews; }
    // Leaves out tabs that have been destroyed, so the list can be shorter than _filterButtons.
    std::vector<ResourceExchangerFilterButton*> FilterButtons() const;
    // The service is borrowed, not owned: it has to live as long as the screen may show a toast.
    void SetAlertsService(ui::IAlertsService* alerts) { _alerts = alerts; }
    bool IsAlertCooldown() const { return isAlertCooldown; }

    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLoaded(ui::NoValue parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine AlertCooldown();
    // Points into _resourceTierViewsData, so the result must not be kept across a refill of that
    // map in OnLoaded.
    const ResourceTierViewData* TierDataOf(settings::ResourceType type) const;

    Ref<CanvasGroup> _canvasGroup;
    Ref<Text> _universalResourceCounter;
    Ref<Image> _universalResourceIcon;
    Ref<Image> _recievedResourceIcon;
    Ref<Graphic> _recievedResourceBackground;
    Ref<Text> _universalResourceCountText;
    Ref<Text> _recievedResourceCountText;
    Ref<ScrollRect> _scrollRect;
    Ref<RectTransform> _resourcesScrollContent;
    Ref<ExchangedResourceView> _exchangedResourceViewTemplate;
    Ref<Slider> _slider;
    Ref<Transform> _sliderHandle;
    Ref<ui::RoundedRectFillImage> _sliderActiveBack;
    Ref<Graphic> _sliderBackImage;
    Ref<Transform> _filterButtonsParent;
    Ref<ui::NimboButton> _allTiersButton;
    Ref<ResourceExchangerFilterButton> _filterButtonTemplate;
    // The designer's list. Its order is the order of the tabs, which the map built from it would
    // lose if the tiers are not listed in ascending order.
    std::vector<ResourceTierViewData> _resourceViewsData;
    Ref<ResourceExchangeInfoPopup> _resourceExchangeInfoPopup;
    Ref<ui::NimboButton> _closeButton;
    Ref<ui::NimboButton> _shadeButton;
    Ref<ui::ResourceButtonModule> _exchangeButton;
    Ref<ui::NimboButton> _infoButton;

    // Raw pointers to the cloned cells. The filter and selection loops use them unchecked, so a
    // cell that is destroyed early has to be taken out of here first.
    std::map<ExchangedResourceView*, settings::ResourceType> _resourceViews;
    // Each tab with its own copy of the tier data, through which SetFilter learns the tier of a
    // pressed tab.
    std::vector<std::pair<Ref<ResourceExchangerFilterButton>, ResourceTierViewData>> _filterButtons;
    std::map<int, ResourceTierViewData> _resourceTierViewsData;
    Ref<ExchangedResourceView> _selectedResourceView;
    settings::ResourceType _selectedResource = settings::ResourceType::None;
    // The goods of the trade now priced on the button. It is -1 until the first computation, and
    // OnExchange adds nothing unless it is above 0.
    int _receiveValue = -1;
    Tween _sliderHandleTweener;
    bool isAlertCooldown = false;
    // Set by Close and not cleared again in this class, so a screen that has begun to close cannot
    // be taken back into use.
    bool _closing = false;
    ui::IAlertsService* _alerts = nullptr;
    std::vector<EventConnection> _connections;
    // Cells and tabs are kept apart from _connections because Close clears only that list. These
    // stay until OnDestroy.
    std::vector<EventConnection> _viewConnections;
    // Means something only while _subscribed is true; the 0 is not a sign of being unsubscribed.
    SubscriptionId _resources = 0;
    bool _subscribed = false;

public:
    WF_SERIALIZABLE_DERIVED(ResourceExchangerScreen, ui::UIScreenBase, WF_FIELD(_canvasGroup),
                            WF_FIELD(_universalResourceCounter), WF_FIELD(_universalResourceIcon),
                            WF_FIELD(_recievedResourceIcon), WF_FIELD(_recievedResourceBackground),
                            WF_FIELD(_universalResourceCountText), WF_FIELD(_recievedResourceCountText),
                            WF_FIELD(_scrollRect), WF_FIELD(_resourcesScrollContent),
                            WF_FIELD(_exchangedResourceViewTemplate), WF_FIELD(_slider),
                            WF_FIELD(_sliderHandle), WF_FIELD(_sliderActiveBack), WF_FIELD(_sliderBackImage),
                            WF_FIELD(_filterButtonsParent), WF_FIELD(_allTiersButton),
                            WF_FIELD(_filterButtonTemplate), WF_FIELD(_resourceViewsData),
                            WF_FIELD(_resourceExchangeInfoPopup), WF_FIELD(_closeButton),
                            WF_FIELD(_shadeButton), WF_FIELD(_exchangeButton), WF_FIELD(_infoButton))
};

// The floating button over the exchanger while the hero stands in its zone: a tap opens the screen again.
class ResourceExchangerButton : public WorldAnchoredButton {
public:
    // Returns null when the factory gives no button, so callers have to check.
    static ResourceExchangerButton* Create(Transform* anchor);
    void Initialize(Transform* anchor);
    void ShowResourceExchangerScreen();

protected:
    void OnPressed() override { ShowResourceExchangerScreen(); }

public:
    WF_SERIALIZABLE_DERIVED(ResourceExchangerButton, WorldAnchoredButton)
};

class ResourceExchangerButtonFactory
    : public scene::Factory<ResourceExchangerButtonFactory, ResourceExchangerButton> {
public:
    using FactoryType = scene::Factory<ResourceExchangerButtonFactory, ResourceExchangerButton>;
    WF_SERIALIZABLE_BASES(ResourceExchangerButtonFactory, FactoryType)
};

}  // namespace wf::progression

// Keeps each file that includes this header from instantiating the factory base itself. The single
// instantiation is in the .cpp, and the two must name the same types.
extern template class wf::scene::FactoryBase<wf::progression::ResourceExchangerButtonFactory,
                                             wf::progression::ResourceExchangerButtonFactory::Product>;
