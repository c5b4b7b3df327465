/*
 * Turns a binding into a point of the tutorial surface, puts the hand there and loops a press
 * animation on it. The shortcuts at the end build or pass on a binding and hand it to the hint's
 * Show; ShowImpl then reads the current parameters, places the hand and builds the tween sequence.
 * Afterwards the sequence changes just the scale and the sprite, while Update changes just the
 * anchored position, so a tracking hand can move in the middle of a press.
 */
#include "missions/tutorial/ClickTutorial.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/tween/TransformTweens.h"
#include "missions/tutorial/TutorialController.h"

namespace wf::missions {

// The point is stored on each successful read, so a hand whose target disappears stays where it
// was instead of jumping. The derived binding chooses the conversion through ToSurfacePoint, and
// this method is final so that both kinds keep the same fallback.
Vector2 ClickTutorial::BindToTransform::GetPosition() {
    if (Transform* target = Target.Get()) _lastKnownPosition = ToSurfacePoint(target->Position() + Offset);
    return _lastKnownPosition;
}

Vector2 ClickTutorial::BindToObject::ToSurfacePoint(Vector3 position) const {
    return TutorialController::GameCameraToSurfacePoint(position);
}

Vector2 ClickTutorial::BindToUiObject::ToSurfacePoint(Vector3 position) const {
    return TutorialController::UiToSurfacePoint(position);
}

// Needs no remembered point, since its inputs do not depend on an object that can go away.
// Tracking is off for this binding, so ShowImpl reads it once per show and Update skips it.
Vector2 ClickTutorial::BindToUiPosition::GetPosition() {
    return TutorialController::UiToSurfacePoint(Position + Offset);
}

Vector2 ClickTutorial::BindToWorldPosition::GetPosition() {
    return TutorialController::GameCameraToSurfacePoint(Position + Offset);
}

void ClickTutorial::Setup(Image* image, std::shared_ptr<Sprite> handNormal,
                          std::shared_ptr<Sprite> handPress) {
    _image.Reset(image);
    _handNormal = std::move(handNormal);
    _handPress = std::move(handPress);
}

RectTransform* ClickTutorial::HandTransform() {
    // A failed lookup leaves the reference empty, so the next call tries again.
    if (!_handTransform) _handTransform.Reset(GetGameObject().GetComponent<RectTransform>());
    return _handTransform.Get();
}

float ClickTutorial::CycleDuration() const {
    std::shared_ptr<ClickTutorialParams> params = CurrentParams();
    int clicks = params ? params->ClicksCount : 1;
    // A negative count is treated as zero, just as the loop in ShowImpl then runs no press at all.
    // With the default times, 3 clicks take 3 * (2 * 0.1 + 0.2) + 1 = 2.2 s and 0 clicks leave the
    // 1 s rest. The formula has to change together with the steps of that sequence.
    if (clicks < 0) clicks = 0;
    return float(clicks) * (2 * _pressTime + _pressHoldTime) + _normalHoldTime;
}

void ClickTutorial::SetSprite(const std::shared_ptr<Sprite>& sprite) {
    if (Image* image = _image.Get()) image->SetSprite(sprite);
}

void ClickTutorial::ShowImpl() {
    std::shared_ptr<ClickTutorialParams> params = CurrentParams();
    if (!params) return;
    // Sprite and position are set before the object is activated, so the hand does not appear with
    // the look or place of its previous show.
    SetSprite(_handNormal);
    if (RectTransform* hand = HandTransform()) hand->SetAnchoredPosition(params->GetPosition());
    GetGameObject().SetActive(true);

    // A hint hidden in the middle of a press would otherwise start its next show at the pressed size.
    Transform& transform = GetGameObject().GetTransform();
    transform.SetLocalScale(Vector3(1, 1, 1));
    Sequence sequence = Tweening::CreateSequence();
    // With the defaults one press shrinks to 0.85 by 0.1 s, shows the pressed sprite until 0.3 s
    // and is back at full size by 0.4 s. Each press ends with the normal sprite and scale 1, the
    // state it began with, so presses and loops join without a jump.
    for (int i = 0; i < params->ClicksCount; ++i) {
        sequence.Append(DOScale(transform, _pressScale, _pressTime));
        sequence.AppendCallback([this] { SetSprite(_handPress); });
        sequence.AppendInterval(_pressHoldTime);
        sequence.AppendCallback([this] { SetSprite(_handNormal); });
        sequence.Append(DOScale(transform, 1.0f, _pressTime));
    }
    sequence.AppendInterval(_normalHoldTime);
    // Loops without end. The callbacks capture this, so the sequence must not outlive the
    // component; the id and target tie it to the component so it can be found and stopped.
    sequence.SetLoops(-1).SetUpdate(true).SetId(this).SetTarget(this);
}

void ClickTutorial::Update() {
    if (!_params || !GetGameObject().ActiveInHierarchy()) return;
    std::shared_ptr<ClickTutorialParams> params = CurrentParams();
    if (!params || !params->IsTrackingEnabled()) return;
    // Computed again even when a 3D target stands still, because its surface point also depends on
    // the game camera.
    if (RectTransform* hand = HandTransform()) hand->SetAnchoredPosition(params->GetPosition());
}

namespace {

// The hand on a binding that follows a transform (a 3D object or a UI control).
template <class Binding>
void ShowFollowing(ClickTutorial& hint, Transform* target, Vector3 offset, bool tracking, float delay) {
    // A new binding for each call starts with a zero remembered point, so nothing carries over
    // from an earlier target. ClicksCount keeps its default of 1.
    auto binding = std::make_shared<Binding>();
    binding->Target.Reset(target);
    binding->Offset = offset;
    binding->TrackingEnabled = tracking;
    binding->Delay = delay;
    hint.Show(std::move(binding));
}

// The hand on a binding to a fixed UI or world position.
template <class Binding>
void ShowAt(ClickTutorial& hint, Vector3 position, Vector3 offset, float delay) {
    // Binding needs a Position member here. There is no tracking argument because the fixed
    // bindings answer false to IsTrackingEnabled.
    auto binding = std::make_shared<Binding>();
    binding->Position = position;
    binding->Offset = offset;
    binding->Delay = delay;
    hint.Show(std::move(binding));
}

}  // namespace

// Takes a binding the caller has filled in, which is the way to ask for more than one click per
// cycle.
void ClickTutorialExtensions::ShowBindedToObject(ClickTutorial& hint,
                                                 std::shared_ptr<ClickTutorial::BindToObject> binding) {
    hint.Show(std::move(binding));
}
// The shorter overloads fill in a zero offset and tracking on, and all pass through the longest
// one, the only one that builds a binding.
void ClickTutorialExtensions::ShowBindedToObject(ClickTutorial& hint, Transform* target, float delay) {
    ShowBindedToObject(hint, target, Vector3{}, true, delay);
}
void ClickTutorialExtensions::ShowBindedToObject(ClickTutorial& hint, Transform* target, bool tracking,
                                                 float delay) {
    ShowBindedToObject(hint, target, Vector3{}, tracking, delay);
}
void ClickTutorialExtensions::ShowBindedToObject(ClickTutorial& hint, Transform* target, Vector3 offset,
                                                 float delay) {
    ShowBindedToObject(hint, target, offset, true, delay);
}
void ClickTutorialExtensions::ShowBindedToObject(ClickTutorial& hint, Transform* target, Vector3 offset,
                                                 bool tracking, float delay) {
    ShowFollowing<ClickTutorial::BindToObject>(hint, target, offset, tracking, delay);
}

void ClickTutorialExtensions::ShowBindedToUiObject(ClickTutorial& hint,
                                                   std::shared_ptr<ClickTutorial::BindToUiObject> binding) {
    hint.Show(std::move(binding));
}
void ClickTutorialExtensions::ShowBindedToUiObject(ClickTutorial& hint, Transform* target, float delay) {
    ShowBindedToUiObject(hint, target, Vector3{}, true, delay);
}
void ClickTutorialExtensions::ShowBindedToUiObject(ClickTutorial& hint, Transform* target, bool tracking,
                                                   float delay) {
    ShowBindedToUiObject(hint, target, Vector3{}, tracking, delay);
}
void ClickTutorialExtensions::ShowBindedToUiObject(ClickTutorial& hint, Transform* target, Vector3 offset,
                                                   float delay) {
    ShowBindedToUiObject(hint, target, offset, true, delay);
}
void ClickTutorialExtensions::ShowBindedToUiObject(ClickTutorial& hint, Transform* target, Vector3 offset,
                                                   bool tracking, float delay) {
    ShowFollowing<ClickTutorial::BindToUiObject>(hint, target, offset, tracking, delay);
}

void ClickTutorialExtensions::ShowBindedToUiPosition(
    ClickTutorial& hint, std::shared_ptr<ClickTutorial::BindToUiPosition> binding) {
    hint.Show(std::move(binding));
}
void ClickTutorialExtensions::ShowBindedToUiPosition(ClickTutorial& hint, Vector3 position, float delay) {
    ShowBindedToUiPosition(hint, position, Vector3{}, delay);
}
void ClickTutorialExtensions::ShowBindedToUiPosition(ClickTutorial& hint, Vector3 position, Vector3 offset,
                                                     float delay) {
    // Position and offset are simply added before the conversion: (100, 50, 0) with (0, -20, 0)
    // converts (100, 30, 0).
    ShowAt<ClickTutorial::BindToUiPosition>(hint, position, offset, delay);
}

void ClickTutorialExtensions::ShowBindedToWorldPosition(
    ClickTutorial& hint, std::shared_ptr<ClickTutorial::BindToWorldPosition> binding) {
    hint.Show(std::move(binding));
}
void ClickTutorialExtensions::ShowBindedToWorldPosition(ClickTutorial& hint, Vector3 position, float delay) {
    ShowBindedToWorldPosition(hint, position, Vector3{}, delay);
}
void ClickTutorialExtensions::ShowBindedToWorldPosition(ClickTutorial& hint, Vector3 position, Vector3 offset,
                                                        float delay) {
    // The hand is placed once per show, so it keeps its surface point if the game camera moves
    // afterwards.
    ShowAt<ClickTutorial::BindToWorldPosition>(hint, position, offset, delay);
}

}  // namespace wf::missions

// RegisterTutorialComponents.cpp declares this registration as external, so both places must name
// the same type.
WF_COMPONENT(wf::missions::ClickTutorial, "ClickTutorial");
