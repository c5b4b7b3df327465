/*
 * Keeps the list of enabled canvases, answers questions about a canvas through its root, and sizes
 * and places root screen-space canvases. Setters, enabling, screen changes and scaler changes go
 * through UpdateRootPlacement, which writes the transform anew, while KeepRootPlacement may leave
 * it alone if neither the recorded inputs nor the transforms involved have changed. Both end in
 * PlaceRoot, which takes the scale factor from the first enabled CanvasScaler on the object, or
 * from the canvas itself. The scaler stores no link to its canvas: it computes a factor on request
 * and asks the canvas to place itself when a setting changes.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/scene/ComponentCast.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/system/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRuntime.h"

namespace wf {
namespace {

std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// Starts at 1, so a reader whose remembered version starts at 0 finds it out of date on first use.
std::uint64_t& EnabledCounter() {
    static std::uint64_t version = 1;
    return version;
}

// The search starts at the parent object, so a canvas never finds itself, and it steps over
// disabled canvases to any enabled one higher up. Nothing is remembered: each call walks the
// hierarchy again.
Canvas* ParentCanvas(const Canvas& canvas) {
    for (GameObject* go = canvas.GetGameObject().Parent(); go; go = go->Parent())
        if (auto* c = go->GetComponent<Canvas>(); c && c->IsActiveAndEnabled()) return c;
    return nullptr;
}

}  // namespace

// This is the live list, in the order of enabling. Enabling, disabling or destroying a canvas
// while iterating over it changes the vector and can invalidate the iterators.
const std::vector<Canvas*>& Canvas::AllCanvases() {
    return Enabled();
}

void Canvas::ForceUpdateCanvases() {
    ui_runtime::UpdateCanvases();
}

Event<>& Canvas::WillRenderCanvases() {
    static Event<> e;
    return e;
}

std::uint64_t Canvas::EnabledVersion() {
    return EnabledCounter();
}

// Removes the pointer whether or not OnDisable has done so already, so the list cannot keep a
// destroyed canvas. Erasing one that is absent does nothing.
Canvas::~Canvas() {
    ++EnabledCounter();
    auto& canvases = Enabled();
    canvases.erase(std::remove(canvases.begin(), canvases.end(), this), canvases.end());
}

int Canvas::UpdateCount() {
    return ui_runtime::UpdateCount();
}

void Canvas::OnEnable() {
    ++EnabledCounter();
    auto& canvases = Enabled();
    if (std::find(canvases.begin(), canvases.end(), this) == canvases.end()) canvases.push_back(this);
    // The handler captures this, so OnDisable has to disconnect it; a disabled canvas then no
    // longer answers screen changes.
    _screenChanged = Screen::Changed().Connect([this] { UpdateRootPlacement(); });
    UpdateRootPlacement();
}

void Canvas::OnDisable() {
    ++EnabledCounter();
    auto& canvases = Enabled();
    canvases.erase(std::remove(canvases.begin(), canvases.end(), this), canvases.end());
    _screenChanged.Disconnect();
}

// A switch to world space only invalidates the placement record. The transform and rectangle stay
// as the last placement left them.
void Canvas::SetRenderMode(RenderMode mode) {
    if (mode == _renderMode) return;
    _renderMode = mode;
    UpdateRootPlacement();
}

void Canvas::SetWorldCamera(Camera* camera) {
    if (camera == _camera.Get()) return;
    _camera.Reset(camera);
    UpdateRootPlacement();
}

void Canvas::SetPlaneDistance(float distance) {
    if (distance == _planeDistance) return;
    _planeDistance = distance;
    UpdateRootPlacement();
}

// Zero and negative factors are ignored, as the layout size is the pixel size divided by the
// factor. In a screen-space mode the stored value has no effect while an enabled scaler sits on
// the root's object.
void Canvas::SetScaleFactor(float factor) {
    if (factor <= 0 || factor == _scaleFactor) return;
    _scaleFactor = factor;
    UpdateRootPlacement();
}

bool Canvas::IsRootCanvas() const {
    return ParentCanvas(*this) == nullptr;
}

Canvas* Canvas::RootCanvas() const {
    const Canvas* root = this;
    while (Canvas* parent = ParentCanvas(*root)) root = parent;
    return const_cast<Canvas*>(root);
}

namespace {
// The first enabled scaler on the object, found without making the list of them: the root canvases'
// placement asks for it every frame.
const CanvasScaler* EnabledScaler(const GameObject& object) {
    for (const auto& component : object.Components())
        if (const auto* scaler = ComponentAs<CanvasScaler>(component.get());
            scaler && !component->IsDestroyRequested() && scaler->IsEnabled())
            return scaler;
    return nullptr;
}
}  // namespace

// A nested canvas hands the question to its root, whose RootCanvas is itself, so the recursion is
// one call deep.
float Canvas::ScaleFactor() const {
    Canvas* root = RootCanvas();
    if (root != this) return root->ScaleFactor();
    return OwnScaleFactor(EnabledScaler(GetGameObject()));
}

// A world-space canvas ignores the scaler here. A scaler result that is zero, negative or NaN
// becomes 1.
float Canvas::OwnScaleFactor(const CanvasScaler* scaler) const {
    if (_renderMode != RenderMode::WorldSpace && scaler) {
        float s = scaler->ComputeScaleFactor();
        return s > 0 ? s : 1.0f;
    }
    return _scaleFactor;
}

void Canvas::FindParts() {
    if (_parts.version == GameObject::HierarchyVersion()) return;
    // Must come before the version is stored at the end: adding the rectangle moves the version,
    // and one read earlier would make the next call search again.
    _parts.rect = &GetRectTransform(GetGameObject());  // may add the rectangle: the version moves on
    _parts.scalers.clear();
    for (const auto& component : GetGameObject().Components())
        if (const auto* scaler = ComponentAs<CanvasScaler>(component.get())) _parts.scalers.push_back(scaler);
    _parts.version = GameObject::HierarchyVersion();
}

// The remembered list also holds disabled scalers, so their state is read on each call and
// switching one on or off needs no new search.
const CanvasScaler* Canvas::FoundScaler() const {
    for (const CanvasScaler* scaler : _parts.scalers)
        if (!scaler->IsDestroyRequested() && scaler->IsEnabled()) return scaler;
    return nullptr;
}

// Unlike ScaleFactor, this uses an enabled scaler in world space too.
float Canvas::ReferencePixelsPerUnit() const {
    Canvas* root = RootCanvas();
    if (root != this) return root->ReferencePixelsPerUnit();
    if (const CanvasScaler* scaler = EnabledScaler(GetGameObject())) return scaler->ReferencePixelsPerUnit();
    return _referencePixelsPerUnit;
}

Rect Canvas::PixelRect() const {
    Canvas* root = RootCanvas();
    if (root != this) return root->PixelRect();
    if (_renderMode == RenderMode::ScreenSpaceCamera && _camera) return _camera->PixelRect();
    return Rect(0, 0, float(Screen::Width()), float(Screen::Height()));
}

// Climbs until a canvas overrides or has no parent canvas. A nested canvas with order 5 and no
// override, under a root with order 2, sorts as 2.
int Canvas::EffectiveSortingOrder() const {
    if (_overrideSorting) return _sortingOrder;
    if (Canvas* parent = ParentCanvas(*this)) return parent->EffectiveSortingOrder();
    return _sortingOrder;
}

// The result can also be null for a camera canvas with no camera set, and in world space when
// there is no main camera to fall back on.
Camera* Canvas::EventCamera() const {
    Canvas* root = RootCanvas();
    if (root != this) return root->EventCamera();
    switch (_renderMode) {
        case RenderMode::ScreenSpaceOverlay:
            return nullptr;
        case RenderMode::ScreenSpaceCamera:
            return _camera.Get();
        case RenderMode::WorldSpace:
            return _camera ? _camera.Get() : Camera::main();
    }
    return nullptr;
}

// Clearing the record matters when the canvas later becomes a placed root again: the first
// KeepRootPlacement then writes the transform instead of trusting old inputs.
void Canvas::UpdateRootPlacement() {
    if (!gameObject() || !IsActiveAndEnabled() || _renderMode == RenderMode::WorldSpace || !IsRootCanvas()) {
        _placed.valid = false;
        return;
    }
    PlaceRoot(false);
}

void Canvas::KeepRootPlacement() {
    // The frame's step asks root canvases only.
    if (!gameObject() || !IsActiveAndEnabled() || _renderMode == RenderMode::WorldSpace) {
        _placed.valid = false;
        return;
    }
    PlaceRoot(true);
}

void Canvas::PlaceRoot(bool keepUnchanged) {
    FindParts();
    RectTransform& rt = *_parts.rect;
    float s = OwnScaleFactor(FoundScaler());
    // The serialized scale factor can arrive without passing SetScaleFactor's check, so zero,
    // negative and NaN are caught again before the division.
    if (!(s > 0)) s = 1.0f;
    Camera* camera = _renderMode == RenderMode::ScreenSpaceCamera ? _camera.Get() : nullptr;
    Rect pixels = camera ? camera->PixelRect() : Rect(0, 0, float(Screen::Width()), float(Screen::Height()));
    // A 1920 x 1080 screen at scale 2 gives a 960 x 540 layout rectangle, which the overlay branch
    // centres at (960, 540) and scales by 2 to cover the screen.
    Vector2 size = pixels.size() / s;
    Placed now;
    now.valid = true;
    now.mode = _renderMode;
    now.scale = s;
    now.pixels = pixels;
    now.camera = camera;
    if (camera) {
        now.orthographic = camera->Orthographic();
        now.cameraSize = now.orthographic ? camera->OrthographicSize() : camera->FieldOfView();
        now.planeDistance = _planeDistance;
    }
    const bool sameInputs = keepUnchanged && _placed.valid && _placed.mode == now.mode &&
                            _placed.scale == now.scale && _placed.pixels == now.pixels &&
                            _placed.camera == now.camera && _placed.orthographic == now.orthographic &&
                            _placed.cameraSize == now.cameraSize &&
                            _placed.planeDistance == now.planeDistance;
    // Runs even when the inputs are unchanged, and ahead of the change check, so that a change it
    // makes to the transform can still be seen there.
    rt.SetDriven(Vector2::zero, Vector2::zero, Vector2(0.5f, 0.5f), size);
    Transform& t = GetTransform();
    // Written from the same inputs onto a transform nothing moved since (nor anything above it, nor the
    // camera's), the placement would come out as it is.
    if (sameInputs && !t.ChangedAfter(_placed.stamp) &&
        !(camera && camera->GetTransform().ChangedAfter(_placed.stamp))) {
        t.Rewritten();
        // Taken after the transform is marked, so the mark itself does not count as a change on
        // the next frame.
        _placed.stamp = Transform::ChangeClock();
        return;
    }
    if (!camera) {
        Vector2 c = pixels.center();
        t.SetPosition({c.x, c.y, 0});
        t.SetRotation(Quaternion::identity);
        t.SetLocalScale({s, s, s});
    } else {
        // A plane in front of the camera that its view fills exactly.
        const Transform& ct = camera->GetTransform();
        float d = _planeDistance;
        // The visible height at the plane: orthographic size 5 gives 10 units, and a 60 degree
        // field of view at distance 100 gives about 115.5. Divided by a layout height of 540, the
        // latter makes a scale of about 0.214.
        float worldHeight = camera->Orthographic()
                                ? 2.0f * camera->OrthographicSize()
                                : 2.0f * d * std::tan(camera->FieldOfView() * 0.5f * Mathf::Deg2Rad);
        float scale = size.y > 0 ? worldHeight / size.y : 1.0f;
        t.SetPosition(ct.Position() + ct.Forward() * d);
        t.SetRotation(ct.Rotation());
        t.SetLocalScale({scale, scale, scale});
    }
    // Read after the last write to the transform; an earlier stamp would make this placement look
    // like an outside change and defeat the shortcut.
    now.stamp = Transform::ChangeClock();
    _placed = now;
}

// ---- CanvasScaler ----

float CanvasScaler::ComputeScaleFactor() const {
    switch (_scaleMode) {
        case ScaleMode::ConstantPixelSize:
            return _scaleFactor;
        case ScaleMode::ScaleWithScreenSize: {
            float w = float(Screen::Width()), h = float(Screen::Height());
            // A reference side of zero or less counts as 1, which keeps the divisions and
            // logarithms below defined.
            float rw = _referenceResolution.x > 0 ? _referenceResolution.x : 1.0f;
            float rh = _referenceResolution.y > 0 ? _referenceResolution.y : 1.0f;
            switch (_matchMode) {
                case ScreenMatchMode::MatchWidthOrHeight: {
                    // Comparing bit patterns lets a NaN input match itself, where a float
                    // comparison would miss every time. The reference sides are stored after their
                    // fallback to 1.
                    const std::uint32_t inputs[5] = {
                        std::bit_cast<std::uint32_t>(w), std::bit_cast<std::uint32_t>(h),
                        std::bit_cast<std::uint32_t>(rw), std::bit_cast<std::uint32_t>(rh),
                        std::bit_cast<std::uint32_t>(_matchWidthOrHeight)};
                    if (_blend.known && std::equal(std::begin(inputs), std::end(inputs), _blend.inputs))
                        return _blend.factor;
                    // Blending in log space keeps a half-way match fair to both axes.
                    float logWidth = std::log2(w / rw);
                    float logHeight = std::log2(h / rh);
                    // On a 1600 x 600 screen with an 800 x 600 reference the logs are 1 and 0. A
                    // match of 0.5 blends them to 0.5, a factor of about 1.414.
                    float blended = logWidth + (logHeight - logWidth) * Mathf::Clamp01(_matchWidthOrHeight);
                    std::copy(std::begin(inputs), std::end(inputs), _blend.inputs);
                    _blend.factor = std::pow(2.0f, blended);
                    _blend.known = true;
                    return _blend.factor;
                }
                // With ratios of 2 and 1, Expand takes 1, so the layout is never smaller than the
                // reference on either axis. Shrink takes 2, so it is never larger: 800 x 300 for a
                // 1600 x 600 screen.
                case ScreenMatchMode::Expand:
                    return std::min(w / rw, h / rh);
                case ScreenMatchMode::Shrink:
                    return std::max(w / rw, h / rh);
            }
            return 1.0f;
        }
        case ScaleMode::ConstantPhysicalSize: {
            // The target is the number of units in an inch, so the result is pixels per unit: 96
            // dpi in points gives 96 / 72, about 1.33.
            float dpi = Screen::Dpi() > 0 ? Screen::Dpi() : _fallbackScreenDpi;
            float target = 1.0f;
            switch (_physicalUnit) {
                case Unit::Centimeters:
                    target = 2.54f;
                    break;
                case Unit::Millimeters:
                    target = 25.4f;
                    break;
                case Unit::Inches:
                    target = 1.0f;
                    break;
                case Unit::Points:
                    target = 72.0f;
                    break;
                case Unit::Picas:
                    target = 6.0f;
                    break;
            }
            return dpi / target;
        }
    }
    return 1.0f;
}

// Settings can be changed before the scaler is on an object, hence the early return. On a nested
// or world-space canvas the call places nothing.
void CanvasScaler::Changed() {
    if (!gameObject()) return;
    if (auto* canvas = GetComponent<Canvas>()) canvas->UpdateRootPlacement();
}

void CanvasScaler::OnEnable() {
    Changed();
}
void CanvasScaler::OnDisable() {
    Changed();
}

void CanvasScaler::SetUiScaleMode(ScaleMode mode) {
    _scaleMode = mode;
    Changed();
}
// A rejected factor leaves the old one in force. Unlike the canvas's setter, an equal value still
// triggers a placement.
void CanvasScaler::SetScaleFactor(float factor) {
    if (factor <= 0) return;
    _scaleFactor = factor;
    Changed();
}
void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    _referenceResolution = resolution;
    Changed();
}
void CanvasScaler::SetScreenMatchMode(ScreenMatchMode mode) {
    _matchMode = mode;
    Changed();
}
// ComputeScaleFactor clamps again, because a deserialized value does not come through here.
void CanvasScaler::SetMatchWidthOrHeight(float value) {
    _matchWidthOrHeight = Mathf::Clamp01(value);
    Changed();
}
void CanvasScaler::SetPhysicalUnit(Unit unit) {
    _physicalUnit = unit;
    Changed();
}
// Matters only for constant physical size when the screen reports a dpi of zero or less.
void CanvasScaler::SetFallbackScreenDPI(float dpi) {
    _fallbackScreenDpi = dpi;
    Changed();
}
void CanvasScaler::SetDefaultSpriteDPI(float dpi) {
    _defaultSpriteDpi = dpi;
    Changed();
}

}  // namespace wf

WF_COMPONENT(wf::Canvas, "Canvas");
WF_COMPONENT(wf::CanvasScaler, "CanvasScaler");
