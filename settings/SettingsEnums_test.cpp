/*
 * Reads a ResourceType field from JSON and writes it back, checking that a name, an alias and a
 * number reach the expected value and that writing uses the member's main name. Unnamed numbers
 * survive the round trip, while an unknown name throws.
 */
#include "settings/SettingsEnums.h"

#include <gtest/gtest.h>

#include "engine/serialization/Serialization.h"

namespace wf::settings {
namespace {

struct Holder {
    ResourceType _type = ResourceType::None;
    WF_SERIALIZABLE(Holder, WF_FIELD(_type, ser::EnumAsName()))
};

TEST(SettingsEnums, ResourceTypesReadByNameAliasOrNumberAndKeepUnnamedNumbers) {
    struct Case {
        const char* text;
        ResourceType expected;
        const char* written;
    };
    const Case cases[] = {
        {R"({"_type": "Gold"})", ResourceType::Gold, R"({"_type":"Gold"})"},
        {R"({"_type": 7})", ResourceType::Gold, R"({"_type":"Gold"})"},
        {R"({"_type": "gear"})", ResourceType::TradeCoin, R"({"_type":"TradeCoin"})"},
        {R"({"_type": -1})", ResourceType::None, R"({"_type":"None"})"},
        // A kind the game does not name stays its number.
        {R"({"_type": 400})", static_cast<ResourceType>(400), R"({"_type":400})"},
    };
    for (const Case& c : cases) {
        // A new Holder per case keeps an earlier case's value from passing for this one.
        Holder holder;
        ser::FromJsonText(c.text, holder);
        EXPECT_EQ(holder._type, c.expected) << c.text;
        EXPECT_EQ(ser::ToJsonText(holder), c.written) << c.text;
    }
    Holder holder;
    // Unknown text carries no number that could be kept, so reading it fails instead of falling
    // back to None.
    EXPECT_THROW(ser::FromJsonText(R"({"_type": "Unobtainium"})", holder), ser::TypeError);
    EXPECT_EQ(ser::EnumNames<EnemyLevelMode>().Parse("SpecialRaid"), EnemyLevelMode::SpecialRaid);
}

}  // namespace
}  // namespace wf::settings
