/*
 * Forwards resource queries and changes to the save's storage members under the entity id's Id.
 * Save and id are looked up afresh on each call, so a new one takes effect at once. Save is the
 * common gate: its null result becomes 0, an empty collection or a skipped change.
 * StorageUpdatesSubscription instead remembers the save and id it used, so that it can leave the
 * same storage it joined.
 */
#include "economy/storages/ResourceStorage.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::economy {

namespace {

// Returned by reference, so the empty string must outlive the call; the static does.
const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}

const std::map<ResourceType, int>& EmptyResources() {
    static const std::map<ResourceType, int> empty;
    return empty;
}

}  // namespace

const std::string& ResourceStorage::Id() const {
    scene::EntityId* entityId = _enityId.Get();
    return entityId ? entityId->Id() : EmptyText();
}

// An empty operation marks a query, which fails silently; a change names itself for the log. A
// missing save is silent for both.
storage::SaveStorageMembers* ResourceStorage::Save(std::string_view operation) const {
    auto save = storage::SaveGroup<storage::SaveStorageMembers>();
    if (!save) return nullptr;
    if (Id().empty()) {
        if (!operation.empty())
            Debug::LogError("ResourceStorage on '" + GetGameObject().Name() + "' has no storage id; " +
                            std::string(operation) + " is skipped.");
        return nullptr;
    }
    return save.get();
}

int ResourceStorage::GetResource(ResourceType type) const {
    auto* save = Save({});
    return save ? save->GetResource(Id(), type) : 0;
}

const std::map<ResourceType, int>& ResourceStorage::GetResources() const {
    auto* save = Save({});
    return save ? save->GetResources(Id()) : EmptyResources();
}

std::vector<ResourceType> ResourceStorage::GetResourceTypes() const {
    auto* save = Save({});
    return save ? save->GetResourceTypes(Id()) : std::vector<ResourceType>{};
}

int ResourceStorage::GetResourcesTotal() const {
    auto* save = Save({});
    return save ? save->GetResourcesTotal(Id()) : 0;
}

int ResourceStorage::GetResourceLimit() const {
    auto* save = Save({});
    return save ? save->GetResourcesLimit(Id()) : 0;
}

int ResourceStorage::GetAvailablePlace(ResourceType type) const {
    auto* save = Save({});
    return save ? save->GetAvailablePlace(type, Id()) : 0;
}

int ResourceStorage::AddResource(ResourceType type, int count,
                                 const std::optional<std::string>& forcePlacement, bool force) {
    auto* save = Save("adding resources");
    if (!save) return 0;
    // An empty string passed as forcePlacement still counts as given and replaces the storage's
    // own placement.
    return save->AddResource(Id(), type, count, forcePlacement.value_or(_placementId), force);
}

void ResourceStorage::RemoveResource(ResourceType type, int count,
                                     const std::optional<std::string>& forcePlacement) {
    auto* save = Save("removing resources");
    if (!save) return;
    save->RemoveResource(Id(), type, count, forcePlacement.value_or(_placementId));
    // Listeners run after the call to the save: removing 5 where 3 are held reports 5.
    OnResourcesRemoved(type, count);
}

void ResourceStorage::ClearStorage() {
    if (auto* save = Save("clearing")) save->ClearStorage(Id());
}

void ResourceStorage::SetResourceLimit(int value) {
    if (auto* save = Save("setting the capacity")) save->SetResourcesLimit(Id(), value);
}

void ResourceStorage::OnEnable() {
    if (!_recalculateOnEnable) return;
    if (auto* save = Save("recalculating")) save->RecalculateStorageResources(Id());
}

// ---- subscription ----

bool StorageUpdatesSubscription::Subscribe(const std::string& storageId, Handler handler) {
    // Comes before the checks, so a call that returns false has also dropped the old subscription.
    Unsubscribe();
    auto save = storage::SaveGroup<storage::SaveStorageMembers>();
    if (!save || storageId.empty()) return false;
    _id = save->SubscribeResourceUpdatedEvent(storageId, std::move(handler));
    // Held weakly, so a subscription does not keep the save alive.
    _save = save;
    _storageId = storageId;
    _subscribed = true;
    return true;
}

void StorageUpdatesSubscription::Unsubscribe() {
    if (!_subscribed) return;
    // Cleared first, so a nested or repeated call returns at once.
    _subscribed = false;
    // With the save gone there is nothing to leave, and only the local state is reset.
    if (auto save = _save.lock()) save->UnsubscribeResourceUpdatedEvent(_storageId, _id);
    _save.reset();
    _storageId.clear();
}

}  // namespace wf::economy

WF_COMPONENT(wf::economy::ResourceStorage, "ResourceStorage");
