#pragma once
// The publisher kit as the app-review module: the kit shows the platform's review popup and remembers
// across launches that it did.

#include <optional>

#include "services/review/AppReviewService.h"

namespace wf::services {

class AppReviewServiceModule final : public IAppReviewServiceModule {
public:
    // The cached answer; else the kit's "rate popup shown", cached.
    bool HasReviewRequests() override;
    // Asks the kit for its rate popup and forgets the cached answer, so the next read asks the kit.
    bool TryRequestReview() override;
    // Turns the kit's custom rate popup off and remembers that a review was requested.
    void SetReviewed() override;

private:
    std::optional<bool> _hasReviewRequests;
};

}  // namespace wf::services
