/*
 * Reads small JSON texts into default-built settings and checks the start-up connection decision,
 * the getters and the JSON written back. Fields absent from a text show their defaults, so each
 * case names just the fields it changes.
 */
#include "settings/NakamaSettings.h"

#include <gtest/gtest.h>

#include "engine/serialization/Serialization.h"

namespace wf::settings {
namespace {

TEST(NakamaSettings, StartupConnectionModeSignsInWhenAnAccountServiceIsComing) {
    using enum StartupConnectionMode;
    struct Case {
        const char* json;
        bool cloudSave, remoteOffers, forcedLogin;
        StartupConnectionMode expected;
    };
    // The mode is given once as the name "None" and otherwise as a number, and both forms are
    // accepted. The row with mode 2 and no pending service expects Login straight from the stored
    // mode, while the last row stores 0 and still gets Login because of the forced login.
    const Case cases[] = {
        // defaults: depends on cloud save, not on remote offers, mode Open
        {"{}", false, false, false, Open},
        {"{}", true, false, false, Login},
        {"{}", false, true, false, Open},
        {"{}", false, false, true, Login},
        {R"({"_dependsOnCloudSave": false})", true, false, false, Open},
        {R"({"_dependsOnRemoteOffers": true})", false, true, false, Login},
        {R"({"_dependsOnRemoteOffers": true, "_startupConnectionMode": "None"})", false, false, false, None},
        {R"({"_dependsOnCloudSave": false, "_startupConnectionMode": 2})", false, false, false, Login},
        {R"({"_dependsOnCloudSave": false, "_startupConnectionMode": 0})", false, false, true, Login},
    };
    for (const Case& c : cases) {
        // A new object for each row keeps a field set by one row out of the next.
        NakamaSettings settings;
        ser::FromJsonText(c.json, settings);
        EXPECT_EQ(settings.GetStartupConnectionMode(c.cloudSave, c.remoteOffers, c.forcedLogin), c.expected)
            << c.json << " " << c.cloudSave << c.remoteOffers << c.forcedLogin;
    }
}

TEST(NakamaSettings, DefaultsAndKeys) {
    NakamaSettings settings;
    EXPECT_TRUE(settings.ShowUserIdInSettings());
    EXPECT_TRUE(settings.DependsOnCloudSave());
    EXPECT_FALSE(settings.DependsOnRemoteOffers());
    EXPECT_EQ(settings.StartupConnectionMode(), StartupConnectionMode::Open);

    // The lower-case "login" still matches the enumerator Login.
    ser::FromJsonText(R"({"_showUserIdInSettings": false, "_startupConnectionMode": "login"})", settings);
    EXPECT_FALSE(settings.ShowUserIdInSettings());
    EXPECT_EQ(settings.StartupConnectionMode(), StartupConnectionMode::Login);
    // The comparison is on the exact text, so it also fixes the key order and the enum being
    // written as its number.
    EXPECT_EQ(ser::ToJsonText(settings),
              R"({"_showUserIdInSettings":false,"_dependsOnCloudSave":true,"_dependsOnRemoteOffers":false,)"
              R"("_startupConnectionMode":2})");
}

}  // namespace
}  // namespace wf::settings
