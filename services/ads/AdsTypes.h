#pragma once
// The vocabulary of the ads service: impression results, the filters that may refuse a placement, the
// impressions handler that may replace an interstitial by something else, the service's configuration
// and the modules that really show ads.

#include <functional>
#include <memory>
#include <string>

#include "engine/serialization/Enum.h"

namespace wf::services {

enum class AdsImpressionResultCode : int {
    None = 0,
    Ok = 1,       // shown and closed; IsWatched tells whether it counts as watched
    Failed = 2,   // the ads module could not show it
    Aborted = 3,  // the impressions handler skipped the interstitial
    NotSupported = 4,
    AdsNotAvailable = 5,           // a filter refused, or the module has no ad for the placement
    ConcurentOperationDenied = 6,  // another impression is in progress
};
WF_ENUM_NAMES(AdsImpressionResultCode, None, Ok, Failed, Aborted, NotSupported, AdsNotAvailable,
              ConcurentOperationDenied)
std::string AdsImpressionResultCodeName(AdsImpressionResultCode code);

class IAdsImpressionResult {
public:
    virtual ~IAdsImpressionResult() = default;
    virtual AdsImpressionResultCode ResultCode() const = 0;
    virtual bool IsWatched() const = 0;
};

// "AdsImpressionResult: ResultCode = {0}, IsWatched = {1}" (the code's name, True or False).
std::string FormatAdsImpressionResult(const IAdsImpressionResult& result);

class AdsImpressionResult final : public IAdsImpressionResult {
public:
    // A result of that code, not watched.
    explicit AdsImpressionResult(AdsImpressionResultCode code) : _code(code) {}
    // An impression that was shown (code Ok).
    explicit AdsImpressionResult(bool isWatched) : _code(AdsImpressionResultCode::Ok), _watched(isWatched) {}

    AdsImpressionResultCode ResultCode() const override { return _code; }
    bool IsWatched() const override { return _watched; }
    std::string ToString() const { return FormatAdsImpressionResult(*this); }

private:
    AdsImpressionResultCode _code;
    bool _watched = false;
};

using AdsImpressionCallback = std::function<void(const IAdsImpressionResult&)>;

// ---- filters (a missing filter allows everything) ----

class IInterstitialAdsFilter {
public:
    virtual ~IInterstitialAdsFilter() = default;
    virtual bool IsInterstitialAllowed(const std::string& placement) = 0;
};
class IRewardedVideoAdsFilter {
public:
    virtual ~IRewardedVideoAdsFilter() = default;
    virtual bool IsRewardedVideoAllowed(const std::string& placement) = 0;
};
class IBannerAdsFilter {
public:
    virtual ~IBannerAdsFilter() = default;
    virtual bool IsBannerAllowed() = 0;
};

// Filters over a predicate; a missing predicate throws ArgumentNullException naming "predicate".
class InterstitialAdsFilterFunc final : public IInterstitialAdsFilter {
public:
    explicit InterstitialAdsFilterFunc(std::function<bool(const std::string&)> predicate);
    bool IsInterstitialAllowed(const std::string& placement) override { return _predicate(placement); }

private:
    std::function<bool(const std::string&)> _predicate;
};
class RewardedVideoAdsFilterFunc final : public IRewardedVideoAdsFilter {
public:
    explicit RewardedVideoAdsFilterFunc(std::function<bool(const std::string&)> predicate);
    bool IsRewardedVideoAllowed(const std::string& placement) override { return _predicate(placement); }

private:
    std::function<bool(const std::string&)> _predicate;
};
class BannerAdsFilterFunc final : public IBannerAdsFilter {
public:
    explicit BannerAdsFilterFunc(std::function<bool()> predicate);
    bool IsBannerAllowed() override { return _predicate(); }

private:
    std::function<bool()> _predicate;
};

// ---- impressions handler ----

enum class AdsImpressionHandlerResult : int { Show = 0, Skip = 1 };

class IAdsImpressionHandlerContext {
public:
    virtual ~IAdsImpressionHandlerContext() = default;
    virtual const std::string& Placement() const = 0;
    virtual AdsImpressionHandlerResult Result() const = 0;
    // Decides the impression: Show shows the ad, Skip skips it. Only the first decision counts.
    virtual void SetResult(AdsImpressionHandlerResult result) = 0;
};

class IInterstitialImpressionsHandler {
public:
    virtual ~IInterstitialImpressionsHandler() = default;
    // Decides, now or much later, by calling the context's SetResult.
    virtual void HandleInterstitialImpression(std::shared_ptr<IAdsImpressionHandlerContext> context) = 0;
};

class AdsImpressionHandlerContext final : public IAdsImpressionHandlerContext {
public:
    using Action = std::function<void(const std::string& placement, AdsImpressionCallback callback)>;

    AdsImpressionHandlerContext(std::string placement, AdsImpressionCallback callback, Action show,
                                Action skip)
        : _placement(std::move(placement)),
          _callback(std::move(callback)),
          _show(std::move(show)),
          _skip(std::move(skip)) {}

    const std::string& Placement() const override { return _placement; }
    AdsImpressionHandlerResult Result() const override { return _result; }
    void SetResult(AdsImpressionHandlerResult result) override;
    // Whether SetResult was called.
    bool IsDecided() const { return _decided; }

private:
    std::string _placement;
    AdsImpressionCallback _callback;
    Action _show;
    Action _skip;
    AdsImpressionHandlerResult _result = AdsImpressionHandlerResult::Show;
    bool _decided = false;
};

// ---- configuration ----

struct AdsServiceConfig {
    std::shared_ptr<IInterstitialAdsFilter> InterstitialFilter;
    std::shared_ptr<IInterstitialImpressionsHandler> InterstitialImpressionsHandler;
    std::shared_ptr<IRewardedVideoAdsFilter> RewardedVideoFilter;
    std::shared_ptr<IBannerAdsFilter> BannerFilter;
};

// ---- the modules that show ads (found in the dependency container) ----

class IInterstitialAdsServiceModule {
public:
    virtual ~IInterstitialAdsServiceModule() = default;
    virtual bool IsInterstitialAvailable(const std::string& placement) = 0;
    // Must call the callback once when the impression ends, successful or not.
    virtual void ShowInterstitial(const std::string& placement, AdsImpressionCallback callback) = 0;
};
class IRewardedVideoAdsServiceModule {
public:
    virtual ~IRewardedVideoAdsServiceModule() = default;
    virtual bool IsRewardedVideoAvailable(const std::string& placement) = 0;
    virtual void ShowRewardedVideo(const std::string& placement, AdsImpressionCallback callback) = 0;
};
class IBannerAdsServiceModule {
public:
    virtual ~IBannerAdsServiceModule() = default;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
};

}  // namespace wf::services
