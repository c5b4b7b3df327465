#pragma once
// The utility library's text renderer for world-space labels: turns a string into one mesh of textured
// quads, one per visible glyph, from a dynamic font's atlas. It wraps greedily at spaces inside a whole-
// number width (keeping space-separated digit groups together when asked), limits the line count by a
// height, draws an eight-way outline and a drop shadow as extra quads in the same mesh (pushed back in
// depth, drawn first), and pads every quad by half a unit and half a texel. Opaque texts of one atlas
// share one material; a translucent text takes a private copy whose "_AlphaColor" carries the alpha.
//
// Setters only mark what the next update must redo (`Dirty`); each frame the update asks the font for
// the text's glyphs (so evicted glyphs come back) and rebuilds the material and the mesh when marked. A
// rebuilt atlas marks the mesh and rebuilds it at once. The object's mesh filter and mesh renderer are
// added when it has none. Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"
#include "engine/ui/text/Font.h"

namespace wf::lark {

// The result of wrapping: the lines in order, each with its width in font units.
class LarkTextInfo {
public:
    std::vector<std::u32string> String;
    std::vector<float> Length;

    void Append(std::u32string line, float width) {
        String.push_back(std::move(line));
        Length.push_back(width);
    }
    // The number of characters of every line, spaces included.
    int TotalCount() const;
    // The widest line's width.
    float MaxLength() const;
    // A line as UTF-8.
    std::string Line(std::size_t index) const;
};

class LarkText : public Component {
public:
    enum class HorizontalAlignment { Center = 0, Left = 1, Right = 2 };
    enum class VerticalAlignment { Center = 0, Top = 1, Bottom = 2 };
    // Flags.
    enum class TextEffect { None = 0, Outline = 1, Shadow = 2 };
    // Flags; AllDirty is both.
    enum class DirtyFlags { None = 0, Mesh = 1, Material = 2, AllDirty = 3 };

    static constexpr const char* Shader = "LarkText/Alpha";
    // The id of the shader float "_AlphaColor".
    static int AlphaColor();
    // The shared text materials, one per font atlas, for the life of the process.
    static std::vector<std::shared_ptr<Material>>& MaterialsCache();

    LarkText() = default;
    ~LarkText() override;

    const wf::Font* GetFont() const { return _font; }
    void SetFont(const wf::Font* font);
    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size);
    float CharacterSize() const { return _characterSize; }
    Color GetColor() const { return _color; }
    // An alpha change marks the material, a red, green or blue change the mesh.
    void SetColor(Color color);
    HorizontalAlignment Horizontal() const { return _horizontal; }
    void SetHorizontal(HorizontalAlignment value);
    VerticalAlignment Vertical() const { return _vertical; }
    void SetVertical(VerticalAlignment value);
    int SpacingX() const { return _spacingX; }
    void SetSpacingX(int value);
    int SpacingY() const { return _spacingY; }
    void SetSpacingY(int value);
    // Below 1: no wrapping (no line limit); negative: nothing is drawn.
    int MaxWidth() const { return _maxWidth; }
    void SetMaxWidth(int value);
    int MaxHeight() const { return _maxHeight; }
    void SetMaxHeight(int value);
    bool BreakDigits() const { return _breakDigits; }
    void SetBreakDigits(bool value);
    TextEffect Effect() const { return _effect; }
    void SetEffect(TextEffect value);
    // The effect settings mark the mesh only while their effect is on.
    float OutlineSize() const { return _outlineSize; }
    void SetOutlineSize(float value);
    Color OutlineColor() const { return _outlineColor; }
    void SetOutlineColor(Color value);
    Vector2 ShadowOffset() const { return _shadowOffset; }
    void SetShadowOffset(Vector2 value);
    Color ShadowColor() const { return _shadowColor; }
    void SetShadowColor(Color value);
    float EffectsShiftZ() const { return _effectsShiftZ; }
    int SortingOrder() const { return _sortingOrder; }
    // Given to the renderer at once when there is one.
    void SetSortingOrder(int order);

    bool Dirty() const { return _dirty != DirtyFlags::None; }
    DirtyFlags DirtyState() const { return _dirty; }
    static constexpr DirtyFlags AllDirty = DirtyFlags::AllDirty;
    Color SolidColor() const { return Color(_color.r, _color.g, _color.b, 1.0f); }
    MeshRenderer* GetRenderer();
    bool IsOutlineActive() const { return Has(_effect, TextEffect::Outline); }
    bool IsShadowActive() const { return Has(_effect, TextEffect::Shadow); }
    bool IsNoEffectsActive() const { return _effect == TextEffect::None; }
    // The laid-out size in font units: the widest line, and the first line's ascent to the last baseline.
    // While it is zero it is measured from a fresh wrap; it is not remeasured for a new text until the
    // next rebuild.
    Vector2 Size();
    // The mesh of the last rebuild; null before the first.
    const std::shared_ptr<Mesh>& GetMesh() const { return _mesh; }

    // Wraps the text into lines (asking the font for its glyphs first); none without a font, with a
    // negative limit, or for an empty text.
    std::optional<LarkTextInfo> GetWrappedText() const;
    // Font quantities: the line step (whole font units), the ascent at the text's size, and the most lines
    // a text may keep before the last one.
    int LineStep() const;
    float ScaledAscent() const;
    int MaxLineCount() const;

protected:
    void Awake() override;
    void Update() override { UpdateView(true); }
    void OnDestroy() override;

private:
    template <class E>
    static bool Has(E value, E flag) {
        return (int(value) & int(flag)) != 0;
    }
    void Mark(DirtyFlags flags) { _dirty = DirtyFlags(int(_dirty) | int(flags)); }

    void UpdateView(bool requestCharacters);
    // The frame's glyph request for the text, skipped when the last one still holds.
    void RequestGlyphs();
    void UpdateMaterial();
    void RebuildMesh();
    std::shared_ptr<Material> FindMaterial(const wf::Font* font) const;
    std::shared_ptr<Material> CreateMaterial(const wf::Font* font, bool addToCache) const;
    static bool ContainMaterial(const std::shared_ptr<Material>& material);
    void DestroyMaterial(const std::shared_ptr<Material>& material);
    void OnFontTextureRebuilt(const wf::Font* changedFont);
    Vector2 MeasureSize(const LarkTextInfo& info) const;

    struct Buffers;
    void CreateRect(Buffers& buffers, const CharacterInfo& glyph, int quad, Vector3 pen, float lineShift,
                    Color color, Vector2 texel) const;

    std::string _text;
    const wf::Font* _font = nullptr;
    int _fontSize = 24;
    float _characterSize = 1;
    Color _color{1, 1, 1, 1};
    HorizontalAlignment _horizontal = HorizontalAlignment::Center;
    VerticalAlignment _vertical = VerticalAlignment::Center;
    int _spacingX = 0;
    int _spacingY = 0;
    int _maxWidth = 0;
    int _maxHeight = 0;
    bool _breakDigits = true;
    TextEffect _effect = TextEffect::None;
    float _outlineSize = 0;
    Color _outlineColor{1, 0, 0, 1};
    Vector2 _shadowOffset{3, -3};
    Color _shadowColor{0, 0, 0, 0.3f};
    float _effectsShiftZ = 0.1f;

    std::shared_ptr<Mesh> _mesh;
    Ref<MeshRenderer> _rendererInternal;
    int _sortingOrder = 0;
    Vector2 _size{0, 0};
    DirtyFlags _dirty = DirtyFlags::AllDirty;
    EventConnection _fontRebuilt;
    bool _rebuilding = false;
    // What the last frame's glyph request asked for, and the font's rebuild count after it: while all
    // four stay the same and that request rebuilt nothing, every glyph is still in the atlas and the
    // request is not made again.
    std::string _requestedText;
    const wf::Font* _requestedFont = nullptr;
    int _requestedSize = 0;
    int _requestedRebuilds = -1;

public:
    WF_SERIALIZABLE(LarkText, WF_FIELD(_text), WF_FIELD(_font), WF_FIELD(_fontSize), WF_FIELD(_characterSize),
                    WF_FIELD(_color), WF_FIELD(_horizontal), WF_FIELD(_vertical), WF_FIELD(_spacingX),
                    WF_FIELD(_spacingY), WF_FIELD(_maxWidth), WF_FIELD(_maxHeight), WF_FIELD(_breakDigits),
                    WF_FIELD(_effect), WF_FIELD(_outlineSize), WF_FIELD(_outlineColor),
                    WF_FIELD(_shadowOffset), WF_FIELD(_shadowColor), WF_FIELD(_effectsShiftZ))
};

constexpr LarkText::TextEffect operator|(LarkText::TextEffect a, LarkText::TextEffect b) {
    return LarkText::TextEffect(int(a) | int(b));
}

}  // namespace wf::lark
