#pragma once
// The one door through which the game shows interstitials, rewarded videos and the banner. Every request
// names its placement (CorvKitAdsPlacement); one impression runs at a time.

#include <string>

#include "engine/core/Event.h"
#include "services/ads/AdsTypes.h"

namespace wf::services {

class IAdsService {
public:
    virtual ~IAdsService() = default;

    // Raised after each interstitial (or rewarded video) that was accepted ended, after its callback.
    virtual Event<const IAdsImpressionResult&>& InterstitialImpressionCompleted() = 0;
    virtual Event<const IAdsImpressionResult&>& RewardedVideoImpressionCompleted() = 0;

    virtual bool IsInterstitialAvailable(const std::string& placement) = 0;
    // The callback may be empty.
    virtual void ShowInterstitial(const std::string& placement, AdsImpressionCallback callback) = 0;
    virtual bool IsRewardedVideoAvailable(const std::string& placement) = 0;
    virtual void ShowRewardedVideo(const std::string& placement, AdsImpressionCallback callback) = 0;
    virtual bool IsBannerAvailable() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
};

// The switches of a development build, read and written by the developer console.
class IAdsServiceDevTools {
public:
    virtual ~IAdsServiceDevTools() = default;
    virtual bool SimulateInterstitialImpressions() const = 0;
    virtual void SetSimulateInterstitialImpressions(bool value) = 0;
    virtual bool SimulateRewardedVideoImpressions() const = 0;
    virtual void SetSimulateRewardedVideoImpressions(bool value) = 0;
    virtual bool SimulateBannerImpressions() const = 0;
    virtual void SetSimulateBannerImpressions(bool value) = 0;
};

}  // namespace wf::services
