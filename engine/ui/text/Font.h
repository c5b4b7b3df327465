#pragma once
// A font asset, known by name. Fonts live for the whole process: `Font::Get` hands out the one font of a
// name, so fonts compare by pointer. Serialized fields hold a font as its name (null for none).
//
// Every font is dynamic: glyphs are placed into its atlas texture when asked for at a size, and read back
// with their metrics and atlas coordinates. Headless, the glyphs are synthetic: every glyph at size S
// advances round(advance x S); a visible glyph's box spans 0 to its advance across and, up and down from
// the baseline, the font's ascent and descent (line height minus ascent) scaled from the font's own size
// to S; white space has an empty box. The atlas packs glyph boxes in rows with a texel of padding; when it
// is full it doubles (up to its largest size) and packs everything again, else it starts over with only
// the glyphs asked for, and in both cases raises `TextureRebuilt` once the request is done, because
// every atlas coordinate read before is then stale. Atlas operations belong to the main thread.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/serialization/Describe.h"

namespace wf {

// One glyph at one size: its advance and box (font units, relative to the pen on the baseline) and the
// atlas coordinates of the box's corners.
struct CharacterInfo {
    char32_t index = 0;
    int size = 0;
    int advance = 0;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    Vector2 uvBottomLeft, uvBottomRight, uvTopRight, uvTopLeft;

    int glyphWidth() const { return maxX - minX; }
    int glyphHeight() const { return maxY - minY; }
};

// What a font's synthetic glyphs are made from.
struct FontMetrics {
    int fontSize = 32;     // the size the line height and ascent are given at
    int lineHeight = 38;   // baseline to baseline
    int ascent = 30;       // baseline to the top of the tallest glyph
    float advance = 0.5f;  // a glyph's advance in font sizes
    int atlasSize = 128;   // the atlas's first width and height in texels
    int maxAtlasSize = 1024;
};

class Font {
public:
    // The font of that name, made on first request with the default metrics; null for an empty name.
    static const Font* Get(std::string_view name);
    // Gives the font of that name these metrics (made when there is none) and empties its atlas.
    static const Font* Declare(std::string_view name, const FontMetrics& metrics);
    // Raised with the font after its atlas was rebuilt.
    static Event<const Font*>& TextureRebuilt();

    const std::string& Name() const { return _name; }
    const FontMetrics& Metrics() const { return _metrics; }
    int FontSize() const { return _metrics.fontSize; }
    int LineHeight() const { return _metrics.lineHeight; }
    int Ascent() const { return _metrics.ascent; }
    bool Dynamic() const { return true; }

    // Places every character of the UTF-8 text at that size into the atlas.
    void RequestCharactersInTexture(std::string_view text, int size) const;
    // The glyph at that size; false (and an empty record) when it is not in the atlas.
    bool GetCharacterInfo(char32_t character, CharacterInfo& info, int size) const;
    bool HasCharacter(char32_t character, int size) const;

    // The font's own material, whose main texture is the atlas.
    const std::shared_ptr<Material>& GetMaterial() const;
    const std::shared_ptr<Texture2D>& AtlasTexture() const;
    // How many times the atlas was rebuilt.
    int RebuildCount() const { return _rebuilds; }

    explicit Font(std::string name);
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

private:
    using Key = std::pair<char32_t, int>;
    CharacterInfo MakeGlyph(char32_t character, int size) const;
    // Places the glyph after the ones already packed; false when the atlas has no room.
    bool Place(CharacterInfo& glyph) const;
    void Repack(const std::vector<Key>& keys) const;
    void ResetAtlas(int size) const;

    std::string _name;
    FontMetrics _metrics;
    // The atlas is a cache the font keeps beside its immutable metrics.
    mutable std::shared_ptr<Texture2D> _atlas;
    mutable std::shared_ptr<Material> _material;
    mutable std::map<Key, CharacterInfo> _glyphs;
    mutable std::vector<Key> _order;  // packing order
    mutable int _cursorX = 0, _cursorY = 0, _rowHeight = 0;
    mutable int _rebuilds = 0;
};

}  // namespace wf

namespace wf::ser {

template <>
struct Serializer<const wf::Font*> {
    static std::string Label() { return "Font"; }
    static bool IsNull(const wf::Font* value) { return value == nullptr; }
    static void Write(Writer& writer, const wf::Font* value) {
        if (value)
            writer.String(value->Name());
        else
            writer.Null();
    }
    static void Read(const Reader& reader, const wf::Font*& value) {
        value = reader.IsNull() ? nullptr : wf::Font::Get(reader.GetString());
    }
};

}  // namespace wf::ser
