#pragma once
// The registry of one island scene: missions, conditions, targets and other features find the island's
// objects here (building sites and product receivers, gates, harvestables, focus points and more) instead
// of searching the scene. It also names the level whose mission list applies, computes what the current
// mission and the island's products still need (the store's daily offers read it), and computes the
// progress of islands counted by purchases rather than missions.
//
// Every list comes with the island scene and is never changed by the game; an empty list answers empty,
// never fails. While it is enabled the set is the economy's current receiver registry, so receivers find
// their neighbours without the economy depending on missions.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "app/core/Singleton.h"
#include "economy/receivers/IslandReceiverRegistry.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "missions/IUpgradeControl.h"
#include "missions/IslandMissionLink.h"
#include "missions/conditions/ConditionSources.h"
#include "missions/quests/QuestNPCPoint.h"
#include "session/location/LocationFocusPoint.h"
#include "settings/ResourceSet.h"
#include "settings/SettingsEnums.h"

// The island's objects the set lists; it holds them by reference only, so their headers stay out of the
// files that reach the set.
namespace wf::creatures {
class AIResourceCollector;
class AnimalPoint;
class BirdPoint;
class IslandEnemySet;
class SettlementWorkersHandler;
}  // namespace wf::creatures
namespace wf::economy {
class BaseProcessingFactory;
class LimitedResourceReceiverBase;
class FishingPlace;
class PlayerBoatSpawnPoint;
class ResourceEmitter;
class ResourceHole;
class ResourceMine;
class ResourceSpawnPoint;
class SpecialResourceMine;
class SpecialFishingPlace;
class StaticResourceEmitter;
}  // namespace wf::economy

namespace wf::session::travel {
class BaseGate;
class ShipGate;
}  // namespace wf::session::travel

namespace wf::missions {

class IslandMissionsSet : public app::Singleton<IslandMissionsSet>, public economy::IslandReceiverRegistry {
public:
    using Receiver = economy::LimitedResourceReceiverBase;
    // The zones that open the island's screens (its markets, its gem exchange, its resource exchanger):
    // the set reads only where they stand, and their classes sit in a layer above it.
    using ScreenZone = Component;
    using MonumentZone = Component;
    // The island's upgrade zones, read through IUpgradeControl / IDedicatedUpgradeControl.
    using UpgradeZone = Component;
    // Resource type to amount.
    using ResourceAmounts = std::map<settings::ResourceType, int>;

    ~IslandMissionsSet() override;

    // The level whose mission list applies: the override when set, else the name of the set's scene.
    std::string LevelName() const;

    // The link named id, or none (always none for an empty id). The table is built on the first call.
    IslandMissionLink* GetLink(std::string_view id);

    // ---- receivers, in list order, compared by product id (ordinal, case-sensitive) ----
    const std::vector<Ref<Receiver>>& Receivers() const { return _receivers; }
    // Product id contains the mask.
    std::vector<Receiver*> EnumerateResourceReceiversByMask(std::string_view mask) const;
    std::vector<Receiver*> GetResourceReceiversByMask(std::string_view mask) const {
        return EnumerateResourceReceiversByMask(mask);
    }
    Receiver* GetResourceReceiverByMask(const std::string& mask) override;
    // Product id contains any of the masks; each receiver once, at its place in the list.
    std::vector<Receiver*> EnumerateResourceReceiversByMasks(const std::vector<std::string>& masks) const;
    // Product id equals the name.
    std::vector<Receiver*> EnumerateResourceReceiversByName(const std::string& receiverName) override;
    std::vector<Receiver*> GetResourceReceiversByName(const std::string& receiverName) {
        return EnumerateResourceReceiversByName(receiverName);
    }
    Receiver* GetResourceReceiverByName(std::string_view receiverName) const;
    // Product id is one of the ids.
    std::vector<Receiver*> EnumerateResourceReceiversFrom(
        const std::vector<std::string>& productIds) override;
    std::vector<Receiver*> GetResourceReceiversFrom(const std::vector<std::string>& productIds) {
        return EnumerateResourceReceiversFrom(productIds);
    }
    Receiver* GetResourceReceiverFrom(std::string_view productId) const {
        return GetResourceReceiverByName(productId);
    }
    // The first receiver whose storage id equals the argument.
    Receiver* GetResourceReceiverById(std::string_view recieverId) const;

    // ---- what is still needed ----
    // Per resource type, the largest amount any receiver active in the scene whose product id passes the
    // predicate still lacks (its price minus what its storage holds); amounts above 0 only.
    ResourceAmounts CalculateProductResourceRequirements(
        const std::function<bool(const std::string&)>& predicate) const;
    // The static and run-time costs of the save's current mission on this set's level, merged per type by
    // the larger count; amounts above 0 only.
    ResourceAmounts CalculateMissionResourceRequirements() const;
    // The gems (Sapphire, Emerald, Ruby, Crystal) the locked XP's product and the current mission ask for.
    ResourceAmounts CalculateGemRequirements() const;
    // What a mission's template asks for by the kind of its condition, plus the designer's extra
    // requirements of the mission; a missing template logs a warning and gives nothing.
    static std::vector<settings::ResourceSet> CalculateMissionCost(const std::string& level,
                                                                   const std::string& name);
    // The price still asked by the receiver a purchase mission's template names; nothing otherwise.
    std::vector<settings::ResourceSet> CalculateNonStaticMissionCost(const std::string& level,
                                                                     const std::string& name) const;

    // Keeps, per type, the larger count; amounts of 0 or less are left out.
    static void MergeByLargest(ResourceAmounts& into, settings::ResourceType type, int count);

    // The progress of an island counted by purchases: bought receivers x 100 / counted receivers, stored
    // for the current level, which is completed at 100. Nothing without a set, on an island already
    // completed, or where the island's mission list counts missions.
    static void CalculatePurchaseBasedLevelProgress();
    void RecalculatePurchaseBasedLevelProgress() override;

    // The first gate whose target level equals the argument, or none.
    session::travel::BaseGate* GetBaseGateByTargetLevel(std::string_view targetLevel) const;

    const std::vector<Ref<session::travel::ShipGate>>& ShipGates() const { return _shipGates; }
    // ---- quest points ----
    // The point of that id, or null.
    QuestNPCPoint* GetQuestNPCPoint(const std::string& id) const;
    // The nearest active point the giver already owns, else the nearest active point without an owner.
    QuestNPCPoint* GetNearestQuestNPCPoint(const std::string& owner, const Vector3& from) const;
    // The point the giver owns, or null.
    QuestNPCPoint* GetQuestNPCPointOfOwner(const std::string& owner) const;
    const std::vector<Ref<QuestNPCPoint>>& QuestNPCPoints() const { return _questNPCPoints; }
    const std::vector<Ref<session::travel::BaseGate>>& Gates() const { return _gates; }
    const std::vector<Ref<session::travel::BaseGate>>& Caves() const { return _caves; }
    const std::vector<Ref<economy::ResourceHole>>& Holes() const { return _holes; }
    const std::vector<Ref<economy::ResourceSpawnPoint>>& Shells() const { return _shells; }
    const std::vector<Ref<economy::ResourceEmitter>>& ResourceEmitters() const { return _resourceEmitters; }
    const std::vector<Ref<economy::StaticResourceEmitter>>& StaticResourceEmitters() const {
        return _staticResourceEmitters;
    }
    const std::vector<Ref<economy::FishingPlace>>& FishingPlaces() const { return _fishingPlaces; }
    const std::vector<Ref<economy::SpecialFishingPlace>>& SpecialFishingPlaces() const {
        return _specialFishingPlaces;
    }
    const std::vector<Ref<session::LocationFocusPoint>>& FocusPoints() const { return _focusPoints; }
    const std::vector<Ref<economy::BaseProcessingFactory>>& Factories() const { return _factories; }
    // The enemy sets whose entity id contains the mask, in list order; the first of them, or none.
    std::vector<creatures::IslandEnemySet*> GetEnemySets(const std::string& mask) const;
    creatures::IslandEnemySet* GetEnemySet(const std::string& mask) const;
    std::vector<Ref<creatures::IslandEnemySet>>& MutableEnemySets() { return _enemySets; }
    const std::vector<Ref<economy::ResourceMine>>& Mines() const { return _mines; }
    const std::vector<Ref<economy::SpecialResourceMine>>& SpecialMines() const { return _specialMines; }
    // The island's boat spawn point, none on an island without a boat.
    economy::PlayerBoatSpawnPoint* PlayerBoatSpawnPoint() const;
    void SetPlayerBoatSpawnPoint(economy::PlayerBoatSpawnPoint* point);
    // The island's workers placed with the scene, and its worker houses.
    const std::vector<Ref<creatures::AIResourceCollector>>& ResourceCollectors() const {
        return _resourceCollector;
    }
    const std::vector<Ref<creatures::SettlementWorkersHandler>>& SettlementWorkersHandlers() const {
        return _settlementWorkersHandlers;
    }
    // The island's animal points (wild farms and boars) and bird points (hunting places).
    const std::vector<Ref<creatures::AnimalPoint>>& AnimalPoints() const { return _animalPoints; }
    const std::vector<Ref<creatures::BirdPoint>>& BirdPoints() const { return _birdPoints; }
    // The island's markets (black markets among them), its gem exchange and its resource exchanger; none
    // where the island has none.
    const std::vector<Ref<ScreenZone>>& Shops() const { return _shops; }
    ScreenZone* ExchangeScreenTrigger() const;
    ScreenZone* ResourceExchanger() const;
    // The monuments' trigger zones (the monument screen finds a monument's zone by its type).
    const std::vector<Ref<MonumentZone>>& Monuments() const { return _monuments; }
    // The upgrade zones still alive, in list order; a listed object that is not such a zone is passed over.
    std::vector<IUpgradeControl*> UpgradeControlHandlers() const;
    std::vector<IDedicatedUpgradeControl*> DedicatedUpgradeControlHandlers() const;

    // The focus points whose class is exactly T (a subclass of T does not match).
    template <class T>
    std::vector<T*> GetFocusPointsByType() const {
        std::vector<T*> found;
        for (const Ref<session::LocationFocusPoint>& point : _focusPoints)
            if (point && typeid(*point.Get()) == typeid(T)) found.push_back(static_cast<T*>(point.Get()));
        return found;
    }

    // What the mission conditions read from the island's subsystems beyond these lists; each subsystem
    // that owns such objects sets its source here.
    const ConditionSources& Sources() const { return _sources; }
    ConditionSources& MutableSources() { return _sources; }

    // Scene content set up in code.
    void SetMissionLevelOverride(std::string level) { _missionLevelOverride = std::move(level); }
    std::vector<Ref<Receiver>>& MutableReceivers() { return _receivers; }
    std::vector<Ref<IslandMissionLink>>& MissionLinks() { return _missionLinks; }
    std::vector<Ref<economy::ResourceHole>>& MutableHoles() { return _holes; }
    std::vector<Ref<economy::ResourceSpawnPoint>>& MutableShells() { return _shells; }
    std::vector<Ref<economy::ResourceEmitter>>& MutableResourceEmitters() { return _resourceEmitters; }
    std::vector<Ref<economy::StaticResourceEmitter>>& MutableStaticResourceEmitters() {
        return _staticResourceEmitters;
    }
    std::vector<Ref<economy::FishingPlace>>& MutableFishingPlaces() { return _fishingPlaces; }
    std::vector<Ref<economy::SpecialFishingPlace>>& MutableSpecialFishingPlaces() {
        return _specialFishingPlaces;
    }
    std::vector<Ref<session::LocationFocusPoint>>& MutableFocusPoints() { return _focusPoints; }
    std::vector<Ref<economy::BaseProcessingFactory>>& MutableFactories() { return _factories; }
    std::vector<Ref<economy::ResourceMine>>& MutableMines() { return _mines; }
    std::vector<Ref<economy::SpecialResourceMine>>& MutableSpecialMines() { return _specialMines; }
    std::vector<Ref<creatures::AIResourceCollector>>& MutableResourceCollectors() {
        return _resourceCollector;
    }
    std::vector<Ref<creatures::SettlementWorkersHandler>>& MutableSettlementWorkersHandlers() {
        return _settlementWorkersHandlers;
    }
    std::vector<Ref<session::travel::ShipGate>>& MutableShipGates() { return _shipGates; }
    std::vector<Ref<creatures::AnimalPoint>>& MutableAnimalPoints() { return _animalPoints; }
    std::vector<Ref<creatures::BirdPoint>>& MutableBirdPoints() { return _birdPoints; }
    std::vector<Ref<ScreenZone>>& MutableShops() { return _shops; }
    std::vector<Ref<UpgradeZone>>& MutableUpgradeControlHandlers() { return _upgradeControlHandlers; }
    std::vector<Ref<UpgradeZone>>& MutableDedicatedUpgradeControlHandlers() {
        return _dedicatedUpgradeControlHandlers;
    }
    void SetExchangeScreenTrigger(ScreenZone* zone);
    void SetResourceExchanger(ScreenZone* zone);
    std::vector<Ref<session::travel::BaseGate>>& MutableGates() { return _gates; }
    std::vector<Ref<MonumentZone>>& MutableMonuments() { return _monuments; }
    std::vector<Ref<session::travel::BaseGate>>& MutableCaves() { return _caves; }
    std::vector<Ref<QuestNPCPoint>>& MutableQuestNPCPoints() { return _questNPCPoints; }

protected:
    // While enabled the set is the economy's receiver registry.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    template <class P>
    std::vector<Receiver*> ReceiversWhere(const P& accepts) const;

    std::vector<Ref<Receiver>> _receivers;
    std::vector<Ref<economy::ResourceHole>> _holes;
    std::vector<Ref<economy::ResourceSpawnPoint>> _shells;
    std::vector<Ref<economy::StaticResourceEmitter>> _staticResourceEmitters;
    // The island's cave gates (a listed gate that is not a cave's is passed over).
    std::vector<Ref<session::travel::BaseGate>> _caves;
    std::vector<Ref<economy::FishingPlace>> _fishingPlaces;
    std::vector<Ref<economy::SpecialFishingPlace>> _specialFishingPlaces;
    std::vector<Ref<creatures::IslandEnemySet>> _enemySets;
    std::vector<Ref<economy::ResourceEmitter>> _resourceEmitters;
    std::vector<Ref<economy::BaseProcessingFactory>> _factories;
    std::vector<Ref<economy::ResourceMine>> _mines;
    std::vector<Ref<economy::SpecialResourceMine>> _specialMines;
    std::vector<Ref<UpgradeZone>> _upgradeControlHandlers;
    std::vector<Ref<UpgradeZone>> _dedicatedUpgradeControlHandlers;
    std::vector<Ref<session::LocationFocusPoint>> _focusPoints;
    std::vector<Ref<QuestNPCPoint>> _questNPCPoints;
    std::vector<Ref<creatures::AIResourceCollector>> _resourceCollector;
    std::vector<Ref<session::travel::ShipGate>> _shipGates;
    std::vector<Ref<session::travel::BaseGate>> _gates;
    std::vector<Ref<creatures::AnimalPoint>> _animalPoints;
    std::vector<Ref<creatures::BirdPoint>> _birdPoints;
    std::vector<Ref<ScreenZone>> _shops;
    Ref<ScreenZone> _exchangeScreenTrigger;
    Ref<ScreenZone> _resourceExchanger;
    std::vector<Ref<MonumentZone>> _monuments;
    std::vector<Ref<creatures::SettlementWorkersHandler>> _settlementWorkersHandlers;
    Ref<economy::PlayerBoatSpawnPoint> _playerBoatSpawnPoint;
    std::string _missionLevelOverride;
    std::vector<Ref<IslandMissionLink>> _missionLinks;
    std::optional<std::unordered_map<std::string, Ref<IslandMissionLink>>> _missionLinksCache;
    ConditionSources _sources;

public:
    WF_SERIALIZABLE(IslandMissionsSet, WF_FIELD(_receivers), WF_FIELD(_holes), WF_FIELD(_shells),
                    WF_FIELD(_resourceEmitters), WF_FIELD(_factories), WF_FIELD(_mines),
                    WF_FIELD(_specialMines), WF_FIELD(_enemySets), WF_FIELD(_focusPoints),
                    WF_FIELD(_shipGates), WF_FIELD(_gates), WF_FIELD(_playerBoatSpawnPoint),
                    WF_FIELD(_questNPCPoints), WF_FIELD(_missionLevelOverride), WF_FIELD(_missionLinks),
                    WF_FIELD(_staticResourceEmitters), WF_FIELD(_fishingPlaces),
                    WF_FIELD(_specialFishingPlaces), WF_FIELD(_resourceCollector),
                    WF_FIELD(_settlementWorkersHandlers), WF_FIELD(_animalPoints), WF_FIELD(_birdPoints),
                    WF_FIELD(_caves), WF_FIELD(_shops), WF_FIELD(_exchangeScreenTrigger),
                    WF_FIELD(_resourceExchanger), WF_FIELD(_monuments), WF_FIELD(_upgradeControlHandlers),
                    WF_FIELD(_dedicatedUpgradeControlHandlers))
};

}  // namespace wf::missions
