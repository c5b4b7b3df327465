/*
 * Joins two records of a requested review, the service's and the player state's.
 * IsReviewRequestAllowed refuses when either is set, and ValidateReviewStatus copies a set flag to
 * the side that lacks it. The player state is reached through a replaceable source that is asked
 * again on each use, so it may appear or vanish while the game runs.
 */
#include "services/review/AppReviewServiceHelper.h"

#include "app/host/AppHost.h"
#include "services/ads/AdsService.h"
#include "services/review/AppReviewService.h"

namespace wf::services {

namespace {

std::function<IReviewRequestsRecord*()>& RecordSource() {
    // The save model binds its flag here; until it does there is no player state to reconcile.
    static std::function<IReviewRequestsRecord*()> source;
    return source;
}

IReviewRequestsRecord* Record() {
    return RecordSource() ? RecordSource()() : nullptr;
}

}  // namespace

void AppReviewServiceHelper::SetRecordSource(std::function<IReviewRequestsRecord*()> source) {
    RecordSource() = std::move(source);
}

bool AppReviewServiceHelper::HasReviewRequests() {
    if (AppReviewService::Instance().HasReviewRequests()) return true;
    IReviewRequestsRecord* record = Record();
    return record && record->HasReviewRequests();
}

bool AppReviewServiceHelper::IsReviewRequestAllowed() {
    if (HasReviewRequests()) return false;
    return AppReviewService::Instance().IsReviewRequestAllowed();
}

void AppReviewServiceHelper::TryRequestReview() {
    if (!AppReviewService::Instance().TryRequestReview()) return;
    // The request has already succeeded here; without a host only the banner is skipped.
    if (!app::AppHost::Instance()) return;
    if (const std::shared_ptr<IAdsService>& ads = AdsService::Instance()) ads->ShowBanner();
}

void AppReviewServiceHelper::ValidateReviewStatus() {
    IReviewRequestsRecord* record = Record();
    if (!record) return;
    AppReviewService& service = AppReviewService::Instance();
    bool saved = record->HasReviewRequests();
    bool kit = service.HasReviewRequests();
    // Saved true and kit false marks the service reviewed; the reverse sets the saved flag. Equal
    // flags change nothing, and no flag is ever cleared.
    if (saved && !kit)
        service.SetReviewed();
    else if (kit && !saved)
        record->SetHasReviewRequests(true);
}

}  // namespace wf::services
