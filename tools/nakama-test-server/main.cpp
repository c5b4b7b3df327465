// Test support: the loopback game server (online/testing/NakamaTestServer.h) as a process of its own, for
// runs of the game against it. It listens on 127.0.0.1 at a free port, prints "listening <url>" on one
// line, and serves until its standard input closes (or it is killed).
//
//   wf_nakama_test_server --server-key KEY --app-key KEY [--offers JSON] [--letters JSON]

#include <iostream>
#include <string>

#include "online/testing/NakamaTestServer.h"

int main(int argc, char** argv) {
    std::string serverKey, appKey, offers = "[]", letters = "[]";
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
        else {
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
    std::cout << "listening " << server.Url() << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    return 0;
}
