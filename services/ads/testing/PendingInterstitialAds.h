#pragma once
// For tests: an ads service whose interstitials are always available and stay open until the test ends
// them, so that a caller's wait for the impression can be watched.

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "services/ads/AdsTypes.h"
#include "services/ads/IAdsService.h"

namespace wf::services::testing {

class PendingInterstitialAds final : public IAdsService {
public:
    Event<const IAdsImpressionResult&>& InterstitialImpressionCompleted() override { return _done; }
    Event<const IAdsImpressionResult&>& RewardedVideoImpressionCompleted() override { return _done; }
    bool IsInterstitialAvailable(const std::string&) override { return true; }
    void ShowInterstitial(const std::string& placement, AdsImpressionCallback callback) override {
        requests.emplace_back(placement, std::move(callback));
    }
    bool IsRewardedVideoAvailable(const std::string&) override { return false; }
    void ShowRewardedVideo(const std::string&, AdsImpressionCallback) override {}
    bool IsBannerAvailable() override { return false; }
    void ShowBanner() override {}
    void HideBanner() override {}

    // Ends the oldest pending impression with the result.
    void Finish(bool watched = true) {
        ASSERT_FALSE(requests.empty());
        auto callback = std::move(requests.front().second);
        requests.erase(requests.begin());
        AdsImpressionResult result(watched);
        if (callback) callback(result);
    }

    std::vector<std::pair<std::string, AdsImpressionCallback>> requests;

private:
    Event<const IAdsImpressionResult&> _done;
};

}  // namespace wf::services::testing
