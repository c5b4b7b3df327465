#pragma once
// Images: a sprite drawn simple, sliced (nine-slice by the sprite's borders), tiled or filled (a part of
// it shown by a fill amount along a direction or around a centre), and raw images (a texture with a
// texture-coordinate rectangle). Both report their sprite's or texture's size as the preferred layout
// size.

#include <memory>

#include "engine/core/MathTypes.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/serialization/MathSerializers.h"

namespace wf {

class Image : public MaskableGraphic, public ILayoutElement {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // Fill origins by method: horizontal Left 0 / Right 1; vertical Bottom 0 / Top 1; radial 90
    // BottomLeft 0, TopLeft 1, TopRight 2, BottomRight 3; radial 180 and 360 Bottom 0, Left 1, Top 2,
    // Right 3.
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };
    enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
    enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    Image() = default;

    const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    // Drawn instead of the sprite while set.
    const std::shared_ptr<Sprite>& OverrideSprite() const {
        return _overrideSprite ? _overrideSprite : _sprite;
    }
    void SetOverrideSprite(std::shared_ptr<Sprite> sprite);
    Type GetType() const { return _type; }
    void SetType(Type type);
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool value);
    bool FillCenter() const { return _fillCenter; }
    void SetFillCenter(bool value);
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method);
    // Clamped to 0..1.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool value);
    int FillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin);
    float PixelsPerUnitMultiplier() const { return _pixelsPerUnitMultiplier; }
    void SetPixelsPerUnitMultiplier(float value);
    bool UseSpriteMesh() const { return _useSpriteMesh; }
    void SetUseSpriteMesh(bool value);
    bool HasBorder() const;
    // Sprite pixels per canvas unit (the sprite's density against the canvas's reference density).
    float PixelsPerUnit() const;

    // Sizes the rectangle to the sprite's size in canvas units.
    void SetNativeSize();

    std::shared_ptr<Texture> mainTexture() const override;

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float MinWidth() const override { return 0; }
    float PreferredWidth() const override;
    float FlexibleWidth() const override { return -1; }
    float MinHeight() const override { return 0; }
    float PreferredHeight() const override;
    float FlexibleHeight() const override { return -1; }
    int LayoutPriority() const override { return 0; }

protected:
    void OnPopulateMesh(VertexHelper& vertices) override;

private:
    Rect DrawingRect() const;
    void PopulateSimple(VertexHelper& vh, Rect r, Vector4 uv) const;
    void PopulateSliced(VertexHelper& vh, Rect r) const;
    void PopulateFilled(VertexHelper& vh, Rect r, Vector4 uv) const;

    std::shared_ptr<Sprite> _sprite;
    std::shared_ptr<Sprite> _overrideSprite;
    Type _type = Type::Simple;
    bool _preserveAspect = false;
    bool _fillCenter = true;
    FillMethod _fillMethod = FillMethod::Radial360;
    float _fillAmount = 1.0f;
    bool _fillClockwise = true;
    int _fillOrigin = 0;
    bool _useSpriteMesh = false;
    float _pixelsPerUnitMultiplier = 1.0f;

    WF_SERIALIZABLE_DERIVED(Image, MaskableGraphic, WF_MEMBER("m_Sprite", _sprite),
                            WF_MEMBER("m_Type", _type), WF_MEMBER("m_PreserveAspect", _preserveAspect),
                            WF_MEMBER("m_FillCenter", _fillCenter), WF_MEMBER("m_FillMethod", _fillMethod),
                            WF_MEMBER("m_FillAmount", _fillAmount),
                            WF_MEMBER("m_FillClockwise", _fillClockwise),
                            WF_MEMBER("m_FillOrigin", _fillOrigin),
                            WF_MEMBER("m_UseSpriteMesh", _useSpriteMesh),
                            WF_MEMBER("m_PixelsPerUnitMultiplier", _pixelsPerUnitMultiplier))
};

class RawImage : public MaskableGraphic {
public:
    RawImage() = default;

    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    void SetTexture(std::shared_ptr<Texture> texture);
    // The part of the texture drawn, in texture coordinates (0, 0, 1, 1 is all of it).
    Rect UvRect() const { return _uvRect; }
    void SetUvRect(const Rect& rect);
    // Sizes the rectangle to the texture's size times the uv rectangle.
    void SetNativeSize();

    std::shared_ptr<Texture> mainTexture() const override;

protected:
    void OnPopulateMesh(VertexHelper& vertices) override;

private:
    std::shared_ptr<Texture> _texture;
    Rect _uvRect{0, 0, 1, 1};

    WF_SERIALIZABLE_DERIVED(RawImage, MaskableGraphic, WF_MEMBER("m_Texture", _texture),
                            WF_MEMBER("m_UVRect", _uvRect))
};

}  // namespace wf
