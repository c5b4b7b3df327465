/*
 * Keeps a farm-pass season's missions running, from the daily draw to the points a reward pays.
 * SyncMissions stores the set and season, adopts the registered save and, when the season asks for
 * it, runs UpdateMissions, which clears the list and fills it with seeded random draws. A mission
 * joining the list is connected: a logic object counts its progress, and two subscriptions lead
 * its completion and its reward back here. Connections hold raw pointers to missions the save's
 * list owns, so a mission is disconnected before it is removed. The save must be adopted before a
 * draw, because availability is read from it.
 */
#include "events/farmpass/PassMissionsManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <exception>
#include <utility>

#include "app/lark/WeightedRandom.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"
#include "services/analytics/AnalyticsHelper.h"
#include "session/gameplay/GameplayData.h"
#include "settings/FarmSettings.h"
#include "settings/GameSettings.h"
#include "settings/PassSettings.h"
#include "settings/UpgradeSettings.h"
#include "storage/save/PassMissionLogic.h"
#include "storage/save/SaveFarmMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveGroupsByName.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SavePassMembers.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::events {

using settings::PassMission;
using settings::ResourceType;
using settings::UpgradeType;
using Type = PassMission::MissionType;
using Group = PassMission::MissionGroup;

namespace {

bool Contains(const std::vector<Type>& types, Type type) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

// The resources of the mission the player knows.
std::vector<ResourceType> KnownOf(const PassMission& mission, const std::vector<ResourceType>& known) {
    std::vector<ResourceType> result;
    // The result keeps the mission's own order, so the same random index picks the same resource
    // as long as the player knows the same ones.
    for (ResourceType type : mission.Resources())
        if (std::find(known.begin(), known.end(), type) != known.end()) result.push_back(type);
    return result;
}

// These types, the shell ones included, can be drawn only when the player knows at least one of
// the mission's resources. IsMissionAvailable asks here first.
bool IsResourceType(Type type) {
    switch (type) {
        case Type::CollectResourcesT1:
        case Type::CollectResourcesT2:
        case Type::CollectResourcesT3:
        case Type::CollectResourcesT4:
        case Type::SellResourcesT1:
        case Type::SellResourcesT2:
        case Type::SellResourcesT3:
        case Type::SellResourcesT4:
        case Type::CollectShells:
        case Type::ExchangeShells:
            return true;
        default:
            return false;
    }
}

}  // namespace

// ---- mapping ----

UpgradeType UpgradeOfMissionType(Type type) {
    // None has two readers: IsMissionAvailable takes it as "no upgrade to check". UpgradeFactory
    // also ends there, since its upgrade depends on the mission's resource and comes from
    // ToFactoryUpgrade.
    switch (type) {
        case Type::UpgradeSickle:
            return UpgradeType::Sickle;
        case Type::UpgradeBackpack:
            return UpgradeType::PlayerBagCapacity;
        case Type::UpgradeAxe:
            return UpgradeType::Axe;
        case Type::UpgradePickaxe:
            return UpgradeType::Pickaxe;
        case Type::UpgradeFishingRod:
            return UpgradeType::FishingRod;
        case Type::UpgradeSwimmingMask:
            return UpgradeType::SwimmingTool;
        case Type::UpgradeStorage:
            return UpgradeType::PlayerStorageCapacity;
        default:
            return UpgradeType::None;
    }
}

// The upgrade is read from the capacity value the running game holds for the resource. Two
// container kinds carry an upgrade, so both casts are tried; a dynamic_cast of null gives null, so
// a missing session or value ends in None, which IsUpgradeMissionAvailable refuses.
UpgradeType ToFactoryUpgrade(ResourceType resource) {
    session::GameplayData* data = session::GameplayData::Instance();
    session::GameplayData::BaseValueContainer* value = data ? data->GetCapacityValue(resource) : nullptr;
    if (const auto* upgradable =
            dynamic_cast<session::GameplayData::BaseBoostAndUpgradeValueContainer*>(value))
        return upgradable->UpgradeType();
    if (const auto* upgradable = dynamic_cast<session::GameplayData::UpgradeValueContainer*>(value))
        return upgradable->UpgradeType();
    return UpgradeType::None;
}

// Any resource other than the three named ones counts as the plain chicken, so a resource that is
// no animal gets no error here.
settings::AIAnimalType ToAnimalType(ResourceType resource) {
    switch (resource) {
        case ResourceType::Sheep:
            return settings::AIAnimalType::Sheep;
        case ResourceType::Alpaca:
            return settings::AIAnimalType::Alpaca;
        case ResourceType::BlackChicken:
            return settings::AIAnimalType::BlackChicken;
        default:
            return settings::AIAnimalType::Chicken;
    }
}

// The order matters: GetNextMissionsGroup walks the groups in it before the weighted draw, so
// reordering them can change what a given season day draws.
std::vector<Group> PassMissionsManager::AllGroups() {
    return {Group::CollectResources, Group::SellResources, Group::Upgrade, Group::Currencies, Group::Misc};
}

// ---- life ----

void PassMissionsManager::Awake() {}

// The subscriptions capture this, so they must all end before the manager goes. DisconnectMission
// erases one connection per call, which is what ends the loop.
void PassMissionsManager::OnDestroy() {
    while (!_connections.empty()) DisconnectMission(*_connections.back().mission);
    // Released last: the save's list owns the missions that the loop above still touches.
    _save.reset();
}

// The list is looked up in the save on each call and never cached; null means no save has been
// adopted yet.
PassMissionsManager::Missions* PassMissionsManager::List() const {
    return _save ? &PassMembers(*_save).ActiveFarmPassMissions() : nullptr;
}

const PassMissionsManager::Missions& PassMissionsManager::ActiveMissions() const {
    // One shared empty list lets callers loop without a null check, and keeps separate begin() and
    // end() calls on the same container.
    static const Missions none;
    const Missions* list = List();
    return list ? *list : none;
}

// The save's list becomes the manager's: every mission in it is connected. A save replaced since (a cloud
// save applied) lets go of the old list's missions first, so they count nothing more.
void PassMissionsManager::Adopt(const std::shared_ptr<storage::GameSaveData>& save) {
    // Syncs come repeatedly with the same save. Without this return each one would subscribe
    // again, and a single reward would be credited several times.
    if (save == _save) return;
    while (!_connections.empty()) DisconnectMission(*_connections.back().mission);
    // Replaced only after the loop above, because until then this pointer keeps the old save's
    // missions alive for their unsubscribing.
    _save = save;
    if (Missions* list = List())
        for (const std::shared_ptr<storage::ActivePassMission>& mission : *list)
            if (mission) ConnectMission(*mission);
}

void PassMissionsManager::WireSaveSync() {
    // The callback captures nothing and looks the manager up on each call, so it can be set before
    // a scene holds one; while there is none, a sync does nothing.
    storage::SavePassMembers::SetPassMissionsSync(
        [](const settings::FarmPassSet& set, storage::FarmPassSeason& season) {
            if (PassMissionsManager* manager = Instance()) manager->SyncMissions(set, season);
        });
}

void PassMissionsManager::SyncMissions(const settings::FarmPassSet& set, storage::FarmPassSeason& season) {
    // Both are kept as plain pointers and replaced by each sync, so the set and the season must
    // live on until the next one. They are stored even if no save is found below.
    _set = &set;
    _season = &season;
    std::shared_ptr<storage::GameSaveData> save = storage::RegisteredSave();
    if (!save) {
        Debug::LogError("PassMissionsManager: no save is loaded; the pass missions are not synced.");
        return;
    }
    // Comes before the refresh, which returns at once without an adopted save. It also connects
    // the missions loaded with the save, so they count on days that need no refresh.
    Adopt(save);
    if (season.ShouldUpdateMissions()) UpdateMissions(&set, &season);
}

// ---- connecting ----

std::unique_ptr<storage::PassMissionLogic> PassMissionsManager::MakeLogic(
    const storage::ActivePassMission& mission) const {
    // Needs an adopted save. Both ways here ensure it: Adopt connects only missions from a save's
    // list, and UpdateMissions stops early without a save.
    storage::GameSaveData& save = *_save;
    const std::vector<ResourceType> resources = mission.GetActiveResources();
    const Type type = mission.Mission().Type();
    switch (type) {
        case Type::CollectResourcesT1:
        case Type::CollectResourcesT2:
        case Type::CollectResourcesT3:
        case Type::CollectResourcesT4:
        case Type::CollectShells:
            return std::make_unique<storage::PlayerResourcePassMissionLogic>(save, resources, false);
        case Type::SpendResources:
            // Spending shares its logic class with collecting; only the last flag differs.
            return std::make_unique<storage::PlayerResourcePassMissionLogic>(save, resources, true);
        case Type::SellResourcesT1:
        case Type::SellResourcesT2:
        case Type::SellResourcesT3:
        case Type::SellResourcesT4:
            return std::make_unique<storage::SellResourcePassMissionLogic>(save, resources);
        case Type::UpgradeFactory: {
            // A factory mission counts one upgrade, that of its first active resource. With no
            // resource the logic is built for None.
            const UpgradeType upgrade =
                resources.empty() ? UpgradeType::None : ToFactoryUpgrade(resources[0]);
            return std::make_unique<storage::ApplyUpgradeMissionLogic>(save, upgrade);
        }
        case Type::BuyFarmAnimals: {
            const settings::GameSettings* settings = settings::GameSettings::Instance();
            // The only case that yields no logic at all.
            if (!settings) return nullptr;
            std::vector<settings::AIAnimalType> animals;
            for (ResourceType resource : resources) animals.push_back(ToAnimalType(resource));
            return std::make_unique<storage::BuyAnimalsPassMissionLogic>(save, *settings, animals);
        }
        case Type::BuyAdCart:
            return std::make_unique<storage::AdCartPassMissionLogic>(save);
        case Type::CollectCoins:
            return std::make_unique<storage::CurrencyPassMissionLogic>(save, storage::Currency::Money, true,
                                                                       "");
        case Type::ExchangeShells:
            return std::make_unique<storage::ExchangeShellsPassMissionLogic>(save);
        case Type::DigHole:
            return std::make_unique<storage::DigHolePassMissionLogic>(save);
        case Type::UseFastTravel:
            return std::make_unique<storage::FastTravelPassMissionLogic>(save);
        case Type::TravelToIsland:
            return std::make_unique<storage::TravelToIslandPassMissionLogic>(save);
        case Type::UseMountAnimal:
            return std::make_unique<storage::UseMountPassMissionLogic>(save);
        default:
            // The upgrade types not listed above land here, for example UpgradeAxe, which becomes
            // UpgradeType::Axe.
            return std::make_unique<storage::ApplyUpgradeMissionLogic>(save, UpgradeOfMissionType(type));
    }
}

void PassMissionsManager::ConnectMission(storage::ActivePassMission& mission) {
    // A completed mission has nothing left to count, so it gets no logic. It is still subscribed
    // below, because its reward may not have been taken yet.
    if (!mission.IsCompleted()) mission.BindLogic(MakeLogic(mission));
    Connection connection;
    connection.mission = &mission;
    connection.completed = mission.WasCompleted.Subscribe(
        [this](storage::ActivePassMission& done) { OnMissionCompleted(done); });
    connection.rewardTaken = mission.WasRewardTaken.Subscribe(
        [this](storage::ActivePassMission& taken, bool isManual) { OnMissionRewardTaken(taken, isManual); });
    _connections.push_back(connection);
}

// May be called twice for one mission: the refresh takes a reward, which disconnects it through
// OnMissionRewardTaken, and then disconnects it again before removal. The second call finds no
// connection and stops at the return.
void PassMissionsManager::DisconnectMission(storage::ActivePassMission& mission) {
    mission.UnbindLogic();
    const auto it = std::find_if(_connections.begin(), _connections.end(),
                                 [&](const Connection& held) { return held.mission == &mission; });
    if (it == _connections.end()) return;
    mission.WasCompleted.Unsubscribe(it->completed);
    mission.WasRewardTaken.Unsubscribe(it->rewardTaken);
    // Erased last, since the subscription ids are read from this entry.
    _connections.erase(it);
}

// ---- what a mission reports ----

void PassMissionsManager::OnMissionCompleted(storage::ActivePassMission& mission) {
    if (!_season || !_set) return;
    // Tracked before anything is announced, so listeners and the analytics call below read the
    // day's total after this completion was recorded.
    _season->TrackMissionCompleted();
    MissionCompleted(mission);
    _missionWasCompletedSignal();
    services::AnalyticsHelper::FPMissionCompleted(
        _set->PassID(), mission.ID(), _season->TotalCompletedMissionsToday(), mission.IsPremium());
}

void PassMissionsManager::OnMissionRewardTaken(storage::ActivePassMission& mission, bool isManual) {
    // Done before the check below, so a mission that has paid is let go even when no season is
    // set.
    DisconnectMission(mission);
    if (!_season || !_set) return;
    const std::string& passId = _set->PassID();
    services::AnalyticsHelper::FPMissionRewardClaimed(
        passId, mission.ID(), _season->TotalCompletedMissionsToday(), mission.IsPremium(), isManual);
    // The rank must be read before the points are added; comparing it with the one read after
    // shows whether this reward crossed a stage. Going from 2 to 4 sends one event, with rank 4.
    const int rank = _season->StagesUnlocked(_set->PointsForReward());
    const int points = mission.IsPremium() ? _set->PassPoints() : _set->BasePoints();
    _season->EarnPassPoints(points);
    const int newRank = _season->StagesUnlocked(_set->PointsForReward());
    if (newRank > rank) services::AnalyticsHelper::FPSeasonNewRank(passId, newRank);
    _passProgressChanged(points);
}

// ---- the daily refresh ----

void PassMissionsManager::UpdateMissions(const settings::FarmPassSet* set, storage::FarmPassSeason* season) {
    // Also stops a nested call: while _updating is set, a sync triggered by a listener returns
    // here.
    if (!set || !season || !_save || _updating) return;
    // The rewards taken below are heard by the badges, which look the season up again: that lookup must
    // not start a second refresh inside this one.
    _updating = true;
    // The day's draws come from a stream of their own, seeded by the season and its day: they repeat for the
    // same day and take nothing from the engine's shared stream, whose other draws stay as they were.
    std::uint32_t seed = 2166136261u;
    // The cast to unsigned char gives the same seed whether plain char is signed or not, and
    // unsigned arithmetic wraps without undefined behaviour.
    for (char c : set->PassID()) seed = (seed ^ static_cast<unsigned char>(c)) * 16777619u;
    // The factor is odd, so two different days of one season always give different seeds.
    seed ^= static_cast<std::uint32_t>(season->DaysUnlocked()) * 7919u;
    // The seed fixes only the random numbers. The candidates also depend on the save, so equal
    // draws need equal known resources, stock and missions in play.
    _random.InitState(static_cast<int>(seed ^ static_cast<std::uint32_t>(_seed)));
    Missions& list = *List();
    // Step 1: what stays and what goes; a finished mission's reward is taken on the player's behalf,
    // unless it waits for the premium.
    std::vector<storage::ActivePassMission*> removed;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The shared copy keeps the mission alive while taking its reward runs the listeners.
        std::shared_ptr<storage::ActivePassMission> mission = list[i];
        if (!mission) continue;
        if (mission->IsCompleted() && !mission->RewardWasTaken()) {
            // A finished premium mission stays in the list, connected, until the premium is
            // bought. It does not count toward the new totals: with 3 base and 2 premium slots and
            // one kept mission, the list can reach 6.
            if (mission->IsPremium() && !season->IsPremiumPurchased()) continue;
            mission->TakeReward(false);
        }
        // Unfinished missions go too, along with their progress. They are only collected here,
        // because removing one during this walk would shift the list and skip its neighbour.
        removed.push_back(mission.get());
    }
    // Step 2: removed from the last to the first; their types are avoided today.
    std::vector<Type> excluded;
    for (auto it = removed.rbegin(); it != removed.rend(); ++it) {
        storage::ActivePassMission& mission = **it;
        // Disconnecting and reading the type come before the removal, which may free the mission.
        DisconnectMission(mission);
        excluded.push_back(mission.Mission().Type());
        PassMembers(*_save).RemoveFarmPassMission(mission);
    }
    // Step 3: base and premium draws alternate until both totals are reached.
    const int baseTotal = set->TotalBaseMissions();
    const int premiumTotal = set->TotalPassMissions();
    int base = 0;
    int premium = 0;
    // Draws start with a base mission unless the set has no base slots.
    bool nextPremium = baseTotal < 1;
    while (base < baseTotal || premium < premiumTotal) {
        // The loop condition ensures one tier is still short, so these two lines always settle on
        // it. With 3 base and 1 premium slots the order is base, premium, base, base.
        if (nextPremium && premium >= premiumTotal) nextPremium = false;
        if (!nextPremium && base >= baseTotal) nextPremium = true;
        std::shared_ptr<storage::ActivePassMission> drawn =
            GetAndConnectNewMission(*set, *season, nextPremium, excluded);
        // A slot the designer data cannot fill is left empty; the others are still drawn.
        if (drawn) PassMembers(*_save).AddFarmPassMission(std::move(drawn));
        (nextPremium ? premium : base) += 1;
        nextPremium = !nextPremium;
    }
    // Marked only once the new list is complete, and before the signal below, whose listeners may
    // look the season up again.
    season->SetMissionsUpdated();
    _updating = false;
    // Sent after the draws, so the context describes the new missions and not those just removed.
    services::AnalyticsHelper::FPMissionRefresh(set->PassID(), GetMissionsContext());
    _missionsWasUpdated();
}

std::shared_ptr<storage::ActivePassMission> PassMissionsManager::GetAndConnectNewMission(
    const settings::FarmPassSet& set, storage::FarmPassSeason& season, bool isPremium,
    const std::vector<Type>& excludedTypes) {
    std::vector<const PassMission*> candidates;
    // The group is chosen by whether the premium is bought, but the mission by the tier of this
    // slot. A group can therefore hold nothing for the slot, and another is drawn, up to ten
    // times.
    for (int attempt = 0; attempt < kMaxGroupAttempts && candidates.empty(); ++attempt) {
        const std::optional<Group> group = GetNextMissionsGroup(set, season.IsPremiumPurchased());
        if (!group) break;
        candidates = GetAvailableMissions(*group, set, isPremium);
    }
    if (candidates.empty()) {
        Debug::LogError("PassMissionsManager: the season " + set.PassID() + " holds no " +
                        (isPremium ? "premium" : "base") +
                        " mission that can be drawn now; the slot stays empty.");
        return nullptr;
    }
    std::vector<Type> active;
    for (const std::shared_ptr<storage::ActivePassMission>& mission : ActiveMissions())
        if (mission) active.push_back(mission->Mission().Type());
    // A filter here is a preference, not a demand: if it would leave nothing, the candidates stay
    // as they were, so a slot is not lost to it.
    auto keepIf = [&candidates](auto&& keep) {
        std::vector<const PassMission*> kept;
        for (const PassMission* mission : candidates)
            if (keep(*mission)) kept.push_back(mission);
        if (!kept.empty()) candidates = std::move(kept);
    };
    keepIf([&](const PassMission& mission) { return !Contains(active, mission.Type()); });
    // The order sets the priority. If type A is in play and type B was removed today, the first
    // filter leaves B, and this one, which would empty the list, changes nothing: B returns rather
    // than A appearing twice.
    keepIf([&](const PassMission& mission) { return !Contains(excludedTypes, mission.Type()); });
    const PassMission& chosen = *candidates[std::size_t(_random.Next(int(candidates.size())))];
    auto mission = std::make_shared<storage::ActivePassMission>(chosen, isPremium);
    if (!chosen.Resources().empty() && !chosen.MultipleResources())
        mission->SelectResource(GetRandomResource(*mission));
    // Connected after the resource is selected, because MakeLogic reads the active resources. The
    // caller then adds the mission to the list.
    ConnectMission(*mission);
    return mission;
}

std::optional<Group> PassMissionsManager::GetNextMissionsGroup(const settings::FarmPassSet& set,
                                                               bool isPremium) {
    // Groups with no mission in play are preferred, which spreads the day over different kinds. If
    // Upgrade is already held, it is weighed again only when every drawable group is held.
    std::vector<Group> unused;
    std::vector<Group> any;
    for (Group group : AllGroups()) {
        if (GetAvailableMissions(group, set, isPremium).empty()) continue;
        any.push_back(group);
        const bool taken =
            std::any_of(ActiveMissions().begin(), ActiveMissions().end(),
                        [group](const auto& held) { return held && held->Mission().Group() == group; });
        if (!taken) unused.push_back(group);
    }
    return SelectGroupByWeight(unused.empty() ? any : unused, set, isPremium);
}

std::optional<Group> PassMissionsManager::SelectGroupByWeight(const std::vector<Group>& groups,
                                                              const settings::FarmPassSet& set,
                                                              bool isPremium) {
    // Happens when no group has an available mission; the caller then stops retrying and leaves
    // the slot empty.
    if (groups.empty()) return std::nullopt;
    // The first weight entry of a group counts; a group the set gives no entry weighs nothing.
    auto weight = [&set, isPremium](Group group) {
        for (const settings::MissionWeight& entry : set.MissionWeights())
            if (entry.MissionGroup() == group) return isPremium ? entry.PassWeight() : entry.BaseWeight();
        return 0.0f;
    };
    return lark::RandomElementByWeight(groups, _random, weight);
}

std::vector<const PassMission*> PassMissionsManager::GetAvailableMissions(Group group,
                                                                          const settings::FarmPassSet& set,
                                                                          bool premium) const {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    std::vector<const PassMission*> result;
    // The result points into the set's own missions, so it is valid only as long as the set is.
    // The checks against the save come last, after the cheaper ones on the definition.
    for (const PassMission& mission : set.Missions()) {
        if (mission.Group() != group) continue;
        if (settings && !settings->IsFarmPassMissionAllowed(mission.Type())) continue;
        if (mission.IsDisabled() || !mission.IsValidType(premium)) continue;
        if (IsMissionAvailable(mission)) result.push_back(&mission);
    }
    return result;
}

// ---- availability ----

bool PassMissionsManager::IsMissionAvailable(const PassMission& mission) const {
    // The availability helpers called below that read the save directly rely on this check.
    if (!_save) return false;
    if (!mission.UnlockProgressionMission().empty() &&
        !MissionMembers(*_save).IsMissionCompleted(mission.UnlockProgressionMission()))
        return false;
    const Type type = mission.Type();
    if (IsResourceType(type)) return IsAnyResourceAvailable(mission);
    if (type == Type::UpgradeFactory)
        return std::any_of(
            mission.Resources().begin(), mission.Resources().end(),
            [this](ResourceType resource) { return IsUpgradeMissionAvailable(ToFactoryUpgrade(resource)); });
    if (type == Type::BuyFarmAnimals) return IsFarmAnimalPurchaseAvailable(mission.Resources());
    const UpgradeType upgrade = UpgradeOfMissionType(type);
    if (upgrade != UpgradeType::None) return IsUpgradeMissionAvailable(upgrade);
    // Types without a condition of their own, such as DigHole or UseFastTravel, need only the
    // progression mission checked at the top.
    return true;
}

bool PassMissionsManager::IsAnyResourceAvailable(const PassMission& mission) const {
    return !KnownOf(mission, StorageMembers(*_save).GetKnownResources()).empty();
}

bool PassMissionsManager::IsUpgradeMissionAvailable(UpgradeType upgrade) const {
    if (upgrade == UpgradeType::None || !_save) return false;
    settings::GameSettings* settings = settings::GameSettings::Instance();
    if (!settings) return false;
    try {
        const settings::ResourceSet price = settings->GetUpgradeDescriptor(upgrade, "").GetNextLevelPrice();
        // The mission is offered once the stock covers a set share of the next level's price. With
        // a multiplier of 0.5 and a price of 200, holding 100 is enough and 99 is not.
        const float needed =
            settings->FarmPassMissionUpgradeCostMultiplier() * static_cast<float>(price.Count());
        return needed <= static_cast<float>(StorageMembers(*_save).GetResource(
                             std::string(storage::ResourceStorageContainer::Placement), price.Type()));
    } catch (const std::exception& e) {
        // A price that cannot be read makes this one mission unavailable and lets the rest of the
        // draw go on.
        Debug::LogError(std::string("PassMissionsManager: the upgrade's price cannot be read: ") + e.what());
        return false;
    }
}

bool PassMissionsManager::IsFarmAnimalPurchaseAvailable(const std::vector<ResourceType>& resources) const {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    if (!settings || !_save) return false;
    // One kind with room left is enough: sheep at 4 of 4 and alpacas at 1 of 3 still allow the
    // mission.
    return std::any_of(resources.begin(), resources.end(), [&](ResourceType resource) {
        const settings::AIAnimalType animal = ToAnimalType(resource);
        return FarmMembers(*_save).GetAnimalCountFromAllFarms(animal) <
               settings->GetMaxAnimalCountFromAllFarms(animal);
    });
}

ResourceType PassMissionsManager::GetRandomResource(const storage::ActivePassMission& mission) {
    const PassMission& definition = mission.Mission();
    std::vector<ResourceType> candidates;
    // Factory resources are filtered by an affordable upgrade, the others by what the player
    // knows. Only the others avoid resources already used by missions in play.
    if (definition.Type() == Type::UpgradeFactory) {
        for (ResourceType resource : definition.Resources())
            if (IsUpgradeMissionAvailable(ToFactoryUpgrade(resource))) candidates.push_back(resource);
    } else {
        candidates = KnownOf(definition, StorageMembers(*_save).GetKnownResources());
        std::vector<ResourceType> unused;
        for (ResourceType resource : candidates) {
            const bool used =
                std::any_of(ActiveMissions().begin(), ActiveMissions().end(), [&](const auto& other) {
                    if (!other || other.get() == &mission) return false;
                    const std::vector<ResourceType> theirs = other->GetActiveResources();
                    return std::find(theirs.begin(), theirs.end(), resource) != theirs.end();
                });
            if (!used) unused.push_back(resource);
        }
        // Again a preference: with three known resources and one used elsewhere, the draw is among
        // two; with all three used, it is among all three.
        if (!unused.empty()) candidates = std::move(unused);
    }
    // Returned before the draw, which needs at least one candidate.
    if (candidates.empty()) return ResourceType::Money;
    return candidates[std::size_t(_random.Next(int(candidates.size())))];
}

// ---- reading ----

storage::ActivePassMission* PassMissionsManager::TryGetInterestingMission() const {
    // The returned pointer belongs to the save's list, so it should not be kept across a refresh,
    // which may remove the mission.
    if (!_season) return nullptr;
    for (const std::shared_ptr<storage::ActivePassMission>& mission : ActiveMissions())
        if (mission && mission->IsCompleted() && !mission->RewardWasTaken() &&
            (!mission->IsPremium() || _season->IsPremiumPurchased()))
            return mission.get();
    return nullptr;
}

std::string PassMissionsManager::GetMissionsContext() const {
    std::string json = "[";
    bool first = true;
    for (const std::shared_ptr<storage::ActivePassMission>& mission : ActiveMissions()) {
        // Finished missions are left out, even those whose reward still waits; with none left the
        // result is "[]".
        if (!mission || mission->IsCompleted()) continue;
        // The explicit std::string is needed to make the first + a string join, since two C
        // strings cannot be added.
        json += (first ? "" : ",") + std::string("{\"type\":\"") + mission->ID() +
                "\",\"isPremium\":" + (mission->IsPremium() ? "1" : "0") + "}";
        first = false;
    }
    return json + "]";
}

}  // namespace wf::events

WF_COMPONENT(wf::events::PassMissionsManager, "PassMissionsManager");
