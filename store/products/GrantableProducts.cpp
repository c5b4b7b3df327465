/*
 * Grants goods to the player: resource credits go into the save's storage, and equipment is
 * dropped in the level as a pickup. ResourceProduct and ChestProduct both go through
 * CreditWithPickups, which books the amount first and then may request a run of pickups that only
 * display it. The request reaches the spawner a product was given, or the shared level spawner,
 * which starts a routine on the current game session. EquipmentProduct has no credit step, so its
 * dropped pickup is the whole grant.
 */
#include "store/products/GrantableProducts.h"

#include <algorithm>

#include "economy/harvest/ResourceCollector.h"
#include "economy/resources/Resource.h"
#include "engine/scene/Transform.h"
#include "equipment/EquipmentResource.h"
#include "session/location/Location.h"
#include "session/manager/GameSession.h"
#include "session/player/PlayerCharacter.h"
#include "settings/GameSettings.h"
#include "storage/save/EquipmentItem.h"
#include "storage/save/PurchasesJournal.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::store {

namespace {

class SessionPickupSpawner final : public IPickupSpawner {
public:
    void Spawn(const PickupRequest& request) override {
        session::GameSession* session = session::GameSession::Instance();
        // Dropping the request costs the player nothing, since CreditWithPickups books the amount
        // before it calls a spawner.
        if (!session) return;
        session->StartRoutine(economy::Resource::CreateDistributedSet(
            request.type, request.position, request.amount, request.flags, request.placement,
            request.interval, request.maxCount, nullptr, [](economy::Resource& pickup) {
                // Location, hero and collector are looked up inside the callback, which captures
                // nothing, so the routine holds no pointer to a hero that may have gone by the
                // time a pickup appears.
                session::Location* location = session::Location::Instance();
                session::PlayerCharacter* hero = location ? location->GetPlayerCharacter() : nullptr;
                auto* collector =
                    hero ? dynamic_cast<economy::ResourceCollector*>(hero->ResourceCollector()) : nullptr;
                if (collector) collector->ForceCollectResource(pickup, true);
            }));
    }
};

IPickupSpawner& Spawner(IPickupSpawner* given) {
    return given ? *given : LevelPickupSpawner();
}

}  // namespace

IPickupSpawner& LevelPickupSpawner() {
    // Built on first use and kept until the program ends, so the returned reference stays valid
    // for callers.
    static SessionPickupSpawner spawner;
    return spawner;
}

float ProductPickups::Interval(int amount) {
    const int quotient = amount / 20;
    // Integer division gives 0 for amounts below 20, and this return keeps that 0 out of the
    // division below. For 45 the quotient is 2 and the interval 0.015; from 60 on the result is
    // held at 0.01.
    if (quotient <= 0) return 0.03f;
    return std::clamp(0.03f / static_cast<float>(quotient), 0.01f, 0.03f);
}

int ProductPickups::CountTarget(int amount) {
    // The clamp runs on the float and the cast then cuts the fraction: 3 gives 2 and is raised to
    // 5, 50 gives 33.3 and becomes 33, 90 gives 60 and is lowered to 40.
    return static_cast<int>(std::clamp(static_cast<float>(amount) / 1.5f, 5.0f, 40.0f));
}

void CreditWithPickups(settings::ResourceType type, int amount, Transform* source,
                       const std::string& placement, bool inGameSpawn, IPickupSpawner& spawner,
                       std::optional<int> countTarget) {
    auto storage = storage::SaveGroup<storage::SaveStorageMembers>();
    // Without the save group there is neither a credit nor pickups, so the display never shows an
    // amount that was not booked.
    if (!storage) return;
    storage->AddResource("PlayerStorage", type, amount, placement, true);
    // The pickups only show the credit: without a place to start them the credit stands alone.
    if (!inGameSpawn || !source) return;
    PickupRequest request;
    request.type = type;
    request.position = source->Position();
    request.amount = amount;
    request.flags = ProductPickups::Flags;
    request.placement = placement;
    request.interval = ProductPickups::Interval(amount);
    request.maxCount = countTarget.value_or(ProductPickups::CountTarget(amount));
    spawner.Spawn(request);
}

ResourceProduct::ResourceProduct(settings::ResourceType type, int amount, IPickupSpawner* spawner)
    : _type(type), _amount(amount), _spawner(spawner) {}

void ResourceProduct::Give(Transform* source, const std::string& placement, bool inGameSpawn) {
    CreditWithPickups(_type, _amount, source, placement, inGameSpawn, Spawner(_spawner));
}

void ResourceProduct::AddToPurchasesJournal(storage::PurchaseJournalProductData& data) const {
    data.AddResource(_type, _amount);
}

void ChestProduct::Give(Transform* source, const std::string& placement, bool inGameSpawn) {
    // Each entry is a credit of its own, so a chest of two resources makes two storage additions
    // and up to two pickup requests.
    for (const auto& [type, amount] : _resources)
        CreditWithPickups(type, amount, source, placement, inGameSpawn, Spawner(_spawner), 5);
}

void ChestProduct::AddToPurchasesJournal(storage::PurchaseJournalProductData& data) const {
    for (const auto& [type, amount] : _resources) data.AddResource(type, amount);
}

bool EquipmentProduct::CanDrop() const {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    if (!_item || !settings) return false;
    // An id the settings do not know has no type; it must not reach the inventory as a helmet.
    if (!settings->GetEquipmentDescriptor(_item->ID())) return false;
    const settings::EquipmentItemType type = settings->GetEquipmentType(_item->ID());
    // The range check relies on the enum keeping every droppable kind between Helmet and Artifact;
    // a kind inserted between them would start to drop.
    return type >= settings::EquipmentItemType::Helmet && type <= settings::EquipmentItemType::Artifact;
}

void EquipmentProduct::Give(Transform* source, const std::string& placement, bool /*inGameSpawn*/) {
    // Unlike a resource credit, nothing is granted without a source, because the item needs a
    // position to be created at.
    if (!source || !CanDrop()) return;
    equipment::EquipmentResource::Create(_item, source->Position(), placement,
                                         scene::ResourceBehaviourType::DontWaste);
}

}  // namespace wf::store
