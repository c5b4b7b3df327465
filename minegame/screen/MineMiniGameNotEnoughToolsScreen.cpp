/*
 * Offers two ways out of a tool shortage: exchange rows built from the tool's rates, and a pack
 * sold through the store. Build fills both when the screen loads. A row credits its own tools and
 * then tells the screen, while a bought pack is credited by the screen itself. Both ways end with
 * a flight to the mine's tool buttons and CloseScreen, which acts only once.
 */
#include "minegame/screen/MineMiniGameNotEnoughToolsScreen.h"

#include <exception>
#include <utility>

#include "engine/render/Sprite.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Log.h"
#include "mailoffers/offers/OffersServiceHelper.h"
#include "minegame/screen/MineMiniGameModal.h"
#include "minegame/screen/MineMiniGameScreen.h"
#include "services/analytics/AnalyticsHelper.h"
#include "settings/GameSettings.h"
#include "settings/NotEnough.h"
#include "settings/StoreSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"
#include "store/products/GrantableProducts.h"
#include "store/purchase/IapService.h"
#include "store/purchase/IapTypes.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::minegame {

namespace {

const std::string kPlayerStorage = "PlayerStorage";

// Without settings or an icon for the type, the image keeps the sprite it has.
void SetIcon(Image* image, settings::ResourceType type) {
    const settings::GameSettings* game = settings::GameSettings::Instance();
    if (!image || !game) return;
    if (const std::string* icon = game->GetResourceIcon(type)) image->SetSprite(Sprite::Named(*icon));
}

void Credit(storage::GameSaveData* save, settings::ResourceType type, int count) {
    // Without a save, or with a count of 0 or less, nothing is credited.
    if (!save || count <= 0) return;
    storage::SaveGroup<storage::SaveStorageMembers>(*save).AddResource(
        kPlayerStorage, type, count, MineMiniGameNotEnoughToolsScreen::PLACEMENT, true);
}

}  // namespace

// ---- the exchange row ----

void MineMiniGameToolExhcangeView::Initialize(settings::ResourceType tool,
                                              const settings::MineMiniGameExchangeRate& rate,
                                              std::shared_ptr<storage::GameSaveData> save) {
    _tool = tool;
    _save = std::move(save);
    // Type, count and save are kept in the row, because the credit happens later, when the
    // purchase or video succeeds.
    _count = rate.ReceivedResourceCount();
    SetIcon(_toolIcon.Get(), tool);
    _countText = "x" + std::to_string(_count);
    if (_toolsCountText) _toolsCountText->SetText(_countText);
    // A rate is either by reward or by price, so exactly one of the two buttons is switched on.
    _showsPrice = !rate.IsByReward();
    if (_buyButton) _buyButton->SetActive(_showsPrice);
    if (_rewardButton) _rewardButton->SetActive(!_showsPrice);
    // Clearing first keeps a second Initialize from crediting twice. It also drops outside
    // listeners, so they have to connect after this call, as Build does.
    SuccessPurchase.Clear();
    _credit = SuccessPurchase.Connect([this] { Credit(_save.get(), _tool, _count); });
    if (_ticketRewardedVideoButtonModule) _ticketRewardedVideoButtonModule->Initialize("", "");
    if (_showsPrice && _priceButtonModule)
        _priceButtonModule->Initialize(rate.Price().Type(), rate.Price().Value(),
                                       MineMiniGameNotEnoughToolsScreen::PLACEMENT);
}

void MineMiniGameToolExhcangeView::Start() {
    // Makes a repeated Start harmless: a second set of connections would raise the success event
    // twice for one purchase.
    if (_subscribed) return;
    _subscribed = true;
    if (_ticketRewardedVideoButtonModule) {
        _ticketRewardedVideoButtonModule->SetAdsPlacement(AdsPlacement);
        _ticketRewardedVideoButtonModule->SetTicketPlacement(MineMiniGameNotEnoughToolsScreen::PLACEMENT);
        _connections.push_back(
            _ticketRewardedVideoButtonModule->TicketAdUseCompleted.Connect([this](bool, bool watched) {
                // A video that was not watched gives no tools.
                if (watched) OnSuccess();
            }));
    }
    if (_priceButtonModule) {
        _connections.push_back(_priceButtonModule->SuccessPurchase.Connect([this] { OnSuccess(); }));
        _connections.push_back(
            _priceButtonModule->NotEnough.Connect([](settings::ResourceType type, int missing) {
                settings::NotEnough::Something(type, missing, MineMiniGameNotEnoughToolsScreen::PLACEMENT,
                                               nullptr);
            }));
    }
}

void MineMiniGameToolExhcangeView::OnSuccess() {
    // The price and the video meet here, so the credit and the screen's handler do not depend on
    // how the player paid.
    SuccessPurchase();
}

void MineMiniGameToolExhcangeView::OnDestroy() {
    // The handlers capture this row, so they are dropped before it goes away.
    _connections.clear();
    Component::OnDestroy();
}

// ---- the screen ----

void MineMiniGameNotEnoughToolsScreen::Show(settings::ResourceType tool) {
    // A failure to show the screen is logged and not passed on, so it does not break off the
    // caller's work.
    try {
        UIScreen::Show(Parameters{tool});
    } catch (const std::exception& e) {
        Debug::LogError(std::string("The mine's tool shortage screen cannot be shown: ") + e.what());
    }
}

void MineMiniGameNotEnoughToolsScreen::Awake() {
    if (_closeButton) _closeButton->AddOnClick([this] { CloseScreen(); });
}

void MineMiniGameNotEnoughToolsScreen::OnLoaded(Parameters parameters) {
    UIScreen::OnLoaded(parameters);
    // The rows and the pack are in place before the modal is prepared and starts to open.
    Build(parameters);
    PrepareModal(_canvasGroup.Get(), _shade.Get());
    Routine open = OpenModal(_canvasGroup.Get(), _shade.Get());
    StartRoutine(std::move(open));
}

void MineMiniGameNotEnoughToolsScreen::Build(const Parameters& parameters) {
    _parameters = parameters;
    SetIcon(_toolIcon.Get(), parameters.ToolType);
    // The template only serves to be copied; each copy is filled first and switched on afterwards.
    if (_exchangeViewTemplate) _exchangeViewTemplate->GetGameObject().SetActive(false);
    const settings::GameSettings* game = settings::GameSettings::Instance();
    const std::vector<settings::MineMiniGameExchangeRate>* rates =
        game ? game->GetMineMiniGameSettings().GetToolExhcangeRates(parameters.ToolType) : nullptr;
    // A tool without rates hides the whole exchange part and leaves the pack as the only offer.
    if (!rates || rates->empty()) {
        if (_exhcangeViewsParent) _exhcangeViewsParent->SetActive(false);
    } else if (_exchangeViewTemplate) {
        Transform* parent = _exhcangeViewsParent ? &_exhcangeViewsParent->GetTransform() : nullptr;
        for (const settings::MineMiniGameExchangeRate& rate : *rates) {
            MineMiniGameToolExhcangeView* row = Instantiate(_exchangeViewTemplate.Get(), parent);
            if (!row) continue;
            // Connects the row's own credit, and so must come before the screen's handler is
            // connected to the same event.
            row->Initialize(parameters.ToolType, rate, Save());
            row->GetGameObject().SetActive(true);
            // Copied out of the rate, because the handler runs long after this loop has ended.
            const int count = rate.ReceivedResourceCount();
            _connections.push_back(
                row->SuccessPurchase.Connect([this, count] { OnExchangeComplete(count); }));
            _rows.emplace_back(row);
        }
    }
    // The pack comes from the settings too; without them there is nothing to sell.
    if (!game) return;
    const settings::IAPResourceOfferSettings& offer = game->IAPStoreSettings().MineMiniGameOffer();
    _iapProductId = offer.ProductId();
    if (_iapButton) {
        _connections.push_back(_iapButton->PurchaseCompleted.Connect(
            [this](store::PurchaseProductButtonModule&, const store::PurchaseProductResult& result) {
                OnPackPurchased(result);
            }));
        _iapButton->SetProductId(_iapProductId);
    }
    if (_resourceIndicatorTemplate) _resourceIndicatorTemplate->GetGameObject().SetActive(false);
    // Each reward is recorded twice: in _rewards for the credit and the flight, and in _products
    // for the purchase report. Both happen without an indicator template as well, so what the
    // player gets does not depend on the view.
    for (const settings::StoreScreenRewardSettings& reward : offer.Rewards()) {
        _rewards.emplace_back(reward.ResourceType, reward.Amount);
        _products.push_back(std::make_shared<store::ResourceProduct>(reward.ResourceType, reward.Amount));
        if (_resourceIndicatorTemplate) {
            Transform* parent = _resourceOffersParent ? &_resourceOffersParent->GetTransform() : nullptr;
            if (economy::ResourceIndicator* indicator =
                    Instantiate(_resourceIndicatorTemplate.Get(), parent)) {
                indicator->GetGameObject().SetActive(true);
                indicator->Init(reward.ResourceType, reward.Amount);
            }
        }
    }
}

std::shared_ptr<storage::GameSaveData> MineMiniGameNotEnoughToolsScreen::Save() const {
    // A save set on the screen comes first; otherwise the registered one is looked up at each
    // call, and it may be null.
    return _save ? _save : storage::RegisteredSave();
}

void MineMiniGameNotEnoughToolsScreen::FlyToButtons(const std::vector<settings::ResourceSet>& sets) {
    MineMiniGameScreen* mine = ui::UIScreenLayout::FindScreen<MineMiniGameScreen>();
    MineMiniGameField* field = mine ? mine->Field() : nullptr;
    // The tool buttons belong to the mine's field, so without an open mine there is no flight.
    if (!field) return;
    // The flights start from this screen's position, one for each resource set.
    for (const settings::ResourceSet& set : sets)
        field->ShowFlightToToolButton(GetTransform().Position(), set, PLACEMENT);
}

void MineMiniGameNotEnoughToolsScreen::OnExchangeComplete(int count) {
    // The row has credited the tools already.
    FlyToButtons({settings::ResourceSet(_parameters.ToolType, count)});
    CloseScreen();
}

void MineMiniGameNotEnoughToolsScreen::OnPackPurchased(const store::PurchaseProductResult& result) {
    // After a failed purchase the screen stays open, so the player can try again or choose an
    // exchange.
    if (!result.IsSucceeded()) return;
    if (!_rewards.empty()) {
        // Nothing has credited the pack before this point, unlike an exchange, where the row has
        // done it.
        for (const settings::ResourceSet& set : _rewards) Credit(Save().get(), set.Type(), set.Count());
        FlyToButtons(_rewards);
        // This only starts the closing animation, which takes about 0.4 s, so the steps below
        // still find the screen's members in place.
        CloseScreen();
    }
    if (store::IPurchaseFulfilment* fulfilment = store::IapService::Instance().Fulfilment())
        fulfilment->OpenProductContentSafety(_iapProductId, store::IapOperationType::Purchase);
    std::vector<const screens::IProduct*> products;
    // Plain pointers are enough for the call, since _products keeps the products alive.
    for (const auto& product : _products) products.push_back(product.get());
    mailoffers::OffersServiceHelper::AddPurchase(_iapProductId, products);
    services::AnalyticsHelper::TrackIAPOfferEvent("iap_offer_taken", _iapProductId, "not_enough");
}

void MineMiniGameNotEnoughToolsScreen::CloseScreen() {
    // The close button, an exchange and a pack can all ask for the closing; only the first request
    // starts the animation.
    if (_closing) return;
    _closing = true;
    StartRoutine(CloseRoutine());
}

Routine MineMiniGameNotEnoughToolsScreen::CloseRoutine() {
    Routine close = CloseModal(_canvasGroup.Get(), _shade.Get());
    co_await std::move(close);
    // Runs after the animation has ended, and only while the screen still has its handle.
    if (ScreenHandle()) Close();
}

}  // namespace wf::minegame

// Both classes are registered, because the rows are components of their own, copied from the
// template in the scene.
WF_COMPONENT(wf::minegame::MineMiniGameToolExhcangeView, "MineMiniGameToolExhcangeView");
WF_COMPONENT(wf::minegame::MineMiniGameNotEnoughToolsScreen, "MineMiniGameNotEnoughToolsScreen");
