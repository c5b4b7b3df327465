#pragma once
// Test support for the shell's screens: an alerts service that keeps every alert asked of it, whole (message,
// key, duration).

#include <optional>
#include <string>
#include <vector>

#include "ui/alerts/AlertOptions.h"
#include "ui/alerts/IAlertsService.h"

namespace wf::screens::testing {

class AlertsRecorder final : public ui::IAlertsService {
public:
    ui::IAlert* ShowAlert(const ui::AlertOptions& options) override {
        shown.push_back(options);
        return nullptr;
    }
    void CloseAlert(ui::IAlert*) override {}
    void CloseAlert(const std::optional<std::string>&) override {}
    std::vector<ui::AlertOptions> shown;
};

}  // namespace wf::screens::testing
