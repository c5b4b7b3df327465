#include "screens/container/ContainerScreen.h"

#include <algorithm>

#include "app/core/EnumUtils.h"
#include "engine/core/Format.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweening.h"
#include "screens/PopupTweens.h"
#include "screens/itemops/ItemOpsCommon.h"
#include "storage/save/LocalizationDynamicKeys.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::screens {

namespace {

using settings::ResourceType;

std::shared_ptr<storage::SaveStorageMembers> Storages() {
    return storage::SaveGroup<storage::SaveStorageMembers>();
}

void SetColor(const Ref<Graphic>& graphic, Color color) {
    if (graphic) graphic->SetColor(color);
}

}  // namespace

std::string StorageNameOf(ContainerPageType type) {
    return type == ContainerPageType::Inventory ? "PlayerStorage" : "ContainerStorage";
}

std::string StorageNameToMoveOf(ContainerPageType type) {
    return type == ContainerPageType::Container ? "PlayerStorage" : "ContainerStorage";
}

// ---- tab ----

void ContainerTab::Awake() {
    if (_button)
        _click = _button->onClick.Connect([this] {
            TabWasPressed.Invoke(_type);
            SetActive(true);
        });
}

void ContainerTab::OnEnable() {
    if (auto storages = Storages()) {
        _resources = storages->SubscribeResourceUpdatedEvent(
            StorageName(), [this](ResourceType, int, int, const std::string&) { RefreshCounter(); });
        _subscribed = true;
    }
    RefreshCounter();
}

void ContainerTab::OnDisable() {
    if (!_subscribed) return;
    _subscribed = false;
    if (auto storages = Storages()) storages->UnsubscribeResourceUpdatedEvent(StorageName(), _resources);
}

void ContainerTab::OnDestroy() {
    _click = {};
}

void ContainerTab::RefreshCounter() {
    auto storages = Storages();
    if (!_counter || !storages) return;
    _counter->SetText(Format("{0} / {1}", storages->GetResourcesTotal(StorageName()),
                             storages->GetResourcesLimit(StorageName())));
}

void ContainerTab::SetActive(bool active) {
    _drawnActive = active;
    SetColor(_back, active ? _activeBackColor : _backColor);
    SetColor(_lightBack, active ? _activeLightBackColor : _lightBackColor);
    if (_counter) _counter->SetColor(active ? _activeCounterTextColor : _counterTextColor);
}

// ---- page ----

void ContainerPage::Awake() {
    for (int i = 0; i < _minCellCount; ++i) CreateCell();
    if (_button) _click = _button->onClick.Connect([this] { OnMoveButtonClicked(); });
}

void ContainerPage::OnDisable() {
    Unsubscribe();
}

void ContainerPage::OnDestroy() {
    _click = {};
    Unsubscribe();
}

void ContainerPage::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    if (auto storages = Storages()) storages->UnsubscribeResourceUpdatedEvent(StorageName(), _resources);
}

void ContainerPage::SetAlertsService(ui::IAlertsService* alerts) {
    _alerts = alerts;
    for (const Ref<InventoryElement>& element : _elements)
        if (element) element->SetAlertsService(alerts);
}

InventoryElement* ContainerPage::CreateCell() {
    Transform* parent = _elementsContainer ? _elementsContainer.Get() : &GetTransform();
    InventoryElement* element = _inventoryElementTemplate
                                    ? Instantiate(_inventoryElementTemplate.Get(), parent)
                                    : GameObject::Create("element", parent)->AddComponent<InventoryElement>();
    element->gameObject()->SetActive(true);
    if (_alerts) element->SetAlertsService(_alerts);
    _elements.emplace_back(element);
    return element;
}

void ContainerPage::InitializePage() {
    if (!_subscribed)
        if (auto storages = Storages()) {
            _resources = storages->SubscribeResourceUpdatedEvent(
                StorageName(), [this](ResourceType, int, int, const std::string&) { RefreshContent(false); });
            _subscribed = true;
        }
    RefreshContent(true);
    _wasInitialized = true;
}

void ContainerPage::RefreshContent(bool reset) {
    if (reset) _chosenTypes.clear();
    auto storages = Storages();
    if (!storages) return;
    std::size_t used = 0;
    for (ResourceType type : app::EnumUtils::GetValues<ResourceType>()) {
        if (type == ResourceType::None || type == ResourceType::Money) continue;
        const int amount = storages->GetResource(StorageName(), type);
        if (amount < 1) continue;
        InventoryElement* element = used < _elements.size() ? _elements[used].Get() : CreateCell();
        if (element) element->UpdateElement(false, InventoryElement::ClickAction::Select, type, amount, this);
        ++used;
    }
    for (std::size_t i = used; i < _elements.size(); ++i)
        if (_elements[i])
            _elements[i]->UpdateElement(true, InventoryElement::ClickAction::None, ResourceType::None, 0,
                                        nullptr);
    RedrawPicks();
}

void ContainerPage::RedrawPicks() {
    for (const Ref<InventoryElement>& element : _elements)
        if (element)
            element->SetIsChosen(element->ResourceType() != ResourceType::None &&
                                 std::find(_chosenTypes.begin(), _chosenTypes.end(),
                                           element->ResourceType()) != _chosenTypes.end());
}

int ContainerPage::GetChosenelementsAmount() {
    auto storages = Storages();
    if (!storages) return 0;
    int amount = 0;
    for (const Ref<InventoryElement>& element : _elements)
        if (element && element->IsChosen())
            amount += storages->GetResource(StorageName(), element->ResourceType());
    return amount;
}

bool ContainerPage::ElementCanBeChosen(ResourceType type) {
    auto storages = Storages();
    if (!storages) return false;
    const std::string target = StorageNameToMove();
    const long long free =
        static_cast<long long>(storages->GetResourcesLimit(target)) - storages->GetResourcesTotal(target);
    return free >=
           static_cast<long long>(GetChosenelementsAmount()) + storages->GetResource(StorageName(), type);
}

void ContainerPage::ElementWasChosen(ResourceType type, bool chosen) {
    auto found = std::find(_chosenTypes.begin(), _chosenTypes.end(), type);
    if (chosen && found == _chosenTypes.end()) _chosenTypes.push_back(type);
    if (!chosen && found != _chosenTypes.end()) _chosenTypes.erase(found);
    RedrawPicks();
}

void ContainerPage::OnMoveButtonClicked() {
    if (!gameObject()->ActiveInHierarchy()) return;
    auto storages = Storages();
    if (!storages) return;
    bool moved = false;
    for (auto it = _elements.rbegin(); it != _elements.rend(); ++it) {
        InventoryElement* element = it->Get();
        if (!element || !element->IsChosen()) continue;
        const ResourceType type = element->ResourceType();
        const int amount = storages->GetResource(StorageName(), type);
        storages->AddResource(StorageNameToMove(), type, amount, MovePlacement, true);
        storages->RemoveResource(StorageName(), type, amount, MovePlacement);
        moved = true;
    }
    if (moved) {
        Ref<ContainerPage> self(this);
        auto refresh = Tweening::CreateSequence();
        refresh.SetId(this).SetUpdate(true).AppendInterval(kRefreshDelay).AppendCallback([self] {
            if (self) self->RefreshContent(true);
        });
        return;
    }
    ShowToast(_alerts, SelectToMoveKey, kMessageDuration);
}

// ---- screen ----

void ContainerScreen::SetParts(std::vector<ContainerTab*> tabs, std::vector<ContainerPage*> pages) {
    _connections.clear();
    _tabButtons.clear();
    for (auto* tab : tabs) _tabButtons.emplace_back(tab);
    _pages.clear();
    for (auto* page : pages) _pages.emplace_back(page);
    Wire();
}

void ContainerScreen::Awake() {
    UIScreen::Awake();
    Wire();
}

void ContainerScreen::Wire() {
    if (_closeButton) _connections.push_back(_closeButton->onClick.Connect([this] { Close(); }));
    if (_touchBlocker)
        _connections.push_back(_touchBlocker->onClick.Connect([this] {
            if (_touchBlocker) _touchBlocker->SetInteractable(false);
            Close();
        }));
    for (const Ref<ContainerTab>& tab : _tabButtons)
        if (tab)
            _connections.push_back(
                tab->TabWasPressed.Connect([this](ContainerPageType type) { TabButton(type); }));
}

void ContainerScreen::OnLoaded(ui::NoValue parameters) {
    UIScreen::OnLoaded(parameters);
    SetInteractable(false);
    for (const Ref<ContainerPage>& page : _pages)
        if (page) page->gameObject()->SetActive(true);
    TabButton(ContainerPageType::Inventory);

    Transform& root = _rootCanvas ? _rootCanvas->GetTransform() : GetTransform();
    auto sequence = PopIn(this, root, _rootCanvas.Get(), kAnimationTime);
    Ref<ContainerScreen> self(this);
    sequence.AppendCallback([self] {
        if (self && !self->_closing) self->SetInteractable(true);
    });
}

void ContainerScreen::TabButton(ContainerPageType type) {
    SetContainerPageType(type);
    for (const Ref<ContainerTab>& tab : _tabButtons)
        if (tab) tab->SetActive(tab->Type() == type);
}

void ContainerScreen::SetContainerPageType(ContainerPageType type) {
    if (type == _containerPageType) return;
    _containerPageType = type;
    for (const Ref<ContainerPage>& page : _pages) {
        if (!page) continue;
        const bool shown = page->ContainerType() == type;
        page->gameObject()->SetActive(shown);
        if (shown) page->InitializePage();
    }
    const auto* keys = storage::LocalizationDynamicKeys::Instance();
    if (_moveButtonTextModule && keys) {
        if (type == ContainerPageType::Inventory) _moveButtonTextModule->SetKey(keys->MoveToContainerKey());
        if (type == ContainerPageType::Container) _moveButtonTextModule->SetKey(keys->MoveToInventroyKey());
    }
}

ContainerPage* ContainerScreen::PageOf(ContainerPageType type) const {
    for (const Ref<ContainerPage>& page : _pages)
        if (page && page->ContainerType() == type) return page.Get();
    return nullptr;
}

void ContainerScreen::Close(ui::NoValue result) {
    if (_closing) return;
    _closing = true;
    SetInteractable(false);
    Tweening::Kill(this);
    Transform& root = _rootCanvas ? _rootCanvas->GetTransform() : GetTransform();
    auto sequence = PopOut(this, root, _rootCanvas.Get(), kAnimationTime);
    Ref<ContainerScreen> self(this);
    sequence.AppendCallback([self, result] {
        if (self) self->UIScreen::Close(result);
    });
}

void ContainerScreen::OnDestroy() {
    _connections.clear();
    Tweening::Kill(this);
    UIScreen::OnDestroy();
}

void ContainerScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    itemops::CloseOrHold(args, Interactable(), [this] { Close(); });
}

// ---- opener ----

bool ContainerScreenOpener::IsOpen() const {
    return *_opening || ui::UIScreenLayout::FindScreen<ContainerScreen>() != nullptr;
}

void ContainerScreenOpener::Open(std::function<void()> closed) {
    *_opening = true;
    ContainerScreen::Show(
        [opening = _opening, closed = std::move(closed)](ui::NoValue) {
            *opening = false;
            if (closed) closed();
        },
        false, {}, [opening = _opening](ContainerScreen&) { *opening = false; });
}

void ContainerScreenOpener::Close() {
    if (ContainerScreen* screen = ui::UIScreenLayout::FindScreen<ContainerScreen>()) screen->Close();
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::ContainerTab, "ContainerTab");
WF_COMPONENT(wf::screens::ContainerPage, "ContainerPage");
WF_COMPONENT(wf::screens::ContainerScreen, "ContainerScreen");
