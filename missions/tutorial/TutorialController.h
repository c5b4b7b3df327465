#pragma once
// The tutorial layer: one screen-space overlay above the HUD with the shade, the tapping hand and the
// sliding hand. It holds no tutorial script and saves nothing: each feature shows hints through it, waits
// for the player by its own means, hides the layer and records its own step. Hint positions are local
// points of the layer's surface (the controller's own rectangle unless set). There is one controller, the
// game manager's; it is Current() from its creation until it is destroyed.

#include <string_view>

#include "engine/core/MathTypes.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "missions/tutorial/ClickTutorial.h"
#include "missions/tutorial/SlideTutorial.h"
#include "missions/tutorial/TutorialShade.h"
#include "session/manager/ITutorialGameCamera.h"

namespace wf::missions {

class TutorialController : public Component, public session::ITutorialGameCamera {
public:
    // The game manager's tutorial layer; null while none exists.
    static TutorialController* Current();

    wf::Canvas* Canvas() const { return _canvas.Get(); }
    RectTransform* Surface() const { return _surface.Get(); }
    TutorialShade* Shade() const { return _shade.Get(); }
    ClickTutorial* GetClickTutorial() const { return _clickTutorial.Get(); }
    SlideTutorial* GetSlideTutorial() const { return _slideTutorial.Get(); }
    // The camera of the 3D world; the scene's main camera until one is set.
    Camera* GameCamera() const;
    void SetGameCamera(Camera* camera) override { _gameCamera.Reset(camera); }
    // Whether the layer's root object is active. Independent of the hints' states.
    bool Visible() const;
    void SetVisible(bool visible);

    // Hides the shade (animated when its parameters ask), then the click and the slide hand; missing
    // parts are skipped.
    void HideAll();
    void HideAllImmediate();

    // The world point projected with srcCamera, then converted into a local point of dstSurface with the
    // canvas's camera as the event camera (returned whether or not the conversion succeeds).
    static Vector2 WorldToSurfacePoint(const Vector3& point, const Camera* srcCamera,
                                       const wf::Canvas* canvas, const RectTransform& dstSurface);
    // Through the current controller's game camera, canvas and surface (or the given one). Zero without a
    // controller or a surface.
    static Vector2 GameCameraToSurfacePoint(const Vector3& point, const RectTransform* surface = nullptr);
    // The same from the HUD canvas's camera, for positions of HUD and screen controls.
    static Vector2 UiToSurfacePoint(const Vector3& point, const RectTransform* surface = nullptr);

    // Designer data for a layer built in code (before the object first wakes).
    void Setup(wf::Canvas* canvas, TutorialShade* shade, ClickTutorial* click, SlideTutorial* slide);

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<wf::Canvas> _canvas;
    Ref<TutorialShade> _shade;
    Ref<ClickTutorial> _clickTutorial;
    Ref<SlideTutorial> _slideTutorial;
    Ref<RectTransform> _surface;
    Ref<Camera> _gameCamera;

public:
    WF_SERIALIZABLE(TutorialController, WF_FIELD(_canvas), WF_FIELD(_shade), WF_FIELD(_clickTutorial),
                    WF_FIELD(_slideTutorial))
};

}  // namespace wf::missions
