/*
 * Shows emoji that rise over a world point and raises them when the player comes near a character.
 * A trigger asks Emoji::Create for one of its groups; the factory supplies the product, Initialize
 * picks the sprite, and MoveRoutine places and fades it until it destroys itself. The trigger runs
 * its own pause routine beside this, so the two timings are independent.
 */
#include "scene/emoji/Emoji.h"

#include <algorithm>

#include "app/lark/ArrayExtensions.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/ui/Image.h"
#include "scene/helpers/Helpers.h"
#include "scene/layers/ObjectLayer.h"

namespace wf::scene {

// ---- Emoji ----

Emoji* Emoji::Create() {
    EmojiFactory* factory = EmojiFactory::Instance();
    if (!factory) {
        Debug::LogError("No EmojiFactory in the scene");
        return nullptr;
    }
    return factory->Create(nullptr);
}

// Returns null when there is no factory, so callers have to check before using the emoji.
Emoji* Emoji::Create(EmojiType type, Vector3 position) {
    Emoji* emoji = Create();
    if (emoji) emoji->Initialize(type, position);
    return emoji;
}

Emoji* Emoji::Create(EmojiGroup group, Vector3 position) {
    Emoji* emoji = Create();
    if (emoji) emoji->Initialize(group, position);
    return emoji;
}

void Emoji::SetImage(Image* image) {
    _image.Reset(image);
}

Image* Emoji::GetImage() const {
    return _image.Get();
}

void Emoji::SetCurves(AnimationCurve motion, AnimationCurve alpha) {
    _motionCurve = std::move(motion);
    _alphaCurve = std::move(alpha);
}

void Emoji::Initialize(EmojiType type, Vector3 position) {
    auto found = std::find_if(_emojiSet.begin(), _emojiSet.end(),
                              [type](const EmojiSet& set) { return set.Type() == type; });
    // A failed search is only logged: the image keeps the sprite it had and the emoji still rises
    // and ends as usual.
    if (found == _emojiSet.end())
        Debug::LogError("Emoji: no emoji of type " + ser::NameOrNumber(type) + " in the set.");
    else if (Image* image = _image.Get())
        image->SetSprite(found->GetSprite());
    Move(position);
}

// Groups are bit flags, and one shared bit is enough. Asking for Joy | Sad (3) matches an entry
// with Surprising | Sad (18), as 3 & 18 is 2, but not Love (4), as 3 & 4 is 0.
void Emoji::Initialize(EmojiGroup group, Vector3 position) {
    // Holds pointers into _emojiSet, which stay valid because the set is not changed before the
    // pick.
    std::vector<const EmojiSet*> matching;
    for (const EmojiSet& set : _emojiSet)
        if (SharesFlag(set.Group(), group)) matching.push_back(&set);
    if (matching.empty())
        Debug::LogError("Emoji: no emoji of group " + std::to_string(static_cast<int>(group)) +
                        " in the set.");
    else if (Image* image = _image.Get())
        image->SetSprite(lark::GetRandom(matching)->GetSprite());
    Move(position);
}

void Emoji::Move(Vector3 position) {
    // An earlier rise is ended first; otherwise two routines would set the position in turn and
    // the older one would destroy the emoji too early.
    StopRoutine(_moveRoutine);
    _moveRoutine = StartRoutine(MoveRoutine(position));
}

void Emoji::SetPosition(Vector3 position) {
    Helpers::PlaceWorldToRectPoint(GetTransform(), position, _placement);
}

Routine Emoji::MoveRoutine(Vector3 position) {
    float t = 0;
    const Vector3 target = position + Vector3::up * _distance;
    for (;;) {
        // Tested before the step, so the frame in which t reaches 1 still shows the end of the
        // curves and the emoji goes away on the next one.
        if (t >= 1) {
            Destroy();
            co_return;
        }
        // t is the share of the rise that has passed: with _time 2, a frame of 1/60 s adds 1/120.
        t += Time::DeltaTime() / _time;
        // The last step can carry t past 1, and a curve may overshoot. Clamping keeps the emoji
        // between its start and target; with _distance 2, a value of 0.5 puts it 1 unit up.
        const float d = std::clamp(_motionCurve.Evaluate(t), 0.0f, 1.0f);
        SetPosition(position + (target - position) * d);
        if (Image* image = _image.Get()) image->SetColor(Color(1, 1, 1, _alphaCurve.Evaluate(t)));
        co_await NextFrame{};
    }
}

// ---- CharacterEmojiTrigger ----

void CharacterEmojiTrigger::Awake() {
    // The trigger is expected to be a child of the character, with the body elsewhere under the
    // same parent, so the search starts there.
    Transform* parent = GetTransform().Parent();
    GameObject& body = parent ? parent->GetGameObject() : GetGameObject();
    _renderer.Reset(body.GetComponentInChildren<SkinnedMeshRenderer>());
}

void CharacterEmojiTrigger::OnTriggerEnter(Collider& other) {
    // Without a renderer there is nothing to test, and the trigger works as if the character were
    // seen.
    if (_renderer && !_renderer->IsVisible()) return;
    if (_isPaused) return;
    if (other.GetGameObject().Layer() != ObjectLayer::Player()) return;
    // Set only after the checks have passed, so a rejected collider starts no pause, and before
    // the routine, so a second collider of the same hero is turned away.
    _isPaused = true;
    StartRoutine(EmojiRoutine());
}

Routine CharacterEmojiTrigger::EmojiRoutine() {
    Emoji::Create(_emojiGroups, GetTransform().Position() + Vector3::up * kHeight);
    co_await WaitForSeconds{kPauseSeconds};
    _isPaused = false;
}

}  // namespace wf::scene

WF_COMPONENT(wf::scene::Emoji, "Emoji");
WF_COMPONENT(wf::scene::EmojiFactory, "EmojiFactory");
WF_COMPONENT(wf::scene::CharacterEmojiTrigger, "CharacterEmojiTrigger");
