/*
 * Exercises Font's synthetic glyphs, its atlas and the UTF-8 decoder, with no font file involved.
 * Each font test declares its own font under its own name, requests characters at size 20 and
 * reads back boxes, atlas corners and atlas width. The atlas test is one sequence: every request
 * builds on the glyphs and the rebuild count left by the one before, so its steps can't be
 * reordered.
 */
#include "engine/ui/text/Font.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Utf8.h"

namespace wf {
namespace {

// Only the atlas limits vary between tests; the expected numbers below rest on the other defaults,
// so changing those in FontMetrics breaks them.
FontMetrics Metrics(int atlasSize = 128, int maxAtlasSize = 1024) {
    FontMetrics m;  // own size 32, line height 38, ascent 30, advance half the size
    m.atlasSize = atlasSize;
    m.maxAtlasSize = maxAtlasSize;
    return m;
}

TEST(FontTest, GlyphsAreSyntheticAndReadBackOnlyOnceRequested) {
    const Font* font = Font::Declare("Tests/Glyphs", Metrics());
    CharacterInfo info;
    // A lookup doesn't create a glyph, so it fails until the request below.
    EXPECT_FALSE(font->GetCharacterInfo(U'a', info, 20));
    font->RequestCharactersInTexture("a b", 20);
    ASSERT_TRUE(font->GetCharacterInfo(U'a', info, 20));
    EXPECT_EQ(info.advance, 10);
    EXPECT_EQ(info.minX, 0);
    EXPECT_EQ(info.maxX, 10);
    // 30 x 20 / 32 = 18.75, which rounds to 19.
    EXPECT_EQ(info.maxY, 19);  // ascent 30 at 20 of 32, rounded
    // The descent is line height less ascent, 38 - 30 = 8, and 8 x 20 / 32 = 5, negative because
    // it lies below the baseline.
    EXPECT_EQ(info.minY, -5);  // descent 8 at 20 of 32
    EXPECT_FALSE(font->HasCharacter(U'a', 21)) << "glyphs are per size";

    ASSERT_TRUE(font->GetCharacterInfo(U' ', info, 20));
    EXPECT_EQ(info.advance, 10);
    EXPECT_EQ(info.glyphWidth(), 0) << "white space has no box";

    // The box's atlas corners: inside the atlas, a glyph's texels wide, upright.
    font->GetCharacterInfo(U'b', info, 20);
    const auto& atlas = font->AtlasTexture();
    EXPECT_EQ(font->GetMaterial()->MainTexture(), atlas);
    EXPECT_NEAR((info.uvTopRight.x - info.uvTopLeft.x) * float(atlas->Width()), 10, 1e-3f);
    // The box is 19 + 5 = 24 texels high; the top has the larger v, so a flipped glyph would give
    // a negative difference.
    EXPECT_NEAR((info.uvTopLeft.y - info.uvBottomLeft.y) * float(atlas->Height()), 24, 1e-3f);
    EXPECT_GT(info.uvBottomLeft.x, 0);
    EXPECT_LE(info.uvTopRight.x, 1);
}

TEST(FontTest, AFullAtlasGrowsOrStartsOverAndSaysSo) {
    const Font* font = Font::Declare("Tests/Atlas", Metrics(32, 64));
    int rebuilt = 0;
    // The event is shared by all fonts, so the handler counts only this one's notices.
    auto connection = Font::TextureRebuilt().Connect([&](const Font* f) {
        if (f == font) ++rebuilt;
    });
    font->RequestCharactersInTexture("ab", 20);  // two 12 x 26 cells fit 32 x 32
    EXPECT_EQ(rebuilt, 0);
    EXPECT_EQ(font->AtlasTexture()->Width(), 32);

    // Four more cells don't fit beside the first two, so the atlas doubles to its limit of 64; the
    // earlier a and b must survive the growth.
    font->RequestCharactersInTexture("cdef", 20);
    EXPECT_EQ(rebuilt, 1) << "one notice per request";
    EXPECT_EQ(font->AtlasTexture()->Width(), 64);
    for (char32_t c : std::u32string(U"abcdef")) EXPECT_TRUE(font->HasCharacter(c, 20));

    // 64 x 64 holds 10 cells; a request beyond that keeps only its own glyphs.
    font->RequestCharactersInTexture("ghijklm", 20);
    // Five 12-wide cells in each of two 26-high rows make 10. Six old and seven new glyphs need
    // 13, and the atlas can't grow again, so it starts over with the seven.
    EXPECT_EQ(rebuilt, 2);
    EXPECT_EQ(font->AtlasTexture()->Width(), 64);
    EXPECT_FALSE(font->HasCharacter(U'a', 20)) << "evicted";
    for (char32_t c : std::u32string(U"ghijklm")) EXPECT_TRUE(font->HasCharacter(c, 20));

    font->RequestCharactersInTexture("ghij", 20);
    EXPECT_EQ(rebuilt, 2) << "nothing new: no rebuild";
}

TEST(FontTest, DecodingUtf8GivesCodePointsAndReplacesBrokenBytes) {
    // One, two, three and four byte sequences in turn.
    EXPECT_EQ(utf8::Decode("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"),
              (std::u32string{U'a', 0xE9, 0x20AC, 0x1F600}));
    // A lead byte cut off by the end of the text gives one replacement character; so does the
    // stray continuation byte below, and the y after it survives.
    EXPECT_EQ(utf8::Decode("x\xC3"), (std::u32string{U'x', 0xFFFD}));
    EXPECT_EQ(utf8::Decode("\x80y"), (std::u32string{0xFFFD, U'y'}));
}

}  // namespace
}  // namespace wf
