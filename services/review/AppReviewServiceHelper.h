#pragma once
// The game's side of app review: a review counts as requested when the kit or the player state says
// so; a successful request shows the banner; ValidateReviewStatus makes the two records agree in the
// "requested" direction only (at start-up and after a cloud save was applied).

#include <functional>

namespace wf::services {

// The player state's saved flag that a review was requested.
class IReviewRequestsRecord {
public:
    virtual ~IReviewRequestsRecord() = default;
    virtual bool HasReviewRequests() const = 0;
    virtual void SetHasReviewRequests(bool value) = 0;
};

class AppReviewServiceHelper {
public:
    static bool HasReviewRequests();
    static bool IsReviewRequestAllowed();
    // When the service's request succeeds, shows the banner through the ads service.
    static void TryRequestReview();
    static void ValidateReviewStatus();

    // Where the player state's record is found; the source answers null while there is no player state.
    static void SetRecordSource(std::function<IReviewRequestsRecord*()> source);
};

}  // namespace wf::services
