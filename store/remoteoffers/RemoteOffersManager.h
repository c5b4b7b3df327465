#pragma once
// The level's remote offers: the best simple offers get a button in the HUD (newest right after the
// anchor), offers that present themselves open their screen through the play session's queue, one chain
// of screens at a time (at most "_maxShows" in a row, 0.5 s apart), and the offers service's syncs are
// held back while a chain runs and applied once after it. The purchase callbacks of the offer screen go
// to the offers service and to analytics; a bought offer is consumed, loses its button and its saved
// equipment swaps. Main thread only.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/Singleton.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/system/DeviceClock.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "mailoffers/offers/SyncOffersHandler.h"
#include "session/offers/IRemoteOffersHud.h"
#include "session/scheduler/GameSessionAction.h"
#include "store/remoteoffers/RemoteOffer.h"
#include "store/remoteoffers/RemoteOfferScreen.h"
#include "ui/buttons/NimboButton.h"
#include "ui/scheduler/ElementActionBase.h"
#include "ui/timers/TimerController.h"

namespace wf::economy {
class LimitedResourceReceiverBase;
}

namespace wf::store {

class RemoteOffersManager;

// ---- the HUD button ----

class RemoteOfferButtonFactory;

class RemoteOfferButton : public scene::TypedFactoryProduct<settings::ResourceSpecialOfferColor> {
public:
    static constexpr float ShowTime = 0.15f;

    // The factory's button of the offer's colour (else of its first colour) under root for the offer,
    // its local transform reset; none without a factory or a template.
    static RemoteOfferButton* Create(RemoteOfferButtonFactory* factory, Transform* root, RemoteOfferPtr offer,
                                     RemoteOffersManager* manager);
    // Takes the parts the designer left unset from its object: its canvas group, button and layout
    // element, and the countdown among its children.
    void BindParts();

    void Initialize(RemoteOfferPtr offer);
    void Show(float delay, bool isImmediate);
    void Hide(bool isImmediate, std::function<void()> callback = {});
    // The tap: asks the manager for the offer's screen.
    void ShowOffer();

    const RemoteOfferPtr& Offer() const { return _offer; }
    std::string OfferId() const { return _offer ? _offer->Id() : std::string(); }
    int OfferPriority() const { return _offer ? _offer->OfferPriority() : 0; }
    bool IsShown() const { return _canvasGroup && _canvasGroup->Alpha() > 0; }
    bool HasTimer() const { return _timerShown; }
    ui::NimboButton* Button() const { return _button.Get(); }
    // The offer's 3D icon; none when the icon factory has no model for it.
    const ResourceSpecialOfferIcon* Icon() const { return _icon.Get(); }
    void SetSceneForTests(ui::UI3DScene* scene) { _ui3DScene.Reset(scene); }
    Event<RemoteOfferButton&> TimerEnded;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine ShowAfter(float delay, bool isImmediate);
    void Settle();

    Ref<CanvasGroup> _canvasGroup;
    Ref<ui::NimboButton> _button;
    Ref<LayoutElement> _layouElement;
    Ref<ui::TimerController> _timer;
    Ref<GameObject> _timerRoot;
    Ref<ui::UI3DScene> _ui3DScene;
    Ref<ui::UI3DSceneOutline> _outline;
    int _chestSkinIdx = 0;
    RemoteOfferPtr _offer;
    Ref<ResourceSpecialOfferIcon> _icon;
    RemoteOffersManager* _manager = nullptr;
    float _minWidth = 0;
    float _minHeight = 0;
    bool _timerShown = false;
    SubscriptionId _click = 0;
    SubscriptionId _ended = 0;
    RoutineHandle _showing;

public:
    using ProductBase = scene::TypedFactoryProduct<settings::ResourceSpecialOfferColor>;
    WF_SERIALIZABLE_DERIVED(RemoteOfferButton, ProductBase, WF_FIELD(_canvasGroup), WF_FIELD(_button),
                            WF_FIELD(_layouElement), WF_FIELD(_timer), WF_FIELD(_timerRoot),
                            WF_FIELD(_ui3DScene), WF_FIELD(_outline), WF_FIELD(_chestSkinIdx))
};

class RemoteOfferButtonFactory : public scene::TypedFactory<RemoteOfferButtonFactory, RemoteOfferButton,
                                                            settings::ResourceSpecialOfferColor> {};

// Reveals one offer button through the HUD's elements scheduler.
class RemoteOfferButtonShowingAction final : public ui::ElementActionBase {
public:
    RemoteOfferButtonShowingAction(int order, std::function<void()> showingCallback, float duration)
        : ElementActionBase(order), _showingCallback(std::move(showingCallback)), _duration(duration) {}
    void Execute() override;

private:
    static Routine CompleteAfter(std::shared_ptr<RemoteOfferButtonShowingAction> self, float seconds);
    std::function<void()> _showingCallback;
    float _duration;
};

// Opens an offer's screen chain through the play session's queue; done when the chain has closed.
class ShowRemoteOfferScreenAction final : public session::GameSessionAction {
public:
    // The action completes through a weak handle, so a queue that dropped it (a level unloaded during
    // the chain) is never written to.
    static std::shared_ptr<ShowRemoteOfferScreenAction> Make(RemoteOfferPtr offerToShow,
                                                             RemoteOffersManager* manager);
    ShowRemoteOfferScreenAction(RemoteOfferPtr offerToShow, RemoteOffersManager* manager);
    bool AllowMultipleAction() const override { return true; }
    void Execute() override;
    const RemoteOfferPtr& OfferToShow() const { return _offerToShow; }

private:
    RemoteOfferPtr _offerToShow;
    Ref<RemoteOffersManager> _manager;
    std::weak_ptr<ShowRemoteOfferScreenAction> _self;
};

// ---- the manager ----

class RemoteOffersManager : public app::Singleton<RemoteOffersManager>, public session::IRemoteOffersHud {
public:
    static constexpr int kButtonShowingOrder = 8;
    static constexpr float kChainGap = 0.5f;

    using ScreenOpener =
        std::function<void(RemoteOfferScreenParameters, std::function<void(bool purchased)>)>;
    using ActionQueue = std::function<void(std::shared_ptr<session::GameSessionAction>)>;
    // Where screens open and where their session actions queue: by default the offer screen and the
    // current play session.
    void SetCollaborators(ScreenOpener opener, ActionQueue queue);
    // The designer's anchor the buttons follow and the factory of the buttons of each colour.
    void SetHud(RectTransform* anchor, RemoteOfferButtonFactory* buttons) {
        _buttonsAnchor.Reset(anchor);
        _buttonFactory.Reset(buttons);
    }

    void InitRemoteOffers() override;
    void ShowButtons(ui::ElementsActionScheduler* scheduler, float actionDuration,
                     bool isFreePaidOfferVisible, Transform* freePaidButton) override;
    void InitializeOffer(const RemoteOfferPtr& offer, bool shouldCreateButton, bool showButton);

    bool SyncAllowed() const { return _syncOffersHandler && _syncOffersHandler->SyncAllowed(); }
    void SetSyncAllowed(bool allowed) override;

    bool TryGetButton(const std::string& offerId, RemoteOfferButton*& button) const;
    bool IsButtonExists(const std::string& offerId) const;
    void AddButton(const RemoteOfferPtr& offer, bool showButton);
    void RemoveButton(RemoteOfferButton* button);
    void CleanOfferData(const RemoteOfferPtr& offer);
    void OnSyncOffersCompleted(const mailoffers::SyncResultPtr& result);
    void OnTimerEnded(RemoteOfferButton& button);

    // Requests the offer's screen (a HUD tap, an offer that shows itself).
    void ShowOffer(const RemoteOfferPtr& offer);
    void OpenOfferScreen(const RemoteOfferPtr& offerToShow, float delay, std::function<void()> completed);
    void OnPurchaseInvoked(const RemoteOfferPtr& offer);
    void OnPurchaseFailed(const RemoteOfferPtr& offer, const std::string& details);
    void ConsumeOffer(const RemoteOfferPtr& offer);

    // The buttons in the order added.
    const std::vector<RemoteOfferButton*>& Buttons() const { return _buttons; }
    const RemoteOfferPtr& CurrentOffer() const { return _currentOffer; }
    std::size_t QueuedOffers() const { return _offersQueue.size(); }
    bool IsInited() const { return _isInited; }

protected:
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine OpenAfter(RemoteOfferPtr offer, float delay, std::function<void()> completed);
    void OnScreenClosed(const RemoteOfferPtr& offer, bool purchased, std::function<void()> completed);
    void PlaceOffer(const RemoteOfferPtr& offer, bool offerCanBeShown, bool shouldCreateButton);
    int MaxButtons() const;

    Ref<RectTransform> _buttonsAnchor;
    Ref<RemoteOfferButtonFactory> _buttonFactory;
    std::deque<RemoteOfferPtr> _offersQueue;
    std::vector<RemoteOfferButton*> _buttons;
    bool _isInited = false;
    RemoteOfferPtr _currentOffer;
    int _shownOffersCount = 0;
    int _buttonsAnchorIndex = 0;
    std::unique_ptr<mailoffers::SyncOffersHandler> _syncOffersHandler;
    ScreenOpener _screenOpener;
    ActionQueue _actionQueue;
    std::vector<RoutineHandle> _openings;
    // Seeded from the device clock: headless runs (whose clock follows the frames) repeat exactly.
    Rng _random{static_cast<int>(DeviceClock::UtcNowTicks() & 0x7fffffff)};

public:
    WF_SERIALIZABLE(RemoteOffersManager, WF_FIELD(_buttonsAnchor), WF_FIELD(_buttonFactory))
};

// Puts the manager on the HUD's "RemoteOffers" object, with its "RemoteOffersAnchor" and the button
// factory on the HUD's "RemoteOfferTemplates".
class RemoteOffersHudFactory final : public session::IRemoteOffersHudFactory {
public:
    session::IRemoteOffersHud* Attach(GameObject& root) override;
};

// Asks for an offers sync once the current mission's target can be bought: at once, when the target's
// object becomes active, or when its blueprint is used; then removes itself.
class RemoteOffersTrigger : public Component {
public:
    void Init(economy::LimitedResourceReceiverBase* receiver);

protected:
    void OnEnable() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void Check();
    void Fire();

    Ref<economy::LimitedResourceReceiverBase> _receiver;
    bool _isInitOnEnable = false;
    std::optional<SubscriptionId> _blueprintUsed;
};

}  // namespace wf::store

extern template class wf::scene::FactoryBase<wf::store::RemoteOfferButtonFactory,
                                             wf::store::RemoteOfferButton>;
extern template class wf::scene::TypedFactory<wf::store::RemoteOfferButtonFactory,
                                              wf::store::RemoteOfferButton,
                                              wf::settings::ResourceSpecialOfferColor>;
