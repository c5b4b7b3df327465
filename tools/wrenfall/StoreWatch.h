#pragma once
// Tells a play's purchases as the player sees them: the store's purchase dialog with its price, the
// purchase service's messages ("Please wait...", "Purchase failed." and their kin) as they show, and how
// each purchase ended; the VIP store with its cards and texts, the daily VIP gift, the subscription's start
// and end, the tickets the player gains or spends; the gems offer with its amount, sale, price and time
// left, and the gems the player gains; the chest offer with its amounts and the player's answer. It is also
// the store's dialog the play's "purchase" steps answer: the answer goes to the game's local stand-in store,
// and a step with no dialog open fails the play.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/PlayDevice.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::ui {
class CommonAlert;
}
namespace wf::store {
class VipStoreScreen;
class VipDailyRewardScreen;
class StoreGemsOfferScreen;
class ChestOfferScreen;
}  // namespace wf::store

namespace wf::tools {

// The local store's price text of the product, as its purchase dialog shows it; "?" for a product the
// store does not sell.
std::string StorePrice(const std::string& productId);

class StoreWatch final : public IPlayPurchaseDialog {
public:
    // Called once a frame while a play runs with the objects that appeared since the last call.
    void Watch(const FrameObjects& appeared);
    void Clear();

    bool Answer(const std::string& answer, std::string* error) override;

private:
    void WatchVip(const FrameObjects& appeared);
    void WatchOffers(const FrameObjects& appeared);

    bool _following = false;
    bool _followingVip = false;
    std::vector<Ref<store::VipStoreScreen>> _vipScreens;
    Ref<store::VipStoreScreen> _vipScreen;
    bool _vipTold = false;
    std::vector<Ref<store::VipDailyRewardScreen>> _dailyScreens;
    Ref<store::VipDailyRewardScreen> _dailyScreen;
    bool _dailyTold = false;
    std::vector<Ref<store::StoreGemsOfferScreen>> _gemsScreens;
    Ref<store::StoreGemsOfferScreen> _gemsScreen;
    bool _gemsTold = false;
    std::vector<Ref<store::ChestOfferScreen>> _chestScreens;
    Ref<store::ChestOfferScreen> _chestScreen;
    std::vector<EventConnection> _connections;
    // The purchase messages on screen not told yet (their text arrives as they show).
    std::vector<Ref<ui::CommonAlert>> _alerts;
};

}  // namespace wf::tools
