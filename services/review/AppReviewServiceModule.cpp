/*
 * Serves the review module's calls from CorvKit, with an optional that caches whether its popup
 * was shown.
 */
#include "services/review/AppReviewServiceModule.h"

#include "platform/corvkit/CorvKit.h"

namespace wf::services {

bool AppReviewServiceModule::HasReviewRequests() {
    if (!_hasReviewRequests) _hasReviewRequests = platform::CorvKit::IsRateAppPopupShown();
    return *_hasReviewRequests;
}

bool AppReviewServiceModule::TryRequestReview() {
    platform::CorvKit::ShowRateAppPopup();
    _hasReviewRequests.reset();
    return true;
}

void AppReviewServiceModule::SetReviewed() {
    platform::CorvKit::SetCustomRateAppPopup(false);
    // Stored directly, so the next HasReviewRequests answers true without asking the kit.
    _hasReviewRequests = true;
}

}  // namespace wf::services
