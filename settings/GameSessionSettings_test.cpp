/*
 * Checks how the session settings answer after being filled from JSON text, from lookups among
 * duplicate or absent entries to an unrecognised type name.
 */
#include "settings/GameSessionSettings.h"

#include <gtest/gtest.h>

#include "engine/serialization/Serialization.h"

namespace wf::settings {
namespace {

TEST(GameSessionSettings, LookupsTakeTheFirstEntryOfTheTypeAndDefaultWithoutOne) {
    GameSessionSettings settings;
    // The second entry gives its type as the number 9, which is TryShowVipScreen, and leaves out
    // _beforeGameplayStarts, so false is expected from the member's default. FocusCameraMission
    // appears twice, and 90 rather than 5 shows that the first entry wins.
    ser::FromJsonText(R"({"_gameSessionActionSettings": [
                            {"_type": "FocusCameraMission", "_priority": 90, "_beforeGameplayStarts": true},
                            {"_type": 9, "_priority": 50},
                            {"_type": "FocusCameraMission", "_priority": 5, "_beforeGameplayStarts": false},
                            {"_type": "ShowRemoteOfferScreen", "_priority": -3, "_beforeGameplayStarts": true}]})",
                      settings);
    using enum GameSessionActionType;
    struct Case {
        GameSessionActionType type;
        int priority;
        bool beforeGameplay;
    };
    const Case cases[] = {
        {FocusCameraMission, 90, true},       {TryShowVipScreen, 50, false},
        {ShowRemoteOfferScreen, -3, true},    {ShowBundleOffer, 0, false},  // no entry
        {ShowGameUpdateInfoScreen, 0, false},  // no entry, and the enum's zero value
    };
    for (const Case& c : cases) {
        // The type number is streamed into the message because the loop shares one assertion
        // between the cases.
        EXPECT_EQ(settings.GetGameSessionActionPriority(c.type), c.priority) << static_cast<int>(c.type);
        EXPECT_EQ(settings.IsGameSessionActionBeforeGameplayStarts(c.type), c.beforeGameplay)
            << static_cast<int>(c.type);
    }
}

TEST(GameSessionSettings, EmptyListAnswersDefaultsAndSchedulerSwitchReads) {
    GameSessionSettings settings;
    // The switch starts as true, so the later false can only have come from the JSON.
    EXPECT_TRUE(settings.GameSessionSheluderEnabled());
    ser::FromJsonText(R"({"_gameSessionSheluderEnabled": false, "_gameSessionActionSettings": []})",
                      settings);
    EXPECT_FALSE(settings.GameSessionSheluderEnabled());
    EXPECT_EQ(settings.GetGameSessionActionPriority(GameSessionActionType::GameEventStart), 0);
    EXPECT_FALSE(settings.IsGameSessionActionBeforeGameplayStarts(GameSessionActionType::GameEventStart));
}

TEST(GameSessionSettings, UnknownActionNameIsATypeError) {
    GameSessionSettings settings;
    // Names are matched against the enum list, so an unlisted one throws instead of becoming the
    // zero value.
    EXPECT_THROW(ser::FromJsonText(R"({"_gameSessionActionSettings": [{"_type": "DanceParty"}]})", settings),
                 ser::TypeError);
}

}  // namespace
}  // namespace wf::settings
