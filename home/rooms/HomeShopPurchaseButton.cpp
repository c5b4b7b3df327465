/*
 * Takes a button from the scene's factory, floats it over its anchor and carries a payment through
 * to the owner's action. Initialize hands each module that is set its data, stores the action and
 * calls Show. A money purchase goes through an interstitial, where its type has one, and then
 * through Finish; the ticket or rewarded-ad path calls the action directly. Show and Hide tag
 * their sequences with the button itself, so each replaces the one before it.
 */
#include "home/rooms/HomeShopPurchaseButton.h"

#include <utility>

#include "app/host/AppHost.h"
#include "engine/core/Format.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/RectTransform.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "scene/helpers/Helpers.h"
#include "services/ads/AdsService.h"
#include "settings/NotEnough.h"

namespace wf::home {

WF_COMPONENT(wf::home::HomeShopPurchaseButton, "HomeShopPurchaseButton");
WF_COMPONENT(wf::home::HomeShopPurchaseButtonFactory, "HomeShopPurchaseButtonFactory");

namespace {

// The tween can outlast the group, so both lambdas hold a Ref: a group that is gone reads as alpha
// 0 and ignores writes.
Tween Fade(CanvasGroup& group, float alpha, float duration) {
    Ref<CanvasGroup> ref(&group);
    return Tweening::To([ref] { return ref ? ref->Alpha() : 0.0f; },
                        [ref](float a) {
                            if (ref) ref->SetAlpha(a);
                        },
                        alpha, duration);
}

}  // namespace

HomeShopPurchaseButton* HomeShopPurchaseButton::Create(HomeShopPurchaseButtonType type, Transform* anchor,
                                                       int currency, int price,
                                                       std::function<void()> purchased) {
    HomeShopPurchaseButtonFactory* factory = HomeShopPurchaseButtonFactory::Instance();
    HomeShopPurchaseButton* button = factory ? factory->Create(type, nullptr) : nullptr;
    if (!button) {
        Debug::LogError("HomeShopPurchaseButton: no factory or template for " + ser::NameOrNumber(type) +
                        ".");
        return nullptr;
    }
    button->Initialize(anchor, currency, price, std::move(purchased));
    return button;
}

// Subscribes here and not in Initialize, so initialising the same button again adds no second
// handler. The handlers read the current owner's action only when they run.
void HomeShopPurchaseButton::Awake() {
    if (auto* module = _ticketRewardedVideoButtonModule.Get()) {
        module->SetAdsPlacement(kSkipAdPlacement);
        module->SetTicketPlacement(kSkipTicketPlacement);
        _ticketAd = module->TicketAdUseCompleted.Subscribe(
            [this](bool isTicket, bool isWatched) { OnTicketAdUseCompleted(isTicket, isWatched); });
    }
    if (auto* module = _currencyButtonModule.Get()) {
        _success = module->SuccessPurchase.Subscribe([this] { OnSuccessPurchase(); });
        _notEnough = module->NotEnough.Subscribe([this](int missing) { OnNotEnough(missing); });
    }
}

// The handlers capture this, so they must be dropped before the button goes. An id of 0 means not
// subscribed, and a module that is already gone is skipped.
void HomeShopPurchaseButton::OnDestroy() {
    Tweening::Kill(this);
    if (auto* module = _ticketRewardedVideoButtonModule.Get(); module && _ticketAd)
        module->TicketAdUseCompleted.Unsubscribe(_ticketAd);
    if (auto* module = _currencyButtonModule.Get()) {
        if (_success) module->SuccessPurchase.Unsubscribe(_success);
        if (_notEnough) module->NotEnough.Unsubscribe(_notEnough);
    }
    _ticketAd = _success = _notEnough = 0;
}

void HomeShopPurchaseButton::Initialize(Transform* anchor, int currency, int price,
                                        std::function<void()> purchased) {
    // The anchor has to be set before Show at the end, which places the button through it.
    _anchor.Reset(anchor);
    _purchased = std::move(purchased);
    if (auto* module = _currencyButtonModule.Get())
        module->Init(currency, price, Format(kPlacementFormat, ser::NameOrNumber(Type())));
    if (auto* view = _currencyButtonView.Get()) view->Init(currency, price);
    if (auto* module = _ticketRewardedVideoButtonModule.Get()) module->Initialize("", "");
    Show();
}

// Only isWatched decides: the ticket flag is ignored, and false leaves the action uncalled.
void HomeShopPurchaseButton::OnTicketAdUseCompleted(bool, bool isWatched) {
    if (isWatched && _purchased) _purchased();
}

void HomeShopPurchaseButton::OnSuccessPurchase() {
    // SkipTimer gets no interstitial, so its null name leads straight to Finish.
    const char* interstitial = Type() == HomeShopPurchaseButtonType::Place     ? kPlaceInterstitial
                               : Type() == HomeShopPurchaseButtonType::Product ? kProductInterstitial
                                                                               : nullptr;
    // Without an AppHost the ads service is not asked for, and the purchase finishes within this
    // call.
    std::shared_ptr<services::IAdsService> ads =
        interstitial && app::AppHost::Instance() ? services::AdsService::Instance() : nullptr;
    if (!ads) {
        Finish();
        return;
    }
    Ref<HomeShopPurchaseButton> self(this);
    // The ad's result is not looked at: the purchase finishes whatever the impression reported.
    ads->ShowInterstitial(interstitial, [self](const services::IAdsImpressionResult&) {
        if (self) self->Finish();
    });
}

void HomeShopPurchaseButton::Finish() {
    if (scene::FeedbacksLibrary* feedbacks = scene::FeedbacksLibrary::Instance())
        feedbacks->PlaySpendResource(settings::ResourceType::Money);
    // A copy: the owner's action may return this button to its pool, which forgets the action.
    std::function<void()> purchased = _purchased;
    if (purchased) purchased();
}

void HomeShopPurchaseButton::OnNotEnough(int missing) {
    settings::NotEnough::Something(settings::ResourceType::Money, missing, kNotEnoughSource, nullptr);
}

// Fails without an anchor, without a RectTransform on the parent, or when the conversion fails;
// callers then leave the button where it was. The point is used as a local position under that
// parent.
bool HomeShopPurchaseButton::AnchorPoint(Vector2& point) const {
    const Transform* anchor = _anchor.Get();
    Transform* parent = GetTransform().Parent();
    auto* rect = parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
    if (!anchor || !rect) return false;
    return scene::Helpers::WorldToScreenPoint(anchor->Position() + Vector3::up * 2.0f, *rect, point);
}

void HomeShopPurchaseButton::Update() {
    Vector2 point;
    if (AnchorPoint(point)) GetTransform().SetLocalPosition(Vector3(point.x, point.y, 0));
}

void HomeShopPurchaseButton::Show() {
    // A hide still under way has to go first: left running, it would shrink the button again and,
    // from HideAndDestroy, destroy it at its end.
    Tweening::Kill(this);
    CanvasGroup* group = _canvasGroup.Get();
    if (!group) return;
    Vector2 point;
    if (AnchorPoint(point)) group->GetTransform().SetLocalPosition(Vector3(point.x, point.y, 0));
    // Scale and alpha are zeroed before the sequence starts, or the button would be visible during
    // the opening wait.
    group->GetTransform().SetLocalScale(Vector3::zero);
    group->SetAlpha(0);
    auto sequence = Tweening::CreateSequence();
    sequence.SetId(this).SetUpdate(true);
    // Waits 0.15 s, then scales and fades together for 0.15 s, so the button is fully shown after
    // 0.3 s. The wait is as long as a hide, so a button hidden at the same moment is gone before
    // this one grows.
    sequence.AppendInterval(ShowTime)
        .Append(DOScale(group->GetTransform(), 1.0f, ShowTime).SetEase(Ease::OutBack))
        .Join(Fade(*group, 1.0f, ShowTime).SetEase(Ease::OutBack));
}

// With a group, the callback follows the 0.15 s tween; without one, it runs before this method
// returns.
void HomeShopPurchaseButton::Hide(std::function<void()> callback) {
    Tweening::Kill(this);
    CanvasGroup* group = _canvasGroup.Get();
    if (!group) {
        if (callback) callback();
        return;
    }
    auto sequence = Tweening::CreateSequence();
    sequence.SetId(this).SetUpdate(true);
    sequence.Append(DOScale(group->GetTransform(), 0.0f, ShowTime).SetEase(Ease::InBack))
        .Join(Fade(*group, 0.0f, ShowTime).SetEase(Ease::InBack));
    if (callback) sequence.AppendCallback(std::move(callback));
}

// Without a canvas group the button is destroyed inside this call, so a caller must not use it
// afterwards.
void HomeShopPurchaseButton::HideAndDestroy() {
    Ref<HomeShopPurchaseButton> self(this);
    Hide([self] {
        if (self) self->Destroy();
    });
}

}  // namespace wf::home
