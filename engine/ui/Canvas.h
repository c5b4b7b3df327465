#pragma once
// Canvases: the roots the UI is drawn under. A root screen-space canvas covers the screen: its layout
// rectangle is the screen size divided by the scale factor, and its transform is placed so that the
// rectangle fills the screen (in screen pixels for an overlay canvas, on a plane in front of its camera
// for a camera canvas; a camera canvas without a camera behaves as an overlay). A world-space canvas
// keeps its own rectangle and transform. The canvas scaler on a root canvas decides its scale factor.
//
// Once per frame, at the end of the frame, the UI brings its canvases up to date: root placement, size
// changes, the layouts marked for rebuilding, then the graphics whose mesh or material is dirty
// (`Canvas::ForceUpdateCanvases` does the same at once).

#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"
#include "engine/ui/UIBehaviour.h"

namespace wf {

class CanvasScaler;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Component {
public:
    Canvas() = default;
    ~Canvas() override;

    RenderMode GetRenderMode() const { return _renderMode; }
    void SetRenderMode(RenderMode mode);
    // The camera of a screen-space camera canvas (and the event camera of a world-space one).
    Camera* WorldCamera() const { return _camera.Get(); }
    void SetWorldCamera(Camera* camera);
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    // The sorting layer by id (kept; headless, canvases sort by order only).
    int SortingLayerID() const { return _sortingLayerId; }
    void SetSortingLayerID(int id) { _sortingLayerId = id; }
    // A nested canvas sorts by its own order only when it overrides its parent's.
    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool value) { _overrideSorting = value; }
    // Distance of a camera canvas's plane in front of its camera.
    float PlaneDistance() const { return _planeDistance; }
    void SetPlaneDistance(float distance);
    bool PixelPerfect() const { return _pixelPerfect; }
    void SetPixelPerfect(bool value) { _pixelPerfect = value; }

    // The root canvas's scale factor: its enabled canvas scaler's when it has one, else the value set.
    float ScaleFactor() const;
    void SetScaleFactor(float factor);
    float ReferencePixelsPerUnit() const;
    void SetReferencePixelsPerUnit(float value) { _referencePixelsPerUnit = value; }

    // The screen rectangle in pixels a screen-space canvas covers (the whole screen, or its camera's
    // part of it); for a world-space canvas, the whole screen.
    Rect PixelRect() const;
    // No enabled canvas above it.
    bool IsRootCanvas() const;
    Canvas* RootCanvas() const;
    // The order the canvas sorts by: its own when root or overriding, else its parent canvas's.
    int EffectiveSortingOrder() const;
    // The camera events and conversions use for points on this canvas: null for an overlay canvas.
    Camera* EventCamera() const;

    // Every enabled canvas on an active object.
    static const std::vector<Canvas*>& AllCanvases();
    // Brings every canvas up to date now (placement, size changes, layouts, dirty graphics).
    static void ForceUpdateCanvases();
    // Raised at the start of every canvas update.
    static Event<>& WillRenderCanvases();
    // How many canvas updates ran (tests).
    static int UpdateCount();

    // Engine side: places a root screen-space canvas over the screen.
    void UpdateRootPlacement();
    // Engine side, once a frame for a root canvas: the same, but when nothing the placement is made of
    // changed since the last one (the screen, the scale factor, the camera and its placement, the
    // canvas's settings, its own transform and those above it), the transform is only marked rewritten.
    void KeepRootPlacement();
    // Bumped whenever a canvas is enabled, disabled or destroyed: with the hierarchy version, which
    // canvases a graphic or a canvas may find above it stays the same while both do.
    static std::uint64_t EnabledVersion();

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    // What the last root placement was made of; a placement from the same inputs is the same.
    struct Placed {
        bool valid = false;
        RenderMode mode = RenderMode::ScreenSpaceOverlay;
        float scale = 0;
        Rect pixels;
        const Camera* camera = nullptr;
        bool orthographic = false;
        float cameraSize = 0;  // orthographic size or field of view
        float planeDistance = 0;
        // The change clock right after the transform was written.
        unsigned long long stamp = 0;
    };
    // The rectangle and the scalers on the canvas's object, looked up again only after the hierarchy
    // changed (a component added, or one destroyed).
    struct Parts {
        std::uint64_t version = 0;
        RectTransform* rect = nullptr;
        std::vector<const CanvasScaler*> scalers;
    };
    void PlaceRoot(bool keepUnchanged);
    void FindParts();
    // The first enabled scaler of the parts found.
    const CanvasScaler* FoundScaler() const;
    // The scale factor of this canvas taken as a root, with the scaler in force on its object.
    float OwnScaleFactor(const CanvasScaler* scaler) const;

    Parts _parts;
    Placed _placed;
    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> _camera;
    float _planeDistance = 100.0f;
    bool _pixelPerfect = false;
    bool _overrideSorting = false;
    int _sortingOrder = 0;
    int _sortingLayerId = 0;
    float _scaleFactor = 1.0f;
    float _referencePixelsPerUnit = 100.0f;
    EventConnection _screenChanged;

    WF_SERIALIZABLE(Canvas, WF_MEMBER("m_RenderMode", _renderMode), WF_MEMBER("m_Camera", _camera),
                    WF_MEMBER("m_PlaneDistance", _planeDistance), WF_MEMBER("m_PixelPerfect", _pixelPerfect),
                    WF_MEMBER("m_OverrideSorting", _overrideSorting),
                    WF_MEMBER("m_SortingOrder", _sortingOrder),
                    WF_MEMBER("m_SortingLayerID", _sortingLayerId), WF_MEMBER("m_ScaleFactor", _scaleFactor),
                    WF_MEMBER("m_ReferencePixelsPerUnit", _referencePixelsPerUnit))
};

// Decides the scale factor of the root canvas on its object while enabled.
class CanvasScaler : public UIBehaviour {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
    enum class Unit { Centimeters = 0, Millimeters = 1, Inches = 2, Points = 3, Picas = 4 };

    ScaleMode UiScaleMode() const { return _scaleMode; }
    void SetUiScaleMode(ScaleMode mode);
    // Constant pixel size: the factor itself.
    float ScaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float factor);
    float ReferencePixelsPerUnit() const { return _referencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float value) { _referencePixelsPerUnit = value; }
    // Scale with screen size: the resolution the UI was designed for, and how width and height count.
    Vector2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 resolution);
    ScreenMatchMode GetScreenMatchMode() const { return _matchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode);
    // 0 matches the width, 1 the height, between them a blend in log space.
    float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float value);
    // Constant physical size.
    Unit PhysicalUnit() const { return _physicalUnit; }
    void SetPhysicalUnit(Unit unit);
    float FallbackScreenDPI() const { return _fallbackScreenDpi; }
    void SetFallbackScreenDPI(float dpi);
    float DefaultSpriteDPI() const { return _defaultSpriteDpi; }
    void SetDefaultSpriteDPI(float dpi);

    // The scale factor for the current screen.
    float ComputeScaleFactor() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void Changed();

    ScaleMode _scaleMode = ScaleMode::ConstantPixelSize;
    float _referencePixelsPerUnit = 100.0f;
    float _scaleFactor = 1.0f;
    Vector2 _referenceResolution{800.0f, 600.0f};
    ScreenMatchMode _matchMode = ScreenMatchMode::MatchWidthOrHeight;
    float _matchWidthOrHeight = 0.0f;
    Unit _physicalUnit = Unit::Points;
    float _fallbackScreenDpi = 96.0f;
    float _defaultSpriteDpi = 96.0f;
    // The last blend of the width's and height's scales, with what it was worked from (the screen's size,
    // the reference resolution and the match, bit for bit): the root canvases ask for it every frame.
    struct Blend {
        std::uint32_t inputs[5] = {};
        float factor = 0;
        bool known = false;
    };
    mutable Blend _blend;

    WF_SERIALIZABLE(CanvasScaler, WF_MEMBER("m_UiScaleMode", _scaleMode),
                    WF_MEMBER("m_ReferencePixelsPerUnit", _referencePixelsPerUnit),
                    WF_MEMBER("m_ScaleFactor", _scaleFactor),
                    WF_MEMBER("m_ReferenceResolution", _referenceResolution),
                    WF_MEMBER("m_ScreenMatchMode", _matchMode),
                    WF_MEMBER("m_MatchWidthOrHeight", _matchWidthOrHeight),
                    WF_MEMBER("m_PhysicalUnit", _physicalUnit),
                    WF_MEMBER("m_FallbackScreenDPI", _fallbackScreenDpi),
                    WF_MEMBER("m_DefaultSpriteDPI", _defaultSpriteDpi))
};

}  // namespace wf
