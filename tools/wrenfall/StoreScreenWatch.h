#pragma once
// Tells the store's own screens as the player sees them: the store screen with its tabs and their states,
// the bank's groups and cards (product, amount, name, price) and the daily cards when their section shows,
// the packs and special sections with their bundle and offer cards (contents, timer, price), the no-ads
// pack screen, the tickets screen, the bundle screen and the resource offer screen with their cards, and how
// each closes; the no-ads screen that comes before an interstitial (its countdown, its buy and continue
// buttons, how often it has been shown) and how each interstitial ends (played or skipped).

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::store {
class StoreScreen;
class StoreNoAdsPackScreen;
class NoAdsScreen;
class StoreTicketsScreen;
class StoreBundleScreen;
class ResourceOfferScreen;
}  // namespace wf::store

namespace wf::tools {

class StoreScreenWatch final {
public:
    void Watch(const FrameObjects& appeared);
    void Clear();

private:
    void WatchNoAds(const FrameObjects& appeared);

    std::vector<Ref<store::StoreScreen>> _storeScreens;
    Ref<store::StoreScreen> _storeScreen;
    bool _storeTold = false;
    std::vector<Ref<store::StoreNoAdsPackScreen>> _packScreens;
    Ref<store::StoreNoAdsPackScreen> _packScreen;
    bool _packTold = false;
    std::vector<Ref<store::StoreTicketsScreen>> _ticketScreens;
    Ref<store::StoreTicketsScreen> _ticketScreen;
    bool _ticketsTold = false;
    std::vector<Ref<store::StoreBundleScreen>> _bundleScreens;
    Ref<store::StoreBundleScreen> _bundleScreen;
    bool _bundleTold = false;
    std::vector<Ref<store::ResourceOfferScreen>> _offerScreens;
    Ref<store::ResourceOfferScreen> _offerScreen;
    bool _offerTold = false;
    std::vector<Ref<store::NoAdsScreen>> _noAdsScreens;
    Ref<store::NoAdsScreen> _noAdsScreen;
    bool _noAdsTold = false;
    bool _adsFollowed = false;
    std::vector<EventConnection> _connections;
};

}  // namespace wf::tools
