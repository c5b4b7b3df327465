/*
 * Checks whether a storage covers a price and draws what a reward chest gives. A chest asks each
 * slot for one result: the slot narrows its elements to the known resources, picks one by weight
 * and rolls its amount, and the chest adds the results up per resource type. The draws take their
 * numbers from wf::Random, so the outcome depends on its state and on the order of calls.
 */
#include "settings/ShopTypes.h"

#include <algorithm>

#include "app/lark/NumericExtensions.h"
#include "engine/core/Random.h"

namespace wf::settings {

bool ResourcePrice::CanBeCovered(const std::string& storageId, const HeldAmount& held) const {
    // An empty function answers false even for an amount of 0; calling it would throw.
    return held && held(storageId, _type) >= _amount;
}

bool ResourcePrice::CanBeCovered(const std::vector<ResourcePrice>* prices, const std::string* storageId,
                                 const HeldAmount& held) {
    // std::all_of is true for an empty range, so an empty list has to be turned away here.
    if (!prices || prices->empty() || !storageId) return false;
    return std::all_of(prices->begin(), prices->end(),
                       [&](const ResourcePrice& price) { return price.CanBeCovered(*storageId, held); });
}

namespace {

// A uniform draw times the sum of the weights; the first index whose running sum reaches it, else 0.
int RandomByWeight(const std::vector<float>& weights) {
    float sum = 0.0f;
    for (float weight : weights) sum += weight;
    const float target = wf::Random::Value() * sum;
    float running = 0.0f;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        running += weights[i];
        if (running >= target) return static_cast<int>(i);
    }
    // Reached with negative weights: for -1 and -3 a draw of 0.1 gives the target -0.4, which the
    // running sums -1 and -4 stay below.
    return 0;
}

}  // namespace

int RandomElementIndexByWeight(const std::vector<float>& weights) {
    if (weights.empty()) return -1;
    // Distinct weight values in first-seen order, each with the indexes that carry it.
    std::vector<float> values;
    // Runs parallel to values: the weights 1, 1, 2 give the values 1, 2 and the groups (0, 1),
    // (2).
    std::vector<std::vector<int>> groups;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        auto it = std::find(values.begin(), values.end(), weights[i]);
        if (it == values.end()) {
            values.push_back(weights[i]);
            groups.push_back({static_cast<int>(i)});
        } else {
            groups[static_cast<std::size_t>(it - values.begin())].push_back(static_cast<int>(i));
        }
    }
    const std::vector<int>& group = groups[static_cast<std::size_t>(RandomByWeight(values))];
    // Range has to leave out its upper bound here, since the group's size is one past its last
    // index.
    return group[static_cast<std::size_t>(wf::Random::Range(0, static_cast<int>(group.size())))];
}

std::pair<ResourceType, int> RewardChest::SlotElement::Roll() const {
    int amount = _amount.RandomBetween();
    // Rounding comes after the draw, so the result can leave the range: 20 with a step of 50
    // becomes 0, which the chest then drops.
    if (_round > 0) amount = lark::RoundTo(amount, _round);
    return {_resource, amount};
}

std::pair<ResourceType, int> RewardChest::Slot::GetContent(
    const std::vector<ResourceType>& knownResources) const {
    std::vector<const SlotElement*> known;
    for (const SlotElement& element : _elements)
        if (std::find(knownResources.begin(), knownResources.end(), element.Resource()) !=
            knownResources.end())
            known.push_back(&element);
    if (known.empty())
        for (const SlotElement& element : _elements) known.push_back(&element);
    // Only a slot without elements stops here; past this line there is a weight to draw from, so
    // the index cannot be -1.
    if (known.empty()) return {ResourceType::None, 0};

    std::vector<float> weights;
    weights.reserve(known.size());
    for (const SlotElement* element : known) weights.push_back(element->Weight());
    return known[static_cast<std::size_t>(RandomElementIndexByWeight(weights))]->Roll();
}

ChestContent RewardChest::GetContent(const std::vector<ResourceType>& knownResources) const {
    ChestContent content;
    for (const Slot& slot : _slots) {
        auto [type, amount] = slot.GetContent(knownResources);
        if (type == ResourceType::None || amount == 0) continue;
        auto it = std::find_if(content.begin(), content.end(),
                               [&](const auto& entry) { return entry.first == type; });
        if (it == content.end())
            content.emplace_back(type, amount);
        else
            it->second = lark::SafePlus(it->second, amount);
    }
    return content;
}

}  // namespace wf::settings
