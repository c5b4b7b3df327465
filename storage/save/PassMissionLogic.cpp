/*
 * Turns events of the player save into mission progress. Subscribe attaches a handler that
 * captures the logic itself, filters the event and hands a positive amount to
 * InvokeProgressChanged, from where ProgressChanged carries it to the mission that owns the logic.
 * Logics about stored resources share PlayerStorageListener, the currency logic keeps its own
 * subscription id, and the others hold an EventConnection. The handlers use a raw this and the
 * save is held by reference, so a logic must be unsubscribed before it dies and the save must
 * outlive it.
 */
#include "storage/save/PassMissionLogic.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "app/save/NimboGameSaveData.h"
#include "settings/FarmSettings.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveFarmMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveGroupsByName.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveOfferMembers.h"
#include "storage/save/SavePatrolMembers.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::storage {

namespace {

// True for an empty text too, since all_of holds on an empty range; an empty placement therefore
// means no filter.
bool IsBlank(const std::string& text) {
    // The parameter is unsigned char because isspace is undefined for negative values, which bytes
    // above 127 would give where char is signed.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

// ---- the data bases ----

void ResourcePassMissionLogic::BindResources(const std::vector<settings::ResourceType>& resources) {
    // Appends to the types given at construction instead of replacing them. Duplicates do no harm,
    // as the list is only searched for membership.
    _resources.insert(_resources.end(), resources.begin(), resources.end());
}

// An empty list matches no type, so a logic without resources reports nothing.
bool ResourcePassMissionLogic::IsResourceMatch(settings::ResourceType type) const {
    return std::find(_resources.begin(), _resources.end(), type) != _resources.end();
}

// Doesn't end the subscription itself: the deriving logics call StopListening in their own
// destructors, while the members their handlers read still exist. A new deriving class has to do
// the same.
PlayerStorageListener::~PlayerStorageListener() = default;

void PlayerStorageListener::Listen(SaveStorageMembers::ResourceUpdatedHandler handler) {
    // Drops the previous handler first, so subscribing twice doesn't count one change twice.
    StopListening();
    _subscription = StorageMembers(_save).SubscribeResourceUpdatedEvent(
        std::string(ResourceStorageContainer::Placement), std::move(handler));
}

void PlayerStorageListener::StopListening() {
    // Id 0 stands for not listening, which makes repeated calls harmless, such as Unsubscribe
    // followed by the destructor.
    if (_subscription == 0) return;
    StorageMembers(_save).UnsubscribeResourceUpdatedEvent(std::string(ResourceStorageContainer::Placement),
                                                          _subscription);
    _subscription = 0;
}

// ---- the player's storage ----

PlayerResourcePassMissionLogic::PlayerResourcePassMissionLogic(GameSaveData& save,
                                                               std::vector<settings::ResourceType> resources,
                                                               bool isSpendDetection)
    : ResourcePassMissionLogic(std::move(resources)),
      PlayerStorageListener(save),
      _isSpendDetection(isSpendDetection) {}

void PlayerResourcePassMissionLogic::Subscribe() {
    Listen([this](settings::ResourceType type, int newAmount, int oldAmount, const std::string&) {
        if (!IsResourceMatch(type)) return;
        // The difference is signed so that the wanted direction is positive. A change from 5 to 8
        // gives 3 for a gain logic and -3 for a spending one, which the next test drops.
        const int diff = _isSpendDetection ? oldAmount - newAmount : newAmount - oldAmount;
        if (diff > 0) InvokeProgressChanged(diff);
    });
}

SellResourcePassMissionLogic::SellResourcePassMissionLogic(GameSaveData& save,
                                                           std::vector<settings::ResourceType> resources)
    : ResourcePassMissionLogic(std::move(resources)), PlayerStorageListener(save) {}

void SellResourcePassMissionLogic::Subscribe() {
    Listen([this](settings::ResourceType type, int newAmount, int oldAmount, const std::string& placement) {
        // Both tests are needed: the same resource can leave the storage for other reasons, and
        // only the shop's placement marks a sale.
        if (!IsResourceMatch(type) || placement != ShopScreenConvertPlacement) return;
        // Only a fall counts. Going from 10 to 7 reports 3, while a rise gives a negative
        // difference and is ignored.
        if (oldAmount - newAmount >= 1) InvokeProgressChanged(oldAmount - newAmount);
    });
}

void ExchangeShellsPassMissionLogic::Subscribe() {
    Listen([this](settings::ResourceType type, int newAmount, int oldAmount, const std::string& placement) {
        // Watches the Gold received, not the shells given. Gold going from 100 to 250 under this
        // placement reports 1, not 150.
        if (type == settings::ResourceType::Gold && placement == GemsExchangeShellScreenPlacement &&
            newAmount > oldAmount)
            InvokeProgressChanged(1);
    });
}

// ---- currencies ----

CurrencyPassMissionLogic::CurrencyPassMissionLogic(GameSaveData& save, storage::Currency currency,
                                                   bool isIncome, std::string placement)
    : _save(save), _currency(currency), _isIncome(isIncome), _placement(std::move(placement)) {}

void CurrencyPassMissionLogic::Subscribe() {
    // Ends an earlier subscription before its id is overwritten; otherwise the old handler could
    // no longer be removed.
    Unsubscribe();
    _subscription = SaveGroup<app::NimboGameSaveData>(_save).CurrencyChanged.Subscribe(
        [this](int currency, std::int32_t, std::int32_t difference, const std::string& placement) {
            // The event carries the currency as a plain int, so the enum is cast for the
            // comparison.
            if (currency != static_cast<int>(_currency)) return;
            // A blank placement accepts income from anywhere; otherwise the text must match
            // exactly, including case.
            if (!IsBlank(_placement) && placement != _placement) return;
            // Only the income form is drawn: a spending logic counts nothing.
            if (_isIncome && difference > 0) InvokeProgressChanged(difference);
        });
}

void CurrencyPassMissionLogic::Unsubscribe() {
    // Id 0 means no subscription, so the destructor may call this after an explicit Unsubscribe.
    if (_subscription == 0) return;
    SaveGroup<app::NimboGameSaveData>(_save).CurrencyChanged.Unsubscribe(_subscription);
    _subscription = 0;
}

// ---- upgrades and animals ----

void ApplyUpgradeMissionLogic::Subscribe() {
    // Upgrade() is read when the event arrives, not captured here, so a later BindUpgrade takes
    // effect without subscribing again.
    _connection = ProductMembers(_save).UpgradeApplied.Connect([this](settings::UpgradeType type) {
        if (type == Upgrade()) InvokeProgressChanged(1);
    });
}

void UnlockUpgradeMissionLogic::Subscribe() {
    // Same filter as the apply logic but on the unlock event, so applying an upgrade without
    // unlocking it doesn't count here.
    _connection = ProductMembers(_save).UpgradeUnlocked.Connect([this](settings::UpgradeType type) {
        if (type == Upgrade()) InvokeProgressChanged(1);
    });
}

// Adds to the animals given at construction; it doesn't replace them.
void BuyAnimalsPassMissionLogic::BindAnimals(const std::vector<settings::AIAnimalType>& animals) {
    _animals.insert(_animals.end(), animals.begin(), animals.end());
}

void BuyAnimalsPassMissionLogic::Subscribe() {
    // The event names only the farm, so the animal kind comes from the farm's descriptor. The new
    // count is ignored: an update to 5 animals reports 1, like an update to 2.
    _connection =
        FarmMembers(_save).AnimalCountUpdated.Connect([this](const std::string& farmId, std::int32_t) {
            const settings::FarmDescriptor* farm = _settings.GetFarmDescriptor(farmId);
            // A farm id without a descriptor is skipped, and an empty animal list matches no farm.
            if (farm && std::find(_animals.begin(), _animals.end(), farm->Type()) != _animals.end())
                InvokeProgressChanged(1);
        });
}

// ---- events that count 1 ----

void CountingPassMissionLogic::Subscribe() {
    // The derived class picks the event through Connect, while the connection is kept here so that
    // Unsubscribe and the destructor work alike for all of them.
    _connection = Connect(_save);
}

EventConnection AdCartPassMissionLogic::Connect(GameSaveData& save) {
    // The resource type is ignored: a level change of any pack counts 1.
    return OfferMembers(save).ResourcePackOffer().ResourcePackLevelChanged.Connect(
        [this](settings::ResourceType) { Count(); });
}

EventConnection DigHolePassMissionLogic::Connect(GameSaveData& save) {
    // The handlers from here on take no arguments, so each raised event is worth exactly 1 through
    // Count.
    return MissionMembers(save).HoleCollected.Connect([this] { Count(); });
}

EventConnection FastTravelPassMissionLogic::Connect(GameSaveData& save) {
    return PatrolMembers(save).FastTravelUsed.Connect([this] { Count(); });
}

EventConnection TravelToIslandPassMissionLogic::Connect(GameSaveData& save) {
    return PatrolMembers(save).TraveledToTheIsland.Connect([this] { Count(); });
}

EventConnection UseMountPassMissionLogic::Connect(GameSaveData& save) {
    return PatrolMembers(save).MountWasReceived.Connect([this] { Count(); });
}

}  // namespace wf::storage
