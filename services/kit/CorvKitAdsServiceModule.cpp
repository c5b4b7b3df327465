/*
 * Forwards the ads service's requests to the static kit and turns the kit's answers into
 * AdsImpressionResult objects. A caller's callback travels inside a closure that the kit receives,
 * while a refusal is answered directly from the show method.
 */
#include "services/kit/CorvKitAdsServiceModule.h"

#include "platform/corvkit/CorvKit.h"

namespace wf::services {

using platform::CorvKit;

bool CorvKitAdsServiceModule::IsInterstitialAvailable(const std::string& placement) {
    // An empty placement is turned down before the kit is asked.
    return !placement.empty() && CorvKit::IsInterstitialAvailable(placement, false);
}

void CorvKitAdsServiceModule::ShowInterstitial(const std::string& placement, AdsImpressionCallback callback) {
    std::function<void()> onClosed;
    // Without a callback onClosed stays empty. The lambda holds its own copy of the callback, so
    // the original can still answer a refusal after onClosed has been moved away.
    if (callback) onClosed = [callback] { callback(AdsImpressionResult(AdsImpressionResultCode::Ok, true)); };
    if (!CorvKit::ShowInterstitial(placement, std::move(onClosed), false) && callback)
        callback(AdsImpressionResult(AdsImpressionResultCode::Failed, false));
}

bool CorvKitAdsServiceModule::IsRewardedVideoAvailable(const std::string& placement) {
    return !placement.empty() && CorvKit::IsRewardedAvailable(placement);
}

void CorvKitAdsServiceModule::ShowRewardedVideo(const std::string& placement,
                                                AdsImpressionCallback callback) {
    std::function<void(bool)> onClosed;
    if (callback)
        onClosed = [callback](bool watched) {
            callback(AdsImpressionResult(AdsImpressionResultCode::Ok, watched));
        };
    // A refused video must answer too, or the ads service would wait for it for good.
    if (!CorvKit::ShowRewarded(placement, std::move(onClosed)) && callback)
        callback(AdsImpressionResult(AdsImpressionResultCode::Failed, false));
}

void CorvKitAdsServiceModule::ShowBanner() {
    CorvKit::ShowBanner();
}

void CorvKitAdsServiceModule::HideBanner() {
    CorvKit::HideBanner();
}

}  // namespace wf::services
