#pragma once
// What the framework core module sets up: the ads, user-input, haptic, screen-layout and app-review
// sections. The game fills it in the configure callback of AddNimboTools, before the host runs.

#include "services/ads/AdsTypes.h"
#include "services/haptics/HapticServiceConfig.h"
#include "services/review/AppReviewService.h"
#include "ui/input/UserInputServiceConfig.h"
#include "ui/screens/UIScreenConfig.h"

namespace wf::app {

struct NimboToolsConfig {
    // The game sets its interstitial and banner filters and its interstitial impressions handler.
    services::AdsServiceConfig AdsService;
    // Both controllers none: the input service makes its own.
    ui::UserInputServiceConfig UserInputService;
    // The game sets PlayingLockDuration.
    services::HapticServiceConfig HapticService;
    ui::UIScreenConfig UiScreen;
    // The game sets the other platform's store id and the request filter.
    services::AppReviewServiceConfig AppReviewService;

    static NimboToolsConfig CreateDefault() { return NimboToolsConfig{}; }
};

}  // namespace wf::app
