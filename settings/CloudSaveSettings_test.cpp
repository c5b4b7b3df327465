/*
 * Checks how cloud-save settings come out of JSON and how a trigger is matched against the stored
 * flags. The helper builds settings from one JSON value, and the trigger tests then ask the
 * accessors about the result. The last test pins the defaults first and then reads a partial
 * object over them.
 */
#include "settings/CloudSaveSettings.h"

#include <gtest/gtest.h>

#include "engine/serialization/Serialization.h"

namespace wf::settings {
namespace {

// The argument is pasted in as raw JSON, so a number goes in bare while a name needs its own
// quotes.
CloudSaveSettings WithTriggers(const std::string& triggersJson) {
    CloudSaveSettings settings;
    ser::FromJsonText(R"({"_triggers": )" + triggersJson + "}", settings);
    return settings;
}

TEST(CloudSaveSettings, IsTriggerEnabledWhenTheTriggerSharesAFlag) {
    using enum CloudSaveTriggers;
    struct Case {
        std::string triggers;
        CloudSaveTriggers asked;
        bool expected;
    };
    // 17 is 16 + 1, Timer with PurchaseIap, and 12 is 8 + 4, the two level triggers. Asking for
    // None is false even with flags set, since the AND with 0 leaves nothing; asking for two flags
    // is true when just one is set.
    const Case cases[] = {
        {"17", PurchaseIap, true},
        {"17", Timer, true},
        {"17", IncreaseUserLevel, false},
        {"17", IncreaseIslandLevel, false},
        {"0", PurchaseIap, false},
        {"0", Timer, false},
        {"0", None, false},
        {"17", None, false},
        {"12", IncreaseUserLevel, true},
        {"12", PurchaseIap | IncreaseIslandLevel, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WithTriggers(c.triggers).IsTriggerEnabled(c.asked), c.expected)
            << c.triggers << " asked " << static_cast<int>(c.asked);
    }
}

TEST(CloudSaveSettings, TriggersAreReadByNumberNameOrFlagList) {
    using enum CloudSaveTriggers;
    EXPECT_EQ(WithTriggers("16").Triggers(), Timer);
    EXPECT_EQ(WithTriggers(R"("Timer")").Triggers(), Timer);
    EXPECT_EQ(WithTriggers(R"("purchaseiap")").Triggers(), PurchaseIap);
    EXPECT_EQ(WithTriggers(R"("PurchaseIap, Timer")").Triggers(), PurchaseIap | Timer);
    EXPECT_EQ(WithTriggers(R"("None")").Triggers(), None);

    CloudSaveSettings settings = WithTriggers("17");
    // The converter collects flags in a local and assigns them after the last name, so
    // PurchaseIap, parsed before the throw, does not reach the settings.
    EXPECT_THROW(ser::FromJsonText(R"({"_triggers": "PurchaseIap, Sometimes"})", settings), ser::TypeError);
    EXPECT_EQ(settings.Triggers(), PurchaseIap | Timer);  // a bad value changes nothing
}

TEST(CloudSaveSettings, DefaultsAndKeys) {
    CloudSaveSettings settings;
    EXPECT_FALSE(settings.IsEnabled());
    EXPECT_TRUE(settings.CompressionEnabled());
    EXPECT_FALSE(settings.ShowLoginAfterFirstIAP());
    EXPECT_FLOAT_EQ(settings.FirstIAPLoginPopupDelay(), 7.0f);
    EXPECT_EQ(settings.Triggers(), CloudSaveTriggers::None);
    EXPECT_EQ(settings.Timer(), 15);
    EXPECT_EQ(settings.PurchaseIapDelaySeconds(), 10);
    EXPECT_EQ(settings.AutoLoginAfterLevel(), 10);
    EXPECT_EQ(settings.IslandLevelStep(), 3);
    EXPECT_EQ(settings.UserLevelStep(), 1);

    // isEnabled follows _isEnabled with the opposite value, so accepting it would turn the flag
    // off. Keys left out, such as _compressionEnabled, keep their value.
    ser::FromJsonText(R"({"_isEnabled": true, "_firstIAPLoginPopupDelay": 2.5, "_syncDeltaSeconds": 30,
                          "_autoLoginAfterLevel": -1, "isEnabled": false, "_timer": 5})",
                      settings);
    EXPECT_TRUE(settings.IsEnabled());  // a key without its underscore is no key
    EXPECT_FLOAT_EQ(settings.FirstIAPLoginPopupDelay(), 2.5f);
    EXPECT_EQ(settings.SyncDeltaSeconds(), 30);
    EXPECT_EQ(settings.AutoLoginAfterLevel(), -1);
    EXPECT_EQ(settings.Timer(), 5);
    EXPECT_TRUE(settings.CompressionEnabled());
}

}  // namespace
}  // namespace wf::settings
