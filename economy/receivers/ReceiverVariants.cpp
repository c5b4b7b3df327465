#include "economy/receivers/ReceiverVariants.h"

#include <algorithm>
#include <climits>

#include "economy/receivers/IslandReceiverRegistry.h"
#include "economy/resources/Resource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "scene/effects/CustomVfx.h"
#include "scene/helpers/Helpers.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::economy {

namespace {
constexpr int kMaxSuccessfulTicks = 1'073'741'823;
}  // namespace

// ---- EndlessResourceReceiver ----

const std::vector<settings::ResourceSet>& EndlessResourceReceiver::ResourceSets() {
    if (!_resourceSets) {
        auto save = storage::SaveGroup<storage::SaveProductMembers>();
        const int count = save ? save->GetEndlessProductPurchasesCount(Id()) : -1;
        const settings::ProductsSettings* products = Products();
        std::optional<std::vector<settings::ResourceSet>> price;
        if (products) price = products->GetEndlessProductPrice(ProductId(), count);
        // Without an endless descriptor the product has no price list; it reads as the empty price.
        _resourceSets = price ? std::move(*price) : EmptyResourceSetList();
    }
    return *_resourceSets;
}

bool EndlessResourceReceiver::IsBlueprintRequired() {
    if (!_blueprintRequired) {
        const settings::ProductsSettings* products = Products();
        _blueprintRequired = products && products->IsBlueprintRequiredForEndlessProduct(ProductId());
    }
    return *_blueprintRequired;
}

void EndlessResourceReceiver::MarkPurchased() {
    if (auto save = storage::SaveGroup<storage::SaveProductMembers>()) save->PurchaseEndlessProduct(Id());
}

void EndlessResourceReceiver::ResetState() {
    _resourceSets.reset();
    ResetReceiverState();
}

// ---- MultipurposeResourceReceiver ----

void MultipurposeResourceReceiver::AddResourceSets(const std::vector<settings::ResourceSet>& sets) {
    _resourceSets.insert(_resourceSets.end(), sets.begin(), sets.end());
}

void MultipurposeResourceReceiver::ResetState() {
    _resourceSets.clear();
    ResetReceiverState();
}

// ---- ResourceReceiver, the deposit point ----

void ResourceReceiver::OnEnable() {
    ResourceCollectorTrigger::OnEnable();
    _receivingRoutines.clear();  // a disabled object's routines have stopped
}

void ResourceReceiver::OnDisable() {
    ResourceCollectorTrigger::OnDisable();
    for (auto& [collector, routine] : _receivingRoutines) StopRoutine(routine);
    _receivingRoutines.clear();
}

void ResourceReceiver::OnBeginInteraction(ResourceCollector& collector) {
    auto it = _receivingRoutines.find(&collector);
    if (it != _receivingRoutines.end() && it->second.IsRunning()) return;
    _receivingRoutines[&collector] = StartRoutine(ReceivingRoutine(&collector, collector.Handle()));
}

void ResourceReceiver::OnEndInteraction(ResourceCollector& collector) {
    auto it = _receivingRoutines.find(&collector);
    if (it == _receivingRoutines.end()) return;
    RoutineHandle routine = it->second;
    _receivingRoutines.erase(it);
    StopRoutine(routine);
}

Routine ResourceReceiver::ReceivingRoutine(ResourceCollector* collector,
                                           std::shared_ptr<ObjectHandle> alive) {
    std::vector<settings::ResourceType> types = _resourceTypes;
    if (types.empty()) {
        if (ResourceStorage* source = collector->GetResourceStorage()) types = source->GetResourceTypes();
    }
    const float interval = collector->ExchangeInterval();
    int successfulTicks = 0;
    while (alive && alive->object) {
        if (TryReceive(*collector, types, scene::Helpers::TransferResourceIncrement(successfulTicks)))
            successfulTicks = std::min(successfulTicks + 1, kMaxSuccessfulTicks);
        else
            successfulTicks = 0;
        co_await WaitForSeconds{interval};
    }
}

bool ResourceReceiver::TryReceive(ResourceCollector& collector,
                                  const std::vector<settings::ResourceType>& types, int step) {
    ResourceStorage* own = _resourceStorage.Get();
    ResourceStorage* source = collector.GetResourceStorage();
    if (!own || !source) return false;
    auto save = storage::SaveGroup<storage::SaveStorageMembers>();
    const bool devMode = save && save->IsResourceReceiversDevMode();
    bool received = false;
    for (settings::ResourceType type : types) {
        const int available = devMode ? INT_MAX : source->GetResource(type);
        const int amount = std::min({step, available, own->GetAvailablePlace(type)});
        if (amount < 1) continue;
        const int added = own->AddResource(type, amount);
        source->RemoveResource(type, added, own->PlacementId());
        Resource::CreateTransfer(type, collector, *this, nullptr);
        received = true;
    }
    return received;
}

// ---- UnlockableByResource ----

void UnlockableByResource::OnEnable() {
    if (_initialized) return;
    _initialized = true;
    LimitedResourceReceiverBase* receiver = _resourceReceiver.Get();
    if (!receiver) {
        SetActive(true);
        return;
    }
    _full = receiver->Full.Connect([this] { OnResourceReceiverFull(); });
    _empty = receiver->Empty.Connect([this] { OnResourceReceiverEmpty(); });
    if (receiver->IsFull()) {
        Purchase();
    } else {
        SetActive(false);
        // Waits for world-space messages: the handler's text becomes the product's purchase message.
    }
}

void UnlockableByResource::Purchase() {
    auto save = storage::SaveGroup<storage::SaveProductMembers>();
    auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>();
    if (LimitedResourceReceiverBase* receiver = _resourceReceiver.Get()) {
        SetActive(true);
        receiver->GetGameObject().SetActive(false);
        receiver->MarkPurchased();
    }
    if (!save || !inventory) return;
    for (settings::UpgradeType upgrade : _upgradesToUnlock) save->UnlockUpgrade(upgrade);
    if (!_blueprintToUnlock.empty()) save->PurchaseBlueprintProduct(_blueprintToUnlock);
    if (LimitedResourceReceiverBase* receiver = _resourceReceiver.Get())
        inventory->AddProductBoost(receiver->ProductId());
}

void UnlockableByResource::SetActive(bool value) {
    if (GameObject* object = _object.Get()) object->SetActive(value);
    LimitedResourceReceiverBase* receiver = _resourceReceiver.Get();
    IslandReceiverRegistry* registry = IslandReceiverRegistry::Current();
    if (receiver && registry) {
        const std::vector<std::string>& locked = receiver->LockedProducts();
        if (!locked.empty())
            for (LimitedResourceReceiverBase* dependant : registry->EnumerateResourceReceiversFrom(locked))
                if (dependant && !dependant->IsFull()) dependant->GetGameObject().SetActive(value);
    }
    if (GameObject* placeholder = _placeholder.Get()) placeholder->SetActive(!value);
}

void UnlockableByResource::Unpurchase() {
    if (LimitedResourceReceiverBase* receiver = _resourceReceiver.Get()) receiver->UnPurchase();
}

void UnlockableByResource::OnResourceReceiverFull() {
    // Waits for world-space messages: the purchase message shown over its anchor.
    Purchase();
}

// ---- CellUnlockVfx ----

void CellUnlockVfx::Awake() {
    SetReceiver(_resourceReceiver.Get());
}

void CellUnlockVfx::SetReceiver(LimitedResourceReceiver* receiver) {
    _resourceReceiver.Reset(receiver);
    _full.Disconnect();
    if (receiver) _full = receiver->Full.Connect([this] { OnResourceReceiverFull(); });
}

void CellUnlockVfx::OnResourceReceiverFull() {
    Transform& transform = GetTransform();
    transform.SetLocalScale(Vector3(1, 0, 1));
    Vector3 position = transform.Position();
    position.y = kStartHeight;
    transform.SetPosition(position);
    Sequence sequence = Tweening::CreateSequence();
    sequence.SetId(this);
    sequence.Append(DOScale(transform, 1.0f, kRiseSeconds).SetEase(Ease::OutBack));
    sequence.Join(DOMoveY(transform, 0.0f, kRiseSeconds).SetEase(Ease::OutBack));
    position.y = 0;
    for (scene::CustomVfxType type : _vfxs) scene::CustomVfx::Create(type, position);
}

void CellUnlockVfx::OnDisable() {
    Tweening::Kill(this);
}

}  // namespace wf::economy

WF_COMPONENT_REGISTRATION(wf::economy::EndlessResourceReceiver);

WF_COMPONENT_REGISTRATION(wf::economy::MultipurposeResourceReceiver);

WF_COMPONENT_REGISTRATION(wf::economy::ResourceReceiver);

WF_COMPONENT_REGISTRATION(wf::economy::UnlockableByResource);

WF_COMPONENT_REGISTRATION(wf::economy::CellUnlockVfx);

WF_COMPONENT_REGISTRATION(wf::economy::ProductPrice);
