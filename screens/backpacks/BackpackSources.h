#pragma once
// Where a backpack can come from besides the collection's own payments, and what the backpack screens ask
// of the store and the passes: the outfit bundle whose rewards hold a backpack and whether its time-limited
// offer runs, the pass whose rewards hold it, the passes' states, their screens and the store's bundle
// popup. The lookups read the designer data and the save; the rest goes through IBackpackStore, which the
// store implements (store::BackpackStore, handed to the hero screen by the composition root; without one
// the pass cards stay shut). The bundle popup opens only where the session's store is installed. Main
// thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "settings/SectionEnums.h"

namespace wf::settings {
class IAPStoreBundleSettings;
}

namespace wf::screens {

// What a purchase popup answers.
enum class PurchaseScreenResult { None = 0, Purchased = 1, SearchRequested = 2 };

// The state of a game event or a pass.
enum class GameEventState : std::int32_t { NotExisted = 0, NotStarted = 1, Active = 2, Finished = 3 };

using PassStates = std::map<std::string, GameEventState>;

// The pass whose rewards hold a backpack: its id and its displayed name (both empty when none does).
struct BackpackPass {
    std::string id;
    std::string name;
};

class IBackpackStore {
public:
    virtual ~IBackpackStore() = default;
    // The states of the passes, delivered later on the main thread.
    virtual void GetPassStates(const std::vector<std::string>& passIds,
                               std::function<void(const PassStates&)> answered) = 0;
    // Opens the pass's screen; answers whether it opened.
    virtual void TryOpenPassScreen(const std::string& passId, std::function<void(bool)> opened) = 0;

    // Time-limited bundle offers starting and ending.
    Event<const std::vector<settings::IAPStoreBundleType>&> LimitedOffersAdded;
    Event<settings::IAPStoreBundleType> LimitedOfferRemoved;
};

namespace backpacks {

// The first outfit bundle whose rewards hold the backpack; null when none does.
const settings::IAPStoreBundleSettings* GetBundleContainingBackpack(const std::string& id);
// Whether the save holds a time-limited offer of the bundle type that is active.
bool IsLimitedBundleActive(settings::IAPStoreBundleType type);
// The first enabled battle pass, else enabled farm pass, whose rewards hold the backpack.
BackpackPass FindPassContainingBackpack(const std::string& id);
// Opens the store's popup of the bundle (source and initiator for the purchase funnel); its answer is
// Purchased when the backpack became owned meanwhile. Without a store it answers None at once.
void ShowBundleScreen(const settings::IAPStoreBundleSettings& bundle, const std::string& backpackId,
                      const std::string& source, std::function<void(PurchaseScreenResult)> answered);

}  // namespace backpacks
}  // namespace wf::screens
