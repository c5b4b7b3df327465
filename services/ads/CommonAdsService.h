#pragma once
// The default ads service: asks the filters, lets the impressions handler replace an interstitial,
// allows one impression at a time, pauses input and music while an ad plays and reports every outcome
// through the caller's callback and the completion events. The ads come from the modules in the
// dependency container (CommonAdsService_Runtime); CommonAdsService_DevBuild can simulate them and
// CommonAdsService_Stub has none.

#include <exception>
#include <memory>
#include <string>

#include "services/ads/AdsPlaybackControls.h"
#include "services/ads/IAdsService.h"

namespace wf::app {
class IAppHost;
}

namespace wf::services {

// What a failing callback after an impression is logged as; the service goes on.
class AdsSuppressedException final : public std::exception {
public:
    static constexpr const char* Message = "Suppressed exception (not a crash).";
    explicit AdsSuppressedException(std::exception_ptr inner);
    const char* what() const noexcept override { return _what.c_str(); }
    const std::exception_ptr& InnerException() const noexcept { return _inner; }

private:
    std::exception_ptr _inner;
    std::string _what;
};

class CommonAdsService : public IAdsService {
public:
    // The four entries are copied from the configuration (none without one).
    explicit CommonAdsService(const AdsServiceConfig* config);
    ~CommonAdsService() override;

    Event<const IAdsImpressionResult&>& InterstitialImpressionCompleted() override {
        return _interstitialCompleted;
    }
    Event<const IAdsImpressionResult&>& RewardedVideoImpressionCompleted() override {
        return _rewardedCompleted;
    }

    bool IsInterstitialAvailable(const std::string& placement) override;
    void ShowInterstitial(const std::string& placement, AdsImpressionCallback callback) override;
    bool IsRewardedVideoAvailable(const std::string& placement) override;
    void ShowRewardedVideo(const std::string& placement, AdsImpressionCallback callback) override;
    bool IsBannerAvailable() override;
    void ShowBanner() override;
    void HideBanner() override;

    // Resolves what the service needs from the host (the playback controls, when none were set).
    virtual void Run(app::IAppHost& host);
    // Whether input and music are paused while an ad plays.
    virtual bool ControlInputAndMusic() const { return true; }

    // Whether an impression is in progress (including while the impressions handler decides).
    bool IsPlaying() const { return _playing; }
    void SetPlaybackControls(std::shared_ptr<IAdsPlaybackControls> controls) {
        _controls = std::move(controls);
    }
    const std::shared_ptr<IAdsPlaybackControls>& PlaybackControls() const { return _controls; }

protected:
    virtual bool IsInterstitialAvailableImpl(const std::string& placement) = 0;
    virtual void ShowInterstitialImpl(const std::string& placement, AdsImpressionCallback completion) = 0;
    virtual bool IsRewardedVideoAvailableImpl(const std::string& placement) = 0;
    virtual void ShowRewardedVideoImpl(const std::string& placement, AdsImpressionCallback completion) = 0;
    virtual void ShowBannerImpl() = 0;
    virtual void HideBannerImpl() = 0;

private:
    enum class Kind { Interstitial, RewardedVideo };
    void ShowNow(Kind kind, const std::string& placement, AdsImpressionCallback callback);
    void Skip(const std::string& placement, AdsImpressionCallback callback);
    void Finish(Kind kind, const IAdsImpressionResult& result, const AdsImpressionCallback& callback);

    std::shared_ptr<IInterstitialAdsFilter> _interstitialFilter;
    std::shared_ptr<IInterstitialImpressionsHandler> _impressionsHandler;
    std::shared_ptr<IRewardedVideoAdsFilter> _rewardedVideoFilter;
    std::shared_ptr<IBannerAdsFilter> _bannerFilter;
    std::shared_ptr<IAdsPlaybackControls> _controls;
    Event<const IAdsImpressionResult&> _interstitialCompleted;
    Event<const IAdsImpressionResult&> _rewardedCompleted;
    bool _playing = false;
    // Lets late answers of modules and handlers find out that the service is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

class CommonAdsService_Runtime : public CommonAdsService {
public:
    using CommonAdsService::CommonAdsService;
    // Resolves the three modules from the host's container once; modules registered later are not seen.
    void Run(app::IAppHost& host) override;

    // Tests and hosts without a container: the modules to use.
    void SetModules(std::shared_ptr<IInterstitialAdsServiceModule> interstitial,
                    std::shared_ptr<IRewardedVideoAdsServiceModule> rewarded,
                    std::shared_ptr<IBannerAdsServiceModule> banner);

protected:
    bool IsInterstitialAvailableImpl(const std::string& placement) override;
    void ShowInterstitialImpl(const std::string& placement, AdsImpressionCallback completion) override;
    bool IsRewardedVideoAvailableImpl(const std::string& placement) override;
    void ShowRewardedVideoImpl(const std::string& placement, AdsImpressionCallback completion) override;
    void ShowBannerImpl() override;
    void HideBannerImpl() override;

private:
    std::shared_ptr<IInterstitialAdsServiceModule> _interstitialModule;
    std::shared_ptr<IRewardedVideoAdsServiceModule> _rewardedModule;
    std::shared_ptr<IBannerAdsServiceModule> _bannerModule;
};

class CommonAdsService_DevBuild final : public CommonAdsService_Runtime, public IAdsServiceDevTools {
public:
    // All three simulations start as the development-build settings' ads simulation switch.
    CommonAdsService_DevBuild(const AdsServiceConfig* config, bool simulateAdsImpressions);

    bool SimulateInterstitialImpressions() const override { return _simulateInterstitial; }
    void SetSimulateInterstitialImpressions(bool value) override { _simulateInterstitial = value; }
    bool SimulateRewardedVideoImpressions() const override { return _simulateRewarded; }
    void SetSimulateRewardedVideoImpressions(bool value) override { _simulateRewarded = value; }
    bool SimulateBannerImpressions() const override { return _simulateBanner; }
    void SetSimulateBannerImpressions(bool value) override { _simulateBanner = value; }

    // Simulated impressions touch neither input nor music.
    bool ControlInputAndMusic() const override { return !_simulateInterstitial && !_simulateRewarded; }

protected:
    bool IsInterstitialAvailableImpl(const std::string& placement) override;
    void ShowInterstitialImpl(const std::string& placement, AdsImpressionCallback completion) override;
    bool IsRewardedVideoAvailableImpl(const std::string& placement) override;
    void ShowRewardedVideoImpl(const std::string& placement, AdsImpressionCallback completion) override;
    void ShowBannerImpl() override;

private:
    bool _simulateInterstitial;
    bool _simulateRewarded;
    bool _simulateBanner;
};

class CommonAdsService_Stub final : public CommonAdsService {
public:
    using CommonAdsService::CommonAdsService;

protected:
    bool IsInterstitialAvailableImpl(const std::string&) override { return false; }
    void ShowInterstitialImpl(const std::string&, AdsImpressionCallback) override {}
    bool IsRewardedVideoAvailableImpl(const std::string&) override { return false; }
    void ShowRewardedVideoImpl(const std::string&, AdsImpressionCallback) override {}
    void ShowBannerImpl() override {}
    void HideBannerImpl() override {}
};

}  // namespace wf::services
