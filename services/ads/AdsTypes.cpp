/*
 * Holds the out-of-line parts of the ads vocabulary: text for results, the predicate checks of the
 * filters, and the one-time decision of an impression. The decision hands the caller's callback to
 * either the show or the skip action, which then owns the duty to answer it.
 */
#include "services/ads/AdsTypes.h"

#include "app/core/Exceptions.h"

namespace wf::services {

std::string AdsImpressionResultCodeName(AdsImpressionResultCode code) {
    std::optional<std::string_view> name = ser::EnumNames<AdsImpressionResultCode>().NameOf(code);
    // A value outside the enum still gives readable text: 42 becomes "42".
    return name ? std::string(*name) : std::to_string(static_cast<int>(code));
}

std::string FormatAdsImpressionResult(const IAdsImpressionResult& result) {
    return "AdsImpressionResult: ResultCode = " + AdsImpressionResultCodeName(result.ResultCode()) +
           ", IsWatched = " + (result.IsWatched() ? "True" : "False");
}

InterstitialAdsFilterFunc::InterstitialAdsFilterFunc(std::function<bool(const std::string&)> predicate)
    : _predicate(std::move(predicate)) {
    // Tests the member, because the parameter has already been moved from.
    if (!_predicate) throw app::ArgumentNullException("predicate");
}

RewardedVideoAdsFilterFunc::RewardedVideoAdsFilterFunc(std::function<bool(const std::string&)> predicate)
    : _predicate(std::move(predicate)) {
    if (!_predicate) throw app::ArgumentNullException("predicate");
}

BannerAdsFilterFunc::BannerAdsFilterFunc(std::function<bool()> predicate) : _predicate(std::move(predicate)) {
    if (!_predicate) throw app::ArgumentNullException("predicate");
}

void AdsImpressionHandlerContext::SetResult(AdsImpressionHandlerResult result) {
    if (_decided) return;
    // Set before an action runs, so a nested SetResult returns at once.
    _decided = true;
    _result = result;
    // The context decides once: it lets go of the callback and both actions before running one.
    AdsImpressionCallback callback = std::move(_callback);
    Action show = std::move(_show);
    Action skip = std::move(_skip);
    // A moved-from std::function has an unspecified value, so the members are emptied explicitly.
    // A handler that keeps the context then no longer keeps alive what they captured.
    _callback = nullptr;
    _show = nullptr;
    _skip = nullptr;
    Action& action = result == AdsImpressionHandlerResult::Skip ? skip : show;
    if (action) action(_placement, std::move(callback));
}

}  // namespace wf::services
