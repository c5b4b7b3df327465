#pragma once
// Where a backpack or a wardrobe item the player does not own can be had: the enabled premium passes
// (battle passes, then farm passes) and the store's outfit bundles, and the states of the passes the
// backpack collection mentions. Reads the designer settings and the save. Main thread only.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "screens/backpacks/BackpackSources.h"
#include "settings/SectionEnums.h"
#include "settings/StoreSettings.h"

namespace wf::settings {
class GameSettings;
class IPremiumPassSet;
class IAPStoreBundleSettings;
}  // namespace wf::settings
namespace wf::storage {
class IPassSeason;
}

namespace wf::store {

using screens::GameEventState;
using screens::PassStates;

class PremiumPassHelper {
public:
    // The save's season of a pass id; null when the save has none.
    using SeasonLookup = std::function<const storage::IPassSeason*(const std::string& passId)>;

    explicit PremiumPassHelper(const settings::GameSettings& settings) : _settings(settings) {}

    // The battle-pass sets while battle passes are enabled, then the farm-pass sets while farm passes are.
    std::vector<const settings::IPremiumPassSet*> GetAllPassSets() const;
    static bool IsBackpackExists(const settings::IPremiumPassSet& set, const std::string& backpack);
    static bool IsWardrobeItemExists(const settings::IPremiumPassSet& set, const std::string& wardrobeItem);
    // The first enabled set that gives it; null when none does.
    const settings::IPremiumPassSet* FindPassContainsBackpack(const std::string& backpack) const;
    const settings::IPremiumPassSet* FindPassContainsWardrobeItem(const std::string& wardrobeItem) const;
    // The state of each pass id, in the request's order, each id once.
    PassStates GetPassStates(const std::vector<std::string>& passIds, const SeasonLookup& seasons) const;
    // The same over the save's seasons once the trusted time is known (read with the settings of that
    // moment); an absent map (null) when no time can be had.
    static void GetPassStatesAsync(const std::vector<std::string>& passIds,
                                   std::function<void(const PassStates*)> callback);

private:
    const settings::GameSettings& _settings;
};

// The first outfit bundle with a reward of the type and id; null when none has.
const settings::IAPStoreBundleSettings* GetBundleContainingItem(const settings::GameSettings& settings,
                                                                settings::RewardType type,
                                                                const std::string& id);

// The save's pass seasons joined by pass id.
PremiumPassHelper::SeasonLookup SaveSeasons();

}  // namespace wf::store
