#pragma once
// Short messages over everything else: toasts, hints and a blocking loading indicator. There is no
// queue: every request puts a new alert on top of those shown. Main thread only.

#include <optional>
#include <string>

#include "ui/alerts/AlertOptions.h"
#include "ui/alerts/IAlert.h"

namespace wf::ui {

class IAlertsService {
public:
    virtual ~IAlertsService() = default;
    // The alert shown. The pointer stays valid until the alert is destroyed (after its close animation);
    // handing it back to CloseAlert is safe even later.
    virtual IAlert* ShowAlert(const AlertOptions& options) = 0;
    // Nothing for none.
    virtual void CloseAlert(IAlert* alert) = 0;
    // Closes the oldest active alert with that tag (none matches only alerts without a tag); nothing when
    // no active alert carries it.
    virtual void CloseAlert(const std::optional<std::string>& tag) = 0;
};

}  // namespace wf::ui
