/*
 * Shows a speech bubble over an anchor and types its text letter by letter, and lets a handler
 * dismiss it at the first joystick move. Create takes a bubble from the factory, Initialize sets
 * its text, and Show pops it in and then starts the typing routine, which ends in
 * CompleteAnimation. All sequences of a bubble carry its own id, so Hide can stop whatever is
 * running before it starts the pop out. LateUpdate keeps the bubble over its anchor.
 */
#include "session/markers/Message.h"

#include <exception>
#include <memory>
#include <utility>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/system/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "services/localization/LocalizationService.h"
#include "session/input/Joystick.h"
#include "session/markers/MarkerAnimation.h"

namespace wf::session {

namespace {

// The byte offset of the idx-th character of a UTF-8 text (the text's size past its end).
std::size_t ByteOffsetOfCharacter(const std::string& text, std::size_t idx) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character and are skipped. For "é1" and idx 1,
        // byte 0 counts as character 0, byte 1 is skipped, and byte 2 is returned.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (characters == idx) return i;
        ++characters;
    }
    return text.size();
}

std::size_t CharacterCount(const std::string& text) {
    std::size_t count = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

}  // namespace

std::string LocalizedMarkerText(const std::string& key) {
    // A key that is empty or only whitespace means no text, so it is neither looked up nor logged
    // as an error.
    if (key.find_first_not_of(" \t\r\n") == std::string::npos) return {};
    try {
        return services::LocalizationService::Instance().GetLocalizedString(key);
    } catch (const std::exception& e) {
        Debug::LogError("No text for \"" + key + "\": " + e.what());
        return {};
    }
}

// ---- Message ----

Message* Message::Create(Transform* anchor, const std::string& key) {
    MessageFactory* factory = MessageFactory::Instance();
    if (!factory) {
        Debug::LogError("Message.Create: there is no MessageFactory on the loaded scenes.");
        return nullptr;
    }
    Message* message = factory->Create(nullptr);
    if (message) message->Initialize(anchor, key);
    return message;
}

Transform& Message::Moved() {
    return _canvasGroup ? _canvasGroup->GetTransform() : GetTransform();
}

void Message::Initialize(Transform* anchor, const std::string& key) {
    _canvasGroup.Reset(GetComponent<CanvasGroup>());
    _anchor.Reset(anchor);
    _messageText = LocalizedMarkerText(key);
    Show();
}

bool Message::Place(bool always) {
    Transform* anchor = _anchor.Get();
    if (!anchor) return false;
    Vector2 local;
    if (!MarkerPoint(Moved(), anchor->Position(), local)) return false;
    const Vector2 delta = local - _bubblePosition;
    // Compares squared distance, so moves under 0.00001 units are skipped. The stored position
    // changes only on a real move, so slow drift adds up until it counts.
    if (!always && delta.x * delta.x + delta.y * delta.y < 1e-10f) return false;
    _bubblePosition = local;
    MoveMarker(Moved(), local);
    return true;
}

void Message::LateUpdate() {
    Place(false);
}

void Message::SetShown(std::string text) {
    if (Text* view = _message.Get()) view->SetText(std::move(text));
}

void Message::Show() {
    _animationInProgress = true;
    // Laid out at its final size before it scales in.
    SetShown(_messageText);
    Place(true);
    Moved().SetLocalScale(Vector3::zero);
    if (_canvasGroup) _canvasGroup->SetAlpha(0.0f);
    // Must come before the new sequence, as it kills everything under this id. Its own pop out
    // lasts as long as the interval below, and its callback colours the whole text just before the
    // bubble grows.
    Hide({});
    Ref<Message> self(this);
    Transform& moved = Moved();
    // Only the scale and the fade start from zero here; Hide above already stopped the older tweens.
    Sequence sequence = Tweening::CreateSequence();
    sequence.AppendInterval(kMarkerShowTime);
    sequence.Append(DOScale(moved, 1.0f, kMarkerShowTime).SetEase(Ease::OutBack));
    if (_canvasGroup) {
        Ref<CanvasGroup> group = _canvasGroup;
        sequence.Join(Tweening::ToValue([group] { return group ? group->Alpha() : 0.0f; },
                                        [group](float value) {
                                            if (group) group->SetAlpha(value);
                                        },
                                        1.0f, kMarkerShowTime)
                          .SetEase(Ease::OutBack));
    }
    // Typing waits for the pop in to end. The Ref is checked again since the bubble may be gone by
    // then.
    sequence.AppendCallback([self] {
        Message* message = self.Get();
        if (!message) return;
        message->_textRoutine = message->StartRoutine(message->TypeRoutine(message->_messageText, [self] {
            if (Message* typed = self.Get()) typed->CompleteAnimation();
        }));
    });
    sequence.SetId(TweenId(this)).SetUpdate(true);
}

void Message::Hide(std::function<void()> callback) {
    Tweening::Kill(TweenId(this));
    Ref<Message> self(this);
    PopMarkerOut(Moved(), _canvasGroup, TweenId(this), [self, callback = std::move(callback)] {
        if (Message* message = self.Get()) message->SetColorizedTextFromIdx(message->_messageText, 0);
        if (callback) callback();
    });
}

void Message::HideAndDestroy() {
    Ref<Message> self(this);
    Hide([self] {
        if (Message* message = self.Get()) message->Destroy();
    });
}

void Message::CompleteAnimation() {
    if (_animationInProgress) {
        // The typing routine also ends up here through its callback while it still counts as
        // running, so the branch below replaces the last coloured text with the plain one.
        // Stopping early takes the same path and shows the full text at once.
        Tweening::Kill(TweenId(this), true);
        if (_textRoutine.IsRunning()) {
            StopRoutine(_textRoutine);
            SetShown(_messageInProgress);
        }
        _animationInProgress = false;
    }
    _textRoutine = {};
}

std::string Message::ColorizedFromIdx(const std::string& text, std::size_t idx) {
    std::string shown = text;
    // The offset is taken from the unchanged text. "Hi!" with idx 1 becomes "H", the opening tag,
    // "i!" and the closing tag.
    shown.insert(ByteOffsetOfCharacter(text, idx), kTailColorOpen);
    shown += kTailColorClose;
    return shown;
}

void Message::SetColorizedTextFromIdx(const std::string& text, std::size_t idx) {
    SetShown(ColorizedFromIdx(text, idx));
}

// The text is taken by value so that the coroutine keeps its own copy across its waits.
Routine Message::TypeRoutine(std::string text, std::function<void()> completed) {
    if (text.empty()) {
        completed();
        co_return;
    }
    _messageInProgress = text;
    const std::size_t length = CharacterCount(text);
    // Runs up to and including the length, so the last step shows every letter in the normal
    // colour with an empty tail.
    for (std::size_t idx = 1; idx <= length; ++idx) {
        SetColorizedTextFromIdx(text, idx);
        co_await WaitForSecondsRealtime{kLetterSeconds};
    }
    completed();
}

void Message::OnDestroy() {
    Tweening::Kill(TweenId(this));
}

// ---- MessageHandler ----

void MessageHandler::ShowMassage(std::function<void()> action) {
    if (_text.empty()) return;
    Message* created = Message::Create(_anchor.Get(), _text);
    Joystick* joystick = Joystick::Instance();
    if (!joystick) return;
    // Create may have returned null. The subscription is made all the same, and the action still
    // runs at the first move.
    Ref<Message> bubble(created);
    Ref<Joystick> stick(joystick);
    // Shared because the callback needs its own subscription id, which is known only after
    // Subscribe has returned.
    auto id = std::make_shared<SubscriptionId>(0);
    *id = joystick->Moved.Subscribe([bubble, stick, id, action = std::move(action)] {
        // Once: the copies outlive the handler the unsubscription drops.
        const Ref<Message> shown = bubble;
        const std::function<void()> then = action;
        // Unsubscribes before anything else runs, so an action that raises Moved again does not
        // come back here.
        if (Joystick* moved = stick.Get()) moved->Moved.Unsubscribe(*id);
        if (Message* message = shown.Get()) message->HideAndDestroy();
        if (then) then();
    });
}

}  // namespace wf::session

WF_COMPONENT(wf::session::Message, "Message");
WF_COMPONENT(wf::session::MessageFactory, "MessageFactory");
WF_COMPONENT(wf::session::MessageHandler, "MessageHandler");
