/*
 * Shows remote offers on the HUD as buttons with countdowns and opens their screens one at a time.
 * The manager reads the offers from the offers service, gives buttons to those with the highest
 * priority, and later updates that row from the changes a sync reports. A tap on a button, a
 * one-time offer or an offer that opens on receipt leads to the same ShowOffer call, which starts
 * a session action or queues behind the open screen. The current offer, the queue and the shown
 * count describe one chain of screens, and syncing stays off until that chain ends.
 * InitRemoteOffers has to succeed first, because it creates the sync handler.
 */
#include "store/remoteoffers/RemoteOffersManager.h"

#include <algorithm>

#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweening.h"
#include "mailoffers/offers/OffersService.h"
#include "scene/layers/ObjectLayer.h"
#include "services/analytics/AnalyticsHelper.h"
#include "session/manager/GameManager.h"
#include "session/manager/GameSession.h"
#include "settings/GameSettings.h"
#include "settings/Sections.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveOfferMembers.h"
#include "storage/service/StorageService.h"
#include "store/remoteoffers/OfferIcons.h"
#include "ui/scheduler/ElementsActionScheduler.h"

namespace wf::store {

namespace {

// Null while no game settings exist. Callers then use their own fallbacks: two buttons, one shown
// offer per chain, and a delay of 3 in the trigger.
const settings::RemoteOffersSettings* Settings() {
    const settings::GameSettings* game = settings::GameSettings::NullableInstance();
    return game ? &game->RemoteOffers() : nullptr;
}

bool IsOneTime(const RemoteOffer& offer) {
    return offer.Type() == mailoffers::OfferType::OneTime;
}

// Asked again at each use instead of being kept, so a step that needs the service is skipped
// whenever it is not ready at that moment.
mailoffers::OffersService* ReadyService() {
    mailoffers::OffersService& service = mailoffers::OffersService::Instance();
    return service.IsReady() ? &service : nullptr;
}

}  // namespace

// ---- the button ----

RemoteOfferButton* RemoteOfferButton::Create(RemoteOfferButtonFactory* factory, Transform* root,
                                             RemoteOfferPtr offer, RemoteOffersManager* manager) {
    // Refusing an empty type list here is what lets the colour fallback below take the first type.
    if (!factory || factory->Types().empty() || !offer) return nullptr;
    auto color = static_cast<settings::ResourceSpecialOfferColor>(
        offer->DisplayData() ? offer->DisplayData()->Color : 0);
    // An offer without display data asks for colour 0. When the factory has no template for the
    // requested colour, its first type is used, so an unmatched colour still gives a button.
    if (!factory->GetTemplate(color)) color = factory->Types().front();
    RemoteOfferButton* button = factory->Create(color, root);
    if (!button) return nullptr;
    GameObject& object = button->GetGameObject();
    object.SetName("RemoteOfferButton_" + offer->Id());
    object.SetActive(true);
    // Parts are bound after activation and before Initialize, which needs the timer, the stage and
    // the layout element to fill in.
    button->BindParts();
    button->_manager = manager;
    Transform& transform = button->GetTransform();
    transform.SetParent(root, false);
    transform.SetLocalPosition(Vector3(0, 0, 0));
    transform.SetLocalScale(Vector3(1, 1, 1));
    transform.SetLocalRotation(Quaternion::Identity());
    button->Initialize(std::move(offer));
    return button;
}

// Can run again on the same object: each part is looked up only while its reference is empty, and
// the click handler is added only while none is recorded, so a reused button does not open its
// offer twice per tap.
void RemoteOfferButton::BindParts() {
    GameObject& object = GetGameObject();
    if (!_canvasGroup) _canvasGroup.Reset(object.GetComponent<CanvasGroup>());
    if (!_layouElement) _layouElement.Reset(object.GetComponent<LayoutElement>());
    if (!_timer) _timer.Reset(object.GetComponentInChildren<ui::TimerController>(true));
    if (!_timerRoot && _timer) _timerRoot.Reset(&_timer->GetGameObject());
    if (!_button) _button.Reset(object.GetComponent<ui::NimboButton>());
    // The stage the offer's small 3D icon is rendered on, when the HUD's button carries one.
    if (!_ui3DScene) _ui3DScene.Reset(object.GetComponentInChildren<ui::UI3DScene>(true));
    if (!_outline) _outline.Reset(object.GetComponentInChildren<ui::UI3DSceneOutline>(true));
    if (_button && !_click) _click = _button->AddOnClick([this] { ShowOffer(); });
    // The countdown's end is followed once the parts are known.
    if (IsActiveAndEnabled()) OnEnable();
}

void RemoteOfferButton::Awake() {
    if (_button) _click = _button->AddOnClick([this] { ShowOffer(); });
}

// Ties the button to one offer. Without an end time the timer is stopped and its root hidden, so a
// reused button does not keep the previous offer's countdown.
void RemoteOfferButton::Initialize(RemoteOfferPtr offer) {
    _offer = std::move(offer);
    _timerShown = _offer && _offer->EndTime().has_value();
    if (ui::TimerController* timer = _timer.Get()) {
        if (_timerShown)
            timer->StartTimer(*_offer->EndTime());
        else
            timer->StopTimer();
    }
    if (GameObject* root = _timerRoot.Get()) root->SetActive(_timerShown);
    if (ui::UI3DScene* view = _ui3DScene.Get()) {
        // Every remote-offer product shows the small form of the first universal icon here.
        _icon.Reset(ResourceSpecialOfferIcon::Create(
            _offer->ProductId(), true, scene::ObjectLayer::Render3Dto2DSecond(), view->Holder(), 0));
        // The loot's resources are handed over only when the icon is universal and there is at
        // least one resource; otherwise the icon stays as it was created.
        const RemoteOfferLoot* loot = _offer->Loot();
        if (ResourceSpecialOfferIcon* icon = _icon.Get();
            icon && icon->IsUniversal() && loot && !loot->Resources.empty())
            if (auto* smart = icon->GetGameObject().GetComponentInChildren<SmartOfferIcon>(true))
                smart->Init(loot->Resources, _chestSkinIdx);
        if (ui::UI3DSceneOutline* outline = _outline.Get()) outline->Init(view);
    }
    if (LayoutElement* layout = _layouElement.Get()) {
        // The minimum sizes are recorded before AddButton hides the button, since Settle sets them
        // to zero and Show puts the recorded values back.
        _minWidth = layout->MinWidth();
        _minHeight = layout->MinHeight();
    }
}

// Called by the engine and also by BindParts, because Create activates the object before its timer
// is known. A non-zero _ended means the subscription exists, so the second call adds nothing.
void RemoteOfferButton::OnEnable() {
    if (ui::TimerController* timer = _timer.Get(); timer && !_ended)
        _ended = timer->Ended.Subscribe([this] { TimerEnded.Invoke(*this); });
}

// Undoes OnEnable and drops the icon. Clearing _ended lets the next enabling subscribe again, and
// the icon is made anew by the next Initialize.
void RemoteOfferButton::OnDisable() {
    if (ui::TimerController* timer = _timer.Get()) {
        if (_ended) timer->Ended.Unsubscribe(_ended);
        timer->StopTimer();
    }
    _ended = 0;
    if (ResourceSpecialOfferIcon* icon = _icon.Get()) icon->Destroy();
    _icon.Reset(nullptr);
}

void RemoteOfferButton::OnDestroy() {
    // The fade's getter and setter hold a plain pointer to the canvas group, so the tween must not
    // outlive the button.
    Tweening::Kill(TweenId(this));
    if (_button && _click) _button->RemoveOnClick(_click);
    _click = 0;
}

void RemoteOfferButton::ShowOffer() {
    if (_manager && _offer) _manager->ShowOffer(_offer);
}

// Reverses Settle. A running fade is killed first, so that a hide in progress cannot collapse the
// button after it has been shown, and an earlier ShowAfter is stopped so that only one works on
// the button.
void RemoteOfferButton::Show(float delay, bool isImmediate) {
    Tweening::Kill(TweenId(this));
    if (LayoutElement* layout = _layouElement.Get()) {
        layout->SetMinWidth(_minWidth);
        layout->SetMinHeight(_minHeight);
    }
    StopRoutine(_showing);
    _showing = StartRoutine(ShowAfter(delay, isImmediate));
}

Routine RemoteOfferButton::ShowAfter(float delay, bool isImmediate) {
    // The button shows only with its icon drawn.
    // Polled frame by frame: a predicate holding the stage's reference would be a temporary of the
    // co_await, which this compiler may destroy twice.
    for (Ref<ui::UI3DScene> scene = _ui3DScene; scene && !scene->IsReady();) co_await NextFrame{};
    // The delay counts from the moment the icon's stage is ready, not from the call to Show.
    if (delay > 0) co_await WaitForSeconds{delay};
    // Rejoins the row and regains its scale while the alpha is still what Hide left, so the place
    // is taken before the button becomes visible.
    if (LayoutElement* layout = _layouElement.Get()) layout->SetIgnoreLayout(false);
    GetTransform().SetLocalScale(Vector3(1, 1, 1));
    if (ui::UI3DScene* view = _ui3DScene.Get()) view->RenderOneFrame();
    CanvasGroup* group = _canvasGroup.Get();
    if (!group) co_return;
    if (isImmediate) {
        group->SetAlpha(1);
        co_return;
    }
    // The animated path waits one ShowTime and then fades for another, so full alpha comes two
    // ShowTimes after the button took its place in the row.
    co_await WaitForSeconds{ShowTime};
    Tweening::To([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); }, 1.0f, ShowTime)
        .SetEase(Ease::OutBack)
        .SetId(TweenId(this));
}

// Stops both the tween and a pending ShowAfter, which could otherwise bring the button back after
// it was hidden. The immediate form, also used when there is no canvas group, runs the callback
// before returning; the animated form runs it after the fade.
void RemoteOfferButton::Hide(bool isImmediate, std::function<void()> callback) {
    Tweening::Kill(TweenId(this));
    StopRoutine(_showing);
    CanvasGroup* group = _canvasGroup.Get();
    if (isImmediate || !group) {
        if (group) group->SetAlpha(0);
        Settle();
        if (callback) callback();
        return;
    }
    Ref<RemoteOfferButton> self(this);
    Sequence hiding = Tweening::CreateSequence();
    hiding.Append(Tweening::To([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); },
                               0.0f, ShowTime)
                      .SetEase(Ease::InBack));
    // The button may be gone when the fade ends, so it is reached through a Ref; in that case
    // neither Settle nor the callback runs.
    hiding.AppendCallback([self, callback] {
        if (!self) return;
        self->Settle();
        if (callback) callback();
    });
    hiding.SetId(TweenId(this)).SetUpdate(true);
}

// Takes the button out of the row without deactivating its object. OnDisable is therefore not
// triggered, and the countdown and the icon survive until Show.
void RemoteOfferButton::Settle() {
    if (LayoutElement* layout = _layouElement.Get()) {
        layout->SetMinWidth(0);
        layout->SetMinHeight(0);
        layout->SetIgnoreLayout(true);
    }
    GetTransform().SetLocalScale(Vector3(0, 0, 0));
}

// ---- the queued actions ----

void RemoteOfferButtonShowingAction::Execute() {
    // The callback only starts the button's appearance. Completion depends on _duration alone, or
    // comes at once without a scheduler, and does not wait for the fade.
    if (_showingCallback) _showingCallback();
    auto self = std::static_pointer_cast<RemoteOfferButtonShowingAction>(shared_from_this());
    if (ui::ElementsActionScheduler* scheduler = ActionScheduler())
        scheduler->StartRoutine(CompleteAfter(self, _duration));
    else
        SetCompleted();
}

// The action is passed by value so that the coroutine's frame owns it during the wait, even if
// others have let go of it.
Routine RemoteOfferButtonShowingAction::CompleteAfter(std::shared_ptr<RemoteOfferButtonShowingAction> self,
                                                      float seconds) {
    co_await WaitForSeconds{seconds};
    self->SetCompleted();
}

ShowRemoteOfferScreenAction::ShowRemoteOfferScreenAction(RemoteOfferPtr offerToShow,
                                                         RemoteOffersManager* manager)
    : GameSessionAction(settings::GameSessionActionType::ShowRemoteOfferScreen),
      _offerToShow(std::move(offerToShow)),
      _manager(manager) {}

// The way to build this action: it records a weak pointer to itself, which Execute needs to report
// completion. An action built by the constructor alone would have nothing to lock, and the weak
// form avoids an ownership cycle.
std::shared_ptr<ShowRemoteOfferScreenAction> ShowRemoteOfferScreenAction::Make(RemoteOfferPtr offerToShow,
                                                                               RemoteOffersManager* manager) {
    auto action = std::make_shared<ShowRemoteOfferScreenAction>(std::move(offerToShow), manager);
    action->_self = action;
    return action;
}

void ShowRemoteOfferScreenAction::Execute() {
    RemoteOffersManager* manager = _manager.Get();
    // With no manager or offer left no screen can open, so the action completes at once and does
    // not hold up whatever waits for it.
    if (!manager || !_offerToShow) {
        SetCompleted();
        return;
    }
    // The callback travels along the chain of queued offers, so the action completes after the
    // last screen of the chain closes, not necessarily after this offer's own.
    manager->OpenOfferScreen(_offerToShow, 0, [self = _self] {
        if (auto action = self.lock()) action->SetCompleted();
    });
}

// ---- the manager ----

void RemoteOffersManager::SetCollaborators(ScreenOpener opener, ActionQueue queue) {
    _screenOpener = std::move(opener);
    _actionQueue = std::move(queue);
}

int RemoteOffersManager::MaxButtons() const {
    const settings::RemoteOffersSettings* settings = Settings();
    return settings ? settings->HudOffersCount() : 2;
}

// Does its work once. _isInited is set only at the end, so a call made while the service is not
// ready changes nothing and can be repeated. Missing settings do not stop it; only settings that
// disable remote offers do.
void RemoteOffersManager::InitRemoteOffers() {
    const settings::RemoteOffersSettings* settings = Settings();
    if ((settings && !settings->Enabled()) || _isInited) return;
    mailoffers::OffersService* service = ReadyService();
    if (!service) return;
    // Buttons go directly after the anchor, so the index is one past the anchor's own.
    if (RectTransform* anchor = _buttonsAnchor.Get())
        _buttonsAnchorIndex = anchor->GetTransform().GetSiblingIndex() + 1;
    std::vector<RemoteOfferPtr> simple;
    std::vector<RemoteOfferPtr> oneTime;
    for (const mailoffers::OfferPtr& offer : service->Offers()->Items()) {
        auto remote = std::dynamic_pointer_cast<RemoteOffer>(offer);
        if (!remote) continue;
        if (remote->Type() == mailoffers::OfferType::Simple) simple.push_back(remote);
        if (remote->Type() == mailoffers::OfferType::OneTime) oneTime.push_back(remote);
    }
    const auto byPriority = [](const RemoteOfferPtr& a, const RemoteOfferPtr& b) {
        return a->OfferPriority() > b->OfferPriority();
    };
    std::stable_sort(simple.begin(), simple.end(), byPriority);
    const int max = MaxButtons();
    // The cap applies to simple offers only, and a negative setting counts as zero. With a cap of
    // 2, simple priorities 5, 3, 1 become 5, 3; a one-time offer of priority 4 is then merged in,
    // giving 5, 4, 3.
    if (static_cast<int>(simple.size()) > std::max(max, 0))
        simple.resize(static_cast<std::size_t>(std::max(max, 0)));
    std::vector<RemoteOfferPtr> ordered = simple;
    ordered.insert(ordered.end(), oneTime.begin(), oneTime.end());
    std::stable_sort(ordered.begin(), ordered.end(), byPriority);
    Ref<RemoteOffersManager> self(this);
    // Created before the offers are initialised, because InitializeOffer may call ShowOffer, which
    // switches syncing off through this handler.
    _syncOffersHandler = std::make_unique<mailoffers::SyncOffersHandler>(
        [self](const mailoffers::SyncResultPtr& result) {
            if (self) self->OnSyncOffersCompleted(result);
        },
        false);
    // Buttons are made hidden here; ShowButtons reveals them later.
    for (const RemoteOfferPtr& offer : ordered) InitializeOffer(offer, true, false);
    _isInited = true;
}

// Decides how an offer first appears. A one-time offer opens its screen and gets no button. Others
// may open on receipt, and get a button when the caller asks for one. Offers that are unavailable
// or lack display data are ignored.
void RemoteOffersManager::InitializeOffer(const RemoteOfferPtr& offer, bool shouldCreateButton,
                                          bool showButton) {
    if (!offer || !offer->HasDisplayData() || !offer->IsAvailable()) return;
    if (IsOneTime(*offer)) {
        ShowOffer(offer);
        return;
    }
    if (offer->DisplayData()->OpenOnReceive) {
        auto offers = storage::SaveGroup<storage::SaveOfferMembers>();
        // An offer opens by itself only until its id is in the saved list, which OnScreenClosed
        // fills. Without a save group it counts as not yet shown.
        const std::vector<std::string>* shown = offers ? &offers->ShownRemoteOffers() : nullptr;
        if (!shown || std::find(shown->begin(), shown->end(), offer->Id()) == shown->end()) ShowOffer(offer);
    }
    if (shouldCreateButton) AddButton(offer, showButton);
}

void RemoteOffersManager::SetSyncAllowed(bool allowed) {
    if (!_syncOffersHandler) return;
    // A request to allow syncing is ignored while an offer is current, so the row is not changed
    // under an open screen. OnScreenClosed allows it again when the chain ends. Forbidding is
    // passed on at any time.
    if (allowed && _currentOffer) return;
    _syncOffersHandler->SetSyncAllowed(allowed);
}

// On a miss the out parameter is set to null, so it never keeps a caller's earlier value.
bool RemoteOffersManager::TryGetButton(const std::string& offerId, RemoteOfferButton*& button) const {
    for (RemoteOfferButton* candidate : _buttons)
        if (candidate->OfferId() == offerId) {
            button = candidate;
            return true;
        }
    button = nullptr;
    return false;
}

bool RemoteOffersManager::IsButtonExists(const std::string& offerId) const {
    RemoteOfferButton* button = nullptr;
    return TryGetButton(offerId, button);
}

void RemoteOffersManager::AddButton(const RemoteOfferPtr& offer, bool showButton) {
    RemoteOfferButton* button = RemoteOfferButton::Create(_buttonFactory.Get(), &GetTransform(), offer, this);
    if (!button) {
        Debug::LogError("RemoteOffersManager: no button factory with a template for offer '" + offer->Id() +
                        "'.");
        return;
    }
    // Hiding first gives new and reused buttons the same starting state: alpha 0 and out of the
    // layout. Show then starts from there if the button is wanted at once.
    button->Hide(true);
    if (showButton) button->Show(0, true);
    button->TimerEnded.Subscribe([this](RemoteOfferButton& ended) { OnTimerEnded(ended); });
    _buttons.push_back(button);
    // The same index is used for each button, so a newer one pushes the earlier ones back: adding
    // A and then B leaves B before A.
    button->GetTransform().SetSiblingIndex(_buttonsAnchorIndex);
}

void RemoteOffersManager::RemoveButton(RemoteOfferButton* button) {
    if (!button) return;
    // Removed from the list before it is destroyed, so that later searches by id or priority
    // cannot reach it.
    std::erase(_buttons, button);
    // Back to its factory's pool: a reused button starts without the manager's old handler.
    button->TimerEnded.Clear();
    button->Destroy();
    // A pooled button waits under its factory, out of the HUD's row.
    if (RemoteOfferButtonFactory* factory = _buttonFactory.Get();
        factory && !button->GetGameObject().ActiveSelf())
        button->GetTransform().SetParent(&factory->GetTransform(), false);
}

void RemoteOffersManager::OnTimerEnded(RemoteOfferButton& button) {
    RemoveButton(&button);
}

// Forgets an offer that was removed or bought. Its saved overrides are cleared even if it had no
// button.
void RemoteOffersManager::CleanOfferData(const RemoteOfferPtr& offer) {
    if (!offer) return;
    RemoteOfferButton* button = nullptr;
    if (TryGetButton(offer->Id(), button)) RemoveButton(button);
    if (auto offers = storage::SaveGroup<storage::SaveOfferMembers>())
        offers->CleanOfferOverrides(offer->Id());
}

// The single entry for showing an offer. With no current offer it issues an action; otherwise the
// offer waits in the queue, unless it is already open, already queued or over the limit.
void RemoteOffersManager::ShowOffer(const RemoteOfferPtr& offer) {
    if (!offer) return;
    if (!_currentOffer) {
        if (_syncOffersHandler) _syncOffersHandler->SetSyncAllowed(false);
        // The current offer is set when the action runs, not here, so another offer requested
        // before then gets an action of its own.
        auto action = ShowRemoteOfferScreenAction::Make(offer, this);
        if (_actionQueue) {
            _actionQueue(action);
        } else if (session::GameManager* manager = session::GameManager::Instance();
                   manager && manager->CurrentSession()) {
            manager->CurrentSession()->AddAction(action);
        } else {
            Debug::LogError("RemoteOffersManager: no play session to show offer '" + offer->Id() + "' in.");
        }
        return;
    }
    if (_currentOffer->Id() == offer->Id()) return;
    for (const RemoteOfferPtr& queued : _offersQueue)
        if (queued->Id() == offer->Id()) return;
    const settings::RemoteOffersSettings* settings = Settings();
    const int maxShows = settings ? settings->MaxShows() : 1;
    // Shown and waiting offers share one limit per chain. With a maximum of 3 and one screen open,
    // two offers can wait (1+0 and 1+1 are below 3) and the next is dropped. With the fallback of
    // 1 nothing waits behind the first.
    if (_shownOffersCount + static_cast<int>(_offersQueue.size()) < maxShows) _offersQueue.push_back(offer);
}

void RemoteOffersManager::OpenOfferScreen(const RemoteOfferPtr& offerToShow, float delay,
                                          std::function<void()> completed) {
    if (!offerToShow) {
        if (completed) completed();
        return;
    }
    // The loot's equipment is updated before the impression is tracked and the screen opens, so
    // both use the same loot. The step is skipped without a save or settings.
    if (RemoteOfferLoot* loot = offerToShow->Loot()) {
        auto save = storage::RegisteredSave();
        const settings::GameSettings* settings = settings::GameSettings::NullableInstance();
        if (save && settings) ActualizeOfferEquipment(offerToShow->Id(), *loot, *save, *settings, _random);
    }
    ++_shownOffersCount;
    // Set before the delay starts, so an offer requested during the gap between two screens joins
    // the queue instead of issuing a new action.
    _currentOffer = offerToShow;
    _openings.push_back(StartRoutine(OpenAfter(offerToShow, delay, std::move(completed))));
}

// The arguments are taken by value because the coroutine may be suspended after its caller has
// returned.
Routine RemoteOffersManager::OpenAfter(RemoteOfferPtr offer, float delay, std::function<void()> completed) {
    if (delay > 0) co_await WaitForSeconds{delay};
    services::AnalyticsHelper::TrackRemoteOfferImpression(*offer);
    Ref<RemoteOffersManager> self(this);
    RemoteOfferScreenParameters parameters;
    parameters.Offer = offer;
    // The screen may outlive the manager, so its callbacks hold a Ref and do nothing once the
    // manager is gone.
    parameters.PurchaseInvoked = [self](const RemoteOfferPtr& bought) {
        if (self) self->OnPurchaseInvoked(bought);
    };
    parameters.PurchaseFailed = [self](const RemoteOfferPtr& failed, const std::string& details) {
        if (self) self->OnPurchaseFailed(failed, details);
    };
    // Both ways of opening end here: an opener set through SetCollaborators reports a plain flag,
    // while the built-in screen's result is reduced to the same flag.
    auto closed = [self, offer, completed](bool purchased) {
        if (self) self->OnScreenClosed(offer, purchased, completed);
    };
    if (_screenOpener)
        _screenOpener(std::move(parameters), closed);
    else
        RemoteOfferScreen::Show(std::move(parameters),
                                [closed](RemoteOfferScreenResult result) { closed(result.Purchased); });
}

void RemoteOffersManager::OnScreenClosed(const RemoteOfferPtr& offer, bool purchased,
                                         std::function<void()> completed) {
    // A one-time offer closed without a purchase is dismissed, unless that has already happened.
    // Other offers are marked as shown whether bought or not, which keeps OpenOnReceive from
    // opening them again.
    if (mailoffers::OffersService* service = ReadyService();
        service && IsOneTime(*offer) && !purchased && !service->IsOfferDismissed(offer.get()))
        service->DismissOffer(offer.get());
    else if (!IsOneTime(*offer))
        if (auto offers = storage::SaveGroup<storage::SaveOfferMembers>())
            offers->MarkRemoteOfferAsShown(offer->Id());
    if (!_offersQueue.empty()) {
        RemoteOfferPtr next = _offersQueue.front();
        _offersQueue.pop_front();
        // With B queued behind A, closing A opens B after kChainGap and hands on A's completion
        // callback. The count and current offer are reset only when B closes with nothing behind
        // it.
        OpenOfferScreen(next, kChainGap, completed);
    } else {
        _currentOffer.reset();
        _shownOffersCount = 0;
        if (_syncOffersHandler) _syncOffersHandler->SetSyncAllowed(true);
        if (completed) completed();
    }
    // Consumption uses the offer of the screen that closed, not _currentOffer, which by now is the
    // next offer or empty.
    if (purchased) ConsumeOffer(offer);
}

void RemoteOffersManager::OnPurchaseInvoked(const RemoteOfferPtr& offer) {
    // The mark set here is cleared by OnPurchaseFailed or by ConsumeOffer.
    if (mailoffers::OffersService* service = ReadyService()) service->SetOfferInPurchase(offer);
    services::AnalyticsHelper::TrackRemoteOfferClicked(*offer);
}

void RemoteOffersManager::OnPurchaseFailed(const RemoteOfferPtr& offer, const std::string& details) {
    if (mailoffers::OffersService* service = ReadyService()) service->ResetOfferInPurchase();
    services::AnalyticsHelper::TrackRemoteOfferPurchaseFailed(*offer, details);
}

void RemoteOffersManager::ConsumeOffer(const RemoteOfferPtr& offer) {
    if (mailoffers::OffersService* service = ReadyService()) {
        // Checked first, so an offer the service already counts as consumed is not consumed twice.
        // The tracking and clean-up below run even when the service is not ready.
        if (!service->IsOfferConsumed(offer.get())) service->ConsumeOffer(offer.get());
        service->ResetOfferInPurchase();
    }
    services::AnalyticsHelper::TrackRemoteOfferPurchased(*offer);
    CleanOfferData(offer);
}

void RemoteOffersManager::OnSyncOffersCompleted(const mailoffers::SyncResultPtr& result) {
    if (!result || !result->HasChanges()) return;
    // Copied because the items are sorted here, while the result is received as const.
    std::vector<mailoffers::OfferSyncItem> items = result->Items();
    const auto priority = [](const mailoffers::OfferSyncItem& item) {
        auto remote = std::dynamic_pointer_cast<RemoteOffer>(item.Offer);
        return remote ? remote->OfferPriority() : 0;
    };
    std::stable_sort(items.begin(), items.end(), [&](const auto& a, const auto& b) {
        // Orders by status value, highest first, then by priority within a status, so stronger
        // offers of the same status claim free places first. Items that are not remote offers
        // count as priority 0 and are skipped in the loop.
        if (a.Status != b.Status) return static_cast<int>(a.Status) > static_cast<int>(b.Status);
        return priority(a) > priority(b);
    });
    for (const mailoffers::OfferSyncItem& item : items) {
        auto offer = std::dynamic_pointer_cast<RemoteOffer>(item.Offer);
        if (!offer) continue;
        switch (item.Status) {
            case mailoffers::OfferSyncStatus::Removed:
                CleanOfferData(offer);
                break;
            case mailoffers::OfferSyncStatus::Added:
                PlaceOffer(offer, true, true);
                break;
            case mailoffers::OfferSyncStatus::Changed: {
                RemoteOfferButton* button = nullptr;
                // The old button was filled from the earlier data, so it is removed and a new one
                // is built from the changed offer.
                if (TryGetButton(offer->Id(), button)) RemoveButton(button);
                PlaceOffer(offer, false, true);
                break;
            }
            case mailoffers::OfferSyncStatus::Unchanged:
                // An unchanged offer gets a button only if it has none, for instance when there
                // was no room before and a place has since become free.
                PlaceOffer(offer, false, !IsButtonExists(offer->Id()));
                break;
        }
    }
}

// Fits an offer into the row after a sync. One-time offers bypass the row. offerCanBeShown matters
// only when the row is full and the offer does not outrank its weakest button.
void RemoteOffersManager::PlaceOffer(const RemoteOfferPtr& offer, bool offerCanBeShown,
                                     bool shouldCreateButton) {
    if (IsOneTime(*offer)) {
        if (offer->IsAvailable()) ShowOffer(offer);
        return;
    }
    const int max = MaxButtons();
    if (static_cast<int>(_buttons.size()) < max) {
        InitializeOffer(offer, shouldCreateButton, true);
        return;
    }
    if (!shouldCreateButton) return;
    RemoteOfferButton* lowest = nullptr;
    for (RemoteOfferButton* button : _buttons)
        if (!lowest || button->OfferPriority() < lowest->OfferPriority()) lowest = button;
    // The comparison is strict, so a tie keeps the present button. In a full row with priorities 5
    // and 3, an offer of 4 replaces the 3, but another 3 does not. Removal waits until the search
    // loop has ended, as it changes the list being searched.
    if (lowest && lowest->OfferPriority() < offer->OfferPriority()) {
        RemoveButton(lowest);
        InitializeOffer(offer, true, true);
        return;
    }
    const settings::RemoteOffersSettings* settings = Settings();
    // An offer too weak for a button can still open its screen, if the settings allow it. Only
    // newly added offers arrive here with offerCanBeShown set.
    if (offerCanBeShown && settings && settings->ShowLowPriorityOffers()) ShowOffer(offer);
}

void RemoteOffersManager::ShowButtons(ui::ElementsActionScheduler* scheduler, float actionDuration,
                                      bool isFreePaidOfferVisible, Transform* freePaidButton) {
    int n = static_cast<int>(_buttons.size());
    // The free-or-paid button takes one place of a full row: with a maximum of 2, two offer
    // buttons become one, while a single button stays. With a maximum of 0 and no buttons n
    // becomes -1, and the loop below does not run.
    if (isFreePaidOfferVisible && n >= MaxButtons()) --n;
    // The free-or-paid button goes before the offer buttons when it shares their row.
    if (RectTransform* anchor = _buttonsAnchor.Get();
        freePaidButton && anchor && freePaidButton->Parent() == anchor->GetTransform().Parent())
        freePaidButton->SetSiblingIndex(anchor->GetTransform().GetSiblingIndex());
    // All are hidden, including those past n, so a button left out of this round does not stay
    // visible from an earlier one.
    for (RemoteOfferButton* button : _buttons) button->Hide(true);
    for (int i = 0; i < n; ++i) {
        // The action may run after the button has been removed, so it holds a Ref and checks it
        // before showing.
        Ref<RemoteOfferButton> button(_buttons[static_cast<std::size_t>(i)]);
        auto action = std::make_shared<RemoteOfferButtonShowingAction>(
            kButtonShowingOrder,
            [button] {
                if (button) button->Show(0, false);
            },
            actionDuration);
        if (scheduler)
            scheduler->AddAction(action);
        else
            button->Show(0, true);
    }
}

void RemoteOffersManager::OnDestroy() {
    if (_syncOffersHandler) _syncOffersHandler->Dispose();
    _syncOffersHandler.reset();
}

// ---- the HUD's place for them ----

namespace {
// Searches depth first, starting with the root itself, and returns the first match in child order,
// or null.
GameObject* FindNamed(GameObject& root, const std::string& name) {
    if (root.Name() == name) return &root;
    Transform& transform = root.GetTransform();
    for (std::size_t i = 0; i < transform.ChildCount(); ++i)
        if (Transform* child = transform.GetChild(i))
            if (GameObject* found = FindNamed(child->GetGameObject(), name)) return found;
    return nullptr;
}
}  // namespace

session::IRemoteOffersHud* RemoteOffersHudFactory::Attach(GameObject& root) {
    GameObject* place = FindNamed(root, "RemoteOffers");
    if (!place) return nullptr;
    // Makes repeated calls harmless: a place that already has a manager returns it, with no second
    // component added.
    if (RemoteOffersManager* existing = place->GetComponent<RemoteOffersManager>()) return existing;
    GameObject* anchor = FindNamed(*place, "RemoteOffersAnchor");
    // The HUD keeps one button object under "RemoteOfferTemplates"; the factory hands out its copies.
    GameObject* templates = FindNamed(root, "RemoteOfferTemplates");
    GameObject* button = templates ? FindNamed(*templates, "RemoteOfferButton") : nullptr;
    RemoteOfferButtonFactory* buttons =
        templates ? templates->GetComponent<RemoteOfferButtonFactory>() : nullptr;
    // Built only when the templates object has no factory yet. The HUD's own button becomes the
    // single template, and its parts are bound before it is handed over.
    if (!buttons && button) {
        RemoteOfferButton* source = button->GetComponent<RemoteOfferButton>();
        if (!source) source = button->AddComponent<RemoteOfferButton>();
        source->BindParts();
        buttons = templates->AddComponent<RemoteOfferButtonFactory>();
        buttons->SetTemplates({Ref<RemoteOfferButton>(source)});
    }
    // The manager is attached even so: AddButton then logs an error and adds no button, while
    // screens that open without a button still work.
    if (!buttons)
        Debug::LogError("RemoteOffersManager: the HUD has no RemoteOfferButton to copy for offers.");
    auto* manager = place->AddComponent<RemoteOffersManager>();
    manager->SetHud(anchor ? anchor->GetComponent<RectTransform>() : nullptr, buttons);
    return manager;
}

// ---- the trigger ----

void RemoteOffersTrigger::Init(economy::LimitedResourceReceiverBase* receiver) {
    _receiver.Reset(receiver);
    if (GetGameObject().ActiveInHierarchy())
        Check();
    else
        _isInitOnEnable = true;
}

void RemoteOffersTrigger::OnEnable() {
    if (!_isInitOnEnable) return;
    _isInitOnEnable = false;
    Check();
}

// Fires immediately when there is no receiver, no blueprint is required or it has already been
// used. Otherwise it waits for the receiver's event, subscribing at most once.
void RemoteOffersTrigger::Check() {
    economy::LimitedResourceReceiverBase* receiver = _receiver.Get();
    if (!receiver || !receiver->IsBlueprintRequired() || receiver->WasBlueprintUsed()) {
        Fire();
        return;
    }
    if (!_blueprintUsed) {
        Ref<RemoteOffersTrigger> self(this);
        _blueprintUsed = receiver->BlueprintUsed.Subscribe([self] {
            if (!self) return;
            if (economy::LimitedResourceReceiverBase* r = self->_receiver.Get(); r && self->_blueprintUsed)
                r->BlueprintUsed.Unsubscribe(*self->_blueprintUsed);
            // Cleared before Fire destroys the component, so that OnDestroy does not unsubscribe a
            // second time.
            self->_blueprintUsed.reset();
            self->Fire();
        });
    }
}

// Asks for an offers update for the current mission and then destroys the trigger, which has no
// further work.
void RemoteOffersTrigger::Fire() {
    const settings::RemoteOffersSettings* settings = Settings();
    mailoffers::OffersServiceHelper::UpdateOffersForCurrentMission(settings ? settings->OffersPurchasesDelay()
                                                                            : 3);
    Object::Destroy(this);
}

void RemoteOffersTrigger::OnDestroy() {
    // Covers a trigger destroyed while still waiting for the blueprint.
    if (economy::LimitedResourceReceiverBase* receiver = _receiver.Get(); receiver && _blueprintUsed)
        receiver->BlueprintUsed.Unsubscribe(*_blueprintUsed);
    _blueprintUsed.reset();
}

}  // namespace wf::store

// Explicit instantiation emits the members of these factory templates here. A program may hold
// only one such definition for each set of arguments.
template class wf::scene::FactoryBase<wf::store::RemoteOfferButtonFactory, wf::store::RemoteOfferButton>;
template class wf::scene::TypedFactory<wf::store::RemoteOfferButtonFactory, wf::store::RemoteOfferButton,
                                       wf::settings::ResourceSpecialOfferColor>;

WF_COMPONENT(wf::store::RemoteOfferButton, "RemoteOfferButton");
WF_COMPONENT(wf::store::RemoteOfferButtonFactory, "RemoteOfferButtonFactory");
WF_COMPONENT(wf::store::RemoteOffersManager, "RemoteOffersManager");
WF_COMPONENT(wf::store::RemoteOffersTrigger, "RemoteOffersTrigger");
