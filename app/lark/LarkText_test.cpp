/*
 * Builds labels in an engine fixture, sets them up through their setters, runs frames so that the
 * component's update does its work, and then reads back the mesh, the material or the font's
 * atlas. The wrapping and line-limit tests ask for the wrapped text directly and need no frame.
 * Expected numbers follow from the test font: at size 20 a four-character line is 40 units wide.
 * Tests that grow or fill an atlas declare a font under another name, so they leave the default
 * one alone.
 */
#include "app/lark/LarkText.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/testing/EngineFixture.h"

namespace wf::lark {
namespace {

// Every glyph of the test font advances half its size; at size 20 that is 10 units, spaces included.
const Font* TestFont(const char* name = "Tests/LarkText", int atlasSize = 256, int maxAtlasSize = 1024) {
    FontMetrics metrics;  // own size 32, line height 38 (one size per line), ascent 30
    // The atlas starts at the first size and may grow up to the second; equal values give an atlas
    // that cannot grow and has to start over when full.
    metrics.atlasSize = atlasSize;
    metrics.maxAtlasSize = maxAtlasSize;
    return Font::Declare(name, metrics);
}

class LarkTextTest : public testing::EngineTest {
protected:
    // A new label has both dirty flags set, so the first frame after this builds its material and
    // its mesh. The default font is declared again at each call that names none.
    LarkText* MakeText(const std::string& text, int fontSize = 20, const Font* font = TestFont()) {
        auto* label = GameObject::Create("Label")->AddComponent<LarkText>();
        label->SetFont(font);
        label->SetFontSize(fontSize);
        label->SetText(text);
        return label;
    }
    static std::vector<std::string> Lines(const LarkTextInfo& info) {
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < info.String.size(); ++i) lines.push_back(info.Line(i));
        return lines;
    }
};

// A line exactly as wide as the limit still fits: "ab cd" is 5 x 10 = 50. The space at a break
// belongs to neither line, so it is in no width. With the digit flag true, "1 000" counts as one
// word, so the break falls after "a"; with false the last space that fits is the one inside the
// number, which gives "a 1" and "000".
TEST_F(LarkTextTest, WrapsAtSpacesBreaksLongWordsAndKeepsDigitGroups) {
    struct Case {
        const char* name;
        std::string text;
        int maxWidth;
        bool breakDigits;
        std::vector<std::string> lines;
        std::vector<float> widths;
    };
    const Case cases[] = {
        {"no width: line feeds only", "ab cd\nef", 0, true, {"ab cd", "ef"}, {50, 20}},
        {"a trailing line feed ends with an empty line", "ab\n", 0, true, {"ab", ""}, {20, 0}},
        {"words wrap at the last space that fits", "ab cd ef", 50, true, {"ab cd", "ef"}, {50, 20}},
        {"a long word breaks at the last glyph that fits",
         "abcdefg",
         30,
         true,
         {"abc", "def", "g"},
         {30, 30, 10}},
        {"a digit group moves whole", "a 1 000", 50, true, {"a", "1 000"}, {10, 50}},
        {"digits break like words when asked", "a 1 000", 50, false, {"a 1", "000"}, {30, 30}},
        {"a glyph wider than the line follows an empty line", "ab", 5, true, {"", "a", "b"}, {0, 10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LarkText* label = MakeText(c.text);
        label->SetMaxWidth(c.maxWidth);
        label->SetBreakDigits(c.breakDigits);
        auto info = label->GetWrappedText();
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(Lines(*info), c.lines);
        EXPECT_EQ(info->Length, c.widths);
    }
}

TEST_F(LarkTextTest, NothingToDrawGivesAnEmptyMeshAndZeroSize) {
    // This label is drawn first so that the end of the test can show an existing mesh being
    // emptied.
    LarkText* label = MakeText("Hello");
    Frames(1);
    ASSERT_TRUE(label->GetMesh());
    EXPECT_GT(label->GetMesh()->VertexCount(), 0);
    struct Case {
        const char* name;
        std::string text;
        int maxWidth, maxHeight;
        bool font;
    };
    for (const Case& c :
         {Case{"negative width", "Hello", -1, 0, true}, Case{"negative height", "Hello", 0, -1, true},
          Case{"empty text", "", 0, 0, true}, Case{"no font", "Hello", 0, 0, false}}) {
        SCOPED_TRACE(c.name);
        LarkText* other = MakeText(c.text);
        other->SetMaxWidth(c.maxWidth);
        other->SetMaxHeight(c.maxHeight);
        if (!c.font) other->SetFont(nullptr);
        EXPECT_FALSE(other->GetWrappedText().has_value());
        // These labels have had no frame yet, so the size is measured here from a fresh wrap,
        // which yields no lines.
        EXPECT_EQ(other->Size(), (Vector2{0, 0}));
    }
    label->SetMaxWidth(-1);
    Frames(1);
    EXPECT_EQ(label->GetMesh()->VertexCount(), 0) << "cleared";
    EXPECT_EQ(label->Size(), (Vector2{0, 0}));
}

TEST_F(LarkTextTest, MaxHeightLimitsTheLineCount) {
    LarkText* label = MakeText("a\nb\nc\nd\ne", 30);
    // The limits below are worked out from this step, so the test stops here if it differs.
    ASSERT_EQ(label->LineStep(), 30);
    label->SetMaxHeight(65);  // 65 / 30 = 2 lines, plus the one that goes over
    EXPECT_EQ(label->MaxLineCount(), 2);
    EXPECT_EQ(Lines(*label->GetWrappedText()), (std::vector<std::string>{"a", "b", "c"}));
    label->SetMaxHeight(0);
    EXPECT_EQ(label->GetWrappedText()->String.size(), 5u) << "no limit";
    // The vertical spacing is added to the line step: 30 + 5 = 35.
    label->SetSpacingY(5);
    EXPECT_EQ(label->LineStep(), 35);
}

// The mesh is a row of blocks, each with one quad slot per character: the shadow, the eight
// outline copies, then the main text. Slot `block * total + glyph` owns four vertices and six
// indices. With both effects "ab c" has 10 x 4 = 40 slots, so 160 vertices and 240 indices.
TEST_F(LarkTextTest, OutlineAndShadowAddQuadsInDrawingOrder) {
    using E = LarkText::TextEffect;
    struct Case {
        E effect;
        int blocks;
    };
    // "ab c": four characters, three drawn; the space's slots stay empty in every block.
    for (const Case& c :
         {Case{E::None, 1}, Case{E::Outline, 9}, Case{E::Shadow, 2}, Case{E::Outline | E::Shadow, 10}}) {
        SCOPED_TRACE(int(c.effect));
        LarkText* label = MakeText("ab c");
        label->SetEffect(c.effect);
        Frames(1);
        const Mesh& mesh = *label->GetMesh();
        ASSERT_EQ(mesh.VertexCount(), 4 * c.blocks * 4);
        EXPECT_EQ(mesh.Triangles().size(), std::size_t(6 * c.blocks * 4));
        int drawn = 0;
        // An unused slot keeps zero indices. The second index of each quad is tested because the
        // first can be 0 in a drawn quad too: the mesh's very first one may start at vertex 0.
        for (int q = 0; q < c.blocks * 4; ++q)
            if (mesh.Triangles()[std::size_t(q * 6 + 1)] != 0) ++drawn;
        EXPECT_EQ(drawn, 3 * c.blocks) << "one quad per visible glyph per block";
    }

    LarkText* label = MakeText("ab c");
    label->SetEffect(E::Outline | E::Shadow);
    label->SetOutlineSize(2);
    label->SetOutlineColor(Color::red);
    label->SetShadowColor(Color(0, 0, 0, 0.3f));
    label->SetColor(Color(0, 1, 0, 1));
    Frames(1);
    const Mesh& mesh = *label->GetMesh();
    const int total = 4;
    auto vertex = [&](int block, int glyph) {
        return mesh.Vertices()[std::size_t((block * total + glyph) * 4)];
    };
    auto color = [&](int block, int glyph) {
        return mesh.Colors32()[std::size_t((block * total + glyph) * 4)];
    };
    // The main 'a': the line is 40 wide and centred, the block centred on the first line's ascent.
    const float ascent = 30.0f / 32.0f * 20.0f;
    // Block 9 is the main text, after the shadow (0) and the outline copies (1 to 8). Half of the
    // 40-unit line puts the pen at -20, and the half unit of padding moves the corner to -20.5.
    const Vector3 main = vertex(9, 0);
    EXPECT_NEAR(main.x, -20.5f, 1e-4f);
    EXPECT_NEAR(main.y, -ascent / 2 + 19 + 0.5f, 1e-4f);
    EXPECT_EQ(main.z, 0);
    EXPECT_EQ(color(9, 0), Color32(Color(0, 1, 0, 1)));
    // Shadow first, pushed back twice as far, offset (3, -3).
    EXPECT_NEAR(vertex(0, 0).x, main.x + 3, 1e-4f);
    EXPECT_NEAR(vertex(0, 0).y, main.y - 3, 1e-4f);
    // The depth shift is 0.1 by default, so the shadow lies at 0.2, the outline at 0.1 and the
    // main text at 0.
    EXPECT_NEAR(vertex(0, 0).z, 0.2f, 1e-6f);
    EXPECT_EQ(color(0, 0), Color32(Color(0, 0, 0, 0.3f)));
    // The eight outline copies in their order.
    const Vector2 offsets[8] = {{2, 0}, {0, 2}, {-2, 0}, {0, -2}, {2, 2}, {2, -2}, {-2, 2}, {-2, -2}};
    for (int k = 0; k < 8; ++k) {
        EXPECT_NEAR(vertex(1 + k, 0).x, main.x + offsets[k].x, 1e-4f) << k;
        EXPECT_NEAR(vertex(1 + k, 0).y, main.y + offsets[k].y, 1e-4f) << k;
        EXPECT_NEAR(vertex(1 + k, 0).z, 0.1f, 1e-6f);
        EXPECT_EQ(color(1 + k, 0), Color32(Color::red));
    }
    // The third drawn glyph ('c') sits after the space: its pen is 30 units on.
    EXPECT_NEAR(vertex(9, 2).x, main.x + 30, 1e-4f);
    // Drawn glyphs are packed without a gap: "c" took slot 2, so the slot spared by the space is
    // the last one, 3.
    EXPECT_EQ(mesh.Triangles()[std::size_t((9 * total + 3) * 6 + 1)], 0)
        << "the last slot of a block stays empty";

    // UVs: the glyph's atlas box grown by half a texel.
    CharacterInfo glyph;
    ASSERT_TRUE(label->GetFont()->GetCharacterInfo(U'a', glyph, 20));
    const float du = 0.5f / float(label->GetFont()->AtlasTexture()->Width());
    const Vector4 uv = mesh.UVs(0)[std::size_t((9 * total) * 4)];
    EXPECT_NEAR(uv.x, glyph.uvTopLeft.x + du, 1e-6f);
    EXPECT_NEAR(uv.y, glyph.uvTopLeft.y + du, 1e-6f);

    // The width counts the space, 4 x 10 = 40. With a single line the first ascent reaches down to
    // the last baseline, so the height is the ascent alone, 18.75.
    EXPECT_EQ(label->Size(), (Vector2{40, ascent}));
}

// The mesh's version number tells whether it was rebuilt: it must hold while alpha goes from 1 to
// 0.5, 0.25 and back to 1, and rise once the red, green or blue changes.
TEST_F(LarkTextTest, AlphaGoesThroughThePrivateMaterialAndNeverRebuildsTheMesh) {
    LarkText* label = MakeText("Gold");
    LarkText* other = MakeText("Wood");
    Frames(1);
    const auto shared = label->GetRenderer()->SharedMaterial();
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->Name(), "Tests/LarkText");
    EXPECT_EQ(shared->ShaderName(), "LarkText/Alpha");
    EXPECT_EQ(other->GetRenderer()->SharedMaterial(), shared) << "opaque texts of one atlas share";
    EXPECT_EQ(shared->MainTexture(), label->GetFont()->AtlasTexture());

    const int version = label->GetMesh()->Version();
    // Only the alpha differs from the default white, so the mesh flag must stay clear.
    label->SetColor(Color(1, 1, 1, 0.5f));
    EXPECT_EQ(label->DirtyState(), LarkText::DirtyFlags::Material);
    Frames(1);
    EXPECT_EQ(label->GetMesh()->Version(), version) << "no mesh rebuild for alpha";
    auto own = label->GetRenderer()->SharedMaterial();
    ASSERT_TRUE(own);
    EXPECT_NE(own, shared);
    EXPECT_TRUE(own->Name().empty());
    EXPECT_FLOAT_EQ(own->GetFloat(LarkText::AlphaColor()), 0.5f);
    EXPECT_EQ(shared->GetFloat(LarkText::AlphaColor()), 0.0f) << "the shared material is untouched";

    label->SetColor(Color(1, 1, 1, 0.25f));
    Frames(1);
    EXPECT_EQ(label->GetRenderer()->SharedMaterial(), own) << "the private material is reused";
    EXPECT_FLOAT_EQ(own->GetFloat(LarkText::AlphaColor()), 0.25f);

    // The weak pointer watches the private material without owning it. The local pointer has to be
    // released first, or it would keep the material alive and the check below could not pass.
    std::weak_ptr<Material> dropped = own;
    own.reset();
    label->SetColor(Color(1, 1, 1, 1));
    Frames(1);
    EXPECT_EQ(label->GetRenderer()->SharedMaterial(), shared);
    EXPECT_TRUE(dropped.expired()) << "the private material is destroyed";
    EXPECT_EQ(label->GetMesh()->Version(), version);

    label->SetColor(Color(1, 0, 0, 1));
    Frames(1);
    EXPECT_GT(label->GetMesh()->Version(), version) << "a colour change rebuilds the mesh";
}

TEST_F(LarkTextTest, EffectSettingsMarkTheMeshOnlyWhileTheirEffectIsOn) {
    LarkText* label = MakeText("Hi");
    Frames(1);
    // No effect is on, so both values are stored without a mark. The outline size set here is the
    // one that the later call repeats.
    label->SetOutlineSize(3);
    label->SetShadowOffset({1, 1});
    EXPECT_FALSE(label->Dirty());
    label->SetEffect(LarkText::TextEffect::Outline);
    Frames(1);
    label->SetOutlineSize(3);
    EXPECT_FALSE(label->Dirty()) << "the same value";
    label->SetOutlineColor(Color::blue);
    EXPECT_EQ(label->DirtyState(), LarkText::DirtyFlags::Mesh);
    label->SetShadowColor(Color::blue);
    label->SetFontSize(30);
    EXPECT_EQ(label->DirtyState(), LarkText::DirtyFlags::Mesh);
}

TEST_F(LarkTextTest, ARebuiltAtlasRebuildsTheTextAtOnce) {
    const Font* font = TestFont("Tests/LarkTextSmallAtlas", 32, 256);
    LarkText* label = MakeText("ab", 20, font);
    Frames(1);
    const int version = label->GetMesh()->Version();
    CharacterInfo before;
    font->GetCharacterInfo(U'a', before, 20);
    // No frame runs between this request and the checks, so the new mesh version can come only
    // from the font's rebuild event, handled inside this call.
    font->RequestCharactersInTexture("cdefgh", 20);  // another text's glyphs grow the atlas
    EXPECT_GT(label->GetMesh()->Version(), version);
    EXPECT_FALSE(label->Dirty());
    CharacterInfo after;
    font->GetCharacterInfo(U'a', after, 20);
    EXPECT_NE(after.uvTopRight.x, before.uvTopRight.x) << "the glyph moved in the bigger atlas";
    // The width is read after the growth, since half a texel is a smaller fraction of a bigger
    // atlas.
    const float du = 0.5f / float(font->AtlasTexture()->Width());
    const auto& uvs = label->GetMesh()->UVs(0);
    EXPECT_NEAR(uvs[1].x, after.uvTopRight.x + du, 1e-6f) << "the mesh reads the new coordinates";
}

TEST_F(LarkTextTest, TheGlyphsAreAskedForAgainWhenTheAtlasDroppedThemOrTheTextOrSizeChanged) {
    // Room for two glyphs at size 20 and no more: a request that does not fit starts the atlas over.
    const Font* font = TestFont("Tests/LarkTextFullAtlas", 32, 32);
    LarkText* label = MakeText("ab", 20, font);
    // Without a width the text draws nothing, so only the frame's own request asks for its glyphs.
    label->SetMaxWidth(-1);
    // After two frames the label has settled and may skip its request, so the loss of its glyphs
    // has to be noticed from the font's rebuild count.
    Frames(2);
    CharacterInfo glyph;
    ASSERT_TRUE(font->GetCharacterInfo(U'a', glyph, 20));
    font->RequestCharactersInTexture("cd", 20);
    ASSERT_FALSE(font->GetCharacterInfo(U'a', glyph, 20)) << "another text's glyphs took the atlas";
    Frames(1);
    EXPECT_TRUE(font->GetCharacterInfo(U'a', glyph, 20)) << "the label's glyphs are back";
    EXPECT_TRUE(font->GetCharacterInfo(U'b', glyph, 20));

    label->SetText("xy");
    Frames(1);
    EXPECT_TRUE(font->GetCharacterInfo(U'x', glyph, 20));
    // Glyphs are looked up by size as well as by character, so the same text at size 10 needs a
    // request of its own.
    label->SetFontSize(10);
    Frames(1);
    EXPECT_TRUE(font->GetCharacterInfo(U'x', glyph, 10));
}

TEST_F(LarkTextTest, SceneDocumentsSetTheFields) {
    // The document refers to the font by name, so it has to be declared before the sign is
    // instantiated.
    TestFont();
    auto root = nlohmann::json::parse(R"({"name": "Sign", "components": [{"type": "LarkText", "fields": {
        "_text": "Harbour", "_font": "Tests/LarkText", "_fontSize": 20, "_horizontal": 1, "_effect": 2}}]})");
    GameObject* sign = Instantiate(Template("Sign", root));
    auto* label = sign->GetComponent<LarkText>();
    ASSERT_NE(label, nullptr);
    EXPECT_NE(sign->GetComponent<MeshFilter>(), nullptr);
    EXPECT_NE(sign->GetComponent<MeshRenderer>(), nullptr);
    Frames(1);
    // The document's effect 2 is the shadow: two blocks of seven letters, four vertices each, make
    // 56.
    EXPECT_EQ(label->GetMesh()->VertexCount(), 4 * 2 * 7);
    EXPECT_EQ(sign->GetComponent<MeshFilter>()->SharedMesh(), label->GetMesh());
    // Vertex 28 is the first of the main block, after the seven shadow quads. A left-aligned line
    // starts at 0, less the half unit of padding.
    EXPECT_NEAR(label->GetMesh()->Vertices()[4 * 7].x, -0.5f, 1e-4f) << "left aligned";
}

}  // namespace
}  // namespace wf::lark
