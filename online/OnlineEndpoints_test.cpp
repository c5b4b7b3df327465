/*
 * Pins down which addresses ParseAddress accepts, the full form it gives them, and the start-up
 * line for offline, online and unusable settings.
 */
#include "online/OnlineEndpoints.h"

#include <gtest/gtest.h>

namespace wf::online {
namespace {

TEST(OnlineEndpointsTest, AddressesAreSchemeHostAndPortOnly) {
    struct Case {
        std::string url;
        std::optional<std::string> address;  // none: refused
    };
    // Accepted rows show what gets filled in or dropped: https without a scheme, 7350 without a
    // port, and no trailing slash. Ports 0 and 65536 lie just outside the allowed range.
    const Case cases[] = {
        {"game-host", "https://game-host:7350"},
        {"http://127.0.0.1:7350/", "http://127.0.0.1:7350"},
        {"https://a.b-c.example:443", "https://a.b-c.example:443"},
        {"http://[::1]:8080", "http://[::1]:8080"},
        {"http://[::1]", "http://[::1]:7350"},
        {"http://", std::nullopt},
        {"ftp://host", std::nullopt},
        {"http://host/path", std::nullopt},
        {"http://host?x=1", std::nullopt},
        {"http://user@host", std::nullopt},
        {"http://host:0", std::nullopt},
        {"http://host:65536", std::nullopt},
        {"http://host:", std::nullopt},
        {"http://ho st", std::nullopt},
    };
    for (const Case& c : cases) {
        std::string error;
        auto address = OnlineEndpoints::ParseAddress(c.url, OnlineEndpoints::kDefaultGameServerPort, &error);
        EXPECT_EQ(address.has_value(), c.address.has_value()) << c.url << ": " << error;
        // EXPECT_EQ lets the test go on after a mismatch, so both values are checked before they
        // are dereferenced.
        if (address && c.address) {
            EXPECT_EQ(address->ToString(), *c.address) << c.url;
        }
        if (!address) {
            EXPECT_FALSE(error.empty()) << c.url;
        }
    }
}

TEST(OnlineEndpointsTest, TheLineSaysOfflineOrNamesBothAddresses) {
    EXPECT_EQ(OnlineModeLine({}, "key"), "Online: no game server named; the game runs offline");
    EXPECT_EQ(OnlineModeLine({"http://h:1", ""}, "key"),
              "Online: game server http://h:1, publisher API http://h:1");
    // "p" names neither scheme nor port, so it gets https and the game server's port 1, not 7350.
    EXPECT_EQ(OnlineModeLine({"http://h:1", "p"}, "key"),
              "Online: game server http://h:1, publisher API https://p:1");
    EXPECT_EQ(OnlineModeLine({"http://h:1", ""}, ""),
              "Online: this build has no game-server key (WF_GAME_SERVER_KEY); the game runs offline");
    // Only a fragment is compared, which leaves the wording of the reason free to change.
    EXPECT_NE(OnlineModeLine({"http://h/x", ""}, "key").find("cannot be used"), std::string::npos);
}

}  // namespace
}  // namespace wf::online
