#pragma once
// Where a backpack or a wardrobe item the player does not own can be had: the enabled premium passes
// (battle passes, then farm passes) and the store's outfit bundles, the states of the passes the backpack
// collection mentions, and the pass screens it opens. Reads the designer settings and the save; lookups
// that find nothing answer absent values and log nothing. Main thread only.

#include <functional>
#include <map>
#include <optional>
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
class ISaveServices;
}  // namespace wf::storage

namespace wf::store {

using screens::GameEventState;
using screens::PassStates;

// The pass screens of the running seasons. Each opens its kind's screen and runs `closed` once it has
// closed; false (and no callback) when none opens.
class IPassScreens {
public:
    virtual ~IPassScreens() = default;
    virtual bool ShowBattlePass(std::function<void()> closed) = 0;
    virtual bool ShowFarmPass(std::function<void()> closed) = 0;
};

// A pass's id and its displayed name; both absent for no pass.
struct PassData {
    std::optional<std::string> passId;
    std::optional<std::string> passName;
    bool operator==(const PassData&) const = default;
};

class PremiumPassHelper {
public:
    // The save's season of a pass id; null when the save has none.
    using SeasonLookup = std::function<const storage::IPassSeason*(const std::string& passId)>;

    // `texts` localizes the pass names; without it the names are absent.
    explicit PremiumPassHelper(const settings::GameSettings& settings,
                               const storage::ISaveServices* texts = nullptr)
        : _settings(settings), _texts(texts) {}

    // The battle-pass sets while battle passes are enabled, then the farm-pass sets while farm passes are.
    std::vector<const settings::IPremiumPassSet*> GetAllPassSets() const;
    static bool IsBackpackExists(const settings::IPremiumPassSet& set, const std::string& backpack);
    static bool IsWardrobeItemExists(const settings::IPremiumPassSet& set, const std::string& wardrobeItem);
    // The first enabled set that gives it, as its id and name; both absent when none does.
    PassData FindPassNameKeyContainsBackpack(const std::string& backpack) const;
    PassData FindPassNameKeyContainsWardrobeItem(const std::string& wardrobeItem) const;
    // The set's id and displayed name (a farm pass's second name after a blank); both absent for none.
    PassData GetPassData(const settings::IPremiumPassSet* set) const;
    // The name of the first enabled set with the id; absent when none has it.
    std::optional<std::string> GetPassName(const std::string& passId) const;
    // The state of each pass id, in the request's order, each id once.
    PassStates GetPassStates(const std::vector<std::string>& passIds, const SeasonLookup& seasons) const;
    // The same over the save's seasons once the trusted time is known (read with the settings of that
    // moment); an absent map (null) when no time can be had.
    static void GetPassStatesAsync(const std::vector<std::string>& passIds,
                                   std::function<void(const PassStates*)> callback);
    // Opens the battle-pass screen when a battle-pass set has the id, else the farm-pass screen when a
    // farm-pass set has it, enabled or not; the callback gets true when it closes. An id no set has, or no
    // screen opening, calls back false at once; the answer says whether a screen opened.
    bool TryOpenScreen(IPassScreens& screens, const std::string& passId,
                       std::function<void(bool)> callback) const;
    // The save's battle-pass and farm-pass seasons joined by pass id (a battle pass first on a shared id).
    static std::map<std::string, const storage::IPassSeason*> GetAllPassSeasons();

private:
    const settings::GameSettings& _settings;
    const storage::ISaveServices* _texts;
};

// The store's outfit bundles as sources of backpacks and wardrobe items.
class BundleOffersHelper {
public:
    explicit BundleOffersHelper(const settings::GameSettings& settings) : _settings(settings) {}

    // The first outfit bundle with a backpack (or outfit) reward of the id; null when none has.
    const settings::IAPStoreBundleSettings* GetBundleContainingBackpack(const std::string& backpackId) const;
    const settings::IAPStoreBundleSettings* GetBundleContainingWardrobeItem(
        const std::string& wardrobeItemId) const;
    // Marks every backpack of the first outfit bundle of the type seen and new in the collection (the save
    // skips those already seen or owned); nothing when no outfit bundle has the type.
    void MarkBackpacksSeen(settings::IAPStoreBundleType bundleType) const;

private:
    const settings::IAPStoreBundleSettings* FirstWithReward(settings::RewardType type,
                                                            const std::string& id) const;

    const settings::GameSettings& _settings;
};

// The save's pass seasons by pass id as they are now, for GetPassStates.
PremiumPassHelper::SeasonLookup SaveSeasons();

}  // namespace wf::store
