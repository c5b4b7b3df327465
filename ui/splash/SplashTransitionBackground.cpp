/*
 * Turns the held look into what is drawn. The setters store a value and mark the graphic dirty;
 * the later rebuild reads the stored values back, in GetModifiedMaterial for the fade, speed and
 * colours and in OnPopulateMesh for the tiling. A new pattern or resolution marks everything
 * dirty, the other setters the material alone, so a running fade leaves the quad as it is. The
 * material copy is made on the first rebuild that has a material and is rewritten on later ones.
 */
#include "ui/splash/SplashTransitionBackground.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/tween/Tweening.h"

namespace wf::ui {

int SplashTransitionBackground::FactorId() {
    static const int id = Shader::PropertyToID("_Factor");
    return id;
}
int SplashTransitionBackground::PatternColorId() {
    static const int id = Shader::PropertyToID("_PatternColor");
    return id;
}
int SplashTransitionBackground::BackgroundColorId() {
    static const int id = Shader::PropertyToID("_BackgroundColor");
    return id;
}
int SplashTransitionBackground::SpeedId() {
    static const int id = Shader::PropertyToID("_Speed");
    return id;
}

void SplashTransitionBackground::SetPattern(std::shared_ptr<Texture> pattern) {
    if (_pattern == pattern) return;
    _pattern = std::move(pattern);
    SetAllDirty();
}

void SplashTransitionBackground::SetPatternResolution(Vector2 resolution) {
    // Vectors and colours compare within a squared difference of 1e-10.
    if (_patternResolution == resolution) return;
    _patternResolution = resolution;
    // The resolution feeds the texture coordinates, so the mesh has to be rebuilt as well.
    SetAllDirty();
}

void SplashTransitionBackground::SetPatternColor(Color color) {
    if (_patternColor == color) return;
    _patternColor = color;
    SetMaterialDirty();
}

void SplashTransitionBackground::SetBackgroundColor(Color color) {
    if (_backgroundColor == color) return;
    _backgroundColor = color;
    SetMaterialDirty();
}

void SplashTransitionBackground::SetSpeed(float speed) {
    if (_speed == speed) return;
    _speed = speed;
    SetMaterialDirty();
}

void SplashTransitionBackground::SetFade(float fade) {
    // Clamping comes before the comparison: 7 and then 2 both become 1, so the second call changes
    // nothing.
    fade = Mathf::Clamp01(fade);
    if (_fade == fade) return;
    _fade = fade;
    SetMaterialDirty();
}

Tween SplashTransitionBackground::DOFade(float value, float duration) {
    // Each tween step goes through SetFade and so marks the material dirty. The id is what
    // OnDestroy uses to find the tween.
    return Tweening::To([this] { return Fade(); }, [this](float f) { SetFade(f); }, value, duration)
        .SetId(this)
        .SetTarget(this)
        .SetLink(this);
}

std::shared_ptr<Texture> SplashTransitionBackground::mainTexture() const {
    if (_pattern) return _pattern;
    if (std::shared_ptr<Material> material = GetMaterial())
        if (std::shared_ptr<Texture> texture = material->MainTexture()) return texture;
    return Texture2D::whiteTexture();
}

Material* SplashTransitionBackground::GetModifiedMaterial(Material* baseMaterial) {
    Material* masked = MaskableGraphic::GetModifiedMaterial(baseMaterial);
    if (!_internalMaterial) {
        if (!masked) return masked;
        _internalMaterial = std::make_unique<Material>(*masked);
    }
    // Written on each call and not just at creation, since the copy is kept while the held values
    // change.
    _internalMaterial->SetFloat(FactorId(), _fade);
    _internalMaterial->SetFloat(SpeedId(), _speed);
    _internalMaterial->SetColor(PatternColorId(), _patternColor);
    _internalMaterial->SetColor(BackgroundColorId(), _backgroundColor);
    return _internalMaterial.get();
}

void SplashTransitionBackground::OnPopulateMesh(VertexHelper& vertices) {
    vertices.Clear();
    const Rect r = GetPixelAdjustedRect();
    const Color32 color(GetColor());
    // A width of 256 with a resolution of 128 gives u = 2, two repeats. A zero resolution gives 0
    // instead of a division by zero.
    const float u = _patternResolution.x != 0 ? r.width / _patternResolution.x : 0;
    const float v = _patternResolution.y != 0 ? r.height / _patternResolution.y : 0;
    vertices.AddVert(Vector3(r.xMin(), r.yMin(), 0), color, Vector2(0, 0));
    vertices.AddVert(Vector3(r.xMin(), r.yMax(), 0), color, Vector2(0, v));
    vertices.AddVert(Vector3(r.xMax(), r.yMax(), 0), color, Vector2(u, v));
    vertices.AddVert(Vector3(r.xMax(), r.yMin(), 0), color, Vector2(u, 0));
    vertices.AddTriangle(0, 1, 2);
    vertices.AddTriangle(0, 2, 3);
}

void SplashTransitionBackground::OnRectTransformDimensionsChange() {
    MaskableGraphic::OnRectTransformDimensionsChange();
    SetVerticesDirty();
}

void SplashTransitionBackground::OnDestroy() {
    // The tween's lambdas capture this, so it has to end before the object does.
    Tweening::Kill(TweenId(this));
    _internalMaterial.reset();
    MaskableGraphic::OnDestroy();
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::SplashTransitionBackground, "SplashTransitionBackground");
