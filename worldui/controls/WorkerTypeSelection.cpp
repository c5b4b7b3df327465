/*
 * Runs the choice of a settlement house's worker type, from the zone's button through the screen
 * to its items. The zone opens the screen with its linked house, and the screen takes one item per
 * unlocked type and hands each the house. A click on an item switches the house's collector and
 * then lets the active items work out their states again. The worker's name, the worker counts and
 * the tutorial flag come from the trade port save. The zone's button returns through
 * OnScreenClosed, whether the zone opened the screen or found it already open.
 */
#include "worldui/controls/WorkerTypeSelection.h"

#include <memory>

#include "app/lark/EngineClassesExtensions.h"
#include "economy/resources/TakeProduct.h"
#include "engine/core/Format.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/tween/Tweening.h"
#include "missions/Mission.h"
#include "missions/MissionsManager.h"
#include "missions/conditions/EquipmentMissionConditions.h"
#include "progression/PanelTweens.h"
#include "session/location/Location.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveTradePortMembers.h"
#include "storage/save/TradePortRecords.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::worldui {

namespace {

// Can be null; each caller tests it and goes on without the save.
std::shared_ptr<storage::SaveTradePortMembers> Save() {
    return storage::SaveGroup<storage::SaveTradePortMembers>();
}

// Accepts a null component, so callers can pass optional parts straight in.
void ShowObject(Component* component, bool shown) {
    if (component && component->gameObject()) component->gameObject()->SetActive(shown);
}

}  // namespace

// ---- item ----

WorkerTypeItem* WorkerTypeItem::Create(creatures::SettlementWorkersHandler* handler, CollectorType type,
                                       Transform* root) {
    WorkerTypeItem* item = economy::TakeProduct<WorkerTypeItemFactory>("WorkerTypeItem.Create");
    if (item) item->Initialize(handler, type, root);
    return item;
}

void WorkerTypeItem::Awake() {
    FactoryProduct::Awake();
    if (ui::NimboButton* button = _defaultStateButton.Get())
        _click = button->onClick.Connect([this] { OnClick(); });
}

void WorkerTypeItem::OnDisable() {
    HideClickHint();
    FactoryProduct::OnDisable();
}

void WorkerTypeItem::OnDestroy() {
    _click.Disconnect();
    FactoryProduct::OnDestroy();
}

// Looked up by the current level's name on first use (an empty name without a location), then
// kept. A missing save is not remembered, so the next call tries again.
storage::SettlementWorkerContainer* WorkerTypeItem::Container() {
    if (_container) return _container;
    auto save = Save();
    if (!save) return nullptr;
    session::Location* location = session::Location::Instance();
    _container = &save->GetSettlementWorkerContainer(location ? location->LevelName() : std::string());
    return _container;
}

void WorkerTypeItem::Initialize(creatures::SettlementWorkersHandler* handler, CollectorType type,
                                Transform* root) {
    if (root) GetTransform().SetParent(root, false);
    // ComputeState compares the house's active type with this item's type, so both are set before
    // UpdateState runs at the end.
    _handler.Reset(handler);
    _resourceCollectorType = type;
    // Each item's buttons carry the type in their names, so that a player's taps can be told apart.
    const std::string suffix = "_" + std::string(ser::NameOrNumber(type));
    if (_defaultStateButton) _defaultStateButton->gameObject()->SetName("WorkerTypeButton" + suffix);
    if (_selectedStateButton) _selectedStateButton->gameObject()->SetName("WorkerTypeSelected" + suffix);
    const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    // Without settings, a house or an icon name, the images keep the sprite they already have.
    const std::string* icon =
        gameSettings && handler ? gameSettings->GetResourceIcon(handler->GetResourceType(type)) : nullptr;
    if (icon && !icon->empty())
        for (const Ref<Image>& image : {_defaultStateIcon, _selectedStateIcon})
            if (image) image->SetSprite(Sprite::Named(*icon));
    UpdateState();
}

// Selected wins over Highlighted: when the mission asks for the type the house already has, the
// item shows as Selected and gives no hint. A missing manager, mission or matching condition ends
// in Default. None is never returned, so an item still at None always gets through the check in
// UpdateState.
WorkerTypeItem::State WorkerTypeItem::ComputeState() const {
    creatures::SettlementWorkersHandler* house = _handler.Get();
    if (house && house->ActiveResourceCollectorType() == _resourceCollectorType) return State::Selected;
    missions::MissionsManager* missions = missions::MissionsManager::Instance();
    missions::Mission* mission = missions ? missions->CurrentMission() : nullptr;
    auto* assign =
        mission ? dynamic_cast<missions::AssignWorkerMissionCondition*>(mission->Condition()) : nullptr;
    if (assign && assign->CollectorType() == _resourceCollectorType) return State::Highlighted;
    return State::Default;
}

void WorkerTypeItem::UpdateState() {
    const State state = ComputeState();
    // An unchanged state also leaves the count text alone. When the house moves from type A to
    // type B, the items of A and B are refreshed, while an item of type C that stays Default stops
    // here.
    if (state == _activeState) return;
    ApplyState(state);
    creatures::SettlementWorkersHandler* house = _handler.Get();
    const bool available = house && house->IsResourceCollectorAvailable(_resourceCollectorType);
    if (available && _normalDescription) {
        storage::SettlementWorkerContainer* container = Container();
        // Workers over vacancies: 2 workers and 3 vacancies read "2/3", and without a save the
        // same house reads "0/3".
        const int workers = container ? container->GetSettlementWorkersCount(_resourceCollectorType) : 0;
        _normalDescription->SetText(Format(CultureInfo::Invariant(), "{0}/{1}", workers,
                                           house->GetVacanciesCount(_resourceCollectorType)));
    }
    // Exactly one of the two descriptions is meant to show; an item without a house gets the limit
    // text.
    ShowObject(_normalDescription.Get(), available);
    ShowObject(_maxLimitDescription.Get(), !available);
}

// Switches every part off first and then turns on those of the new state, so no case depends on
// the state before it. None leaves both buttons hidden.
void WorkerTypeItem::ApplyState(State state) {
    _activeState = state;
    ShowObject(_defaultStateButton.Get(), false);
    ShowObject(_selectedStateButton.Get(), false);
    if (_defaultButtonStateModule) _defaultButtonStateModule->SetIsButtonActive(false);
    HideClickHint();
    switch (state) {
        case State::Highlighted: {
            if (_defaultButtonStateModule) _defaultButtonStateModule->SetIsButtonActive(true);
            ShowObject(_defaultStateButton.Get(), true);
            auto save = Save();
            // The saved flag is shared by all items and set at the first highlight, whether or not
            // the player follows the hint.
            if (save && !save->IsWorkerSetupTutorialShowed()) {
                if (_clickTutorial)
                    _clickTutorial->Show(std::make_shared<missions::ClickTutorial::BindToUiPosition>());
                save->CompleteWorkerSetupTutorial();
            }
            break;
        }
        case State::Selected:
            ShowObject(_selectedStateButton.Get(), true);
            break;
        case State::Default:
            ShowObject(_defaultStateButton.Get(), true);
            break;
        case State::None:
            break;
    }
}

void WorkerTypeItem::HideClickHint() {
    if (missions::ClickTutorial* hint = _clickTutorial.Get()) hint->Hide();
}

void WorkerTypeItem::OnClick() {
    creatures::SettlementWorkersHandler* house = _handler.Get();
    // The default button of an unavailable type can still be pressed, so the click is refused
    // here.
    if (!house || !house->IsResourceCollectorAvailable(_resourceCollectorType)) return;
    // The switch comes before the refresh because ComputeState reads the active type from the
    // house; the other way round, the items would still show the old choice.
    house->SwitchResourceCollector(_resourceCollectorType);
    WorkerTypeItemFactory* factory = WorkerTypeItemFactory::Instance();
    if (!factory) return;
    // A copy: refreshing an item never hands out or returns one, but the list is the factory's own.
    const std::vector<Ref<WorkerTypeItem>> items = factory->ActiveProducts();
    for (const Ref<WorkerTypeItem>& item : items)
        if (item) item->UpdateState();
}

bool WorkerTypeItem::ShowsNormalDescription() const {
    return _normalDescription && _normalDescription->gameObject()->ActiveSelf();
}

std::string WorkerTypeItem::NormalDescription() const {
    return _normalDescription ? _normalDescription->GetText() : std::string();
}

std::string WorkerTypeItem::MaxLimitDescription() const {
    return _maxLimitDescription ? _maxLimitDescription->GetText() : std::string();
}

bool WorkerTypeItem::ShowsClickHint() const {
    // The hint counts as shown for as long as the tutorial holds parameters.
    return _clickTutorial && _clickTutorial->CurrentParams() != nullptr;
}

// ---- screen ----

void WorkerTypeSelectionScreen::Awake() {
    UIScreen::Awake();
    if (_changeWorkerNameButton)
        _connections.push_back(_changeWorkerNameButton->onClick.Connect([this] { OnChangeNameClicked(); }));
    if (_touchBlocker) _connections.push_back(_touchBlocker->onClick.Connect([this] { Close(); }));
    if (_closeButton) _connections.push_back(_closeButton->onClick.Connect([this] { Close(); }));
}

void WorkerTypeSelectionScreen::OnLoaded(Ref<creatures::SettlementWorkersHandler> house) {
    UIScreen::OnLoaded(house);
    _handler = house;
    creatures::SettlementWorkersHandler* handler = _handler.Get();
    // Without a house, the name field, the items and the upgrade elements are not set up.
    if (!handler) {
        Debug::LogError("WorkerTypeSelectionScreen: opened without a worker house; nothing to choose.");
        return;
    }
    const std::string& houseId = handler->HouseId();
    if (InputField* field = _workerNameInputField.Get()) {
        auto save = Save();
        // Filling in the stored name is not an edit, so listeners are not told. The field then
        // stays locked until the rename button is pressed.
        field->SetTextWithoutNotify(save ? save->GetWorkerName(houseId) : std::string());
        field->SetInteractable(false);
    }
    _items.clear();
    for (settings::AIResourceCollectorType type : handler->SupportedWorkerTypes()) {
        // A supported but locked type gets no item: three supported types with one locked give two
        // items.
        if (!handler->IsResourceCollectorUnlocked(type)) continue;
        WorkerTypeItem* item = WorkerTypeItem::Create(handler, type, _itemsRoot.Get());
        if (!item) continue;
        // Moving each item to the end makes the order on screen follow SupportedWorkerTypes,
        // whatever place the item had before.
        item->GetTransform().SetAsLastSibling();
        _items.emplace_back(item);
    }
    // Both elements work on the same house id and differ only in the upgrade type.
    if (_powerUpgradeElement)
        _powerUpgradeElement->Initialize(houseId, settings::UpgradeType::DedicatedWorkerPower);
    if (_capacityUpgradeElement)
        _capacityUpgradeElement->Initialize(houseId, settings::UpgradeType::DedicatedWorkerBagCapacity);
}

void WorkerTypeSelectionScreen::OnChangeNameClicked() {
    InputField* field = _workerNameInputField.Get();
    if (!field) return;
    // Unlocked before it is activated, since a field that is not interactable takes no typing.
    field->SetInteractable(true);
    field->ActivateInputField();
    _connections.push_back(field->onEndEdit.Connect([this](std::string text) { OnNameEditEnded(text); }));
}

void WorkerTypeSelectionScreen::OnNameEditEnded(const std::string& text) {
    InputField* field = _workerNameInputField.Get();
    if (!field) return;
    // OnChangeNameClicked connects a new listener on each press, so the event is emptied here;
    // otherwise the next rename would be handled once more for each earlier one.
    field->onEndEdit.Clear();
    creatures::SettlementWorkersHandler* handler = _handler.Get();
    // The text is passed on as typed, an empty one included.
    if (auto save = Save(); save && handler) save->SetWorkerName(handler->HouseId(), text);
    Ref<InputField> held(field);
    // The field is locked one frame later, outside its own end-of-edit event. The Ref covers a
    // field destroyed in between.
    lark::EngineClassesExtensions::DelayedFrames(
        *this,
        [held] {
            if (held) held->SetInteractable(false);
        },
        1);
}

void WorkerTypeSelectionScreen::Close() {
    // The touch blocker and the close button both lead here, so a second press during the 0.2
    // second animation is ignored.
    if (_closing) return;
    _closing = true;
    // Stops the panel from taking clicks, on the items for example, while it animates out.
    if (_canvasGroup) _canvasGroup->SetInteractable(false);
    Tweening::Kill(this);
    Ref<WorkerTypeSelectionScreen> self(this);
    progression::ClosePanel(this, nullptr, _canvasGroup.Get(), kCloseTime, [self] {
        // The screen itself closes only after the animation. The handle is tested because the
        // screen may be gone or closed by another way before then.
        if (self && self->ScreenHandle()) self->UIScreen::Close(ui::NoValue{});
    });
}

void WorkerTypeSelectionScreen::OnDestroy() {
    _connections.clear();
    // Ends a closing animation that the destruction has overtaken.
    Tweening::Kill(this);
    UIScreen::OnDestroy();
}

// ---- zone ----

void WorkerControlHandler::LinkHouse(Component* house) {
    // The cast gives null both for a null house and for a component of another kind, and either
    // one replaces the former link. Only the second is logged.
    auto* handler = dynamic_cast<creatures::SettlementWorkersHandler*>(house);
    if (house && !handler)
        Debug::LogError("WorkerControlHandler '" + GetGameObject().Name() + "': '" +
                        house->GetGameObject().Name() + "' is not a worker house; the zone stays unlinked.");
    settlementWorkersHandler.Reset(handler);
}

EventConnection WorkerControlHandler::Subscribe(WorkerControlButton& button) {
    return button.Processed.Connect([this](WorkerControlButton&) { OpenScreen(); });
}

void WorkerControlHandler::OpenScreen() {
    // The button goes even when no screen opens below.
    HideZoneButton();
    if (!settlementWorkersHandler || _screenOpen) return;
    _screenOpen = true;
    Ref<WorkerControlHandler> self(this);
    WorkerTypeSelectionScreen::Show(settlementWorkersHandler, [self](ui::NoValue) {
        if (!self) return;
        self->_screenOpen = false;
        self->OnScreenClosed();
    });
}

// Reached from the callback of a screen this zone opened and from the connection made in
// OnBeginInteraction. The button returns only if the hero is still inside and the zone's object is
// active.
void WorkerControlHandler::OnScreenClosed() {
    _openScreenClosed.Disconnect();
    if (_isInteracted && GetGameObject().ActiveInHierarchy()) ShowButton();
}

void WorkerControlHandler::OnBeginInteraction(economy::ResourceCollector& collector) {
    WorkerTypeSelectionScreen* open = ui::UIScreenLayout::FindScreen<WorkerTypeSelectionScreen>();
    // A screen that is already closing does not hold the button back; the entry then takes the
    // base class's usual path.
    if (!open || open->IsClosing() || !IsAvailable()) {
        ControlZone::OnBeginInteraction(collector);
        return;
    }
    // The base class is bypassed on this path, so the entry is recorded here; without it,
    // OnScreenClosed would not bring the button back.
    _isInteracted = true;
    Ref<WorkerControlHandler> self(this);
    _openScreenClosed = open->ScreenClosed.Connect([self](ui::NoValue) {
        if (self) self->OnScreenClosed();
    });
}

void WorkerControlHandler::OnEndInteraction(economy::ResourceCollector& collector) {
    // The hero has left, so the zone stops waiting for the open screen; another entry connects
    // again if it needs to.
    _openScreenClosed.Disconnect();
    ControlZone::OnEndInteraction(collector);
}

// Disabling cuts the wait for an open screen, as an exit does, and also stops tweens running under
// this zone's id.
void WorkerControlHandler::OnDisable() {
    _openScreenClosed.Disconnect();
    Tweening::Kill(TweenId(this));
    ControlZone::OnDisable();
}

}  // namespace wf::worldui

WF_COMPONENT(wf::worldui::WorkerTypeItem, "WorkerTypeItem");
WF_COMPONENT(wf::worldui::WorkerTypeItemFactory, "WorkerTypeItemFactory");
WF_COMPONENT(wf::worldui::WorkerTypeSelectionScreen, "WorkerTypeSelectionScreen");
WF_COMPONENT(wf::worldui::WorkerControlHandler, "WorkerControlHandler");
