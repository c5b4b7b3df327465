/*
 * Runs the trade port's waiting, reward and info screens from opening to closing and passes their
 * answers back to whoever opened them. A screen connects its buttons in Awake, takes its input and
 * starts the opening tween in OnLoaded, and leads every ending, be it a button, a purchase or a
 * finished timer, into its own Close. That Close sets _closing first and lets the panel hide
 * before the base Close delivers the result, so the answer arrives with a delay. The last function
 * hands the screens to the berths of scenes as they load.
 */
#include "progression/tradeport/TradeShipScreens.h"

#include <algorithm>
#include <utility>

#include "engine/core/TimeSpan.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "progression/PanelTweens.h"
#include "progression/tradeport/TradePortRules.h"
#include "scene/helpers/Helpers.h"
#include "screens/itemops/ItemOpsCommon.h"
#include "settings/GameSettings.h"
#include "settings/NotEnough.h"
#include "ui/animation/UIAnimationExtensions.h"

namespace wf::progression {

namespace {

constexpr float kOpenTime = 0.2f;
// Longer than the kOpenTime given to the hide, so 0.3 against 0.2 leaves a tenth of a second
// between the panel's hiding and the base close.
constexpr float kCloseDelay = 0.3f;
constexpr float kInfoShadeAlpha = 0.8f;

// The small screens' opening: not interactable, the panel hidden and at scale 0, then shown; interaction
// comes back after the opening time.
void OpenSmallPanel(const void* owner, CanvasGroup* panel, std::function<void(bool)> enable) {
    // The callback is called without a check, so it must not be empty.
    enable(false);
    // With no panel there is nothing to wait for, and interaction comes back within the same call.
    if (!panel) {
        enable(true);
        return;
    }
    panel->SetAlpha(0);
    panel->GetTransform().SetLocalScale(Vector3(0, 0, 0));
    ui::UIAnimationExtensions::ShowCanvasGroup(*panel, 0, kOpenTime, true);
    // The owner as id is what lets Tweening::Kill(this) in OnDestroy drop a callback that is still
    // waiting.
    Tweening::CreateSequence().SetId(owner).SetUpdate(true).AppendInterval(kOpenTime).AppendCallback(
        [enable = std::move(enable)] { enable(true); });
}

// The small screens' closing: the panel hides, and the base's close runs after the closing delay.
void CloseSmallPanel(const void* owner, CanvasGroup* panel, std::function<void()> close) {
    if (panel) ui::UIAnimationExtensions::HideCanvasGroup(*panel, 0, kOpenTime, true);
    // The opening sequence is not killed here. If the screen closes within its first 0.2, that
    // sequence still calls enable(true), and the _closing test in the callers' lambdas turns it
    // into a no-op.
    Tweening::CreateSequence()
        .SetId(owner)
        .SetUpdate(true)
        .AppendInterval(kCloseDelay)
        .AppendCallback(std::move(close));
}

}  // namespace

// ---- waiting screen ----

void ShipWaitingScreen::Awake() {
    UIScreen::Awake();
    if (_closeButton) _connections.push_back(_closeButton->onClick.Connect([this] { Close(); }));
    if (_touchBlocker)
        _connections.push_back(_touchBlocker->onClick.Connect([this] {
            if (_touchBlocker) _touchBlocker->SetInteractable(false);
            Close();
        }));
    if (ui::ResourceButtonModule* price = _priceButtonModule.Get()) {
        // Only a completed purchase answers true. The close button, the touch blocker and the
        // timer running out all answer false, and a failed purchase leaves the screen open.
        _connections.push_back(price->SuccessPurchase.Connect([this] { Close(ShipWaitingResult{true}); }));
        _connections.push_back(price->NotEnough.Connect(
            [this](settings::ResourceType type, int amount) { OnNotEnough(type, amount); }));
    }
}

void ShipWaitingScreen::OnLoaded(ShipWaitingInput input) {
    UIScreen::OnLoaded(input);
    _container = input.Container;
    if (_timer) {
        _timer->SetContainer(_container);
        _timer->Refresh();
    }
    const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    if (_container && gameSettings && _priceButtonModule) {
        // The price is for the time left, not the whole delivery: an interval of 600 with 450 gone
        // asks for the price of 150. It is set once on loading, and Tick does not renew it.
        const settings::ResourceSet price =
            gameSettings->GetTradeShipTimeSkipPrice(_container->Interval() - _container->Timer());
        _priceButtonModule->Initialize(price.Type(), price.Count(), kPlacement);
    }
    Ref<ShipWaitingScreen> self(this);
    // The callback runs after the opening time, when the screen may be gone or already closing.
    // The Ref is therefore tested at that moment, and _closing keeps a closing panel from becoming
    // clickable again.
    OpenSmallPanel(this, _canvasGroup.Get(), [self](bool enable) {
        if (self && !self->_closing) self->EnableInteraction(enable);
    });
}

void ShipWaitingScreen::Tick() {
    // Once closing has begun the fill stands still and the container is no longer read.
    if (!_container || _closing) return;
    const float progress = WaitingProgress(_container->Timer(), _container->Interval());
    // An interval of exactly 0 counts as no delivery to show: the fill stays as it was and the
    // screen does not close itself.
    if (_container->Interval() == 0.0f) return;
    if (_timerProgressImage) _timerProgressImage->SetFillAmount(progress);
    // The ship came back while the screen was open: nothing was bought.
    if (progress >= 1.0f) Close(ShipWaitingResult{false});
}

void ShipWaitingScreen::EnableInteraction(bool enable) {
    if (_canvasGroup) _canvasGroup->SetInteractable(enable);
    if (_closeButton) _closeButton->SetEnabled(enable);
    if (_touchBlocker) _touchBlocker->SetInteractable(enable);
}

void ShipWaitingScreen::OnNotEnough(settings::ResourceType type, int amount) {
    settings::NotEnough::Something(type, amount, kNotEnoughSource, {});
}

void ShipWaitingScreen::Close(ShipWaitingResult result) {
    // The first answer wins. If a purchase has closed the screen with true, a later click or a
    // finished timer cannot replace it with false during the closing delay.
    if (_closing) return;
    _closing = true;
    ClosingStarted();
    if (_closeButton) _closeButton->onClick.Clear();
    Ref<ShipWaitingScreen> self(this);
    CloseSmallPanel(this, _canvasGroup.Get(), [self, result] {
        // The qualified name calls the base directly. A plain Close would land in this override
        // again, return at the _closing test and leave the screen open for good.
        if (self && self->ScreenHandle()) self->UIScreen::Close(result);
    });
}

void ShipWaitingScreen::OnDestroy() {
    _connections.clear();
    Tweening::Kill(this);
    // The panel is a tween id of its own, apart from the screen's, so both are killed before the
    // base tears down.
    if (_canvasGroup) Tweening::Kill(_canvasGroup.Get());
    UIScreen::OnDestroy();
}

// ---- reward screen ----

void ShipRewardScreenResourceIcon::SetResource(settings::ResourceType type, int count) {
    _type = type;
    const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    // Without settings or an icon for the type the image keeps the sprite it had, while the count
    // below is still written.
    if (_image && gameSettings)
        if (const std::string* icon = gameSettings->GetResourceIcon(type))
            _image->SetSprite(Sprite::Named(*icon));
    if (_text) _text->SetText(RewardCountText(count));
}

void ShipRewardScreen::Awake() {
    UIScreen::Awake();
    // Shared by the close button and the touch blocker. Both leave the reward untaken, since
    // Close() carries a default result with RewardTaken false.
    auto dismiss = [this] {
        if (_touchBlocker) _touchBlocker->SetInteractable(false);
        Close();
    };
    if (_closeButton) _connections.push_back(_closeButton->onClick.Connect(dismiss));
    if (_touchBlocker) _connections.push_back(_touchBlocker->onClick.Connect(dismiss));
    if (_rewardButton)
        _connections.push_back(_rewardButton->onClick.Connect([this] { OnGetRewardClicked(); }));
}

void ShipRewardScreen::OnGetRewardClicked() {
    Close(ShipRewardResult{true});
}

void ShipRewardScreen::OnLoaded(ShipRewardInput input) {
    UIScreen::OnLoaded(input);
    _container = input.Container;
    if (_container && _iconTemplate) {
        // Without a frame of their own the icons become siblings of the template.
        Transform* frame = _rewardFrame ? _rewardFrame.Get() : _iconTemplate->GetTransform().Parent();
        for (const auto& [type, amount] : _container->CurrentReward()) {
            ShipRewardScreenResourceIcon* icon = Instantiate(_iconTemplate.Get(), frame);
            // A clone takes over the template's active state, so it is switched on explicitly in
            // case the template is inactive in the scene.
            icon->GetGameObject().SetActive(true);
            icon->SetResource(type, amount);
            _icons.emplace_back(icon);
        }
    }
    // Hidden even when there is no container, otherwise the template would show as one more
    // reward.
    if (_iconTemplate) _iconTemplate->GetGameObject().SetActive(false);
    Ref<ShipRewardScreen> self(this);
    OpenSmallPanel(this, _canvasGroup.Get(), [self](bool enable) {
        if (self && !self->_closing) self->EnableInteraction(enable);
    });
}

void ShipRewardScreen::EnableInteraction(bool enable) {
    if (_canvasGroup) _canvasGroup->SetInteractable(enable);
    if (_touchBlocker) _touchBlocker->SetInteractable(enable);
}

void ShipRewardScreen::Close(ShipRewardResult result) {
    if (_closing) return;
    _closing = true;
    ClosingStarted();
    Ref<ShipRewardScreen> self(this);
    CloseSmallPanel(this, _canvasGroup.Get(), [self, result] {
        if (self && self->ScreenHandle()) self->UIScreen::Close(result);
    });
}

void ShipRewardScreen::OnDestroy() {
    _connections.clear();
    Tweening::Kill(this);
    if (_canvasGroup) Tweening::Kill(_canvasGroup.Get());
    UIScreen::OnDestroy();
}

// ---- info screen ----

void TradePortInfoScreen::Awake() {
    UIScreen::Awake();
    if (_nextButton) _connections.push_back(_nextButton->onClick.Connect([this] { Close(); }));
}

void TradePortInfoScreen::OnLoaded(ui::NoValue parameters) {
    UIScreen::OnLoaded(parameters);
    if (_canvasGroup) _canvasGroup->SetInteractable(false);
    PreparePanel(_shade.Get(), _canvasGroup.Get());
    Ref<TradePortInfoScreen> self(this);
    // The panel was made non-interactable above and becomes clickable only when the opening tween
    // ends, unless Close came first.
    OpenPanel(this, _shade.Get(), _canvasGroup.Get(), kInfoShadeAlpha, kOpenTime, [self] {
        if (self && !self->_closing && self->_canvasGroup) self->_canvasGroup->SetInteractable(true);
    });
}

void TradePortInfoScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    // The flag is false during the opening, from Close onwards and when there is no canvas group.
    screens::itemops::CloseOrHold(args, _canvasGroup && _canvasGroup->Interactable(), [this] { Close(); });
}

void TradePortInfoScreen::Close(ui::NoValue result) {
    if (_closing) return;
    _closing = true;
    if (_canvasGroup) _canvasGroup->SetInteractable(false);
    // This must come before ClosePanel, which gets the same owner: it stops an opening still under
    // way, and placed later it could cancel the closing as well.
    Tweening::Kill(this);
    ClosingStarted();
    Ref<TradePortInfoScreen> self(this);
    ClosePanel(this, _shade.Get(), _canvasGroup.Get(), kOpenTime, [self, result] {
        if (self && self->ScreenHandle()) self->UIScreen::Close(result);
    });
}

void TradePortInfoScreen::OnDestroy() {
    _connections.clear();
    Tweening::Kill(this);
    UIScreen::OnDestroy();
}

// ---- the berths' screens ----

void TradePortScreens::ShowShipWaiting(storage::TradePortShipContainer& record,
                                       std::function<void(bool)> done) {
    // The screen keeps the record's address, not a copy, and reads it every frame, so the record
    // has to outlive the screen.
    ShipWaitingScreen::Show(ShipWaitingInput{&record}, [done = std::move(done)](ShipWaitingResult result) {
        if (done) done(result.OfferTaken);
    });
}

void TradePortScreens::ShowShipReward(storage::TradePortShipContainer& record,
                                      std::function<void(bool)> done) {
    ShipRewardScreen::Show(ShipRewardInput{&record}, [done = std::move(done)](ShipRewardResult result) {
        if (done) done(result.RewardTaken);
    });
}

void TradePortScreens::ShowTradePortInfo(std::function<void()> closed) {
    TradePortInfoScreen::Show([closed = std::move(closed)](ui::NoValue) {
        if (closed) closed();
    });
}

EventConnection HandTradePortScreensToBerths(std::shared_ptr<economy::ITradePortScreens> screens) {
    // The handler owns a share of the screens, so they live at least as long as the connection.
    // Scenes loaded before the call are not visited.
    return SceneManager::SceneLoaded().Connect([screens = std::move(screens)](Scene& scene, LoadSceneMode) {
        for (const auto& root : scene.Roots())
            for (economy::TradePortOrderContainer* berth :
                 root->GetComponentsInChildren<economy::TradePortOrderContainer>(true))
                berth->SetScreens(screens);
    });
}

}  // namespace wf::progression

WF_COMPONENT(wf::progression::ShipWaitingScreen, "ShipWaitingScreen");
WF_COMPONENT(wf::progression::ShipRewardScreenResourceIcon, "ShipRewardScreenResourceIcon");
WF_COMPONENT(wf::progression::ShipRewardScreen, "ShipRewardScreen");
WF_COMPONENT(wf::progression::TradePortInfoScreen, "TradePortInfoScreen");
