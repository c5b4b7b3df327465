/*
 * Offers resources in return for a watched ad or a ticket, in two forms: an offer that opens after
 * enough gains and a cooldown, and a crate that leaves when taken and returns after its cooldown.
 * In both, a collector entering the trigger brings up a world button, and its completed ad stamps
 * the time in the save and calls the handler's GiveOffer, which spills the resources. The handlers
 * listen for changes of that time and take the button away while the cooldown runs. Handler and
 * button can be destroyed independently, so each reaches the other through a Ref that is checked
 * first. Save subscriptions made in OnEnable are undone in OnDisable.
 */
#include "offers/resource/ResourceOfferHandlers.h"

#include <algorithm>
#include <cmath>

#include "economy/production/ProcessingFactories.h"
#include "economy/receivers/ReceiverVariants.h"
#include "economy/resources/Resource.h"
#include "economy/storages/ResourceStorage.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Log.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "scene/resources/ResourcesLibrary.h"
#include "services/analytics/AnalyticsHelper.h"
#include "settings/GameSettings.h"
#include "settings/OfferSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveOfferMembers.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "ui/animation/TweenPresetExtensions.h"

namespace wf::offers {

namespace {

const settings::GameSettings* Settings() {
    return settings::GameSettings::Instance();
}

// Whether a handler held by a button may still be called: a scene component only while it exists.
template <class THandler>
THandler* LiveHandler(THandler* handler, bool isComponent, const Ref<Component>& object) {
    // A handler that is not a component has no lifetime to check here, so its owner must keep it
    // alive as long as the button can call it.
    if (!isComponent) return handler;
    return object.Get() ? handler : nullptr;
}

}  // namespace

// ---- the resource offer ----

bool ResourceOfferHandler::IsOfferAvailable(const settings::ResourceOfferConfig* config, int blocker,
                                            DateTime lastOffer, DateTime now) {
    if (!config) return false;
    // The blocker is the amount gained so far, and both gates must be passed. With a required
    // amount of 50 and a time of 300 seconds, a blocker of 49 fails at once, 50 after 299 seconds
    // still fails, and 50 after 300 seconds opens the offer.
    if (blocker < config->ResourceOfferAvailableAfterAmount()) return false;
    return (now - lastOffer).TotalSeconds() >= config->ResourceOfferTime();
}

ResourceType ResourceOfferHandler::GetResourceType() {
    // A known type is kept. A failed search is not remembered, so the next call searches, and
    // logs, again.
    if (_resourceType != ResourceType::None) return _resourceType;
    auto* unlockable = GetGameObject().GetComponentInParent<economy::UnlockableByResource>(true);
    if (!unlockable) {
        Debug::LogError("Cannot found UnlockableByResource to set resource type for ResourceOfferHandler!");
        return ResourceType::None;
    }
    // The type comes from a resource giver found anywhere below the unlockable ancestor, not just
    // below this object.
    if (auto* giver = unlockable->GetGameObject().GetComponentInChildren<economy::IResourceGiver>(true))
        _resourceType = giver->GetResourceType();
    if (_resourceType == ResourceType::None)
        Debug::LogError(unlockable->GetGameObject().Name() +
                        " Cannot set resource type for ResourceOfferHandler!");
    return _resourceType;
}

// Gathers the single linked storage first and then the list, leaving out missing storages, blank
// ids and repeats. The order matters because GiveOffer reports the first id. A single storage "a"
// with the list "b", "a" gives "a", "b".
std::vector<std::string> ResourceOfferHandler::LinkedStorageIds() const {
    std::vector<std::string> ids;
    auto add = [&ids](const economy::ResourceStorage* storage) {
        if (!storage || storage->Id().empty()) return;
        if (std::find(ids.begin(), ids.end(), storage->Id()) == ids.end()) ids.push_back(storage->Id());
    };
    add(_linkededRourceStorage.Get());
    for (const Ref<economy::ResourceStorage>& storage : _linkedResourceStorages) add(storage.Get());
    return ids;
}

void ResourceOfferHandler::OnEnable() {
    ResourceCollectorTrigger::OnEnable();
    const settings::GameSettings* settings = Settings();
    // Stays null when offers are switched off or the type has no config. IsAvailable also relies
    // on this pointer.
    _config = settings && settings->ResourceOfferEnabled()
                  ? settings->GetResourceOfferConfig(GetResourceType())
                  : nullptr;
    if (!_config) {
        // An object without a config turns itself off before it has subscribed to anything;
        // OnDisable copes with an empty list and zero handles.
        GetGameObject().SetActive(false);
        return;
    }
    if (auto storages = storage::SaveGroup<storage::SaveStorageMembers>()) {
        // One subscription per storage id: a storage linked twice must not count its gains twice.
        for (const std::string& id : LinkedStorageIds())
            _storageSubscriptions.emplace_back(
                id, storages->SubscribeResourceUpdatedEvent(
                        id, [this](ResourceType type, int count, int previous, const std::string& placement) {
                            OnResourceUpdated(type, count, previous, placement);
                        }));
    }
    // The event reports changes for other types too, so UpdateButtonState filters by type.
    if (auto offers = storage::SaveGroup<storage::SaveOfferMembers>())
        _timeChanged = offers->LastResourceOfferTimeWasChanged.Subscribe(
            [this](ResourceType type) { UpdateButtonState(type); });
}

void ResourceOfferHandler::OnDisable() {
    // Unsubscribing needs the storage id along with the handle, which is why they are kept as
    // pairs. The linked storages themselves are not asked again, since they may have changed or
    // gone.
    if (auto storages = storage::SaveGroup<storage::SaveStorageMembers>())
        for (const auto& [id, subscription] : _storageSubscriptions)
            storages->UnsubscribeResourceUpdatedEvent(id, subscription);
    _storageSubscriptions.clear();
    if (auto offers = storage::SaveGroup<storage::SaveOfferMembers>(); offers && _timeChanged)
        offers->LastResourceOfferTimeWasChanged.Unsubscribe(_timeChanged);
    _timeChanged = 0;
    StopInteructionRoutine();
    HideButton();
    ResourceCollectorTrigger::OnDisable();
}

void ResourceOfferHandler::OnResourceUpdated(ResourceType type, int count, int previousValue,
                                             const std::string&) {
    if (type != GetResourceType()) return;
    // Only gains count towards the blocker. A change from 10 to 25 adds 15, while spending from 25
    // down to 5 adds nothing and takes nothing away.
    const int gained = count - previousValue;
    if (gained <= 0) return;
    if (auto offers = storage::SaveGroup<storage::SaveOfferMembers>())
        offers->ChangeResourceOfferBlocker(type, gained);
}

bool ResourceOfferHandler::IsAvailable() {
    if (!_config) return false;
    auto offers = storage::SaveGroup<storage::SaveOfferMembers>();
    if (!offers) return false;
    const ResourceType type = GetResourceType();
    // The button stamps a take with the same UTC clock, so a change of time zone does not shift
    // the cooldown.
    return IsOfferAvailable(_config, offers->GetResourceOfferBlocker(type),
                            offers->GetLastResourceOfferTime(type), DeviceClock::UtcNow());
}

void ResourceOfferHandler::OnBeginInteraction(economy::ResourceCollector&) {
    StartInterractionRoutine();
}

void ResourceOfferHandler::OnEndInteraction(economy::ResourceCollector&) {
    StopInteructionRoutine();
    HideButton();
}

void ResourceOfferHandler::StartInterractionRoutine() {
    // Stopping the earlier wait first keeps at most one routine per handler, however often this is
    // called. An inactive object starts none.
    StopInteructionRoutine();
    if (GetGameObject().ActiveInHierarchy()) _interactionRoutine = StartRoutine(InteractionRoutine());
}

void ResourceOfferHandler::StopInteructionRoutine() {
    StopRoutine(_interactionRoutine);
    _interactionRoutine = {};
}

Routine ResourceOfferHandler::InteractionRoutine() {
    // The condition is tested until the offer opens, so a hero already standing inside gets the
    // button without walking in again. The awaitable is a named local so that it lives in the
    // coroutine's frame across the suspension.
    WaitUntil available([this] { return IsAvailable(); });
    co_await available;
    // The wait is over, so the handle is dropped before the button is shown; a later stop then has
    // no finished routine to act on.
    _interactionRoutine = {};
    ShowButton();
}

void ResourceOfferHandler::ShowButton() {
    if (_resourceOfferButton) return;
    // Create returns null when there is no factory. The reference then stays empty and the next
    // attempt tries again.
    _resourceOfferButton.Reset(ResourceOfferButton::Create(this, GetResourceType(), Anchor(), _upgradeType));
}

void ResourceOfferHandler::HideButton() {
    ResourceOfferButton* button = _resourceOfferButton.Get();
    if (!button) return;
    Tweening::Kill(TweenId(this));
    Tweening::Kill(TweenId(button));
    // The reference is cleared before the button starts to leave, so a button still on its way out
    // no longer counts as shown and ShowButton can make a new one.
    _resourceOfferButton.Reset(nullptr);
    button->HideAndDestroy();
}

void ResourceOfferHandler::UpdateButtonState(ResourceType type) {
    if (type != GetResourceType()) return;
    // A take at another handler of the same type also ends up here, because the time is stored per
    // type; this handler's button must go as well.
    if (!IsAvailable()) HideButton();
    // The hero still inside waits again, so the button comes back when the cooldown has run out.
    if (!Targets.empty()) StartInterractionRoutine();
}

void ResourceOfferHandler::GiveOffer(int offerAmount) {
    // The take is reported before the early return, so it is counted even when the amount is zero
    // or the object is inactive. Without a linked storage the reported id is empty.
    const std::vector<std::string> ids = LinkedStorageIds();
    const ResourceType type = GetResourceType();
    services::AnalyticsHelper::ResourceOfferWasTaken(offerAmount, type,
                                                     ids.empty() ? std::string() : ids.front(), false);
    // The spill runs as a routine of this object, which has to be active for that.
    if (offerAmount <= 0 || !GetGameObject().ActiveInHierarchy()) return;
    StartRoutine(economy::Resource::CreateDistributedSet(
        type, SpawnPoint()->Position(), offerAmount, scene::ResourceBehaviourType::DontDestroy, kPlacement,
        kSpillPeriod, SpillMaxCount(offerAmount), {}, {}));
}

// ---- the buttons' shared part ----

std::string ResourceOfferButtonBase::AmountText() const {
    // The invariant culture keeps the text the same whatever the device's language: 1500 reads
    // "+1500".
    return Format(CultureInfo::Invariant(), "+{0}", _offerAmount);
}

void ResourceOfferButtonBase::AwakeWith(const char* adsPlacement, const char* ticketPlacement) {
    WorldButton::Awake();
    if (auto* button = _ticketRewardedVideoButtonModule.Get()) {
        button->SetAdsPlacement(adsPlacement);
        button->SetTicketPlacement(ticketPlacement);
        // The callback leads to the virtual OnTicketAdUseCompleted, where each kind of button
        // decides what a completed ad gives. The handle is kept for OnDestroy, since the callback
        // holds a bare this.
        _ticketAdUse = button->TicketAdUseCompleted.Subscribe(
            [this](bool isTicket, bool isWatched) { OnTicketAdUseCompleted(isTicket, isWatched); });
    }
}

void ResourceOfferButtonBase::OnDestroy() {
    // The module may already be gone during teardown, and then there is nothing left to
    // unsubscribe from.
    if (auto* button = _ticketRewardedVideoButtonModule.Get(); button && _ticketAdUse)
        button->TicketAdUseCompleted.Unsubscribe(_ticketAdUse);
    _ticketAdUse = 0;
    WorldButton::OnDestroy();
}

void ResourceOfferButtonBase::SetUp(ResourceType type, Transform* anchor) {
    _resourceType = type;
    SetAnchor(anchor);
    if (Image* icon = _icon.Get()) {
        const settings::GameSettings* settings = Settings();
        // Without settings or an icon name for the type, the icon keeps the sprite it already has.
        if (const std::string* name = settings ? settings->GetResourceIcon(type) : nullptr)
            icon->SetSprite(Sprite::Named(*name));
    }
    // Blank placements keep the ones set when the button was made.
    if (auto* button = _ticketRewardedVideoButtonModule.Get()) button->Initialize("", "");
}

void ResourceOfferButtonBase::SetAmount(int amount) {
    // The amount must be stored first, because AmountText builds its text from it.
    _offerAmount = amount;
    if (Text* text = _text.Get()) text->SetText(AmountText());
}

// ---- the resource offer's button ----

ResourceOfferButton* ResourceOfferButton::Create(OfferCallbackHandler* handler, ResourceType type,
                                                 Transform* anchor, settings::UpgradeType upgradeType) {
    ResourceOfferButtonFactory* factory = ResourceOfferButtonFactory::Instance();
    if (!factory) {
        Debug::LogError("ResourceOfferButton: no factory on the loaded scenes; the offer is not shown.");
        return nullptr;
    }
    ResourceOfferButton* button = factory->Create(nullptr);
    // Initialize also shows the button, so callers get one that is already set up and visible.
    if (button) button->Initialize(handler, type, anchor, upgradeType);
    return button;
}

void ResourceOfferButton::Initialize(OfferCallbackHandler* handler, ResourceType type, Transform* anchor,
                                     settings::UpgradeType upgradeType) {
    // A button can be initialized again. The old subscription must go first, while _levelType
    // still names the type it was made for.
    UnsubscribeLevel();
    _taken = false;
    _handler = handler;
    // A plain Ref would be empty both for a handler that was never a component and for a component
    // since destroyed. The flag tells the two apart, and LiveHandler needs that difference.
    auto* component = dynamic_cast<Component*>(handler);
    _handlerIsComponent = component != nullptr;
    _handlerObject.Reset(component);
    // Must come before the level is applied, since OnLevelChanged looks up the config by the type
    // stored here.
    SetUp(type, anchor);
    if (upgradeType == settings::UpgradeType::None) {
        if (auto offers = storage::SaveGroup<storage::SaveOfferMembers>()) {
            // The type is kept beside the handle because unsubscribing needs both.
            _levelType = type;
            _levelChanged = offers->ResourceOffer().SubscribeLevelChanged(
                type, [this](int level) { OnLevelChanged(level); });
        } else {
            // Without a save there is no level to follow, so the amount for level 0 is shown.
            OnLevelChanged(0);
        }
    } else {
        auto products = storage::SaveGroup<storage::SaveProductMembers>();
        // The amount follows the level of a product, shifted down by one to a zero-based index:
        // level 3 uses index 2, while level 0 or a missing save uses index 0. It is read once,
        // with no subscription, so a later upgrade shows on the next button.
        OnLevelChanged(std::max((products ? products->GetLevel(upgradeType) : 0) - 1, 0));
    }
    Show();
}

void ResourceOfferButton::OnLevelChanged(int level) {
    const settings::GameSettings* settings = Settings();
    const settings::ResourceOfferConfig* config =
        settings ? settings->GetResourceOfferConfig(_resourceType) : nullptr;
    // Without a config the default amount is used, so the button still has a number to show and to
    // grant.
    SetAmount(config ? config->GetResourceOfferAmount(level) : kDefaultAmount);
}

void ResourceOfferButton::UnsubscribeLevel() {
    // Zero means not subscribed. Destroy, OnDestroy and Initialize all come here, and the reset
    // below makes repeated calls harmless.
    if (_levelChanged)
        if (auto offers = storage::SaveGroup<storage::SaveOfferMembers>())
            offers->ResourceOffer().UnsubscribeLevelChanged(_levelType, _levelChanged);
    _levelChanged = 0;
}

void ResourceOfferButton::Destroy() {
    UnsubscribeLevel();
    ResourceOfferButtonBase::Destroy();
}

void ResourceOfferButton::OnDestroy() {
    UnsubscribeLevel();
    ResourceOfferButtonBase::OnDestroy();
}

void ResourceOfferButton::OnTicketAdUseCompleted(bool, bool isWatched) {
    // A button that is going (a take hides it) takes no second ticket tap.
    if (!isWatched || _taken) return;
    _taken = true;
    // The amount shown is the amount granted, whatever the level becomes meanwhile.
    const int amount = _offerAmount;
    const ResourceType type = _resourceType;
    // The handler and the drop position are read before the save is written: the new time can lead
    // the handler to hide this button through UpdateButtonState.
    OfferCallbackHandler* handler = LiveHandler(_handler, _handlerIsComponent, _handlerObject);
    Transform* anchor = Anchor();
    const Vector3 dropAt = anchor ? anchor->Position() : Vector3(0, 0, 0);
    if (auto offers = storage::SaveGroup<storage::SaveOfferMembers>()) {
        // The time is written before the resources are given, so the cooldown is already running
        // when GiveOffer is called.
        offers->SetLastResourceOfferTime(type, DeviceClock::UtcNow());
        offers->ResourceOffer().IncreaseLevelIndex(type);
    }
    // With the handler gone, the ad has still been watched, so the button drops the amount itself
    // where its anchor stood, or at the world origin without an anchor.
    if (handler)
        handler->GiveOffer(amount);
    else
        economy::Resource::CreateSet(type, dropAt, amount, scene::ResourceBehaviourType::DontDestroy,
                                     ResourceOfferHandler::kPlacement);
}

// ---- the resource pack crate ----

float ResourcePackOfferHandler::TimeToShow(DateTime lastOffer, DateTime now, int cooldown) {
    // Returns the seconds left, counted in whole seconds. With a cooldown of 60, an offer 12.7
    // seconds ago leaves 48 and one 60.2 seconds ago leaves 0. A last offer a second or more in
    // the future, as after the clock was set back, also gives 0, so the crate cannot be locked
    // away by it.
    const double since = (now - lastOffer).TotalSeconds();
    const double whole = std::max(std::trunc(since), -1.0);
    if (whole < 0 || whole >= cooldown) return 0;
    return static_cast<float>(cooldown - whole);
}

bool ResourcePackOfferHandler::BlockedRemotely(const settings::GameSettings* settings, const std::string& id,
                                               ResourceType type) {
    // Without settings nothing is blocked. Otherwise the general switch comes first, then the list
    // of crate ids, then the list of types; one match is enough.
    if (!settings) return false;
    if (!settings->ResourcePackOfferEnabled()) return true;
    const auto& ids = settings->ResourcePackOfferDisabled();
    if (std::find(ids.begin(), ids.end(), id) != ids.end()) return true;
    const auto& types = settings->ResourcePackOfferDisalbleTypes();
    return std::find(types.begin(), types.end(), type) != types.end();
}

float ResourcePackOfferHandler::SpillPeriod(int amount) {
    // Small amounts return early, which also keeps the integer division below from giving a zero
    // divisor. From 20 on the pause shrinks in steps: 39 still gives 0.03, 45 gives 0.03 / 2 =
    // 0.015, and from 60 upwards it stays at 0.01.
    if (amount < 20) return 0.03f;
    return std::clamp(0.03f / static_cast<float>(amount / 20), 0.01f, 0.03f);
}

int ResourcePackOfferHandler::SpillMaxCount(int amount) {
    // Two thirds of the amount, cut to a whole number and kept between 5 and 40: 3 gives 5, 10
    // gives 6, 30 gives 20 and 100 gives 40.
    return static_cast<int>(std::clamp(amount / 1.5, 5.0, 40.0));
}

std::string ResourcePackOfferHandler::PackOfferID() {
    // This id keys the crate's cooldown in the save and its entry in the block list, so crates
    // with the same id share both.
    const scene::EntityId* id = _enityId.Get();
    return id ? id->Id() : std::string();
}

bool ResourcePackOfferHandler::OfferBlockedRemotely() {
    return BlockedRemotely(Settings(), PackOfferID(), _resourceType);
}

float ResourcePackOfferHandler::TimeToShow() {
    auto offers = storage::SaveGroup<storage::SaveOfferMembers>();
    const settings::GameSettings* settings = Settings();
    // Without a save or settings there is no cooldown to measure, and the crate counts as ready.
    if (!offers || !settings) return 0;
    return TimeToShow(offers->GetLastResourcePackOfferTime(PackOfferID()), DeviceClock::UtcNow(),
                      settings->ResourcePackOfferCooldown());
}

bool ResourcePackOfferHandler::IsAvailable() {
    return !_isBlocked && !OfferBlockedRemotely() && TimeToShow() <= 0;
}

bool ResourcePackOfferHandler::IsStanding() const {
    // The collider doubles as the record of whether the crate is out: ShowCarriage turns it on,
    // and HideCarriage and a blocked OnEnable turn it off.
    const Collider* collider = _boxCollider.Get();
    return collider && collider->IsEnabled();
}

void ResourcePackOfferHandler::Awake() {
    ResourceCollectorTrigger::Awake();
    // Blocked from the start, so the crate cannot be offered before OnEnable has begun the delay.
    _isBlocked = _availableAfterDelay;
    if (!_viewBase)
        Debug::LogError("ResourcePackOfferHandler " + GetGameObject().Name() +
                        ": no view root; the crate has no model to show or hide.");
    scene::ResourcesLibrary* library = scene::ResourcesLibrary::Instance();
    if (Transform* view = _viewBase.Get(); view && library)
        library->CreateCarriageObject(_resourceType, view);
}

void ResourcePackOfferHandler::OnEnable() {
    ResourceCollectorTrigger::OnEnable();
    if (auto offers = storage::SaveGroup<storage::SaveOfferMembers>()) {
        _timeChanged = offers->LastResourcePackOfferTimeWasChanged.Subscribe(
            [this](const std::string& id) { UpdateButtonState(id); });
        _levelChanged = offers->ResourcePackOffer().SubscribeLevelChanged(
            _resourceType, [this](int level) { OnLevelChanged(level); });
    }
    if (_availableAfterDelay) {
        // The delay starts afresh each time the object is enabled, because OnDisable stops a
        // running one.
        _isBlocked = true;
        _unblockRoutine = StartRoutine(Unblock());
    }
    // A crate that may appear always begins hidden and comes out through the timer HideCarriage
    // starts. With no cooldown left, that timer has an interval of 0.
    if (!OfferBlockedRemotely()) {
        HideCarriage();
        return;
    }
    // A remotely blocked crate vanishes without a tween and gets no timer, so it stays away until
    // the object is next enabled.
    if (Transform* view = _viewBase.Get()) {
        Tweening::Kill(TweenId(view));
        view->SetLocalScale({0, 0, 0});
    }
    HideOfferAmount();
    if (Collider* collider = _boxCollider.Get()) collider->SetEnabled(false);
    if (NavMeshObstacle* obstacle = _navMeshObstacle.Get()) obstacle->GetGameObject().SetActive(false);
}

void ResourcePackOfferHandler::OnDisable() {
    if (auto offers = storage::SaveGroup<storage::SaveOfferMembers>()) {
        if (_timeChanged) offers->LastResourcePackOfferTimeWasChanged.Unsubscribe(_timeChanged);
        if (_levelChanged) offers->ResourcePackOffer().UnsubscribeLevelChanged(_resourceType, _levelChanged);
    }
    _timeChanged = _levelChanged = 0;
    StopRoutine(_unblockRoutine);
    HideButton();
    ResourceCollectorTrigger::OnDisable();
    // The timer that brings the crate back runs under the view's id, or under this handler's id
    // when there is no view, so both are killed.
    Tweening::Kill(TweenId(this));
    if (Transform* view = _viewBase.Get()) Tweening::Kill(TweenId(view));
}

Routine ResourcePackOfferHandler::Unblock() {
    WaitForSeconds wait{kUnblockDelay};
    co_await wait;
    // Lifts the block and shows nothing: a hero already inside gets the button on the next entry.
    _isBlocked = false;
}

void ResourcePackOfferHandler::OnLevelChanged(int level) {
    const settings::GameSettings* settings = Settings();
    if (const settings::ResourcePackOfferConfig* config =
            settings ? settings->GetResourcePackOfferConfig(_resourceType) : nullptr) {
        const int amount = config->GetResourceOfferAmount(level);
        // A level without a positive amount keeps the amount already set. The label is refreshed
        // either way, so it shows that amount too.
        if (amount > 0) _offerAmount = amount;
    }
    if (ui::UIIntTextValue* label = _offerAmountText.Get()) label->SetValue(_offerAmount);
}

void ResourcePackOfferHandler::ShowOfferAmount() {
    ui::UIIntTextValue* label = _offerAmountText.Get();
    CanvasGroup* group = label ? label->GetGameObject().GetComponent<CanvasGroup>() : nullptr;
    if (!group) return;
    // An earlier fade is killed first, since it could still be waiting out its delay and would
    // otherwise work against this one.
    Tweening::Kill(TweenId(group));
    ui::TweenPresetExtensions::DOFade(*group, 1.0f, kAmountFadeTime)
        .SetDelay(kAmountFadeTime)
        .SetId(TweenId(group));
}

void ResourcePackOfferHandler::HideOfferAmount() {
    ui::UIIntTextValue* label = _offerAmountText.Get();
    CanvasGroup* group = label ? label->GetGameObject().GetComponent<CanvasGroup>() : nullptr;
    if (!group) return;
    Tweening::Kill(TweenId(group));
    ui::TweenPresetExtensions::DOFade(*group, 0.0f, kAmountFadeTime).SetId(TweenId(group));
}

void ResourcePackOfferHandler::HideCarriage() {
    if (Transform* view = _viewBase.Get()) {
        // The kill must come before the timer is started at the end of this method, because the
        // timer shares the view's id and would be stopped with the tweens.
        Tweening::Kill(TweenId(view));
        DOScale(*view, 0.0f, kCarriageTime).SetEase(Ease::InCubic).SetId(TweenId(view));
    }
    HideOfferAmount();
    // Turning off the collider keeps the hero from triggering a crate that is away, and turning
    // off the obstacle opens its place for navigation.
    if (Collider* collider = _boxCollider.Get()) collider->SetEnabled(false);
    if (NavMeshObstacle* obstacle = _navMeshObstacle.Get()) obstacle->GetGameObject().SetActive(false);
    StartTimerToShowCarriage();
}

void ResourcePackOfferHandler::StartTimerToShowCarriage() {
    Transform* view = _viewBase.Get();
    Sequence sequence = Tweening::CreateSequence();
    // Without a view root the timer goes by the handler.
    sequence.SetId(view ? TweenId(view) : TweenId(this));
    // The time left is read once, when the timer starts. A take must therefore be stamped in the
    // save before this runs.
    sequence.AppendInterval(TimeToShow());
    // The crate can be destroyed while the timer waits, so the callback goes through a Ref instead
    // of a bare this.
    Ref<ResourcePackOfferHandler> self(this);
    sequence.AppendCallback([self] {
        if (self) self->ShowCarriage();
    });
}

void ResourcePackOfferHandler::ShowCarriage() {
    if (Transform* view = _viewBase.Get()) {
        // With little or no cooldown the shrinking tween may still be running. It is stopped here,
        // and the crate grows back from whatever scale it has reached.
        Tweening::Kill(TweenId(view));
        DOScale(*view, 1.0f, kCarriageTime).SetEase(Ease::OutCubic).SetId(TweenId(view));
    }
    // The button carries the amount itself, so the crate's own label stays hidden while one is up.
    if (!_resourcePackOfferButton) ShowOfferAmount();
    if (Collider* collider = _boxCollider.Get()) collider->SetEnabled(true);
    if (NavMeshObstacle* obstacle = _navMeshObstacle.Get()) obstacle->GetGameObject().SetActive(true);
}

void ResourcePackOfferHandler::OnBeginInteraction(economy::ResourceCollector&) {
    // No waiting: a crate that comes back while the hero stands inside waits for the hero to walk in again.
    if (IsAvailable()) ShowButton();
}

void ResourcePackOfferHandler::OnEndInteraction(economy::ResourceCollector&) {
    HideButton();
}

void ResourcePackOfferHandler::ShowButton() {
    if (_resourcePackOfferButton) return;
    _resourcePackOfferButton.Reset(
        ResourcePackOfferButton::Create(this, _resourceType, _offerAmount, Anchor()));
    HideOfferAmount();
}

void ResourcePackOfferHandler::HideButton() {
    ResourcePackOfferButton* button = _resourcePackOfferButton.Get();
    if (!button) return;
    Tweening::Kill(TweenId(this));
    Tweening::Kill(TweenId(button));
    // Cleared before the button leaves, so that ShowButton is free to make a new one and the label
    // may come back.
    _resourcePackOfferButton.Reset(nullptr);
    button->HideAndDestroy();
    ShowOfferAmount();
}

void ResourcePackOfferHandler::UpdateButtonState(const std::string& packOfferId) {
    // The event covers all crates, so the id is compared first.
    if (packOfferId == PackOfferID() && !IsAvailable()) HideButton();
}

void ResourcePackOfferHandler::Bounce() {
    Transform* view = _viewBase.Get();
    if (!view || _viewAnimationTimes <= 0) return;
    Tweening::Kill(TweenId(view));
    Sequence sequence = Tweening::CreateSequence();
    sequence.SetId(TweenId(view));
    // Even steps go to the larger scale and odd ones to the smaller, and a last tween returns to
    // 1. Three times gives max, min, max, 1, which lasts four durations.
    for (int i = 0; i < _viewAnimationTimes; ++i)
        sequence.Append(DOScale(*view, i % 2 == 0 ? _viewAnimationMaxScale : _viewAnimationMinScale,
                                _viewAnimationTimeDuration));
    sequence.Append(DOScale(*view, 1.0f, _viewAnimationTimeDuration));
}

void ResourcePackOfferHandler::GiveOffer() {
    // Copied first, because raising the level below can change _offerAmount through
    // OnLevelChanged; the report and the spill must use the same number.
    const int amount = _offerAmount;
    services::AnalyticsHelper::ResourceOfferWasTaken(amount, _resourceType, PackOfferID(), true);
    if (auto offers = storage::SaveGroup<storage::SaveOfferMembers>())
        offers->ResourcePackOffer().IncreaseLevelIndex(_resourceType);
    // The new time may already have hidden the button, and HideButton schedules the label's
    // return. This cancels it, since the crate is about to leave.
    HideOfferAmount();
    Bounce();
    // The spill needs an active object to run on. The HideCarriage callback is skipped with it,
    // but the next OnEnable goes through HideCarriage or the remote block anyway.
    if (!GetGameObject().ActiveInHierarchy()) return;
    Ref<ResourcePackOfferHandler> self(this);
    StartRoutine(economy::Resource::CreateDistributedSet(
        _resourceType, SpawnPoint()->Position(), amount, scene::ResourceBehaviourType::DontDestroy,
        kPlacement, SpillPeriod(amount), SpillMaxCount(amount),
        [self] {
            // The crate is put away from the spill's callback, and HideCarriage then times its
            // return by the cooldown the button has stamped.
            if (self) self->HideCarriage();
        },
        {}));
}

// ---- the pack's button ----

ResourcePackOfferButton* ResourcePackOfferButton::Create(IResourcePackOfferCallbackHandler* handler,
                                                         ResourceType type, int offerAmount,
                                                         Transform* anchor) {
    ResourcePackOfferButtonFactory* factory = ResourcePackOfferButtonFactory::Instance();
    if (!factory) {
        Debug::LogError("ResourcePackOfferButton: no factory on the loaded scenes; the pack is not offered.");
        return nullptr;
    }
    ResourcePackOfferButton* button = factory->Create(nullptr);
    if (button) button->Initialize(handler, type, offerAmount, anchor);
    return button;
}

void ResourcePackOfferButton::Initialize(IResourcePackOfferCallbackHandler* handler, ResourceType type,
                                         int offerAmount, Transform* anchor) {
    _taken = false;
    _handler = handler;
    auto* component = dynamic_cast<Component*>(handler);
    _handlerIsComponent = component != nullptr;
    _handlerObject.Reset(component);
    SetUp(type, anchor);
    // The amount is the one the crate had when the button was made; this button does not follow
    // the level itself.
    SetAmount(offerAmount);
    Show();
}

void ResourcePackOfferButton::OnTicketAdUseCompleted(bool, bool isWatched) {
    // Without a live handler there is no id to stamp and no crate to spill from, so the call ends
    // below.
    IResourcePackOfferCallbackHandler* handler = LiveHandler(_handler, _handlerIsComponent, _handlerObject);
    // A button that is going (a take hides it) takes no second ticket tap.
    if (!isWatched || !handler || _taken) return;
    _taken = true;
    // Must come before GiveOffer, which leads to HideCarriage reading the time left. Without the
    // new stamp the timer would see no cooldown and bring the crate straight back.
    if (auto offers = storage::SaveGroup<storage::SaveOfferMembers>())
        offers->SetLastResourcePackOfferTime(handler->PackOfferID(), DeviceClock::UtcNow());
    handler->GiveOffer();
}

}  // namespace wf::offers

WF_COMPONENT(wf::offers::ResourceOfferHandler, "ResourceOfferHandler");
WF_COMPONENT(wf::offers::ResourceOfferButton, "ResourceOfferButton");
WF_COMPONENT(wf::offers::ResourceOfferButtonFactory, "ResourceOfferButtonFactory");
WF_COMPONENT(wf::offers::ResourcePackOfferHandler, "ResourcePackOfferHandler");
WF_COMPONENT(wf::offers::ResourcePackOfferButton, "ResourcePackOfferButton");
WF_COMPONENT(wf::offers::ResourcePackOfferButtonFactory, "ResourcePackOfferButtonFactory");
