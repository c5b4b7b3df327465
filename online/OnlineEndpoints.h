#pragma once
// Where a run finds the game server and the publisher's HTTP API. A run names them (the executable's
// --game-server and --publisher-api); a run that names no game server plays offline, as the game always
// did, and says so once in its start-up log.

#include <optional>
#include <string>

namespace wf::online {

struct ServerAddress {
    std::string scheme;
    std::string host;
    int port = 0;
    std::string ToString() const { return scheme + "://" + host + ":" + std::to_string(port); }
};

struct OnlineEndpoints {
    // The game server's port when its address names none.
    static constexpr int kDefaultGameServerPort = 7350;

    // Empty: offline.
    std::string gameServer;
    // Empty: the game server's address (the publisher's API answers beside it).
    std::string publisherApi;

    bool Online() const { return !gameServer.empty(); }

    // Splits "[scheme://]host[:port][/]": the scheme http or https (https when none is given), a host
    // of letters, digits, '.', '-' (or a bracketed IPv6 address) and a port from 1 to 65535 (the default
    // when none). Nothing else: a path, a query, credentials or spaces are refused with the reason in
    // *error.
    static std::optional<ServerAddress> ParseAddress(const std::string& url, int defaultPort,
                                                     std::string* error);

    // Both addresses, or the reason they cannot be used.
    std::optional<ServerAddress> GameServerAddress(std::string* error) const;
    std::optional<ServerAddress> PublisherApiAddress(std::string* error) const;
};

// Where this process finds the servers: the executable sets them once from its options before the first
// scene loads, as it sets the data folder. Empty (the default): the game plays offline.
const OnlineEndpoints& RunEndpoints();
void SetRunEndpoints(OnlineEndpoints endpoints);

// The line a run's start-up log gets, once per process: offline, or online against which addresses (and
// offline after all when the build has no server key).
std::string OnlineModeLine(const OnlineEndpoints& endpoints, const std::string& serverKey);
// Writes that line to the start-up log (the console when there is none), the first time only.
void AnnounceOnlineMode(const OnlineEndpoints& endpoints, const std::string& serverKey);

}  // namespace wf::online
