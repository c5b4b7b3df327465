/*
 * Fills the offers page with a card per available bundle and sells each bundle for a store
 * payment, a rewarded video or a ticket. The page creates the cards and passes on the controller's
 * purchase and daily reset events; a card builds its rewards once and re-reads its purchase count
 * on every refresh. A press on the card is forwarded to the payment button on show, and that
 * button's result comes back to the card, which tracks it and asks the controller to give the
 * bundle. The reward products built at the start are the ones handed over then.
 */
#include "events/GameEventScreenOffersPage.h"

#include "engine/core/Format.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/ui/Layout.h"
#include "events/GameEventsController.h"

namespace wf::events {

using settings::RewardType;
using store::BundleItemElements;

namespace {

bool ShowsInHierarchy(const Component* component) {
    return component && component->GetGameObject().ActiveInHierarchy();
}

}  // namespace

void GameEventStoreBundle::Awake() {
    if (_button) _button->AddOnClick([this] { OnBundleClick(); });
}

void GameEventStoreBundle::OnDestroy() {
    if (_iapButton) {
        // A zero ID means no subscription was made, as for a bundle without a store product.
        // Clearing both IDs afterwards keeps them from being used twice.
        if (_iapState) _iapButton->StateChanged.Unsubscribe(_iapState);
        if (_iapCompleted) _iapButton->PurchaseCompleted.Unsubscribe(_iapCompleted);
    }
    _iapState = _iapCompleted = 0;
    _adCompleted.Disconnect();
}

void GameEventStoreBundle::Initialize(const settings::GameEventBundleSettings& bundleSettings,
                                      GameEventsController& controller) {
    _bundleSettings = bundleSettings;
    _gameEventsController = &controller;
    // Rewards are built first, so _items is filled before either payment button is wired to give
    // them.
    for (const settings::GameEventProductReward& reward : bundleSettings.Rewards()) AddReward(reward);
    if (!bundleSettings.Iap().empty() && _iapButton) {
        _iapButton->GetGameObject().SetActive(true);
        _iapButton->SetProductId(bundleSettings.Iap());
        _iapState = _iapButton->StateChanged.Subscribe(
            [this](store::PurchaseProductButtonModule&, store::PurchaseProductButtonModule::State state) {
                OnIapStateChanged(state);
            });
        _iapCompleted = _iapButton->PurchaseCompleted.Subscribe(
            [this](store::PurchaseProductButtonModule&, const store::PurchaseProductResult& result) {
                OnIapCompleted(result.IsSucceeded());
            });
    }
    if (bundleSettings.AvailableForVideo() && _adButton) {
        // The placements and the completion handler are in place before the button is initialised.
        _adButton->SetAdsPlacement(kAdsPlacement);
        _adButton->SetTicketPlacement(kTicketPlacement);
        _adCompleted = _adButton->TicketAdUseCompleted.Connect(
            [this](bool isTicket, bool isWatched) { OnTicketAdUseCompleted(isTicket, isWatched); });
        _adButton->Initialize({}, {});
    }
    if (_discountBadge) _discountBadge->GetGameObject().SetActive(bundleSettings.IsDiscountAvailable());
    if (_discountValue) {
        const int discount = bundleSettings.DiscountValue();
        _discountValue->SetFormatter(
            [discount](services::CultureRef, const std::string& text) { return Format(text, discount); });
    }
    UpdateState();
}

// Adds one reward twice over: as a product in _items, which the purchase gives, and as a line on
// the card. Outfits show no amount; bags and resources do. A resource of type None, or a reward of
// another type, is skipped without a log and so is not part of what the card gives.
void GameEventStoreBundle::AddReward(const settings::GameEventProductReward& reward) {
    store::StoreScreenBundleItem::Config config;
    switch (reward.RewardType()) {
        case RewardType::Outfit:
            config.ViewElements =
                BundleItemElements::Default | BundleItemElements::Outline | BundleItemElements::IconOutline;
            break;
        case RewardType::Bag:
        case RewardType::Resource:
            if (reward.RewardType() == RewardType::Resource &&
                reward.Resource() == settings::ResourceType::None)
                return;
            config.ViewElements =
                BundleItemElements::Default | BundleItemElements::Amount | BundleItemElements::Outline;
            config.Amount = reward.Amount();
            break;
        default:
            return;
    }
    std::shared_ptr<screens::IProduct> product =
        _gameEventsController->TryGetProductFromReward(reward, false);
    if (!product) {
        Debug::LogError("Event bundle '" + _bundleSettings.ID() + "': no product for the reward '" +
                        reward.ID() + "'.");
        return;
    }
    // The product is stored before the template check, so a card without a line template still
    // gives the reward when bought.
    _items.push_back(std::move(product));
    if (!_rewardTemplate) return;
    const std::string icon = _gameEventsController->GetRewardIcon(reward);
    if (!icon.empty()) config.Icon = Sprite::Named(icon);
    config.Color1 = config.Color2 = _rewardColor;
    Transform* root = _rewardsRoot ? &_rewardsRoot->GetTransform() : &GetTransform();
    store::StoreScreenBundleItem* line = Instantiate(_rewardTemplate.Get(), root);
    line->GetGameObject().SetActive(true);
    line->Initialize(config);
}

// Chooses between three states. A negative limit means unlimited: no counter and no timer, only
// the payment buttons. With a limit of 3 and one purchase the counter shows 2; at 3 purchases the
// counter and both buttons give way to the timer icon. A limit of 0 is reached at once, as 0
// purchases already meet it.
void GameEventStoreBundle::UpdateState() {
    const int limit = _bundleSettings.PurchasesCount();
    auto show = [](Component* component, bool shown) {
        if (component) component->GetGameObject().SetActive(shown);
    };
    if (limit >= 0 && _gameEventsController) {
        const storage::GameEventBundleData* today =
            _gameEventsController->GetActiveEventDynamicBundleData(_bundleSettings.ID());
        // No record for the bundle counts as no purchases.
        const int bought = today ? today->PurchasesCount : 0;
        if (bought >= limit) {
            show(_counter.Get(), false);
            show(_adButton.Get(), false);
            show(_iapButton.Get(), false);
            show(_timerIcon.Get(), true);
            return;
        }
        ShowPaymentButtons();
        _counterValue = limit - bought;
        show(_counter.Get(), true);
        if (_counter) {
            const int left = _counterValue;
            _counter->SetFormatter(
                [left](services::CultureRef, const std::string& text) { return Format(text, left); });
        }
        show(_timerIcon.Get(), false);
        return;
    }
    show(_counter.Get(), false);
    show(_timerIcon.Get(), false);
    ShowPaymentButtons();
}

void GameEventStoreBundle::ShowPaymentButtons() {
    const bool iap = !_bundleSettings.Iap().empty();
    // The buttons are switched before the badge is checked. After an earlier call the badge sits
    // under one of them, and while that button is hidden the badge isn't active in the hierarchy,
    // so checking first would skip it.
    if (_iapButton) _iapButton->GetGameObject().SetActive(iap);
    if (_adButton) _adButton->GetGameObject().SetActive(_bundleSettings.AvailableForVideo());
    if (!ShowsInHierarchy(_discountBadge.Get())) return;
    // A bundle with both ways to pay carries the badge on the store button.
    Component* holder =
        iap ? static_cast<Component*>(_iapButton.Get()) : static_cast<Component*>(_adButton.Get());
    if (holder) _discountBadge->GetTransform().SetParent(&holder->GetTransform(), true);
}

// Tests the badge's own active flag rather than the hierarchy, so a badge under a hidden payment
// button still reports that button.
const Component* GameEventStoreBundle::DiscountHolder() const {
    if (!_discountBadge || !_discountBadge->GetGameObject().ActiveSelf()) return nullptr;
    Transform* parent = _discountBadge->GetTransform().Parent();
    if (!parent) return nullptr;
    if (_iapButton && parent == &_iapButton->GetTransform()) return _iapButton.Get();
    if (_adButton && parent == &_adButton->GetTransform()) return _adButton.Get();
    return nullptr;
}

// Lets the whole card act as its payment button. The store button comes first, then the rewarded
// video, then the ticket, and at most one is invoked per press.
void GameEventStoreBundle::OnBundleClick() {
    if (ShowsInHierarchy(_iapButton.Get())) {
        if (ui::NimboButton* button = _iapButton->Button()) button->onClick.Invoke();
        return;
    }
    if (!_adButton) return;
    if (ui::RewardedVideoButtonModule* video = _adButton->RewardedButton(); ShowsInHierarchy(video)) {
        if (ui::NimboButton* button = video->Button()) button->onClick.Invoke();
        return;
    }
    if (ui::NimboButton* ticket = _adButton->TicketButton(); ShowsInHierarchy(ticket))
        ticket->onClick.Invoke();
}

void GameEventStoreBundle::OnIapStateChanged(store::PurchaseProductButtonModule::State state) {
    // The bundle is recorded as soon as the purchase starts, so the record exists before any
    // result arrives; OnIapCompleted asks for its removal whether the payment succeeded or failed.
    if (state == store::PurchaseProductButtonModule::State::Purchasing && _gameEventsController)
        _gameEventsController->AddPurchaseBundleInfo(_bundleSettings);
}

void GameEventStoreBundle::OnIapCompleted(bool succeeded) {
    if (!_gameEventsController) return;
    _gameEventsController->TrackBundlePurchase(_bundleSettings.ID(), "iap", 0, succeeded);
    // A paid bundle is owed until it was given: the payment is handed over before the pending record is
    // let go, and the controller keeps a paid record until its reveal has closed.
    if (succeeded) _gameEventsController->TryPurchaseBundle(_bundleSettings, _items);
    _gameEventsController->RemovePurchaseBundleInfo(_bundleSettings.Iap());
}

void GameEventStoreBundle::OnTicketAdUseCompleted(bool isTicket, bool isWatched) {
    if (!_gameEventsController) return;
    // An unfinished ad is tracked too, with isWatched false, but only a completed one gives the
    // bundle. The amount tracked is 1 for a ticket and 0 for an ad.
    _gameEventsController->TrackBundlePurchase(_bundleSettings.ID(), isTicket ? "ticket" : "ads",
                                               isTicket ? 1 : 0, isWatched);
    if (isWatched) _gameEventsController->TryPurchaseBundle(_bundleSettings, _items);
}

// ---- the page ----

void GameEventScreenOffersPage::Initialize(GameEventsController& controller) {
    _gameEventsController = &controller;
    _bundlePurchased = controller.EventBundlePurchased.Connect(
        [this](GameEventsController& events, const std::string& bundleId) {
            // Finds the card by bundle ID. A repeatable bundle has its counter refreshed, while a
            // one-time bundle loses its card once the controller no longer offers it. Erasing
            // invalidates the iterator, so the loop must return right after it.
            for (auto it = _bundles.begin(); it != _bundles.end(); ++it) {
                if (it->first != bundleId) continue;
                GameEventStoreBundle* card = it->second;
                if (!card->BundleSettings().OneTime()) {
                    card->UpdateState();
                } else if (!events.IsActiveEventBundleAvailable(bundleId)) {
                    GameObject::Destroy(&card->GetGameObject());
                    _bundles.erase(it);
                }
                return;
            }
        });
    _perDayReset = controller.EventPerDayDataReset.Connect([this](GameEventsController&) {
        // The reset changes the purchase data behind the cards, so each one reads it again; a card
        // showing its timer icon can then offer its buttons once more.
        for (auto& [id, card] : _bundles) card->UpdateState();
    });
    const std::vector<settings::GameEventBundleSettings> bundles = controller.GetActiveEventBundles();
    if (_scroll && _viewport && _bundleTemplate && _bundlesRoot) {
        const float n = static_cast<float>(bundles.size());
        const auto* element = _bundleTemplate->GetGameObject().GetComponent<LayoutElement>();
        const auto* group = _bundlesRoot->GetGameObject().GetComponent<VerticalLayoutGroup>();
        const float h = element ? element->PreferredHeight() : 0;
        const float s = group ? group->Spacing() : 0;
        // Scrolling is on only when the cards need more height than the viewport has, with one
        // unit of tolerance. Three cards of 200 with spacing 10 come to 630, less 1: a viewport of
        // 600 scrolls, one of 640 does not. Without the layout components, height and spacing
        // count as 0 and scrolling stays off.
        _scroll->SetVertical(_viewport->GetRect().height < h * n + s * n - 1);
    }
    if (!_bundleTemplate) {
        Debug::LogError("GameEventScreenOffersPage: no bundle card template; the offers page stays empty.");
        return;
    }
    Transform* root = _bundlesRoot ? &_bundlesRoot->GetTransform() : &GetTransform();
    for (const settings::GameEventBundleSettings& bundle : bundles) {
        // Bundles that can't be bought now, such as a one-time bundle already used up, get no
        // card.
        if (!controller.IsActiveEventBundleAvailable(bundle.ID())) continue;
        GameEventStoreBundle* card = Instantiate(_bundleTemplate.Get(), root);
        card->GetGameObject().SetName("EventBundleCard_" + bundle.ID());
        card->GetGameObject().SetActive(true);
        card->Initialize(bundle, controller);
        _bundles.emplace_back(bundle.ID(), card);
    }
    // Lays out the new cards at once instead of leaving them to a later layout pass.
    if (_bundlesRoot) LayoutRebuilder::ForceRebuildLayoutImmediate(*_bundlesRoot);
}

void GameEventScreenOffersPage::OnDestroy() {
    _bundlePurchased.Disconnect();
    _perDayReset.Disconnect();
}

}  // namespace wf::events

WF_COMPONENT(wf::events::GameEventStoreBundle, "GameEventStoreBundle");
WF_COMPONENT(wf::events::GameEventScreenOffersPage, "GameEventScreenOffersPage");
