#pragma once
// The common base of the procedural images: a maskable graphic that holds an optional sprite and maps
// relative texture coordinates (0..1 across the sprite) into the sprite's rectangle on its atlas. The
// meshes of the derived images are built in code over that sprite (typically a soft disc).

#include <memory>

#include "engine/core/MathTypes.h"
#include "engine/render/Sprite.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Graphic.h"

namespace wf::ui {

class BaseSpriteImage : public MaskableGraphic {
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
    // Calls SetSprite only when the sprite differs from the current one.
    void SetSpriteIfChanged(std::shared_ptr<Sprite> sprite);
    // Stores the sprite and marks the material dirty.
    virtual void SetSprite(std::shared_ptr<Sprite> sprite);

    // The material's main texture; else the sprite's texture; else the white texture.
    std::shared_ptr<Texture> mainTexture() const override;

    // The sprite's rectangle on its texture as (xMin, yMin, xMax, yMax) in texture coordinates, inset
    // by half a texel on each side with fixBounds; (0, 0, 0, 0) without a sprite.
    Vector4 GetOuterUvRect(bool fixBounds) const;
    static Vector2 GetAbsoluteUvFromRelated(const Vector4& outerUvRect, float u, float v);
    static Vector2 GetAbsoluteUvFromRelated(const Vector4& outerUvRect, Vector2 uv) {
        return GetAbsoluteUvFromRelated(outerUvRect, uv.x, uv.y);
    }
    // Through the sprite's outer rectangle (no inset); the point unchanged without a sprite.
    Vector2 GetAbsoluteUvFromRelated(Vector2 uv) const;

protected:
    // The element's colour as the 8-bit vertex colour (each channel clamped, rounded to nearest).
    Color32 VertexColor() const;

private:
    std::shared_ptr<Sprite> _sprite;

public:
    WF_SERIALIZABLE_DERIVED(BaseSpriteImage, MaskableGraphic, WF_FIELD(_sprite))
};

}  // namespace wf::ui
