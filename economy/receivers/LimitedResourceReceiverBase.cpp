/*
 * Runs a paid site from enable to purchase: OnEnable works out the parent and blueprint locks,
 * Initialize builds the view once they are gone, and TryStartReceiving starts one routine per
 * collector, which calls TryReceive until IsFull. The routines wait for `_initialized` before they
 * take anything and check JustPurchased before they purchase. IsFull steers the whole flow, and in
 * LimitedResourceReceiver asking it can write to the save. Counters and progress views are reached
 * only through ViewHooks.
 */
#include "economy/receivers/LimitedResourceReceiverBase.h"

#include <algorithm>
#include <climits>

#include "economy/pickups/BlueprintResourceView.h"
#include "economy/receivers/IslandReceiverRegistry.h"
#include "economy/resources/Resource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/ui/Layout.h"
#include "scene/effects/CustomVfx.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "scene/helpers/Helpers.h"
#include "services/ads/AdsService.h"
#include "services/analytics/AnalyticsHelper.h"
#include "settings/GameEventLog.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::economy {

namespace {

constexpr int kMaxSuccessfulTicks = 1'073'741'823;

const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

}  // namespace

const std::vector<std::string>& LimitedResourceReceiverBase::EmptyStringList() {
    static const std::vector<std::string> empty;
    return empty;
}

const std::vector<settings::ResourceSet>& LimitedResourceReceiverBase::EmptyResourceSetList() {
    static const std::vector<settings::ResourceSet> empty;
    return empty;
}

const settings::ProductsSettings* LimitedResourceReceiverBase::Products() {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    return settings ? &settings->ProductsSettings() : nullptr;
}

// One set of hooks for all receivers, built on first use, so installing them during static
// registration does not depend on file order.
ReceiverViewHooks& LimitedResourceReceiverBase::ViewHooks() {
    static ReceiverViewHooks hooks;
    return hooks;
}

// ---- queries ----

const std::string& LimitedResourceReceiverBase::Id() const {
    ResourceStorage* storage = _resourceStorage.Get();
    return storage ? storage->Id() : EmptyText();
}

const std::string& LimitedResourceReceiverBase::PlacementId() const {
    ResourceStorage* storage = _resourceStorage.Get();
    return storage ? storage->PlacementId() : EmptyText();
}

Transform* LimitedResourceReceiverBase::CameraTarget() {
    Transform* target = _cameraTarget.Get();
    return target ? target : &GetTransform();
}

// Adds up all types, so 30 wood and 20 stone give 50. The sum is kept: code that changes the price
// has to clear it, or IsFull goes on comparing with the old total.
int LimitedResourceReceiverBase::ResourcesRequired() {
    if (!_resourcesRequired) {
        int sum = 0;
        for (const settings::ResourceSet& set : ResourceSets()) sum += set.Count();
        _resourcesRequired = sum;
    }
    return *_resourcesRequired;
}

// Any deposit counts as proof of delivery, because ReceivingRoutine marks the blueprint used
// before it moves the first resource. It also lets ForcePurchase, which fills the storage without
// a delivery, pass the blueprint test in IsFull.
bool LimitedResourceReceiverBase::WasBlueprintUsed() const {
    auto save = storage::SaveGroup<storage::SaveProductMembers>();
    if (save && save->IsProductBlueprintUsed(_productId)) return true;
    return GetResourcesTotal() > 0;
}

bool LimitedResourceReceiverBase::IsLockedByBlueprint() {
    if (!IsBlueprintRequired()) return false;
    auto save = storage::SaveGroup<storage::SaveProductMembers>();
    return !save || !save->IsProductBlueprintPurchased(_productId);
}

int LimitedResourceReceiverBase::GetResourcesTotal() const {
    ResourceStorage* storage = _resourceStorage.Get();
    return storage ? storage->GetResourcesTotal() : 0;
}

int LimitedResourceReceiverBase::GetCount(settings::ResourceType type) {
    for (const settings::ResourceSet& set : ResourceSets())
        if (set.Type() == type) return set.Count();
    return 0;
}

// With a price of 50 and 20 stored this gives 30. It goes below zero when more is stored than the
// price asks, for instance for a type the price does not list.
int LimitedResourceReceiverBase::GetLeftAmount(settings::ResourceType type) {
    ResourceStorage* storage = _resourceStorage.Get();
    return GetCount(type) - (storage ? storage->GetResource(type) : 0);
}

// IsFull is asked first, so a site with an empty price and no blueprint shows 1 and not 0.
// Otherwise 15 stored of 50 gives 0.3.
float LimitedResourceReceiverBase::GetFillAmount() {
    if (IsFull()) return 1.0f;
    if (IsBlueprintRequired() && !WasBlueprintUsed()) return 0.0f;
    const int required = ResourcesRequired();
    if (required <= 0) return 0.0f;
    return std::clamp(static_cast<float>(GetResourcesTotal()) / static_cast<float>(required), 0.0f, 1.0f);
}

// Tries a pose for this very type, a pose for any type, the canvas of a floor counter, then the
// site itself. Entries without a transform are passed over, so the result is never null.
Transform* LimitedResourceReceiverBase::GetPose(settings::ResourceType type) {
    for (const ResourceReceivePose& pose : _receivePoses)
        if (pose.ResourceType() == type && pose.Pose()) return pose.Pose();
    for (const ResourceReceivePose& pose : _receivePoses)
        if (pose.ResourceType() == settings::ResourceType::None && pose.Pose()) return pose.Pose();
    if (_counterType == ResourceIndicatorType::Floor && _canvas) return &_canvas->GetTransform();
    return &GetTransform();
}

// ---- enable and disable ----

std::shared_ptr<session::MessageInfoData> LimitedResourceReceiverBase::MessageInfoData() {
    auto data = std::make_shared<session::MessageInfoData>();
    data->DescriptionKey = std::string(NeedMoreLevelKey);
    if (!_messageIcon.empty()) data->Icon = Sprite::Named(_messageIcon);
    return data;
}

void LimitedResourceReceiverBase::OnEnable() {
    ResourceCollectorTrigger::OnEnable();
    if (IsLockedByBlueprint()) {
        if (auto save = storage::SaveGroup<storage::SaveProductMembers>())
            _blueprintPurchased =
                save->BlueprintPurchased.Connect([this](const std::string& id) { TryInitialize(id); });
    } else if (WasBlueprintUsed()) {
        HideBlueprintLockIndicator();
    }
    _parentFull.clear();
    // Only unpaid parents are subscribed to, and with no break predicate the walk covers them all.
    // With parent A paid, B and C unpaid, the site is locked and listens to two Full events.
    IsLockedByParent = ForEachParentProduct(
        [this](LimitedResourceReceiverBase& parent) {
            _parentFull.push_back(parent.Full.Connect([this] { OnParentReceiverFull(); }));
        },
        [](LimitedResourceReceiverBase& parent) { return !parent.IsFull(); }, nullptr);
    Initialize();
}

void LimitedResourceReceiverBase::OnDisable() {
    ResourceCollectorTrigger::OnDisable();
    _blueprintPurchased.Disconnect();
    _parentFull.clear();
    ClearReceivingRoutines();
}

void LimitedResourceReceiverBase::ClearReceivingRoutines() {
    // The key may point to a destroyed collector, so its handle is checked before the pointer is
    // used.
    for (auto& [collector, receiving] : _receivingRoutines) {
        if (receiving.alive && receiving.alive->object) collector->Unlock(this);
        StopRoutine(receiving.routine);
    }
    _receivingRoutines.clear();
}

// ---- initialising ----

void LimitedResourceReceiverBase::Initialize() {
    // A parent lock stops everything, the blueprint panel included. A blueprint lock stops only
    // the counters and the progress view, so the panel can show while the price stays hidden.
    if (IsLockedByParent) return;
    const bool blueprintMissing = IsBlueprintRequired() && !WasBlueprintUsed();
    if (blueprintMissing && !_blueprintLockIndicator) ShowBlueprintIndicator();
    if (blueprintMissing) ShowPriceCanvasGroup(0.0f);
    // Makes the call repeatable: OnEnable, a purchased blueprint and a parent that fills up all
    // lead here, but the views are made once until ResetReceiverState.
    if (IsLockedByBlueprint() || _initialized) return;
    ReceiverViewHooks& hooks = ViewHooks();
    if (_counterType == ResourceIndicatorType::Unlock && hooks.createUnlockProgress)
        _unlockProgress = hooks.createUnlockProgress(*this);
    // A site without a counter kind has no counter template to show.
    if (hooks.createCounter && _counterType != ResourceIndicatorType::None)
        for (const settings::ResourceSet& set : ResourceSets())
            if (ResourceReceiverCounter* counter = hooks.createCounter(set.Type(), *this))
                _counters.insert(counter);
    if (Canvas* canvas = _canvas.Get()) {
        if (auto* rect = dynamic_cast<RectTransform*>(&canvas->GetTransform()))
            LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    }
    _initialized = true;
}

void LimitedResourceReceiverBase::TryInitialize(const std::string& productId) {
    if (productId == _productId && !IsLockedByBlueprint()) Initialize();
}

// Runs for each subscribed parent that fills up. With two unpaid parents the first call still
// finds the lock set and Initialize returns at once; the second announces AllParentsFull and lets
// Initialize go on.
void LimitedResourceReceiverBase::OnParentReceiverFull() {
    UpdateLockedByParentState();
    if (!IsLockedByParent) AllParentsFull.Invoke();
    Initialize();
}

void LimitedResourceReceiverBase::UpdateLockedByParentState() {
    auto unpaid = [](LimitedResourceReceiverBase& parent) { return !parent.IsFull(); };
    IsLockedByParent = ForEachParentProduct(nullptr, unpaid, unpaid);
}

// Returns whether at least one receiver passed the predicate; a null predicate passes each one.
// The break test comes after the callback, so the receiver that ends the walk is still reported.
// Without parents or a registry the answer is false, meaning unlocked.
bool LimitedResourceReceiverBase::ForEachParentProduct(
    const std::function<void(LimitedResourceReceiverBase&)>& callback,
    const std::function<bool(LimitedResourceReceiverBase&)>& predicate,
    const std::function<bool(LimitedResourceReceiverBase&)>& breakPredicate) {
    const std::vector<std::string>& parents = ParentProducts();
    IslandReceiverRegistry* registry = IslandReceiverRegistry::Current();
    if (parents.empty() || !registry) return false;
    bool result = false;
    for (const std::string& parentId : parents) {
        for (LimitedResourceReceiverBase* receiver : registry->EnumerateResourceReceiversByName(parentId)) {
            if (!receiver) continue;
            if (!predicate || predicate(*receiver)) {
                if (callback) callback(*receiver);
                result = true;
            }
            if (breakPredicate && breakPredicate(*receiver)) return result;
        }
    }
    return result;
}

// ---- the blueprint panel ----

void LimitedResourceReceiverBase::ShowPriceCanvasGroup(float alpha) {
    if (CanvasGroup* group = _priceCanvasgroup.Get()) group->SetAlpha(alpha);
}

void LimitedResourceReceiverBase::ShowBlueprintCanvasGroup(float alpha) {
    if (CanvasGroup* group = _blueprintCanvasgroup.Get()) group->SetAlpha(alpha);
}

void LimitedResourceReceiverBase::ShowBlueprintIndicator() {
    // A quest blueprint is not announced before the save lists it as purchased; other icons show
    // the panel while it is still missing.
    if (_blueprintIcon == settings::IconType::QuestBlueprint) {
        auto save = storage::SaveGroup<storage::SaveProductMembers>();
        if (!save || !save->IsProductBlueprintPurchased(_productId)) return;
    }
    if (scene::BlueprintLockIndicator* indicator = _blueprintLockIndicator.Get()) {
        indicator->GetGameObject().SetActive(true);
    } else {
        Transform* parent = _canvasDown ? &_canvasDown->GetTransform() : &GetTransform();
        _blueprintLockIndicator.Reset(scene::BlueprintLockIndicator::Create(parent, _blueprintIcon));
    }
    ShowBlueprintCanvasGroup(1.0f);
}

void LimitedResourceReceiverBase::HideBlueprintLockIndicator() {
    if (scene::BlueprintLockIndicator* indicator = _blueprintLockIndicator.Get())
        indicator->GetGameObject().SetActive(false);
    ShowBlueprintCanvasGroup(0.0f);
}

void LimitedResourceReceiverBase::ResetCounters() {
    ReceiverViewHooks& hooks = ViewHooks();
    if (!hooks.updateCounter) return;
    for (ResourceReceiverCounter* counter : _counters) hooks.updateCounter(*counter, 0);
}

// The hooks need the view pointers, so the views are given back before the pointers are dropped.
// Clearing both flags lets the next Initialize build new views and the next full payment count as
// a purchase.
void LimitedResourceReceiverBase::ResetReceiverState() {
    _resourcesRequired.reset();
    if (ResourceStorage* storage = _resourceStorage.Get()) storage->ClearStorage();
    ReceiverViewHooks& hooks = ViewHooks();
    if (_unlockProgress && hooks.destroyUnlockProgress) hooks.destroyUnlockProgress(*_unlockProgress);
    _unlockProgress = nullptr;
    if (hooks.releaseCounter)
        for (ResourceReceiverCounter* counter : _counters) hooks.releaseCounter(*counter);
    _counters.clear();
    JustPurchased = false;
    _initialized = false;
}

// ---- receiving ----

void LimitedResourceReceiverBase::TryStartReceiving(ResourceCollector& collector) {
    if (IsLockedByParent || _receivingRoutines.contains(&collector)) return;
    // A site already paid (in this run, or in an earlier one whose deposit or purchase the save keeps)
    // has nothing left to take: the hero walking over it again neither pays nor buys it a second time,
    // and is not held from the sites nearby.
    if (IsFull()) return;
    if (_initialized) collector.Lock(this);
    Receiving& receiving = _receivingRoutines[&collector];
    receiving.alive = collector.Handle();
    receiving.routine = StartRoutine(ReceivingRoutine(&collector, receiving.alive));
}

// If the routine has already ended it has erased its own entry, and nothing is left to undo. The
// handle is copied out because erasing the entry destroys it.
void LimitedResourceReceiverBase::FinishReceiving(ResourceCollector& collector) {
    auto it = _receivingRoutines.find(&collector);
    if (it == _receivingRoutines.end()) return;
    collector.Unlock(this);
    RoutineHandle routine = it->second.routine;
    _receivingRoutines.erase(it);
    StopRoutine(routine);
}

Routine LimitedResourceReceiverBase::ReceivingRoutine(ResourceCollector* collector,
                                                      std::shared_ptr<ObjectHandle> alive) {
    // The hero's object, read through its handle: a destroyed hero ends the routine.
    ObjectHandle* hero = alive.get();
    auto gone = [hero] { return !hero || !hero->object; };
    const float interval = collector->ExchangeInterval();
    // Waits at least one frame even on a ready site, so TryStartReceiving has stored the routine
    // handle before this body can erase the map entry. On a site locked by its blueprint the
    // routine stays here until Initialize succeeds.
    do co_await NextFrame{};
    while (!IsInitialized());
    while (!gone() && !collector->IsAvailable(this)) co_await NextFrame{};
    if (gone()) co_return;
    collector->Lock(this);
    // The use is saved before the animation, so leaving halfway through does not ask for the
    // blueprint again.
    if (IsBlueprintRequired() && !WasBlueprintUsed()) {
        if (auto save = storage::SaveGroup<storage::SaveProductMembers>())
            save->UseBlueprintProduct(_productId);
        co_await ShowBlueprintUnlock(collector);
    }
    ShowPriceCanvasGroup(1.0f);
    int successfulTicks = 0;
    bool toolSelected = false;
    while (!IsFull()) {
        if (gone()) co_return;
        if (collector->StandTime() > kStandStillSeconds) {
            const int step = scene::Helpers::TransferResourceIncrement(successfulTicks);
            if (TryReceive(*collector, step)) {
                successfulTicks = std::min(successfulTicks + 1, kMaxSuccessfulTicks);
                if (_tool != settings::CharacterAction::None && !toolSelected) {
                    collector->SelectTool(_tool);
                    toolSelected = true;
                }
            } else {
                // An empty tick starts the step over and releases the collector, but the loop
                // keeps polling, so a hero whose storage fills up while standing here goes on
                // paying with small steps.
                successfulTicks = 0;
                collector->Unlock(this);
            }
        }
        if (IsFull()) break;
        co_await WaitForSeconds{interval};
    }
    // The routine finishes itself: the collector is released and forgotten without stopping this frame.
    if (!gone()) collector->Unlock(this);
    _receivingRoutines.erase(collector);
    // Another collector's routine or ShowBlueprintUnlock may have purchased already; a second call
    // would grant the XP again.
    if (!JustPurchased) Purchase();
}

Routine LimitedResourceReceiverBase::ShowBlueprintUnlock(ResourceCollector* collector) {
    ShowBlueprintIndicator();
    if (collector) BlueprintResourceView::Create(_productId, *collector, *this, _blueprintIcon);
    co_await WaitForSeconds{kBlueprintFlySeconds};
    if (scene::BlueprintLockIndicator* indicator = _blueprintLockIndicator.Get())
        scene::CustomVfx::Create(scene::CustomVfxType::FxFirePoof, indicator->GetTransform().Position());
    HideBlueprintLockIndicator();
    ShowPriceCanvasGroup(1.0f);
    co_await WaitForSeconds{kBlueprintPoofSeconds};
    BlueprintUsed.Invoke();
    // Covers a site whose only cost is the blueprint: its price is empty, so using the blueprint
    // already makes it full.
    if (IsFull() && !JustPurchased) Purchase();
}

// Moves up to count of each priced type in one tick and reports whether anything moved. With a
// step of 10, 20 wood in the hero's storage and 45 of 50 already paid, min(10, 20, 5) moves 5, so
// a type is not paid past its price.
bool LimitedResourceReceiverBase::TryReceive(ResourceCollector& collector, int count) {
    ResourceStorage* own = _resourceStorage.Get();
    ResourceStorage* source = collector.GetResourceStorage();
    if (!own || !source) return false;
    auto save = storage::SaveGroup<storage::SaveStorageMembers>();
    const bool devMode = save && save->IsResourceReceiversDevMode();
    bool received = false;
    // A copy: a handler of ResourceReceived may renew the price of a variant.
    const std::vector<settings::ResourceSet> sets = ResourceSets();
    for (const settings::ResourceSet& set : sets) {
        const int available = devMode ? INT_MAX : source->GetResource(set.Type());
        const int missing = set.Count() - own->GetResource(set.Type());
        const int amount = std::min({count, available, missing});
        if (amount < 1) continue;
        const int added = own->AddResource(set.Type(), amount, source->PlacementId(), false);
        // The hero is charged what AddResource returned, not what was asked for, so anything the
        // site did not take stays with the hero.
        source->RemoveResource(set.Type(), added, own->PlacementId());
        // The resource may land after the site is destroyed, so the callback looks at the handle
        // before it touches this.
        std::shared_ptr<ObjectHandle> self = Handle();
        Resource::CreateTransfer(set.Type(), collector, *this, [this, self](settings::ResourceType arrived) {
            if (self->object) InvokeResourceViewReceived(arrived);
        });
        ResourceReceived.Invoke();
        received = true;
    }
    return received;
}

// ---- purchase ----

int LimitedResourceReceiverBase::PurchaseXP() {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    if (!settings) return 0;
    // Zero from the settings means no XP of its own, and the fallback below applies.
    if (const int xp = settings->GetXPForProduct(_productId); xp != 0) return xp;
    float width = 0.0f;
    if (Contains(_productId, ResourceStorage::CellMask)) {
        // A cell is measured by its box; without one it gives nothing.
        auto* box = GetGameObject().GetComponent<BoxCollider>();
        if (!box) return 0;
        width = box->bounds().size().x;
    }
    return settings->GetFallbackPurchaseXP(_productId, width);
}

void LimitedResourceReceiverBase::Purchase() {
    // Set before anything else, so code reached from the calls below already sees the site as
    // purchased. The XP is granted here, while Full may come later, after the ad.
    JustPurchased = true;
    const int xp = PurchaseXP();
    if (auto save = storage::SaveGroup<storage::SaveExperienceMembers>()) {
        if (IsLockedByTutorial)
            save->SetTutorialXP(save->TutorialXP() + xp);
        else
            save->SetXP(save->XP() + xp);
    }
    if (Contains(Id(), ResourceStorage::CellMask)) {
        RaiseFullAfterAd(BuildBuildingPlacement);
    } else {
        if (scene::FeedbacksLibrary* library = scene::FeedbacksLibrary::Instance())
            library->PlayBuildBuilding();
        RaiseFullAfterAd(BuyLandPlacement);
        services::AnalyticsHelper::Build(Id(), _productId);
    }
    HideBlueprintLockIndicator();
    settings::GameEventLog::Log(settings::GameEventType::ProductPurchase, _productId, TypeName());
}

// The ad's result is ignored, so Full follows whatever the callback reports. Without a service it
// fires inside this call, before Purchase returns. The handle covers a site destroyed while the ad
// runs.
void LimitedResourceReceiverBase::RaiseFullAfterAd(std::string_view placement) {
    const std::shared_ptr<services::IAdsService>& ads = services::AdsService::Instance();
    if (!ads) {
        // The player has paid: without an ads service there is no flow to wait for.
        InvokeFull();
        return;
    }
    std::shared_ptr<ObjectHandle> self = Handle();
    ads->ShowInterstitial(std::string(placement), [this, self](const services::IAdsImpressionResult&) {
        if (self->object) InvokeFull();
    });
}

// Nothing changes unless the save reverts the purchase. The storage is emptied before the object
// is switched on, so an OnEnable run by that finds no deposit, and Empty goes out last, when the
// site can be bought again.
void LimitedResourceReceiverBase::UnPurchase() {
    auto save = storage::SaveGroup<storage::SaveProductMembers>();
    if (!save || !save->RevertProductPurchase(Id())) return;
    if (ResourceStorage* storage = _resourceStorage.Get()) storage->ClearStorage();
    ResetCounters();
    GetGameObject().SetActive(true);
    JustPurchased = false;
    Empty.Invoke();
}

// Adds the whole price on top of any deposit and stops there: unlike ForcePurchase it grants no
// XP, shows no ad and raises no Full.
void LimitedResourceReceiverBase::Unlock() {
    ResourceStorage* storage = _resourceStorage.Get();
    if (!storage) return;
    for (const settings::ResourceSet& set : ResourceSets()) storage->AddResource(set.Type(), set.Count());
}

// ---- LimitedResourceReceiver ----

const std::vector<settings::ResourceSet>& LimitedResourceReceiver::ResourceSets() {
    // Copied from the settings on the first call, so the product id must be set before that.
    // Without settings or a listed price the result is empty, and a site without a blueprint then
    // counts as paid.
    if (!_resourceSets) {
        const settings::ProductsSettings* products = Products();
        const auto* price = products ? products->GetProductPrice(ProductId(), true) : nullptr;
        _resourceSets = price ? *price : EmptyResourceSetList();
    }
    return *_resourceSets;
}

const std::vector<std::string>& LimitedResourceReceiver::LockedProducts() {
    if (!_lockedProducts) {
        const settings::ProductsSettings* products = Products();
        const auto* list = products ? products->GetLockedProducts(ProductId()) : nullptr;
        _lockedProducts = list ? *list : EmptyStringList();
    }
    return *_lockedProducts;
}

const std::vector<std::string>& LimitedResourceReceiver::ParentProducts() {
    // Cached like the price. An empty list means no parent lock, since ForEachParentProduct then
    // answers false.
    if (!_parentProducts) {
        const settings::ProductsSettings* products = Products();
        const auto* list = products ? products->GetParentProducts(ProductId()) : nullptr;
        _parentProducts = list ? *list : EmptyStringList();
    }
    return *_parentProducts;
}

bool LimitedResourceReceiver::IsBlueprintRequired() {
    if (!_blueprintRequired) {
        const settings::ProductsSettings* products = Products();
        _blueprintRequired = products && products->IsBlueprintRequiredForProduct(ProductId());
    }
    return *_blueprintRequired;
}

bool LimitedResourceReceiver::IsFull() {
    auto save = storage::SaveGroup<storage::SaveProductMembers>();
    const std::string& id = Id();
    // The grant happens on the first call that finds a save, not in OnEnable. The recorded
    // transaction keeps later calls from repeating it.
    if (_purchasedOnFirstEnable && save && !save->HasProductSpecialPurchaseTransaction(id)) {
        save->AddProductSpecialPurchaseTransaction(id);
        MarkPurchased();
        return true;
    }
    if (save && save->IsProductPurchased(id)) return true;
    // Compares totals, not types: a price of 30 wood and 20 stone is met at 50. TryReceive caps
    // each type at its own price, so its payments cannot reach 50 with wood alone.
    if (GetResourcesTotal() >= ResourcesRequired() && (!IsBlueprintRequired() || WasBlueprintUsed()))
        return true;
    if (save && save->PrePurchasedTrees() && IsTree(ProductId())) {
        save->PurchaseProduct(id, false);
        return true;
    }
    return false;
}

void LimitedResourceReceiver::MarkPurchased(bool forGood) {
    if (auto save = storage::SaveGroup<storage::SaveProductMembers>()) save->PurchaseProduct(Id(), forGood);
}

// Buys the site without a hero. The blueprint is marked bought first, which ends its lock; the
// storage then gets just the missing part, 30 when 20 of 50 are paid. With the storage topped up,
// IsFull holds before Purchase, which may raise Full ahead of the save record written last.
void LimitedResourceReceiver::ForcePurchase(bool forGood) {
    auto save = storage::SaveGroup<storage::SaveProductMembers>();
    if (IsBlueprintRequired() && save) save->PurchaseBlueprintProduct(ProductId());
    if (ResourceStorage* storage = GetResourceStorage())
        for (const settings::ResourceSet& set : ResourceSets())
            storage->AddResource(set.Type(), set.Count() - storage->GetResource(set.Type()),
                                 std::string(ForcePurchasePlacement), false);
    Purchase();
    MarkPurchased(forGood);
}

}  // namespace wf::economy

WF_COMPONENT(wf::economy::LimitedResourceReceiver, "LimitedResourceReceiver");
