/*
 * Picks the text for a failed operation by asking about reachability first: offline, the exception
 * is not looked at.
 */
#include "ui/splash/ContentFailureText.h"

#include "app/core/NetworkUtils.h"
#include "app/host/AppHost.h"
#include "content/service/AddressableService.h"

namespace wf::ui {

namespace {

bool IsInternetReachable() {
    // The service is asked only when a host exists; otherwise control falls through to the device
    // check.
    if (app::AppHost::Instance()) {
        if (const auto& service = content::AddressableService::Instance())
            return service->IsInternetReachable();
    }
    return app::NetworkUtils::IsInternetReachable();
}

std::string MessageOf(const std::exception_ptr& exception) {
    if (!exception) return kUndefinedErrorMessage;
    // An exception_ptr cannot be inspected directly, so it is rethrown to reach what().
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return kUndefinedErrorMessage;
    }
}

}  // namespace

ContentFailureText GetLocalizedExceptionMessage(const std::exception_ptr& exception) {
    if (IsInternetReachable()) return {MessageOf(exception), {}};
    return {kInternetRequiredMessage, kInternetRequiredKey};
}

}  // namespace wf::ui
