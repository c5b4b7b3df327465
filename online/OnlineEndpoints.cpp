/*
 * Turns the server addresses given to a run into a checked scheme, host and port, and reports once
 * whether the run plays online. ParseAddress does the checking, the two address getters choose its
 * default port, and OnlineModeLine tries them in turn, stopping at the first reason to stay
 * offline. The run's endpoints live in one static object that is replaced without a lock, so they
 * have to be set before other threads read them.
 */
#include "online/OnlineEndpoints.h"

#include <atomic>
#include <cctype>

#include "app/core/BootstrapLogger.h"
#include "engine/system/Log.h"
#include "online/connection/NakamaServiceUtils.h"

namespace wf::online {

namespace {

bool HostCharactersOk(const std::string& host) {
    // The first character after '[' that is no hex digit, ':' or '.' must be the closing bracket
    // itself: in "[::1]" that is index 4, size() - 1. A bare "[]" falls through to the loop below,
    // which refuses '['.
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        return host.find_first_not_of("0123456789abcdefABCDEF:.", 1) == host.size() - 1;
    if (host.empty() || host.size() > 253) return false;
    // The unsigned type matters: std::isalnum is undefined for the negative values a plain char
    // can hold.
    for (unsigned char c : host)
        if (!std::isalnum(c) && c != '.' && c != '-') return false;
    return true;
}

}  // namespace

std::optional<ServerAddress> OnlineEndpoints::ParseAddress(const std::string& url, int defaultPort,
                                                           std::string* error) {
    auto fail = [&](const std::string& reason) -> std::optional<ServerAddress> {
        if (error) *error = reason;
        return std::nullopt;
    };
    auto [scheme, rest] = NakamaServiceUtils::ParseServerUrl(url);
    if (scheme != "http" && scheme != "https") return fail("the scheme must be http or https");
    ServerAddress address{scheme, rest, defaultPort};
    const std::size_t colon = rest.rfind(':');
    // A ']' after the last colon means the colon belongs to an IPv6 address: "[::1]" keeps the
    // default port, while "[::1]:8080" splits at the colon behind the bracket.
    if (colon != std::string::npos && rest.find(']', colon) == std::string::npos) {
        const std::string port = rest.substr(colon + 1);
        address.host = rest.substr(0, colon);
        // At most five digits reach std::stoi, so it cannot throw; 99999 still parses and the
        // range check refuses it.
        if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos)
            return fail("the port must be a number from 1 to 65535");
        address.port = std::stoi(port);
        if (address.port < 1 || address.port > 65535)
            return fail("the port must be a number from 1 to 65535");
    }
    if (address.host.empty()) return fail("it names no host");
    if (!HostCharactersOk(address.host)) return fail("the host may only hold letters, digits, '.' and '-'");
    return address;
}

std::optional<ServerAddress> OnlineEndpoints::GameServerAddress(std::string* error) const {
    return ParseAddress(gameServer, kDefaultGameServerPort, error);
}

std::optional<ServerAddress> OnlineEndpoints::PublisherApiAddress(std::string* error) const {
    if (publisherApi.empty()) return GameServerAddress(error);
    // A publisher address without a port takes the game server's. A failure here leaves its reason
    // in *error even if the publisher's address then parses, so read *error only when the result
    // is empty.
    auto game = GameServerAddress(error);
    return ParseAddress(publisherApi, game ? game->port : kDefaultGameServerPort, error);
}

std::string OnlineModeLine(const OnlineEndpoints& endpoints, const std::string& serverKey) {
    if (!endpoints.Online()) return "Online: no game server named; the game runs offline";
    std::string error;
    auto game = endpoints.GameServerAddress(&error);
    if (!game)
        return "Online: the game server's address cannot be used (" + error + "); the game runs offline";
    auto publisher = endpoints.PublisherApiAddress(&error);
    if (!publisher)
        return "Online: the publisher API's address cannot be used (" + error + "); the game runs offline";
    if (serverKey.empty())
        return "Online: this build has no game-server key (WF_GAME_SERVER_KEY); the game runs offline";
    return "Online: game server " + game->ToString() + ", publisher API " + publisher->ToString();
}

void AnnounceOnlineMode(const OnlineEndpoints& endpoints, const std::string& serverKey) {
    static std::atomic<bool> announced{false};
    // exchange returns the old value, so of several threads calling at once just one writes the
    // line.
    if (announced.exchange(true)) return;
    const std::string line = OnlineModeLine(endpoints, serverKey);
    if (const auto& logger = app::BootstrapLogger::Current(); logger && logger->IsRunning())
        logger->Log(LogType::Log, line);
    else
        Debug::Log(line);
}

namespace {
OnlineEndpoints& RunEndpointsValue() {
    static OnlineEndpoints endpoints;
    return endpoints;
}
}  // namespace

const OnlineEndpoints& RunEndpoints() {
    return RunEndpointsValue();
}

void SetRunEndpoints(OnlineEndpoints endpoints) {
    RunEndpointsValue() = std::move(endpoints);
}

}  // namespace wf::online
