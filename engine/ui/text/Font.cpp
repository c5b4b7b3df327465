/*
 * Keeps one Font per name for the process and packs its synthetic glyph boxes into an atlas.
 * RequestCharactersInTexture does the work: MakeGlyph computes a box, Place puts it at the cursor,
 * and when there is no room the atlas grows and Repack lays everything out again. GetCharacterInfo
 * and HasCharacter only look glyphs up, so a request has to come first. The mutex covers the name
 * table alone; glyphs, packing order and cursor change together, without a lock.
 */
#include "engine/ui/text/Font.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>

#include "engine/core/Utf8.h"

namespace wf {
namespace {

constexpr const char* kFontShader = "UI/Default Font";

std::mutex& FontsMutex() {
    static std::mutex mutex;
    return mutex;
}

std::map<std::string, std::unique_ptr<Font>, std::less<>>& Fonts() {
    static std::map<std::string, std::unique_ptr<Font>, std::less<>> fonts;
    return fonts;
}

// The caller must hold FontsMutex. Entries are never removed, so the reference stays good after
// the lock is released.
Font& GetOrMake(std::string_view name) {
    auto& fonts = Fonts();
    auto it = fonts.find(name);
    if (it == fonts.end())
        it = fonts.emplace(std::string(name), std::make_unique<Font>(std::string(name))).first;
    return *it->second;
}

bool IsWhiteSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == U'\v' || c == U'\f' || c == 0x85 ||
           c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
           c == 0x202F || c == 0x205F || c == 0x3000;
}

// Works in double so that the product cannot overflow an int, and rounds halves away from zero:
// Scale(30, 24, 32) is 22.5 and gives 23.
int Scale(int value, int size, int ownSize) {
    if (ownSize <= 0) return 0;
    return int(std::lround(double(value) * size / ownSize));
}

}  // namespace

Font::Font(std::string name) : _name(std::move(name)) {
    ResetAtlas(_metrics.atlasSize);
}

const Font* Font::Get(std::string_view name) {
    if (name.empty()) return nullptr;
    std::lock_guard lock(FontsMutex());
    return &GetOrMake(name);
}

const Font* Font::Declare(std::string_view name, const FontMetrics& metrics) {
    if (name.empty()) return nullptr;
    Font* font = nullptr;
    {
        // Held only for the lookup. The event below runs listeners, and one that calls Font::Get
        // would lock this non-recursive mutex a second time.
        std::lock_guard lock(FontsMutex());
        font = &GetOrMake(name);
    }
    // Read before ResetAtlas empties the map. Without glyphs there are no coordinates to go stale,
    // so no event is raised.
    bool hadGlyphs = !font->_glyphs.empty();
    font->_metrics = metrics;
    font->_metrics.atlasSize = std::max(1, metrics.atlasSize);
    font->_metrics.maxAtlasSize = std::max(font->_metrics.atlasSize, metrics.maxAtlasSize);
    font->ResetAtlas(font->_metrics.atlasSize);
    if (hadGlyphs) {
        ++font->_rebuilds;
        TextureRebuilt().Invoke(font);
    }
    return font;
}

Event<const Font*>& Font::TextureRebuilt() {
    static Event<const Font*> rebuilt;
    return rebuilt;
}

void Font::ResetAtlas(int size) const {
    if (!_atlas) {
        _atlas = std::make_shared<Texture2D>(_name + " Texture", size, size);
        _material = std::make_shared<Material>(Shader::Find(kFontShader));
        _material->SetName(_name);
        _material->SetMainTexture(_atlas);
    }
    // The same texture object is resized, so pointers to it and to the material stay good.
    _atlas->Reinitialize(size, size);
    _glyphs.clear();
    _order.clear();
    _cursorX = _cursorY = _rowHeight = 0;
}

const std::shared_ptr<Material>& Font::GetMaterial() const {
    return _material;
}

const std::shared_ptr<Texture2D>& Font::AtlasTexture() const {
    return _atlas;
}

// With the default metrics, size 16 gives an advance of 8 and a box from -4 to 15, so 19 high.
// White space keeps its advance but has an empty box.
CharacterInfo Font::MakeGlyph(char32_t character, int size) const {
    CharacterInfo glyph;
    glyph.index = character;
    glyph.size = size;
    glyph.advance = int(std::lround(double(_metrics.advance) * size));
    if (!IsWhiteSpace(character)) {
        glyph.maxX = glyph.advance;
        glyph.maxY = Scale(_metrics.ascent, size, _metrics.fontSize);
        glyph.minY = -Scale(_metrics.lineHeight - _metrics.ascent, size, _metrics.fontSize);
    }
    return glyph;
}

// A cell has one texel of padding on every side, so an 8 by 19 box takes 10 by 21. A 128 atlas
// then holds 12 such cells in a row and 6 rows.
bool Font::Place(CharacterInfo& glyph) const {
    const int width = _atlas->Width(), height = _atlas->Height();
    const int cellWidth = glyph.glyphWidth() + 2, cellHeight = glyph.glyphHeight() + 2;
    if (cellWidth > width || cellHeight > height) return false;
    if (_cursorX + cellWidth > width) {
        _cursorX = 0;
        _cursorY += _rowHeight;
        _rowHeight = 0;
    }
    if (_cursorY + cellHeight > height) return false;
    const float u0 = float(_cursorX + 1) / float(width), v0 = float(_cursorY + 1) / float(height);
    const float u1 = float(_cursorX + 1 + glyph.glyphWidth()) / float(width);
    const float v1 = float(_cursorY + 1 + glyph.glyphHeight()) / float(height);
    glyph.uvBottomLeft = {u0, v0};
    glyph.uvBottomRight = {u1, v0};
    glyph.uvTopRight = {u1, v1};
    glyph.uvTopLeft = {u0, v1};
    _cursorX += cellWidth;
    _rowHeight = std::max(_rowHeight, cellHeight);
    return true;
}

// The keys must not be _order itself, which is cleared first. Glyphs that do not fit are left out,
// so a caller sees failure as _order being shorter than the keys.
void Font::Repack(const std::vector<Key>& keys) const {
    _glyphs.clear();
    _order.clear();
    _cursorX = _cursorY = _rowHeight = 0;
    for (const Key& key : keys) {
        CharacterInfo glyph = MakeGlyph(key.first, key.second);
        if (!Place(glyph)) continue;  // larger than the whole atlas
        _glyphs[key] = glyph;
        _order.push_back(key);
    }
}

void Font::RequestCharactersInTexture(std::string_view text, int size) const {
    if (size <= 0) size = _metrics.fontSize;
    const std::u32string characters = utf8::Decode(text);
    // Most requests find every glyph in place (texts ask every frame).
    if (std::all_of(characters.begin(), characters.end(), [&](char32_t c) {
            return _glyphs.count({c, size});
        }))
        return;
    // Distinct keys in order of first appearance, including ones already placed, because starting
    // over must bring those back too.
    std::vector<Key> requested;
    std::set<Key> seen;
    for (char32_t c : characters)
        if (seen.insert({c, size}).second) requested.push_back({c, size});
    bool rebuilt = false;
    for (const Key& key : requested) {
        // An earlier round of this loop may have placed it while starting over.
        if (_glyphs.count(key)) continue;
        CharacterInfo glyph = MakeGlyph(key.first, key.second);
        if (Place(glyph)) {
            _glyphs[key] = glyph;
            _order.push_back(key);
            continue;
        }
        rebuilt = true;
        std::vector<Key> keep = _order;
        keep.push_back(key);
        bool placed = false;
        while (!placed && _atlas->Width() < _metrics.maxAtlasSize) {
            const int next = std::min(_atlas->Width() * 2, _metrics.maxAtlasSize);
            _atlas->Reinitialize(next, next);
            Repack(keep);
            placed = _order.size() == keep.size();
        }
        // Full at the largest size: start over with this request's glyphs only.
        if (!placed) Repack(requested);
    }
    // Raised once, after the loop, so listeners read final coordinates however many times the
    // atlas was repacked.
    if (rebuilt) {
        ++_rebuilds;
        TextureRebuilt().Invoke(this);
    }
}

bool Font::GetCharacterInfo(char32_t character, CharacterInfo& info, int size) const {
    if (size <= 0) size = _metrics.fontSize;
    auto it = _glyphs.find({character, size});
    if (it == _glyphs.end()) {
        info = CharacterInfo{};
        return false;
    }
    info = it->second;
    return true;
}

bool Font::HasCharacter(char32_t character, int size) const {
    if (size <= 0) size = _metrics.fontSize;
    return _glyphs.count({character, size}) != 0;
}

}  // namespace wf
