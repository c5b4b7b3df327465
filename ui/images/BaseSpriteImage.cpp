/*
 * Holds the sprite of a procedural image and turns relative coordinates into atlas coordinates. A
 * new sprite dirties the material, because the texture drawn may come from the sprite.
 */
#include "ui/images/BaseSpriteImage.h"

#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace wf::ui {

void BaseSpriteImage::SetSpriteIfChanged(std::shared_ptr<Sprite> sprite) {
    // Compares pointers: another sprite object with equal content still counts as a change.
    if (sprite == _sprite) return;
    SetSprite(std::move(sprite));
}

void BaseSpriteImage::SetSprite(std::shared_ptr<Sprite> sprite) {
    _sprite = std::move(sprite);
    SetMaterialDirty();
}

std::shared_ptr<Texture> BaseSpriteImage::mainTexture() const {
    if (std::shared_ptr<Material> material = GetMaterial())
        if (std::shared_ptr<Texture> texture = material->MainTexture()) return texture;
    if (_sprite && _sprite->GetTexture()) return _sprite->GetTexture();
    return Texture2D::whiteTexture();
}

Vector4 BaseSpriteImage::GetOuterUvRect(bool fixBounds) const {
    if (!_sprite) return Vector4(0, 0, 0, 0);
    Vector4 uv = _sprite->OuterUV();
    const std::shared_ptr<Texture2D>& texture = _sprite->GetTexture();
    if (fixBounds && texture && texture->Width() > 0 && texture->Height() > 0) {
        // Half a texel, 0.0078125 for a width of 64, keeps filtering from blending in neighbours
        // on the atlas.
        float dx = 0.5f / float(texture->Width());
        float dy = 0.5f / float(texture->Height());
        uv = Vector4(uv.x + dx, uv.y + dy, uv.z - dx, uv.w - dy);
    }
    return uv;
}

Vector2 BaseSpriteImage::GetAbsoluteUvFromRelated(const Vector4& outer, float u, float v) {
    // Clamped to the sprite's rectangle: across 0.25 to 0.75, u = 0.5 gives 0.5 and u = 1.2 gives
    // 0.75.
    return Vector2(outer.x + (outer.z - outer.x) * Mathf::Clamp01(u),
                   outer.y + (outer.w - outer.y) * Mathf::Clamp01(v));
}

Vector2 BaseSpriteImage::GetAbsoluteUvFromRelated(Vector2 uv) const {
    if (!_sprite) return uv;
    return GetAbsoluteUvFromRelated(_sprite->OuterUV(), uv);
}

Color32 BaseSpriteImage::VertexColor() const {
    Color c = GetColor();
    auto channel = [](float value) {
        // Clamping first keeps a value above 1 from wrapping in the 8-bit cast; 0.5 becomes 127.5
        // and rounds to 128.
        return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(value) * 255.0f));
    };
    return Color32(channel(c.r), channel(c.g), channel(c.b), channel(c.a));
}

}  // namespace wf::ui
