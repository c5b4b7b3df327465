/*
 * Carries a graphic from a changed property to a finished mesh and material. Setters only mark
 * what is out of date and queue the graphic; Rebuild later takes it off the queue and redoes just
 * the marked parts. Other components on the object may alter the mesh and the material on the way.
 * Enabled graphics are also kept in one shared list, which enabling, disabling and destruction
 * must keep free of stale pointers.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIRuntime.h"

namespace wf {
namespace {

// Created on first use, and in the order in which the graphics were enabled.
std::vector<Graphic*>& Enabled() {
    static std::vector<Graphic*> graphics;
    return graphics;
}

// The vertex buffer the rebuilds share, so that each one fills the room the last left instead of growing
// a new one; a rebuild started from inside another (a mesh modifier touching another graphic) takes one
// of its own.
struct SharedVertices {
    VertexHelper vertices;
    bool inUse = false;
};

SharedVertices& Shared() {
    static SharedVertices shared;
    return shared;
}

}  // namespace

const std::shared_ptr<Material>& Graphic::DefaultGraphicMaterial() {
    return Material::DefaultUIMaterial();
}

const std::vector<Graphic*>& Graphic::AllGraphics() {
    return Enabled();
}

Graphic::Graphic() = default;

// Both the queue and the list refer to the graphic by address, so it must leave both before its
// memory goes.
Graphic::~Graphic() {
    ui_runtime::DequeueGraphic(*this);
    auto& g = Enabled();
    g.erase(std::remove(g.begin(), g.end(), this), g.end());
}

void Graphic::SetColor(Color color) {
    if (color == _color) return;
    _color = color;
    SetVerticesDirty();
}

void Graphic::SetAlpha(float alpha) {
    if (alpha == _color.a) return;
    _color.a = alpha;
    SetVerticesDirty();
}

std::shared_ptr<Material> Graphic::GetMaterial() const {
    return _material ? _material : DefaultGraphicMaterial();
}

void Graphic::SetMaterial(std::shared_ptr<Material> material) {
    if (material == _material) return;
    _material = std::move(material);
    // This is a plain pointer that may refer to the material just released. Until the next
    // rebuild, MaterialForRendering falls back to the new one.
    _renderMaterial = nullptr;
    SetMaterialDirty();
}

Material* Graphic::MaterialForRendering() const {
    return _renderMaterial ? _renderMaterial : GetMaterial().get();
}

std::shared_ptr<Texture> Graphic::mainTexture() const {
    if (auto texture = GetMaterial()->MainTexture()) return texture;
    return Texture2D::whiteTexture();
}

// Gives the nearest usable canvas, starting with the object itself. One that is disabled or about
// to be destroyed is passed over and the search goes on upwards.
Canvas* Graphic::canvas() const {
    for (GameObject* go = gameObject(); go; go = go->Parent())
        for (const auto& component : go->Components())
            if (auto* c = ComponentAs<Canvas>(component.get());
                c && !component->IsDestroyRequested() && c->IsActiveAndEnabled())
                return c;
    return nullptr;
}

// Only the answer "no canvas" is remembered, together with the hierarchy and canvas versions it
// was found under. While neither version moves, the walk up the parents is skipped; a change in
// either makes it search again.
bool Graphic::CanBeDrawn() {
    if (!IsActive()) return false;
    const std::uint64_t hierarchy = GameObject::HierarchyVersion();
    const std::uint64_t canvases = Canvas::EnabledVersion();
    if (_noCanvasHierarchy == hierarchy && _noCanvasCanvases == canvases) return false;
    if (canvas()) return true;
    _noCanvasHierarchy = hierarchy;
    _noCanvasCanvases = canvases;
    return false;
}

RectTransform& Graphic::GetRectTransform() const {
    return ::wf::GetRectTransform(GetGameObject());
}

void Graphic::SetAllDirty() {
    SetLayoutDirty();
    SetVerticesDirty();
    SetMaterialDirty();
}

void Graphic::SetLayoutDirty() {
    if (!gameObject() || !IsActive()) return;
    LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

void Graphic::SetVerticesDirty() {
    // Changes made while inactive leave no mark here; OnEnable marks everything, so they are
    // picked up then.
    if (!gameObject() || !IsActive()) return;
    _verticesDirty = true;
    RegisterForRebuild();
}

void Graphic::SetMaterialDirty() {
    if (!gameObject() || !IsActive()) return;
    _materialDirty = true;
    RegisterForRebuild();
}

void Graphic::RegisterForRebuild() {
    ui_runtime::QueueGraphic(*this);
}

void Graphic::Rebuild() {
    // Leaves the queue before any work, and each flag is cleared before its update. A change made
    // during the update can therefore mark and queue the graphic again instead of being wiped out
    // at the end.
    ui_runtime::DequeueGraphic(*this);
    if (_verticesDirty) {
        _verticesDirty = false;
        ++_meshRebuilds;
        UpdateGeometry();
    }
    if (_materialDirty) {
        _materialDirty = false;
        ++_materialRebuilds;
        UpdateMaterial();
    }
}

void Graphic::UpdateGeometry() {
    SharedVertices& shared = Shared();
    VertexHelper own;
    const bool useShared = !shared.inUse;
    VertexHelper& vh = useShared ? shared.vertices : own;
    vh.Clear();
    // Gives the shared buffer back however the function is left, by an exception too. A nested
    // rebuild has held false, so it does not free the buffer its outer rebuild is still filling.
    struct Release {
        SharedVertices& shared;
        bool held;
        ~Release() {
            if (held) shared.inUse = false;
        }
    } release{shared, useShared};
    shared.inUse = true;
    Rect r = GetRectTransform().GetRect();
    // A rectangle of negative size adds no vertices of its own, but the modifiers still run and
    // the mesh is still written, so the old shape does not linger.
    if (r.width >= 0 && r.height >= 0) OnPopulateMesh(vh);
    auto& components = GetGameObject().Components();
    // Modifiers run in component order, each working on what the one before left.
    for (std::size_t i = 0; i < components.size(); ++i)
        if (auto* m = ComponentAs<IMeshModifier>(components[i].get());
            m && components[i]->IsActiveAndEnabled())
            m->ModifyMesh(vh);
    // What comes out as the mesh already has it (a screen shown again, a value set back, the channels a
    // fill or a colour leaves alone) stays as it is.
    vh.FillMesh(_mesh);
}

void Graphic::UpdateMaterial() {
    Material* m = GetModifiedMaterial(GetMaterial().get());
    auto& components = GetGameObject().Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        // The graphic's own change was applied as the chain's starting point; without this skip,
        // one that is itself a modifier would apply it twice.
        if (components[i].get() == this) continue;
        if (auto* mod = ComponentAs<IMaterialModifier>(components[i].get());
            mod && components[i]->IsActiveAndEnabled())
            m = mod->GetModifiedMaterial(m);
    }
    _renderMaterial = m;
}

// A single quad, its corners running from the lower left up and round to the lower right, split
// into two triangles along the diagonal from corner 0 to corner 2.
void Graphic::OnPopulateMesh(VertexHelper& vh) {
    Rect r = GetPixelAdjustedRect();
    Color32 c = _color;
    vh.Clear();
    vh.AddVert(Vector3{r.xMin(), r.yMin(), 0}, c, Vector2{0, 0});
    vh.AddVert(Vector3{r.xMin(), r.yMax(), 0}, c, Vector2{0, 1});
    vh.AddVert(Vector3{r.xMax(), r.yMax(), 0}, c, Vector2{1, 1});
    vh.AddVert(Vector3{r.xMax(), r.yMin(), 0}, c, Vector2{1, 0});
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

Rect Graphic::GetPixelAdjustedRect() const {
    return GetRectTransform().GetRect();
}

void Graphic::Awake() {
    ::wf::GetRectTransform(GetGameObject());
}

void Graphic::OnEnable() {
    auto& g = Enabled();
    // Keeps the graphic from being listed twice.
    if (std::find(g.begin(), g.end(), this) == g.end()) g.push_back(this);
    SetAllDirty();
}

void Graphic::OnDisable() {
    auto& g = Enabled();
    g.erase(std::remove(g.begin(), g.end(), this), g.end());
    ui_runtime::DequeueGraphic(*this);
    // The layout around it changes: it no longer counts.
    if (RectTransform* rt = FindRectTransform(GetGameObject())) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void Graphic::OnDestroy() {
    ui_runtime::DequeueGraphic(*this);
}

void Graphic::OnRectTransformDimensionsChange() {
    if (!GetGameObject().ActiveInHierarchy()) return;
    SetVerticesDirty();
    // A size change during a layout rebuild comes while the layout is being worked out; asking for
    // another one then would make layout trigger itself. The mesh is marked either way.
    if (!LayoutRebuilder::IsRebuilding()) SetLayoutDirty();
}

// A hit needs the point inside the rectangle and every canvas group that applies to allow it. The
// cheaper reasons to refuse come before the walk up the groups.
bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera) const {
    if (!gameObject() || !IsActive()) return false;
    RectTransform* rt = FindRectTransform(GetGameObject());
    if (!rt || !RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPoint, eventCamera))
        return false;
    return CanvasGroup::BlocksRaycastsAt(GetGameObject());
}

void Graphic::CrossFadeColor(Color target, float /*duration*/, bool /*ignoreTimeScale*/, bool useAlpha) {
    // Without useAlpha the tint keeps the alpha it has and takes only the other three channels.
    _tint = useAlpha ? target : Color(target.r, target.g, target.b, _tint.a);
}

void Graphic::SetRenderedAlpha(float alpha) {
    _renderedAlpha = alpha;
}

namespace {

// Waits a frame before each step. From 1 to 0 over 0.5 seconds in frames of 0.2, it sets 0.6, then
// 0.2, and the third step, clamped from 1.2 to 1, lands on 0 exactly. The caller passes only
// durations above zero, so the division holds.
Routine FadeRenderedAlpha(Graphic& graphic, float from, float to, float duration, bool ignoreTimeScale) {
    float elapsed = 0;
    while (elapsed < duration) {
        co_await NextFrame{};
        elapsed += ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime();
        graphic.SetRenderedAlpha(from + (to - from) * Mathf::Clamp01(elapsed / duration));
    }
}

}  // namespace

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // Two fades running at once would both write the same alpha. The new one starts from the alpha
    // reached so far, so there is no jump.
    if (_alphaFade.IsRunning()) StopRoutine(_alphaFade);
    _alphaFade = {};
    // With no time to fade, or on an object that is not active, the target is taken at once.
    if (duration <= 0 || !gameObject() || !GetGameObject().ActiveInHierarchy()) {
        _renderedAlpha = alpha;
        return;
    }
    _alphaFade = StartRoutine(FadeRenderedAlpha(*this, _renderedAlpha, alpha, duration, ignoreTimeScale));
}

void MaskableGraphic::SetMaskable(bool value) {
    if (value == _maskable) return;
    _maskable = value;
    // Only the material is marked; the mesh does not depend on this switch here.
    SetMaterialDirty();
}

}  // namespace wf
