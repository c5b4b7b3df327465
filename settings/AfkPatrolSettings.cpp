/*
 * Draws rare patrol rewards by weight and converts patrol minutes into whole steps. The methods
 * only read the settings; the draw also advances the shared random generator. Both step counts
 * check the step length before dividing by it.
 */
#include "settings/AfkPatrolSettings.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/system/Log.h"

namespace wf::settings {

std::optional<PatrolRandomReward> AfkPatrolSettings::GetRandomReward(
    const AfkPatrolRareRewardGroupDescriptor& group) const {
    std::vector<PatrolRandomReward> candidates;
    candidates.reserve(group.ResourceRewards().size() + group.ItemRewards().size());
    for (const AfkPatrolRandomResourceRewardDescriptor& reward : group.ResourceRewards())
        candidates.push_back({reward.ResourceType(), std::nullopt, reward.Count(), reward.Weight()});
    for (const AfkPatrolRandomEquipmentRewardDescriptor& reward : group.ItemRewards())
        candidates.push_back({ResourceType::None, reward.EquipmentItem(), 1, reward.Weight()});
    if (candidates.empty()) return std::nullopt;

    float sum = 0.0f;
    for (const PatrolRandomReward& candidate : candidates) sum += candidate.weight;
    const float r = wf::Random::Range(0.0f, sum - 0.00001f);
    float running = 0.0f;
    // Walks the running total until it passes r. With weights 3 and 1, r = 2.9 picks the first and
    // r = 3.0 the second. The strict comparison keeps a leading zero weight from winning at r = 0.
    for (const PatrolRandomReward& candidate : candidates) {
        running += candidate.weight;
        if (r < running) return candidate;
    }
    return std::nullopt;
}

int AfkPatrolSettings::InstantRewardSteps() const {
    if (_patrolMinTimeInMinutes <= 0) {
        Debug::LogError("The patrol step length _patrolMinTimeInMinutes is not positive (" +
                        std::to_string(_patrolMinTimeInMinutes) + "); a quick earning pays no steps.");
        return 0;
    }
    // Integer division drops a partial step: 30 / 10 gives 3, and 35 / 10 would too. A negative
    // reward time yields 0.
    return std::max(0, _patrolInstantRewardTimeInMinutes / _patrolMinTimeInMinutes);
}

int AfkPatrolSettings::PatrolStepsIn(int minutes) const {
    if (_patrolMinTimeInMinutes <= 0) {
        Debug::LogError("The patrol step length _patrolMinTimeInMinutes is not positive (" +
                        std::to_string(_patrolMinTimeInMinutes) + "); the patrol earns no steps.");
        return 0;
    }
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    // With the defaults, 10000 minutes count as 480 and give 48 steps.
    const int counted = std::clamp(minutes, 0, std::max(0, _patrolMaxTimeInMinutes));
    return counted / _patrolMinTimeInMinutes;
}

}  // namespace wf::settings
