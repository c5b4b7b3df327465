/*
 * Supplies prices to two kinds of paid receivers and runs the transfer loop of a priceless deposit
 * point. The endless kind looks its price up by purchase count and keeps it until reset, while the
 * multipurpose kind holds whatever list its owner hands in. The deposit point keeps one routine
 * per collector, started on entry and ended on exit or disable. Each tick of that routine calls
 * TryReceive with a step derived from how many ticks in a row have succeeded.
 */
#include "economy/receivers/ReceiverVariants.h"

#include <algorithm>
#include <climits>

#include "economy/resources/Resource.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "scene/helpers/Helpers.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::economy {

namespace {
// Equal to 2^30 - 1, so adding one before the clamp cannot overflow a 32-bit int.
constexpr int kMaxSuccessfulTicks = 1'073'741'823;
}  // namespace

// ---- EndlessResourceReceiver ----

const std::vector<settings::ResourceSet>& EndlessResourceReceiver::ResourceSets() {
    // The price is fixed at the first read. A purchase alone does not change it, and the returned
    // reference holds until ResetState drops the list.
    if (!_resourceSets) {
        auto save = storage::SaveGroup<storage::SaveProductMembers>();
        // A missing save reads as -1, the same as a product not bought yet.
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
    // Kept across ResetState, since the answer depends on the product id and not on the purchase
    // count. The id must therefore be set before the first call.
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
    // `sets` must not be this receiver's own ResourceSets(): inserting a vector's own range into
    // itself is undefined.
    _resourceSets.insert(_resourceSets.end(), sets.begin(), sets.end());
    ClearCachedResourcesRequired();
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
    // Entries are only stopped here and cleared after the loop, so the map is not changed while it
    // is walked.
    for (auto& [collector, routine] : _receivingRoutines) StopRoutine(routine);
    _receivingRoutines.clear();
}

void ResourceReceiver::OnBeginInteraction(ResourceCollector& collector) {
    auto it = _receivingRoutines.find(&collector);
    // Entering again while a routine runs changes nothing, so a collector never has two routines
    // paying at once. A handle whose routine has ended is replaced below.
    if (it != _receivingRoutines.end() && it->second.IsRunning()) return;
    _receivingRoutines[&collector] = StartRoutine(ReceivingRoutine(&collector, collector.Handle()));
}

void ResourceReceiver::OnEndInteraction(ResourceCollector& collector) {
    auto it = _receivingRoutines.find(&collector);
    if (it == _receivingRoutines.end()) return;
    RoutineHandle routine = it->second;
    // The entry goes first, so IsReceiving is already false when the routine is stopped.
    _receivingRoutines.erase(it);
    StopRoutine(routine);
}

Routine ResourceReceiver::ReceivingRoutine(ResourceCollector* collector,
                                           std::shared_ptr<ObjectHandle> alive) {
    // A copy taken at the start: SetResourceTypes affects only routines begun later. An empty list
    // means whatever types the collector's storage names at this moment.
    std::vector<settings::ResourceType> types = _resourceTypes;
    if (types.empty()) {
        if (ResourceStorage* source = collector->GetResourceStorage()) types = source->GetResourceTypes();
    }
    const float interval = collector->ExchangeInterval();
    int successfulTicks = 0;
    // The collector may be destroyed during the wait, so its handle is checked before the raw
    // pointer is used again.
    while (alive && alive->object) {
        if (TryReceive(*collector, types, scene::Helpers::TransferResourceIncrement(successfulTicks)))
            successfulTicks = std::min(successfulTicks + 1, kMaxSuccessfulTicks);
        else
            successfulTicks = 0;
        co_await WaitForSeconds{interval};
    }
}

// `step` limits each type separately: with a step of 3, two types can move 6 units in one call.
// True means that at least one type moved.
bool ResourceReceiver::TryReceive(ResourceCollector& collector,
                                  const std::vector<settings::ResourceType>& types, int step) {
    ResourceStorage* own = _resourceStorage.Get();
    ResourceStorage* source = collector.GetResourceStorage();
    if (!own || !source) return false;
    auto save = storage::SaveGroup<storage::SaveStorageMembers>();
    const bool devMode = save && save->IsResourceReceiversDevMode();
    bool received = false;
    for (settings::ResourceType type : types) {
        // In dev mode the source sets no limit, so only the step and the free place count.
        const int available = devMode ? INT_MAX : source->GetResource(type);
        // With a step of 5, 3 available and room for 10, this gives 3; a full storage gives 0 and
        // the type is skipped.
        const int amount = std::min({step, available, own->GetAvailablePlace(type)});
        if (amount < 1) continue;
        const int added = own->AddResource(type, amount);
        // Takes what the storage really added, not what was asked for, so the two sides stay in
        // balance.
        source->RemoveResource(type, added, own->PlacementId());
        Resource::CreateTransfer(type, collector, *this, nullptr);
        received = true;
    }
    return received;
}

}  // namespace wf::economy

WF_COMPONENT(wf::economy::EndlessResourceReceiver, "EndlessResourceReceiver");

WF_COMPONENT(wf::economy::MultipurposeResourceReceiver, "MultipurposeResourceReceiver");

WF_COMPONENT(wf::economy::ResourceReceiver, "ResourceReceiver");
