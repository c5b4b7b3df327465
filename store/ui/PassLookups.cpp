#include "store/ui/PassLookups.h"

#include <memory>
#include <utility>

#include "settings/GameSettings.h"
#include "settings/PassSettings.h"
#include "settings/StoreSettings.h"
#include "storage/save/PassRecords.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SavePassMembers.h"

namespace wf::store {

namespace {

template <class Test>
bool AnyCell(const settings::IPremiumPassSet& set, Test&& test) {
    for (const settings::PremiumPassEntry& entry : set.Entries())
        for (const settings::PremiumPassEntryCell& cell : entry.Cells())
            if (test(cell)) return true;
    return false;
}

}  // namespace

std::vector<const settings::IPremiumPassSet*> PremiumPassHelper::GetAllPassSets() const {
    std::vector<const settings::IPremiumPassSet*> sets;
    if (_settings.IsBattlePassEnabled())
        for (const settings::BattlePassSet& set : _settings.BattlePasses()) sets.push_back(&set);
    if (_settings.IsFarmPassEnabled())
        for (const settings::FarmPassSet& set : _settings.FarmPasses()) sets.push_back(&set);
    return sets;
}

bool PremiumPassHelper::IsBackpackExists(const settings::IPremiumPassSet& set, const std::string& backpack) {
    return !backpack.empty() && AnyCell(set, [&](const settings::PremiumPassEntryCell& cell) {
        return cell.Backpack() == backpack;
    });
}

bool PremiumPassHelper::IsWardrobeItemExists(const settings::IPremiumPassSet& set,
                                             const std::string& wardrobeItem) {
    return !wardrobeItem.empty() && AnyCell(set, [&](const settings::PremiumPassEntryCell& cell) {
        return cell.WardrobeItem() == wardrobeItem;
    });
}

const settings::IPremiumPassSet* PremiumPassHelper::FindPassContainsBackpack(
    const std::string& backpack) const {
    for (const settings::IPremiumPassSet* set : GetAllPassSets())
        if (IsBackpackExists(*set, backpack)) return set;
    return nullptr;
}

const settings::IPremiumPassSet* PremiumPassHelper::FindPassContainsWardrobeItem(
    const std::string& wardrobeItem) const {
    for (const settings::IPremiumPassSet* set : GetAllPassSets())
        if (IsWardrobeItemExists(*set, wardrobeItem)) return set;
    return nullptr;
}

PassStates PremiumPassHelper::GetPassStates(const std::vector<std::string>& passIds,
                                            const SeasonLookup& seasons) const {
    const std::vector<const settings::IPremiumPassSet*> sets = GetAllPassSets();
    PassStates states;
    for (const std::string& id : passIds) {
        if (states.contains(id)) continue;
        const settings::IPremiumPassSet* set = nullptr;
        for (const settings::IPremiumPassSet* candidate : sets)
            if (candidate->PassID() == id) {
                set = candidate;
                break;
            }
        const storage::IPassSeason* season = set && seasons ? seasons(id) : nullptr;
        states[id] = !set                            ? GameEventState::NotExisted
                     : !season                       ? GameEventState::NotStarted
                     : season->IsActive(set->Days()) ? GameEventState::Active
                                                     : GameEventState::Finished;
    }
    return states;
}

void PremiumPassHelper::GetPassStatesAsync(const std::vector<std::string>& passIds,
                                           std::function<void(const PassStates*)> callback) {
    // The time only gates the report: the states come from the seasons' own test.
    storage::SaveCoreMembers::TryGetTimeAsync(
        [passIds, callback = std::move(callback)](std::optional<DateTime> time) {
            if (!callback) return;
            const settings::GameSettings* settings = settings::GameSettings::Instance();
            if (!time || !settings) return callback(nullptr);
            const PassStates states = PremiumPassHelper(*settings).GetPassStates(passIds, SaveSeasons());
            callback(&states);
        },
        false);
}

const settings::IAPStoreBundleSettings* GetBundleContainingItem(const settings::GameSettings& settings,
                                                                settings::RewardType type,
                                                                const std::string& id) {
    for (const settings::IAPStoreBundleSettings& bundle : settings.IAPStoreSettings().BundlesOutfit())
        for (const settings::StoreScreenRewardSettings& reward : bundle.Rewards())
            if (reward.RewardType == type && reward.Id == id) return &bundle;
    return nullptr;
}

PremiumPassHelper::SeasonLookup SaveSeasons() {
    return [](const std::string& passId) -> const storage::IPassSeason* {
        auto passes = storage::SaveGroup<storage::SavePassMembers>();
        if (!passes) return nullptr;
        if (auto it = passes->BattlePassSeasons().find(passId); it != passes->BattlePassSeasons().end())
            return &it->second;
        if (auto it = passes->FarmPassSeasons().find(passId); it != passes->FarmPassSeasons().end())
            return &it->second;
        return nullptr;
    };
}

}  // namespace wf::store
