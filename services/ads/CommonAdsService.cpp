/*
 * Carries an ad impression from request to report. A request passes the _playing gate, then the
 * filter and the availability check, and for interstitials the impressions handler; it goes on to
 * ShowNow or Skip, and both end in Finish, which runs the callback and raises the event.
 * Subclasses supply the Impl steps, either forwarding to modules or answering at once with a
 * simulated result. Modules and handlers may answer late, so the lambdas given to them watch
 * _alive before using the service. Controls and modules come from Run or the setters, which
 * therefore belong before the first request.
 */
#include "services/ads/CommonAdsService.h"

#include "app/host/IAppHost.h"
#include "app/host/ServiceContainer.h"
#include "engine/system/Log.h"

namespace wf::services {

namespace {

// Runs a callback of the game after an impression; a failure is logged and never reaches the service.
template <class F>
void RunSuppressed(F&& call) {
    // Catches exceptions of every type. Otherwise a throwing callback would keep Finish from
    // raising the completion event and would unwind into the module that reported the result.
    try {
        call();
    } catch (...) {
        Debug::LogException(AdsSuppressedException(std::current_exception()));
    }
}

}  // namespace

AdsSuppressedException::AdsSuppressedException(std::exception_ptr inner)
    : _inner(std::move(inner)), _what(Message) {
    // The text is composed here because what() is noexcept and returns a pointer into this object.
    // The member is read, as the parameter has been moved from.
    if (_inner) _what += " (" + Debug::DescribeException(_inner) + ")";
}

CommonAdsService::CommonAdsService(const AdsServiceConfig* config) {
    // Without a configuration the filters stay null, which allows everything, and interstitials go
    // straight to ShowNow.
    if (config) {
        _interstitialFilter = config->InterstitialFilter;
        _impressionsHandler = config->InterstitialImpressionsHandler;
        _rewardedVideoFilter = config->RewardedVideoFilter;
        _bannerFilter = config->BannerFilter;
    }
}

CommonAdsService::~CommonAdsService() = default;

void CommonAdsService::Run(app::IAppHost& host) {
    if (!_controls) _controls = app::GetService<IAdsPlaybackControls>(host.ServiceContainer());
    // The framework core binds the input-and-music controls; on a host without them an ad pauses nothing.
}

bool CommonAdsService::IsInterstitialAvailable(const std::string& placement) {
    // The filter comes first, so the module is not asked about a refused placement.
    if (_interstitialFilter && !_interstitialFilter->IsInterstitialAllowed(placement)) return false;
    return IsInterstitialAvailableImpl(placement);
}

bool CommonAdsService::IsRewardedVideoAvailable(const std::string& placement) {
    if (_rewardedVideoFilter && !_rewardedVideoFilter->IsRewardedVideoAllowed(placement)) return false;
    return IsRewardedVideoAvailableImpl(placement);
}

bool CommonAdsService::IsBannerAvailable() {
    // Reflects the filter alone: it is true without a filter even when there is no banner module.
    return !_bannerFilter || _bannerFilter->IsBannerAllowed();
}

void CommonAdsService::ShowInterstitial(const std::string& placement, AdsImpressionCallback callback) {
    // Checked before availability, so a request made during an impression does not consult the
    // filter or the module. This refusal and the next go straight to the callback and bypass
    // Finish, so no completion event is raised for them.
    if (_playing) {
        if (callback) callback(AdsImpressionResult(AdsImpressionResultCode::ConcurentOperationDenied));
        return;
    }
    if (!IsInterstitialAvailable(placement)) {
        if (callback) callback(AdsImpressionResult(AdsImpressionResultCode::AdsNotAvailable));
        return;
    }
    // Taken before the handler is asked, because it may decide much later and a second request
    // must be denied meanwhile. The completion in ShowNow or Skip releases it.
    _playing = true;
    if (!_impressionsHandler) {
        ShowNow(Kind::Interstitial, placement, std::move(callback));
        return;
    }
    // The lambdas hold a plain this, which a late decision could outlive. Only the service owns
    // _alive, so the weak pointer expires with it and the decision is then dropped.
    std::weak_ptr<bool> alive = _alive;
    auto context = std::make_shared<AdsImpressionHandlerContext>(
        placement, std::move(callback),
        [this, alive](const std::string& p, AdsImpressionCallback c) {
            if (!alive.expired()) ShowNow(Kind::Interstitial, p, std::move(c));
        },
        [this, alive](const std::string& p, AdsImpressionCallback c) {
            if (!alive.expired()) Skip(p, std::move(c));
        });
    try {
        _impressionsHandler->HandleInterstitialImpression(context);
    } catch (...) {
        // A broken handler must not leave the service blocked: the ad the game asked for is shown.
        Debug::LogException(std::current_exception());
        // A handler that decided before throwing has already started the show or the skip, and
        // that choice stands.
        if (!context->IsDecided()) context->SetResult(AdsImpressionHandlerResult::Show);
    }
}

// Shares _playing with interstitials, so an impression of one kind blocks the other. The
// impressions handler has no say here.
void CommonAdsService::ShowRewardedVideo(const std::string& placement, AdsImpressionCallback callback) {
    if (_playing) {
        if (callback) callback(AdsImpressionResult(AdsImpressionResultCode::ConcurentOperationDenied));
        return;
    }
    if (!IsRewardedVideoAvailable(placement)) {
        if (callback) callback(AdsImpressionResult(AdsImpressionResultCode::AdsNotAvailable));
        return;
    }
    _playing = true;
    ShowNow(Kind::RewardedVideo, placement, std::move(callback));
}

void CommonAdsService::ShowBanner() {
    if (IsBannerAvailable()) ShowBannerImpl();
}

// The filter is not asked, so a banner shown earlier can be hidden even after the filter has begun
// to refuse banners.
void CommonAdsService::HideBanner() {
    HideBannerImpl();
}

// Expects the caller to have set _playing. Pauses input and music, then gives the module a
// completion that undoes this, frees the service and reports the result.
void CommonAdsService::ShowNow(Kind kind, const std::string& placement, AdsImpressionCallback callback) {
    struct Paused {
        bool inputEnabled = false;
        bool musicOn = false;
    };
    // Chosen once and captured by the completion, so the object that was paused is the one
    // restored, even if the controls or the simulation switches change during the ad.
    std::shared_ptr<IAdsPlaybackControls> controls = ControlInputAndMusic() ? _controls : nullptr;
    Paused paused;
    if (controls) {
        // Both states are read before either is changed. If the player had music off, musicOn is
        // saved as false and the music stays off after the ad.
        paused.inputEnabled = controls->IsInputEnabled();
        paused.musicOn = controls->IsMusicOn();
        controls->SetInputEnabled(false);
        controls->SetMusicOn(false);
    }
    // Shared on the heap because std::function copies its captures: the module's copy of the
    // completion and the local one used in the catch block must see the same flag.
    auto done = std::make_shared<bool>(false);
    std::weak_ptr<bool> alive = _alive;
    AdsImpressionCallback completion = [this, alive, done, kind, controls, paused,
                                        callback = std::move(callback)](const IAdsImpressionResult& result) {
        if (*done) {
            Debug::LogWarning(
                "An ads module reported the end of one impression twice; the second report is ignored.");
            return;
        }
        *done = true;
        // What follows uses members of the service, so it must still exist.
        if (alive.expired()) return;
        // Restored before the callback runs. A callback that starts another ad would otherwise
        // save the paused state, false for both, as the one to return to.
        if (controls) {
            controls->SetInputEnabled(paused.inputEnabled);
            controls->SetMusicOn(paused.musicOn);
        }
        // Released before Finish, so the callback may request the next impression; with the flag
        // still set that request would be denied.
        _playing = false;
        Finish(kind, result, callback);
    };
    try {
        if (kind == Kind::Interstitial)
            ShowInterstitialImpl(placement, completion);
        else
            ShowRewardedVideoImpl(placement, completion);
    } catch (...) {
        // A module that throws instead of answering counts as a failed show.
        Debug::LogException(std::current_exception());
        // A module may report its result and then throw; that result stands, and Failed is sent
        // only when nothing was reported.
        if (!*done) completion(AdsImpressionResult(AdsImpressionResultCode::Failed));
    }
}

// ShowNow did not run on this path, so there are no controls to restore. Aborted still reaches
// both the callback and the completion event.
void CommonAdsService::Skip(const std::string&, AdsImpressionCallback callback) {
    _playing = false;
    Finish(Kind::Interstitial, AdsImpressionResult(AdsImpressionResultCode::Aborted), callback);
}

void CommonAdsService::Finish(Kind kind, const IAdsImpressionResult& result,
                              const AdsImpressionCallback& callback) {
    // The callback comes before the event. If it requests a simulated ad of the same kind that is
    // shown at once, that ad finishes inside this call and its event is raised before the outer
    // one.
    if (callback) RunSuppressed([&] { callback(result); });
    Event<const IAdsImpressionResult&>& completed =
        kind == Kind::Interstitial ? _interstitialCompleted : _rewardedCompleted;
    RunSuppressed([&] { completed.Invoke(result); });
}

// ---- runtime ----

void CommonAdsService_Runtime::Run(app::IAppHost& host) {
    CommonAdsService::Run(host);
    app::IServiceContainer& container = host.ServiceContainer();
    // A module that is null here makes its kind of ad unavailable, and for banners turns show and
    // hide into no-ops.
    SetModules(app::GetService<IInterstitialAdsServiceModule>(container),
               app::GetService<IRewardedVideoAdsServiceModule>(container),
               app::GetService<IBannerAdsServiceModule>(container));
}

// Replaces all three together, so a null argument removes the module set before.
void CommonAdsService_Runtime::SetModules(std::shared_ptr<IInterstitialAdsServiceModule> interstitial,
                                          std::shared_ptr<IRewardedVideoAdsServiceModule> rewarded,
                                          std::shared_ptr<IBannerAdsServiceModule> banner) {
    _interstitialModule = std::move(interstitial);
    _rewardedModule = std::move(rewarded);
    _bannerModule = std::move(banner);
}

bool CommonAdsService_Runtime::IsInterstitialAvailableImpl(const std::string& placement) {
    // With no module the answer is false, so the base class refuses the request before it reaches
    // ShowInterstitialImpl.
    return _interstitialModule && _interstitialModule->IsInterstitialAvailable(placement);
}

void CommonAdsService_Runtime::ShowInterstitialImpl(const std::string& placement,
                                                    AdsImpressionCallback completion) {
    if (_interstitialModule) _interstitialModule->ShowInterstitial(placement, std::move(completion));
}

bool CommonAdsService_Runtime::IsRewardedVideoAvailableImpl(const std::string& placement) {
    return _rewardedModule && _rewardedModule->IsRewardedVideoAvailable(placement);
}

void CommonAdsService_Runtime::ShowRewardedVideoImpl(const std::string& placement,
                                                     AdsImpressionCallback completion) {
    if (_rewardedModule) _rewardedModule->ShowRewardedVideo(placement, std::move(completion));
}

void CommonAdsService_Runtime::ShowBannerImpl() {
    if (_bannerModule) _bannerModule->ShowBanner();
}

void CommonAdsService_Runtime::HideBannerImpl() {
    if (_bannerModule) _bannerModule->HideBanner();
}

// ---- development build ----

CommonAdsService_DevBuild::CommonAdsService_DevBuild(const AdsServiceConfig* config,
                                                     bool simulateAdsImpressions)
    : CommonAdsService_Runtime(config),
      _simulateInterstitial(simulateAdsImpressions),
      _simulateRewarded(simulateAdsImpressions),
      _simulateBanner(simulateAdsImpressions) {}

bool CommonAdsService_DevBuild::IsInterstitialAvailableImpl(const std::string& placement) {
    // Simulation replaces only the module's answer; the base class has already applied the filter.
    return _simulateInterstitial || CommonAdsService_Runtime::IsInterstitialAvailableImpl(placement);
}

void CommonAdsService_DevBuild::ShowInterstitialImpl(const std::string& placement,
                                                     AdsImpressionCallback completion) {
    if (_simulateInterstitial) {
        // Answers before returning, so the completion runs inside the show call. The bool
        // constructor gives code Ok, here with IsWatched true.
        completion(AdsImpressionResult(true));
        return;
    }
    CommonAdsService_Runtime::ShowInterstitialImpl(placement, std::move(completion));
}

bool CommonAdsService_DevBuild::IsRewardedVideoAvailableImpl(const std::string& placement) {
    // Has its own switch, so rewarded videos can be simulated while interstitials still come from
    // the module.
    return _simulateRewarded || CommonAdsService_Runtime::IsRewardedVideoAvailableImpl(placement);
}

void CommonAdsService_DevBuild::ShowRewardedVideoImpl(const std::string& placement,
                                                      AdsImpressionCallback completion) {
    if (_simulateRewarded) {
        completion(AdsImpressionResult(true));
        return;
    }
    CommonAdsService_Runtime::ShowRewardedVideoImpl(placement, std::move(completion));
}

void CommonAdsService_DevBuild::ShowBannerImpl() {
    // A simulated banner displays nothing. Hiding is not overridden and still reaches the module,
    // so a real banner shown before the switch was turned on can be removed.
    if (!_simulateBanner) CommonAdsService_Runtime::ShowBannerImpl();
}

}  // namespace wf::services
