#pragma once
// The splash's animated background: one quad over its rectangle whose texture coordinates repeat the
// pattern every PatternResolution units. Its own copy of the material carries the fade, the speed and
// the two colours to the background shader, which fades the graphic, tints and scrolls the pattern.
// Setters change nothing (and rebuild nothing) when the value is the one held.

#include <memory>

#include "engine/core/MathTypes.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/serialization/Describe.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"

namespace wf::ui {

class SplashTransitionBackground : public MaskableGraphic {
public:
    // The shader properties the material copy receives.
    static int FactorId();
    static int PatternColorId();
    static int BackgroundColorId();
    static int SpeedId();

    const std::shared_ptr<Texture>& Pattern() const { return _pattern; }
    void SetPattern(std::shared_ptr<Texture> pattern);
    Vector2 PatternResolution() const { return _patternResolution; }
    void SetPatternResolution(Vector2 resolution);
    Color PatternColor() const { return _patternColor; }
    void SetPatternColor(Color color);
    Color BackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(Color color);
    float Speed() const { return _speed; }
    void SetSpeed(float speed);
    // 0 (hidden) to 1 (fully shown); clamped.
    float Fade() const { return _fade; }
    void SetFade(float fade);

    // A tween of Fade to the value, with the background as its id and target.
    Tween DOFade(float value, float duration);

    // The pattern; else the material's main texture; else the white texture.
    std::shared_ptr<Texture> mainTexture() const override;
    Material* GetModifiedMaterial(Material* baseMaterial) override;
    // The material copy; null until the first material rebuild.
    Material* InternalMaterial() const { return _internalMaterial.get(); }

protected:
    void OnPopulateMesh(VertexHelper& vertices) override;
    void OnRectTransformDimensionsChange() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Texture> _pattern;
    Vector2 _patternResolution{128, 128};
    Color _patternColor = Color::white;
    Color _backgroundColor = Color::black;
    float _speed = 1;
    float _fade = 0;
    std::unique_ptr<Material> _internalMaterial;

    WF_SERIALIZABLE_DERIVED(SplashTransitionBackground, MaskableGraphic, WF_FIELD(_pattern),
                            WF_FIELD(_patternResolution), WF_FIELD(_patternColor), WF_FIELD(_backgroundColor),
                            WF_FIELD(_speed), WF_FIELD(_fade))
};

}  // namespace wf::ui
