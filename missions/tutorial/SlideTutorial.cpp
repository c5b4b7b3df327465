/*
 * Computes the two ends of a slide on the tutorial surface and loops a hand image between them.
 * The shortcuts fill in a binding and pass it to the hint's Show; ShowImpl reads both points from
 * it and builds one endless tween sequence. That sequence works with the stored points, so later
 * changes to the binding or its objects do not reach a running slide.
 */
#include "missions/tutorial/SlideTutorial.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/tween/TransformTweens.h"
#include "missions/tutorial/TutorialController.h"

namespace wf::missions {

namespace {

// The surface point of a transform's position plus an offset, remembered in last while it exists.
Vector2 TrackedPoint(const Ref<Transform>& target, const Vector3& offset, Vector2& last) {
    if (Transform* t = target.Get())
        last = TutorialController::GameCameraToSurfacePoint(t->Position() + offset);
    return last;
}

}  // namespace

// The two ends have separate remembered points, so reading one does not overwrite the other.
Vector2 SlideTutorial::BindToObject::GetFromPoint() {
    return TrackedPoint(Target, FromOffset, _lastKnownFrom);
}
Vector2 SlideTutorial::BindToObject::GetToPoint() {
    return TrackedPoint(Target, ToOffset, _lastKnownTo);
}
// Each end depends on its own transform: if one is gone, the other is still computed afresh.
Vector2 SlideTutorial::BindToObjectsPair::GetFromPoint() {
    return TrackedPoint(Source, SourceOffset, _lastKnownFrom);
}
Vector2 SlideTutorial::BindToObjectsPair::GetToPoint() {
    return TrackedPoint(Destination, DestinationOffset, _lastKnownTo);
}
Vector2 SlideTutorial::BindToWorldPosition::GetFromPoint() {
    return TutorialController::GameCameraToSurfacePoint(From);
}
Vector2 SlideTutorial::BindToWorldPosition::GetToPoint() {
    return TutorialController::GameCameraToSurfacePoint(To);
}

void SlideTutorial::ShowImpl() {
    std::shared_ptr<SlideTutorialParams> params = CurrentParams();
    Image* image = _handImage.Get();
    if (!params || !image) return;
    const Vector2 from = params->GetFromPoint();
    const Vector2 to = params->GetToPoint();
    // Made transparent before activation, so the hand does not flash at its former place before
    // the sequence moves it to the start.
    image->SetColor(Color(1, 1, 1, 0));
    image->GetGameObject().SetActive(true);

    Transform& hand = image->GetGameObject().GetTransform();
    // A zero or negative speed becomes 1 unit per second, which keeps the division valid and the
    // duration from being negative.
    const float speed = _handMovementSpeed > 0 ? _handMovementSpeed : 1;
    // From (0, 0) to (300, 400) is 500 units, about 0.83 s at the default 600. With two fades of
    // 0.2 s and the 2 s pause, a cycle lasts about 3.23 s.
    const float moveTime = Vector2::Distance(from, to) / speed;
    // These lambdas keep a plain pointer to the image, and the sequence a reference to its
    // transform, so the image must outlive the sequence.
    auto getColor = [image] { return image->GetColor(); };
    auto setColor = [image](Color c) { image->SetColor(c); };
    // Moving to the start is a step of the sequence, because each loop begins with the hand left
    // at the far end.
    Tweening::CreateSequence()
        .AppendCallback([&hand, from] { hand.SetLocalPosition(Vector3(from.x, from.y, 0)); })
        .Append(Tweening::ToAlpha(getColor, setColor, 1, 0.2f))
        .Append(DOLocalMove(hand, Vector3(to.x, to.y, 0), moveTime).SetEase(Ease::OutQuad))
        .Append(Tweening::ToAlpha(getColor, setColor, 0, 0.2f))
        .AppendInterval(_pauseIntervalBeforeRepeat)
        .SetLoops(-1)
        .SetUpdate(true)
        .SetId(this)
        .SetTarget(this);
}

void SlideTutorialExtensions::ShowBindedToObject(SlideTutorial& hint,
                                                 std::shared_ptr<SlideTutorial::BindToObject> binding) {
    hint.Show(std::move(binding));
}
void SlideTutorialExtensions::ShowBindedToObject(SlideTutorial& hint, Transform* target, Vector3 fromOffset,
                                                 Vector3 toOffset, float delay) {
    // Both ends use the same target, so the difference between the two offsets gives the slide its
    // direction and length; equal offsets make the hand fade in and out on the spot.
    auto binding = std::make_shared<SlideTutorial::BindToObject>();
    binding->Target.Reset(target);
    binding->FromOffset = fromOffset;
    binding->ToOffset = toOffset;
    binding->Delay = delay;
    hint.Show(std::move(binding));
}
void SlideTutorialExtensions::ShowBindedToObjectsPair(
    SlideTutorial& hint, std::shared_ptr<SlideTutorial::BindToObjectsPair> binding) {
    hint.Show(std::move(binding));
}
void SlideTutorialExtensions::ShowBindedToObjectPair(SlideTutorial& hint, Transform* source,
                                                     Transform* destination, float delay) {
    // Without offsets the slide runs between the positions of the two transforms themselves.
    ShowBindedToObjectPair(hint, source, Vector3{}, destination, Vector3{}, delay);
}
void SlideTutorialExtensions::ShowBindedToObjectPair(SlideTutorial& hint, Transform* source,
                                                     Vector3 sourceOffset, Transform* destination,
                                                     Vector3 destinationOffset, float delay) {
    auto binding = std::make_shared<SlideTutorial::BindToObjectsPair>();
    binding->Source.Reset(source);
    binding->Destination.Reset(destination);
    binding->SourceOffset = sourceOffset;
    binding->DestinationOffset = destinationOffset;
    binding->Delay = delay;
    hint.Show(std::move(binding));
}
void SlideTutorialExtensions::ShowBindedToWorldPosition(
    SlideTutorial& hint, std::shared_ptr<SlideTutorial::BindToWorldPosition> binding) {
    hint.Show(std::move(binding));
}
void SlideTutorialExtensions::ShowBindedToWorldPosition(SlideTutorial& hint, Vector3 from, Vector3 to,
                                                        float delay) {
    // The world positions are stored unconverted; the game camera comes into play when the points
    // are read.
    auto binding = std::make_shared<SlideTutorial::BindToWorldPosition>();
    binding->From = from;
    binding->To = to;
    binding->Delay = delay;
    hint.Show(std::move(binding));
}

}  // namespace wf::missions

WF_COMPONENT(wf::missions::SlideTutorial, "SlideTutorial");
