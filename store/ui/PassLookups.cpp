/*
 * Walks the pass sets and outfit bundles of the settings to find who gives an item, and joins pass
 * ids with the save's seasons to tell each pass's state. The item, name and state lookups start
 * from GetAllPassSets, so they see enabled kinds only and prefer battle passes; TryOpenScreen
 * reads the settings' lists directly and ignores the switches. GetPassStatesAsync waits for the
 * time, then feeds a snapshot from SaveSeasons into GetPassStates. Sets, bundles and seasons are
 * handed around as pointers to their owners' objects, not as copies.
 */
#include "store/ui/PassLookups.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

#include "engine/system/Log.h"
#include "settings/GameSettings.h"
#include "settings/PassSettings.h"
#include "settings/StoreSettings.h"
#include "storage/save/PassRecords.h"
#include "storage/save/SaveBackpackMembers.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SavePassMembers.h"

namespace wf::store {

namespace {

// Visits cells in entry order and stops at the first one that passes; a set without entries
// answers false.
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
    // The order settles ties: an item or id found in both kinds belongs to the battle pass,
    // because callers stop at the first match. The addresses hold only while the settings' lists
    // stay unchanged.
    if (_settings.IsBattlePassEnabled())
        for (const settings::BattlePassSet& set : _settings.BattlePasses()) sets.push_back(&set);
    if (_settings.IsFarmPassEnabled())
        for (const settings::FarmPassSet& set : _settings.FarmPasses()) sets.push_back(&set);
    return sets;
}

// A blank id is refused before the search, since it would otherwise match a cell whose Backpack()
// is blank and name a pass that gives no backpack.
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

// Building the answer also localizes the name, so a match can log an error for a missing text
// although the search itself logs nothing.
PassData PremiumPassHelper::FindPassNameKeyContainsBackpack(const std::string& backpack) const {
    for (const settings::IPremiumPassSet* set : GetAllPassSets())
        if (IsBackpackExists(*set, backpack)) return GetPassData(set);
    return {};
}

PassData PremiumPassHelper::FindPassNameKeyContainsWardrobeItem(const std::string& wardrobeItem) const {
    for (const settings::IPremiumPassSet* set : GetAllPassSets())
        if (IsWardrobeItemExists(*set, wardrobeItem)) return GetPassData(set);
    return {};
}

PassData PremiumPassHelper::GetPassData(const settings::IPremiumPassSet* set) const {
    if (!set) return {};
    // The id is stored before the name is tried, so when GetPassName throws, the result still
    // carries the id with an absent name.
    PassData data{set->PassID(), std::nullopt};
    if (!_texts) return data;
    try {
        data.passName = set->GetPassName(*_texts);
    } catch (const std::exception& e) {
        // A pass without its texts still names its source; only the name is missing.
        Debug::LogError("The pass \"" + set->PassID() + "\" has no name: " + e.what());
    }
    return data;
}

// An absent result can mean an unknown id, a pass of a disabled kind, no texts given, or a name
// that could not be made; callers cannot tell these apart.
std::optional<std::string> PremiumPassHelper::GetPassName(const std::string& passId) const {
    for (const settings::IPremiumPassSet* set : GetAllPassSets())
        if (set->PassID() == passId) return GetPassData(set).passName;
    return std::nullopt;
}

PassStates PremiumPassHelper::GetPassStates(const std::vector<std::string>& passIds,
                                            const SeasonLookup& seasons) const {
    // Collected once for the whole request rather than again for each id.
    const std::vector<const settings::IPremiumPassSet*> sets = GetAllPassSets();
    PassStates states;
    for (const std::string& id : passIds) {
        // A repeated id keeps its first answer: {"bp1", "bp2", "bp1"} yields two states and asks
        // for bp1's season once.
        if (states.contains(id)) continue;
        const settings::IPremiumPassSet* set = nullptr;
        for (const settings::IPremiumPassSet* candidate : sets)
            if (candidate->PassID() == id) {
                set = candidate;
                break;
            }
        // The season is looked up only for a set that was found. A pass of a disabled kind is
        // therefore NotExisted even if the save holds a running season for it.
        const storage::IPassSeason* season = set && seasons ? seasons(id) : nullptr;
        // The order of the tests matters: Days() may be read only once both set and season are
        // known to be non-null. A known set without a season is NotStarted, and one whose season
        // is no longer active is Finished.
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
            // Null covers missing settings as well as a missing time, so the receiver must check
            // the pointer before reading it.
            if (!time || !settings) return callback(nullptr);
            const PassStates states = PremiumPassHelper(*settings).GetPassStates(passIds, SaveSeasons());
            // The map is a local of this handler, so the pointer is good only during the call; a
            // receiver that needs the states later must copy them.
            callback(&states);
        },
        false);
}

bool PremiumPassHelper::TryOpenScreen(IPassScreens& screens, const std::string& passId,
                                      std::function<void(bool)> callback) const {
    // Every set counts here, enabled or not: a pass already bought stays reachable from what it gave.
    const auto hasId = [&passId](const auto& sets) {
        return std::any_of(sets.begin(), sets.end(),
                           [&passId](const auto& set) { return set.PassID() == passId; });
    };
    // The callback is needed in two places, the handler the screen keeps and the immediate false
    // below. Sharing it lets both use it after the move, and keeps it alive once this function has
    // returned.
    auto shared = std::make_shared<std::function<void(bool)>>(std::move(callback));
    auto closed = [shared] {
        if (*shared) (*shared)(true);
    };
    bool opened = false;
    // An id present in both kinds goes to the battle pass, and the farm pass is not tried even if
    // that screen does not open.
    if (hasId(_settings.BattlePasses()))
        opened = screens.ShowBattlePass(closed);
    else if (hasId(_settings.FarmPasses()))
        opened = screens.ShowFarmPass(closed);
    // Relies on the screens not running `closed` when they return false; a screen that did both
    // would make the callback fire twice, with true and then false.
    if (!opened && *shared) (*shared)(false);
    return opened;
}

std::map<std::string, const storage::IPassSeason*> PremiumPassHelper::GetAllPassSeasons() {
    std::map<std::string, const storage::IPassSeason*> seasons;
    auto passes = storage::SaveGroup<storage::SavePassMembers>();
    if (!passes) return seasons;
    // emplace leaves an existing key alone, so adding battle passes first is what makes them win a
    // shared id. The values are addresses of the save's own records, so the map should be used
    // promptly and not stored.
    for (const auto& [id, season] : passes->BattlePassSeasons()) seasons.emplace(id, &season);
    for (const auto& [id, season] : passes->FarmPassSeasons()) seasons.emplace(id, &season);
    return seasons;
}

// Type and id must both match, as one id can name a bag in one bundle and an outfit in another.
// The first matching bundle in settings order wins.
const settings::IAPStoreBundleSettings* BundleOffersHelper::FirstWithReward(settings::RewardType type,
                                                                            const std::string& id) const {
    // Without this check a blank id would match a reward of the type whose own Id is blank.
    if (id.empty()) return nullptr;
    for (const settings::IAPStoreBundleSettings& bundle : _settings.IAPStoreSettings().BundlesOutfit())
        for (const settings::StoreScreenRewardSettings& reward : bundle.Rewards())
            if (reward.RewardType == type && reward.Id == id) return &bundle;
    return nullptr;
}

const settings::IAPStoreBundleSettings* BundleOffersHelper::GetBundleContainingBackpack(
    const std::string& backpackId) const {
    return FirstWithReward(settings::RewardType::Bag, backpackId);
}

const settings::IAPStoreBundleSettings* BundleOffersHelper::GetBundleContainingWardrobeItem(
    const std::string& wardrobeItemId) const {
    return FirstWithReward(settings::RewardType::Outfit, wardrobeItemId);
}

void BundleOffersHelper::MarkBackpacksSeen(settings::IAPStoreBundleType bundleType) const {
    auto backpacks = storage::SaveGroup<storage::SaveBackpackMembers>();
    if (!backpacks) return;
    for (const settings::IAPStoreBundleSettings& outfit : _settings.IAPStoreSettings().BundlesOutfit()) {
        if (outfit.BundleType() != bundleType) continue;
        for (const settings::StoreScreenRewardSettings& reward : outfit.Rewards())
            if (reward.RewardType == settings::RewardType::Bag) backpacks->MarkBackpackSeen(reward.Id, true);
        // Stops after the first bundle of the type, so the bags of a later bundle with the same
        // type are left alone.
        return;
    }
}

// The seasons are read once, here, and the map moves into the returned function. Seasons added to
// the save afterwards are not seen, so a fresh lookup is needed for each request.
PremiumPassHelper::SeasonLookup SaveSeasons() {
    return [seasons = PremiumPassHelper::GetAllPassSeasons()](
               const std::string& passId) -> const storage::IPassSeason* {
        auto it = seasons.find(passId);
        return it == seasons.end() ? nullptr : it->second;
    };
}

}  // namespace wf::store
