#pragma once
// Raised by ShowAlert when no alerts controller is on the loaded scenes and none can be made from the
// built-in resource.

#include <stdexcept>

namespace wf::ui {

inline constexpr const char* kMissingAlertsControllerMessage = "Failed to get or create alerts controller.";

class MissingAlertsControllerException : public std::runtime_error {
public:
    MissingAlertsControllerException() : std::runtime_error(kMissingAlertsControllerMessage) {}
};

}  // namespace wf::ui
