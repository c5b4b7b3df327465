/*
 * Runs a trade from the opening of the screen to its closing. Loading indexes the tier colours,
 * clones a cell for each known rate, selects the default resource and then clones the tier tabs,
 * in that order because later steps read what earlier ones stored. Picking a cell and moving the
 * slider both end in UpdateExchangeValues, which puts the price on the exchange button and keeps
 * the matching _receiveValue. The button's success event leads to OnExchange, which adds that
 * amount to the bag and prices the next trade. Input stays off while the panel opens or closes.
 */
#include "progression/exchange/ResourceExchangerScreen.h"

#include <algorithm>
#include <set>

#include "economy/resources/TakeProduct.h"
#include "engine/core/Format.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "progression/PanelTweens.h"
#include "scene/helpers/Helpers.h"
#include "screens/PopupTweens.h"
#include "screens/itemops/ItemOpsCommon.h"
#include "services/analytics/AnalyticsHelper.h"
#include "settings/GameSettings.h"
#include "settings/ProductsSettings.h"
#include "settings/ResourceExchangerSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::progression {

namespace {

using settings::ResourceType;
constexpr const char* kPlayerStorage = "PlayerStorage";

// Leaves the current sprite in place when the image, the settings or an icon for the type is
// absent.
void SetIcon(Image* image, ResourceType type) {
    const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    if (!image || !gameSettings) return;
    if (const std::string* icon = gameSettings->GetResourceIcon(type)) image->SetSprite(Sprite::Named(*icon));
}

void Paint(const Ref<Graphic>& graphic, Color color) {
    if (graphic) graphic->SetColor(color);
}

// Counts the bag only. With no save group the answer is 0, so prices are then worked out as for an
// empty bag.
int Held(ResourceType type) {
    auto storages = storage::SaveGroup<storage::SaveStorageMembers>();
    return storages ? storages->GetResource(kPlayerStorage, type) : 0;
}

// The pointer leads into the settings instance, so callers fetch it anew for each use and do not
// store it.
const settings::ResourceExchangerSettings* ExchangerSettings() {
    const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    return gameSettings ? &gameSettings->ResourceExchanger() : nullptr;
}

}  // namespace

// ---- cell ----

void ExchangedResourceView::Awake() {
    // The cell sends itself and not a resource type, which it does not keep. The screen finds the
    // type in _resourceViews.
    if (_button) _click = _button->onClick.Connect([this] { OnSelected.Invoke(*this); });
}

void ExchangedResourceView::OnDestroy() {
    _click.Disconnect();
}

void ExchangedResourceView::SetResourceType(settings::ResourceType type) {
    SetIcon(_resourceIcon.Get(), type);
}

void ExchangedResourceView::SetIsSelected(bool selected) {
    _selected = selected;
    if (_selectedState) _selectedState->SetActive(selected);
}

void ExchangedResourceView::SetColor(Color color) {
    Paint(_background, color);
}

// ---- tab ----

void ResourceExchangerFilterButton::Awake() {
    if (_button) _click = _button->onClick.Connect([this] { OnPressed.Invoke(*this); });
}

void ResourceExchangerFilterButton::OnDestroy() {
    _click.Disconnect();
}

// Stores the colours for later presses and paints the released look without touching _pressed. A
// caller that recolours a tab must therefore follow with SetIsPressed, as SetFilterButtons does.
void ResourceExchangerFilterButton::SetColors(Color background, Color side, Color top) {
    _backgroundColor = background;
    _sideColor = side;
    _topColor = top;
    Paint(_background, background);
    Paint(_side, side);
    Paint(_top, top);
}

// Pressing swaps the background and side colours and gives the top the background colour. With a
// blue background, navy side and white top, a pressed tab has a navy background and a blue side
// and top; releasing it restores all three from the stored colours.
void ResourceExchangerFilterButton::SetIsPressed(bool pressed) {
    _pressed = pressed;
    Paint(_background, pressed ? _sideColor : _backgroundColor);
    Paint(_side, pressed ? _backgroundColor : _sideColor);
    Paint(_top, pressed ? _backgroundColor : _topColor);
}

// ---- info popup ----

void ResourceExchangeInfoPopup::Awake() {
    if (_nextButton) _connections.push_back(_nextButton->onClick.Connect([this] { Close(false); }));
    if (_shadeButton) _connections.push_back(_shadeButton->onClick.Connect([this] { Close(false); }));
}

void ResourceExchangeInfoPopup::OnDestroy() {
    _connections.clear();
    Tweening::Kill(this);
}

void ResourceExchangeInfoPopup::Open() {
    // The object is inactive after a close, so it has to be switched on before its panel can be
    // shown.
    gameObject()->SetActive(true);
    PreparePanel(_shade.Get(), _canvasGroup.Get());
    // The popup may be destroyed while the animation runs, so the callback holds a Ref and checks
    // it instead of using this.
    Ref<ResourceExchangeInfoPopup> self(this);
    OpenPanel(this, _shade.Get(), _canvasGroup.Get(), 0.8f, 0.2f, [self] {
        if (self && self->_canvasGroup) self->_canvasGroup->SetInteractable(true);
    });
}

// The immediate form just hides the object, which is how the screen puts the popup away at start.
// The animated form turns input off first and hides the object only when the animation has ended.
void ResourceExchangeInfoPopup::Close(bool immediately) {
    if (immediately) {
        gameObject()->SetActive(false);
        return;
    }
    if (_canvasGroup) _canvasGroup->SetInteractable(false);
    // Ends an opening animation that is still running, so the two do not drive the same panel at
    // once. It must come before ClosePanel, which starts its own animation under the same owner.
    Tweening::Kill(this);
    Ref<ResourceExchangeInfoPopup> self(this);
    ClosePanel(this, _shade.Get(), _canvasGroup.Get(), 0.2f, [self] {
        if (self) self->gameObject()->SetActive(false);
    });
}

// ---- screen ----

void ResourceExchangerScreen::Awake() {
    UIScreen::Awake();
    if (_closeButton)
        _connections.push_back(_closeButton->onClick.Connect([this] { OnCloseButtonClicked(); }));
    if (_shadeButton)
        _connections.push_back(_shadeButton->onClick.Connect([this] { OnCloseButtonClicked(); }));
    SetSliderValue(1);
    // The popup starts hidden, with no closing animation, until the info button opens it.
    if (_resourceExchangeInfoPopup) _resourceExchangeInfoPopup->Close(true);
    if (_infoButton)
        _connections.push_back(_infoButton->onClick.Connect([this] {
            if (_resourceExchangeInfoPopup) _resourceExchangeInfoPopup->Open();
        }));
    if (_slider)
        _connections.push_back(
            _slider->onValueChanged.Connect([this](float value) { SliderValueChanged(value); }));
}

void ResourceExchangerScreen::OnEnable() {
    UIScreen::OnEnable();
    auto storages = storage::SaveGroup<storage::SaveStorageMembers>();
    // The flag keeps a repeated enable from subscribing twice. Without a save group it stays
    // false, so a later enable tries again.
    if (!storages || _subscribed) return;
    _subscribed = true;
    _resources = storages->SubscribeResourceUpdatedEvent(
        kPlayerStorage, [this](ResourceType, int, int, const std::string&) { OnResourcesUpdated(); });
}

void ResourceExchangerScreen::OnResourcesUpdated() {
    // Leaves _receiveValue and the button's price as they are. When paying for a trade changes the
    // bag before OnExchange runs, the amount then added is still the one that was priced.
    SetSliderValue(0);
}

void ResourceExchangerScreen::OnDisable() {
    // The save group may already be gone when the screen is disabled; the flag is cleared either
    // way, so the next enable subscribes afresh.
    if (_subscribed)
        if (auto storages = storage::SaveGroup<storage::SaveStorageMembers>())
            storages->UnsubscribeResourceUpdatedEvent(kPlayerStorage, _resources);
    _subscribed = false;
    UIScreen::OnDisable();
}

// Falls back to Money when there are no settings, so the icon, counter and price still have a type
// to work with.
settings::ResourceType ResourceExchangerScreen::UniversalResource() const {
    const settings::ResourceExchangerSettings* exchanger = ExchangerSettings();
    return exchanger ? exchanger->UniversalResource() : ResourceType::Money;
}

void ResourceExchangerScreen::OnLoaded(ui::NoValue parameters) {
    UIScreen::OnLoaded(parameters);
    // Input stays off until the callback in AnimateIn turns it on, so nothing can be bought from a
    // half-open panel.
    SetInteractable(false);
    if (_universalResourceCounter)
        _universalResourceCounter->SetText(Format("{0}", Held(UniversalResource())));
    SetIcon(_universalResourceIcon.Get(), UniversalResource());
    if (ui::ResourceButtonModule* button = _exchangeButton.Get()) {
        _connections.push_back(button->SuccessPurchase.Connect([this] { OnExchange(); }));
        _connections.push_back(button->NotEnough.Connect(
            [this](settings::ResourceType type, int missing) { OnExchangeButtonNotEnough(type, missing); }));
    }
    _resourceTierViewsData.clear();
    // Must be filled before SetResources, which colours the cells through TierDataOf. If two
    // entries share a tier, the later one wins here.
    for (const ResourceTierViewData& data : _resourceViewsData) _resourceTierViewsData[data.Tier] = data;
    SetResources();
    const settings::ResourceExchangerSettings* exchanger = ExchangerSettings();
    // Without settings this passes None, which SelectResource ignores.
    SelectResource(exchanger ? exchanger->SelectedResourceByDefault() : ResourceType::None);
    // SetResources has set this view if the default resource got a cell. Otherwise it is null and
    // the list stays where it is.
    SnapToResourceView(_selectedResourceView.Get());
    SetFilterButtons();
    AnimateInPreparation();
    AnimateIn();
    services::AnalyticsHelper::TrackExchangerScreenOpened();
}

// Goes from the resource to its descriptor, then from the descriptor's tier to the colours.
// Callers must handle null, which means that one of these links is absent, and they then leave the
// existing colours alone.
const ResourceTierViewData* ResourceExchangerScreen::TierDataOf(settings::ResourceType type) const {
    const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    const settings::ResourceSettingDescriptor* descriptor =
        gameSettings ? gameSettings->GetResourceSettingDescriptor(type) : nullptr;
    if (!descriptor) return nullptr;
    auto it = _resourceTierViewsData.find(descriptor->Tier());
    return it == _resourceTierViewsData.end() ? nullptr : &it->second;
}

// Clones the template once for each rate whose resource the player knows. It adds to the cells
// already there and removes none, so OnLoaded calls it a single time.
void ResourceExchangerScreen::SetResources() {
    ExchangedResourceView* cellTemplate = _exchangedResourceViewTemplate.Get();
    if (cellTemplate) cellTemplate->gameObject()->SetActive(false);
    const settings::ResourceExchangerSettings* exchanger = ExchangerSettings();
    auto storages = storage::SaveGroup<storage::SaveStorageMembers>();
    if (!exchanger || !storages || !cellTemplate) return;
    // Without a scroll content set, the clones go beside the template, under its own parent.
    Transform* parent = _resourcesScrollContent ? &_resourcesScrollContent->GetTransform()
                                                : cellTemplate->GetTransform().Parent();
    for (const auto& rate : exchanger->GetKnownResourceExchangeRates(storages->GetKnownResources())) {
        ExchangedResourceView* view = Instantiate(cellTemplate, parent);
        if (!view) continue;
        view->gameObject()->SetActive(true);
        view->SetResourceType(rate.Resource());
        if (const ResourceTierViewData* tier = TierDataOf(rate.Resource()))
            view->SetColor(tier->ResourceViewRectColor);
        const bool selected = rate.Resource() == exchanger->SelectedResourceByDefault();
        view->SetIsSelected(selected);
        // Remembered for SnapToResourceView, because SelectResource handles only the type and does
        // not set the view.
        if (selected) _selectedResourceView.Reset(view);
        _viewConnections.push_back(
            view->OnSelected.Connect([this](ExchangedResourceView& v) { OnViewSelected(v); }));
        _resourceViews[view] = rate.Resource();
    }
}

void ResourceExchangerScreen::OnViewSelected(ExchangedResourceView& view) {
    auto it = _resourceViews.find(&view);
    // A cell that this screen did not register is ignored, and the current selection stays.
    if (it == _resourceViews.end()) return;
    _selectedResourceView.Reset(&view);
    SelectResource(it->second);
}

void ResourceExchangerScreen::SelectResource(settings::ResourceType type) {
    const settings::ResourceExchangerSettings* exchanger = ExchangerSettings();
    // All checks come before the first change, so a type with no rate leaves the previous
    // selection, colours and price intact.
    if (type == ResourceType::None || !exchanger || !exchanger->GetResourceExchangeRate(type)) return;
    _selectedResource = type;
    // Every cell is updated, not just the old and the new one, so exactly the cells of this
    // resource end up marked.
    for (auto& [view, resource] : _resourceViews) view->SetIsSelected(resource == type);
    SetIcon(_recievedResourceIcon.Get(), type);
    if (const ResourceTierViewData* tier = TierDataOf(type)) {
        Paint(_recievedResourceBackground, tier->ResourceViewRectColor);
        Paint(_sliderBackImage, tier->ResourceViewRectColor);
    }
    // The slider goes back first, because UpdateExchangeValues reads its position. Passing false
    // keeps a mere change of selection from raising the not-enough toast.
    SetSliderValue(0);
    UpdateExchangeValues(false);
}

void ResourceExchangerScreen::SetSliderValue(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    // Set without notifying: a normal set would call SliderValueChanged, and through
    // UpdateExchangeValues end up here again.
    if (_slider) _slider->SetValueWithoutNotify(value);
    if (_sliderActiveBack) _sliderActiveBack->SetFillAmount(value);
}

// Derives price, goods and slider position from a single computation, so what the button charges
// always belongs to what OnExchange will add. With no rate for the selected resource, the previous
// values stay.
void ResourceExchangerScreen::UpdateExchangeValues(bool isSliderMoved) {
    const settings::ResourceExchangerSettings* exchanger = ExchangerSettings();
    const auto* rate = exchanger ? exchanger->GetResourceExchangeRate(_selectedResource) : nullptr;
    if (!rate) return;
    const ExchangerAmounts amounts = ComputeExchangerAmounts(Held(UniversalResource()), rate->SendCount(),
                                                             rate->ReceiveCount(), SliderValue());
    // Only the player's own slider move may raise the toast. Refreshes after a selection or a
    // purchase stay quiet.
    if (amounts.notEnough && isSliderMoved) ShowNotEnoughAlert();
    // The computed position replaces the dragged one, so the handle shows the amount that is
    // really on offer.
    SetSliderValue(amounts.slider);
    _receiveValue = amounts.receive;
    if (_exchangeButton) _exchangeButton->Initialize(UniversalResource(), amounts.give, PlacementName);
    if (_universalResourceCountText) _universalResourceCountText->SetText(Format("{0}", amounts.give));
    if (_recievedResourceCountText) _recievedResourceCountText->SetText(Format("{0}", amounts.receive));
    if (_universalResourceCounter)
        _universalResourceCounter->SetText(Format("{0}", Held(UniversalResource())));
}

void ResourceExchangerScreen::OnExchange() {
    // The button has already taken the payment, so only the goods are added here. _receiveValue
    // starts at -1, and the check keeps that or a zero from reaching the storage.
    if (auto storages = storage::SaveGroup<storage::SaveStorageMembers>(); storages && _receiveValue > 0)
        storages->AddResource(kPlayerStorage, _selectedResource, _receiveValue, PlacementName, true);
    // Comes after the goods are added, because it overwrites _receiveValue. It also reprices
    // against what is left in the bag.
    UpdateExchangeValues(false);
}

void ResourceExchangerScreen::OnExchangeButtonNotEnough(settings::ResourceType, int) {
    ShowNotEnoughAlert();
}

void ResourceExchangerScreen::ShowNotEnoughAlert() {
    // A drag can report a shortage on each slider change. The flag lets the first toast through
    // and drops the others until the cooldown is over.
    if (isAlertCooldown) return;
    screens::ShowToast(_alerts, kNotEnoughKey, kAlertSeconds);
    isAlertCooldown = true;
    StartRoutine(AlertCooldown());
}

Routine ResourceExchangerScreen::AlertCooldown() {
    co_await WaitForSeconds{kAlertCooldown};
    isAlertCooldown = false;
}

std::vector<ResourceExchangerFilterButton*> ResourceExchangerScreen::FilterButtons() const {
    std::vector<ResourceExchangerFilterButton*> buttons;
    for (const auto& [button, data] : _filterButtons)
        if (button) buttons.push_back(button.Get());
    return buttons;
}

void ResourceExchangerScreen::SetFilterButtons() {
    _filterButtons.clear();
    // Connected before the early return below, so the button for all tiers works even when no tabs
    // can be built.
    if (_allTiersButton) _connections.push_back(_allTiersButton->onClick.Connect([this] { ResetFilter(); }));
    ResourceExchangerFilterButton* tabTemplate = _filterButtonTemplate.Get();
    if (tabTemplate) tabTemplate->gameObject()->SetActive(false);
    const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    if (!tabTemplate || !gameSettings) return;
    // Tiers are gathered from the cells, so SetResources must have run. A tier with no cell gets
    // no tab, which would only lead to an empty list: with cells of tiers 1 and 3, an entry for
    // tier 2 is skipped.
    std::set<int> tiers;
    for (const auto& [view, resource] : _resourceViews)
        if (const settings::ResourceSettingDescriptor* descriptor =
                gameSettings->GetResourceSettingDescriptor(resource))
            tiers.insert(descriptor->Tier());
    Transform* parent =
        _filterButtonsParent ? _filterButtonsParent.Get() : tabTemplate->GetTransform().Parent();
    // Walking the designer's list and not the set gives the tabs the order of that list.
    for (const ResourceTierViewData& data : _resourceViewsData) {
        if (!tiers.contains(data.Tier)) continue;
        ResourceExchangerFilterButton* tab = Instantiate(tabTemplate, parent);
        if (!tab) continue;
        tab->gameObject()->SetActive(true);
        tab->SetColors(data.BackgroundColor, data.SideColor, data.TopColor);
        tab->SetIsPressed(false);
        _viewConnections.push_back(
            tab->OnPressed.Connect([this](ResourceExchangerFilterButton& b) { SetFilter(b); }));
        _filterButtons.emplace_back(Ref<ResourceExchangerFilterButton>(tab), data);
    }
}

// Filters what is shown and leaves the selection alone: a selected resource whose cell is now
// hidden stays selected and can still be bought.
void ResourceExchangerScreen::SetFilter(ResourceExchangerFilterButton& button) {
    const ResourceTierViewData* chosen = nullptr;
    for (const auto& [tab, data] : _filterButtons)
        if (tab.Get() == &button) chosen = &data;
    if (!chosen) return;
    // Exactly one tab ends up pressed. Pressing the active tab again keeps its filter; ResetFilter
    // is what lifts it.
    for (const auto& [tab, data] : _filterButtons)
        if (tab) tab->SetIsPressed(tab.Get() == &button);
    const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    std::set<ResourceType> ofTier;
    if (gameSettings)
        for (const settings::ResourceSettingDescriptor& descriptor :
             gameSettings->ResourceSettingDescriptors())
            if (descriptor.Tier() == chosen->Tier) ofTier.insert(descriptor.Type());
    for (auto& [view, resource] : _resourceViews) view->gameObject()->SetActive(ofTier.contains(resource));
    // The template is used as the snap target because it belongs to no tier and is there whatever
    // the filter hides.
    SnapToResourceView(_exchangedResourceViewTemplate.Get());
    if (_scrollRect) _scrollRect->StopMovement();
}

// Releases the tabs and shows every cell again, but leaves the scroll position and the selection
// as they were.
void ResourceExchangerScreen::ResetFilter() {
    for (const auto& [tab, data] : _filterButtons)
        if (tab) tab->SetIsPressed(false);
    for (auto& [view, resource] : _resourceViews) view->gameObject()->SetActive(true);
}

void ResourceExchangerScreen::SnapToResourceView(ExchangedResourceView* view) {
    if (!view || !_resourcesScrollContent) return;
    auto* rect = dynamic_cast<RectTransform*>(&view->GetTransform());
    const float y = rect ? rect->AnchoredPosition().y : 0.0f;
    // Moves the content up by as much as the cell lies below kSnapTop. A cell at y -500 gives -316
    // + 500 = 184. One at y -100 gives -216, which is raised to 0 so the list is not pulled past
    // its start.
    _resourcesScrollContent->SetAnchoredPosition({0, std::max(0.0f, kSnapTop - y)});
    // Stops leftover scrolling, which would carry the list away from the position just set.
    if (_scrollRect) _scrollRect->SetVelocity({0, 0});
}

void ResourceExchangerScreen::OnBeginDrag() {
    // A quick second drag ends the running punch first, so two sequences do not scale the handle
    // together.
    if (_sliderHandleTweener.IsActive()) _sliderHandleTweener.Kill(true);
    if (!_sliderHandle) return;
    Transform& handle = *_sliderHandle;
    // Grows the handle to 1.6 and brings it back to 1.0, each in 0.125 seconds, so the whole punch
    // takes a quarter of a second.
    auto punch = Tweening::CreateSequence();
    punch.SetId(this)
        .SetUpdate(true)
        .Append(DOScale(handle, 1.6f, 0.125f))
        .Append(DOScale(handle, 1.0f, 0.125f));
    _sliderHandleTweener = Tween(punch);
}

void ResourceExchangerScreen::AnimateInPreparation() {
    // Must run before AnimateIn, so that the panel is not seen at full size before it starts to
    // open.
    if (_canvasGroup) _canvasGroup->GetTransform().SetLocalScale({0, 0, 0});
}

void ResourceExchangerScreen::AnimateIn() {
    Ref<ResourceExchangerScreen> self(this);
    OpenPanel(this, nullptr, _canvasGroup.Get(), 0, 0.3f, [self] {
        // The _closing check keeps a late end of the opening from giving input back to a screen
        // that is on its way out.
        if (self && !self->_closing) self->SetInteractable(true);
    });
}

void ResourceExchangerScreen::Close(ui::NoValue result) {
    // Further calls during the closing animation, for example a second tap, do nothing, so the
    // animation starts once and the first result counts.
    if (_closing) return;
    _closing = true;
    SetInteractable(false);
    // Has to come before ClosePanel, whose animation is started with the same owner and would
    // otherwise be ended too.
    Tweening::Kill(this);
    if (_sliderHandleTweener.IsActive()) _sliderHandleTweener.Kill(true);
    StopAllRoutines();
    _connections.clear();
    Ref<ResourceExchangerScreen> self(this);
    ClosePanel(this, nullptr, _canvasGroup.Get(), 0.2f, [self, result] {
        // The base close waits for the end of the animation. By then the screen may be destroyed
        // or have lost its handle, so both are checked.
        if (self && self->ScreenHandle()) self->UIScreen::Close(result);
    });
}

void ResourceExchangerScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    // Interactable() is false during the opening and closing animations, and the helper gets that
    // state along with the close action.
    screens::itemops::CloseOrHold(args, Interactable(), [this] { Close(); });
}

void ResourceExchangerScreen::OnDestroy() {
    _connections.clear();
    _viewConnections.clear();
    Tweening::Kill(this);
    UIScreen::OnDestroy();
}

// ---- world button ----

ResourceExchangerButton* ResourceExchangerButton::Create(Transform* anchor) {
    ResourceExchangerButton* button =
        economy::TakeProduct<ResourceExchangerButtonFactory>("ResourceExchangerButton.Create");
    // With no product from the factory nothing is set up, and the caller gets null.
    if (button) button->Initialize(anchor);
    return button;
}

void ResourceExchangerButton::Initialize(Transform* anchor) {
    // The anchor is set before the button is shown, so it does not appear without a place to
    // follow.
    SetAnchor(anchor);
    Show();
}

void ResourceExchangerButton::ShowResourceExchangerScreen() {
    // Keeps a tap from opening a second exchanger over one that is already there.
    if (ui::UIScreenLayout::FindScreen<ResourceExchangerScreen>()) return;
    ResourceExchangerScreen::Show();
}

}  // namespace wf::progression

WF_COMPONENT(wf::progression::ExchangedResourceView, "ExchangedResourceView");
WF_COMPONENT(wf::progression::ResourceExchangerFilterButton, "ResourceExchangerFilterButton");
WF_COMPONENT(wf::progression::ResourceExchangeInfoPopup, "ResourceExchangeInfoPopup");
WF_COMPONENT(wf::progression::ResourceExchangerScreen, "ResourceExchangerScreen");
WF_COMPONENT(wf::progression::ResourceExchangerButton, "ResourceExchangerButton");
WF_COMPONENT(wf::progression::ResourceExchangerButtonFactory, "ResourceExchangerButtonFactory");

// The one explicit instantiation that matches the extern declaration in the header. Without it,
// code that includes the header could fail to link.
template class wf::scene::FactoryBase<wf::progression::ResourceExchangerButtonFactory,
                                      wf::progression::ResourceExchangerButtonFactory::Product>;
