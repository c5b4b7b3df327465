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

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "app/core/Singleton.h"
#include "economy/harvest/ResourceEmitter.h"
#include "economy/spawn/SpawnPoints.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "missions/IslandMissionLink.h"
#include "session/location/LocationFocusPoint.h"
#include "settings/ResourceSet.h"
#include "settings/SettingsEnums.h"

namespace wf::missions {

class IslandMissionsSet : public app::Singleton<IslandMissionsSet> {
public:
    static constexpr std::string_view kTypeName = "IslandMissionsSet";

    // The level whose mission list applies: the override when set, else the name of the set's scene.
    std::string LevelName() const;

    // The link named id, or none (always none for an empty id). The table is built on the first call.
    IslandMissionLink* GetLink(std::string_view id);

    const std::vector<Ref<economy::ResourceHole>>& Holes() const { return _holes; }
    const std::vector<Ref<economy::ResourceSpawnPoint>>& Shells() const { return _shells; }
    const std::vector<Ref<economy::ResourceEmitter>>& ResourceEmitters() const { return _resourceEmitters; }
    const std::vector<Ref<session::LocationFocusPoint>>& FocusPoints() const { return _focusPoints; }

    // The focus points whose class is exactly T (a subclass of T does not match).
    template <class T>
    std::vector<T*> GetFocusPointsByType() const {
        std::vector<T*> found;
        for (const Ref<session::LocationFocusPoint>& point : _focusPoints)
            if (point && typeid(*point.Get()) == typeid(T)) found.push_back(static_cast<T*>(point.Get()));
        return found;
    }

    // Scene content set up in code.
    void SetMissionLevelOverride(std::string level) { _missionLevelOverride = std::move(level); }
    std::vector<Ref<IslandMissionLink>>& MissionLinks() { return _missionLinks; }
    std::vector<Ref<economy::ResourceHole>>& MutableHoles() { return _holes; }
    std::vector<Ref<economy::ResourceSpawnPoint>>& MutableShells() { return _shells; }
    std::vector<Ref<economy::ResourceEmitter>>& MutableResourceEmitters() { return _resourceEmitters; }
    std::vector<Ref<session::LocationFocusPoint>>& MutableFocusPoints() { return _focusPoints; }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::vector<Ref<economy::ResourceHole>> _holes;
    std::vector<Ref<economy::ResourceSpawnPoint>> _shells;
    // Waits for the static emitters: _staticResourceEmitters (StaticResourceEmitter).
    // Waits for caves: _caves (CaveGate).
    // Waits for fishing: _fishingPlaces (FishingPlace), _specialFishingPlaces (SpecialFishingPlace).
    // Waits for the island enemy sets: _enemySets (IslandEnemySet), looked up by entity id mask.
    std::vector<Ref<economy::ResourceEmitter>> _resourceEmitters;
    // Waits for production: _factories (BaseProcessingFactory), _mines (ResourceMine), _specialMines
    // (SpecialResourceMine).
    // Waits for the upgrade controls: _upgradeControlHandlers, _dedicatedUpgradeControlHandlers.
    std::vector<Ref<session::LocationFocusPoint>> _focusPoints;
    // Waits for quests: _questNPCPoints (QuestNPCPoint) with their lookups by id, nearest and owner.
    // Waits for the island workers: _resourceCollector (AIResourceCollector).
    // Waits for animals and birds: _animalPoints (AnimalPoint), _birdPoints (BirdPoint).
    // Waits for the screen triggers: _shops (ShopScreenTrigger), _monuments (MonumentTrigger),
    // _exchangeScreenTrigger, _resourceExchanger.
    // Waits for the settlement: _settlementWorkersHandlers (SettlementWorkersHandler).
    // Waits for the boat: _playerBoatSpawnPoint (PlayerBoatSpawnPoint).
    std::string _missionLevelOverride;
    std::vector<Ref<IslandMissionLink>> _missionLinks;
    std::optional<std::unordered_map<std::string, Ref<IslandMissionLink>>> _missionLinksCache;

public:
    WF_SERIALIZABLE(IslandMissionsSet, WF_MEMBER("_holes", _holes), WF_MEMBER("_shells", _shells),
                    WF_MEMBER("_resourceEmitters", _resourceEmitters),
                    WF_MEMBER("_focusPoints", _focusPoints),
                    WF_MEMBER("_missionLevelOverride", _missionLevelOverride),
                    WF_MEMBER("_missionLinks", _missionLinks))
};

}  // namespace wf::missions
