/*
 * Polls the platform's network state, and splits and builds server addresses. Both waits check
 * first and delay afterwards, so they finish without a delay when the network is already there,
 * and a later change shows only at their next check.
 */
#include "online/connection/NakamaServiceUtils.h"

#include "engine/system/Application.h"
#include "online/nakama/Client.h"

namespace wf::online::NakamaServiceUtils {

bool IsInternetReachable() {
    return Application::InternetReachability() != NetworkReachability::NotReachable;
}

Task<void> WaitForInternetReachableAsync(CancellationToken cancellationToken) {
    while (!IsInternetReachable()) co_await Delay(kPollIntervalMilliseconds, cancellationToken);
}

Task<bool> WaitForInternetReachableAsync(int timeoutMilliseconds, CancellationToken cancellationToken) {
    int remaining = timeoutMilliseconds;
    while (true) {
        cancellationToken.ThrowIfCancellationRequested();
        if (IsInternetReachable()) co_return true;
        if (remaining < 1) co_return false;
        co_await Delay(kPollIntervalMilliseconds, cancellationToken);
        // Subtracts the nominal delay and reads no clock: 120 goes to 70, 20 and -30, so the
        // fourth check gives up.
        remaining -= kPollIntervalMilliseconds;
    }
}

std::pair<std::string, std::string> ParseServerUrl(const std::string& url) {
    const std::size_t separator = url.find("://");
    std::string scheme = "https";
    std::string rest = url;
    // A scheme needs at least one character, so "://x" stays whole as the host.
    if (separator != std::string::npos && separator >= 1) {
        scheme = url.substr(0, separator);
        rest = url.substr(separator + 3);
    }
    while (!rest.empty() && rest.back() == '/') rest.pop_back();
    return {scheme, rest};
}

std::string GetEndpoint(const nakama::Client& client) {
    return client.Scheme() + "://" + client.Host() + ":" + std::to_string(client.Port());
}

std::string GetEndpoint(const nakama::Client& client, const std::string& path) {
    return GetEndpoint(client) + "/" + path;
}

}  // namespace wf::online::NakamaServiceUtils
