#include "app/lark/ColorExtensions.h"

#include <gtest/gtest.h>

namespace wf::lark {
namespace {

TEST(LarkColorExtensions, HexTexts) {
    struct Case {
        Color colour;
        const char* hex;
    };
    const Case cases[] = {
        {{1, 0.5f, 0, 1}, "#FF8000FF"},  // 127.5 rounds to the even 128
        {{0, 0, 0, 0}, "#00000000"},
        {{2, -1, 0.2f, 0.5f}, "#FF003380"},  // clamped; 51 and 127.5 -> 128
    };
    for (const Case& c : cases) EXPECT_EQ(ToHex(c.colour), c.hex) << c.colour.ToString();
    EXPECT_EQ(ToHex(Color32(0xAB, 0x01, 0xFF, 0x10)), "#AB01FF10");
}

TEST(LarkColorExtensions, PackingIsAarrggbb) {
    const Color32 c(0x12, 0x34, 0x56, 0x78);
    EXPECT_EQ(ToUInt(c), 0x78123456u);
    EXPECT_EQ(ToColor32(0x78123456u), c);
    EXPECT_EQ(ToColor32(ToUInt(Color32(1, 2, 3, 4))), Color32(1, 2, 3, 4));
}

TEST(LarkColorExtensions, SetAndShift) {
    const Color c(0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_FLOAT_EQ(SetR(c, 1).r, 1.0f);
    EXPECT_FLOAT_EQ(SetG(c, 1).g, 1.0f);
    EXPECT_FLOAT_EQ(SetB(c, 1).b, 1.0f);
    const Color transparent = SetA(c, 0);
    EXPECT_FLOAT_EQ(transparent.a, 0.0f);
    EXPECT_FLOAT_EQ(transparent.r, 0.1f);
    const Color fresh = Set(c, 0.9f, 0.8f, 0.7f, 0.6f);
    EXPECT_FLOAT_EQ(fresh.r, 0.9f);
    EXPECT_FLOAT_EQ(fresh.a, 0.6f);

    const Color shifted = Shift(Color(0.9f, 0.5f, 0.0f, 0.3f), 0.2f);
    EXPECT_FLOAT_EQ(shifted.r, 1.0f);
    EXPECT_FLOAT_EQ(shifted.g, 0.7f);
    EXPECT_FLOAT_EQ(shifted.b, 0.2f);
    EXPECT_FLOAT_EQ(shifted.a, 0.3f);
    const Color darker = Shift(Color(0.1f, 0.5f, 1.0f, 1.0f), -0.3f);
    EXPECT_FLOAT_EQ(darker.r, 0.0f);
    EXPECT_FLOAT_EQ(darker.g, 0.2f);

    const Color32 b(250, 10, 0, 7);
    EXPECT_EQ(SetR(b, 1), Color32(1, 10, 0, 7));
    EXPECT_EQ(SetG(b, 1), Color32(250, 1, 0, 7));
    EXPECT_EQ(SetB(b, 1), Color32(250, 10, 1, 7));
    EXPECT_EQ(SetA(b, 1), Color32(250, 10, 0, 1));
    EXPECT_EQ(Set(b, 1, 2, 3, 4), Color32(1, 2, 3, 4));
    EXPECT_EQ(Shift(b, 10), Color32(255, 20, 10, 7));
}

TEST(LarkColorExtensions, HslMeasures) {
    struct Case {
        Color colour;
        float brightness, saturation;
        int hue;
    };
    const Case cases[] = {
        {{1, 0, 0}, 0.5f, 1.0f, 0},
        {{0, 1, 0}, 0.5f, 1.0f, 120},
        {{0, 0, 1}, 0.5f, 1.0f, 240},
        {{1, 0, 1}, 0.5f, 1.0f, 300},
        {{0.5f, 0.5f, 0.5f}, 0.5f, 0.0f, 0},
        {{1, 1, 1}, 1.0f, 0.0f, 0},
        {{0.2f, 0.4f, 0.6f}, 0.4f, 0.5f, 210},
        {{0.8f, 0.6f, 0.4f}, 0.6f, 0.5f, 30},
        {{1, 0, 0.25f}, 0.5f, 1.0f, 345},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(GetBrightness(c.colour), c.brightness) << c.colour.ToString();
        EXPECT_NEAR(GetSaturation(c.colour), c.saturation, 1e-6f) << c.colour.ToString();
        EXPECT_EQ(GetHue(c.colour), c.hue) << c.colour.ToString();
    }
    // Hues just below 360 round up to 360 rather than wrapping to 0.
    EXPECT_EQ(GetHue(Color(1, 0, 0.004f)), 360);
    EXPECT_FLOAT_EQ(GetLight(Color(1, 1, 1)), 1.0f);
    EXPECT_FLOAT_EQ(GetLight(Color(0, 1, 0)), 0.7f);
}

TEST(LarkColorExtensions, ByteColourMeasuresSeeComponentsAsFractions) {
    const Color32 c(51, 102, 153, 255);  // 0.2, 0.4, 0.6
    EXPECT_FLOAT_EQ(GetBrightness(c), 0.4f);
    EXPECT_NEAR(GetSaturation(c), 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(GetHue(c), 210.0f);
    EXPECT_FLOAT_EQ(GetLight(Color32(0, 0, 255, 0)), 0.1f);
}

}  // namespace
}  // namespace wf::lark
