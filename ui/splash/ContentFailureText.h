#pragma once
// The text shown for a failed content operation: offline, a fixed text with its localization key;
// online, the failure's own message ("Undefined error." without one) and no key.

#include <exception>
#include <string>

namespace wf::ui {

inline constexpr const char* kInternetRequiredMessage = "Internet connection required.";
inline constexpr const char* kInternetRequiredKey = "no_internet_connection";
inline constexpr const char* kUndefinedErrorMessage = "Undefined error.";

struct ContentFailureText {
    std::string Message;
    // Empty when the message is shown as is.
    std::string LocalizationKey;
};

// Reachability as the content service reports it; the device's own without a service.
ContentFailureText GetLocalizedExceptionMessage(const std::exception_ptr& exception);

}  // namespace wf::ui
