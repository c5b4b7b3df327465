/*
 * Drives a RectHoleImage so that its hole sits on a target and the rest of the image takes the
 * taps. Show stores the parameters, and their presence is what marks the shade as active for
 * Update, Hide and the raycast filter; HideImmediate drops them again. UpdateHoleRect asks the
 * parameters for the target's rectangle and writes it in the image's local space, once in Show and
 * then each frame while tracking is on. The fades are tweens tagged with this component, so one
 * Kill stops both the alpha and the hole animation. The extension functions build a binding and
 * pass it to Show.
 */
#include "missions/tutorial/TutorialShade.h"

#include <algorithm>

#include "app/host/AppHost.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "ui/input/BackButtonPressedEventArgsExtensions.h"
#include "ui/input/UserInputService.h"
#include "ui/input/UserInputServiceExtensions.h"

namespace wf::missions {

namespace {

// The host's user-input service; none without a host or a registered service.
ui::IUserInputService* CurrentUserInputService() {
    if (!app::AppHost::Instance()) return nullptr;
    return ui::UserInputService::Instance().get();
}

// The rectangle of two world corners seen in the local space of a transform.
Rect LocalRect(const Transform& space, const Rect& world) {
    // Two opposite corners are enough as long as the space is not rotated against the world axes.
    // A space at x 10 with scale 2 turns a world span of 10 to 30 into a local span of 0 to 10.
    Vector3 a = space.InverseTransformPoint(Vector3(world.xMin(), world.yMin(), 0));
    Vector3 b = space.InverseTransformPoint(Vector3(world.xMax(), world.yMax(), 0));
    return Rect::MinMaxRect(a.x, a.y, b.x, b.y);
}

// The camera that draws the canvas's root: none for an overlay canvas, whose world is the screen.
const Camera* DrawingCamera(const Canvas& canvas) {
    // A nested canvas is drawn with its root, so the root's render mode and camera decide. A
    // canvas that reports no root counts as its own.
    const Canvas* root = canvas.RootCanvas();
    if (!root) root = &canvas;
    return root->GetRenderMode() == RenderMode::ScreenSpaceOverlay ? nullptr : root->WorldCamera();
}

}  // namespace

Rect TutorialShade::BindToRectTransform::GetTargetWorldRect() {
    if (RectTransform* target = Target.Get()) {
        const Rect local = target->GetRect();
        const Transform& transform = target->GetGameObject().GetTransform();
        Vector3 a = transform.TransformPoint(Vector3(local.xMin(), local.yMin(), 0));
        Vector3 b = transform.TransformPoint(Vector3(local.xMax(), local.yMax(), 0));
        _lastRect = Rect::MinMaxRect(a.x, a.y, b.x, b.y);
    }
    return _lastRect;
}

std::optional<Rect> TutorialShade::BindToRectTransform::GetTargetScreenRect() {
    RectTransform* target = Target.Get();
    if (!target) return _lastScreenRect;
    const Canvas* canvas = target->GetGameObject().GetComponentInParent<Canvas>(true);
    // A target outside a canvas has no screen rectangle. The remembered one is cleared as well, so
    // UpdateHoleRect keeps using the world rectangle even after such a target is destroyed.
    if (!canvas) return _lastScreenRect = std::nullopt;
    const Camera* camera = DrawingCamera(*canvas);
    const Rect local = target->GetRect();
    const Transform& transform = target->GetGameObject().GetTransform();
    const Vector2 a = RectTransformUtility::WorldToScreenPoint(
        camera, transform.TransformPoint(Vector3(local.xMin(), local.yMin(), 0)));
    const Vector2 b = RectTransformUtility::WorldToScreenPoint(
        camera, transform.TransformPoint(Vector3(local.xMax(), local.yMax(), 0)));
    // A mirrored or turned target can project its minimum corner beyond its maximum, so the
    // corners are sorted. Corners (300, 80) and (100, 200) give x 100 to 300 and y 80 to 200.
    return _lastScreenRect = Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                              std::max(a.y, b.y));
}

Rect TutorialShade::BindToTransform::GetTargetWorldRect() {
    if (Transform* target = Target.Get()) {
        Vector3 p = target->Position();
        // Rect takes the minimum corner and the size, hence the half-size shift. Position (5, 3)
        // with Size (4, 2) covers x 3 to 7 and y 2 to 4.
        _lastRect = Rect(p.x - Size.x / 2, p.y - Size.y / 2, Size.x, Size.y);
    }
    return _lastRect;
}

// Reads the image's own alpha, margin and padding once, before Show overwrites them, and then puts
// the image in its hidden state. The image must therefore be set before the first Show.
void TutorialShade::InitDefaults() {
    if (_isInited) return;
    _isInited = true;
    ui::RectHoleImage* image = _shade.Get();
    if (!image) return;
    _defaultAlpha = _targetAlpha = image->GetColor().a;
    _defaultMargin = image->Margin();
    _defaultPadding = image->Padding();
    image->SetRectLerp(0);
    SetOpacity(0);
}

void TutorialShade::SetOpacity(float alpha) {
    ui::RectHoleImage* image = _shade.Get();
    if (!image) return;
    Color c = image->GetColor();
    c.a = alpha;
    image->SetColor(c);
}

float TutorialShade::Opacity() const {
    ui::RectHoleImage* image = _shade.Get();
    return image ? image->GetColor().a : 0;
}

void TutorialShade::Show(std::shared_ptr<Params> parameters) {
    // The defaults must be read before HideImmediate, which sets the alpha to 0; in the other
    // order the default alpha would be 0. HideImmediate then ends whatever an earlier Show left
    // running, so each show starts from the hidden state.
    InitDefaults();
    HideImmediate();
    if (!parameters) return;
    // The binding is shared, not copied: a Target or Size changed by the caller takes effect at
    // the next tracked frame, while Alpha, Margin and Padding are read just once, here in Show.
    _params = parameters;
    // An Alpha of -1 gives the image's default, 0.5 stays 0.5, and 1.5 becomes 1.
    _targetAlpha = parameters->Alpha <= 0 ? _defaultAlpha : std::min(parameters->Alpha, 1.0f);
    RegisterBackButton();
    GetGameObject().SetActive(true);
    ui::RectHoleImage* image = _shade.Get();
    if (!image) return;
    image->SetPadding(parameters->Padding >= 0 ? parameters->Padding : _defaultPadding);
    image->SetMargin(parameters->Margin >= 0 ? parameters->Margin : _defaultMargin);
    // Placed before the fade starts, so the hole is right from the first visible frame. With
    // tracking off, this is the one time it is set.
    UpdateHoleRect();
    if (parameters->Animate) {
        const float delay = parameters->Delay > 0 ? parameters->Delay : 0;
        Tweening::To([this] { return Opacity(); }, [this](float a) { SetOpacity(a); }, _targetAlpha,
                     kFadeDuration)
            .SetEase(Ease::OutQuad)
            .SetDelay(delay)
            .SetUpdate(true)
            .SetId(this)
            .SetTarget(this);
        // The hole closes in from the 0 left by HideImmediate to 1, beside the alpha fade and
        // after the same delay. Both tweens carry the same id so that a hide can stop them
        // together.
        image->DoLerpRect(1, kFadeDuration)
            .SetEase(Ease::OutExpo)
            .SetDelay(delay)
            .SetUpdate(true)
            .SetId(this)
            .SetTarget(this);
    } else {
        // Sets the end values of the two tweens directly; Delay plays no part without animation.
        image->SetRectLerp(1);
        SetOpacity(_targetAlpha);
    }
}

void TutorialShade::Hide() {
    if (!_params) return;
    ui::RectHoleImage* image = _shade.Get();
    // Without an image there is no tween to run, and so no completion callback to clear the
    // parameters.
    if (!_params->Animate || !image) {
        HideImmediate();
        return;
    }
    // A fade-in may still be running or waiting out its delay; left alive, it would write the
    // alpha against the fade-out.
    Tweening::Kill(TweenId(this));
    UnregisterBackButton();
    Tweening::To([this] { return Opacity(); }, [this](float a) { SetOpacity(a); }, 0.0f, kFadeDuration)
        .SetEase(Ease::OutExpo)
        .SetUpdate(true)
        .SetId(this)
        .SetTarget(this);
    // This tween alone carries the completion. The alpha tween has the same duration and no delay
    // either, so the fade is through when HideImmediate clears the parameters.
    image->DoLerpRect(0, kFadeDuration)
        .SetEase(Ease::OutQuad)
        .SetUpdate(true)
        .SetId(this)
        .SetTarget(this)
        .OnComplete([this] { HideImmediate(); });
}

// Called from Show, Hide, OnDestroy and the end of the hide animation, so each step must also work
// when the shade is already hidden or has no image.
void TutorialShade::HideImmediate() {
    UnregisterBackButton();
    Tweening::Kill(TweenId(this));
    if (gameObject()) GetGameObject().SetActive(false);
    _params.reset();
    if (ui::RectHoleImage* image = _shade.Get()) image->SetRectLerp(0);
    SetOpacity(0);
}

void TutorialShade::UpdateHoleRect() {
    ui::RectHoleImage* image = _shade.Get();
    if (!_params || !image) return;
    // The world rectangle is asked for even when a screen one exists, so the binding's remembered
    // copy is current if the target disappears.
    const Rect world = _params->GetTargetWorldRect();
    const std::optional<Rect> screen = _params->GetTargetScreenRect();
    RectTransform* rect = image->GetGameObject().GetComponent<RectTransform>();
    const Canvas* canvas = image->GetGameObject().GetComponentInParent<Canvas>(true);
    Vector2 a{}, b{};
    // Screen pixels are the common ground between two canvases drawn by different cameras. Both
    // corners must convert; if one fails, the world rectangle below is used instead.
    if (screen && rect && canvas) {
        const Camera* camera = DrawingCamera(*canvas);
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, {screen->xMin(), screen->yMin()},
                                                                     camera, a) &&
            RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, {screen->xMax(), screen->yMax()},
                                                                     camera, b)) {
            image->SetFocusedRect(Rect::MinMaxRect(a.x, a.y, b.x, b.y));
            return;
        }
    }
    image->SetFocusedRect(LocalRect(image->GetGameObject().GetTransform(), world));
}

void TutorialShade::Update() {
    if (!_params || !_params->IsTrackingEnabled() || !GetGameObject().ActiveInHierarchy()) return;
    UpdateHoleRect();
}

// The input service was given this pointer and the tween callbacks use it, so both ties are cut
// before the component goes.
void TutorialShade::OnDestroy() {
    HideImmediate();
}

bool TutorialShade::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
    ui::RectHoleImage* image = _shade.Get();
    if (!_params || !image) return false;
    RectTransform* rect = image->GetGameObject().GetComponent<RectTransform>();
    Vector2 local{};
    if (!rect ||
        !RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screenPoint, eventCamera, local))
        return false;
    // True means that the shade takes the tap. The point is tested in the image's local space, the
    // same space in which UpdateHoleRect wrote the hole.
    return !image->FocusedRect().Contains(local);
}

void TutorialShade::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    // The press is swallowed and nothing more; the shade stays up.
    ui::BackButtonPressedEventArgsExtensions::Suppress(args);
}

void TutorialShade::RegisterBackButton() {
    if (_backRegistered) return;
    _backRegistered = true;
    ui::UserInputServiceExtensions::AddBackButtonHandler(CurrentUserInputService(), this);
}

void TutorialShade::UnregisterBackButton() {
    // An animated hide comes here twice, at its start and again from HideImmediate. The flag makes
    // the second call do nothing.
    if (!_backRegistered) return;
    _backRegistered = false;
    ui::UserInputServiceExtensions::RemoveBackButtonHandler(CurrentUserInputService(), this);
}

void TutorialShadeExtensions::ShowBindedToRectTransform(
    TutorialShade& shade, std::shared_ptr<TutorialShade::BindToRectTransform> binding) {
    shade.Show(std::move(binding));
}
void TutorialShadeExtensions::ShowBindedToRectTransform(TutorialShade& shade, RectTransform* target,
                                                        float delay) {
    ShowBindedToRectTransform(shade, target, true, delay);
}
void TutorialShadeExtensions::ShowBindedToRectTransform(TutorialShade& shade, RectTransform* target,
                                                        bool tracking, float delay) {
    // Margin, Padding, Alpha and Animate keep their defaults, so the shade is animated and uses
    // the image's own look.
    auto binding = std::make_shared<TutorialShade::BindToRectTransform>();
    binding->Target.Reset(target);
    binding->TrackingEnabled = tracking;
    binding->Delay = delay;
    shade.Show(std::move(binding));
}
void TutorialShadeExtensions::ShowBindedToRectTransform(TutorialShade& shade, Transform* target,
                                                        float delay) {
    ShowBindedToRectTransform(shade, target, true, delay);
}
void TutorialShadeExtensions::ShowBindedToRectTransform(TutorialShade& shade, Transform* target,
                                                        bool tracking, float delay) {
    RectTransform* rect = target ? target->GetGameObject().GetComponent<RectTransform>() : nullptr;
    ShowBindedToRectTransform(shade, rect, tracking, delay);
}

void TutorialShadeExtensions::ShowBindedToTransform(TutorialShade& shade,
                                                    std::shared_ptr<TutorialShade::BindToTransform> binding) {
    shade.Show(std::move(binding));
}
void TutorialShadeExtensions::ShowBindedToTransform(TutorialShade& shade, Transform* target, Vector2 size,
                                                    float delay) {
    ShowBindedToTransform(shade, target, size, true, delay);
}
void TutorialShadeExtensions::ShowBindedToTransform(TutorialShade& shade, Transform* target, Vector2 size,
                                                    bool tracking, float delay) {
    // This binding gives no screen rectangle, so size and position are read in the world of the
    // shade's canvas.
    auto binding = std::make_shared<TutorialShade::BindToTransform>();
    binding->Target.Reset(target);
    binding->Size = size;
    binding->TrackingEnabled = tracking;
    binding->Delay = delay;
    shade.Show(std::move(binding));
}

}  // namespace wf::missions

WF_COMPONENT(wf::missions::TutorialShade, "TutorialShade");
