#pragma once
// Graphics: what a canvas draws. A graphic has a colour, a material (the shared default UI material
// unless given its own), a texture, and is a raycast target (a hit-test candidate) unless told otherwise.
// Changes mark its mesh (vertices) or material dirty; the canvas update at the end of the frame rebuilds
// each dirty graphic once: the mesh through OnPopulateMesh and the mesh modifiers on its object, the
// material through GetModifiedMaterial and the material modifiers. Setters compare with the current
// value, so only real changes cost a rebuild; the rebuild counters show it.

#include <cstdint>
#include <memory>

#include "engine/core/MathTypes.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/VertexHelper.h"

namespace wf {

class Camera;
class Canvas;
class RectTransform;

// A component that changes the mesh of the graphic on its object after the graphic built it.
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& vertices) = 0;
};

// A component that replaces the material the graphic on its object draws with.
class IMaterialModifier {
public:
    virtual ~IMaterialModifier() = default;
    virtual Material* GetModifiedMaterial(Material* baseMaterial) = 0;
};

class Graphic : public UIBehaviour {
public:
    // The material graphics share when they have none of their own.
    static const std::shared_ptr<Material>& DefaultGraphicMaterial();

    Color GetColor() const { return _color; }
    void SetColor(Color color);
    // Alpha alone (colour tweens and fades).
    float GetAlpha() const { return _color.a; }
    void SetAlpha(float alpha);
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }

    // The material set on the graphic, or the default one.
    std::shared_ptr<Material> GetMaterial() const;
    void SetMaterial(std::shared_ptr<Material> material);
    // The material as given, null when none was set.
    const std::shared_ptr<Material>& CustomMaterial() const { return _material; }
    // The material after the last material rebuild (the modified one); the base material before.
    Material* MaterialForRendering() const;
    // The texture drawn: the white texture unless a derived graphic has one.
    virtual std::shared_ptr<Texture> mainTexture() const;

    // The nearest enabled canvas on this object or above it; null when there is none.
    Canvas* canvas() const;
    Canvas* GetCanvas() const { return canvas(); }
    // The graphic's layout rectangle (added when the object has none).
    RectTransform& GetRectTransform() const;

    // Requests a rebuild at the next canvas update.
    virtual void SetAllDirty();
    virtual void SetLayoutDirty();
    virtual void SetVerticesDirty();
    virtual void SetMaterialDirty();
    bool IsVerticesDirty() const { return _verticesDirty; }
    bool IsMaterialDirty() const { return _materialDirty; }

    // Runs the pending rebuilds now (the canvas update calls it for every dirty graphic).
    void Rebuild();
    // Engine side: whether the canvas update may rebuild it now: active, under an enabled canvas. A
    // graphic found under none is not looked over again until the hierarchy or the canvases change.
    bool CanBeDrawn();
    // How many times the mesh and the material were rebuilt.
    int MeshRebuildCount() const { return _meshRebuilds; }
    int MaterialRebuildCount() const { return _materialRebuilds; }
    // The mesh of the last rebuild.
    const Mesh& GetMesh() const { return _mesh; }

    // Whether a screen point is on this graphic for the hit test: its rectangle contains the point and
    // the canvas groups above let raycasts through. Derived graphics may narrow it.
    virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;

    // Changes the material the graphic draws with (the base returns it unchanged).
    virtual Material* GetModifiedMaterial(Material* baseMaterial) { return baseMaterial; }

    // The tint a selectable's colour transition lays over the colour (white: none); applied at once.
    Color TintColor() const { return _tint; }
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);

    // The alpha the canvas renderer multiplies the graphic's own colour by (1 unless faded); the colour
    // is left alone.
    float RenderedAlpha() const { return _renderedAlpha; }
    void SetRenderedAlpha(float alpha);
    // Fades the rendered alpha from its current value to alpha over duration seconds of game time, or of
    // real time when ignoreTimeScale is set, in a routine of this graphic (a new fade replaces the running
    // one). A duration of 0 or less, or an inactive graphic, sets the alpha at once.
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    // Every enabled graphic on an active object, in the order they were enabled (hit testing sorts).
    static const std::vector<Graphic*>& AllGraphics();

protected:
    Graphic();
    ~Graphic() override;

    // Fills the mesh: by default one quad over the rectangle in the graphic's colour.
    virtual void OnPopulateMesh(VertexHelper& vertices);
    virtual void UpdateGeometry();
    virtual void UpdateMaterial();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnRectTransformDimensionsChange() override;

    // The pixel-adjusted rectangle of the graphic (its rectangle; headless, no snapping).
    Rect GetPixelAdjustedRect() const;

private:
    void RegisterForRebuild();

    std::shared_ptr<Material> _material;
    Material* _renderMaterial = nullptr;
    Color _color = Color::white;
    Color _tint = Color::white;
    float _renderedAlpha = 1.0f;
    RoutineHandle _alphaFade;
    bool _raycastTarget = true;
    bool _verticesDirty = true;
    bool _materialDirty = true;
    bool _queued = false;
    // The hierarchy and canvas versions under which no canvas was found above the graphic.
    std::uint64_t _noCanvasHierarchy = 0;
    std::uint64_t _noCanvasCanvases = 0;
    int _meshRebuilds = 0;
    int _materialRebuilds = 0;
    Mesh _mesh;

    WF_SERIALIZABLE(Graphic, WF_MEMBER("m_Color", _color), WF_MEMBER("m_RaycastTarget", _raycastTarget))
};

// A graphic that masks may clip (the maskable flag). Masks are not simulated: the material passes
// through unchanged.
class MaskableGraphic : public Graphic {
public:
    bool Maskable() const { return _maskable; }
    void SetMaskable(bool value);
    Material* GetModifiedMaterial(Material* baseMaterial) override { return baseMaterial; }

protected:
    MaskableGraphic() = default;

private:
    bool _maskable = true;

    WF_SERIALIZABLE_DERIVED(MaskableGraphic, Graphic, WF_MEMBER("m_Maskable", _maskable))
};

}  // namespace wf
