/*
 * Lays out a string with a font's glyphs and draws it as a mesh of quads, with optional shadow and
 * outline copies behind the text. Changes to text, font and layout are recorded in dirty flags;
 * UpdateView then requests the glyphs, refreshes the material and rebuilds the mesh. RebuildMesh
 * wraps the text with GetWrappedText, fills one block of quads per layer and stores the measured
 * size. Opaque texts take a named material from a static cache, while translucent ones hold a
 * private, unnamed material that carries their alpha. An atlas rebuild reaches the text through
 * OnFontTextureRebuilt.
 */
#include "app/lark/LarkText.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "app/lark/EngineClassesExtensions.h"
#include "engine/core/Utf8.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"

namespace wf::lark {

// ---- LarkTextInfo ----

int LarkTextInfo::TotalCount() const {
    // Spaces count too, so this is an upper bound on the glyphs that RebuildMesh draws and is used
    // to size its buffers.
    int count = 0;
    for (const auto& line : String) count += int(line.size());
    return count;
}

float LarkTextInfo::MaxLength() const {
    // max_element returns the end iterator for an empty list, which must not be dereferenced.
    return Length.empty() ? 0.0f : *std::max_element(Length.begin(), Length.end());
}

std::string LarkTextInfo::Line(std::size_t index) const {
    std::string out;
    // at() throws std::out_of_range for an index past the last line.
    for (char32_t c : String.at(index)) utf8::Append(out, c);
    return out;
}

// ---- statics ----

namespace {

const wf::Shader* TextShader() {
    static const wf::Shader* shader = wf::Shader::Declare(LarkText::Shader, {"_MainTex", "_AlphaColor"});
    return shader;
}

bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

bool ColorsDiffer(Color a, Color b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    // Compares the squared distance, which saves a root: colours less than 0.00001 apart count as
    // equal.
    return dr * dr + dg * dg + db * db + da * da >= 1e-10f;
}

}  // namespace

int LarkText::AlphaColor() {
    static const int id = wf::Shader::PropertyToID("_AlphaColor");
    return id;
}

std::vector<std::shared_ptr<Material>>& LarkText::MaterialsCache() {
    // The list is shared by all texts and owns its entries, so a cached material outlives the
    // renderers that use it.
    static std::vector<std::shared_ptr<Material>> cache;
    return cache;
}

LarkText::~LarkText() = default;

// ---- properties ----

void LarkText::SetFont(const wf::Font* font) {
    if (font == _font) return;
    _font = font;
    _dirty = DirtyFlags::AllDirty;
}

void LarkText::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    Mark(DirtyFlags::Mesh);
}

void LarkText::SetFontSize(int size) {
    if (size == _fontSize) return;
    _fontSize = size;
    // A rebuild refreshes the material first, so the mesh flag alone suffices.
    _dirty = DirtyFlags::Mesh;
}

void LarkText::SetColor(Color color) {
    // Alpha reaches the shader through a material property, while r, g and b go into the vertex
    // colours, so each part has its own flag. Both tests need the old colour and must come before
    // the assignment.
    if (color.a != _color.a) Mark(DirtyFlags::Material);
    if (color.r != _color.r || color.g != _color.g || color.b != _color.b) Mark(DirtyFlags::Mesh);
    _color = color;
}

// Defines a setter that ignores an unchanged value and otherwise asks for a new mesh. The
// parameter takes its type from the field.
#define WF_LARK_TEXT_SETTER(Name, field)          \
    void LarkText::Set##Name(decltype(field) v) { \
        if (v == field) return;                   \
        field = v;                                \
        Mark(DirtyFlags::Mesh);                   \
    }
WF_LARK_TEXT_SETTER(Horizontal, _horizontal)
WF_LARK_TEXT_SETTER(Vertical, _vertical)
WF_LARK_TEXT_SETTER(SpacingX, _spacingX)
WF_LARK_TEXT_SETTER(SpacingY, _spacingY)
WF_LARK_TEXT_SETTER(MaxWidth, _maxWidth)
WF_LARK_TEXT_SETTER(MaxHeight, _maxHeight)
WF_LARK_TEXT_SETTER(BreakDigits, _breakDigits)
WF_LARK_TEXT_SETTER(Effect, _effect)
#undef WF_LARK_TEXT_SETTER

void LarkText::SetOutlineSize(float value) {
    if (std::fabs(value - _outlineSize) < Mathf::Epsilon) return;
    _outlineSize = value;
    // The value is stored even while the outline is off. Switching the effect on marks the mesh
    // itself and then picks up the latest size.
    if (IsOutlineActive()) Mark(DirtyFlags::Mesh);
}

void LarkText::SetOutlineColor(Color value) {
    if (!ColorsDiffer(value, _outlineColor)) return;
    _outlineColor = value;
    if (IsOutlineActive()) Mark(DirtyFlags::Mesh);
}

void LarkText::SetShadowOffset(Vector2 value) {
    // Moves shorter than 0.00001 are ignored, again by squared length.
    if ((value - _shadowOffset).SqrMagnitude() < 1e-10f) return;
    _shadowOffset = value;
    if (IsShadowActive()) Mark(DirtyFlags::Mesh);
}

void LarkText::SetShadowColor(Color value) {
    if (!ColorsDiffer(value, _shadowColor)) return;
    _shadowColor = value;
    if (IsShadowActive()) Mark(DirtyFlags::Mesh);
}

void LarkText::SetSortingOrder(int order) {
    // Kept in the field as well, because Awake applies it to the renderer if none exists yet.
    _sortingOrder = order;
    if (MeshRenderer* renderer = gameObject() ? GetGameObject().GetComponent<MeshRenderer>() : nullptr)
        renderer->SetSortingOrder(order);
}

MeshRenderer* LarkText::GetRenderer() {
    // Looked up on first need and then remembered; stays null as long as the object has no
    // MeshRenderer.
    if (!_rendererInternal && gameObject())
        _rendererInternal.Reset(GetGameObject().GetComponent<MeshRenderer>());
    return _rendererInternal.Get();
}

Vector2 LarkText::Size() {
    // A size near zero counts as not measured yet, so a caller asking before the first mesh build
    // gets the text wrapped and measured on the spot.
    if (_size.SqrMagnitude() < 1e-10f)
        if (auto info = GetWrappedText()) _size = MeasureSize(*info);
    return _size;
}

// ---- font quantities ----

int LarkText::LineStep() const {
    if (!_font) return _spacingY;
    // The division is between integers: a line height of 40 at font size 32 gives 1, so text of
    // size 20 with a spacing of 2 steps 22 per line.
    const int perSize = _font->FontSize() == 0 ? 0 : _font->LineHeight() / _font->FontSize();
    return _spacingY + perSize * _fontSize;
}

float LarkText::ScaledAscent() const {
    if (!_font) return 0;
    return float(_font->Ascent()) / float(_font->FontSize()) * float(_fontSize);
}

int LarkText::MaxLineCount() const {
    // A height limit below 1 means no limit. Otherwise the division rounds down: 50 with a step of
    // 22 gives 2.
    if (_maxHeight < 1) return INT_MAX;
    const int step = LineStep();
    return step == 0 ? 0 : _maxHeight / step;
}

Vector2 LarkText::MeasureSize(const LarkTextInfo& info) const {
    const int lines = int(info.String.size());
    // The first line takes only the ascent and each further line a full step: ascent 16, step 22
    // and three lines give 16 + 44 = 60.
    return {info.MaxLength(), ScaledAscent() + float(LineStep() * (lines - 1))};
}

// ---- wrapping ----

std::optional<LarkTextInfo> LarkText::GetWrappedText() const {
    // Callers treat no result as nothing to draw. A limit of 0 is valid and means unlimited; only
    // negative limits are refused.
    if (!_font || _maxWidth < 0 || _maxHeight < 0 || _text.empty()) return std::nullopt;
    _font->RequestCharactersInTexture(_text, _fontSize);
    // Works on code points, so a character of several bytes is measured once and can't be cut in
    // two.
    const std::u32string text = utf8::Decode(_text);
    const int count = int(text.size());
    const int maxLines = MaxLineCount();

    LarkTextInfo info;
    // State of the current line: words holds the words already placed, start is where the unplaced
    // word begins, width covers both, and breakWidth is the width up to the last placed word
    // without the space after it.
    int start = 0;
    int width = 0;
    int breakWidth = 0;
    std::u32string words;
    bool hasWords = false;
    int lines = 0;
    auto place = [&](int end) {
        // Moving start past a space drops it from the text, so it is put back between two words
        // here.
        if (hasWords) words += U' ';
        words.append(text, std::size_t(start), std::size_t(end - start));
    };
    // Emits a line; true when the line count is over the maximum.
    auto emit = [&](std::u32string line, int lineWidth) {
        info.Append(std::move(line), float(lineWidth));
        return ++lines > maxLines;
    };

    for (int i = 0; i < count; ++i) {
        const char32_t c = text[i];
        if (c == U'\n') {
            // An empty line has nothing to place but is still emitted: "a\n\nb" gives three lines,
            // the middle one empty.
            if (i > start) place(i);
            if (emit(std::move(words), width)) return info;
            // A moved-from string has no specified content, so it is cleared before reuse.
            words.clear();
            start = i + 1;
            width = 0;
            breakWidth = 0;
            hasWords = false;
            continue;
        }
        CharacterInfo glyph;
        _font->GetCharacterInfo(c, glyph, _fontSize);
        const int step = glyph.advance + _spacingX;
        // With _breakDigits set, a space right after a digit is no break point, so "10 000" stays
        // together. A space at the start of a word doesn't split either and remains part of that
        // word.
        if (c == U' ' && i > start && !(_breakDigits && IsDigit(text[i - 1]))) {
            place(i);
            hasWords = true;
            start = i + 1;
            breakWidth = width;
        }
        width += step;
        if (_maxWidth >= 1 && Mathf::RoundToInt(float(width)) > _maxWidth) {
            if (!hasWords) {
                // A word longer than the line breaks inside, at the last glyph that fits.
                if (emit(text.substr(std::size_t(start), std::size_t(i - start)), width - step)) return info;
                if (c == U' ') {
                    width = 0;
                    start = i + 1;  // the space is dropped at the break
                } else {
                    // The glyph that did not fit opens the next line with its width already
                    // counted. The index is not moved back, so even a glyph wider than the whole
                    // line can't stall the loop.
                    width = step;
                    start = i;
                }
            } else {
                // Breaks at the last space. With steps of 10 and a limit of 50, "abc defg"
                // overflows at e with width 60, emits "abc" with width 30 and starts again at d.
                if (emit(std::move(words), breakWidth)) return info;
                words.clear();
                hasWords = false;
                width = 0;
                // The loop's increment brings i back to start. As hasWords is now false, a word
                // that overflows again is split inside, so the same word isn't sent back
                // endlessly.
                i = start - 1;  // the unplaced word is measured again on the new line
            }
        }
    }
    // Places the last word. The append below runs even when nothing is left, so a text ending in a
    // newline keeps an empty last line.
    if (start < count) place(count);
    info.Append(std::move(words), float(width));
    return info;
}

// ---- materials ----

bool LarkText::ContainMaterial(const std::shared_ptr<Material>& material) {
    // The name tells the two kinds apart: CreateMaterial names cached materials after the font and
    // leaves private ones unnamed. Renaming a material would change how it is treated.
    return material && !material->Name().empty();
}

std::shared_ptr<Material> LarkText::FindMaterial(const wf::Font* font) const {
    if (!font) return nullptr;
    auto& cache = MaterialsCache();
    cache.erase(std::remove(cache.begin(), cache.end(), nullptr), cache.end());
    // Matches by atlas texture and not by font, since the texture is what the quads sample.
    const auto atlas = font->GetMaterial()->MainTexture();
    for (const auto& material : cache)
        if (material->MainTexture() == atlas) return material;
    return nullptr;
}

std::shared_ptr<Material> LarkText::CreateMaterial(const wf::Font* font, bool addToCache) const {
    if (!font) return nullptr;
    // Copying the font's material brings its atlas texture along; only the shader is replaced.
    auto material = std::make_shared<Material>(*font->GetMaterial());
    material->SetShader(TextShader());
    material->SetHideFlags(HideFlags::DontSave);
    if (addToCache) {
        material->SetName(font->Name());
        MaterialsCache().push_back(material);
    } else {
        material->SetName("");
    }
    return material;
}

void LarkText::DestroyMaterial(const std::shared_ptr<Material>& material) {
    if (!material) return;
    if (MeshRenderer* renderer = GetRenderer(); renderer && renderer->SharedMaterial() == material)
        renderer->SetSharedMaterial(nullptr);
    // The renderer held the only use of a private material: dropping it destroys it.
}

void LarkText::UpdateMaterial() {
    MeshRenderer* renderer = GetRenderer();
    if (!renderer) return;
    const std::shared_ptr<Material> current = renderer->SharedMaterial();
    const bool shared = ContainMaterial(current);
    // An alpha above 1 counts as opaque, so it never writes into a shared material.
    const float alpha = std::min(_color.a, 1.0f);
    if (alpha == 1.0f) {
        if (shared) return;
        // A named material has returned above, so this one is private, left from a time when the
        // text was translucent. It is released before the shared one takes its place.
        if (current) DestroyMaterial(current);
        std::shared_ptr<Material> material = FindMaterial(_font);
        if (!material) material = CreateMaterial(_font, true);
        renderer->SetSharedMaterial(std::move(material));
        return;
    }
    // A private material is made only when the renderer has a shared one or none. Later alpha
    // changes reuse it, so a fade just sets a number.
    if (shared || !current) renderer->SetSharedMaterial(CreateMaterial(_font, false));
    if (auto material = renderer->SharedMaterial()) material->SetFloat(AlphaColor(), alpha);
}

// ---- mesh ----

struct LarkText::Buffers {
    // Holds four vertices, colours and uvs and six indices per quad. RebuildMesh sizes the lists
    // beforehand and CreateRect writes by quad number, so quads can be filled in any order.
    std::vector<Vector3> vertices;
    std::vector<Color> colors;
    std::vector<Vector4> uvs;
    std::vector<int> triangles;
};

void LarkText::CreateRect(Buffers& buffers, const CharacterInfo& glyph, int quad, Vector3 pen,
                          float lineShift, Color color, Vector2 texel) const {
    const float c = _characterSize;
    // The quad grows by half a unit on each side before scaling: at pen 10, minX 2 and maxX 9 give
    // 11.5 to 19.5.
    const float left = pen.x + float(glyph.minX) + lineShift - 0.5f;
    const float right = pen.x + float(glyph.maxX) + lineShift + 0.5f;
    const float top = pen.y + float(glyph.maxY) + 0.5f;
    const float bottom = pen.y + float(glyph.minY) - 0.5f;
    const int v = quad * 4;
    buffers.vertices[v + 0] = Vector3{left, top, pen.z} * c;
    buffers.vertices[v + 1] = Vector3{right, top, pen.z} * c;
    buffers.vertices[v + 2] = Vector3{right, bottom, pen.z} * c;
    buffers.vertices[v + 3] = Vector3{left, bottom, pen.z} * c;
    for (int k = 0; k < 4; ++k) buffers.colors[v + k] = color;

    const Vector2 d = texel;
    Vector2 topLeft = glyph.uvTopLeft, bottomRight = glyph.uvBottomRight;
    if (topLeft.x > bottomRight.x || topLeft.y > bottomRight.y) {
        topLeft += d;
        bottomRight -= d;
    } else {
        topLeft -= d;
        bottomRight += d;
    }
    const Vector2 topRight = glyph.uvTopRight + Vector2{d.x, -d.y};
    const Vector2 bottomLeft = glyph.uvBottomLeft + Vector2{-d.x, d.y};
    buffers.uvs[v + 0] = {topLeft.x, topLeft.y, 0, 0};
    buffers.uvs[v + 1] = {topRight.x, topRight.y, 0, 0};
    buffers.uvs[v + 2] = {bottomRight.x, bottomRight.y, 0, 0};
    buffers.uvs[v + 3] = {bottomLeft.x, bottomLeft.y, 0, 0};

    // Two triangles share the diagonal from top left to bottom right. Quad 2 owns vertices 8 to 11
    // and writes 8, 9, 10, 8, 10, 11 from index 12 on.
    const int t = quad * 6;
    buffers.triangles[t + 0] = v;
    buffers.triangles[t + 1] = v + 1;
    buffers.triangles[t + 2] = v + 2;
    buffers.triangles[t + 3] = v;
    buffers.triangles[t + 4] = v + 2;
    buffers.triangles[t + 5] = v + 3;
}

void LarkText::RebuildMesh() {
    // Wrapping requests glyphs, which can rebuild the atlas and signal this object. The flag keeps
    // that signal from starting a second rebuild inside this one, so each return below must clear
    // it.
    _rebuilding = true;
    // The mesh is created once and refilled on later rebuilds.
    if (!_mesh) {
        _mesh = std::make_shared<Mesh>();
        _mesh->MarkDynamic();
        _mesh->SetHideFlags(HideFlags::DontSave);
        EngineClassesExtensions::GetRequiredComponent<MeshFilter>(GetGameObject())->SetSharedMesh(_mesh);
    }
    // Comes before the quads because the texel size below is read from the renderer's material.
    UpdateMaterial();
    std::optional<LarkTextInfo> info = GetWrappedText();
    if (!info) {
        _size = {0, 0};
        // Empties the mesh so that the previous text disappears.
        _mesh->Clear();
        _rebuilding = false;
        return;
    }

    const bool outline = IsOutlineActive(), shadow = IsShadowActive();
    // One block per layer, in the order shadow, eight outline copies, text. With both effects
    // there are 10 blocks: shadow 0, outline 1 to 8, text 9.
    const int blocks = 1 + (outline ? 8 : 0) + (shadow ? 1 : 0);
    const int total = info->TotalCount();
    Buffers buffers;
    // Room is reserved for spaces too, though they get no quad. The unused tail of each block
    // keeps zero indices, which form triangles without area and draw nothing.
    buffers.vertices.assign(std::size_t(4 * blocks * total), Vector3{0, 0, 0});
    buffers.colors.assign(std::size_t(4 * blocks * total), Color(0, 0, 0, 0));
    buffers.uvs.assign(std::size_t(4 * blocks * total), Vector4{0, 0, 0, 0});
    buffers.triangles.assign(std::size_t(6 * blocks * total), 0);

    // Half a texel of the atlas the renderer draws with.
    Vector2 texel{0, 0};
    if (MeshRenderer* renderer = GetRenderer())
        if (auto material = renderer->SharedMaterial())
            if (auto atlas = material->MainTexture(); atlas && atlas->Width() > 0 && atlas->Height() > 0)
                texel = {0.5f / float(atlas->Width()), 0.5f / float(atlas->Height())};

    const int lines = int(info->String.size());
    const int step = LineStep();
    const float ascent = ScaledAscent();
    float y = 0;
    // Finds the baseline of the first line; later lines go down from it. For three lines with step
    // 22 and ascent 16, Center starts at 22 - 8 = 14, Top at 44 with the last baseline on 0, and
    // Bottom at -16, below the origin.
    switch (_vertical) {
        case VerticalAlignment::Center:
            y = float(step * (lines - 1)) / 2.0f - ascent / 2.0f;
            break;
        case VerticalAlignment::Top:
            y = float(step * (lines - 1));
            break;
        case VerticalAlignment::Bottom:
            y = -ascent;
            break;
    }
    const int outlineFirst = shadow ? 1 : 0;
    const int mainBlock = blocks - 1;
    const float s = _outlineSize;
    // Four copies to the sides and four to the corners surround the glyph.
    const Vector2 outlineOffsets[8] = {{s, 0}, {0, s}, {-s, 0}, {0, -s}, {s, s}, {s, -s}, {-s, s}, {-s, -s}};
    int drawn = 0;
    for (int l = 0; l < lines; ++l) {
        const float width = info->Length[l];
        float shift = 0;
        if (_horizontal == HorizontalAlignment::Center)
            shift = -width / 2.0f;
        else if (_horizontal == HorizontalAlignment::Right)
            shift = -width;
        float x = 0;
        const float z = 0;
        for (char32_t c : info->String[l]) {
            CharacterInfo glyph;
            _font->GetCharacterInfo(c, glyph, _fontSize);
            // Spaces only advance the pen. Since drawn skips them, the used quads lie together at
            // the front of each block.
            if (c != U' ') {
                // With a total of 5, a shadow, k = 2 and drawn = 3, the quad is (1 + 2) * 5 + 3 =
                // 18. The outline is shifted once in z and the shadow twice, which keeps the
                // layers apart.
                if (outline)
                    for (int k = 0; k < 8; ++k)
                        CreateRect(buffers, glyph, (outlineFirst + k) * total + drawn,
                                   {x + outlineOffsets[k].x, y + outlineOffsets[k].y, z + _effectsShiftZ},
                                   shift, _outlineColor, texel);
                if (shadow)
                    CreateRect(buffers, glyph, drawn,
                               {x + _shadowOffset.x, y + _shadowOffset.y, z + 2 * _effectsShiftZ}, shift,
                               _shadowColor, texel);
                CreateRect(buffers, glyph, mainBlock * total + drawn, {x, y, z}, shift, SolidColor(), texel);
                ++drawn;
            }
            x += float(glyph.advance + _spacingX);
        }
        y -= float(step);
    }

    _size = MeasureSize(*info);
    _mesh->Clear();
    _mesh->SetVertices(std::move(buffers.vertices));
    _mesh->SetTriangles(std::move(buffers.triangles));
    _mesh->SetColors(buffers.colors);
    _mesh->SetUVs(0, std::move(buffers.uvs));
    _rebuilding = false;
}

// ---- lifecycle ----

void LarkText::UpdateView(bool requestCharacters) {
    // Without a font the dirty flags stay set, so pending changes wait for one.
    if (!_font) return;
    // Comes first because it can rebuild the atlas. If that signal arrives during the request, the
    // nested UpdateView builds the mesh and clears the flags, and the lines below have nothing
    // left to do.
    if (requestCharacters) RequestGlyphs();
    if (Has(_dirty, DirtyFlags::Material)) UpdateMaterial();
    if (Has(_dirty, DirtyFlags::Mesh)) RebuildMesh();
    _dirty = DirtyFlags::None;
}

// A font only drops glyphs when its atlas is rebuilt, and a request that rebuilt nothing found or placed
// every glyph it asked for; one that did rebuild (a glyph larger than the whole atlas) is made again.
void LarkText::RequestGlyphs() {
    const int rebuilds = _font->RebuildCount();
    // Skips the request if font, size, text and rebuild count all match the last one; any atlas
    // rebuild since then could have dropped glyphs.
    if (_requestedFont == _font && _requestedSize == _fontSize && _requestedRebuilds == rebuilds &&
        _requestedText == _text)
        return;
    _font->RequestCharactersInTexture(_text, _fontSize);
    _requestedFont = _font;
    _requestedSize = _fontSize;
    _requestedText = _text;
    // -1 matches no rebuild count, which forces the next call to ask again.
    _requestedRebuilds = _font->RebuildCount() == rebuilds ? rebuilds : -1;
}

void LarkText::OnFontTextureRebuilt(const wf::Font* changedFont) {
    // The signal is shared by all fonts, so rebuilds of others are ignored.
    if (changedFont != _font) return;
    Mark(DirtyFlags::Mesh);
    // A rebuild under way reads the glyphs after its own request, so it already sees the new atlas.
    if (_rebuilding) return;
    // Passes false because the glyphs are requested again while the text is wrapped.
    UpdateView(false);
}

void LarkText::Awake() {
    EngineClassesExtensions::GetRequiredComponent<MeshFilter>(GetGameObject());
    MeshRenderer* renderer = EngineClassesExtensions::GetRequiredComponent<MeshRenderer>(GetGameObject());
    _rendererInternal.Reset(renderer);
    renderer->SetSortingOrder(_sortingOrder);
    // The handler captures this, so the connection must end before the object does; OnDestroy sees
    // to that.
    _fontRebuilt =
        wf::Font::TextureRebuilt().Connect([this](const wf::Font* font) { OnFontTextureRebuilt(font); });
}

void LarkText::OnDestroy() {
    _fontRebuilt.Disconnect();
    // Detaches the mesh only if the filter still shows this text's own, leaving one that was set
    // from elsewhere in place.
    if (gameObject())
        if (auto* filter = GetGameObject().GetComponent<MeshFilter>();
            filter && filter->SharedMesh() == _mesh)
            filter->SetSharedMesh(nullptr);
    _mesh.reset();
    // Only a private material is released. A shared one may be in use by other texts and stays in
    // the cache.
    if (MeshRenderer* renderer = GetRenderer())
        if (auto material = renderer->SharedMaterial(); material && !ContainMaterial(material))
            DestroyMaterial(material);
}

}  // namespace wf::lark

WF_COMPONENT(wf::lark::LarkText, "LarkText");
