#pragma once
// The alerts the travel screens show (a locked island's toast). They go to the host's alerts service;
// tests, and runs without a host, install one of their own.

#include <string>

#include "ui/alerts/IAlertsService.h"

namespace wf::session::travel {

class TravelAlerts {
public:
    // A toast with the localized text of the key for the duration; nothing without an alerts service.
    static void ShowMessage(const std::string& localizationKey, float duration);
    // Null: the host's alerts service again. The caller keeps the service alive while installed.
    static void SetService(ui::IAlertsService* service);

private:
    static ui::IAlertsService* Service();
};

}  // namespace wf::session::travel
