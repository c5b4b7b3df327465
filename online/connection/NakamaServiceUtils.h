#pragma once
// What the game-server connection and its users share: the internet-reachability checks (polled every
// 50 ms of game time, so a headless run steps them with its frames) and the server-address helpers.

#include <string>
#include <utility>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"

namespace wf::online {

namespace nakama {
class Client;
}

namespace NakamaServiceUtils {

inline constexpr int kPollIntervalMilliseconds = 50;

// The platform reports some reachability (carrier data or a local network).
bool IsInternetReachable();

// Completes once the internet is reachable, checking every 50 ms. A reachable internet completes it even
// when the token has fired; a fired token ends a wait between checks cancelled.
Task<void> WaitForInternetReachableAsync(CancellationToken cancellationToken = {});

// True once the internet is reachable, false when `timeoutMilliseconds` passed without it: checks, then
// waits 50 ms at a time, so the last check comes at the first multiple of 50 that reaches the time-out;
// 0 or less answers at once. A fired token fails it cancelled before each check.
Task<bool> WaitForInternetReachableAsync(int timeoutMilliseconds, CancellationToken cancellationToken = {});

// (scheme, host): the text before the first "://" (or "https" when there is none, or it starts the text)
// and the rest without its trailing '/'. A port or a path stays in the host; the caller rejects an empty
// part.
std::pair<std::string, std::string> ParseServerUrl(const std::string& url);

// "{scheme}://{host}:{port}" of the client, and with "/{path}" after it.
std::string GetEndpoint(const nakama::Client& client);
std::string GetEndpoint(const nakama::Client& client, const std::string& path);

}  // namespace NakamaServiceUtils
}  // namespace wf::online
