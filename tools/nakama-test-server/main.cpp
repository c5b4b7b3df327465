// Test support: the loopback game server (online/testing/NakamaTestServer.h) as a process of its own, for
// runs of the game against it. It listens on 127.0.0.1 at a free port, prints "listening <url>" on one
// line, and serves until its standard input closes (or it is killed).
//
//   wf_nakama_test_server --server-key KEY --app-key KEY [--offers JSON] [--letters JSON] [--clock SECONDS]
//                         [--game-metadata TEXT]
//
// --game-metadata: what the game's metadata ("/api/{app key}/v1/game_custom_configs/gameMetaData")
// answers; "null" (none) when not given.
// --clock: the server's clock (its tokens and the server time "/runtime" answers) reads these seconds
// since 1970 at start and runs on from there, as a play's device clock starts where the play says.

#include <ctime>
#include <exception>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>

#include "online/testing/NakamaTestServer.h"

int main(int argc, char** argv) {
    std::string serverKey, appKey, offers = "[]", letters = "[]";
    std::optional<std::string> gameMetaData;
    std::optional<long long> clock;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) {
            std::cerr << "wf_nakama_test_server: missing value for " << a << "\n";
            return 2;
        }
        const std::string v = argv[++i];
        if (a == "--server-key")
            serverKey = v;
        else if (a == "--app-key")
            appKey = v;
        else if (a == "--offers")
            offers = v;
        else if (a == "--letters")
            letters = v;
        else if (a == "--game-metadata")
            gameMetaData = v;
        else if (a == "--clock") {
            try {
                std::size_t used = 0;
                clock = std::stoll(v, &used);
                if (used != v.size()) throw std::invalid_argument(v);
            } catch (const std::exception&) {
                std::cerr << "wf_nakama_test_server: --clock takes whole seconds since 1970, not " << v
                          << "\n";
                return 2;
            }
        } else {
            std::cerr << "wf_nakama_test_server: unknown option " << a << "\n";
            return 2;
        }
    }
    if (serverKey.empty() || appKey.empty()) {
        std::cerr << "wf_nakama_test_server: --server-key and --app-key are needed\n";
        return 2;
    }
    wf::testing::NakamaTestServer server(serverKey, appKey);
    server.SetOffersAnswer(offers);
    server.SetLettersAnswer(letters);
    if (gameMetaData) server.SetGameMetaDataAnswer(*gameMetaData);
    if (clock) server.AdvanceClock(*clock - static_cast<long long>(std::time(nullptr)));
    std::cout << "listening " << server.Url() << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    return 0;
}
