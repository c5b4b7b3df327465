/*
 * Works out which resources the current mission of this level asks for. The level name and the
 * saved mission id select a mission template, whose condition is turned into resource sets by a
 * chain of type checks, with the designer's extra requirements appended. A separate step reads the
 * sets of the receiver behind a purchase condition. Both lists then go through MergeByLargest into
 * one table.
 */
#include <memory>
#include <string>
#include <vector>

#include "app/lark/NumericExtensions.h"
#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "engine/system/Log.h"
#include "missions/IslandMissionsSet.h"
#include "missions/Mission.h"
#include "missions/MissionsManager.h"
#include "missions/conditions/CollectResourceMissionCondition.h"
#include "missions/conditions/PurchaseMissionCondition.h"
#include "missions/conditions/ResourceSetMissionConditions.h"
#include "missions/conditions/UpgradeMissionConditions.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveMissionMembers.h"

// What missions cost, read from their templates (kept apart from the registry: it needs the missions).

namespace wf::missions {

using settings::ResourceSet;

IslandMissionsSet::ResourceAmounts IslandMissionsSet::CalculateMissionResourceRequirements() const {
    ResourceAmounts needed;
    std::shared_ptr<storage::SaveMissionMembers> save = storage::SaveGroup<storage::SaveMissionMembers>();
    // Without a save there is no current mission to price, so the table stays empty.
    if (!save) return needed;
    const std::string level = LevelName();
    const std::string mission = save->CurrentMission();
    for (const ResourceSet& set : CalculateMissionCost(level, mission))
        IslandMissionsSet::MergeByLargest(needed, set.Type(), set.Count());
    for (const ResourceSet& set : CalculateNonStaticMissionCost(level, mission))
        IslandMissionsSet::MergeByLargest(needed, set.Type(), set.Count());
    return needed;
}

// Works from the template and the settings alone, using no state of the set. The list may name one
// resource type more than once, since the designer's entries are appended unmerged; the caller
// does the merging.
std::vector<ResourceSet> IslandMissionsSet::CalculateMissionCost(const std::string& level,
                                                                 const std::string& name) {
    std::vector<ResourceSet> cost;
    Mission* mission = MissionsManager::GetMissionAsset<Mission>(level, name);
    if (!mission) {
        Debug::LogWarning("Can't find mission " + level + ":" + name);
        // An unknown mission returns here, before the designer's extra requirements are read, so
        // it costs nothing at all.
        return cost;
    }
    // The template's own target counts here; a designer override of the target is not applied. The first
    // kind that matches decides.
    MissionCondition* condition = mission->Condition();
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    // A condition that is null or of another kind fails each cast below and adds no cost of its
    // own. For a set of types only the first one is charged, with the whole target: types A and B
    // with target 5 give 5 of A and nothing for B.
    if (auto* sell = dynamic_cast<SellResourceSetMissionCondition*>(condition)) {
        if (!sell->ResourceTypes().empty())
            cost.emplace_back(sell->ResourceTypes().front(), sell->TargetValue());
    } else if (auto* set = dynamic_cast<CollectResourceSetMissionCondition*>(condition)) {
        const auto types = set->ResourceTypes();
        if (!types.empty()) cost.emplace_back(types.front(), set->TargetValue());
    } else if (auto* collect = dynamic_cast<CollectResourceMissionCondition*>(condition)) {
        cost.emplace_back(collect->ResourceType(), collect->TargetValue());
    } else if (auto* home = dynamic_cast<UpgradeHomeMissionCondition*>(condition)) {
        // The home level's XP is priced at 100 money each, so a level that needs 250 XP costs
        // 25000. Without loaded settings a home upgrade adds no cost.
        if (gameSettings)
            cost.emplace_back(settings::ResourceType::Money,
                              lark::SafeMultiply(gameSettings->GetHomeXPForLevel(home->TargetValue()), 100));
    }
    if (gameSettings) {
        // Looked up by mission name without the level, and added even when the condition matched
        // no kind above.
        std::vector<ResourceSet> extra = gameSettings->GetMissionResourceRequirements(name);
        cost.insert(cost.end(), extra.begin(), extra.end());
    }
    return cost;
}

std::vector<ResourceSet> IslandMissionsSet::CalculateNonStaticMissionCost(const std::string& level,
                                                                          const std::string& name) const {
    Mission* mission = MissionsManager::GetMissionAsset<Mission>(level, name);
    // Each step passes null on, so a missing template, a condition that is not a purchase, or a
    // purchase without a receiver ends in an empty list. Nothing is logged here for a missing
    // mission; CalculateMissionCost() does that for the same name.
    auto* purchase = mission ? dynamic_cast<PurchaseMissionCondition*>(mission->Condition()) : nullptr;
    economy::LimitedResourceReceiverBase* receiver = purchase ? purchase->ResourceReceiver() : nullptr;
    if (!receiver) return {};
    return receiver->ResourceSets();
}

}  // namespace wf::missions
