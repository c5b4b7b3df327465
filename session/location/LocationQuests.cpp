// Which quest givers of the location take part in the side quests.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "session/location/Location.h"
#include "settings/GameSettings.h"
#include "settings/QuestSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveQuestMembers.h"

namespace wf::session {

bool Location::IsQuestOwnerInPriority(const std::string& owner) {
    const std::vector<std::string>& owners = QuestOwnersInPriority();
    return !owner.empty() && std::find(owners.begin(), owners.end(), owner) != owners.end();
}

const std::vector<std::string>& Location::QuestOwnersInPriority() {
    // Built on first need and then kept, so a change in the save shows up only after the list is
    // emptied or recalculated.
    if (!_questPriority) RecalculateQuestPriority();
    return *_questPriority;
}

// Fills the list in three passes: owners that already hold a sequence, then shuffled candidates,
// then the quest keeper. The keeper is skipped in the first two and added outside the limit, so a
// limit of 3 can give a list of 4.
void Location::RecalculateQuestPriority() {
    // Comes before the early return, so missing settings or a missing save leave an empty list
    // that QuestOwnersInPriority can still dereference.
    _questPriority.emplace();
    std::vector<std::string>& owners = *_questPriority;
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    auto quests = storage::SaveGroup<storage::SaveQuestMembers>();
    if (!gameSettings || !quests) return;
    const int limit = gameSettings->MaxAwailableQuests();
    auto listed = [&](const std::string& id) {
        return std::find(owners.begin(), owners.end(), id) != owners.end();
    };
    for (const auto& [sequence, owner] : quests->GetOwnersBySequence()) {
        if (static_cast<int>(owners.size()) >= limit) break;
        if (owner != kQuestKeeper && !owner.empty() && !listed(owner)) owners.push_back(owner);
    }
    std::vector<std::string> candidates = gameSettings->QuestNpcs();
    // Fisher-Yates over a copy of the engine's seeded stream: a run's order is reproducible, and the
    // draws the world makes afterwards (drops, spawns) stay what they were without the givers.
    Rng order;
    order.SetState(Random::GetState());
    // The upper bound of Range is exclusive, so i + 1 lets an entry stay where it is. With four
    // candidates i runs 3, 2, 1.
    for (int i = static_cast<int>(candidates.size()) - 1; i > 0; --i)
        std::swap(candidates[i], candidates[order.Range(0, i + 1)]);
    auto products = storage::SaveGroup<storage::SaveProductMembers>();
    for (const std::string& id : candidates) {
        if (static_cast<int>(owners.size()) >= limit) break;
        if (id == kQuestKeeper || listed(id)) continue;
        const settings::NPCQuestDescriptor* npc = gameSettings->GetQuestQuestNPCDescriptor(id);
        const std::string house = npc ? npc->HouseReceiverId() : std::string();
        // A giver tied to a house waits until that house is bought, and a missing product save
        // counts as not bought. A giver without a descriptor or a house has no such condition.
        if (!house.empty() && !(products && products->IsProductPurchased(house))) continue;
        // A refused giver takes no place, which leaves room for the next candidate.
        if (quests->TryAssignQuestSequence(id)) owners.push_back(id);
    }
    if (!listed(kQuestKeeper) && quests->TryAssignQuestSequence(kQuestKeeper)) owners.push_back(kQuestKeeper);
}

}  // namespace wf::session
