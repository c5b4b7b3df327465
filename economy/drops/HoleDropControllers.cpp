/*
 * Decides what a dug hole yields and creates the pick-ups. Both DropContents methods begin with
 * DropFirstHoleItem, and a true result ends the dig there. Otherwise the plain controller hands
 * over to its base class, which reads the tables through the Chances and ResourceSpawnAmounts
 * overrides, while the fossil controller goes through its own stages. Its list of first fossils is
 * built in Awake and then shrinks only through storage updates, so digging alone never shortens
 * it. Settings and save are looked up again on each dig, so a purchase or finished mission counts
 * from the next hole on.
 */
#include "economy/drops/HoleDropControllers.h"

#include <algorithm>
#include <limits>

#include "app/lark/WeightedRandom.h"
#include "economy/resources/ResourceExtensions.h"
#include "engine/core/Random.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "session/gameplay/GameplayData.h"
#include "session/player/IEquipmentPickups.h"
#include "settings/GameSettings.h"
#include "settings/ResourceExchangerSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::economy {

namespace {

constexpr const char* kPlayerStorage = "PlayerStorage";
// The museum purchase that lets fossils drop from holes.
constexpr const char* kMuseumProduct = "SettlementMuseumPurchase";

// Chances and ResourceSpawnAmounts return references, so their empty fallbacks need to outlive the
// call.
const std::vector<settings::ResourceSpawnChance> kNoChances;
const std::vector<settings::ResourceSpawnAmount> kNoAmounts;

}  // namespace

// The feedback plays before any check, so every dug hole is heard, including those long after the
// first. False means that nothing was added to the list and the caller should go on to its
// ordinary loot.
bool DropFirstHoleItem(Component* pickupsComponent, Vector3 position, const std::string& placement,
                       std::vector<scene::IBaseResource*>& dropped) {
    if (scene::FeedbacksLibrary* feedbacks = scene::FeedbacksLibrary::Instance())
        feedbacks->ChestOpened()->Play();
    auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>();
    if (!inventory || inventory->IsFirstEquippedItemWasSpawned()) return false;
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    const std::string id = gameSettings ? gameSettings->FirstInventoryItemToSpawn() : std::string();
    // A null component casts to null, so an unset reference ends in the same logged failure as a
    // component of the wrong kind.
    auto* pickups = dynamic_cast<session::IEquipmentPickups*>(pickupsComponent);
    scene::IBaseResource* pickup =
        pickups && !id.empty()
            ? pickups->CreatePickup(id, position, placement, ResourceBehaviourType::Default)
            : nullptr;
    if (!pickup) {
        // The one-time item is not given up for a pick-up that could not be made: a later hole tries again.
        Debug::LogError("Hole drop: the first item '" + id +
                        "' could not be dropped (no item named, no equipment pick-ups or no template); the "
                        "hole drops its ordinary loot");
        return false;
    }
    // The flag is set only once the pick-up exists. Setting it earlier would use up the one-time
    // item on a failed attempt.
    inventory->SetIsFirstEquippedItemWasSpawned(true);
    dropped.push_back(pickup);
    return true;
}

// ---- the weighted hole table ----

const std::vector<settings::ResourceSpawnChance>& ResourceHoleDropController::Chances() const {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    return gameSettings ? gameSettings->HoleSpawnChances() : kNoChances;
}

const std::vector<settings::ResourceSpawnAmount>& ResourceHoleDropController::ResourceSpawnAmounts() const {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    return gameSettings ? gameSettings->HoleSpawnAmounts() : kNoAmounts;
}

std::vector<Resource*> ResourceHoleDropController::DropContents(Vector3 position,
                                                                const std::string& placement) {
    std::vector<scene::IBaseResource*> first;
    // The local list only satisfies the shared signature. The item is already in the world, but it
    // is no Resource and cannot go into this return type.
    if (DropFirstHoleItem(_equipmentPickups.Get(), position, placement, first)) return {};
    return ResourceDropController::DropContents(position, placement);
}

// ---- the fossil hole ----

void FossilResourceHoleDropController::Awake() {
    // Keeps the configured fossils that the save shows as neither held nor used. Without a
    // registered save all of them are kept. Without settings the list stays empty and no
    // subscription is made, as there would be nothing to erase.
    _firstFossils.clear();
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    std::shared_ptr<storage::GameSaveData> save = storage::RegisteredSave();
    if (!gameSettings) return;
    for (settings::ResourceType type : gameSettings->FirstFossils()) {
        if (save) {
            if (storage::SaveGroup<storage::SaveStorageMembers>(*save).GetResource(kPlayerStorage, type) > 0)
                continue;
            // The stored amount alone is not enough: a fossil that has been used may have an
            // amount of 0 and is recognised only by this list.
            const auto& used = storage::SaveGroup<storage::SaveMissionMembers>(*save).UsedFossils();
            if (std::find(used.begin(), used.end(), type) != used.end()) continue;
        }
        _firstFossils.push_back(type);
    }
    // A fossil the player gets or spends, from a hole or elsewhere, is no longer a first fossil.
    _playerUpdates.Subscribe(kPlayerStorage, [this](settings::ResourceType type, int, int,
                                                    const std::string&) { std::erase(_firstFossils, type); });
}

void FossilResourceHoleDropController::OnDestroy() {
    // The handler captures this, so it must not outlive the component.
    _playerUpdates.Unsubscribe();
}

std::vector<settings::ResourceDropChance> FossilResourceHoleDropController::StartChances() const {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    if (!gameSettings) return {};
    // Works on a local list, so the filters and the bonus below leave the settings as they were.
    std::vector<settings::ResourceDropChance> chances = gameSettings->StartResourceHoleDropChances();
    std::shared_ptr<storage::GameSaveData> save = storage::RegisteredSave();
    // Without a save both conditions are false, which removes the coin and every fossil but leaves
    // the other types in the draw.
    const bool exchangeOpen =
        save &&
        gameSettings->ResourceExchanger().IsResourceExchangeAvailable([&save](const std::string& mission) {
            return storage::SaveGroup<storage::SaveMissionMembers>(*save).IsMissionCompleted(mission);
        });
    const bool museumBought =
        save && storage::SaveGroup<storage::SaveProductMembers>(*save).IsProductPurchased(kMuseumProduct);
    // The predicate answers whether to remove an entry, hence the negated conditions.
    std::erase_if(chances, [&](const settings::ResourceDropChance& chance) {
        if (chance.Type() == settings::ResourceType::KtulhuCoin) return !exchangeOpen;
        if (ResourceExtensions::IsFossil(chance.Type())) return !museumBought;
        return false;
    });
    float coinBonus = 0;
    if (session::GameplayData* gameplay = session::GameplayData::Instance())
        coinBonus = gameplay->KtulhuCoinDropChance().Value();
    // The bonus comes after the filter, so it cannot bring back a coin that was removed. A coin of
    // weight 0 with a bonus of 1 enters the draw with weight 1.
    for (settings::ResourceDropChance& chance : chances)
        if (chance.Type() == settings::ResourceType::KtulhuCoin)
            chance = settings::ResourceDropChance::Create(chance.Type(), chance.Weight() + coinBonus);
    return chances;
}

// Raises one event for the whole set, after its pick-ups are in the list: 2 Stone can mean two
// pick-ups but gives a single event with amount 2.
void FossilResourceHoleDropController::DropSet(settings::ResourceType type, Vector3 position, int amount,
                                               scene::ResourceBehaviourType flags,
                                               const std::string& placement,
                                               std::vector<scene::IBaseResource*>& dropped) {
    for (Resource* pickup : Resource::CreateSet(type, position, amount, flags, placement))
        dropped.push_back(pickup);
    if (ContentsDropped.HasHandlers()) ContentsDropped.Invoke(type, amount, placement);
}

void FossilResourceHoleDropController::DropMoney(Vector3 position, const std::string& placement,
                                                 std::vector<scene::IBaseResource*>& dropped) {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    const std::vector<settings::ResourceSpawnAmount>& amounts =
        gameSettings ? gameSettings->HoleSpawnAmounts() : kNoAmounts;
    // Money and amount drops hide after a while if nobody takes them.
    const auto flags = ResourceBehaviourType::Default;
    // Missing settings also end up here, because kNoAmounts is empty. The branches below rely on
    // that when they dereference gameSettings.
    if (amounts.empty()) {
        DropSet(settings::ResourceType::Money, position, 1, flags, placement, dropped);
    } else if (gameSettings->AllSpawnAmounts()) {
        for (const settings::ResourceSpawnAmount& amount : amounts)
            DropSet(amount.GetResourceType(), position, amount.GetAmount(), flags, placement, dropped);
    } else {
        // The index relies on Range leaving out its upper bound: two amounts give 0 or 1.
        const settings::ResourceSpawnAmount& amount =
            amounts[std::size_t(Random::Range(0, static_cast<int>(amounts.size())))];
        DropSet(amount.GetResourceType(), position, amount.GetAmount(), flags, placement, dropped);
    }
}

std::vector<scene::IBaseResource*> FossilResourceHoleDropController::DropContents(
    Vector3 position, const std::string& placement) {
    std::vector<scene::IBaseResource*> dropped;
    if (DropFirstHoleItem(_equipmentPickups.Get(), position, placement, dropped)) return dropped;

    // The drawn fossil stays in the list until the storage reports it, so one left lying on the
    // ground can drop again from the next hole. This stage does not look at the museum purchase.
    if (!_firstFossils.empty()) {
        const settings::ResourceType fossil =
            _firstFossils[std::size_t(Random::Range(0, static_cast<int>(_firstFossils.size())))];
        DropSet(fossil, position, 1, ResourceBehaviourType::DontDestroy, placement, dropped);
        return dropped;
    }

    const std::vector<settings::ResourceDropChance> chances = StartChances();
    // When the filters leave nothing, the hole gives nothing. The money fallback applies only
    // after a successful draw.
    if (chances.empty()) return dropped;
    // Built in the same order as chances, so the drawn index fits both lists.
    std::vector<float> weights;
    for (const settings::ResourceDropChance& chance : chances) weights.push_back(chance.Weight());
    // A plain weighted draw from a generator seeded by the engine's source, so that runs repeat.
    Rng draw(Random::Range(0, std::numeric_limits<int>::max()));
    const settings::ResourceType picked = chances[std::size_t(lark::RandomByWeight(draw, weights))].Type();
    settings::ResourceType type = picked;
    // A fossil entry only says that some fossil was drawn; the settings choose which one, and it
    // may differ from the picked type.
    if (ResourceExtensions::IsFossil(picked)) {
        const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
        type = gameSettings ? gameSettings->GetAvailableFossilForDrop() : settings::ResourceType::None;
    }
    // Tests both values: picked finds a money draw, type finds a fossil draw with nothing to give.
    // If FossilArmor1 is picked and None comes back, DropMoney runs and, with no hole amounts
    // configured, gives 1 Money.
    if (type != settings::ResourceType::None && picked != settings::ResourceType::Money)
        DropSet(type, position, 1, ResourceBehaviourType::DontDestroy, placement, dropped);
    else
        DropMoney(position, placement, dropped);
    return dropped;
}

}  // namespace wf::economy

WF_COMPONENT(wf::economy::ResourceHoleDropController, "ResourceHoleDropController");

WF_COMPONENT(wf::economy::FossilResourceHoleDropController, "FossilResourceHoleDropController");
