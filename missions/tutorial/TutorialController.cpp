/*
 * Holds one reference to the live controller and turns world points into local points of a UI
 * rectangle in two steps: world to screen with the source's camera, then screen to local with the
 * layer canvas's camera. Awake fills the reference and OnDestroy empties it, so the two static
 * conversions return zero outside that span. They differ only in the source camera, the game's or
 * the HUD canvas's. Hiding goes to whichever of the shade and the two hands are set.
 */
#include "missions/tutorial/TutorialController.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransformUtility.h"
#include "ui/hud/HudManager.h"

namespace wf::missions {

namespace {

Ref<TutorialController>& CurrentSlot() {
    static Ref<TutorialController> slot;
    return slot;
}

// The camera of the HUD canvas, whose space holds the world positions of HUD and screen controls; null
// (screen pixels) without a HUD.
const Camera* HudCamera() {
    if (!ui::HudManager::HasInstance()) return nullptr;
    wf::Canvas* canvas = ui::HudManager::Instance().Canvas();
    return canvas ? canvas->WorldCamera() : nullptr;
}

}  // namespace

TutorialController* TutorialController::Current() {
    return CurrentSlot().Get();
}

void TutorialController::Setup(wf::Canvas* canvas, TutorialShade* shade, ClickTutorial* click,
                               SlideTutorial* slide) {
    _canvas.Reset(canvas);
    _shade.Reset(shade);
    _clickTutorial.Reset(click);
    _slideTutorial.Reset(slide);
}

void TutorialController::Awake() {
    // The surface comes from this object's own rectangle, not from Setup; without one the static
    // conversions need a surface passed in, or they return zero.
    _surface.Reset(GetGameObject().GetComponent<RectTransform>());
    CurrentSlot().Reset(this);
}

void TutorialController::OnDestroy() {
    // Clears the slot only while it still holds this controller, so the late destruction of an
    // older one leaves its successor current.
    if (CurrentSlot().Get() == this) CurrentSlot().Reset(nullptr);
}

Camera* TutorialController::GameCamera() const {
    if (Camera* camera = _gameCamera.Get()) return camera;
    return Camera::main();
}

bool TutorialController::Visible() const {
    return GetGameObject().ActiveSelf();
}

void TutorialController::SetVisible(bool visible) {
    GetGameObject().SetActive(visible);
}

void TutorialController::HideAll() {
    if (TutorialShade* shade = _shade.Get()) shade->Hide();
    if (ClickTutorial* click = _clickTutorial.Get()) click->Hide();
    if (SlideTutorial* slide = _slideTutorial.Get()) slide->Hide();
}

void TutorialController::HideAllImmediate() {
    if (TutorialShade* shade = _shade.Get()) shade->HideImmediate();
    if (ClickTutorial* click = _clickTutorial.Get()) click->HideImmediate();
    if (SlideTutorial* slide = _slideTutorial.Get()) slide->HideImmediate();
}

Vector2 TutorialController::WorldToSurfacePoint(const Vector3& point, const Camera* srcCamera,
                                                const wf::Canvas* canvas, const RectTransform& dstSurface) {
    Vector2 screen = RectTransformUtility::WorldToScreenPoint(srcCamera, point);
    // A canvas without a camera gives null here, which reads the point as plain screen pixels.
    const Camera* eventCamera = canvas ? canvas->WorldCamera() : nullptr;
    // Starts at zero so that the point is defined even if the conversion writes nothing.
    Vector2 local{};
    // The point is used whether or not the conversion reports success.
    RectTransformUtility::ScreenPointToLocalPointInRectangle(dstSurface, screen, eventCamera, local);
    return local;
}

Vector2 TutorialController::GameCameraToSurfacePoint(const Vector3& point, const RectTransform* surface) {
    TutorialController* controller = Current();
    if (!controller) return {};
    const RectTransform* target = surface ? surface : controller->Surface();
    if (!target) return {};
    return WorldToSurfacePoint(point, controller->GameCamera(), controller->Canvas(), *target);
}

Vector2 TutorialController::UiToSurfacePoint(const Vector3& point, const RectTransform* surface) {
    TutorialController* controller = Current();
    if (!controller) return {};
    const RectTransform* target = surface ? surface : controller->Surface();
    if (!target) return {};
    return WorldToSurfacePoint(point, HudCamera(), controller->Canvas(), *target);
}

}  // namespace wf::missions

WF_COMPONENT(wf::missions::TutorialController, "TutorialController");
