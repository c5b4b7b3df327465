#pragma once
// The publisher kit as the ads service's interstitial, rewarded-video and banner module.

#include <string>

#include "services/ads/AdsTypes.h"

namespace wf::services {

class CorvKitAdsServiceModule : public IInterstitialAdsServiceModule,
                                public IRewardedVideoAdsServiceModule,
                                public IBannerAdsServiceModule {
public:
    // The kit's own result record.
    class AdsImpressionResult final : public IAdsImpressionResult {
    public:
        AdsImpressionResult(AdsImpressionResultCode code, bool isWatched)
            : _code(code), _watched(isWatched) {}
        AdsImpressionResultCode ResultCode() const override { return _code; }
        bool IsWatched() const override { return _watched; }
        std::string ToString() const { return FormatAdsImpressionResult(*this); }

    private:
        AdsImpressionResultCode _code;
        bool _watched;
    };

    // False for an empty placement, else the kit's answer (without its countdown).
    bool IsInterstitialAvailable(const std::string& placement) override;
    // The kit refusing to show answers Failed at once; a closed interstitial answers Ok, watched.
    void ShowInterstitial(const std::string& placement, AdsImpressionCallback callback) override;
    bool IsRewardedVideoAvailable(const std::string& placement) override;
    // A closed video answers Ok with the kit's watched flag; the kit refusing answers Failed at once.
    void ShowRewardedVideo(const std::string& placement, AdsImpressionCallback callback) override;
    void ShowBanner() override;
    void HideBanner() override;

    // Nothing to do on a focus change here.
    void DoNiceVibrationsProcessApplicationFocus(bool) {}
};

}  // namespace wf::services
