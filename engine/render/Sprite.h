#pragma once
// A sprite: a rectangle of a texture, with a pivot, a pixels-per-unit density and nine-slice borders.
// Designer documents name a sprite; `Sprite::Named` hands out the one registered under that name (a new
// empty sprite of that name when none was registered, so a document never loses the reference).

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/MathTypes.h"
#include "engine/render/Texture.h"
#include "engine/serialization/Describe.h"

namespace wf {

class Sprite {
public:
    // A sprite over rect of texture (pixels); pivot is normalised (0.5, 0.5 is the centre); border is
    // left, bottom, right, top in pixels.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
                                          Vector4 border = {});
    // The registered sprite of that name, or a new empty one registered on first request; null for an
    // empty name.
    static std::shared_ptr<Sprite> Named(std::string_view name);
    // Registers (or replaces) the sprite under its name.
    static void Register(std::shared_ptr<Sprite> sprite);

    Sprite(std::string name, std::shared_ptr<Texture2D> texture, const Rect& rect, Vector2 pivot,
           float pixelsPerUnit, Vector4 border);

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::shared_ptr<Texture2D>& GetTexture() const { return _texture; }
    // The sprite's rectangle on its texture, in pixels.
    const Rect& GetRect() const { return _rect; }
    const Rect& TextureRect() const { return _rect; }
    // The pivot in pixels from the rectangle's lower-left corner (as the well-known engine reports it).
    Vector2 Pivot() const { return {_pivot.x * _rect.width, _pivot.y * _rect.height}; }
    Vector2 NormalizedPivot() const { return _pivot; }
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    // Left, bottom, right, top borders in pixels.
    Vector4 Border() const { return _border; }
    // The rectangle in texture coordinates (0..1); the whole texture when it has no size.
    Vector4 OuterUV() const;

private:
    std::string _name;
    std::shared_ptr<Texture2D> _texture;
    Rect _rect;
    Vector2 _pivot{0.5f, 0.5f};
    float _pixelsPerUnit = 100.0f;
    Vector4 _border;
};

}  // namespace wf

namespace wf::ser {

// A sprite field holds the sprite's name (null for none).
template <>
struct Serializer<std::shared_ptr<wf::Sprite>> {
    static std::string Label() { return "Sprite"; }
    static bool IsNull(const std::shared_ptr<wf::Sprite>& value) { return !value; }
    static void Write(Writer& writer, const std::shared_ptr<wf::Sprite>& value) {
        if (value)
            writer.String(value->Name());
        else
            writer.Null();
    }
    static void Read(const Reader& reader, std::shared_ptr<wf::Sprite>& value) {
        value = reader.IsNull() ? nullptr : wf::Sprite::Named(reader.GetString());
    }
};

}  // namespace wf::ser
