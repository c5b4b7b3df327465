/*
 * Implements the island registry as plain walks over the scene's reference lists, skipping empty
 * references and handing out non-owning pointers in list order. Awake and OnEnable install the set
 * as the current instance, and disabling or destroying it takes it out again. The requirement and
 * progress calculations join the receivers with the save groups and the game settings: a
 * receiver's Id() is the key into the save, while its ProductId() is what masks and names are
 * compared with. Mission links are the exception to the walks, being found through a table built
 * once.
 */
#include "missions/IslandMissionsSet.h"

#include <algorithm>
#include <memory>

#include "creatures/ai/AIResourceCollector.h"
#include "creatures/animals/AnimalPoints.h"
#include "creatures/islands/IslandSets.h"
#include "creatures/settlement/Settlement.h"
#include "economy/boat/PlayerBoat.h"
#include "economy/fishing/Fishing.h"
#include "economy/harvest/ResourceEmitter.h"
#include "economy/harvest/StaticResourceEmitter.h"
#include "economy/production/ResourceMines.h"
#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "economy/spawn/SpawnPoints.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/system/Log.h"
#include "missions/IslandFishingSource.h"
#include "session/location/Location.h"
#include "settings/GameSettings.h"
#include "settings/MissionSettings.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "travel/BaseGate.h"
#include "travel/ShipGate.h"

namespace wf::missions {

namespace {

using settings::ResourceSet;
using settings::ResourceType;

bool IsGem(ResourceType type) {
    return type == ResourceType::Sapphire || type == ResourceType::Emerald || type == ResourceType::Ruby ||
           type == ResourceType::Crystal;
}

}  // namespace

// Shared filter behind the Enumerate methods. The predicate sees only the product id, and an empty
// reference is dropped before it is called.
template <class P>
std::vector<IslandMissionsSet::Receiver*> IslandMissionsSet::ReceiversWhere(const P& accepts) const {
    std::vector<Receiver*> found;
    for (const Ref<Receiver>& receiver : _receivers)
        if (receiver && accepts(receiver->ProductId())) found.push_back(receiver.Get());
    return found;
}

// Amounts of one type are not added up: merging 5 and then 3 leaves 5, and merging 8 after that
// gives 8. Callers may pass a zero or negative shortfall, which leaves the map unchanged.
void IslandMissionsSet::MergeByLargest(ResourceAmounts& into, ResourceType type, int count) {
    if (count <= 0) return;
    // emplace leaves an existing entry as it was, so only that case needs the comparison.
    auto [it, inserted] = into.emplace(type, count);
    if (!inserted) it->second = std::max(it->second, count);
}

IslandMissionsSet::~IslandMissionsSet() {
    Uninstall(this);
}

// The fishing source is filled in before Install, so code that reaches the set through the
// instance finds it ready. A source assigned before Awake is kept.
void IslandMissionsSet::Awake() {
    // The island's own fishing places and static emitters, unless a test or the scene set another.
    if (!_sources.fishing) _sources.fishing = MakeIslandFishingSource(*this);
    Install(this);
}
void IslandMissionsSet::OnEnable() {
    Install(this);
}
void IslandMissionsSet::OnDisable() {
    Uninstall(this);
}
void IslandMissionsSet::OnDestroy() {
    Uninstall(this);
}

// Gives an empty string when there is neither an override nor a scene.
std::string IslandMissionsSet::LevelName() const {
    if (!_missionLevelOverride.empty()) return _missionLevelOverride;
    const Scene* scene = GetGameObject().GetScene();
    return scene ? scene->Name() : std::string();
}

// The first call with a non-empty id fixes the table. Links added to the list or renamed
// afterwards are not picked up, so the list has to be complete before the first lookup.
IslandMissionLink* IslandMissionsSet::GetLink(std::string_view id) {
    if (id.empty()) return nullptr;
    if (!_missionLinksCache) {
        _missionLinksCache.emplace();
        for (const Ref<IslandMissionLink>& link : _missionLinks) {
            if (!link) continue;
            // emplace refuses a key it already holds, so of two links with one name the earlier in
            // the list wins and the later is only logged.
            if (!_missionLinksCache->emplace(link->Id(), link).second)
                Debug::LogError("IslandMissionsSet: a second mission link named '" + link->Id() +
                                "' is left out; link names must be unique.");
        }
    }
    auto found = _missionLinksCache->find(std::string(id));
    return found == _missionLinksCache->end() ? nullptr : found->second.Get();
}

// ---- receivers ----

std::vector<IslandMissionsSet::Receiver*> IslandMissionsSet::EnumerateResourceReceiversByMask(
    std::string_view mask) const {
    // Every string contains the empty string, so an empty mask selects all receivers present.
    return ReceiversWhere([mask](const std::string& id) { return id.find(mask) != std::string::npos; });
}

IslandMissionsSet::Receiver* IslandMissionsSet::GetResourceReceiverByMask(const std::string& mask) {
    for (const Ref<Receiver>& receiver : _receivers)
        if (receiver && receiver->ProductId().find(mask) != std::string::npos) return receiver.Get();
    return nullptr;
}

std::vector<IslandMissionsSet::Receiver*> IslandMissionsSet::EnumerateResourceReceiversByMasks(
    const std::vector<std::string>& masks) const {
    // any_of stops at the first mask that fits and the walk is over receivers, not masks, so a
    // receiver matching two masks is still added once. An empty list of masks selects nothing.
    return ReceiversWhere([&masks](const std::string& id) {
        return std::any_of(masks.begin(), masks.end(),
                           [&id](const std::string& mask) { return id.find(mask) != std::string::npos; });
    });
}

std::vector<IslandMissionsSet::Receiver*> IslandMissionsSet::EnumerateResourceReceiversByName(
    const std::string& receiverName) {
    return ReceiversWhere([&receiverName](const std::string& id) { return id == receiverName; });
}

// Several receivers may share a product id; this gives the first in the list, where
// EnumerateResourceReceiversByName gives them all.
IslandMissionsSet::Receiver* IslandMissionsSet::GetResourceReceiverByName(
    std::string_view receiverName) const {
    for (const Ref<Receiver>& receiver : _receivers)
        if (receiver && receiver->ProductId() == receiverName) return receiver.Get();
    return nullptr;
}

std::vector<IslandMissionsSet::Receiver*> IslandMissionsSet::EnumerateResourceReceiversFrom(
    const std::vector<std::string>& productIds) {
    return ReceiversWhere([&productIds](const std::string& id) {
        return std::find(productIds.begin(), productIds.end(), id) != productIds.end();
    });
}

IslandMissionsSet::Receiver* IslandMissionsSet::GetResourceReceiverById(std::string_view recieverId) const {
    for (const Ref<Receiver>& receiver : _receivers)
        if (receiver && receiver->Id() == recieverId) return receiver.Get();
    return nullptr;
}

session::travel::BaseGate* IslandMissionsSet::GetBaseGateByTargetLevel(std::string_view targetLevel) const {
    for (const Ref<session::travel::BaseGate>& gate : _gates)
        if (gate && gate->TargetLevel() == targetLevel) return gate.Get();
    return nullptr;
}

// ---- what is still needed ----

IslandMissionsSet::ResourceAmounts IslandMissionsSet::CalculateProductResourceRequirements(
    const std::function<bool(const std::string&)>& predicate) const {
    ResourceAmounts needed;
    std::shared_ptr<storage::SaveStorageMembers> save = storage::SaveGroup<storage::SaveStorageMembers>();
    for (const Ref<Receiver>& receiver : _receivers) {
        if (!receiver || !receiver->GetGameObject().ActiveInHierarchy()) continue;
        // An empty predicate lets every product through.
        if (predicate && !predicate(receiver->ProductId())) continue;
        const std::string& storageId = receiver->Id();
        // Without a save or a storage id nothing counts as held, and the receiver's full price is
        // taken as missing.
        const std::map<ResourceType, int>* held =
            save && !storageId.empty() ? &save->GetResources(storageId) : nullptr;
        for (const ResourceSet& set : receiver->ResourceSets()) {
            int have = 0;
            if (held) {
                auto found = held->find(set.Type());
                if (found != held->end()) have = found->second;
            }
            // With one receiver asking 10 and holding 4, and another asking 8 and holding none,
            // the shortfalls are 6 and 8 and the result is 8, not 14. A receiver holding more than
            // its price gives a negative number, which the merge drops.
            MergeByLargest(needed, set.Type(), set.Count() - have);
        }
    }
    return needed;
}

IslandMissionsSet::ResourceAmounts IslandMissionsSet::CalculateGemRequirements() const {
    ResourceAmounts gems;
    std::shared_ptr<storage::SaveExperienceMembers> save =
        storage::SaveGroup<storage::SaveExperienceMembers>();
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    if (!save || !gameSettings) return gems;
    // Takes only the gems out of a price list. Both sources below go through it, so a product
    // asking 5 rubies and a mission asking 3 give 5.
    auto addGems = [&gems](const std::vector<ResourceSet>& sets) {
        for (const ResourceSet& set : sets)
            if (IsGem(set.Type())) MergeByLargest(gems, set.Type(), set.Count());
    };
    // The product is tested before it is dereferenced, and a product without a price adds nothing.
    if (save->XPLocked() && save->LockXPProduct())
        if (const std::vector<ResourceSet>* price =
                gameSettings->ProductsSettings().GetProductPrice(*save->LockXPProduct(), true))
            addGems(*price);
    addGems(gameSettings->GetMissionResourceRequirements(
        storage::SaveGroup<storage::SaveMissionMembers>()->CurrentMission()));
    return gems;
}

// ---- purchase-based progress ----

void IslandMissionsSet::CalculatePurchaseBasedLevelProgress() {
    // Lets callers ask for a recalculation without holding the set; with no set installed it does
    // nothing.
    if (IslandMissionsSet* set = Instance()) set->RecalculatePurchaseBasedLevelProgress();
}

void IslandMissionsSet::RecalculatePurchaseBasedLevelProgress() {
    session::Location* location = session::Location::Instance();
    std::shared_ptr<storage::SaveLocationMembers> save = storage::SaveGroup<storage::SaveLocationMembers>();
    if (!location || !save) return;
    const std::string islandId = location->LevelName();
    // A completed island keeps its stored progress; the value is not worked out again.
    if (save->WasIslandCompleted(islandId)) return;
    // Only a mission list that is found and is not purchase-based stops the calculation. Missing
    // settings or an island without a list let it go on.
    if (const settings::GameSettings* gameSettings = settings::GameSettings::Instance())
        if (const settings::MissionsList* list = gameSettings->GetMissionsListFor(islandId))
            if (!list->PurchaseBasedProgress()) return;

    const auto products = storage::SaveGroup<storage::SaveProductMembers>();
    int total = 0;
    int bought = 0;
    for (const Ref<Receiver>& receiver : _receivers) {
        if (!receiver) continue;
        const std::string& id = receiver->Id();
        // These receivers are left out of both counts, so they cannot hold the island below 100.
        if (id.empty() || Receiver::IsTree(id) || receiver->IsGrowEmitter()) continue;
        ++total;
        if (products->IsProductPurchased(id)) ++bought;
    }
    // The division rounds down: 2 of 3 gives 66 and 199 of 200 gives 99, so 100 is reached only
    // when every counted receiver is bought. An island with nothing to count gets 100 and is
    // completed at once.
    const int progress = total == 0 ? 100 : bought * 100 / total;
    save->SetIslandProgressValue(islandId, progress);
    if (progress >= 100) save->IslandWasCompleted(islandId);
}

std::vector<creatures::IslandEnemySet*> IslandMissionsSet::GetEnemySets(const std::string& mask) const {
    std::vector<creatures::IslandEnemySet*> found;
    for (const Ref<creatures::IslandEnemySet>& set : _enemySets)
        if (set && set->EntityId() && set->EntityId()->Id().find(mask) != std::string::npos)
            found.push_back(set.Get());
    return found;
}

// Takes the front of the filtered list, so list order decides between several matches.
creatures::IslandEnemySet* IslandMissionsSet::GetEnemySet(const std::string& mask) const {
    const std::vector<creatures::IslandEnemySet*> found = GetEnemySets(mask);
    return found.empty() ? nullptr : found.front();
}

// ---- quest points ----

QuestNPCPoint* IslandMissionsSet::GetQuestNPCPoint(const std::string& id) const {
    for (const Ref<QuestNPCPoint>& ref : _questNPCPoints)
        if (QuestNPCPoint* point = ref.Get(); point && point->Id() == id) return point;
    return nullptr;
}

QuestNPCPoint* IslandMissionsSet::GetQuestNPCPointOfOwner(const std::string& owner) const {
    // Without this an empty owner would match the first point whose Owner() is empty.
    if (owner.empty()) return nullptr;
    for (const Ref<QuestNPCPoint>& ref : _questNPCPoints)
        if (QuestNPCPoint* point = ref.Get(); point && point->Owner() == owner) return point;
    return nullptr;
}

QuestNPCPoint* IslandMissionsSet::GetNearestQuestNPCPoint(const std::string& owner,
                                                          const Vector3& from) const {
    // One search used twice with different conditions; inactive points are left out in both.
    auto nearest = [&](auto accepts) {
        QuestNPCPoint* best = nullptr;
        float bestDistance = 0;
        for (const Ref<QuestNPCPoint>& ref : _questNPCPoints) {
            QuestNPCPoint* point = ref.Get();
            if (!point || !point->Active() || !accepts(*point)) continue;
            const float distance = Vector3::Distance(point->GetTransform().Position(), from);
            // The first accepted point is taken whatever its distance, which is why bestDistance
            // can start at 0. The strict comparison keeps the earlier point on a tie.
            if (!best || distance < bestDistance) {
                best = point;
                bestDistance = distance;
            }
        }
        return best;
    };
    // Ownership outranks distance: an owned point 50 away is chosen over a free one 5 away. Points
    // that belong to another giver are not offered by either pass.
    if (QuestNPCPoint* own = nearest([&](const QuestNPCPoint& p) { return p.Owner() == owner; })) return own;
    return nearest([](const QuestNPCPoint& p) { return !p.HasOwner(); });
}

economy::PlayerBoatSpawnPoint* IslandMissionsSet::PlayerBoatSpawnPoint() const {
    return _playerBoatSpawnPoint.Get();
}

void IslandMissionsSet::SetPlayerBoatSpawnPoint(economy::PlayerBoatSpawnPoint* point) {
    _playerBoatSpawnPoint.Reset(point);
}

IslandMissionsSet::ScreenZone* IslandMissionsSet::ExchangeScreenTrigger() const {
    return _exchangeScreenTrigger.Get();
}

IslandMissionsSet::ScreenZone* IslandMissionsSet::ResourceExchanger() const {
    return _resourceExchanger.Get();
}

void IslandMissionsSet::SetExchangeScreenTrigger(ScreenZone* zone) {
    _exchangeScreenTrigger.Reset(zone);
}

void IslandMissionsSet::SetResourceExchanger(ScreenZone* zone) {
    _resourceExchanger.Reset(zone);
}

namespace {

// The zones are stored as plain components, so the interface is found by a run-time cast. The cast
// gives null both for an empty reference and for a component without the interface, and one test
// skips both.
template <class TControl>
std::vector<TControl*> ZonesAs(const std::vector<Ref<Component>>& zones) {
    std::vector<TControl*> found;
    for (const Ref<Component>& zone : zones)
        if (auto* control = dynamic_cast<TControl*>(zone.Get())) found.push_back(control);
    return found;
}

}  // namespace

std::vector<IUpgradeControl*> IslandMissionsSet::UpgradeControlHandlers() const {
    return ZonesAs<IUpgradeControl>(_upgradeControlHandlers);
}

std::vector<IDedicatedUpgradeControl*> IslandMissionsSet::DedicatedUpgradeControlHandlers() const {
    return ZonesAs<IDedicatedUpgradeControl>(_dedicatedUpgradeControlHandlers);
}

}  // namespace wf::missions

WF_COMPONENT(wf::missions::IslandMissionsSet, "IslandMissionsSet");
