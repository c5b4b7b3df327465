/*
 * Forwards review requests to a module looked up in the host's container, after a module check and
 * an optional filter, and opens the store page through an injected link opener. Run comes first:
 * until it has found a module, the queries answer false and SetReviewed does nothing. The opener
 * and the application identifier are set apart from Run, so opening the store page does not depend
 * on it.
 */
#include "services/review/AppReviewService.h"

#include "app/host/AppHost.h"
#include "app/host/ServiceContainer.h"
#include "engine/system/Log.h"

namespace wf::services {

AppReviewService& AppReviewService::Instance() {
    static AppReviewService instance;
    return instance;
}

void AppReviewService::Run(const AppReviewServiceConfig& config) {
    Run(config, app::AppHost::ServiceContainer());
}

void AppReviewService::Run(const AppReviewServiceConfig& config, app::IServiceContainer& container) {
    _appId = config.AppleAppId;
    _filter = config.ReviewRequestsFilter;
    if (_appId.empty()) Debug::LogError(MissingAppIdMessage);
    _module = app::GetService<IAppReviewServiceModule>(container);
    // Set whether or not a module was found: IsReady says that Run has finished, IsEnabled that
    // there is a module to ask.
    _ready = true;
}

bool AppReviewService::IsReviewRequestAllowed() const {
    if (!IsEnabled()) return false;
    return !_filter || _filter();
}

bool AppReviewService::HasReviewRequests() const {
    return _module && _module->HasReviewRequests();
}

bool AppReviewService::TryRequestReview() {
    // This check includes the null test on the module, which the call below depends on.
    if (!IsReviewRequestAllowed()) return false;
    return _module->TryRequestReview();
}

void AppReviewService::SetReviewed() {
    if (IsEnabled()) _module->SetReviewed();
}

bool AppReviewService::TryOpen(const std::string& url) const {
    if (!_opener) return false;
    try {
        return _opener(url);
    } catch (const std::exception&) {
        // A throwing opener counts as a refused address, so OpenApplicationPage still tries its
        // next one.
        return false;
    }
}

void AppReviewService::OpenApplicationPage() {
    if (TryOpen("market://details?id=" + _applicationIdentifier)) return;
    if (TryOpen("https://play.google.com/store/apps/details?id=" + _applicationIdentifier)) return;
    Debug::LogError(OpenPageFailedMessage);
}

void AppReviewService::ResetForTests() {
    AppReviewService& service = Instance();
    service._appId.clear();
    service._filter = nullptr;
    service._module.reset();
    service._ready = false;
    service._opener = nullptr;
    service._applicationIdentifier = DefaultApplicationIdentifier;
}

}  // namespace wf::services
