/*
 * Sells animal factories and their capacity levels on a screen that opens while the hero stands in
 * a trigger volume. Loading the screen clones a template row for each factory descriptor whose
 * upgrade type has one, then animates the panel in. A row keeps no copy of ownership or level: it
 * reads both from the save groups, so a change to the save shows after UpdateView. Resource
 * payments go straight to OnPaid, store payments pass the receipt check first, and OnPaid then has
 * the other rows refresh too. Closing runs once, guarded by _closing, and reaches the base
 * screen's Close after the panel animation.
 */
#include "progression/farmhouse/FarmHouse.h"

#include <map>
#include <utility>

#include "engine/core/Format.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/tween/Tweening.h"
#include "progression/PanelTweens.h"
#include "progression/ProgressionRules.h"
#include "screens/itemops/ItemOpsCommon.h"
#include "services/analytics/AnalyticsHelper.h"
#include "settings/GameSettings.h"
#include "settings/NotEnough.h"
#include "settings/ProductsSettings.h"
#include "settings/UpgradeSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveTradePortMembers.h"
#include "store/purchase/IapTypes.h"
#include "store/vip/SubscriptionHandler.h"
#include "store/vip/VipScreens.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::progression {

namespace {

constexpr float kOpenTime = 0.2f;
constexpr float kShadeAlpha = 0.8f;
constexpr int kDefaultUnlockGold = 1000;

// Text formatters may be handed an empty culture; the invariant one stands in, so formatting has a
// culture to work with.
const CultureInfo& Culture(services::CultureRef culture) {
    return culture ? *culture : CultureInfo::Invariant();
}

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Levels are stored per receiver id and upgrade type. The pointer belongs to the save and is
// looked up anew on each call rather than kept; it is null when the save group is unavailable, so
// callers must test it.
storage::UpgradeLevelContainer* LevelContainer(const settings::DedicatedFactoryDescriptor& descriptor) {
    auto port = storage::SaveGroup<storage::SaveTradePortMembers>();
    return port ? &port->GetDedicatedUpgradeLevelContainer(descriptor.RecieverId(), descriptor.UpgradeType())
                : nullptr;
}

// No subscription handler counts as no subscription, which leaves VIP factories on the VIP store
// offer.
bool HasSubscription() {
    store::SubscriptionHandler* handler = store::SubscriptionHandler::Instance();
    return handler && handler->HasAnySubscription();
}

}  // namespace

// A price with several entries charges the first one alone. A null list and an empty list are
// treated alike.
settings::ResourceSet FarmFactoryUnlockPrice(const std::vector<settings::ResourceSet>* productPrice) {
    if (productPrice && !productPrice->empty()) return productPrice->front();
    return settings::ResourceSet(settings::ResourceType::Gold, kDefaultUnlockGold);
}

// The order of the tests matters: the optional and then the product pointer are checked before
// either is dereferenced.
bool IsVerifiedPurchase(const store::PurchaseProductResult& result) {
    // A purchase the platform handed the service carries the product with its signed receipt; a result
    // that only says "succeeded" (an already-owned answer, a simulated one) does not.
    return result.IsSucceeded() && result.PurchaseData.has_value() && result.PurchaseData->purchasedProduct &&
           result.PurchaseData->purchasedProduct->HasReceipt();
}

// ---- tab ----

void FarmHouseTabButton::Awake() {
    if (_button)
        _click = _button->onClick.Connect([this] {
            // Listeners run first: the screen's TabButton switches the whole tab group. The call
            // after it leaves this tab active even when nobody is connected.
            TabWasPressed.Invoke(*this);
            ActiveState(true);
        });
    _startParent.Reset(GetTransform().Parent());
    // The badge starts invisible in two ways, zero alpha and zero scale, so showing it means
    // restoring both.
    if (_canvasBadge) {
        _canvasBadge->SetAlpha(0);
        _canvasBadge->GetTransform().SetLocalScale(Vector3(0, 0, 0));
    }
}

void FarmHouseTabButton::ActiveState(bool active) {
    if (_back) _back->SetColor(active ? _activeBackColor : _backColor);
    if (_lightBack) _lightBack->SetColor(active ? _activeLightBackColor : _lightBackColor);
    Vector3 position = GetTransform().LocalPosition();
    // The active tab sits at height 0 and an inactive one at _startHeight, by default 12 units
    // lower. Only y is replaced, so the tab keeps its place along the bar.
    position.y = active ? 0.0f : _startHeight;
    GetTransform().SetLocalPosition(position);
    SetShown(_parentActive, active);
}

// ---- row ----

void FarmHouseUpgradeView::Awake() {
    // The unlock and upgrade buttons share both handlers. OnPaid tells the two payments apart by
    // whether the factory is already owned, not by which button fired.
    auto paid = [this] { OnPaid(); };
    auto short_ = [this](settings::ResourceType type, int amount) { OnNotEnough(type, amount); };
    for (ui::ResourceButtonModule* button : {_priceButtonModule.Get(), _upgradeButtonModule.Get()}) {
        if (!button) continue;
        _connections.push_back(button->SuccessPurchase.Connect(paid));
        _connections.push_back(button->NotEnough.Connect(short_));
    }
    // A store result goes to OnStorePurchase, not to the shared paid handler, because it may
    // report a failure or lack a receipt.
    if (_iapButtonModule)
        _connections.push_back(_iapButtonModule->PurchaseComplete.Connect(
            [this](const store::PurchaseProductResult& result) { OnStorePurchase(result); }));
    if (_vipButton)
        _connections.push_back(
            _vipButton->onClick.Connect([] { store::VipStoreScreen::Show(store::VipStoreParameters{}); }));
}

// The unlocked flag drives just the lock overlay. Whether the row offers buying or upgrading is
// worked out from the save in UpdateView, which runs last because it needs the descriptor, price
// and formatters set here.
void FarmHouseUpgradeView::Initialize(const settings::DedicatedFactoryDescriptor& descriptor, bool unlocked) {
    SetShown(_lockLayout, !unlocked);
    _factoryDescriptor = descriptor;
    const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    _upgradeDescriptor = gameSettings ? &const_cast<settings::GameSettings*>(gameSettings)
                                             ->GetUpgradeDescriptor(descriptor.UpgradeType(), "")
                                      : nullptr;
    _price = FarmFactoryUnlockPrice(
        gameSettings ? gameSettings->ProductsSettings().GetProductPrice(descriptor.ProductId(), true)
                     : nullptr);
    if (_nameText) _nameText->SetKey(descriptor.NameKey(), true);
    // The formatters outlive this call inside the text modules, so they hold a Ref and test it
    // instead of capturing a bare this.
    Ref<FarmHouseUpgradeView> self(this);
    if (_levelText)
        _levelText->SetFormatter([self](services::CultureRef culture, const std::string& text) {
            // Level indexes start at 0 while shown levels start at 1: index 0 reads as level 1,
            // index 3 as level 4.
            return FormatOrRaw(Culture(culture), text, "Farm factory level",
                               {Format(CultureInfo::Invariant(), "{0}", self ? self->LevelIndex() + 1 : 1)});
        });
    if (_upgradeDescriptionText)
        _upgradeDescriptionText->SetFormatter([self](services::CultureRef culture, const std::string& text) {
            if (!self || !self->_upgradeDescriptor) return text;
            // GetValue takes the level counted from 1, so index 0 yields the values of levels 1
            // and 2: what the factory has now and what the next upgrade gives.
            const int index = self->LevelIndex();
            return UpgradeDescription(Culture(culture), text, self->_upgradeDescriptor->GetValue(index + 1),
                                      self->_upgradeDescriptor->GetValue(index + 2));
        });
    if (_icon && gameSettings)
        if (const std::string* icon = gameSettings->GetDedicatedFactoryIcon(descriptor.RecieverId()))
            _icon->SetSprite(Sprite::Named(*icon));
    // VIP rows follow subscription changes while the screen is open. The flag keeps a repeated
    // Initialize from connecting again.
    if (descriptor.IsVip() && !_subscribed)
        if (store::SubscriptionHandler* handler = store::SubscriptionHandler::Instance()) {
            _subscribed = true;
            _subscription = handler->SubscriptionStateChanged.Connect(
                [this](store::SubscriptionHandler&, bool) { UpdateView(); });
        }
    UpdateView();
}

// Without a save container the row reads as index 0, the first level.
int FarmHouseUpgradeView::LevelIndex() const {
    storage::UpgradeLevelContainer* container = LevelContainer(_factoryDescriptor);
    return container ? container->LevelIndex() : 0;
}

// Ownership is recorded under the receiver id, not the product id, so OnPaid must check the same
// key after buying.
bool FarmHouseUpgradeView::IsPurchased() const {
    auto products = storage::SaveGroup<storage::SaveProductMembers>();
    return products && products->IsProductPurchased(_factoryDescriptor.RecieverId());
}

// The order of the tests sets the priority. A missing subscription comes first, so an owned VIP
// factory still shows the VIP offer instead of its upgrade button; ownership comes next, so a
// bought store product is not offered again.
void FarmHouseUpgradeView::UpdateView() {
    if (_factoryDescriptor.IsVip() && !HasSubscription())
        SetState(State::VIP);
    else if (IsPurchased())
        SetState(State::Upgrade);
    else if (_factoryDescriptor.IsIAP())
        SetState(State::BuyIAP);
    else
        SetState(State::Buy);
    if (_upgradeDescriptor && _upgradeButtonModule) {
        // The price asked is that of the next level, counted from 1: at index 0 the factory is at
        // level 1 and GetPrice(2) is charged. A price of type None or with no positive count is
        // not passed on, and the button keeps its earlier setup.
        const settings::ResourceSet next = _upgradeDescriptor->GetPrice(LevelIndex() + 2);
        if (next.Type() != settings::ResourceType::None && next.Count() > 0)
            _upgradeButtonModule->Initialize(next.Type(), next.Count(), kPlacement);
    }
    if (_priceButtonModule) _priceButtonModule->Initialize(_price.Type(), _price.Count(), kPlacement);
    // Both formatters read the level from the save when they run, so the texts are refreshed after
    // each payment.
    if (_upgradeDescriptionText) _upgradeDescriptionText->UpdateView(true);
    if (_levelText) _levelText->UpdateView(true);
    if (_priceButtonModule) _priceButtonModule->UpdateView();
    if (_upgradeButtonModule) _upgradeButtonModule->UpdateView();
}

// Everything a state can show is first hidden and every colour set to its default; the switch then
// turns on what the state needs. A new layout or button must join the reset part, or it would stay
// visible after a state change.
void FarmHouseUpgradeView::SetState(State state) {
    _state = state;
    SetShown(_buyLayout, false);
    if (_priceButtonModule) _priceButtonModule->gameObject()->SetActive(false);
    if (_iapButtonModule) _iapButtonModule->gameObject()->SetActive(false);
    SetShown(_upgradeLayout, false);
    SetShown(_vipLayout, false);
    if (_rectGraphic) _rectGraphic->SetColor(_disabledRectColor);
    if (_outlineGraphic) _outlineGraphic->SetColor(_defaultOutlineColor);
    if (_icon) _icon->SetColor(Color::white);
    switch (state) {
        case State::Buy:
            if (_icon) _icon->SetColor(Color(1, 1, 1, 0.5f));
            // Buy and BuyIAP share this layout, which is why the two buttons are also switched one
            // by one.
            SetShown(_buyLayout, true);
            if (_priceButtonModule) _priceButtonModule->gameObject()->SetActive(true);
            break;
        case State::Upgrade:
            if (_rectGraphic) _rectGraphic->SetColor(_activeRectColor);
            SetShown(_upgradeLayout, true);
            break;
        case State::VIP:
            if (_rectGraphic) _rectGraphic->SetColor(_vipRectColor);
            SetShown(_vipLayout, true);
            if (_outlineGraphic) _outlineGraphic->SetColor(_vipOutlineColor);
            break;
        case State::BuyIAP:
            if (_icon) _icon->SetColor(Color(1, 1, 1, 0.5f));
            SetShown(_buyLayout, true);
            if (_iapButtonModule) {
                // The product id is set before the button is activated, so it never appears with
                // the id of nothing or of an earlier descriptor.
                _iapButtonModule->SetProductId(_factoryDescriptor.IapProductId());
                _iapButtonModule->gameObject()->SetActive(true);
            }
            break;
    }
}

void FarmHouseUpgradeView::OnStorePurchase(const store::PurchaseProductResult& result) {
    if (!IsVerifiedPurchase(result)) {
        Debug::Log("The farm house's store purchase of \"" + result.ProductId +
                   "\" has no verified receipt: the factory stays locked.");
        return;
    }
    OnPaid();
}

// Runs after the payment has gone through, so it takes nothing from the player. Ownership is read
// before any change: an owned factory gains a level, any other is unlocked, and one payment never
// does both.
void FarmHouseUpgradeView::OnPaid() {
    if (IsPurchased()) {
        if (storage::UpgradeLevelContainer* container = LevelContainer(_factoryDescriptor)) {
            // The index is stored first and then read back for analytics: from index 0 it becomes
            // 1, and level 2 is reported.
            container->SetLevelIndex(container->LevelIndex() + 1);
            services::AnalyticsHelper::TrackFarmAnimalUpgrade(_factoryDescriptor.ProductId(),
                                                              container->LevelIndex() + 1,
                                                              _factoryDescriptor.UpgradeType());
        }
    } else if (auto products = storage::SaveGroup<storage::SaveProductMembers>()) {
        products->ForcePurchaseProduct(_factoryDescriptor.ProductId(), _factoryDescriptor.RecieverId(), true);
        // A product without a price descriptor (the 1000 Gold case) is not bought by the forced purchase:
        // the player has paid, so the factory is theirs all the same.
        if (!products->IsProductPurchased(_factoryDescriptor.RecieverId()))
            products->PurchaseProduct(_factoryDescriptor.RecieverId(), true);
    }
    // This row refreshes itself before the event, as the screen's handler skips the source and
    // updates the other rows.
    UpdateView();
    OnSomethingPurchased.Invoke(*this);
}

void FarmHouseUpgradeView::OnNotEnough(settings::ResourceType type, int amount) {
    Ref<FarmHouseUpgradeView> self(this);
    // The answer may come after the row is gone, hence the Ref. A request to close goes out
    // through CloseScreen, since the row does not know its screen.
    settings::NotEnough::Something(type, amount, kNotEnoughSource, [self](bool needToClose) {
        if (needToClose && self) self->CloseScreen.Invoke();
    });
}

void FarmHouseUpgradeView::OnDestroy() {
    // The handlers capture a bare this, so the connections have to go before the row does.
    _connections.clear();
    _subscription = {};
}

// ---- screen ----

void FarmHouseScreen::Awake() {
    UIScreen::Awake();
    if (_closeButton) _connections.push_back(_closeButton->onClick.Connect([this] { Close(); }));
    if (_touchBlocker)
        _connections.push_back(_touchBlocker->onClick.Connect([this] {
            if (_touchBlocker) _touchBlocker->SetInteractable(false);
            Close();
        }));
    for (const Ref<FarmHouseTabButton>& tab : _tabButtons)
        if (tab)
            _connections.push_back(
                tab->TabWasPressed.Connect([this](FarmHouseTabButton& t) { TabButton(t); }));
}

void FarmHouseScreen::OnLoaded(ui::NoValue parameters) {
    UIScreen::OnLoaded(parameters);
    CreateViews();
    // CreateViews closes the screen when there are no settings; opening the panel after that would
    // work against the closing animation.
    if (_closing) return;
    if (!_tabButtons.empty() && _tabButtons.front()) TabButton(*_tabButtons.front());
    // Input stays off during the 0.2 second opening and returns in the completion callback, unless
    // a close has begun meanwhile.
    EnableInteraction(false);
    PreparePanel(_shade.Get(), _canvasGroup.Get());
    if (_canvasGroup) _canvasGroup->GetTransform().SetLocalScale(Vector3(0.05f, 0.05f, 0.05f));
    Ref<FarmHouseScreen> self(this);
    OpenPanel(this, _shade.Get(), _canvasGroup.Get(), kShadeAlpha, kOpenTime, [self] {
        if (self && !self->_closing) self->EnableInteraction(true);
    });
}

void FarmHouseScreen::CreateViews() {
    const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    if (!gameSettings) {
        Debug::LogError("The farm house has no settings: it closes.");
        Close();
        return;
    }
    // One answer per upgrade type, taken from the first descriptor of that type in settings order
    // and passed to all its rows. If the first honey factory is not owned, later honey rows get
    // the lock overlay too, whatever their own state.
    std::map<settings::UpgradeType, bool> unlocked;
    auto products = storage::SaveGroup<storage::SaveProductMembers>();
    for (const settings::DedicatedFactoryDescriptor& descriptor : gameSettings->DedicatedFactories()) {
        auto known = unlocked.find(descriptor.UpgradeType());
        if (known == unlocked.end())
            known = unlocked
                        .emplace(descriptor.UpgradeType(),
                                 products && products->IsProductPurchased(descriptor.RecieverId()))
                        .first;
        FarmHouseUpgradeView* original = nullptr;
        switch (descriptor.UpgradeType()) {
            case settings::UpgradeType::MilkFactoryCapacity:
                original = _cowTemplate.Get();
                break;
            case settings::UpgradeType::HoneyFactoryCapacity:
                original = _beeTemplate.Get();
                break;
            case settings::UpgradeType::EnergyFactoryCapacity:
                original = _fluffyTemplate.Get();
                break;
            default:
                break;
        }
        // Upgrade types without a template, or with an unassigned one, get no row.
        if (!original) continue;
        // The clone goes under the template's own parent, so each kind of factory lands in its own
        // part of the layout.
        FarmHouseUpgradeView* row = Instantiate(original, original->GetTransform().Parent());
        // A template may itself be inactive, so the row is switched on explicitly.
        row->GetGameObject().SetActive(true);
        row->Initialize(descriptor, known->second);
        _connections.push_back(row->OnSomethingPurchased.Connect([this](FarmHouseUpgradeView& source) {
            for (const Ref<FarmHouseUpgradeView>& other : _views)
                if (other && other.Get() != &source) other->UpdateView();
        }));
        _connections.push_back(row->CloseScreen.Connect([this] { Close(); }));
        _views.emplace_back(row);
    }
    // The templates are hidden once the cloning is done, so they do not show up as extra rows.
    for (const Ref<FarmHouseUpgradeView>& original : {_cowTemplate, _fluffyTemplate, _beeTemplate})
        if (original) original->GetGameObject().SetActive(false);
}

// Comparing addresses leaves exactly the pressed tab active. The rows are not filtered here: each
// tab shows or hides its own _parentActive object.
void FarmHouseScreen::TabButton(FarmHouseTabButton& tab) {
    for (const Ref<FarmHouseTabButton>& each : _tabButtons)
        if (each) each->ActiveState(each.Get() == &tab);
}

void FarmHouseScreen::EnableInteraction(bool enable) {
    if (_canvasGroup) _canvasGroup->SetInteractable(enable);
    if (_closeButton) _closeButton->SetEnabled(enable);
    if (_touchBlocker) _touchBlocker->SetInteractable(enable);
}

void FarmHouseScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    // The canvas group's flag doubles as the sign that the screen is ready: it is off during the
    // opening and closing animations, and a missing group counts as not ready.
    screens::itemops::CloseOrHold(args, _canvasGroup && _canvasGroup->Interactable(), [this] { Close(); });
}

void FarmHouseScreen::Close(ui::NoValue result) {
    // The hero leaving the volume just after a close tap asks again: the first close goes on.
    if (_closing) return;
    // Set before anything else, so that a Close call arriving from a listener or callback further
    // down returns at once.
    _closing = true;
    EnableInteraction(false);
    if (_closeButton) _closeButton->onClick.Clear();
    // The opening tween is stopped before the closing one starts, so the two do not drive the same
    // panel at once.
    Tweening::Kill(this);
    ClosingStarted();
    Ref<FarmHouseScreen> self(this);
    ClosePanel(this, _shade.Get(), _canvasGroup.Get(), kOpenTime, [self, result] {
        // The base version is named explicitly: this class's own Close would return at the
        // _closing test and the screen would stay. The handle is checked because the screen may
        // already have been removed during the animation.
        if (self && self->ScreenHandle()) self->UIScreen::Close(result);
    });
}

void FarmHouseScreen::OnDestroy() {
    _connections.clear();
    // Tweens are killed before the base teardown, so none goes on animating a destroyed screen.
    Tweening::Kill(this);
    UIScreen::OnDestroy();
}

// ---- trigger ----

FarmHouseScreen* FarmHouseScreenTrigger::GetCurrentScreen() {
    return ui::UIScreenLayout::FindScreen<FarmHouseScreen>();
}

void FarmHouseScreenTrigger::OnBeginInteraction(economy::ResourceCollector&) {
    // Entering again while a screen is found does not open a second one.
    if (!GetCurrentScreen()) FarmHouseScreen::Show();
}

void FarmHouseScreenTrigger::OnEndInteraction(economy::ResourceCollector&) {
    if (FarmHouseScreen* screen = GetCurrentScreen()) screen->Close();
}

}  // namespace wf::progression

WF_COMPONENT(wf::progression::FarmHouseTabButton, "FarmHouseTabButton");
WF_COMPONENT(wf::progression::FarmHouseUpgradeView, "FarmHouseUpgradeView");
WF_COMPONENT(wf::progression::FarmHouseScreen, "FarmHouseScreen");
WF_COMPONENT(wf::progression::FarmHouseScreenTrigger, "FarmHouseScreenTrigger");
